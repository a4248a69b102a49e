// Start-up (also the restart path), the main menu, the exit, the error
// handler and the utility's builds of the screen helpers.
#include <cstdio>

#include "common/sessionlock.h"
#include "common/textviewer.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"
#include "taglines/motto.h"

namespace gvmotto {

// Runs the utility as a chain of steps and supplies the screen and key helpers the menus share.
// Run calls the function for the current Next and takes the following step from its result, until
// kEnd or a runtime error stops it. StartUp reads the configuration, locks the data directory and
// goes on to the address book and the file paths, so the main menu comes only after these are set.
// A restart takes the same path again on the same Motto, which therefore carries its other state
// along.
void At(int row, int col, const std::string& text) {
    host::Locate(row, col);
    host::Print(text);
}

void Msg(Motto& m, int row, const std::string& text) { gvn::CenterMsg(m.ui, row, text); }

void FramedScreen(Motto& m) {
    gvn::SetScheme(m.ui, 1);
    host::Cls();
    for (int r = 1; r <= 25; ++r) gvn::FrameRow(r);
    Msg(m, 1, m.window_title);
}

void MainTitle(Motto& m) {
    m.window_title = m.title + m.version;
    FramedScreen(m);
}

// The key is also left in ui.key, where other code can read it after the call.
std::string GetKey(Motto& m) {
    m.ui.key = host::UpperKey(host::WaitKey());
    return m.ui.key;
}

bool WaitOrKey(Motto& m, int seconds) {
    // Cleared first, so after a wait without any key ui.key is empty and no older key is taken for
    // a new one.
    m.ui.key.clear();
    const double start = host::Timer();
    for (;;) {
        // The rest is worked out anew each round, so other keys do not lengthen the wait: with 5
        // seconds and an X after 2, about 3 remain. Such a key still stays in ui.key.
        const double left = seconds - host::SecondsSince(start);
        if (left <= 0) return false;
        const std::string k = host::UpperKey(host::WaitKeyFor(left));
        if (k.empty()) {
            if (host::SecondsSince(start) >= seconds) return false;
            continue;
        }
        m.ui.key = k;
        if (k == " " || k == "\r" || k == host::key::Esc || k == "Q") return true;
    }
}

// Prints the key in scheme 2 and the rest of the word right behind it in scheme 1, which stays
// set. An empty key serves for a line that only continues the item above.
void Item(Motto& m, int row, int col, const std::string& key, const std::string& text) {
    host::Locate(row, col);
    if (!key.empty()) {
        gvn::SetScheme(m.ui, 2);
        host::Print(key);
    }
    gvn::SetScheme(m.ui, 1);
    host::Print(text);
}

std::string ReadTypedLine() {
    std::string line;
    // The start of the field is kept because each later position is worked out from it and the
    // length of the line.
    const int row = host::CursorRow(), col = host::CursorCol();
    for (;;) {
        const std::string k = host::WaitKey();
        if (k == "\r") break;
        if (k == host::key::Bksp) {
            if (!line.empty()) {
                line.pop_back();
                // The character is removed before the blank is put, so the new length already
                // points at the column to clear.
                host::PutText(row, col + static_cast<int>(line.size()), " ");
            }
        } else if (k.size() == 1 && static_cast<unsigned char>(k[0]) >= 32 &&
                   col + static_cast<int>(line.size()) < 80) {
            line += k;
            host::PutText(row, col + static_cast<int>(line.size()) - 1, k);
        }
        host::Locate(row, col + static_cast<int>(line.size()));
    }
    return line;
}

std::string NumText(double v) { return host::NumText(v); }

bool ShowTextFile(Motto& m, const std::string& path) {
    gvn::ViewerScreen screen;
    screen.framed_screen = [&m](const std::string& title) {
        m.window_title = title;
        FramedScreen(m);
    };
    screen.center = [&m](int row, const std::string& text) { Msg(m, row, text); };
    screen.wait = [&m](int seconds) { WaitOrKey(m, seconds); };
    return gvn::TextViewer(m.ui, path, screen, m.arrows);
}

int ShellAndRestore(Motto& m, const std::string& command) {
    const int status = host::Shell(command);
    // The command may leave other colors behind, so the palette is set again before anything is
    // drawn.
    gvn::ApplyPalette(m.colors);
    return status;
}

namespace {

void KillIfThere(const std::string& path) {
    if (host::Exists(path)) host::KillFile(path);
}

// Joins the paths from work_dir, dir212 and dir220 as they are at the call, so these must be
// filled first; a later change reaches the paths only through another call.
void BuildNames(Motto& m) {
    const std::string tag_org = m.work_dir + "\\TAG_ORG\\";
    m.tag_idx = tag_org + "TAGLINES.IDX";
    m.origin_idx = tag_org + "ORIGIN.IDX";
    m.tag_bak = tag_org + "TAGLINES.BAK";
    m.origin_bak = tag_org + "ORIGIN.BAK";
    m.temfile_bak = tag_org + "TemFile.BAK";
    m.origin_txt = tag_org + "ORIGIN.TXT";
    m.files_lst = tag_org + "FILES.LST";
    m.tag_bw = m.dir212 + "\\TAGLINES.BW";
    m.default_tag = m.dir212 + "\\DEFAULT.TAG";
    m.names_bw = m.dir212 + "\\NAMES.BW";
    m.default_adr = m.dir220 + "\\_DEFAULT.ADR";
}

}  // namespace

Next StartUp(Motto& m) {
    host::SetPages(0, 0);
    host::Cls();
    m.ui.center = gvn::CenterStyle::kFrameRow;
    gvn::SetScheme(m.ui, 2);
    m.arrows = std::string("\x1a \x18 \x19 \x1b");
    if (!host::Exists("GVN_CFG.CFG")) {
        host::Color(0, 7);
        host::Cls();
        host::Color(14, 4);
        At(12, 12, "Can't find the configuration file");
        // kEnd makes Run return 0, so a missing configuration ends the program without an error
        // status.
        return Next::kEnd;
    }
    const gvn::ConfigRecord rec = gvn::ReadConfig("GVN_CFG.CFG", 1);
    // The trailing blanks must go because "\TAG_ORG" is joined straight on; they would end up in
    // the middle of the path.
    m.work_dir = host::RTrim(rec.WorkDir);
    // The lock is kept in m, so it outlasts this function, and it is taken before a menu can open
    // a base.
    gvn::LockSessionIfThereOrEnd(m.tag_org_lock, m.work_dir + "\\TAG_ORG");
    m.colors = rec.Colors;
    gvn::ApplyPalette(m.colors);
    gvn::SetScheme(m.ui, 1);
    host::Cls();
    return StartUpFromBook(m);
}

Next StartUpFromBook(Motto& m) {
    // The setup comes back until the file exists, each time with the default directories, so
    // nothing below runs without an address book.
    while (!host::Exists("ADR_BOOK.CFG")) {
        m.book = AddressBook{};
        AddressBookSetup(m);
    }
    ReadAddressBook(m);
    m.home = gvn::FindHomeDir(gvn::StartDir());
    // Run catches this, shows the error number and returns 1.
    if (!m.home.found)
        throw host::RuntimeError(host::kErrIllegalCall, "no \\GVN in the start directory");
    m.home_drive = m.home.home.substr(0, 1);
    // Skips the drive letter and colon: "C:\GVN" gives drive "C" and path "\GVN".
    m.home_path = m.home.home.substr(2);
    BuildNames(m);
    // A purge's backup is the only copy of what it dropped: it stays until
    // the next purge replaces it. Only the old work file goes.
    KillIfThere(m.temfile_bak);
    return Next::kMainMenu;
}

Next MainMenu(Motto& m) {
    MainTitle(m);
    gvn::SetScheme(m.ui, 1);
    Msg(m, 4, "Main Menu - Select an ITEM in the ( )");
    Msg(m, 22, "Make a selection now please.");
    Item(m, 6, 25, "(G)", "ather TagLines & OriginLines ");
    Item(m, 7, 30, "", "FROM Netmail text file(s)  ");
    gvn::SetScheme(m.ui, 7);
    At(9, 25, " OR SELECT ONE OF THESE MENUS ");
    Item(m, 11, 25, "(B)", "lueWave addressbook menu ");
    Item(m, 13, 25, "(O)", "riginLines MENU ");
    Item(m, 15, 25, "(S)", "ort both TagLines & OriginLines");
    Item(m, 17, 25, "(T)", "agLines  MENU ");
    Item(m, 19, 25, "(Q)", "uit to GVN Control center");
    const std::string k = GetKey(m);
    if (k == "G") return GatherLines(m);
    if (k == "B") {
        // The origin menu checks that ORIGIN.IDX is there and then passes on to the Blue Wave menu
        // because of this flag.
        m.from_b = true;
        return OriginMenu(m);
    }
    if (k == "O") return OriginMenu(m);
    if (k == "S") return SortBases(m);
    if (k == "T") return TaglineMenu(m);
    if (k == "Q") return Next::kExit;
    // An unknown key brings the same step again, so Run draws the menu anew.
    return Next::kMainMenu;
}

Next ExitUtility(Motto& m) {
    if (!m.files_lst.empty()) KillIfThere(m.files_lst);
    return Next::kEnd;
}

// The pending origin is set up here and not in StartUp, so a restart keeps what an earlier
// gathering left in it. Returns 0 at kEnd and 1 after a runtime error.
int Run(Motto& m) {
    // Until a sender line fills it, the pending origin holds NULs: an
    // origin line before any sender is never stored.
    m.pending.text.assign(79, '\0');
    m.pending.address.assign(20, '\0');
    m.pending.first.assign(15, '\0');
    m.pending.last.assign(15, '\0');
    Next n = Next::kRestart;
    try {
        for (;;) {
            switch (n) {
                case Next::kRestart: n = StartUp(m); break;
                case Next::kMainMenu: n = MainMenu(m); break;
                case Next::kExit: n = ExitUtility(m); break;
                case Next::kEnd: return 0;
            }
        }
    } catch (const host::RuntimeError& e) {
        host::PutText(24, 1, gvn::FrameRowText(24));
        At(25, 1, host::NumText(e.number()));
        std::fprintf(stderr, "gvmotto: %s (error %d)\n", e.what(), e.number());
        try {
            // The error may have come before BuildNames, when files_lst is still empty. A failure
            // to delete is swallowed so that the first error still decides the status.
            if (!m.files_lst.empty() && host::Exists(m.files_lst)) host::KillFile(m.files_lst);
        } catch (const host::RuntimeError&) {
        }
        return 1;
    }
}

}  // namespace gvmotto
