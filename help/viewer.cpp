// The paged viewer: 23 lines of a text on rows 2 to 24 from the top line; a
// form-feed line is a page break, where the drawing of a page stops.
#include <algorithm>
#include <string>

#include "help/guide.h"
#include "host/basic.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace guide {
namespace {

constexpr int kRows = 23;       // rows 2 to 24
constexpr int64_t kPage = 20;   // lines PgUp and PgDn move
constexpr size_t kReadCut = 4096;  // enough to tell a page break, more than a row shows

bool IsPageBreak(const std::string& line) { return host::Trimmed(line) == "\f"; }

// The first page break among the lines a page from `top` shows; 0 for none.
int64_t BreakFrom(const GuideState& g, int64_t top) {
    auto lines = g.file->Lines(top, kRows, kReadCut);
    for (int i = 0; i < kRows && top + i <= g.line_count; ++i)
        if (IsPageBreak(lines[static_cast<size_t>(i)])) return top + i;
    return 0;
}

// The nearest page break above line `at`, at most 20 lines up; 0 for none.
int64_t BreakAbove(const GuideState& g, int64_t at) {
    int64_t first = std::max<int64_t>(2, at - kPage);
    if (first >= at) return 0;
    auto lines = g.file->Lines(first, at - first, kReadCut);
    for (int64_t n = at - 1; n >= first; --n)
        if (IsPageBreak(lines[static_cast<size_t>(n - first)])) return n;
    return 0;
}

// Where a move lands when its page meets a break: after a forward move the
// page after the break (End: the last such page), after a backward move the
// start of the page above, at most 20 lines back. Without a move (the
// first drawing) the page simply stops at the break.
void PlaceTop(GuideState& g, bool to_end) {
    if (g.top < 2 || g.top > g.line_count) g.top = 2;
    int64_t met = BreakFrom(g, g.top);
    if (met == 0) return;
    if (g.move == Move::kForward) {
        while (met != 0 && met + 1 <= g.line_count) {
            g.top = met + 1;
            if (!to_end) break;
            met = BreakFrom(g, g.top);
        }
    } else if (g.move == Move::kBackward) {
        g.top = std::max({int64_t{2}, g.top - kPage, BreakAbove(g, g.top) + 1});
    }
}

// Draws the page from the top line down to a page break.
void DrawOnce(GuideState& g) {
    gvn::SetScheme(g.ui, 0);
    host::Cls();
    gvn::SetScheme(g.ui, 3);
    if (!g.front_page) CenterText(1, "GVN HELP Viewing - " + g.title);
    gvn::SetScheme(g.ui, 0);
    auto lines = g.file->Lines(g.top, kRows, kReadCut);
    for (int i = 0; i < kRows && g.top + i <= g.line_count; ++i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        if (IsPageBreak(line)) break;
        // Cut at the last column; every byte is a glyph, none a control.
        host::PutText(2 + i, 1, std::string_view(line).substr(0, 80));
    }
    if (!g.front_page)
        DrawKeyHelp(g, " Text file Viewer  Move * Home * End * PgUp * PgDn  ", "*** ESC key = EXIT  ");
}

// The largest top line a move leaves: the last page ends with the file's
// last line.
int64_t MaxTop(const GuideState& g) { return std::max<int64_t>(2, g.line_count - kPage); }

}  // namespace

// One drawn page for every key.
void DrawViewerPage(GuideState& g, bool to_end) {
    PlaceTop(g, to_end);
    DrawOnce(g);
}

void RunViewer(GuideState& g) {
    g.front_page = false;
    g.move = Move::kNone;
    DrawViewerPage(g, false);
    for (;;) {
        std::string k = host::WaitKey();
        if (k == host::key::Enter || k == host::key::Esc) return;
        const int64_t n = g.line_count, was = g.top;
        bool to_end = false;
        if (k == host::key::Up) {
            g.top = std::max<int64_t>(2, g.top - 1);
            g.move = Move::kBackward;
        } else if (k == host::key::Down) {
            g.top = g.top + 1;
            g.move = Move::kForward;
        } else if (k == host::key::PgUp) {
            g.top = std::max<int64_t>(2, g.top - kPage);
            g.move = Move::kBackward;
        } else if (k == host::key::PgDn) {
            g.top += kPage;
            if (g.top > n) g.top = n - 21;
            g.move = Move::kForward;
        } else if (k == host::key::Home) {
            g.top = 2;
            g.move = Move::kBackward;
        } else if (k == host::key::End) {
            g.top = n - 22;
            g.move = Move::kForward;
            to_end = true;
        } else {
            continue;  // other keys are not the viewer's
        }
        // A forward move past a page break may stand beyond the usual last
        // top line; Down and PgDn never take it back from there.
        if (g.move == Move::kForward) g.top = std::max<int64_t>(2, std::min(g.top, MaxTop(g)));
        if (g.move == Move::kForward && !to_end) g.top = std::max(g.top, was);
        DrawViewerPage(g, to_end);
    }
}

}  // namespace guide
