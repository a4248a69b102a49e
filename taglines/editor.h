// The utility's front to the field editor: fields laid out by the caller,
// the help frame drawn around them.
#pragma once
#include <string>
#include <vector>

#include "common/fieldeditor.h"
#include "taglines/motto.h"

namespace gvmotto {

void EditorHelpFrame(Motto& m);
// Edits the fields in place; false when the user left with Esc.
bool EditFields(Motto& m, std::vector<gvn::EditorField>& fields);
// The help frame, the edit, then a clear screen.
bool EditorScreen(Motto& m, std::vector<gvn::EditorField>& fields);

}  // namespace gvmotto
