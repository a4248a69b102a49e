// EditorScreen: the help frame around the fields of an edit, then the edit.
#include "common/fieldeditor.h"
#include "host/video.h"
#include "taglines/editor.h"

namespace gvmotto {

// The frame takes rows 1, 3 and 19 to 23, so a caller's fields belong between them.
void EditorHelpFrame(Motto& m) {
    gvn::SetScheme(m.ui, 6);
    Msg(m, 1, " Utility Editor for GVN's companion");
    Msg(m, 3, "Use the Escape key to exit without change");
    gvn::SetScheme(m.ui, 1);
    At(19, 1, std::string(76, '*'));
    At(20, 5, "Use arrow Keys, Home, End, PgUp, PgDn, Del, Bksp, Ins to edit");
    At(21, 5, "Ctrl+y to delete current field ctrl+r recalls current deleted field");
    At(22, 5, "Ctrl End & Ctrl Home to move to ends of field; Ctrl F10 to quit editing");
    At(23, 5, "Ctrl F6 to centre text");
}

// Only -1 from the field editor counts as leaving without change. The address-book setup calls
// this directly, as the help frame would write over its screen.
bool EditFields(Motto& m, std::vector<gvn::EditorField>& fields) {
    return gvn::FieldEditor(m.ui, m.field_editor, fields) != -1;
}

// The screen is cleared whether the edit was accepted or not.
bool EditorScreen(Motto& m, std::vector<gvn::EditorField>& fields) {
    EditorHelpFrame(m);
    const bool accepted = EditFields(m, fields);
    host::Cls();
    return accepted;
}

}  // namespace gvmotto
