/*
 * Runs the picker on the text host::Start returns and ends the program with its status; a
 * RuntimeError, bad_alloc or other std::exception from it becomes a number for ErrorHandler.
 */
#include <new>
#include <stdexcept>

#include "host/errors.h"
#include "host/program.h"
#include "picker/picker.h"

int main(int argc, char** argv) {
    std::string tail = host::Start(argc, argv);
    gvpick::PickState state;
    int status = 0;
    try {
        status = gvpick::RunPicker(state, tail);
    } catch (const host::RuntimeError& e) {
        gvpick::ErrorHandler(e.number());
    } catch (const std::bad_alloc&) {
        gvpick::ErrorHandler(host::kErrOutOfMemory);
    } catch (const std::exception&) {
        gvpick::ErrorHandler(host::kErrIllegalCall);
    }
    host::End(status);
}
