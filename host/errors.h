// Run-time errors as the programs know them: one number per failure,
// mapped from the host system's errors in one place.
#pragma once
#include <stdexcept>
#include <string>

namespace host {

enum ErrNo : int {
    kErrIllegalCall = 5,
    kErrOverflow = 6,
    kErrOutOfMemory = 7,
    kErrSubscript = 9,
    kErrBadFileNumber = 52,
    kErrFileNotFound = 53,
    kErrBadFileMode = 54,
    kErrFileAlreadyOpen = 55,
    kErrDeviceIO = 57,
    kErrFileExists = 58,
    kErrBadRecordLength = 59,
    kErrDiskFull = 61,
    kErrInputPastEnd = 62,
    kErrBadRecordNumber = 63,
    kErrBadFileName = 64,
    kErrTooManyFiles = 67,
    kErrPermissionDenied = 70,
    kErrDiskNotReady = 71,
    kErrRenameAcrossDisks = 74,
    kErrPathFileAccess = 75,
    kErrPathNotFound = 76,
};

// Thrown by every host service that fails; `number` is the run-time error
// number that error handlers hand to GVFAULT.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& detail);
    int number() const { return number_; }
private:
    int number_;
};

// errno -> run-time error number (ENOENT -> 53, ENOSPC -> 61, ...).
int ErrorFromErrno(int err, bool path_part_missing = false);
[[noreturn]] void ThrowErrno(const std::string& what, int err);

}  // namespace host
