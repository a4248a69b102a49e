// GVSLOTS: which configurations are free (no clipper session log in their
// destination directory) and which left a crash-recovery file.
#include <cstdint>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/dosutil.h"
#include "host/basic.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/video.h"

namespace {

// Reads the configuration file in the current directory, looks into the destination directory of
// each record and shows two lists of record numbers. main draws the titles first, so they stay up
// during the search and above an error message. CheckSlots then fills one SlotsState, which
// ShowSlots prints before it waits for a key. A missing configuration file or a run-time error
// ends the program with status 1 before ShowSlots is reached.
constexpr const char* kConfigFile = "GVN_CFG.CFG";
constexpr const char* kLogPattern = "LOG_????.???";
constexpr const char* kCrashFile = "CRASHED";

struct SlotsState {
    int64_t count = 0;
    std::vector<int64_t> free_list;   // no session log
    std::vector<int64_t> crash_list;  // a crash-recovery file is there
};

// A name the directory search cannot take matches nothing.
bool Matches(const std::string& path) {
    try {
        // FileExists answers -1 for a match; main tests the same call against 0 for none.
        return gvn::FileExists(path) == -1;
    } catch (const host::RuntimeError&) {
        return false;
    }
}

void DrawTitles() {
    host::Color(14, 1);
    host::Cls();
    host::Color(14, 5);
    host::Locate(2, 15);
    host::Print(" FREE CONFIGURATIONS / CRASH FILE FINDING UTILITY...");
    host::Color(14, 6);
    host::Locate(6, 30);
    host::Print(" Checking FOR ");
}

void CheckSlots(SlotsState& st) {
    host::RandomFile cfg(kConfigFile, gvn::kConfigRecordLen, false, true);
    st.count = cfg.Count();
    for (int64_t r = 1; r <= st.count; ++r) {
        std::string d = gvn::ConfigRecord::Read(cfg.Get(r)).DestDir + "\\";
        // The two tests are independent, so a number can stand in both lists or in neither. A
        // destination that does not exist matches neither pattern and therefore counts as free.
        if (!Matches(d + kLogPattern)) st.free_list.push_back(r);
        if (Matches(d + kCrashFile)) st.crash_list.push_back(r);
    }
    cfg.Close();
}

void PrintList(int row, int col, const std::vector<int64_t>& list) {
    host::Locate(row, col);
    for (size_t i = 0; i < list.size(); ++i) {
        std::string item = host::NumText(static_cast<double>(list[i]));
        // NumText puts a blank before the number, so records 1 and 3 print as " 1,  3". An empty
        // list prints nothing.
        if (i + 1 < list.size()) item += ", ";
        host::Print(item, i + 1 == list.size());
    }
}

void ShowSlots(const SlotsState& st) {
    host::Color(4, 7);
    host::Locate(8, 12);
    host::Print("  Open configurations DO NOT HAVE A LOG FILE");
    host::Locate(16, 12);
    host::Print(" Recovery configurations HAVE A Crash recovery FILE");
    host::Color(14, 10);
    host::Locate(17, 12);
    host::Print("Configurations with CRASH recovery files are #(s) - ");
    host::Locate(9, 12);
    host::Print("Open configurations (no log file ) ARE #(s) - ");
    host::Color(1, 15);
    PrintList(18, 32, st.crash_list);
    PrintList(10, 32, st.free_list);
    host::Color(14, 5);
    host::Locate(23, 25);
    host::Print("Press ANY key to continue");
    host::WaitKey();
}

}  // namespace

int main(int argc, char** argv) {
    host::Start(argc, argv);
    DrawTitles();
    SlotsState st;
    try {
        if (gvn::FileExists(kConfigFile) == 0) {
            host::Color(14, 1);
            host::Locate(8, 12);
            host::Print(std::string("No ") + kConfigFile + " in " + gvn::CurrentDrive() +
                        gvn::CurrentDir());
            // CheckSlots below relies on End not returning, as it would otherwise open a file that
            // is absent.
            host::End(1);
        }
        CheckSlots(st);
    } catch (const host::RuntimeError& e) {
        host::Color(14, 1);
        host::Locate(8, 12);
        // At most 68 characters from column 12 end in column 79.
        host::Print(("Error" + host::NumText(e.number()) + ": " + e.what()).substr(0, 68));
        host::End(1);
    }
    ShowSlots(st);
    host::End(0);
}
