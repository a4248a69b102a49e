// The text viewer of the tagline utility (and the help viewer's model):
// shows a text file inside the framed screen, 22 lines at a time, with
// scrolling by line, by page and sideways, over an index of where every
// line begins, so a page is one jump into the text. Lines may end in CR LF,
// LF or CR; the index has no fixed size. The file is only read, never
// changed or deleted, whatever its size.
//
// FrameRow draws one row of the 80-column double frame; the screens of the
// utility are built from it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/screen.h"

namespace gvn {

// Row 1: the top line, row 25: the bottom line, any other: the side bars
// with 78 blanks between them; at column 1 in the colours in effect.
void FrameRow(int row);
std::string FrameRowText(int row);

// Start offsets of the lines of a text (every line at its real start,
// whatever its end: CR LF, LF or CR). A last line without an end counts.
std::vector<int64_t> IndexLines(std::string_view text);

// What the viewer needs from its program: its framed screen with a title,
// its centred message, its timed wait.
struct ViewerScreen {
    std::function<void(const std::string& title)> framed_screen;
    std::function<void(int row, const std::string& text)> center;
    std::function<void(int seconds)> wait;
};

// The view of one text: window top and left column over the index.
struct TextView {
    std::string text;
    std::vector<int64_t> starts;
    int top = 1;   // file line on the window's first row
    int left = 1;  // first character shown
    int Lines() const { return static_cast<int>(starts.size()); }
    std::string_view Line(int n) const;  // 1-based, without its end
    // Acts on one key; false when the key is not the viewer's (ignored).
    bool Key(const std::string& key);
};

// Shows the file `path`. Returns false (after its message and a wait) when
// the file does not exist; true when the user left with Esc. A file of
// fewer than 100 bytes gets its message and is left alone.
bool TextViewer(Ui& ui, const std::string& path, const ViewerScreen& screen,
                const std::string& arrows);

}  // namespace gvn
