// A program's main starts the host each time the fuzz target runs it; the
// target is linked with host::Start wrapped, so that only the first start
// sets up the host and the later ones leave it, and the fuzzer's and the
// sanitizers' signal handlers, as they are. The tail is the one given.
#include <string>

#include "host/program.h"

std::string RealStart(int argc, char** argv) asm("__real__ZN4host5StartB5cxx11EiPPc");
std::string WrappedStart(int argc, char** argv) asm("__wrap__ZN4host5StartB5cxx11EiPPc");
std::string WrappedStart(int argc, char** argv) {
    static bool started = false;
    if (!started) {
        started = true;
        return RealStart(argc, argv);
    }
    std::string tail;
    for (int i = 1; i < argc; ++i) tail += (i > 1 ? " " : "") + std::string(argv[i]);
    return tail;
}
