// Shared set-up of the editor's end-to-end tests: a temporary C: drive with
// a configuration (sources in C:\M, the clipper's files in C:\REC, work
// files in C:\WORK); gvamend runs headless on one key script that also
// drives the real gvpick.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "clipper/tests/gvreap_fixture.h"
#include "common/config.h"
#include "tests/kit/kit.h"

namespace amend_test {

using reap_test::Cat;
using reap_test::Count;
using reap_test::Text;

// An error record as the clipper frames it.
inline std::vector<std::string> ErrorRecord(const std::string& title) {
    return {"-@-Start Error",
            "MMMMM----- Recipe via Meal-Master (tm) v8.05",
            "      Title: " + title,
            "-!- ERROR: no end line",
            " ! from C:\\M\\MAIL.TXT at line 12",
            "      1 c  Water",
            "-@-End Error"};
}
// What the save file holds for it.
inline std::vector<std::string> SavedError(const std::string& title) {
    return {"FOOTER:-@-END ERROR",
            "-@-Start Error",
            "MMMMM----- Recipe via Meal-Master (tm) v8.05",
            "      Title: " + title,
            "      1 c  Water",
            "-@-End Error",
            "Fixing Errors WATCH FORMATS! ",
            "",
            "",
            "***END SOURCE RECORD"};
}

inline std::vector<std::string> OthersRecord(const std::string& title) {
    return {"***START OF RECIPE", "Title: " + title, "", "2 cups flour", "Mix well.", "***END OF RECIPE"};
}
inline std::vector<std::string> SavedOthers(const std::string& title) {
    return Cat(Cat({"FOOTER:***END"}, OthersRecord(title)),
               {" Generic recipe edit/convert ", "", "***END SOURCE RECORD"});
}

class Amend : public ::testing::Test {
protected:
    kit::TempDir t;
    gvn::ConfigRecord cfg;

    void SetUp() override {
        for (const char* d : {"M", "REC", "WORK"}) kit::MakeDirs(t / d);
        cfg.SourceDir = "C:\\M";
        cfg.DestDir = "C:\\REC";
        cfg.WorkDir = "C:\\WORK";
        WriteConfig();
    }
    void WriteConfig() { kit::WriteBytes(t / "GVN_CFG.CFG", cfg.Write()); }
    void Input(const std::string& name, const std::vector<std::string>& lines) {
        kit::WriteBytes(t / ("REC/" + name), Text(lines));
    }

    // The start: margin and line length answered, then the picker's Downs
    // to `name` in the listing of C:\REC (the parent first, then the
    // files in byte order, the clipper's hidden lock file not among them)
    // and Enter.
    std::string Pick(const std::string& name, const std::string& length = "Enter") {
        auto files = kit::ListDir(t / "REC");
        std::erase(files, "GVNLOCK.LCK");
        auto at = std::find(files.begin(), files.end(), name);
        std::string keys = "Enter " + length + " ";
        for (long i = 0; i <= at - files.begin(); ++i) keys += "Down ";
        return keys + "Enter ";
    }

    // A run on the drive with `keys`, for a test to add to.
    kit::RunOptions Options(const std::string& keys) {
        kit::RunOptions o;
        o.program = "gvamend";
        o.keys = keys;
        o.drives = "C=" + t.path();
        o.cwd = t.path();
        o.clock = "2026-12-25 10:00:00";
        return o;
    }
    kit::RunResult Run(const std::string& keys, bool log = true) {
        kit::RunOptions o = Options(keys);
        o.screen_log = log;
        return kit::Run(o);
    }

    std::string Out(const std::string& rel) {
        std::string p = t / rel;
        if (!kit::PathExists(p)) return "<none>";
        // A FIFO left in place is never read: that would wait for ever.
        return std::filesystem::is_regular_file(p) ? kit::ReadBytes(p) : std::string("<not a file>");
    }
    bool Has(const std::string& rel) { return kit::PathExists(t / rel); }
};

// The dump of the screen log that follows a marker line "----- <who> wait <n> -----".
inline std::string Dump(const std::string& log, const std::string& who, int n) {
    std::string head = "----- " + who + " wait " + std::to_string(n) + " -----\n";
    size_t at = log.find(head);
    if (at == std::string::npos) return "";
    at += head.size();
    size_t end = log.find("----- ", at);
    return log.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The last dump that holds `text`.
inline std::string DumpWith(const std::string& log, const std::string& text) {
    size_t at = log.rfind(text);
    if (at == std::string::npos) return "";
    size_t start = log.rfind("----- gv", at);
    while (start != std::string::npos && start > 0 && log[start - 1] != '\n') start = log.rfind("----- gv", start - 1);
    start = start == std::string::npos ? 0 : log.find('\n', start) + 1;
    size_t end = log.find("\n----- ", at);
    return log.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
}

}  // namespace amend_test
