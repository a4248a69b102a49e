// Text helpers of the converters' per-line path: they fill a string the
// caller keeps, so its room is reused from line to line.
#pragma once
#include <string>
#include <string_view>

namespace gvn::convert {

// `in` without blanks at either end; no copy.
inline std::string_view TrimmedView(std::string_view in) {
    size_t b = 0, e = in.size();
    while (b < e && in[b] == ' ') ++b;
    while (e > b && in[e - 1] == ' ') --e;
    return in.substr(b, e - b);
}

// `out` = `in` with a..z upper-cased (what host::Upper gives).
inline void UpperInto(std::string& out, std::string_view in) {
    out.assign(in);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
}

}  // namespace gvn::convert
