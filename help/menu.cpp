// Menus: the lines of a menu file on rows 3 to 23, the highlight bar on one
// of the first 20, moved over the plain lines to the items.
#include <algorithm>
#include <string>

#include "help/guide.h"
#include "host/basic.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace guide {
namespace {

constexpr int kShownRows = 21;  // rows 3 to 23
constexpr int kMarkRows = 20;   // the highlight stays on the first 20
constexpr int64_t kTurn = 20;   // lines a page turn moves
constexpr int64_t kScanBlock = 256;

bool IsItem(const std::string& line) { return !host::Trimmed(std::string_view(line).substr(0, 5)).empty(); }

// The nearest item from line `from` on in the direction given, turning at
// the file's end (or its top) to search the other way; 0 for a menu without
// items.
int64_t FindItem(const GuideState& g, int64_t from, Move dir) {
    const int64_t n = g.line_count;
    auto forward = [&](int64_t at) -> int64_t {
        for (at = std::max<int64_t>(at, 2); at <= n; at += kScanBlock) {
            auto lines = g.file->Lines(at, kScanBlock, 5);
            for (size_t i = 0; i < lines.size() && at + static_cast<int64_t>(i) <= n; ++i)
                if (IsItem(lines[i])) return at + static_cast<int64_t>(i);
        }
        return 0;
    };
    auto backward = [&](int64_t at) -> int64_t {
        for (at = std::min(at, n); at >= 2; at -= kScanBlock) {
            int64_t first = std::max<int64_t>(2, at - kScanBlock + 1);
            auto lines = g.file->Lines(first, at - first + 1, 5);
            for (int64_t k = at; k >= first; --k)
                if (IsItem(lines[static_cast<size_t>(k - first)])) return k;
        }
        return 0;
    };
    if (dir == Move::kBackward) {
        int64_t k = backward(from);
        return k ? k : forward(from);
    }
    int64_t k = forward(from);
    return k ? k : backward(from);
}

// The top line of the last page: the page ends with the file's last line,
// which stands on the last row it can still be highlighted on when it is an
// item.
int64_t LastTop(const GuideState& g) {
    int64_t n = g.line_count;
    bool last_is_item = n >= 2 && IsItem(g.file->Line(n, 5));
    return std::max<int64_t>(2, n - kShownRows + 1 + (last_is_item ? 1 : 0));
}

// A page that would reach past the file's end ends with its last line on
// row 21.
int64_t EndPageTop(const GuideState& g, int64_t top) {
    if (top + kTurn > g.line_count) top = g.line_count - kTurn;
    return std::max<int64_t>(2, top);
}

// Puts the highlight on an item and turns the page, by 20 lines at a time,
// until it stands on one of the first 20 rows.
void Settle(GuideState& g, Move dir) {
    g.move = dir;
    g.top = std::max<int64_t>(g.top, 2);
    g.mark = FindItem(g, g.mark, dir);
    if (g.mark > 0) {
        while (g.mark < g.top) g.top = std::max<int64_t>(2, g.top - kTurn);
        while (g.mark >= g.top + kMarkRows) g.top += kTurn;
    }
    g.top = std::max<int64_t>(2, std::min(g.top, LastTop(g)));
}

void DrawMenu(GuideState& g) {
    gvn::SetScheme(g.ui, 3);
    CenterText(1, "GVN HELP MENU - " + g.title);
    gvn::SetScheme(g.ui, 0);
    g.keyword.clear();
    g.file_name.clear();
    auto lines = g.file->Lines(g.top, kShownRows, 4096);
    for (int i = 0; i < kShownRows; ++i) {
        int row = 3 + i;
        gvn::SetScheme(g.ui, 0);
        host::PutText(row, 1, std::string(80, ' '));
        int64_t n = g.top + i;
        if (n > g.line_count) continue;
        MenuLine m = ParseMenuLine(lines[static_cast<size_t>(i)]);
        if (m.keyword.empty()) {
            host::PutText(row, 1, std::string_view(m.text).substr(0, 79));
            continue;
        }
        if (n == g.mark) {
            gvn::SetScheme(g.ui, 1);
            g.keyword = m.keyword;
            g.file_name = m.file;
        }
        host::PutText(row, 1, "     " + m.text);
    }
    DrawKeyHelp(g, "{Menus  @ *}  Move * Home * End * PgUp * PgDn  AND ", "Select QUIT = EXIT  ");
}

}  // namespace

MenuLine ParseMenuLine(const std::string& line) {
    MenuLine m;
    std::string_view v(line);
    m.keyword = host::Upper(host::Trimmed(v.substr(0, 5)));
    if (m.keyword.empty()) {
        m.text = line;
        return m;
    }
    m.text = host::LTrim(v.substr(std::min<size_t>(5, v.size()), 65));
    if (v.size() > 75) m.file = host::Trim(v.substr(75, 30));
    return m;
}

bool RunMenu(GuideState& g) {
    g.top = 2;
    g.mark = 2;
    Settle(g, Move::kForward);
    for (;;) {
        DrawMenu(g);
        std::string k = host::WaitKey();
        if (k == host::key::Enter) return true;
        if (k == host::key::Esc) return false;
        if (k == host::key::Down) {
            if (g.mark > 0) ++g.mark;
            Settle(g, Move::kForward);
        } else if (k == host::key::Up) {
            if (g.mark > 0) --g.mark;
            Settle(g, Move::kBackward);
        } else if (k == host::key::PgDn) {
            g.top += kTurn;
            if (g.top > g.line_count) g.top = g.line_count - kShownRows;
            g.top = EndPageTop(g, g.top);
            g.mark = g.top;
            Settle(g, Move::kForward);
        } else if (k == host::key::PgUp) {
            g.top = std::max<int64_t>(2, g.top - kTurn);
            g.mark = g.top;
            Settle(g, Move::kBackward);
        } else if (k == host::key::Home) {
            g.top = 2;
            g.mark = 2;
            Settle(g, Move::kBackward);
        } else if (k == host::key::End) {
            // Row 19 of the last page, or the next item after it.
            g.top = EndPageTop(g, g.line_count);
            g.mark = g.top + (g.line_count < 18 ? g.line_count - 3 : 19) - 1;
            Settle(g, Move::kForward);
        }
    }
}

}  // namespace guide
