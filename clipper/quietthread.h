// Threads beside the clipper's own that take no signals: those are for the
// program's thread, which restores the terminal and takes the crash step.
#pragma once
#include <pthread.h>
#include <signal.h>

#include <thread>
#include <utility>

namespace gvn::reap {

template <class F>
std::jthread QuietThread(F&& f) {
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    std::jthread t;
    try {
        t = std::jthread(std::forward<F>(f));
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        throw;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return t;
}

}  // namespace gvn::reap
