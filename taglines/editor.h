// The utility's front to the field editor: fields laid out by the caller,
// the help frame drawn around them.
#pragma once
#include <string>
#include <vector>

#include "taglines/motto.h"

namespace gvmotto {

struct EditSpec {
    int row = 1, col = 1, len = 1;
    std::string text;
    int kind = 0;
    int lock = 0;
};

void EditorHelpFrame(Motto& m);
// Edits the fields in place; false when the user left with Esc.
bool EditFields(Motto& m, std::vector<EditSpec>& fields);
// The help frame, the edit, then a clear screen.
bool EditorScreen(Motto& m, std::vector<EditSpec>& fields);

}  // namespace gvmotto
