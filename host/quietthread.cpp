#include "host/quietthread.h"

#include <pthread.h>
#include <signal.h>

#include <utility>

namespace host {

std::jthread QuietThread(std::function<void()> body) {
    // The new thread inherits the mask in force when it starts.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    std::jthread t;
    try {
        t = std::jthread(std::move(body));
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        throw;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return t;
}

}  // namespace host
