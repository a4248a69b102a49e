// Text helpers of the converters' per-line path: they fill a string the
// caller keeps, so its room is reused from line to line.
#pragma once
#include <string>
#include <string_view>

#include "host/basic.h"

namespace gvn::convert {

using host::LTrimmed;
using host::Trimmed;

// `out` = `in` with a..z upper-cased (what host::Upper gives).
inline void UpperInto(std::string& out, std::string_view in) {
    out.resize(in.size());
    host::UpperCopy(out.data(), in.data(), in.size());
}

}  // namespace gvn::convert
