// The multi-field screen editor: the caller lays out fixed-width text
// fields on the screen and the user edits them until the edit is accepted
// or abandoned.
//
// What it takes: the fields (row, column, width, text, character kind,
// escape lock), the program-wide editor state (the saved texts of Ctrl-Y,
// which outlive one call) and the build's options. The caller has drawn its
// labels and chosen the colours the fields are drawn in.
//
// What it gives back: the texts in place and the edit result, 0 when the
// edit was accepted (Enter in the last field, or Ctrl-F10 anywhere) and -1
// when it was left with Esc. Accepted texts have every NUL made a blank and
// their trailing blanks removed; after Esc the texts are left as they stood,
// each exactly its field's width.
//
// Every text is exactly its field's width from the start to the end of the
// edit, whatever a key brings in (a longer clipboard is cut, a short one or
// a missing saved text is padded with blanks), so the cursor always acts on
// the character it stands on.
//
// Keys: printable characters (insert or overwrite, filtered by the kind),
// Left/Right/Ctrl-S/Ctrl-D, Home/End, Ctrl-Home/Ctrl-End, Bksp, Del, Ins,
// Up/Down/Ctrl-E/Ctrl-X/Enter/PgUp/PgDn between fields, Ctrl-F3 clear,
// Ctrl-F4 copy, Ctrl-F5 paste, Ctrl-F6 centre (then to the next field),
// Ctrl-F10 accept, Esc, and Ctrl-Y/Ctrl-R (delete and recall the field,
// per field number, across calls) unless the build leaves them out.
//
// Who calls it: GVWORDS for one 40-character word (without Ctrl-Y and
// Ctrl-R), the tagline utility for its taglines, origins and directories.
// It writes no file and leaves scheme 1 selected on acceptance.
#pragma once
#include <string>
#include <vector>

#include "common/screen.h"

namespace gvn {

// Character filter of a field.
enum FieldKind : int {
    kFieldDigits = 1,      // digits and blank
    kFieldNumber = 2,      // digits, blank, "-" and "."
    kFieldAnyText = 0,     // any other value: every printable character
};

struct EditorField {
    int row = 1;
    int col = 1;
    int length = 1;
    std::string text;
    int kind = kFieldAnyText;
    int escape_lock = 0;   // 1: Esc is refused here with a beep
};

// Kept by the program for its whole run.
struct FieldEditorState {
    std::vector<std::string> saved;  // saved[i]: Ctrl-Y's text of field i + 1
};

struct FieldEditorOptions {
    bool recall_keys = true;  // Ctrl-Y and Ctrl-R
};

// Edits `fields` in place; returns 0 when accepted, -1 when left with Esc.
int FieldEditor(Ui& ui, FieldEditorState& st, std::vector<EditorField>& fields,
                const FieldEditorOptions& opt = {});

}  // namespace gvn
