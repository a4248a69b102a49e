// Code page 437 <-> Unicode for the terminal and the screen dumps.
#pragma once
#include <cstdint>
#include <string>

namespace host {

char32_t Cp437ToUnicode(uint8_t b);
void AppendUtf8(std::string& out, char32_t cp);
// The CP437 byte for a Unicode character, or -1 when it has none.
int UnicodeToCp437(char32_t cp);

}  // namespace host
