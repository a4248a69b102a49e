/*
 * Writes characters and attributes into the pages of the shared video memory and reads them back;
 * nothing here draws on a terminal. Text goes to the active page at that page's own cursor, while
 * the visual page is the one shown and dumped. Changes to what is shown raise the generation
 * counter in the shared state, which tells the terminal side to redraw. Rows and columns count
 * from 1, and the drawing colour belongs to the process, not to the shared state.
 */
#include "host/video.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/cp437.h"
#include "host/shared_state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host {
namespace {

using detail::State;

// Indexed by colour 0 to 15; the values fit the 0 to 63 that Palette stores.
constexpr uint8_t kDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

struct Colour {
    int fg = 7, bg = 0;
} g_colour;

Cell* PageCells(int page) { return State().cells[page]; }
Cell* Active() { return PageCells(State().active); }
// Each page keeps its own cursor, so changing the active page also changes the position the next
// Print starts from.
detail::CursorState& Cur() { return State().cursor[State().active]; }

bool InScreen(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }

void Changed(int page) {
    // A change on a hidden page needs no redraw; SetPages raises the counter when that page is
    // brought into view.
    if (page == State().visual) detail::TouchScreen();
}

void ScrollWindow(int top, int left, int bottom, int right, int n, uint8_t fill, bool up) {
    // The window is cut to the screen, and one that ends up empty is left alone.
    top = std::max(top, 1);
    left = std::max(left, 1);
    bottom = std::min(bottom, kRows);
    right = std::min(right, kCols);
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    if (n <= 0 || n > height) n = height;  // 0 blanks the window
    Cell* c = Active();
    int width = right - left + 1;
    if (up) {
        // Rows are moved from the top down so that each is read before it is overwritten. For rows
        // 1 to 24 and n = 1, rows 2 to 24 land on 1 to 23 and row 24 is blanked.
        for (int r = top; r <= bottom - n; ++r)
            std::memmove(&c[(r - 1) * kCols + left - 1], &c[(r - 1 + n) * kCols + left - 1],
                         width * sizeof(Cell));
        for (int r = bottom - n + 1; r <= bottom; ++r)
            std::fill_n(&c[(r - 1) * kCols + left - 1], width, Cell{' ', fill});
    } else {
        // Moving down runs from the bottom up for the same reason.
        for (int r = bottom; r >= top + n; --r)
            std::memmove(&c[(r - 1) * kCols + left - 1], &c[(r - 1 - n) * kCols + left - 1],
                         width * sizeof(Cell));
        for (int r = top; r < top + n; ++r)
            std::fill_n(&c[(r - 1) * kCols + left - 1], width, Cell{' ', fill});
    }
    Changed(State().active);
}

// A line end or a wrap: the rows of the text window move up at its foot.
void NextLine() {
    auto& cur = Cur();
    cur.col = 1;
    // Row 25 stands apart from the text window. From row 24 only rows 1 to 24 scroll and row 25
    // keeps its text; a cursor already on row 25 scrolls the whole screen. In both cases the
    // cursor's row stays.
    if (cur.row < 24) {
        ++cur.row;
    } else if (cur.row == 24) {
        ScrollWindow(1, 1, 24, kCols, 1, CurrentAttr(), true);
    } else {
        ScrollWindow(1, 1, kRows, kCols, 1, CurrentAttr(), true);
    }
}

}  // namespace

namespace detail {
void InitVideoMemory(SharedState& s) {
    for (auto& page : s.cells) std::fill(std::begin(page), std::end(page), Cell{' ', 7});
    for (auto& c : s.cursor) c = CursorState{1, 1, 1, 6, 7};
    s.active = s.visual = 0;
    std::memcpy(s.palette, kDefaultPalette, 16);
}
}  // namespace detail

void Color(int fg, int bg) {
    // A negative value leaves that half of the colour as it was; others are cut to four bits, so
    // 17 becomes 1.
    if (fg >= 0) g_colour.fg = fg & 15;
    if (bg >= 0) g_colour.bg = bg & 15;
}
int ForeColor() { return g_colour.fg; }
int BackColor() { return g_colour.bg; }
// Background in the high four bits, foreground in the low: 14 on 1 gives 0x1E.
uint8_t CurrentAttr() { return static_cast<uint8_t>((g_colour.bg << 4) | g_colour.fg); }

void Locate(int row, int col) {
    auto& cur = Cur();
    // Row and column are checked apart, so a value out of range, such as 0, keeps the current one
    // while the other still takes effect.
    if (row >= 1 && row <= kRows) cur.row = static_cast<int8_t>(row);
    if (col >= 1 && col <= kCols) cur.col = static_cast<int8_t>(col);
    Changed(State().active);
}
int CursorRow() { return Cur().row; }
// After the last column is filled the stored column is 81 until the next character; callers see
// 80.
int CursorCol() { return Cur().col > kCols ? kCols : Cur().col; }
void ShowCursor(bool visible) {
    Cur().visible = visible;
    Changed(State().active);
}
void CursorShape(int start, int stop) {
    Cur().start = static_cast<uint8_t>(start);
    Cur().stop = static_cast<uint8_t>(stop);
}

// Bytes of a run into cells of one colour, sixteen a step where SSE2 is
// there: the programs redraw whole rows for every recipe. A run's tail is
// done as its last sixteen (or eight) cells again, so no run but a very
// short one goes a byte at a time; the cells written twice get the same.
static void FillCells(Cell* at, const char* text, size_t n, uint8_t attr) {
#if defined(__SSE2__)
    // The unpack steps write character and attribute as adjacent bytes, which is a Cell only while
    // it is exactly two bytes.
    static_assert(sizeof(Cell) == 2);
    const __m128i a = _mm_set1_epi8(static_cast<char>(attr));
    if (n >= 16) {
        auto block = [&](size_t k) {
            __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
            // The low eight characters, each paired with the attribute, fill the first eight
            // cells; the high eight fill the next.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + k), _mm_unpacklo_epi8(x, a));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + k + 8), _mm_unpackhi_epi8(x, a));
        };
        size_t k = 0;
        for (; k + 16 <= n; k += 16) block(k);
        // For n = 20 the loop does cells 0 to 15 and this does 4 to 19. Starting at n - 16 keeps
        // reads and writes inside the run.
        if (k < n) block(n - 16);
        return;
    }
    if (n >= 8) {
        auto half = [&](size_t k) {
            __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + k));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + k), _mm_unpacklo_epi8(x, a));
        };
        // Two halves cover 8 to 15 cells: for n = 11 they start at 0 and 3.
        half(0);
        half(n - 8);
        return;
    }
#endif
    for (size_t k = 0; k < n; ++k) at[k] = Cell{static_cast<uint8_t>(text[k]), attr};
}

void Print(std::string_view text, bool newline) {
    auto& st = State();
    Cell* c = st.cells[st.active];
    auto& cur = st.cursor[st.active];
    uint8_t attr = CurrentAttr();
    size_t i = 0;
    while (i < text.size()) {
        // A wrap left pending by earlier text is carried out here, which also guarantees room for
        // at least one character below.
        if (cur.col > kCols) NextLine();
        // The part that fits on the row goes in one run.
        size_t run = std::min(text.size() - i, static_cast<size_t>(kCols - cur.col + 1));
        Cell* at = c + (cur.row - 1) * kCols + (cur.col - 1);
        FillCells(at, text.data() + i, run, attr);
        // Ten characters from column 75: six fill columns 75 to 80 and the column becomes 81, then
        // the next pass wraps and writes the other four.
        cur.col = static_cast<int8_t>(cur.col + run);
        i += run;
    }
    // Filling the last column leaves the wrap pending until the next
    // character, so a full bottom row does not scroll the screen.
    if (newline) NextLine();
    Changed(st.active);
}

void PutText(int row, int col, std::string_view text, uint8_t attr) {
    if (!InScreen(row, col)) return;
    auto& st = State();
    Cell* c = st.cells[st.active] + (row - 1) * kCols + (col - 1);
    // Text is cut at the right edge and the cursor does not move: five characters at column 78
    // write three.
    size_t n = std::min(text.size(), static_cast<size_t>(kCols - col + 1));
    FillCells(c, text.data(), n, attr);
    if (st.active == st.visual) ++st.generation;
}

void PutText(int row, int col, std::string_view text) { PutText(row, col, text, CurrentAttr()); }

void Cls() {
    std::fill_n(Active(), kRows * kCols, Cell{' ', CurrentAttr()});
    Cur().row = 1;
    Cur().col = 1;
    Changed(State().active);
}

void SetPages(int active, int visual) {
    // Each page number is taken only if it is in range, so passing -1 for one changes just the
    // other.
    if (active >= 0 && active < kPages) State().active = static_cast<uint8_t>(active);
    if (visual >= 0 && visual < kPages) State().visual = static_cast<uint8_t>(visual);
    detail::TouchScreen();
}
int ActivePage() { return State().active; }
int VisualPage() { return State().visual; }

void PageCopy(int from, int to) {
    if (from < 0 || from >= kPages || to < 0 || to >= kPages) return;
    // Only the cells are copied; the target page keeps its own cursor.
    std::copy_n(PageCells(from), kRows * kCols, PageCells(to));
    Changed(to);
}

void ScrollUp(int top, int left, int bottom, int right, int n, uint8_t fill_attr) {
    ScrollWindow(top, left, bottom, right, n, fill_attr, true);
}
void ScrollDown(int top, int left, int bottom, int right, int n, uint8_t fill_attr) {
    ScrollWindow(top, left, bottom, right, n, fill_attr, false);
}

uint8_t ScreenChar(int row, int col) {
    // Positions off the screen read as a blank here and as attribute 0 below, so callers need no
    // check of their own.
    return InScreen(row, col) ? Active()[(row - 1) * kCols + col - 1].ch : ' ';
}
uint8_t ScreenAttr(int row, int col) {
    return InScreen(row, col) ? Active()[(row - 1) * kCols + col - 1].attr : 0;
}
Cell GetCell(int page, int row, int col) {
    if (page < 0 || page >= kPages || !InScreen(row, col)) return Cell{' ', 7};
    return PageCells(page)[(row - 1) * kCols + col - 1];
}

void Palette(int attr, int ega) {
    if (attr < 0 || attr > 15) return;
    // Only the low six bits are kept, so 64 is stored as 0.
    State().palette[attr] = static_cast<uint8_t>(ega & 63);
    detail::TouchScreen();
}
void PaletteReset() {
    std::memcpy(State().palette, kDefaultPalette, 16);
    detail::TouchScreen();
}
int PaletteOf(int attr) { return attr >= 0 && attr < 16 ? State().palette[attr] : 0; }

std::string DumpScreen() {
    std::string out;
    const Cell* c = PageCells(State().visual);
    // Each row gives one line even when empty, so a dump has kRows lines. Blanks and zero cells at
    // the end of a row are dropped; those between characters stay.
    for (int r = 0; r < kRows; ++r) {
        int end = kCols;
        while (end > 0 && (c[r * kCols + end - 1].ch == ' ' || c[r * kCols + end - 1].ch == 0)) --end;
        for (int i = 0; i < end; ++i) AppendUtf8(out, Cp437ToUnicode(c[r * kCols + i].ch));
        out += '\n';
    }
    return out;
}

}  // namespace host
