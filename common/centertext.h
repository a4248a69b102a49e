// Where a centred text starts, as the utilities' own CenterMsg builds place
// it: a text of 72 or more characters is cut and printed from column 4,
// a shorter one centred on column 40.
#pragma once
#include <string>

namespace gvn {

// Cuts `text` to `cut_to` when it has 72 or more characters; returns its
// start column.
int PlaceCentred(std::string& text, size_t cut_to);

}  // namespace gvn
