// Title text helpers shared by the clipper and its converters, and the
// timed wait that only Esc or Space cuts short.
#pragma once
#include <string>
#include <string_view>

#include "common/screen.h"

namespace gvn {

// Tidies a title (or a poster name, or a categories text) in place. The
// separator holds one character to blank out besides "^", "+" and "*"; it
// is left holding "^". Returns true for a word/line length error: a text
// of 3 characters or fewer gets "ERROR HERE" appended and is left so.
bool TrimTitle(std::string& work, std::string& separator);

// TrimTitle, then the case: all upper with `upper_case`, else lower case
// with a capital at the start and after each separator character (codes
// 32-47 except "'", ")" and "*"). Returns TrimTitle's error; a text
// marked "ERROR HERE" keeps its case.
bool TitleCase(std::string& work, std::string& separator, bool upper_case);
// The case step of TitleCase alone, for a text of any length.
void SetTitleCase(std::string& work, bool upper_case);

// 1-based position of the last `sep` in `text`, 0 when there is none.
int LastSeparator(std::string_view text, char sep);

// Waits `seconds` unless Esc or Space comes; ui.key keeps the last key
// read, upper-cased ("" when the time ran out).
void WaitOrKey(Ui& ui, int seconds);

}  // namespace gvn
