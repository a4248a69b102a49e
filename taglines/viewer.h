// Steps the tagline and origin viewers share.
#pragma once
#include <functional>
#include <string>

#include "taglines/motto.h"

namespace gvmotto {

void StartViewer(Motto& m, int count);  // tags clear, first page, column 1
// The page and the cursor brought back onto the base: top below the count,
// the cursor on a record (row 1 when there is none).
void KeepOnRecords(Viewer& v);
// The record a key acts on: top + row, 0 with an empty base.
int CurrentRecord(const Viewer& v);
std::string FromLeft(const std::string& line, int left);  // 78 characters from `left`
// The cursor row in scheme 2 with the first `find` in it in scheme 6.
void PutHighlighted(Motto& m, int row, const std::string& shown, const std::string& find);
void MarkTag(Motto& m, int page_row);
// A prompt on the row below the cursor; true for Y.
bool AskYes(Motto& m, int col, const std::string& text);
// The delete prompt and its 5-second wait; true unless Esc stopped it.
bool ConfirmDelete(Motto& m, const std::string& text);
// Esc between records of a search: its message, true to stop.
bool EscBetweenRecords(Motto& m);

// What a viewer does with its records; the cycle of keys and commands is
// the same for both.
struct ViewerOps {
    std::function<void()> paint;
    std::function<void()> edit;
    std::function<void(int n)> blank;  // delete record n (write blanks over it)
    std::function<void(bool again)> search;
    std::string delete_prompt;
};
// Runs the viewer until Esc; leaves through the restart path.
Next ViewerCycle(Motto& m, const ViewerOps& ops);

}  // namespace gvmotto
