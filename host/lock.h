// One session per directory: an exclusive lock held with flock on a lock
// file in the directory. The kernel drops it when the process ends, however
// it ends, so a kill leaves no stale lock behind.
#pragma once
#include <string>

namespace host {

class DirectoryLock {
public:
    // The lock file's name in the locked directory. It stays there after
    // the lock is released: removing it would let two sessions lock two
    // different files under one name.
    static constexpr const char* kFileName = "GVNLOCK.LCK";

    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Takes the lock of DOS directory `dos_dir`; false when another holder
    // (another process, or another DirectoryLock here) has it. A directory
    // that cannot hold the lock file throws its run-time error; on a file
    // system that keeps no locks, or in a directory this user cannot write
    // to and no lock file is in, the lock is taken without excluding anyone.
    bool TryLock(const std::string& dos_dir);
    void Unlock();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace host
