// GVSCRUB: the end-of-file character scrubber. No command line; starts the
// picker for the files to check.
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
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"
#include "repair/scrub/scrub.h"

namespace gvscrub {
namespace {

// The drive, the first level of the current directory when it has two or
// more, and GVN\GVN_CFG.CFG: C:\GVN and C:\UTIL\GVN both find their own.
std::string ConfigPath() {
    std::string dir = gvn::CurrentDir();
    size_t cut = dir.find('\\');
    // Keeps the backslash, so the parts join without another one. "UTIL\GVN" has its first
    // backslash at 4 and gives "UTIL\"; plain "GVN" has none and gives an empty string.
    std::string first = cut == std::string::npos ? "" : dir.substr(0, cut + 1);
    return gvn::CurrentDrive() + first + "GVN\\GVN_CFG.CFG";
}

void ReadConfiguration(ScrubState& s) {
    std::string path = ConfigPath();
    try {
        if (gvn::FileExists(path) != 0 && gvn::ConfigCount(path) >= 1) {
            s.cfg = gvn::ReadConfig(path, 1);
            // Set only after ReadConfig has returned. A read that throws leaves it false, and the
            // record is then built from zero bytes below, so later steps find a filled-in cfg
            // either way.
            s.have_cfg = true;
        }
    } catch (const host::RuntimeError&) {
    }
    if (!s.have_cfg) s.cfg = gvn::ConfigRecord::Read(std::string(gvn::kConfigRecordLen, '\0'));
}

// Swallows run-time errors: a list that cannot be deleted stays where it is and does not keep the
// end screen from finishing.
void DeleteIfThere(const std::string& path) {
    try {
        if (gvn::FileExists(path) != 0) host::KillFile(path);
    } catch (const host::RuntimeError&) {
    }
}

void ApplyColors(ScrubState& s) {
    if (s.have_cfg) gvn::ApplyPalette(s.cfg.Colors);
    else host::Color(7, 0);
}

void PickFiles(ScrubState& s) {
    s.list_path = s.cfg.DestDir + "\\FILES.LST";
    s.listed = gvn::PickFiles("GVPick /80 /1 /I", s.list_path);
    // Run has applied the colours once already; they are set again here because another program
    // has had the screen in between.
    ApplyColors(s);
    if (gvn::FileExists(s.list_path) == 0) {
        host::Beep();
        TitleScreen(s);
        PrintAt(12, 12, "NO FILES IN " + s.list_path);
    }
}

void ScanScreen(ScrubState& s) {
    TitleScreen(s);
    gvn::SetScheme(s.ui, 2);
    CenterMsg(s, 14, "Scanning Files for Implanted (EOF) -*- (E)nd (O)f (F)ile characters ");
    PrintAt(16, 10, "This program renames the bad file to file with ext .BAD ");
    PrintAt(18, 10, "Then uses the original name for the cleaned file ");
}

// The list a run may have left in the current directory.
void DeleteCurrentList() { DeleteIfThere("FILES.LST"); }

void RepairsDone(ScrubState& s) {
    TitleScreen(s);
    gvn::SetScheme(s.ui, 2);
    CenterMsg(s, 6, " Look for cleaned files in same directory as input files with the same ");
    CenterMsg(s, 8, " CLEANED FILENAME same as original - original file .EXT renamed to .BAD ");
    // NumText puts a blank before the number, so one file reads "We fixed  1 File(s)" with two
    // blanks.
    CenterMsg(s, 11, "We fixed " + host::NumText(static_cast<double>(s.fixed)) + " File(s) AND ");
    CenterMsg(s, 13, "There were " + host::NumText(static_cast<double>(s.replaced)) + " errors fixed");
    CenterMsg(s, 15, "My work here is done - THANK YOU");
    ShowLeftFiles(s);
    gvn::SetScheme(s.ui, 2);
    CenterMsg(s, 24, "Cleanser applied AND rinsed ** - ** Press Any KEY to continue");
    // Must come before the delete. RepairFiles moves the current directory and FILES.LST is a
    // relative name, so in the other order a list lying beside a repaired file would go instead.
    RestoreStart(s);
    DeleteCurrentList();
    host::WaitKey();
}

// The shared ending for a scan that found nothing and for a refused repair. It does not clear the
// screen, so the caller's message stays readable above the last prompt.
void NothingRepaired(ScrubState& s) {
    RestoreStart(s);
    DeleteCurrentList();
    ShowLeftFiles(s);
    gvn::SetScheme(s.ui, 2);
    CenterMsg(s, 24, "Any key to exit");
    host::WaitKey();
}

void Run(ScrubState& s) {
    // Comes first because the lock, the colours and the list path are all taken from the
    // configuration.
    ReadConfiguration(s);
    // Declared here so that it lives through the picker, the scan and the repairs, until Run
    // returns.
    host::DirectoryLock dest_lock;
    gvn::LockSessionIfThereOrEnd(dest_lock, host::RTrim(s.cfg.DestDir));
    ApplyColors(s);
    PickFiles(s);
    ScanScreen(s);
    ScanFiles(s);
    TitleScreen(s);
    // Files that could not be read are in s.left, not in s.bad, so they can lead here too;
    // NothingRepaired then names them.
    if (s.bad.empty()) {
        gvn::SetScheme(s.ui, 2);
        CenterMsg(s, 5, host::NumText(static_cast<double>(s.listed.size())) +
                            " File(s) tested  AND found to be clean ");
        NothingRepaired(s);
        return;
    }
    if (!AskToClean(s)) {
        NothingRepaired(s);
        return;
    }
    RepairFiles(s);
    RepairsDone(s);
}

}  // namespace
}  // namespace gvscrub

int main(int argc, char** argv) {
    host::Start(argc, argv);
    gvscrub::ScrubState s;
    // Drive and directory are noted before Run, since RestoreStart needs them after RepairFiles
    // has moved both.
    s.start_drive = host::CurrentDriveLetter();
    s.start_dir = host::CurrentDirOf();
    try {
        gvscrub::Run(s);
    } catch (const host::RuntimeError& e) {
        // Whatever failed, the start directory is current again.
        gvscrub::RestoreStart(s);
        host::Color(7, 0);
        host::Locate(25, 1);
        host::Print("GVSCRUB: error" + host::NumText(e.number()) + " - " + e.what());
        host::End(0);
    }
    host::End(0);
}
