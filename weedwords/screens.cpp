// GVWORDS' screens: the frame, centred texts and the word editor screen.
#include <vector>

#include "common/records.h"
#include "host/video.h"
#include "weedwords/words.h"

namespace gvwords {

void FrameRowAt(Words& w, int row) {
    gvn::SetScheme(w.ui, 1);
    gvn::FrameRow(row);
}

// Clears the screen and draws all 25 rows before the title, which would otherwise be overwritten
// by row 1 of the frame. Scheme 2 stays in force on return, so callers pick their own next.
void FramedScreen(Words& w) {
    gvn::SetScheme(w.ui, 1);
    host::Cls();
    for (int r = 1; r <= 25; ++r) gvn::FrameRow(r);
    gvn::SetScheme(w.ui, 2);
    Center(w, 1, w.screen_title);
}

void Center(Words& w, int row, const std::string& text) { gvn::CenterMsg(w.ui, row, text); }

// Returns false when the editor gives -1, before text is assigned. On true, text may be empty: the
// caller must expect a blank word.
bool WordEditorScreen(Words& w, std::string& text) {
    FramedScreen(w);
    gvn::SetScheme(w.ui, 2);
    Center(w, 1, " Utility Editor for GVN Weeding Utility");
    Center(w, 3, "Use the Escape key to exit without change");
    gvn::SetScheme(w.ui, 1);
    host::PutText(19, 3, std::string(76, '*'));
    const char* help[] = {
        "Use arrow Keys, Home, End, PgUp, PgDn, Del, Bksp, Ins to edit",
        "Ctrl F3 to delete input; Ctrl F4 to copy text; Ctrl F5 to paste",
        "Ctrl End & Ctrl Home to move to ends of field; Ctrl F10 to quit editing",
        "Ctrl F6 to centre text",
    };
    for (int i = 0; i < 4; ++i) host::PutText(20 + i, 5, help[i]);
    std::vector<gvn::EditorField> fields{{5, 20, gvn::kWeedWordLen, text}};
    // This program's build: no Ctrl-Y or Ctrl-R.
    const int result = gvn::FieldEditor(w.ui, w.editor, fields, {.recall_keys = false});
    // Stands before the test of result, so the cursor is hidden after a cancelled edit too.
    host::ShowCursor(false);
    if (result == -1) return false;
    text = fields[0].text;
    return true;
}

}  // namespace gvwords
