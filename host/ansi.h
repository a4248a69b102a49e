// The terminal writer: video memory -> ANSI bytes, only the cells that
// changed since the last frame. Pure, so tests check its bytes.
#pragma once
#include <cstdint>
#include <string>

#include "host/shared_state.h"

namespace host::detail {

struct Shadow {
    Cell cells[kRows * kCols];
    uint8_t palette[16];
    bool valid = false;  // false: the next frame repaints everything
};

// RGB of an EGA colour 0-63 (rgbRGB bits).
uint32_t EgaRgb(int ega);
// Bytes that bring the terminal from `shadow` to `page`; updates shadow.
std::string RenderFrame(const Cell* page, const uint8_t palette[16], const CursorState& cursor,
                        Shadow& shadow, bool truecolor);

}  // namespace host::detail
