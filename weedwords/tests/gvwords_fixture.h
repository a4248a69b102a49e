// Shared set-up of gvwords' end-to-end tests: a temporary C: drive whose
// C:\GVN holds a configuration and a WEEDS directory; gvwords runs there
// headless with a key script.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config.h"
#include "common/records.h"
#include "tests/kit/kit.h"

namespace words_test {

// List bytes from words (each upper-cased and padded as gvwords stores it).
inline std::string Records(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += gvn::WriteWeedWord(w);
    return out;
}

// "W1".."Wn".
inline std::vector<std::string> Numbered(int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back("W" + std::to_string(i));
    return out;
}

// The screen at the last key wait of a screen log that holds `text`.
inline std::string LastDumpWith(const std::string& log, const std::string& text) {
    const std::string mark = "----- gvwords wait ";
    for (size_t end = log.size(); end != std::string::npos && end > 0;) {
        size_t at = log.rfind(mark, end - 1);
        if (at == std::string::npos) break;
        std::string dump = log.substr(log.find('\n', at) + 1, end - log.find('\n', at) - 1);
        if (dump.find(text) != std::string::npos) return dump;
        end = at;
    }
    return {};
}

class Words : public ::testing::Test {
protected:
    kit::TempDir c;

    void SetUp() override {
        kit::MakeDirs(c / "GVN/WEEDS");
        kit::WriteBytes(c / "GVN/GVN_CFG.CFG", gvn::ConfigRecord{}.Write());
    }

    kit::RunOptions Options(const std::string& keys, bool log = false) {
        kit::RunOptions o;
        o.program = "gvwords";
        o.keys = keys;
        o.drives = "C=" + c.path();
        o.cwd = c / "GVN";
        o.screen_log = log;
        return o;
    }
    kit::RunResult Run(const std::string& keys, bool log = false) { return kit::Run(Options(keys, log)); }

    std::string List(const std::string& file) { return kit::ReadBytes(c / ("GVN/WEEDS/" + file)); }
    void SetList(const std::string& file, const std::string& bytes) {
        kit::WriteBytes(c / ("GVN/WEEDS/" + file), bytes);
    }
};

}  // namespace words_test
