// The part of the PC that outlives each program: video memory, cursors,
// palette, the key script's position and the virtual clock. It is one
// shared mapping; a started program finds its descriptor in GVN_VIDEO_FD.
#pragma once
#include <cstdint>

#include "host/video.h"

namespace host::detail {

struct CursorState {
    int8_t row, col;
    uint8_t visible, start, stop;
};

struct SharedState {
    uint32_t magic;
    uint32_t version;
    Cell cells[kPages][kRows * kCols];
    CursorState cursor[kPages];
    uint8_t active, visual;
    uint8_t palette[16];
    uint32_t generation;  // bumped by every change the terminal must show
    // Key script: token index consumed, character offset inside a quoted
    // token, the countdown of a Poll:N token, seconds left of a Pause:N.
    uint32_t script_token;
    uint32_t script_char;
    int32_t poll_countdown;
    double pause_left;
    // Virtual clock, seconds since the epoch as a naive local time.
    uint8_t clock_virtual;
    double clock_now;
};

// Always valid: a private state until the program attaches the shared one.
extern SharedState* g_state_ptr;
inline SharedState& State() { return *g_state_ptr; }
void AttachState();  // creates or inherits the mapping
inline void TouchScreen() { ++g_state_ptr->generation; }  // a visible change happened

}  // namespace host::detail
