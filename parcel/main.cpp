// GVPARCEL: the session around the piece series: home and configuration,
// the mode and disk menus, the picker, the space check, the end of job.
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
#include "parcel.h"

namespace gvparcel {
namespace {

std::string Key() { return host::UpperKey(host::WaitKey()); }

// Last stop for a fault that main catches. StopSeries first cuts the open piece back to its last
// whole message and logs where the input goes on; it returns at once when no series is under way,
// as for a fault in the menus. A second fault raised there is dropped, so the number shown is the
// first one's. The process ends with status 1.
[[noreturn]] void ErrorHandler(Parcel& st, int number) {
    try {
        StopSeries(st, "Error" + host::NumText(number));
    } catch (const host::RuntimeError&) {
    }
    // The fault's text goes on rows 23 and 24 over what is there.
    CenterMsg(st, 23, "");
    CenterMsg(st, 24, "");
    host::Shell("GVFAULT " + host::NumText(number));
    host::End(1);
}

// Fills the paths that the later steps build on, and ends the program with status 0 when the home
// directory, the configuration file or a record in it is missing. The session lock comes after the
// work directory is known and before the picker or the splitter runs.
void StartUp(Parcel& st) {
    const std::string start = gvn::StartDir();
    const gvn::HomeDir h = gvn::FindHomeDir(start);
    host::Color(7, 0);
    host::Cls();
    if (!h.found) {
        CenterMsg(st, 12, "The suite's home directory (\\GVN) was not found in " + start);
        WaitOrKey(st, 5);
        host::End(0);
    }
    st.home = h.home;
    const std::string cfg_path = st.home + "\\GVN_CFG.CFG";
    if (gvn::FileExists(cfg_path) == 0) {
        CenterMsg(st, 12, "NO CONFIG FILE!");
        WaitOrKey(st, 5);
        host::End(0);
    }
    if (gvn::ConfigCount(cfg_path) < 1) {
        TitleBanner(st);
        host::Locate(12, 12);
        host::Print("Configuration file not found!");
        host::Locate(13, 12);
        host::Print("EXITING to system");
        WaitOrKey(st, 15);
        host::End(0);
    }
    st.cfg = gvn::ReadConfig(cfg_path, 1);
    st.title = " GVN File Zipper/Splitter Utility ";
    // Trailing blanks must go first: once "\\SPLIT\\WORK" is appended they would stand in the
    // middle of the path.
    st.work = host::RTrim(st.cfg.WorkDir);
    st.browse = host::RTrim(st.cfg.BrowseProgram);
    st.split_work = st.work + "\\SPLIT\\WORK";
    st.split_zip = st.work + "\\SPLIT\\ZIP";
    st.list_path = st.work + "\\SPLIT\\FILES.LST";
    // One session at a time changes the work directory's pieces and log.
    gvn::LockSessionOrEnd(st.lock, st.split_work);
    host::SetPages(0, 0);
    gvn::ApplyPalette(st.cfg.Colors);
}

// Asks until N or R comes. The choice decides which line ends a whole unit, an origin line or a
// recipe's end, and what the pieces are named.
void ModeMenu(Parcel& st) {
    SetScheme(st, 1);
    host::Cls();
    SetScheme(st, 6);
    for (;;) {
        CenterMsg(st, 1, "Choose the type of text file to process");
        host::Locate(12, 10);
        host::Print("Please type (N)etMail *** LOOKING FOR Origin line as end of message");
        host::Locate(13, 10);
        host::Print(" (R)ecipe as MealMaster OR Qbook OR GVN OTHERS formats");
        const std::string k = Key();
        if (k == "N" || k == "R") {
            // These two are set together and must agree: the splitting loop tests recipe_mode,
            // while the names of pieces, volume files and archives come from mode.
            st.recipe_mode = k == "R";
            st.mode = st.recipe_mode ? &kRecipes : &kNetMail;
            host::Locate(14, 20);
            host::Print(st.recipe_mode ? " Recipe TEXT (Qbook or MealMaster formats) file chosen"
                                       : " NetMail TEXT file Chosen ");
            return;
        }
        // The top of the loop does not clear the screen, so it is cleared here, and the hint on
        // row 4 stays above the menu when that is drawn again.
        SetScheme(st, 1);
        host::Cls();
        SetScheme(st, 6);
        CenterMsg(st, 4, "Choose a displayed item please");
        SetScheme(st, 5);
    }
}

// The picker, then the total size of the tagged files; false for the end of job.
bool TagFiles(Parcel& st) {
    SetScheme(st, 1);
    host::Cls();
    for (;;) {
        gvn::PickFiles(st.home + "\\GVPICK /" + host::NumText(80) + "  /1 " + (st.recipe_mode ? " /OS" : " /IS"),
                       st.list_path);
        gvn::ApplyPalette(st.cfg.Colors);
        SetScheme(st, 1);
        host::Cls();
        // The list stays open after this function: the splitter takes its input paths from it, by
        // record number from 1 to file_count.
        st.list = std::make_unique<host::RandomFile>(st.list_path, gvn::kFileListRecordLen);
        st.file_count = st.list->Count();
        st.total = 0;
        for (int64_t i = 1; i <= st.file_count; ++i) st.total += host::FileLen(host::RTrim(st.list->Get(i)));
        // The test is on bytes, not on files: two tagged files of 0 bytes give a total of 0 and
        // count as nothing selected.
        if (st.total >= 1) return true;
        TitleBanner(st);
        CenterMsg(st, 12, "There were no files selected! - choose space to exit or (R)etry");
        if (Key() != "R") return false;
        // Closes the list before the picker is run on the same path again.
        st.list.reset();
    }
}

// "d:\\mail" gives 'D'; a path without a drive letter gives the current drive.
char DriveOf(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') return char(std::toupper(static_cast<unsigned char>(path[0])));
    return host::CurrentDriveLetter();
}

void SpaceCheck(Parcel& st) {
    SetScheme(st, 1);
    host::Cls();
    CenterMsg(st, 1, "Report on Space requirements and space available");
    // The work directory's drive takes the pieces.
    const char drive = DriveOf(st.work);
    // A drive that is not mapped counts as 0 bytes free. As TagFiles lets only a total of 1 or
    // more through, the session then ends below.
    const int64_t free = host::DriveMapped(drive) ? host::FreeSpace(drive) : 0;
    if (free < st.total) {
        host::Print("Not enough disk space to proceed comfortably ", true);
        host::Print(host::NumText(double(free)) + " Inadequate to use as workspace ");
        WaitOrKey(st, 15);
        host::End(0);
    }
    host::Locate(10, 15);
    host::Print("There are " + host::Using("##,###,###,###", double(free)) + " Bytes available on drive " +
                std::string(1, drive) + ": ");
    host::Locate(14, 15);
    host::Print("With " + host::NumItem(double(st.file_count)) + " input file(s) " +
                host::Using("##,###,###,###", double(st.total)) + " Bytes long ");
    st.clock_on = true;
    ClockTick(st, true);
    TitleBanner(st);
    CenterMsg(st, 10, " The next selection will determine the size of the output ");
}

void DiskMenu(Parcel& st) {
    static const int64_t kBase[] = {360000, 1210000, 1450000};
    for (;;) {
        SetScheme(st, 1);
        host::Cls();
        ClockTick(st, true);
        host::Locate(12, 10);
        host::Print("Select a Disk Size from the following");
        host::Locate(13, 10);
        host::Print("(1) 360 KB 5.25 inch");
        host::Locate(14, 10);
        host::Print("(2) 1.2 MB 5.25 inch disk");
        host::Locate(15, 10);
        host::Print("(3) 1.44 MB 3.5 inch disk");
        const std::string k = Key();
        // A key that comes as more than one character counts as 0, and the menu is drawn again.
        const int v = k.size() == 1 ? int(host::Val(k)) : 0;
        if (v >= 1 && v <= 3) {
            st.disk = v;
            // The target counts text bytes before zipping, so it takes the zip to be 1/3.125, or
            // 32%, of the text. Choice 1 gives 360000 * 3.125 = 1125000, choice 2 gives 3781250
            // and choice 3 gives 4531250. A piece is closed at the first whole message or recipe
            // that reaches the target, so it may run somewhat over.
            st.target = host::RoundEven(double(kBase[v - 1]) * 3.125);
            return;
        }
    }
}

// Shown after a full run, after a series that stopped early and after a picker left with nothing
// tagged; in that last case archives is 0 and the names read "none".
void EndOfJob(Parcel& st) {
    SetScheme(st, 1);
    TitleBanner(st);
    CenterMsg(st, 10, "Session Statistics are as follows:");
    CenterMsg(st, 11, "There was a total of " + host::NumText(double(st.file_count)) + " input Files processed");
    CenterMsg(st, 12, "There is/are " + host::NumText(st.archives) + " Zip file(s) from this run");
    SetScheme(st, 5);
    CenterMsg(st, 13, st.archives ? "Names  " + st.first_archive + " through " + st.last_archive : "Names  none");
    CenterMsg(st, 14, " * in * " + st.split_zip);
    SetScheme(st, 1);
    host::Beep();
    host::Beep();
    // StopSeries sets stopping, stop_why and stop_place together, so both texts are filled in
    // here.
    if (st.stopping) {
        SetScheme(st, 6);
        CenterMsg(st, 22, st.stop_place);
        CenterMsg(st, 23, st.stop_why + " - stopped early, see LOGFILE.LOG");
        SetScheme(st, 1);
    } else {
        CenterMsg(st, 23, "Normal END OF input FILE detected - Terminating NORMAL.");
    }
    CenterMsg(st, 24, "Press a Key to exit");
    host::Locate(20, 5);
    host::Print("END OF JOB press key ");
    // Both files are closed first, so that the list is not held open by this program when it is
    // deleted.
    st.in.reset();
    st.list.reset();
    if (host::Exists(st.list_path)) host::KillFile(st.list_path);
    SetScheme(st, 6);
    host::Print("(L)");
    SetScheme(st, 1);
    host::Print("ist to shell to " + st.split_work);
    CenterMsg(st, 21, "Select the ZIP or WORK directory to check the work");
    const std::string k = Key();
    host::PaletteReset();
    if (k == "L") host::Shell(st.browse + " " + st.split_work);
}

// The order matters: the mode is needed by the picker's options, the total by the space check, and
// the target by the splitter. PieceSplitter also returns when the series stops early, and EndOfJob
// tells the two endings apart by stopping.
void SplitZipSession(Parcel& st) {
    StartUp(st);
    ModeMenu(st);
    if (TagFiles(st)) {
        SpaceCheck(st);
        DiskMenu(st);
        PieceSplitter(st);
    }
    EndOfJob(st);
}

}  // namespace
}  // namespace gvparcel

int main(int argc, char** argv) {
    host::Start(argc, argv);
    host::CtrlCAsKey();  // the splitter reads Ctrl-C as its own key: it ends the series
    // Declared outside the try block so that the piece, the log and the list are still open when
    // ErrorHandler needs them.
    gvparcel::Parcel st;
    try {
        gvparcel::SplitZipSession(st);
    } catch (const host::RuntimeError& e) {
        gvparcel::ErrorHandler(st, e.number());
    }
    host::End(0);
}
