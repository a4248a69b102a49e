// What the clipper's interruption tests share: gvreap started in the
// background (for signals and kills at chosen moments, or a file-size cap),
// and the checks that every record in an output file is whole.
#pragma once
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "clipper/tests/gvreap_fixture.h"

namespace reap_test {

inline constexpr const char* kMm = "MM__1225.26";

inline std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return s;
}

inline std::string RTrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Every record of a Meal-Master output file is whole: it begins with its
// header line and ends with the end line; only banner lines lie between.
inline void ExpectWholeRecords(const std::string& mm) {
    if (mm.empty()) return;
    ASSERT_EQ(mm.substr(mm.size() - 2), "\r\n") << "the file ends inside a line";
    bool inside = false;
    int records = 0;
    for (const std::string& line : Lines(mm)) {
        if (!inside) {
            if (line.rfind("MMMMM----- Recipe via", 0) == 0) {
                inside = true;
                ++records;
            } else {
                EXPECT_EQ(line.rfind("Opened for Append by GVN", 0), 0u) << "outside a record: " << line;
            }
        } else if (line == "MMMMM") {
            inside = false;
        }
    }
    EXPECT_FALSE(inside) << "the last of " << records << " records is cut short";
}

// Every converted recipe of a QuikBook file is whole: its export lines
// begin and end it, in turn, and the file ends with a line end.
inline void ExpectWholeExports(const std::string& qb) {
    ASSERT_FALSE(qb.empty());
    ASSERT_EQ(qb.substr(qb.size() - 2), "\r\n") << "the file ends inside a line";
    bool inside = false;
    int records = 0;
    for (const std::string& line : Lines(qb)) {
        if (line.rfind("-Begin Recipe Export", 0) == 0) {
            EXPECT_FALSE(inside) << "record " << records << " has no end";
            inside = true;
            ++records;
        } else if (line.rfind("-End Recipe Export-", 0) == 0) {
            EXPECT_TRUE(inside) << "an end without its beginning after record " << records;
            inside = false;
        }
    }
    EXPECT_FALSE(inside) << "the last of " << records << " records is cut short";
    EXPECT_GT(records, 0);
}

// gvreap started in the background, for signals at chosen moments.
struct Child {
    pid_t pid = -1;
    int Wait() {
        int ws = 0;
        ::waitpid(pid, &ws, 0);
        pid = -1;
        return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    }
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            Wait();
        }
    }
};

class Robust : public Clipper {
protected:
    // Starts gvreap with the key script; `file_limit` > 0 caps every file
    // it writes (the disk is "full" there). `watched`: see StartWatched.
    void Start(Child& c, const std::string& keys, rlim_t file_limit = 0,
               const std::string& bin = kit::BinDir(), bool watched = false) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string v = *e;
            if (v.rfind("GVN_", 0) == 0 && v.rfind("GVN_SHARED_DIR=", 0) != 0) continue;
            env.push_back(v);
        }
        env.push_back("GVN_KEYS=" + keys);
        env.push_back("GVN_DRIVES=C=" + t.path());
        env.push_back("GVN_CLOCK=2026-12-25 10:00:00");
        env.push_back("GVN_SCREEN=" + (t / "screen.txt"));
        std::vector<char*> envp;
        for (auto& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string exe = bin + "/gvreap";
        c.pid = ::fork();
        ASSERT_GE(c.pid, 0);
        if (c.pid == 0) {
            if (::chdir(t.path().c_str()) != 0) ::_exit(120);
            int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            if (file_limit > 0) {
                rlimit rl{file_limit, file_limit};
                ::setrlimit(RLIMIT_FSIZE, &rl);
            }
            if (watched) {
                ::sched_setaffinity(0, sizeof watch_cpu_, &watch_cpu_);
                sched_param idle{};
                ::sched_setscheduler(0, SCHED_IDLE, &idle);
            }
            char* argv[] = {const_cast<char*>("gvreap"), nullptr};
            ::execve(exe.c_str(), argv, envp.data());
            ::_exit(121);
        }
    }

    int64_t MmSize() {
        std::error_code ec;
        auto n = std::filesystem::file_size(t / ("REC/" + std::string(kMm)), ec);
        return ec ? -1 : int64_t(n);
    }

    // Waits until the Meal-Master file holds `bytes`; false when the run
    // ended first.
    bool WaitForOutput(Child& c, int64_t bytes) {
        for (int i = 0; i < 200000; ++i) {
            if (MmSize() >= bytes) return true;
            int ws = 0;
            if (::waitpid(c.pid, &ws, WNOHANG) == c.pid) {
                c.pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return false;
    }

    // Starts gvreap to be looked at with StopWhen: on this thread's CPU as
    // an idle-class task, which this thread displaces the moment it wakes,
    // so however busy the machine, the run goes only a short way between
    // looks.
    void StartWatched(Child& c, const std::string& keys) {
        ::sched_getaffinity(0, sizeof own_cpus_, &own_cpus_);
        CPU_ZERO(&watch_cpu_);
        CPU_SET(::sched_getcpu(), &watch_cpu_);
        ::sched_setaffinity(0, sizeof watch_cpu_, &watch_cpu_);
        Start(c, keys, 0, kit::BinDir(), true);
    }

    // Stops the watched run again and again until `state` holds while it
    // stands still, and leaves it stopped there; false when the run ended
    // first.
    bool StopWhen(Child& c, const std::function<bool()>& state) {
        bool held = false;
        while (!held) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ::kill(c.pid, SIGSTOP);
            int ws = 0;
            if (::waitpid(c.pid, &ws, WUNTRACED) != c.pid || !WIFSTOPPED(ws)) {
                c.pid = -1;
                break;
            }
            held = state();
            if (!held) ::kill(c.pid, SIGCONT);
        }
        ::sched_setaffinity(0, sizeof own_cpus_, &own_cpus_);
        return held;
    }

    void ClearOutput() {
        std::filesystem::remove_all(t / "REC");
        kit::MakeDirs(t / "REC");
    }

    std::string Screen() { return kit::ReadBytes(t / "screen.txt"); }

    cpu_set_t own_cpus_{}, watch_cpu_{};
};

}  // namespace reap_test
