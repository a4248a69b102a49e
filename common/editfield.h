// One-line field editor: the caller writes its label, leaves the cursor
// where the field begins and hands over the text; the edit ends on Enter
// or Esc with the text as edited.
#pragma once
#include <string>

#include "common/screen.h"

namespace gvn {

// Program-wide state of the editor, kept by the caller's program state.
struct FieldEditState {
    int FieldInsertMode = 1;  // 1 insert, 0 type-over; back to 1 after every call
    int FieldEscaped = 0;     // set to 1 by Esc, never cleared here
};

// Edits `text` at the cursor. Returns with the field's row and first column
// and the length of the text; the keys come through host::WaitKey.
void EditField(Ui& ui, FieldEditState& st, std::string& text, int& field_row,
               int& field_col, int& text_len);

}  // namespace gvn
