/*
 * Runs a one-line edit in a loop that redraws the field, waits for a key and applies it to the
 * caller's text. The cursor is kept as a screen column, and its distance from field_col gives the
 * index into the text. Row 2 carries the mode and error messages. The mode in FieldEditState
 * decides whether a typed character is inserted or replaces one.
 */
#include "common/editfield.h"

#include <algorithm>

#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace gvn {
namespace {

constexpr int kClearWidth = 40;
constexpr int kLastCol = 80;

bool Printable(const std::string& k) {
    return k.size() == 1 && static_cast<unsigned char>(k[0]) >= 32 &&
           static_cast<unsigned char>(k[0]) <= 126;
}

void TypeOverShape() { host::CursorShape(2, 7); }
void InsertShape() { host::CursorShape(6, 7); }

}  // namespace

void EditField(Ui& ui, FieldEditState& st, std::string& text, int& field_row,
               int& field_col, int& text_len) {
    host::ShowCursor(false);
    field_row = host::CursorRow();
    field_col = host::CursorCol();
    // Kept unchanged through the edit, so Ctrl+R can undo everything, a Ctrl+Y clear included.
    const std::string start_text = text;
    if (st.FieldInsertMode == 0) {
        TypeOverShape();
        SetScheme(ui, 7);
        CenterMsg(ui, 2, "*** TYPE-OVER MODE *** Insert key to insert Characters");
        SetScheme(ui, 1);
    } else {
        InsertShape();
    }
    int cursor = field_col;
    // Width blanked before each draw: at least the field, and always what
    // the last draw covered, so a long text leaves no remnants.
    int drawn = kClearWidth;

    for (;;) {
        text_len = static_cast<int>(text.size());
        SetScheme(ui, 1);
        const int room = kLastCol - field_col + 1;
        // Never blanks past column 80. With the field at column 10 room is 71; when a 50-character
        // text has just been cleared, drawn is still 50 and all 50 cells are blanked.
        const int clear = std::min(std::max(drawn, text_len), room);
        host::PutText(field_row, field_col, std::string(clear, ' '));
        SetScheme(ui, 2);
        host::PutText(field_row, field_col, text);
        drawn = std::max(kClearWidth, std::min(text_len, room));
        // Type-over moves the cursor on without a limit through a long text, so the column shown
        // is held at 80.
        host::Locate(field_row, std::min(cursor, kLastCol));
        host::ShowCursor(true);

        const std::string k = host::WaitKey();
        const int pos = cursor - field_col;  // index of the character under the cursor
        if (k == host::key::Enter) break;
        if (k == host::key::Esc) {
            st.FieldEscaped = 1;
            break;
        }
        if (k == "\x12") {  // Ctrl+R
            text = start_text;
            cursor = field_col;
        } else if (k == "\x19" || (k == " " && cursor == field_col)) {  // Ctrl+Y
            // A blank typed in the first column clears the field too; this test must stand before
            // Printable, which would take the blank as text.
            text.clear();
            cursor = field_col;
        } else if (Printable(k)) {
            if (st.FieldInsertMode == 1) {
                if (cursor >= kLastCol) {
                    host::Beep();  // no screen column left for it
                } else {
                    // Right can carry the cursor beyond the text, and std::string::insert throws
                    // for an index past the end, so the place is limited to the end.
                    const size_t at = std::min<size_t>(pos, text.size());
                    text.insert(at, k);
                    ++cursor;
                }
            } else if (pos < static_cast<int>(text.size())) {
                text[pos] = k[0];
                ++cursor;
            } else {
                // Type-over only replaces: past the last character the text stays as it is, and
                // row 2 is blanked again after the delay.
                SetScheme(ui, 7);
                CenterMsg(ui, 2, "Can't insert at END OF THE EDIT LINE");
                host::Beep();
                SetScheme(ui, 1);
                DelaySeconds(ui, 5);
                host::PutText(2, 1, std::string(80, ' '));
            }
        } else if (k == host::key::Bksp) {
            if (cursor > field_col) {
                // The cursor steps back even from beyond the text; if it still stands past the
                // last character, nothing is erased and a beep follows.
                --cursor;
                const int p = cursor - field_col;
                if (p < static_cast<int>(text.size())) text.erase(p, 1);
                else host::Beep();
            } else {
                host::Beep();
            }
        } else if (k == host::key::Right) {
            if (cursor < 79) ++cursor;
            else host::Beep();
        } else if (k == host::key::Left) {
            if (cursor > field_col) --cursor;
            else host::Beep();
        } else if (k == host::key::Home) {
            cursor = field_col;
        } else if (k == host::key::End) {
            // End stands just after the last character: field_col 10 with 5 characters gives
            // column 15.
            cursor = std::min(field_col + static_cast<int>(text.size()), kLastCol);
        } else if (k == host::key::Del) {
            if (pos < static_cast<int>(text.size())) text.erase(pos, 1);
            else host::Beep();
        } else if (k == host::key::Ins) {
            if (st.FieldInsertMode == 1) {
                st.FieldInsertMode = 0;
                TypeOverShape();
                SetScheme(ui, 7);
                CenterMsg(ui, 2, "*** TYPE-OVER MODE*** Insert key to insert Characters");
                SetScheme(ui, 1);
            } else {
                st.FieldInsertMode = 1;
                InsertShape();
                SetScheme(ui, 1);
                host::PutText(2, 2, std::string(78, ' '));
            }
        } else {
            host::Beep();
        }
    }
    text_len = static_cast<int>(text.size());
    SetScheme(ui, 1);
    st.FieldInsertMode = 1;
    InsertShape();
    host::ShowCursor(false);
}

}  // namespace gvn
