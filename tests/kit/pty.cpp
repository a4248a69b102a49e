/*
 * Runs a program on a pseudo-terminal and plays the terminal's part from the master side. What the
 * program writes gathers in out_, which is searched from mark_ on; the waiting methods keep
 * reading while they wait, so that the program does not block on a full terminal buffer. status_
 * stays negative until the exit status has been collected, which tells the later calls and the
 * destructor whether there is still a child to wait for.
 */
#include "tests/kit/pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "tests/kit/kit.h"

namespace kit {
namespace {

using Clock = std::chrono::steady_clock;

// Negative once the deadline has passed.
double Left(Clock::time_point deadline) {
    return std::chrono::duration<double>(deadline - Clock::now()).count();
}

Clock::time_point After(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

PtyProgram::PtyProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::string& cwd, int cols, int rows, const std::string& drives) {
    // Without a drive map, C: is the directory the program starts in.
    const std::string drive_map = drives.empty() ? "C=" + cwd : drives;
    std::string exe = ProgramPath(program);
    std::vector<std::string> argv_s{exe};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_s) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The size is given at the fork, so the program's first query already sees it.
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
        // Status 126 means the directory could not be entered, 127 that the program could not be
        // executed. _exit keeps the child from running the test process's exit handlers and
        // flushing its copied buffers.
        if (::chdir(cwd.c_str()) != 0) ::_exit(126);
        ::unsetenv("GVN_KEYS");
        ::unsetenv("GVN_VIDEO_FD");
        ::unsetenv("GVN_TERM_OWNED");
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("GVN_DRIVES", drive_map.c_str(), 1);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
}

PtyProgram::~PtyProgram() {
    // Once the status is collected the pid may belong to another process, so it is signalled only
    // before that.
    if (status_ < 0 && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::kill(pid_, SIGCONT);
        int ws;
        ::waitpid(pid_, &ws, 0);
    }
    if (master_ >= 0) ::close(master_);
}

void PtyProgram::Type(const std::string& bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
        // A write may take only part of the bytes, so the loop goes on from there; a failed one
        // drops the rest.
        ssize_t n = ::write(master_, bytes.data() + off, bytes.size() - off);
        if (n <= 0) return;
        off += static_cast<size_t>(n);
    }
}

void PtyProgram::Resize(int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(master_, TIOCSWINSZ, &ws);
}

void PtyProgram::Signal(int sig) { ::kill(pid_, sig); }

void PtyProgram::Drain(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    // After the program is gone, poll returns at once, so the branch below that reads nothing
    // sleeps out the timeout itself; otherwise the waiting loops would spin.
    if (::poll(&p, 1, timeout_ms) <= 0) return;
    char buf[4096];
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) out_.append(buf, static_cast<size_t>(n));
    else if (timeout_ms > 0) ::usleep(static_cast<useconds_t>(timeout_ms) * 1000);  // EOF or EIO: the program is gone
}

bool PtyProgram::WaitFor(const std::string& needle, double seconds) {
    auto deadline = After(seconds);
    // Searching the gathered text again finds a needle split between two reads, and text already
    // there is found even with no time left.
    while (out_.find(needle, mark_) == std::string::npos) {
        if (Left(deadline) <= 0) return false;
        Drain(20);
    }
    return true;
}

bool PtyProgram::WaitStopped(double seconds) {
    auto deadline = After(seconds);
    while (Left(deadline) > 0) {
        int ws;
        // WUNTRACED makes waitpid report a stopped child as well as an ended one.
        pid_t r = ::waitpid(pid_, &ws, WNOHANG | WUNTRACED);
        if (r == pid_ && WIFSTOPPED(ws)) return true;
        if (r == pid_) {
            // This wait has used up the child's exit, so the status is kept for WaitExit and the
            // destructor.
            status_ = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
            return false;
        }
        Drain(20);
    }
    return false;
}

int PtyProgram::WaitExit(double seconds) {
    auto deadline = After(seconds);
    while (status_ < 0 && Left(deadline) > 0) {
        int ws;
        pid_t r = ::waitpid(pid_, &ws, WNOHANG);
        if (r == pid_ && (WIFEXITED(ws) || WIFSIGNALED(ws)))
            status_ = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
        else
            Drain(20);
    }
    // Takes up output still waiting after the exit, one read of at most 4096 bytes, without
    // sleeping.
    Drain(0);
    return status_;
}

bool PtyProgram::Canonical() const {
    // Zeroed first, so a failed query answers false.
    termios t{};
    ::tcgetattr(master_, &t);
    return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
}

}  // namespace kit
