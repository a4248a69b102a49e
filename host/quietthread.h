// Threads beside a program's own that take no signals: those are for the
// program's thread, which restores the terminal and takes the crash step.
#pragma once
#include <functional>
#include <thread>

namespace host {

// Starts `body` on a new thread with every signal blocked; the caller's
// mask is as it was when this returns or throws (std::system_error when no
// thread can be started).
std::jthread QuietThread(std::function<void()> body);

}  // namespace host
