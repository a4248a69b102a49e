// Text helpers of the converters' per-line path: they fill a string the
// caller keeps, so its room is reused from line to line.
#pragma once
#include <string>
#include <string_view>

#include "clipper/scan.h"
#include "host/basic.h"

namespace gvn::convert {

using host::LTrimmed;
using host::Trimmed;

// The substring and prefix tests of every line, through the clipper's
// vectorised search: find() stops at each byte equal to the needle's first.
inline bool Holds(std::string_view hay, const reap::Needle& needle) { return reap::Has(hay, needle); }
inline bool StartsWith(std::string_view s, std::string_view p) { return reap::BeginsWith(s, p); }

// 1-based place of the first `c` in `s`, 0 when none: InStr of one
// character, without memmem.
inline int InStrOf(std::string_view s, char c) {
    const size_t p = s.find(c);
    return p == std::string_view::npos ? 0 : int(p) + 1;
}

// `out` = `in` with a..z upper-cased (what host::Upper gives).
inline void UpperInto(std::string& out, std::string_view in) {
    out.resize(in.size());
    host::UpperCopy(out.data(), in.data(), in.size());
}

}  // namespace gvn::convert
