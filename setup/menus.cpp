// GVSETUP start-up, the main menu, the configuration menu and the small
// functions the main menu runs itself.
#include <iostream>

#include "common/sessionlock.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"
#include "setup/setup.h"

namespace gvsetup {

// CenterMsg is handed a local copy, so the caller's text cannot be changed by it.
void Msg(Setup& s, int row, const std::string& text) {
    std::string t = text;
    gvn::CenterMsg(s.ui, row, t);
}

void At(int row, int col, const std::string& text) {
    host::Locate(row, col);
    host::Print(text);
}

// Keeps the current row and sets only the column, for text that follows a PrintLine without
// counting rows.
void AtCol(int col, const std::string& text) {
    host::Locate(host::CursorRow(), col);
    host::Print(text);
}

// Keys are compared in upper case, so "y" and "Y" are the same answer. The key also stays in
// s.ui.key, where later code can look at it.
std::string GetKey(Setup& s) {
    std::string k = host::WaitKey();
    s.ui.key = host::UpperKey(k);
    return s.ui.key;
}

void Delay(Setup& s, int seconds) { gvn::DelaySeconds(s.ui, seconds); }

void ApplyConfigPalette(const gvn::ColorSet& c) {
    // A record of zeros (a damaged or never written one) would paint every
    // attribute black; such a set means "no colours chosen".
    const bool all_zero = c.MainFore == 0 && c.MainBack == 0 && c.HighlightFore == 0 &&
                          c.HighlightBack == 0 && c.MessageFore == 0 && c.MessageBack == 0;
    // Only the colours on the screen are replaced; the record keeps its zeros. One value other
    // than 0 is enough for the set to be used as it stands.
    gvn::ApplyPalette(all_zero ? gvn::ColorSet{} : c);
}

// Holds the text on row 23 for eight seconds, then clears that row, so the screen that was showing
// can go on being used. Scheme 1 is set afterwards, whatever was set before.
void ShowError(Setup& s, const std::string& what) {
    gvn::SetScheme(s.ui, 4);
    Msg(s, 23, what);
    host::Beep();
    gvn::SetScheme(s.ui, 1);
    Delay(s, 8);
    gvn::ClearRow(s.ui, 23);
}

namespace {

// The first letter is passed apart from the rest of the word: 'C' with "onfiguration MENU" shows
// as (C)onfiguration MENU. The letter must be one the menu's own key tests know.
void Item(Setup& s, int row, int col, char key, const std::string& text) {
    host::Locate(row, col);
    gvn::SetScheme(s.ui, 2);
    host::Print(std::string("(") + key + ")");
    gvn::SetScheme(s.ui, 1);
    host::Print(text);
}

}  // namespace

// Runs most choices directly and passes their result on to Run, which carries out the next step.
// The menu is drawn once; an unknown key only beeps and repeats the prompt.
Next MainMenu(Setup& s) {
    gvn::DrawFrame(s.ui);
    Msg(s, 1, s.title_text);
    gvn::SetScheme(s.ui, 2);
    Msg(s, 4, "Main Menu - Select an ITEM in the ( )");
    host::PrintLine();
    Item(s, 8, 25, 'C', "onfiguration MENU");
    Item(s, 10, 25, 'L', "ist - Shell to LIST");
    Item(s, 12, 25, 'M', "ake output directories for GVN!");
    Item(s, 14, 25, 'P', "ack/DELETE single record from configuration file");
    Item(s, 16, 25, 'R', "ecipe Titles MENU ");
    Item(s, 18, 25, 'Q', "uit to GVN Control center");
    for (;;) {
        gvn::SetScheme(s.ui, 2);
        Msg(s, 22, "Make a selection now please.");
        gvn::SetScheme(s.ui, 7);
        const std::string k = GetKey(s);
        if (k == "C") return ConfigMenu(s);
        if (k == "L") return ListDestination(s);
        if (k == "M") return MakeOutputDirs(s);
        if (k == "P") return PackConfig(s);
        if (k == "R") return Next::kChooseTitles;
        if (k == "Q") return Quit(s);
        host::Beep();
    }
}

// Draws the whole screen again after an unknown key. Configuring is handed back to Run as a step,
// while the drive change and the view are called from here.
Next ConfigMenu(Setup& s) {
    for (;;) {
        gvn::DrawFrame(s.ui);
        gvn::SetScheme(s.ui, 1);
        Msg(s, 1, s.title_text);
        gvn::SetScheme(s.ui, 2);
        Msg(s, 4, "CONFIGURATION Menu - Select an ITEM in the ( )");
        host::PrintLine();
        At(6, 25, "Configuration Selection MENU");
        Item(s, 8, 25, 'C', "onfigure GVN [select configuration # ]");
        Item(s, 10, 25, 'D', "rive(s) [input/output] change to new");
        Item(s, 12, 25, 'V', "iew selectively *");
        Item(s, 14, 25, 'Q', "uit to MAIN ");
        host::Locate(16, 25);
        gvn::SetScheme(s.ui, 1);
        host::Print("* = Does [All active configurations]");
        gvn::SetScheme(s.ui, 2);
        Msg(s, 22, "Make a selection now please.");
        gvn::SetScheme(s.ui, 7);
        const std::string k = GetKey(s);
        if (k == "C") return Next::kConfigFlow;
        if (k == "D") return DriveChange(s);
        if (k == "V") return ViewSelectively(s);
        if (k == "Q") return Next::kMainMenu;
        host::Beep();
    }
}

Next ListDestination(Setup& s) {
    // The main menu is entered with configuration 1 loaded, so this is the destination of the
    // first configuration.
    const std::string dest = host::RTrim(s.vars.DestDir);
    if (host::Shell("List " + dest) < 0) Delay(s, 3);  // let "Bad command" be read
    return Next::kMainMenu;
}

// Goes through every configuration and carries on after a failure, so one bad path does not stop
// the rest. s.rec and s.vars end up holding the last configuration; the main menu step loads the
// first again.
Next MakeOutputDirs(Setup& s) {
    gvn::SetScheme(s.ui, 1);
    host::Cls();
    Msg(s, 2, "Making all output directories for GVN");
    host::PrintLine();
    std::vector<std::string> failed;
    auto make = [&](const std::string& path) {
        // Blank directories are optional entries and are passed over without counting as failures.
        if (host::Trimmed(path).empty()) return;
        gvn::MakePathResult r = gvn::MakePath(path);
        // Notes the part that could not be made if the result names it, otherwise the full path.
        if (!r.ok) failed.push_back(r.failed.empty() ? path : r.failed);
    };
    for (int i = 1; i <= s.count; ++i) {
        s.rec = gvn::ReadConfig(s.cfg_path, i);
        LoadRecordVars(s);
        make(s.vars.DestDir);
        // The work directory is common to all configurations, so only the one in record 1 gets the
        // subdirectories.
        if (i == 1) {
            const std::string work = host::RTrim(s.vars.WorkDir);
            // With an empty work directory the names below would start at the root of the current
            // drive, as "\DATA" instead of "C:\GVN\DATA".
            if (!work.empty()) {
                for (const char* sub : {"\\SPLIT\\ZIP", "\\SPLIT\\WORK", "\\WEEDED", "\\DATA",
                                        "\\FIXES", "\\Tag_ORG"})
                    make(work + sub);
            }
        }
    }
    if (failed.empty()) {
        Msg(s, 12, "IT IS DONE Ole' GREAT 1");
    } else {
        gvn::SetScheme(s.ui, 4);
        // Builds the plural from a common stem: 1 gives "1 directory", 3 gives "3 directories".
        Msg(s, 12, "Could not make " + std::to_string(failed.size()) +
                       " director" + (failed.size() == 1 ? "y" : "ies") + ", first: " +
                       failed.front());
        host::Beep();
        gvn::SetScheme(s.ui, 1);
    }
    Delay(s, 15);
    return Next::kMainMenu;
}

Next Quit(Setup& s) {
    if (gvn::FileExists("FILES.LST") == -1) {
        // An error that got out of here would be caught in Run, which would show the main menu
        // instead of quitting.
        try {
            host::KillFile("FILES.LST");
        } catch (const host::RuntimeError&) {
            // a list that cannot be removed is the picker's to replace
        }
    }
    Delay(s, 1);
    return Next::kQuit;
}

namespace {

// The schemes are set before the first SetScheme, and default colours are applied because no
// record has been read yet. BuildPaths fills in the directory and file names that the lock and
// OpenConfigFile need next.
void StartUp(Setup& s) {
    s.ui.schemes = &gvn::kSetupSchemes;
    s.ui.center = gvn::CenterStyle::kSetup;
    gvn::SetScheme(s.ui, 2);
    s.arrows = "\x1A \x18 \x19 \x1B";
    s.rec.Colors = gvn::ColorSet{};
    host::SetPages(0, 0);
    ApplyConfigPalette(s.rec.Colors);
    BuildPaths(s);
    s.current = 1;
}

}  // namespace

// Drives the program as a loop of steps: each one returns the next, so menus do not pile up on the
// call stack. Returns 0 after a normal quit and 1 after repeated errors.
int Run(Setup& s) {
    StartUp(s);
    // Comes before the configuration file is opened, because opening creates the file when there
    // is none.
    gvn::LockSessionOrEnd(s.session_lock, s.start_dir);
    OpenConfigFile(s);
    // A file that was just created still counts as 0 configurations, so a first start goes
    // straight to configuring.
    Next next = s.count == 0 ? Next::kConfigFlow : Next::kMainMenu;
    int failures = 0;
    for (;;) {
        try {
            switch (next) {
                case Next::kQuit:
                    return 0;
                case Next::kMainMenuFresh:
                    // Used after a configuration was removed: the palette and the paths are set up
                    // again before the normal main menu step.
                    ApplyConfigPalette(s.rec.Colors);
                    BuildPaths(s);
                    [[fallthrough]];
                case Next::kMainMenu:
                    // Set before the open, which loads the record with this number. The main menu
                    // thus works on configuration 1.
                    s.current = 1;
                    OpenConfigFile(s);
                    next = s.count == 0 ? ConfigureFlow(s) : MainMenu(s);
                    break;
                case Next::kConfigMenu:
                    next = ConfigMenu(s);
                    break;
                case Next::kConfigFlow:
                    next = ConfigureFlow(s);
                    break;
                case Next::kChooseTitles:
                    next = ChooseIndexConfig(s);
                    break;
                case Next::kTitlesMenu:
                    next = TitlesMenu(s);
                    break;
            }
            // The lock is kept while the titles menu follows itself and given up as soon as
            // another step comes next.
            if (next != Next::kTitlesMenu) s.titles_lock.Unlock();
            failures = 0;
        } catch (const host::RuntimeError& e) {
            // No step may end the utility on a failing file operation: say
            // what failed and go back to the main menu.
            if (++failures > 3) {
                std::cerr << "gvsetup: " << e.what() << "\n";
                return 1;
            }
            ShowError(s, "Error " + std::to_string(e.number()) + ": " + e.what());
            next = Next::kMainMenu;
        }
    }
}

}  // namespace gvsetup
