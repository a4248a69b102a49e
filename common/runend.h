// The end of a program that has no error handler of its own: a run-time
// error stops it with the run time's message on the bottom row.
#pragma once
#include "host/errors.h"

namespace gvn {

// Prints "Error <n>: <text>" on row 25 and ends the program (status 1).
// Output files the caller had open are closed by the program's end.
[[noreturn]] void EndOnRuntimeError(const host::RuntimeError& e);

}  // namespace gvn
