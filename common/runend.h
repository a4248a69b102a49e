// The end of a program that has no error handler of its own: a run-time
// error stops it with the run time's message on the bottom row.
#pragma once
#include <cstdint>
#include <string>

#include "host/errors.h"
#include "host/files.h"

namespace gvn {

// Prints "Error <n>: <text>" on row 25 and ends the program (status 1).
// Output files the caller had open are closed by the program's end.
[[noreturn]] void EndOnRuntimeError(const host::RuntimeError& e);

// An output a run appends to, given back as the run found it when the run
// fails: what the run had written is cut off again, so that the same files
// can be converted once more without doubling anything.
class AppendedOutput {
public:
    explicit AppendedOutput(const std::string& dos_path);  // notes the length
    // Closes `out` (its errors no longer matter) and cuts the file back.
    void GiveBack(host::TextOut* out) const;
private:
    std::string path_;
    int64_t length_ = 0;
};

}  // namespace gvn
