// The text viewer of the tagline utility (and the help viewer's model):
// shows a text file inside the framed screen, 22 lines at a time, with
// scrolling by line, by page and sideways, over the line index
// (common/lineindex.h), so a page is one positioned read whatever its place
// in the file. Lines may end in CR LF, LF or CR; the index has no fixed
// size. The file is only read, never changed or deleted, whatever its size.
// The screen is built from FrameRow (common/screen.h).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "common/screen.h"

namespace gvn {

// What the viewer needs from its program: its framed screen with a title,
// its centred message, its timed wait.
struct ViewerScreen {
    std::function<void(const std::string& title)> framed_screen;
    std::function<void(int row, const std::string& text)> center;
    std::function<void(int seconds)> wait;
};

// The window over a text of `lines` lines: its top line and left column.
struct TextView {
    int64_t lines = 0;
    int64_t top = 1;  // file line on the window's first row
    int64_t left = 1;  // first character shown
    // Acts on one key; false when the key is not the viewer's (ignored).
    bool Key(const std::string& key);
};

// Shows the file `path`. Returns false (after its message and a wait) when
// the file does not exist; true when the user left with Esc. A file of
// fewer than 100 bytes gets its message and is left alone.
bool TextViewer(Ui& ui, const std::string& path, const ViewerScreen& screen,
                const std::string& arrows);

}  // namespace gvn
