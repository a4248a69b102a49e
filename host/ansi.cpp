/*
 * Turns a page of character cells into the escape sequences that make a terminal show it.
 * RenderFrame compares the page with the shadow left by the last call, writes the cells that
 * differ and stores them back, so one shadow must follow one terminal through every frame. Cell
 * attributes go through the palette to EgaRgb, then out as 24-bit or 256-colour codes.
 */
#include "host/ansi.h"

#include <cstring>

#include "host/cp437.h"

namespace host::detail {
namespace {

// Nearest xterm-256 colour for terminals without 24-bit colour.
int Xterm256(uint32_t rgb) {
    // Picks one of the six steps of the xterm colour cube. EGA parts of 0, 85, 170 and 255 give 0,
    // 1, 3 and 5, so 0xAA0000 becomes 16 + 36 * 3 = 124.
    auto level = [](int v) { return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40; };
    int r = level((rgb >> 16) & 255), g = level((rgb >> 8) & 255), b = level(rgb & 255);
    return 16 + 36 * r + 6 * g + b;
}

void AppendColour(std::string& out, bool fore, uint32_t rgb, bool truecolor) {
    out += fore ? "38;" : "48;";
    if (truecolor) {
        out += "2;" + std::to_string((rgb >> 16) & 255) + ';' + std::to_string((rgb >> 8) & 255) +
               ';' + std::to_string(rgb & 255);
    } else {
        out += "5;" + std::to_string(Xterm256(rgb));
    }
}

}  // namespace

// The low three bits add 0xAA and the high three 0x55 to their colour: 20 (binary 010100) gives
// 0xAA5500.
uint32_t EgaRgb(int ega) {
    int r = ((ega >> 2) & 1) * 0xAA + ((ega >> 5) & 1) * 0x55;
    int g = ((ega >> 1) & 1) * 0xAA + ((ega >> 4) & 1) * 0x55;
    int b = (ega & 1) * 0xAA + ((ega >> 3) & 1) * 0x55;
    return static_cast<uint32_t>((r << 16) | (g << 8) | b);
}

std::string RenderFrame(const Cell* page, const uint8_t palette[16], const CursorState& cursor,
                        Shadow& shadow, bool truecolor) {
    std::string out;
    // Cells store palette indexes, so a new palette recolours cells that did not change
    // themselves; only a full repaint shows it.
    bool full = !shadow.valid || std::memcmp(shadow.palette, palette, 16) != 0;
    out += "\x1b[?25l";
    if (full) out += "\x1b[0m\x1b[2J";
    int last_attr = -1, at_r = -1, at_c = -1;
    for (int i = 0; i < kRows * kCols; ++i) {
        const Cell& c = page[i];
        if (!full && c.ch == shadow.cells[i].ch && c.attr == shadow.cells[i].attr) continue;
        int r = i / kCols, col = i % kCols;
        // The terminal moves on by itself after each glyph, so neighbouring changed cells need no
        // new position.
        if (r != at_r || col != at_c) out += "\x1b[" + std::to_string(r + 1) + ';' + std::to_string(col + 1) + 'H';
        if (c.attr != last_attr) {
            out += "\x1b[0;";
            AppendColour(out, true, EgaRgb(palette[c.attr & 15]), truecolor);
            out += ';';
            AppendColour(out, false, EgaRgb(palette[(c.attr >> 4) & 15]), truecolor);
            out += 'm';
            last_attr = c.attr;
        }
        AppendUtf8(out, Cp437ToUnicode(c.ch));
        shadow.cells[i] = c;
        at_r = r;
        at_c = col + 1;
        if (at_c == kCols) at_r = -1;  // no reliance on the terminal's wrap
    }
    std::memcpy(shadow.palette, palette, 16);
    shadow.valid = true;
    if (cursor.visible) {
        out += "\x1b[" + std::to_string(cursor.row) + ';' + std::to_string(cursor.col) + "H\x1b[?25h";
    }
    return out;
}

}  // namespace host::detail
