/*
 * Turns the host system's errno values into the run-time error numbers the programs handle, and
 * throws them as RuntimeError with a readable text.
 */
#include "host/errors.h"

#include <cerrno>
#include <cstring>

namespace host {

RuntimeError::RuntimeError(int number, const std::string& detail)
    : std::runtime_error(detail), number_(number) {}

// The flag matters for ENOENT alone: with it set the result is 76, without it 53.
int ErrorFromErrno(int err, bool path_part_missing) {
    switch (err) {
    case ENOENT: return path_part_missing ? kErrPathNotFound : kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return kErrDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return kErrPermissionDenied;
    case EEXIST:
    case ENOTEMPTY:
    case EISDIR: return kErrPathFileAccess;
    case EMFILE:
    case ENFILE: return kErrTooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return kErrBadFileName;
    case EXDEV: return kErrRenameAcrossDisks;
    case EIO: return kErrDeviceIO;
    case ENOMEM: return kErrOutOfMemory;
    case ENXIO:
    case ENODEV: return 68;
    // An errno not listed above, such as ELOOP, becomes 75.
    default: return kErrPathFileAccess;
    }
}

void ThrowErrno(const std::string& what, int err) {
    throw RuntimeError(ErrorFromErrno(err), what + ": " + std::strerror(err));
}

}  // namespace host
