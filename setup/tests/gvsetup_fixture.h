// Runs gvsetup headless with C: on a temporary directory and the utility
// started in C:\GVN, and reads its files back.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/config.h"
#include "tests/kit/kit.h"

namespace gvsetup_test {

inline std::string Text(const std::string& s, size_t width) {
    std::string out = s.substr(0, width);
    out.resize(width, ' ');
    return out;
}

inline std::string Single(float v) {
    std::string out(4, '\0');
    std::memcpy(out.data(), &v, 4);  // the build hosts are little-endian
    return out;
}

// Byte `offset` of the file for `len` bytes, as a 388-byte record field.
inline std::string RecordField(const std::string& file, int rec, size_t offset, size_t len) {
    return file.substr(static_cast<size_t>(rec - 1) * 388 + offset, len);
}

class Gvsetup : public ::testing::Test {
protected:
    void SetUp() override { kit::MakeDirs(tmp_ / "GVN"); }

    kit::RunResult Run(const std::string& keys, bool log = false) {
        kit::RunOptions o;
        o.program = "gvsetup";
        o.keys = keys;
        o.drives = "C=" + tmp_.path();
        o.cwd = tmp_ / "GVN";
        o.screen_log = log;
        return kit::Run(o);
    }

    std::string Home(const std::string& rel) { return tmp_ / ("GVN/" + rel); }
    std::string C(const std::string& rel) { return tmp_ / rel; }
    std::string Cfg() { return kit::ReadBytes(Home("GVN_CFG.CFG")); }

    void WriteConfigs(const std::vector<gvn::ConfigRecord>& recs) {
        std::string bytes;
        for (const auto& r : recs) bytes += r.Write();
        kit::WriteBytes(Home("GVN_CFG.CFG"), bytes);
    }

    kit::TempDir tmp_;
};

// Keys that accept every field of the editor after item `from` (1-based,
// items 1-6 are fields, 7-18 options, 19-23 names), the view and then
// leave the utility from the main menu.
inline std::string AcceptFrom(int from) {
    std::string keys;
    for (int i = from; i <= 23; ++i) keys += " Enter";
    return keys + " Enter Q";
}

}  // namespace gvsetup_test
