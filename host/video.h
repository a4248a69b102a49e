// Text video memory of the PC: 8 pages of 80x25 cells (CP437 byte +
// attribute), a cursor per page, the 16-entry EGA palette and the current
// colour. The memory is a shared mapping inherited by started programs, so a
// child writes over what its caller left and the caller finds the screen as
// the child left it. Rows and columns count from 1 as in the programs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr int kPages = 8;

struct Cell {
    uint8_t ch;
    uint8_t attr;  // low nibble foreground, high nibble background
};

// Current colour for Print/Cls. fg 16-31 (blinking) shows as fg-16.
void Color(int fg, int bg);
int ForeColor();
int BackColor();
uint8_t CurrentAttr();

// Cursor of the active page.
void Locate(int row, int col);
int CursorRow();
int CursorCol();
void ShowCursor(bool visible);
void CursorShape(int start, int stop);

// Writes text at the cursor in the current colour; wraps at column 80.
// With newline the cursor goes to column 1 of the next row; past row 24 the
// rows 1-24 scroll up (row 25 stays, as on the PC's text window).
void Print(std::string_view text, bool newline = false);
inline void PrintLine(std::string_view text = {}) { Print(text, true); }
// Writes cells directly, cursor untouched; cut at column 80.
void PutText(int row, int col, std::string_view text, uint8_t attr);
void PutText(int row, int col, std::string_view text);  // current colour

// Clears the active page in the current background; cursor to 1,1.
void Cls();

// Display pages: written (active) and shown (visual).
void SetPages(int active, int visual);
int ActivePage();
int VisualPage();
void PageCopy(int from, int to);

// Video service scroll of a window (rows/cols inclusive) by n lines; n = 0
// blanks the window. Fill cells get `fill_attr`.
void ScrollUp(int top, int left, int bottom, int right, int n, uint8_t fill_attr);
void ScrollDown(int top, int left, int bottom, int right, int n, uint8_t fill_attr);

// Reading back the active page (the SCREEN function).
uint8_t ScreenChar(int row, int col);
uint8_t ScreenAttr(int row, int col);
Cell GetCell(int page, int row, int col);

// Palette: attribute 0-15 -> EGA colour 0-63. PaletteReset restores the
// default (0..7, 20, 56..63).
void Palette(int attr, int ega);
void PaletteReset();
int PaletteOf(int attr);

// The visual page as 25 UTF-8 lines, right-trimmed, joined by '\n'.
std::string DumpScreen();

}  // namespace host
