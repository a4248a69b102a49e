// Loading a help file (the checks before it is shown, its index) and the
// screen helpers of the viewer's own build.
#include <string>

#include "common/dosutil.h"
#include "help/guide.h"
#include "host/basic.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace guide {

const gvn::SchemeTable kGuideSchemes{gvn::SchemePair{15, 1}, {{1, 7}, {14, 1}, {14, 4}, {15, 1}}};

void CenterText(int row, const std::string& text) {
    if (text.size() >= 78) {
        host::PutText(row, 1, std::string_view(text).substr(0, 80));
        return;
    }
    host::PutText(row, host::CenterColumn(static_cast<int>(text.size())), text);
}

std::string ArrowText() { return "\x1a \x18 \x19 \x1b"; }

void DrawKeyHelp(GuideState& g, const std::string& keys, const std::string& exit) {
    std::string moves = keys + ArrowText() + " ";
    gvn::SetScheme(g.ui, 1);
    host::PutText(25, 1, moves);
    gvn::SetScheme(g.ui, 3);
    host::PutText(25, static_cast<int>(moves.size()) + 1, exit);
    gvn::SetScheme(g.ui, 0);
}

std::string WaitAnyKey(int seconds) { return host::WaitKeyFor(seconds); }

namespace {

// A name that is no plain file (a directory, a wildcard, a missing level)
// is as good as missing.
bool HelpFileThere(const std::string& path) {
    try {
        if (path.find_first_of("*?") != std::string::npos) return false;
        return gvn::FileExists(path) == -1 && !host::IsDirectory(path);
    } catch (const host::RuntimeError&) {
        return false;
    }
}

[[noreturn]] void NotFound(GuideState& g, const std::string& path) {
    gvn::SetScheme(g.ui, 1);
    host::Cls();
    CenterText(8, "The file & or path was not found for " + path);
    CenterText(10, " was not found in the directory");
    gvn::SetScheme(g.ui, 3);
    CenterText(20, "   Help file not found - check for proper installation   ");
    CenterText(22, "   If installation correct, notify the author of the problem   ");
    gvn::SetScheme(g.ui, 1);
    CloseGuide(g);
}

}  // namespace

Loaded LoadHelpFile(GuideState& g, const std::string& path) {
    g.file.reset();
    g.breaks = {};
    if (!HelpFileThere(path)) NotFound(g, path);
    if (host::FileLen(path) < kMinHelpBytes) {
        // Refused, never deleted: a help file is the suite's, not ours.
        host::Cls();
        host::PutText(12, 20, "File zero Length - terminating view TEXT ");
        // Long enough to be read before the next screen covers it.
        WaitAnyKey(5);
        return Loaded::kRefused;
    }
    gvn::SetScheme(g.ui, 3);
    host::Cls();
    host::PutText(12, 10, "Loading addressing info");
    host::PutText(8, 10, "This may take a while - Patience please");
    g.file = std::make_unique<gvn::LineIndex>(path);
    g.breaks = FindPageBreaks(*g.file, path);
    g.line_count = g.file->Count();
    g.title = host::Trim(g.file->Line(1, 4096));
    host::Cls();
    gvn::SetScheme(g.ui, 0);
    g.top = 2;
    g.mark = 2;
    g.move = Move::kNone;
    return Loaded::kOk;
}

}  // namespace guide
