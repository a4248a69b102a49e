// GVGUIDE: the suite's help. The front page for two seconds, then the main
// menu from index.doc; its items open further menus or show a text, until
// QUIT (or Esc) in the main menu closes the help.
#include <cstdio>
#include <string>

#include "common/dosutil.h"
#include "help/guide.h"
#include "help/helpdocs.h"
#include "host/basic.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/video.h"

namespace guide {

void CloseGuide(GuideState& g) {
    CenterText(12, "Closing Help facility - press a key");
    host::WaitKey();
    g.file.reset();
    host::End(0);
}

namespace {

const std::string kIndex = "index.doc";
const std::string kFrontPage = "FRNTPAGE.DOC";

void ShowFrontPage(GuideState& g) {
    if (LoadHelpFile(g, g.data_dir + kFrontPage) != Loaded::kOk) return;
    g.front_page = true;
    DrawViewerPage(g);
    WaitAnyKey(2);
    g.front_page = false;
}

void ViewText(GuideState& g, const std::string& name) {
    if (LoadHelpFile(g, g.data_dir + name) == Loaded::kOk) RunViewer(g);
}

// A menu opened from the main menu, and the menus opened from it in turn;
// whatever is chosen there, the main menu comes next.
void RunSubMenus(GuideState& g, std::string name) {
    for (;;) {
        if (LoadHelpFile(g, g.docs_dir + name) != Loaded::kOk) return;
        if (!RunMenu(g)) return;
        if (g.keyword == "MENU") {
            name = g.file_name;
            continue;
        }
        if (g.keyword == "VIEW") ViewText(g, g.file_name);
        return;
    }
}

[[noreturn]] void ClearAndClose(GuideState& g) {
    host::Cls();
    CloseGuide(g);
}

[[noreturn]] void RunGuide(GuideState& g) {
    g.docs_dir = gvn::help::DocsDirOf(gvn::CurrentDrive(), gvn::CurrentDir());
    g.data_dir = g.docs_dir + "DATA\\";
    ShowFrontPage(g);
    for (;;) {
        // A refused main menu would only be refused again.
        if (LoadHelpFile(g, g.docs_dir + kIndex) != Loaded::kOk) ClearAndClose(g);
        if (!RunMenu(g) || g.keyword == "QUIT") ClearAndClose(g);
        if (g.keyword == "MENU") RunSubMenus(g, g.file_name);
        else if (g.keyword == "VIEW") ViewText(g, g.file_name);
    }
}

}  // namespace
}  // namespace guide

int main(int argc, char** argv) {
    host::Start(argc, argv);
    static guide::GuideState g;
    try {
        guide::RunGuide(g);
    } catch (const host::RuntimeError& e) {
        // No handler of its own: the error ends the help with its number.
        std::string msg = "Error" + host::NumText(e.number()) + ": " + e.what();
        host::PutText(25, 1, host::Pad(msg, 80));
        std::fprintf(stderr, "gvguide: %s\n", msg.c_str());
        host::End(1);
    }
}
