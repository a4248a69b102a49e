/*
 * Cuts a long text in place, so callers print it after this call.
 */
#include "common/centertext.h"

#include "host/basic.h"

namespace gvn {

int PlaceCentred(std::string& text, size_t cut_to) {
    if (text.size() >= 72) {
        text.resize(cut_to);
        return 4;
    }
    return host::CenterColumn(static_cast<int>(text.size()));
}

}  // namespace gvn
