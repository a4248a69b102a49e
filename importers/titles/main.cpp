// GVTITLE /n: start-up, the screens and the run over the tagged lists.
#include <cctype>
#include <string>

#include "common/config.h"
#include "common/dosutil.h"
#include "common/pickfiles.h"
#include "common/records.h"
#include "common/sessionlock.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"
#include "titles.h"

namespace gvtitle {
namespace {

// Takes one configuration's number from the command line and adds the titles of the lists tagged
// in the picker to that configuration's index, or rebuilds the index from them. main passes a
// single TitleRun through the steps: ReadConfiguration fills in the paths, AskKill sets the
// rebuild flag, TagLists runs the picker, and ProcessLists gathers records in memory. The index
// file is not written before Finish, so an end at an earlier step leaves it as it was. Those ends
// go through host::End, which does not return.
void CenterMsg(TitleRun& run, int row, const std::string& text) { gvn::CenterMsg(run.ui, row, text); }

// Waits until that many seconds have passed or any key comes; the key is dropped.
void WaitAnyKey(int seconds) {
    const double start = host::Timer();
    for (;;) {
        // The remaining time is worked out afresh on each pass, so a wait that comes back early
        // without a key goes on for the rest alone.
        const double left = seconds - host::SecondsSince(start);
        if (left <= 0 || !host::WaitKeyFor(left).empty()) return;
    }
}

// A refusal that changes nothing: shown, a beep, and the end.
[[noreturn]] void Refuse(TitleRun& run, const std::string& why) {
    gvn::SetScheme(run.ui, 1);
    host::Cls();
    CenterMsg(run, 12, why);
    CenterMsg(run, 14, "Nothing was changed");
    host::Beep();
    WaitAnyKey(5);
    // A refusal ends with status 0; main keeps 1 for run-time errors.
    host::End(0);
}

void ReadConfiguration(TitleRun& run, const std::string& tail) {
    const std::string t = host::Trim(tail);
    const size_t slash = t.find('/');
    if (slash == std::string::npos) {
        host::Beep();
        host::Beep();
        host::End(0);
    }
    // The character right after the first slash decides: "/3" gives 3, while "/a" or a bare "/"
    // gives 0, which the range check below refuses. The cast is needed because isdigit is
    // undefined for a negative char.
    const char digit = slash + 1 < t.size() ? t[slash + 1] : ' ';
    run.config = std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0' : 0;
    host::PrintLine(host::NumItem(run.config));
    if (gvn::FileExists("GVN_CFG.CFG") == 0) {
        host::Beep();
        host::End(0);
    }
    const int records = gvn::ConfigCount("GVN_CFG.CFG");
    if (run.config < 1 || run.config > records)
        Refuse(run, "Configuration /" + t.substr(slash + 1) + " is not in GVN_CFG.CFG (" +
                        host::NumPlain(records) + " configurations)");
    run.cfg = gvn::ReadConfig("GVN_CFG.CFG", run.config);
    gvn::ApplyPalette(run.cfg.Colors);
    const std::string dest = host::RTrim(run.cfg.DestDir);
    // An empty destination would make the paths below start with a backslash and so point at the
    // drive's root directory.
    if (dest.empty())
        Refuse(run, "Configuration" + host::NumText(run.config) + " names no destination directory");
    run.index_path = dest + "\\IMPORTED.IDX";
    run.list_path = dest + "\\FILES.LST";
}

void AskKill(TitleRun& run) {
    host::Cls();
    host::Locate(10, 10);
    host::Print("Kill file" + run.index_path + "? Y / anykey");
    if (host::UpperKey(host::WaitKey()) == "Y") {
        run.rebuild = true;  // the old index stands until the new one is whole
        host::Locate(12, 10);
        host::Print("Building new File " + run.index_path);
    }
}

void Intro(TitleRun& run) {
    gvn::SetScheme(run.ui, 1);
    host::Cls();
    CenterMsg(run, 11, "This program uses a file from MM and its default name is TLINDEX.TXT.");
    CenterMsg(run, 13, "If you have not made this file, please stop now and make it.");
    CenterMsg(run, 20, "Escape key to exit now");
    gvn::SetScheme(run.ui, 6);
    CenterMsg(run, 23, "Press a key to continue");
    if (host::WaitKey() == host::key::Esc) host::End(0);
}

// Starts the picker; returns the number of listed files.
int64_t TagLists(TitleRun& run) {
    // Configuration 3 gives "GVPICK /12 /3 /M".
    const std::string cmd = "GVPICK /" + host::NumPlain(12) + " /" + host::NumPlain(run.config) + " /M";
    host::PrintLine(cmd);
    const std::string mm = host::RTrim(run.cfg.MealMasterDir);
    if (mm.empty() || !host::IsDirectory(mm)) {
        host::Cls();
        host::Locate(1, 15);
        host::Print("Press anykey **** Bad path = " + mm);
        host::WaitKey();
        host::End(0);
    }
    gvn::PickFiles(cmd, run.list_path);
    gvn::ApplyPalette(run.cfg.Colors);
    host::RandomFile list(run.list_path, gvn::kFileListRecordLen);
    const int64_t files = list.Count();
    list.Close();
    // With no files the run must end here: after Y, Finish would otherwise find rebuild set and no
    // records, and PutIndexInPlace would write an empty index over the old one.
    if (files < 1) {
        host::Beep();
        host::Cls();
        host::Print("Nothing to do - Zero files to process - Ending PROGRAM");
        host::End(0);
    }
    return files;
}

void ProcessLists(TitleRun& run, int64_t files) {
    host::Cls();
    CenterMsg(run, 12, "Ammending/Replacing " + run.index_path);
    // Numbering goes on from the old index's whole records; the division drops a record cut short,
    // just as PutIndexInPlace does. With two old records the first new title shows 3. A rebuild
    // starts from 0.
    if (!run.rebuild && host::Exists(run.index_path))
        run.count = host::FileLen(run.index_path) / gvn::kTitleRecordLen;
    WaitAnyKey(5);
    for (int64_t k = 1; k <= files; ++k) {
        std::string path;
        {
            host::RandomFile list(run.list_path, gvn::kFileListRecordLen, false, true);
            path = host::RTrim(list.Get(k));
        }
        gvn::SetScheme(run.ui, 1);
        host::Cls();
        gvn::SetScheme(run.ui, 6);
        CenterMsg(run, 1, "Processing # " + host::NumText(double(k)) + " " + path);
        CenterMsg(run, 2, "THE INDEX'S MealMasters default NAME = TLINDEX.TXT ");
        gvn::SetScheme(run.ui, 7);
        host::Locate(12, 10);
        host::Print((run.rebuild ? "Building new File " : "Adding new records to File ") + run.index_path);
        gvn::SetScheme(run.ui, 1);
        try {
            ReadTitleList(run, path);
        } catch (const host::RuntimeError& e) {
            run.unreadable.push_back(path);
            CenterMsg(run, 14, "Could not read " + path + " (error" + host::NumText(e.number()) +
                                   ") - passed over");
        }
        if (k < files) host::Beep();
    }
}

void Finish(TitleRun& run) {
    // One unreadable list is enough to give up a rebuild, since the new index would lack its
    // titles. When adding, the records that were read still go in, and with none the file is not
    // written at all.
    const bool keep_old = run.rebuild && !run.unreadable.empty();
    if (keep_old) {
        CenterMsg(run, 16, "The old index is kept: " + host::NumPlain(double(run.unreadable.size())) +
                               " listed file(s) could not be read");
        // count has been numbering the discarded new records from 0, so it is taken again from the
        // kept file for the summary line.
        run.count = host::Exists(run.index_path) ? host::FileLen(run.index_path) / gvn::kTitleRecordLen : 0;
        run.added = 0;
    } else if (run.rebuild || !run.records.empty()) {
        PutIndexInPlace(run);
    }
    host::Locate(12, 35);
    host::Print(host::NumItem(double(run.count)) + " " + host::NumItem(double(run.added)) + " Titles this session ** DataBase = " +
                host::NumItem(double(run.count)));
    if (host::Exists(run.list_path)) host::KillFile(run.list_path);
}

}  // namespace
}  // namespace gvtitle

int main(int argc, char** argv) {
    const std::string tail = host::Start(argc, argv);
    gvtitle::TitleRun run;
    run.ui.center = gvn::CenterStyle::kWholeRow;
    try {
        gvtitle::ReadConfiguration(run, tail);
        // The lock object lives to the end of the try block, so it spans both the counting of the
        // old index and its replacement in Finish. Locking needs run.cfg, so ReadConfiguration
        // comes first.
        host::DirectoryLock dest_lock;
        gvn::LockSessionIfThereOrEnd(dest_lock, host::RTrim(run.cfg.DestDir));
        gvtitle::AskKill(run);
        gvtitle::Intro(run);
        const int64_t files = gvtitle::TagLists(run);
        gvtitle::ProcessLists(run, files);
        gvtitle::Finish(run);
    } catch (const host::RuntimeError& e) {
        // No handler of its own: the run time's message, the index as it was.
        host::PrintLine();
        host::PrintLine(std::string(e.what()) + " - error" + host::NumText(e.number()));
        host::End(1);
    }
    host::End(0);
}
