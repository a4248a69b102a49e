// Conversion points of the clips when the converters are not built in:
// nothing is converted.
#include "clipper/reap.h"

namespace gvn::reap {

void ConvertToQuikBook(Session& s, Layout l) {
    (void)s;
    (void)l;
}

void ConvertToMealMaster(Session& s, Layout l, bool copy_of_buffer) {
    (void)s;
    (void)l;
    (void)copy_of_buffer;
}

}  // namespace gvn::reap
