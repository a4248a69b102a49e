// Shared set-up of the repair tools' end-to-end tests: a temporary C: drive
// with the suite's home C:\GVN holding the configuration, a source, a
// destination and a work directory; the programs run headless from the home
// directory with a key script that also drives the real gvpick.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/records.h"
#include "tests/kit/kit.h"

namespace repair_test {

// CR LF text from lines.
inline std::string Text(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

inline std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline int Count(const std::string& hay, const std::string& needle) {
    int n = 0;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
    return n;
}

class Drive : public ::testing::Test {
protected:
    kit::TempDir t;
    gvn::ConfigRecord cfg;

    void SetUp() override {
        for (const char* d : {"GVN", "M", "REC", "WORK"}) kit::MakeDirs(t / d);
        cfg.SourceDir = "C:\\M";
        cfg.DestDir = "C:\\REC";
        cfg.WorkDir = "C:\\WORK";
        WriteConfig();
    }
    void WriteConfig(int records = 1) {
        std::string bytes;
        for (int i = 0; i < records; ++i) bytes += cfg.Write();
        kit::WriteBytes(t / "GVN/GVN_CFG.CFG", bytes);
    }
    // `file_limit` > 0: no file the program writes grows past it (a full disk).
    kit::RunResult Start(const std::string& program, const std::string& keys, bool log = false,
                         long long file_limit = 0) {
        kit::RunOptions o;
        o.file_limit = file_limit;
        o.program = program;
        o.keys = keys;
        o.drives = "C=" + t.path();
        o.cwd = t / "GVN";
        o.clock = "2026-12-25 10:00:00";
        o.screen_log = log;
        return kit::Run(o);
    }
    std::string Bytes(const std::string& rel) {
        std::string p = t / rel;
        return kit::PathExists(p) ? kit::ReadBytes(p) : std::string();
    }
    bool Has(const std::string& rel) { return kit::PathExists(t / rel); }
    // A copy of `program` in C:\BIN beside a picker stand-in that leaves
    // exactly this list at `list_rel` (what no real picker writes: a path
    // twice, a file that is gone); returns the copy's path.
    std::string WithListedFiles(const std::string& program, const std::string& list_rel,
                                const std::vector<std::string>& paths) {
        std::string bin = t / "BIN";
        kit::MakeDirs(bin);
        std::filesystem::copy_file(kit::BinDir() + "/" + program, bin + "/" + program,
                                   std::filesystem::copy_options::overwrite_existing);
        WriteList("list.bin", paths);
        kit::WriteBytes(bin + "/gvpick", "#!/bin/sh\ncp '" + (t / "list.bin") + "' '" +
                                             (t / list_rel) + "'\n");
        std::filesystem::permissions(bin + "/gvpick", std::filesystem::perms::owner_all);
        return bin + "/" + program;
    }
    // A list file written as the picker writes it.
    void WriteList(const std::string& rel, const std::vector<std::string>& paths) {
        std::string bytes;
        for (const auto& p : paths) bytes += p + std::string(76 - p.size(), ' ');
        kit::WriteBytes(t / rel, bytes);
    }
};

}  // namespace repair_test
