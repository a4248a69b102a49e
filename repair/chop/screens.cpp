/*
 * Draws the framed screen, reads a typed line and shows progress and errors. CenterMsg has BoxLine
 * rebuild a row before printing, so a shorter message leaves nothing of a longer one. BoxLine
 * leaves scheme 1 set, so CenterMsg restores the caller's for the text.
 */
#include <string>

#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"
#include "host/video.h"
#include "repair/chop/chop.h"

namespace gvchop {

void BoxLine(ChopState& s, int row) {
    gvn::SetScheme(s.ui, 1);
    if (row == 1) host::PutText(1, 1, gvn::FrameTop());
    else if (row == 24) host::PutText(24, 1, gvn::FrameBottom());
    else host::PutText(row, 1, gvn::kBoxV + std::string(78, ' ') + gvn::kBoxV);
}

void FramedTitle(ChopState& s) {
    gvn::SetScheme(s.ui, 1);
    host::Cls();
    for (int r = 1; r <= 24; ++r) BoxLine(s, r);
    CenterMsg(s, 1, std::string("GVN Line Split utility vsn ") + kVersion);
}

void CenterMsg(ChopState& s, int row, std::string text) {
    int saved = s.ui.scheme;
    BoxLine(s, row);
    gvn::SetScheme(s.ui, saved);
    int col;
    // Cut to 70 characters from column 4, a long text ends at column 73, inside the frame.
    if (text.size() >= 72) {
        text.resize(70);
        col = 4;
    } else {
        col = host::CenterColumn(static_cast<int>(text.size()));
    }
    host::Locate(row, col);
    host::Print(text);
}

std::string TypedLine() {
    std::string text;
    host::ShowCursor(true);
    for (;;) {
        std::string k = host::WaitKey();
        if (k == host::key::Enter) break;
        if (k == host::key::Bksp) {
            // An empty text keeps Backspace off the prompt; printing the blank moves the cursor
            // on, hence the second step back.
            if (!text.empty()) {
                text.pop_back();
                host::Locate(host::CursorRow(), host::CursorCol() - 1);
                host::Print(" ");
                host::Locate(host::CursorRow(), host::CursorCol() - 1);
            }
        } else if (k.size() == 1 && static_cast<unsigned char>(k[0]) >= 32 &&
                   host::CursorCol() < host::kCols) {
            text += k;
            host::Print(k);
        }
    }
    host::ShowCursor(false);
    return text;
}

// Without `now`, draws only at multiples of 1024. The cursor stays behind the digits, where
// SplitFile prints the tail's first line.
void ShowLineCount(ChopState& s, int row, bool now) {
    // Drawing on every line would cost more than the copy itself.
    if (!now && (s.lines & 1023) != 0) return;
    // A long counter: all its digits, a blank in front as numbers get.
    CenterMsg(s, row, "Reading line " + std::to_string(s.lines).insert(0, 1, ' '));
}

void Complain(ChopState& s, const std::string& text) {
    host::Beep();
    gvn::SetScheme(s.ui, 4);
    CenterMsg(s, 16, text);
    gvn::SetScheme(s.ui, 1);
    host::WaitKeyFor(5);
}

}  // namespace gvchop
