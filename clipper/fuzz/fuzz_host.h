// The host as the clipper's fuzz entries run it: headless, a fixed clock,
// drive C: a fresh temporary directory that is also the start directory.
#pragma once
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/program.h"

namespace fuzz {

// Returns the host directory mapped as C:, removed at exit.
inline std::string StartHost(const char* name) {
    static std::string root;
    std::string tmpl = std::string("/tmp/") + name + "-XXXXXX";
    if (!::mkdtemp(tmpl.data())) std::abort();
    root = tmpl;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    });
    if (::chdir(root.c_str()) != 0) std::abort();
    ::setenv("GVN_KEYS", "", 1);
    ::setenv("GVN_DRIVES", ("C=" + root).c_str(), 1);
    ::setenv("GVN_CLOCK", "2026-12-25 10:00:00", 1);
    ::unsetenv("GVN_SCREEN");
    ::unsetenv("GVN_SCREEN_LOG");
    // host::Start takes the fatal and stop signals for itself; the fuzzer
    // and the sanitizers need theirs back.
    const int sigs[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTERM, SIGHUP, SIGINT};
    struct sigaction old[8];
    for (int i = 0; i < 8; ++i) ::sigaction(sigs[i], nullptr, &old[i]);
    char program[] = "gvreap";
    char* argv[] = {program, nullptr};
    host::Start(1, argv);
    for (int i = 0; i < 8; ++i) ::sigaction(sigs[i], &old[i], nullptr);
    return root;
}

}  // namespace fuzz
