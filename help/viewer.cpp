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
constexpr size_t kReadCut = 4096;  // more than a row shows

bool IsBreakLine(const GuideState& g, int64_t n) { return n >= 2 && n <= g.line_count && g.breaks.Has(n); }

// The first page break among the lines a page from `top` shows; 0 for none.
int64_t BreakFrom(const GuideState& g, int64_t top) {
    int64_t brk = g.breaks.FirstFrom(top);
    return brk && brk < top + kRows && brk <= g.line_count ? brk : 0;
}

// The last page break in lines first..last; 0 for none.
int64_t LastBreakIn(const GuideState& g, int64_t first, int64_t last) {
    first = std::max<int64_t>(first, 2);
    if (last < first) return 0;
    int64_t brk = g.breaks.LastUpTo(last);
    return brk >= first ? brk : 0;
}

// The top line of the page that ends at the break on line `brk`: where it
// starts, or its last 20 lines when it is longer. Empty pages (breaks in a
// row) are passed over.
int64_t PageBefore(const GuideState& g, int64_t brk) {
    if (const PageBreaks::Run* run = g.breaks.RunOf(brk)) brk = std::max<int64_t>(2, run->first);
    int64_t from = std::max<int64_t>(2, brk - kPage);
    int64_t above = LastBreakIn(g, from, brk - 1);
    return above ? above + 1 : from;
}

// The top line of the page after the break on line `brk`, past empty pages;
// 0 when nothing follows it.
int64_t PageAfter(const GuideState& g, int64_t brk) {
    int64_t top = brk + 1;
    if (const PageBreaks::Run* run = g.breaks.RunOf(brk)) top = std::min(run->last + 1, g.line_count);
    return top <= g.line_count && !IsBreakLine(g, top) ? top : 0;
}

// The largest top line Down and PgDn reach on the last page: it ends with
// the file's last line.
int64_t MaxTop(const GuideState& g) { return std::max<int64_t>(2, g.line_count - kPage); }

// The top line after a move key. Page breaks divide the text into pages: a
// page is drawn down to its break; moving on from a page whose break is in
// view goes to the page after it, moving back from the start of a page to
// the page before it, so no key skips a line or draws nothing.
int64_t MovedTop(const GuideState& g, const std::string& k) {
    const int64_t n = g.line_count, top = g.top;
    if (k == host::key::Home) return 2;
    if (k == host::key::Down || k == host::key::PgDn) {
        if (int64_t brk = BreakFrom(g, top)) {
            int64_t next = PageAfter(g, brk);
            return next ? next : top;
        }
        int64_t to = k == host::key::Down ? top + 1 : top + kPage;
        if (to > n) to = n - 21;
        return std::max(top, std::min(to, MaxTop(g)));
    }
    if (k == host::key::End) {
        // The last page that holds text; breaks at the very end do not count.
        int64_t last = n;
        while (last > 2 && last > n - kRows && IsBreakLine(g, last)) --last;
        int64_t to = std::max<int64_t>(2, last - (kRows - 1));
        int64_t brk = LastBreakIn(g, to, last);
        return brk ? brk + 1 : to;
    }
    if (k == host::key::Up || k == host::key::PgUp) {
        if (IsBreakLine(g, top - 1)) return PageBefore(g, top - 1);
        if (k == host::key::Up) return std::max<int64_t>(2, top - 1);
        int64_t to = std::max<int64_t>(2, top - kPage);
        int64_t brk = LastBreakIn(g, to, top - 1);
        return brk ? brk + 1 : to;
    }
    return 0;
}

// Draws the page from the top line down to a page break.
void DrawOnce(GuideState& g) {
    gvn::SetScheme(g.ui, 0);
    host::Cls();
    gvn::SetScheme(g.ui, 3);
    if (!g.front_page) CenterText(1, "GVN HELP Viewing - " + g.title);
    gvn::SetScheme(g.ui, 0);
    if (g.top < 2 || g.top > g.line_count) g.top = 2;
    auto lines = g.file->Lines(g.top, kRows, kReadCut);
    for (int i = 0; i < kRows && g.top + i <= g.line_count; ++i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        if (IsBreakLine(g, g.top + i)) break;
        // Cut at the last column; every byte is a glyph, none a control.
        host::PutText(2 + i, 1, std::string_view(line).substr(0, 80));
    }
    if (!g.front_page)
        DrawKeyHelp(g, " Text file Viewer  Move * Home * End * PgUp * PgDn  ", "*** ESC key = EXIT  ");
}

}  // namespace

void DrawViewerPage(GuideState& g) { DrawOnce(g); }

void RunViewer(GuideState& g) {
    g.front_page = false;
    DrawViewerPage(g);
    for (;;) {
        std::string k = host::WaitKey();
        if (k == host::key::Enter || k == host::key::Esc) return;
        int64_t top = MovedTop(g, k);
        if (top == 0) continue;  // other keys are not the viewer's
        g.top = top;
        DrawViewerPage(g);
    }
}

}  // namespace guide
