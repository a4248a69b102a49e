// GVAMEND: the companion editor of the recipes the clipper saved or failed.
#include <new>

#include "editor/amend.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"

int main(int argc, char** argv) {
    host::Start(argc, argv);
    // A hang-up or kill request leaves a recovery file, as Alt-Q does.
    host::InterruptsAsKey(host::Alt('Q'));
    static gvn::amend::Amend s;
    try {
        try {
            gvn::amend::RunEditor(s);
        } catch (const host::RuntimeError& e) {
            gvn::amend::ErrorHandler(s, e.number());
        } catch (const std::bad_alloc&) {
            gvn::amend::ErrorHandler(s, host::kErrOutOfMemory);
        }
    } catch (const host::RuntimeError&) {
    }
    host::End(0);
}
