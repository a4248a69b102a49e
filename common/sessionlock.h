// One session per directory for every program: the lock a program takes on
// the directory whose files it changes, before it reads or writes any of
// them, and the refusal a second session gets.
#pragma once
#include <string>

#include "host/lock.h"

namespace gvn {

// The refusal's text, as the clipper and every other program show it.
std::string SessionInUseText(const std::string& dos_dir);

// Takes `lock` on DOS directory `dos_dir`. When another session holds it,
// shows "Another session is using <dir> - end it first", waits for a key
// and ends the program (status 1) with nothing touched. A directory that
// cannot hold the lock file throws its run-time error, as any open does.
void LockSessionOrEnd(host::DirectoryLock& lock, const std::string& dos_dir);

// The same when `dos_dir` is a directory; a missing one (nothing in it to
// change) is left to the program's own "Bad path" step, with no lock taken.
void LockSessionIfThereOrEnd(host::DirectoryLock& lock, const std::string& dos_dir);

}  // namespace gvn
