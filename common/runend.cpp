#include "common/runend.h"

#include "host/basic.h"
#include "host/program.h"
#include "host/video.h"

namespace gvn {

void EndOnRuntimeError(const host::RuntimeError& e) {
    host::Color(7, 0);
    host::Locate(25, 1);
    host::Print("Error" + host::NumText(e.number()) + ": " + e.what());
    host::End(1);
}

}  // namespace gvn
