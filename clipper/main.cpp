// GVREAP: clips the recipes out of the saved mail files of one configuration.
#include <new>

#include "clipper/reap.h"
#include "host/errors.h"
#include "host/program.h"

int main(int argc, char** argv) {
    host::Start(argc, argv);
    static gvn::reap::Session s;
    try {
        gvn::reap::RunSession(s);
    } catch (const host::RuntimeError& e) {
        gvn::reap::ErrorHandler(s, e.number());
    } catch (const std::bad_alloc&) {
        gvn::reap::ErrorHandler(s, host::kErrOutOfMemory);
    }
    host::End(0);
}
