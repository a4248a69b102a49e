// GVWORDS start-up, main menu and end.
#include <string>

#include "common/config.h"
#include "common/dosutil.h"
#include "common/sessionlock.h"
#include "common/waitorkey.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/video.h"
#include "weedwords/words.h"

namespace gvwords {
namespace {

// DrawMenu and Stop join the two into w.screen_title each time they run, because OpenWordList puts
// the list's own title there.
const std::string kProgramTitle = " Gorvane's Words LIST generator Utility ";
const std::string kVersion = " 3.00.23 ";

struct MenuLine {
    int row;
    const char* text;
};
const MenuLine kMenuLines[] = {
    {3, "Add / Edit Word List MENU"},
    {4, "With full support for MM and Qbook recipe managers"},
    {5, "This utility selects Categories - Keywords to remove "},
    {7, "Recipe body & Recipe Title: checked out for Weedwords - "},
    {8, "RECIPES with no LIST words are put in standard RECIPE files"},
    {9, " and the weeded out recipes are put in WEEDmmdd.yy files "},
};

// The key is printed in brackets and rest follows at once, so rest leaves out the word's first
// letter: 'C' and "ategories" show as "(C)ategories".
struct MenuItem {
    int row;
    char key;
    const char* rest;
};
const MenuItem kMenuItems[] = {
    {12, 'C', "ategories/KeyWords to DELETE from recipe"},
    {14, 'B', "ody of Recipe *** Ingredients/DIRECTIONS"},
    {17, 'T', "itles Words list to WEED file"},
    {19, 'Q', "uit to MAIN MENU"},
};

void At(int row, int col, const std::string& text) {
    host::Locate(row, col);
    host::Print(text);
}

// Closes the list left open by the last browse before drawing, so no list file stays open while
// the menu waits.
void DrawMenu(Words& w) {
    w.list.reset();
    w.screen_title = kProgramTitle + kVersion;
    FramedScreen(w);
    gvn::SetScheme(w.ui, 2);
    for (const MenuLine& l : kMenuLines) Center(w, l.row, l.text);
    for (const MenuItem& m : kMenuItems) {
        gvn::SetScheme(w.ui, m.key == 'Q' ? 6 : 2);
        At(m.row, 25, std::string("(") + m.key + ")");
        gvn::SetScheme(w.ui, 1);
        host::Print(m.rest);
    }
    // Second line of the B item; it has no key, so it stands outside kMenuItems.
    At(15, 28, "WORDS list to go to the weedfile");
    gvn::SetScheme(w.ui, 1);
    Center(w, 24, "Select now please");
}

// Runs until Q. Each other key, known or not, leads to a redraw, which also restores the title
// after a list was browsed.
void WordListMenu(Words& w) {
    for (;;) {
        DrawMenu(w);
        const std::string k = host::UpperKey(host::WaitKey());
        if (k == "Q") return;
        for (const WordListInfo& l : kWordLists) {
            // The size test comes first, so k[0] is read only from a one-character key.
            if (k.size() == 1 && k[0] == l.key) {
                OpenWordList(w, l);
                BrowseWordList(w);
            }
        }
    }
}

// Says what failed and on which file, so the user knows whether the last
// word was stored, then waits a little for the message to be read.
[[noreturn]] void Stop(Words& w, const host::RuntimeError& e) {
    // Drops the open list before the screen is drawn; this path ends the program and never goes
    // back to main.
    w.list.reset();
    w.screen_title = kProgramTitle + kVersion;
    FramedScreen(w);
    gvn::SetScheme(w.ui, 6);
    Center(w, 10, "GVWORDS stopped: run-time error " + std::to_string(e.number()));
    gvn::SetScheme(w.ui, 1);
    // One sentence a row, long ones wrapped at a blank.
    std::string text = e.what();
    int row = 12;
    // Each pass prints one piece and moves past the blanks after it. "A. B" gives "A." on row 12
    // and "B" on row 13. Text that would need rows below 20 is cut off, which keeps row 24 free
    // for the prompt.
    for (size_t at = 0; at < text.size() && row <= 20; ++row) {
        size_t end = text.find(". ", at);
        end = end == std::string::npos ? text.size() : end + 1;
        if (end - at > 76) {
            // A blank at at + 76 still leaves a piece of 76 characters, filling columns 3 to 78.
            // With no blank after at, the piece is cut at 76.
            size_t blank = text.rfind(' ', at + 76);
            end = blank != std::string::npos && blank > at ? blank : at + 76;
        }
        At(row, 3, text.substr(at, end - at));
        at = text.find_first_not_of(' ', end);
    }
    Center(w, 24, "Press Space or Esc");
    gvn::WaitOrKey(w.ui, 30);
    host::End(1);
}

}  // namespace

// The keys must match the letters in kMenuItems. 'T' also matters to OpenWordList, which starts
// adding words when that list has one at most.
const WordListInfo kWordLists[3] = {
    {'C', "Keys_Out.IDX",
     "GVN View/Edit Words to DELETE from the Recipe's KeyWords/Categories ", "Keys_Out.IDX"},
    {'B', "BODY_OUT.IDX", "GVN View/Edit Words to weed for in the Recipe Body.", "BODY_OUT.IDX"},
    {'T', "Titl_OUT.IDX", "GVN View/Edit Words to Weed for in the Recipe TITLE", "Titl_OUT.IDX"},
};

}  // namespace gvwords

int main(int argc, char** argv) {
    host::Start(argc, argv);
    gvwords::Words w;
    w.ui.center = gvn::CenterStyle::kFrameRow;
    w.arrows = "\x1a \x18 \x19 \x1b";
    w.home = gvn::CurrentDrive() + gvn::CurrentDir();
    // File names are appended directly to home, so it must end in one backslash; a root directory
    // may already have it.
    if (w.home.back() != '\\') w.home += '\\';
    const std::string cfg = w.home + "GVN_CFG.CFG";
    // Checked before WEEDS is made or locked, so a run without the configuration leaves the
    // directory as it was.
    if (!gvn::FileExists(cfg)) {
        host::Beep();
        host::Beep();
        host::PrintLine("GVWORDS needs the configuration file " + cfg + ": it is missing.");
        host::PrintLine("Run GVSETUP in this directory first.");
        gvn::WaitOrKey(w.ui, 5);
        host::End(1);
    }
    // A RuntimeError from here on, be it from colours, lock, menu or clean-up, ends in Stop with
    // exit status 1.
    try {
        // Only the colours of record 1; a file without a whole record
        // keeps the default ones rather than painting all in black.
        gvn::ColorSet colors;
        if (gvn::ConfigCount(cfg) >= 1) colors = gvn::ReadConfig(cfg, 1).Colors;
        gvn::ApplyPalette(colors);
        gvn::SetScheme(w.ui, 1);
        // A first run has no WEEDS yet: it is made to hold the lock.
        const std::string weeds = w.home + "WEEDS";
        if (!host::IsDirectory(weeds)) host::MkDir(weeds);
        gvn::LockSessionOrEnd(w.weeds_lock, weeds);
        gvwords::WordListMenu(w);
        w.list.reset();
        // Reached only after Q; a run that ends in Stop from the menu leaves FILES.LST in place.
        if (gvn::FileExists(w.home + "FILES.LST")) host::KillFile(w.home + "FILES.LST");
    } catch (const host::RuntimeError& e) {
        gvwords::Stop(w, e);
    }
    host::End(0);
}
