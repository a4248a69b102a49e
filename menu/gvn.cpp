// GVN: the control centre. Lists the suite's programs with one key each,
// starts the chosen one from the suite's home directory through the
// command interpreter, and comes back when it ends.
#include <string>

#include "common/config.h"
#include "common/dosutil.h"
#include "common/screen.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"

namespace {

// The tail is joined straight onto the program name, so a non-empty one must begin with its own
// blank: "GVTITLE" and " /1" give "GVTITLE /1". The key must be a capital letter, because ItemFor
// upper-cases what was typed before comparing.
struct MenuItem {
    char key;
    const char* program;
    const char* what;
    const char* tail = "";  // the command tail it is started with
};

// Table order is screen order, one row each from row 4. The 18 entries end on row 21, just above
// the separator on row 22; a nineteenth would be drawn over by it.
constexpr MenuItem kItems[] = {
    {'A', "GVREAP", "Recipe clipper: clips recipes out of saved mail"},
    {'B', "GVSETUP", "Configurations, colours and the title index"},
    {'C', "GVPICK", "Input-file picker"},
    {'D', "GVAMEND", "Recipe editor for the error and save files"},
    {'E', "GVWORDS", "Weed-word list editor"},
    {'F', "GVPATHS", "Make every configured directory"},
    {'G', "GVSLOTS", "Free configurations and crash files"},
    {'H', "GVFAULT", "Show the text of a run-time error number"},
    {'I', "GVTITLE", "Add Meal-Master's title list to the index", " /1"},
    {'J', "GVUNARC", "Unzip archived QuikBook data for clipping"},
    {'K', "GVMOTTO", "Taglines and origin lines"},
    {'L', "GVPARCEL", "Split and zip mail for floppy disks"},
    {'M', "GVMEND", "Fix recipes without header or footer"},
    {'N', "GVSCRUB", "Remove embedded end-of-file characters"},
    {'O', "GVCHOP", "Split a file at a line count"},
    {'P', "GVNEWS", "Convert saved Internet messages"},
    {'Q', "GVPKT", "Convert saved GoldEd messages"},
    {'R', "GVGUIDE", "Help viewer"},
};

struct Menu {
    gvn::Ui ui;
    std::string home;  // where the programs are started
};

// The suite's colours: record 1 of the configuration when there is one.
void MenuPalette(const Menu& m) {
    gvn::ColorSet colors;
    std::string cfg = m.home + "\\GVN_CFG.CFG";
    // When reading fails, the assignment never happens and the default colours stay, so a bad
    // configuration file does not keep the menu from opening.
    try {
        if (gvn::ConfigCount(cfg) > 0) colors = gvn::ReadConfig(cfg, 1).Colors;
    } catch (const host::RuntimeError&) {
    }
    gvn::ApplyPalette(colors);
}

// Runs again before each key is read, so colours changed by a program the menu started show up
// once it ends.
void DrawMenu(Menu& m) {
    MenuPalette(m);
    gvn::DrawFrame(m.ui);
    gvn::SetScheme(m.ui, 2);
    gvn::CenterMsg(m.ui, 2, " GVN Recipe Suite - Control Centre ");
    gvn::SetScheme(m.ui, 1);
    host::PutText(3, 1, gvn::FrameSeparator());
    int row = 4;
    for (const auto& item : kItems) {
        bool built = host::IsSuiteProgram(item.program);
        gvn::SetScheme(m.ui, 2);
        host::PutText(row, 6, std::string("(") + item.key + ")");
        gvn::SetScheme(m.ui, built ? 1 : 6);
        // Names are padded to 10 columns, which lines the descriptions up at column 20.
        host::PutText(row, 10, host::Pad(item.program, 10) + item.what);
        if (!built) {
            gvn::SetScheme(m.ui, 4);
            host::PutText(row, 68, " not built ");
        }
        ++row;
    }
    gvn::SetScheme(m.ui, 1);
    host::PutText(22, 1, gvn::FrameSeparator());
    gvn::SetScheme(m.ui, 3);
    gvn::CenterMsg(m.ui, 23, "Press a letter to start a program - Esc leaves");
    gvn::SetScheme(m.ui, 1);
    host::PutText(25, 1, host::Pad(" Home: " + m.home, 80));
    host::ShowCursor(false);
}

// The result points into the constant table and stays valid; null means no entry has that key. The
// length test also keeps an empty key string from reaching k[0].
const MenuItem* ItemFor(const std::string& key) {
    std::string k = host::UpperKey(key);
    if (k.size() != 1) return nullptr;
    for (const auto& item : kItems)
        if (item.key == k[0]) return &item;
    return nullptr;
}

void StartProgram(Menu& m, const MenuItem& item) {
    if (!host::IsSuiteProgram(item.program)) {
        gvn::SetScheme(m.ui, 4);
        gvn::CenterMsg(m.ui, 23, std::string(item.program) + " is not built yet - press a key");
        host::Beep();
        host::WaitKey();
        return;
    }
    // Repeated for each start, so the program begins in the home directory whatever the current
    // one is by then.
    host::ChDir(m.home);
    gvn::SetScheme(m.ui, 1);
    // The colour is set before clearing so that the blank screen takes it, and the cursor that
    // DrawMenu hid is turned back on.
    host::Color(7, 0);
    host::Cls();
    host::ShowCursor(true);
    host::Shell(std::string(item.program) + item.tail);
}

}  // namespace

int main(int argc, char** argv) {
    host::Start(argc, argv);
    Menu m;
    gvn::HomeDir h = gvn::FindHomeDir(gvn::StartDir());
    // Without a home directory found, the menu works from the start directory.
    m.home = h.found ? h.home : gvn::StartDir();
    for (;;) {
        DrawMenu(m);
        std::string k = host::WaitKey();
        if (k == host::key::Esc) break;
        // A key without an entry just leads to a redraw.
        if (const MenuItem* item = ItemFor(k)) StartProgram(m, *item);
    }
    host::Color(7, 0);
    host::Cls();
    host::ShowCursor(true);
    host::End(0);
}
