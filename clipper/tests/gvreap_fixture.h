// Shared set-up of the clipper's end-to-end tests: a temporary C: drive
// with a configuration, the word lists and a source directory; gvreap runs
// headless with a key script that also drives the real gvpick.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config.h"
#include "common/records.h"
#include "tests/kit/kit.h"

namespace reap_test {

// CR LF text from lines.
inline std::string Text(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// The lines of a CR LF file.
inline std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t e = bytes.find("\r\n", at);
        if (e == std::string::npos) {
            out.push_back(bytes.substr(at));
            break;
        }
        out.push_back(bytes.substr(at, e - at));
        at = e + 2;
    }
    return out;
}

inline int Count(const std::string& hay, const std::string& needle) {
    int n = 0;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
    return n;
}

inline std::string WordList(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += gvn::WriteWeedWord(w);
    return out;
}

// A QWK-style header block as saved mail carries it.
inline std::vector<std::string> QwkHeader(const std::string& from, const std::string& conf,
                                          int number = 1) {
    auto lay = [](std::string tmpl, const std::string& v) {
        std::string t = tmpl;
        for (size_t i = 0; i < v.size(); ++i) t[6 + i] = v[i];
        return t;
    };
    return {std::string(75, '='),
            " BBS: The Kitchen Table BBS",
            lay("Date:                              Number: 0", "05-12-97 10:11") +
                std::to_string(number),
            lay("From:                              Refer#: 0000", from),
            "  To: ALL                           Recvd: YES",
            lay("Subj:                                Conf: ", "Recipes") + conf,
            std::string(75, '-'),
            ""};
}

inline std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A Meal-Master recipe as Meal-Master exports it.
inline std::vector<std::string> MealMaster(const std::string& title,
                                           const std::string& cats = "Soups, Main dish",
                                           const std::string& servings = "  Servings:  4") {
    std::vector<std::string> r = {"MMMMM----- Recipe via Meal-Master (tm) v8.05", "",
                                  "      Title: " + title, " Categories: " + cats};
    if (!servings.empty()) r.push_back(servings);
    for (const char* l : {"", "      2 c  Water", "      1 lb Beans; dry", "", "  Soak the beans.",
                          "  Cook until tender.", "", "MMMMM"})
        r.push_back(l);
    return r;
}

inline const std::vector<std::string> kOrigin = {"", "--- Mail Editor 1.0",
                                                 " * Origin: The Kitchen Table (1:123/456)", ""};

class Clipper : public ::testing::Test {
protected:
    kit::TempDir t;
    gvn::ConfigRecord cfg;

    void SetUp() override {
        for (const char* d : {"M", "REC", "WEEDS"}) kit::MakeDirs(t / d);
        cfg.SourceDir = "C:\\M";
        cfg.DestDir = "C:\\REC";
        cfg.WorkDir = "C:\\WORK";
        WriteConfig();
        kit::WriteBytes(t / "WEEDS/Keys_Out.IDX", WordList({"NOSUCHCATEGORY"}));
    }
    void WriteConfig() { kit::WriteBytes(t / "GVN_CFG.CFG", cfg.Write()); }

    // Picker: tag every file of C:\M and keep them; then the title index is
    // used and the end screen's key follows.
    static std::string Keys(const std::string& extra = "") {
        return "1 Ctrl-T End Y " + extra + " Enter";
    }

    kit::RunResult Reap(const std::string& keys, bool log = false) {
        kit::RunOptions o;
        o.program = "gvreap";
        o.keys = keys;
        o.drives = "C=" + t.path();
        o.cwd = t.path();
        o.clock = "2026-12-25 10:00:00";
        o.screen_log = log;
        return kit::Run(o);
    }

    std::string Out(const std::string& name) {
        std::string p = t / ("REC/" + name);
        return kit::PathExists(p) ? kit::ReadBytes(p) : std::string();
    }
    bool Has(const std::string& name) { return kit::PathExists(t / ("REC/" + name)); }
};

}  // namespace reap_test
