/*
 * Carries a process from the start of main to its exit around one block of shared screen state.
 * Start builds the command tail, attaches or creates that block, brings up the console and the DOS
 * layer, and only then installs the exit, terminate and signal hooks. A normal end goes through
 * Finish, which shuts the console down and dumps the screen once; a fatal signal bypasses it,
 * restores the terminal and ends the process. Other modules reach the state through g_state_ptr,
 * which points at a private fallback until AttachState has run.
 */
#include "host/program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "host/program_internal.h"
#include "host/shared_state.h"
#include "host/video.h"

namespace host {
namespace detail {

void InitVideoMemory(SharedState& s);
void InitConsole(bool headless, const char* script);
void ShutdownConsole();
void EmergencyRestore();
void InitDos();
extern volatile sig_atomic_t g_interrupt;
extern volatile sig_atomic_t g_terminal_lost;
extern std::string g_interrupt_key;
extern bool g_ctrl_c_is_key;

namespace {

constexpr uint32_t kMagic = 0x4756'4E31;  // "GVN1"
constexpr uint32_t kVersion = 1;

// Null until AttachState has settled on a state; a second call sees it set and returns at once.
SharedState* g_state = nullptr;
SharedState g_fallback;  // before Start (unit tests of the helpers)

}  // namespace

SharedState* g_state_ptr = &g_fallback;

namespace {
std::string g_tail;
std::string g_name;
bool g_started = false;
bool g_ended = false;
bool g_end_throws = false;  // EndThrows
int g_wait_count = 0;

// Does nothing when the variable is unset or empty or the file cannot be opened. Appending puts a
// separator with a running count before each dump; otherwise the file is replaced.
void DumpTo(const char* var, bool append) {
    const char* path = std::getenv(var);
    if (!path || !*path) return;
    FILE* f = std::fopen(path, append ? "ab" : "wb");
    if (!f) return;
    std::string dump = DumpScreen();
    if (append) {
        std::string sep = "----- " + g_name + " wait " + std::to_string(++g_wait_count) + " -----\n";
        std::fwrite(sep.data(), 1, sep.size(), f);
    }
    std::fwrite(dump.data(), 1, dump.size(), f);
    std::fclose(f);
}

void Finish() {
    // End calls this directly and std::exit then runs it again as the atexit hook, so g_ended lets
    // only the first call through.
    if (!g_started || g_ended) return;
    g_ended = true;
    ShutdownConsole();
    DumpTo("GVN_SCREEN", false);
}

void OnTerminate(int sig) {
    if (sig == SIGHUP) g_terminal_lost = 1;
    // With a key registered the handler only raises a flag and the program goes on; without one
    // the process ends here, SIGTERM (15) giving status 143.
    if (!g_interrupt_key.empty()) {
        g_interrupt = 1;
        return;
    }
    EmergencyRestore();
    ::_exit(128 + sig);
}

void OnFatal(int sig) {
    // Once the default action is back, raising the signal again ends the process by that signal,
    // so the parent sees the real cause and not an ordinary exit status.
    EmergencyRestore();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void OnUncaught() {
    // The console goes down before the message is printed, so the text is not written into the
    // program's screen.
    Finish();
    try {
        if (auto e = std::current_exception()) std::rethrow_exception(e);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", g_name.c_str(), e.what());
    } catch (...) {
    }
    std::_Exit(1);
}

}  // namespace


void AttachState() {
    if (g_state) return;
    if (const char* fd_text = std::getenv("GVN_VIDEO_FD")) {
        int fd = std::atoi(fd_text);
        struct stat st{};
        // An inherited number counts only when it lies above the standard streams, is open and has
        // exactly the size of SharedState; magic and version must then match too. Any miss falls
        // through to a new state.
        if (fd > 2 && ::fstat(fd, &st) == 0 && st.st_size == static_cast<off_t>(sizeof(SharedState))) {
            void* p = ::mmap(nullptr, sizeof(SharedState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (p != MAP_FAILED) {
                auto* s = static_cast<SharedState*>(p);
                if (s->magic == kMagic && s->version == kVersion) {
                    g_state = s;
                    g_state_ptr = s;
                    return;
                }
                ::munmap(p, sizeof(SharedState));
            }
        }
    }
    // The first program of a run makes the PC: a memory file its children inherit.
    int fd = ::memfd_create("gvn-video", 0);
    void* p = MAP_FAILED;
    // The video memory is no file of the user's: a file-size limit (a disk
    // made "full") must not take it away, or the programs a run starts
    // would each get a screen and a key script of their own.
    rlimit fsize{};
    bool lifted = ::getrlimit(RLIMIT_FSIZE, &fsize) == 0 && fsize.rlim_cur != RLIM_INFINITY &&
                  fsize.rlim_cur < sizeof(SharedState);
    // The soft limit rises to the hard one just for ftruncate and is put back below. If the hard
    // limit is too low as well, ftruncate fails and the private fallback is used.
    if (lifted) {
        rlimit up{fsize.rlim_max, fsize.rlim_max};
        lifted = ::setrlimit(RLIMIT_FSIZE, &up) == 0;
    }
    if (fd >= 0 && ::ftruncate(fd, sizeof(SharedState)) == 0)
        p = ::mmap(nullptr, sizeof(SharedState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (lifted) ::setrlimit(RLIMIT_FSIZE, &fsize);
    if (p == MAP_FAILED) {
        g_state = &g_fallback;
    } else {
        g_state = static_cast<SharedState*>(p);
        ::setenv("GVN_VIDEO_FD", std::to_string(fd).c_str(), 1);
    }
    g_state_ptr = g_state;
    std::memset(g_state, 0, sizeof(SharedState));
    g_state->magic = kMagic;
    g_state->version = kVersion;
    InitVideoMemory(*g_state);
    // GVN_CLOCK is read only by the process that sets up the state; one that attaches takes the
    // clock as it stands in the mapping.
    if (const char* c = std::getenv("GVN_CLOCK")) {
        double t;
        if (ParseClock(c, t)) {
            g_state->clock_virtual = 1;
            g_state->clock_now = t;
        }
    }
}

void ScreenLogAtWait() { DumpTo("GVN_SCREEN_LOG", true); }

void ScriptExhausted() {
    std::fprintf(stderr, "%s: key script exhausted\n", g_name.c_str());
    End(3);
}

const std::string& ProgramName() { return g_name; }

void EndThrows(bool on) { g_end_throws = on; }

}  // namespace detail

using namespace detail;

std::string Start(int argc, char** argv) {
    const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    g_name = argc > 0 ? (slash ? slash + 1 : argv[0]) : "gvn";
    // A single argument is kept byte for byte, so " a  b" handed over by Shell keeps its blanks;
    // separate arguments a and b become "a b".
    if (argc == 2) {
        g_tail = argv[1];
    } else {
        g_tail.clear();
        for (int i = 1; i < argc; ++i) {
            if (i > 1) g_tail += ' ';
            g_tail += argv[i];
        }
    }
    ::signal(SIGXFSZ, SIG_IGN);  // a file-size limit reads as a full disk
    ::signal(SIGPIPE, SIG_IGN);
    // Every DOS path starts from here: a directory that is gone or cannot
    // be read must never turn into the host's root.
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd) || ::access(".", R_OK | X_OK) != 0) {
        std::fprintf(stderr, "%s: the start directory cannot be determined (%s): start the program in a "
                     "directory that exists and can be read\n", g_name.c_str(), std::strerror(errno));
        std::exit(2);
    }
    // SIGXFSZ has to be ignored by now: an ftruncate past the limit then returns an error and does
    // not kill the process.
    AttachState();
    const char* keys = std::getenv("GVN_KEYS");
    try {
        // Being set is what counts: an empty GVN_KEYS still selects headless mode.
        InitConsole(keys != nullptr, keys);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "%s: %s\n", g_name.c_str(), e.what());
        std::exit(2);
    }
    InitDos();
    // Set only after console and DOS are up; the exits with status 2 above therefore never reach
    // the work in Finish.
    g_started = true;
    std::atexit(Finish);
    std::set_terminate(OnUncaught);
    struct sigaction sa{};
    sa.sa_handler = OnTerminate;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGHUP, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGQUIT, &sa, nullptr);
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, OnFatal);
    return g_tail;
}

const std::string& CommandTail() { return g_tail; }
bool Headless() { return IsHeadless(); }

void End(int status) {
    // Thrown before Finish, so the console stays up for a harness that goes on to further steps.
    if (g_end_throws) throw detail::ProgramEnded{status};
    Finish();
    std::exit(status);
}

void InterruptsAsKey(const std::string& key) { g_interrupt_key = key; }

void CtrlCAsKey() { g_ctrl_c_is_key = true; }

}  // namespace host
