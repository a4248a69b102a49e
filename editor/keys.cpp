// The edit screen's key loop: the window, the status row, the request keys
// and the movement keys.
#include <algorithm>
#include <cstdlib>

#include "editor/amend.h"
#include "host/basic.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace gvn::amend {

namespace {

using Next = KeyNext;

// The reference goes straight into the buffer, so writing through it edits the record.
std::string& Current(Amend& s) { return CurrentLineText(s); }
int CurrentLine(const Amend& s) { return s.top_line + s.cursor_row; }

// Case-sensitive and matched anywhere in the line, whereas HasSourceEnd ignores case and wants the
// text first.
bool HoldsEnd(const std::string& line) { return line.find("***END SOURCE") != std::string::npos; }

// Padding to 21 columns wipes the digits of a longer earlier position, and colour 1 is set again
// for what is drawn next.
void ShowPosition(Amend& s) {
    SetColorCode(s, 4);
    std::string text = "Col " + host::NumItem(s.cursor_col) + " Line " + host::NumItem(CurrentLine(s));
    host::PutText(24, 3, host::Pad(text, 21));
    SetColorCode(s, 1);
}

// The window follows a cursor that an edit left outside it.
bool FollowCursor(Amend& s) {
    // The surplus rows move into top_line, so the cursor stays on the same buffer line.
    if (s.cursor_row > kWindowRows) {
        s.top_line += s.cursor_row - kWindowRows;
        s.cursor_row = kWindowRows;
        return true;
    }
    if (s.cursor_row < 1) {
        s.top_line = std::max(0, s.top_line + s.cursor_row - 1);
        s.cursor_row = 1;
        return true;
    }
    return false;
}

void PlaceCursor(Amend& s) {
    // Window row 1 is screen row 3, hence the 2 added here and wherever a window row is drawn.
    host::Locate(s.cursor_row + 2, s.cursor_col);
    if (s.insert_mode) host::CursorShape(7, 9);
    else host::CursorShape(1, 7);
    host::ShowCursor(true);
}

}  // namespace

// Moves the cursor n lines, a line a step, scrolling the window at its
// edges; the record's end line is never passed.
void ScrollBy(Amend& s, int n) {
    int steps = std::abs(n);
    for (int i = 0; i < steps; ++i) {
        if (n > 0) {
            // Tested before the step, so a cursor already on the end line or the last buffer line
            // stays put.
            if (HoldsEnd(Current(s)) || CurrentLine(s) >= kBufferLines) break;
            if (++s.cursor_row > kWindowRows) {
                ++s.top_line;
                s.cursor_row = kWindowRows;
                ScrollWindowUp(s);
            }
        } else if (--s.cursor_row < 1) {
            --s.top_line;
            s.cursor_row = 1;
            if (s.top_line >= 1) {
                ScrollWindowDown(s);
            } else {
                // Reaching the top asks for a redraw instead of a scroll. MovementKey turns the
                // request into a return from RecipeEditor, and RecordDriver calls it again, which
                // draws the window afresh.
                s.top_line = 0;
                s.req.redraw = true;
                break;
            }
        }
        // Landing on the end line drops the remaining steps of a page move.
        if (HoldsEnd(Current(s))) break;
    }
}

std::string& CurrentLineText(Amend& s) {
    // Clamped so that a cursor outside the buffer gives the first or last line, not an index out
    // of range. Slot 0 is not used for text.
    int n = std::clamp(s.top_line + s.cursor_row, 1, kBufferLines);
    return s.buffer[size_t(n)];
}

// The current line from the mark column on in the mark's colour.
void HighlightCurrent(Amend& s) {
    // The start is held to the line's size because substr throws beyond it. Column 5 on a
    // 3-character line gives an empty part, drawn as one coloured blank.
    std::string part = host::RTrim(CurrentLineText(s).substr(
        std::min(CurrentLineText(s).size(), size_t(std::max(s.mark_column, 1) - 1))));
    if (part.empty()) part = " ";
    SetColorCode(s, 0);
    host::PutText(s.cursor_row + 2, std::max(s.mark_column, 1), part);
    SetColorCode(s, 1);
}

namespace {

void MoveRight(Amend& s) {
    ++s.cursor_col;
    // Trailing blanks don't count. On a 10-character text, moving right from column 10 gives 11,
    // past the end, so the cursor goes to column 1 of the next line.
    int end = LastNonBlank(Current(s));
    if (s.cursor_col <= end) return;
    if (HoldsEnd(Current(s))) {
        s.cursor_col = end + 1;
    } else if (s.cursor_row < kWindowRows) {
        ++s.cursor_row;
        s.cursor_col = 1;
    } else {
        ScrollBy(s, 1);
        s.cursor_col = 1;
    }
}

void MoveLeft(Amend& s) {
    if (--s.cursor_col >= 1) return;
    if (s.cursor_row > 1) {
        --s.cursor_row;
        s.cursor_col = LastNonBlank(Current(s)) + 1;
    } else {
        ScrollBy(s, -1);
        // A redraw request with top_line 0 tells that ScrollBy met the top; the column is then 1,
        // else just past the text of the line above.
        s.cursor_col = s.top_line == 0 && s.req.redraw ? 1 : LastNonBlank(Current(s)) + 1;
    }
}

// The movement keys, by code: the scan code of an extended key, else the
// character (so Alt-O, scan 24, moves down as Ctrl-X does).
Next MovementKey(Amend& s, bool ext, int code) {
    // The default of -1 matches no character, so a key given by scan code alone can't be set off
    // by a typed one.
    auto is = [&](int scan, int ch = -1) { return (ext && code == scan) || (!ext && code == ch); };
    if (is(77, 4)) MoveRight(s);
    else if (is(75, 19)) MoveLeft(s);
    else if (is(72) || is(25)) {
        ScrollBy(s, -1);
        if (s.mark_start > 0 && (s.mark_active || code == 25)) HighlightCurrent(s);
    } else if (is(80, 24) || is(24)) {
        // Taken before the move: from the last row the window may scroll, and the line is then not
        // highlighted.
        int row = s.cursor_row;
        ScrollBy(s, 1);
        if (s.mark_active && s.mark_start > 0 && row < kWindowRows) HighlightCurrent(s);
    }
    else if (is(73)) ScrollBy(s, -kWindowRows);
    else if (is(81)) ScrollBy(s, kWindowRows);
    else if (is(71)) {
        const std::string& l = Current(s);
        size_t lead = l.find_first_not_of(' ');
        s.cursor_col = lead == std::string::npos ? 1 : std::max<int>(1, int(lead));
        s.mark_column = 1;
    } else if (is(79)) s.cursor_col = LastNonBlank(Current(s)) + 1;
    else if (is(115)) s.cursor_col = 1;
    else if (is(116)) s.cursor_col = int(Current(s).size()) + 1;
    else if (is(119)) {
        // The first press goes to the window's top row, a second to the top of the record. That
        // changes top_line, so it returns for a redraw.
        s.cursor_col = 1;
        if (s.cursor_row == 1) {
            s.top_line = 0;
            return Next::kReturn;
        }
        s.cursor_row = 1;
    } else if (is(117)) {
        // Goes first to the window's last row, and from there towards the record's end. line_count
        // lies beyond the last line, so it is ScrollBy's end-line test that stops the move.
        ScrollBy(s, s.cursor_row == kWindowRows ? s.line_count - CurrentLine(s)
                                                : kWindowRows - s.cursor_row);
    } else if (ext && code == 103) {
        return Next::kReturn;  // Ctrl-F10 counts as Enter
    } else {
        return Next::kStay;
    }
    // The request is used up here, or the next key would return as well.
    if (s.req.redraw) {
        s.req.redraw = false;
        return Next::kReturn;
    }
    return s.cursor_row > kWindowRows ? Next::kReturn : Next::kStay;
}

Next DispatchKey(Amend& s, const std::string& k) {
    // An extended key comes as two characters, a zero and the scan code. The unsigned casts keep
    // characters above 127 from turning negative.
    bool ext = k.size() == 2 && k[0] == '\0';
    int code = ext ? (unsigned char)k[1] : k.empty() ? 0 : (unsigned char)k[0];
    if (!ext && code == 27) {
        s.req.clear_marks = true;
        return Next::kReturn;
    }
    if (ext) {
        switch (code) {
        // These keys just set a request and return; RecordDriver and RecordLoop act on it.
        case 49:  // Alt-N
            s.req.next = true;
            s.req.more_quikbook = false;
            return Next::kReturn;
        case 16: s.req.quit = true; return Next::kReturn;  // Alt-Q
        case 19:                                           // Alt-R
            s.req.reload = true;
            s.mark_active = false;
            return Next::kReturn;
        case 31: s.req.save = true; return Next::kReturn;  // Alt-S
        case 59: ShowHelpPages(s); return Next::kStay;     // F1
        default: break;
        }
    }
    // Editing keys come before movement keys, and a redraw asked for by an edit overrides the
    // answer EditKey gave.
    Next edit = EditKey(s, ext, code);
    if (edit != Next::kNotMine) {
        if (s.req.redraw) {
            s.req.redraw = false;
            return Next::kReturn;
        }
        return edit;
    }
    return MovementKey(s, ext, code);
}

}  // namespace

// Runs until a key returns kReturn or leave_editor is set, with the reason left in s.req.
// RecordDriver also comes back here for a plain redraw, so the window and cursor position carry
// over, while insert mode is switched on again.
void RecipeEditor(Amend& s) {
    host::ShowCursor(false);
    s.insert_mode = true;
    host::CursorShape(7, 9);
    // Deleted lines can leave the window starting past the record's end; it then shows the last
    // windowful.
    if (s.top_line >= s.line_count) {
        s.top_line = std::max(0, s.line_count - kWindowRows);
        s.cursor_row = 1;
    }
    if (s.top_line < 0) {
        s.top_line = 0;
        s.cursor_row = 1;
    }
    FollowCursor(s);
    DrawWindow(s);
    // After a kQuiet key the checks, the position display and the cursor placing are skipped until
    // the next key.
    bool quiet = false;
    for (;;) {
        if (!quiet) {
            if (s.req.leave_editor) {
                s.req.leave_editor = false;
                return;
            }
            if (FollowCursor(s)) {
                SetColorCode(s, 1);
                for (int r = 1; r <= kWindowRows; ++r) host::PutText(r + 2, 1, std::string(80, ' '));
                DrawWindow(s);
            }
            ShowPosition(s);
            // A column off the 80-column screen goes back to 1 before the cursor is placed.
            if (s.cursor_col < 1 || s.cursor_col > 80) s.cursor_col = 1;
            PlaceCursor(s);
        }
        Next next = DispatchKey(s, host::WaitKey());
        if (next == Next::kReturn) return;
        quiet = next == Next::kQuiet;
    }
}

}  // namespace gvn::amend
