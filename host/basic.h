// Number texts as the programs print them.
#pragma once
#include <string>
#include <string_view>

namespace host {

// Rounds to the nearest whole number, a half to the even neighbour.
long long RoundEven(double v);
// Number as text: a blank in place of a plus sign ("5" -> " 5", "-2" -> "-2"),
// single precision (7 significant digits), no trailing zeros.
std::string NumText(double v);
// NumText(v) appended to `out`; a whole number is written without a
// temporary string.
void AppendNumText(std::string& out, double v);
// A number printed as an item: NumText + one blank.
std::string NumItem(double v);
// The number as text without the sign blank ("5").
std::string NumPlain(double v);
// PRINT USING with a numeric picture: "##,###,###", "#,###.###", "###".
// A value too wide gets a leading "%".
std::string Using(std::string_view picture, double v);
// Start column of a text centred on column 40: RoundEven(40 - len / 2).
int CenterColumn(int len);
// Reads a number the way VAL does: leading blanks, stops at the first
// character that cannot belong to a number, 0 when none.
double Val(std::string_view text);

// `s` without blanks at its end, its start or both; views, no copy.
inline std::string_view RTrimmed(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}
inline std::string_view LTrimmed(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && s[b] == ' ') ++b;
    return s.substr(b);
}
inline std::string_view Trimmed(std::string_view s) { return LTrimmed(RTrimmed(s)); }

std::string Upper(std::string_view s);   // ASCII letters only
// Upper-cases a..z of `n` bytes from `in` into `out` (the two may be one).
void UpperCopy(char* out, const char* in, size_t n);
std::string Lower(std::string_view s);
std::string RTrim(std::string_view s);    // blanks
std::string LTrim(std::string_view s);
std::string Trim(std::string_view s);
std::string Pad(std::string_view s, size_t width);  // blank-pad or cut
// 1-based position of `needle` in `hay` from `start`, 0 when absent (INSTR).
int InStr(std::string_view hay, std::string_view needle, int start = 1);

}  // namespace host
