#include "host/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "host/dos.h"
#include "host/errors.h"

namespace host {

DirectoryLock::~DirectoryLock() { Unlock(); }

bool DirectoryLock::TryLock(const std::string& dos_dir) {
    Unlock();
    std::string dos = dos_dir;
    if (dos.empty() || dos.back() != '\\') dos += '\\';
    dos += kFileName;
    std::string path = HostPath(dos);
    // Never through a planted link; not handed to the programs started.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // A directory this user cannot write to: the lock file another
        // session made there still locks; without one there is nothing in
        // it this session could change, and nobody to exclude.
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) return true;
    }
    if (fd < 0) ThrowErrno("lock " + dos, errno);
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r < 0 && errno == EINTR);
    // A file system that keeps no locks cannot refuse anyone: the session
    // goes on as it would without the lock.
    if (r < 0 && errno != ENOLCK && errno != EOPNOTSUPP) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return false;
        ThrowErrno("lock " + dos, err);
    }
    fd_ = fd;
    return true;
}

void DirectoryLock::Unlock() {
    if (fd_ < 0) return;
    ::close(fd_);  // releases the flock
    fd_ = -1;
}

}  // namespace host
