#include "host/shell.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "host/basic.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/program_internal.h"
#include "host/video.h"

extern char** environ;

namespace host {

// Splits "copy a b /v" into words (blanks separate; no quoting in DOS).
std::vector<std::string> CommandWords(const std::string& s) {
    // Runs of blanks count as one separator: " a  b " gives "a" and "b". After trailing blanks j
    // equals i, and no empty word is added.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

namespace {

// What the interpreter starts by name: the suite's programs and the
// stand-ins for outside tools, nothing else that may lie in the bin
// directory.
const char* const kSuitePrograms[] = {
    "gvn",     "gvndemo", "gvreap",  "gvsetup",  "gvpick",   "gvamend", "gvwords",
    "gvpaths", "gvslots", "gvfault", "gvtitle",  "gvunarc",  "gvmotto", "gvparcel",
    "gvmend",  "gvscrub", "gvchop",  "gvnews",   "gvpkt",    "gvguide", "list",
    "rpsort",  "pkzip",   "pkunzip", "quillseq", "quayseq",  "duoseq",
};

// Keys added by AllowProgram. A function-local static is built at first use, so callers do not
// depend on the order in which globals are set up.
std::vector<std::string>& AllowedExtra() {
    static std::vector<std::string> extra;
    return extra;
}

// Compares exactly, so the argument must already have gone through ProgramKey.
bool Listed(const std::string& key) {
    for (const char* p : kSuitePrograms)
        if (key == p) return true;
    return false;
}

std::map<std::string, StandIn>& StandIns() {
    static std::map<std::string, StandIn> table;
    return table;
}

// "C:\GVN\gvfault.exe" -> "gvfault"
std::string ProgramKey(const std::string& name) {
    std::string n = name;
    size_t cut = n.find_last_of("\\/:");
    if (cut != std::string::npos) n = n.substr(cut + 1);
    std::string low = Lower(n);
    // One extension at most is dropped: "a.com.exe" becomes "a.com". A name that is nothing but
    // ".exe" stays as it is, and ProgramFile later refuses it for its dot.
    for (const char* ext : {".exe", ".com", ".bat"}) {
        size_t e = std::char_traits<char>::length(ext);
        if (low.size() > e && low.compare(low.size() - e, e, ext) == 0) {
            low.resize(low.size() - e);
            break;
        }
    }
    return low;
}

int BuiltinCopy(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    for (std::string a : args) {
        // Two-character switches such as "/v" are accepted and ignored; only the file names count.
        if (a.size() == 2 && a[0] == '/') continue;
        // A switch glued to a name ("B.TMP/v") is a switch, as DOS reads it.
        if (a.size() > 2 && a[a.size() - 2] == '/') a.resize(a.size() - 2);
        files.push_back(a);
    }
    // Exactly one source and one target are required; any other number is a failure with status 1.
    if (files.size() != 2) return 1;
    try {
        std::string to = files[1];
        // A directory as target takes the source's own name: copying C:\A\B.TXT to D:\OUT writes
        // D:\OUT\B.TXT. A source without backslash or colon gives npos, and npos + 1 is 0, so the
        // whole name is used.
        if (IsDirectory(to)) {
            std::string from_name = files[0].substr(files[0].find_last_of("\\:") + 1);
            to = AbsoluteDos(to) + "\\" + from_name;
        }
        CopyFile(files[0], to);
        return 0;
    } catch (const RuntimeError&) {
        return 1;
    }
}

int BuiltinRen(const std::vector<std::string>& args) {
    if (args.size() != 2) return 1;
    try {
        std::string from = AbsoluteDos(args[0]);
        std::string to = args[1];
        if (to.find_first_of("\\:") == std::string::npos)  // a new name in the same directory
            to = from.substr(0, from.find_last_of('\\') + 1) + to;
        Rename(from, to);
        return 0;
    } catch (const RuntimeError&) {
        return 1;
    }
}

int BuiltinDel(const std::vector<std::string>& args) {
    // Only a single argument is accepted, so a switch or a second name makes the command fail
    // before anything is deleted.
    if (args.size() != 1) return 1;
    try {
        Kill(args[0]);
        return 0;
    } catch (const RuntimeError&) {
        return 1;
    }
}

int Spawn(const std::string& exe, const std::vector<std::string>& argv, bool host_program) {
    // The pointers refer to the strings in argv, which must outlive the spawn; the list ends with
    // the null pointer exec requires.
    std::vector<char*> av;
    for (const auto& a : argv) av.push_back(const_cast<char*>(a.c_str()));
    av.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    std::string cwd;
    // The child starts in the current DOS directory. If that has no host path, no change of
    // directory is queued and the child starts where this process is.
    try {
        cwd = HostPath(AbsoluteDos("."));
        posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    } catch (const RuntimeError&) {
    }
    // The terminal is let go before the child can touch it and taken back after the wait, also
    // when the spawn failed.
    detail::SuspendTerminal(host_program);
    pid_t pid = 0;
    // A host tool is looked up in PATH; a suite program comes with its full path and is started
    // from just there.
    int rc = host_program ? posix_spawnp(&pid, exe.c_str(), &fa, nullptr, av.data(), environ)
                          : posix_spawn(&pid, exe.c_str(), &fa, nullptr, av.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // Stays -1 when nothing was started, which no exit status of a child can be.
    int status = -1;
    if (rc == 0) {
        int ws = 0;
        while (::waitpid(pid, &ws, 0) < 0 && errno == EINTR) {
        }
        // A child ended by a signal reports 128 plus its number, as shells do: SIGTERM (15) gives
        // 143.
        status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    }
    detail::ResumeTerminal(host_program);
    return status;
}

}  // namespace

namespace {

std::string& OwnDir() {
    static std::string dir = [] {
        char buf[PATH_MAX];
        // readlink does not terminate the string, so one byte of the buffer is kept for the zero.
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0) return std::string(".");
        buf[n] = '\0';
        std::string p = buf;
        return p.substr(0, p.find_last_of('/'));
    }();
    return dir;
}

// Starts as a copy of OwnDir. UseSuiteBinDir replaces this copy only, so programs from
// AllowProgram are still looked for beside the running one.
std::string& SuiteDir() {
    static std::string dir = OwnDir();
    return dir;
}

// Where a program started by name lies: the suite's in the bin directory,
// one this program allowed for itself beside it.
std::string ProgramFile(const std::string& key) {
    // A key with a dot or slash could name something outside the directory, as ".." would, so it
    // is refused before a path is built.
    if (key.empty() || key.find_first_of("./") != std::string::npos) return {};
    std::string dir;
    if (Listed(key)) dir = SuiteDir();
    // Checked after the suite's list, so a name on both lists is taken from the program's own
    // directory.
    for (const auto& p : AllowedExtra())
        if (key == p) dir = OwnDir();
    if (dir.empty()) return {};
    std::string path = dir + "/" + key;
    struct stat st{};
    // Only a regular file this process may execute counts; a directory of that name gives an empty
    // result like a missing file.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0) return path;
    return {};
}

}  // namespace

std::string BinDir() { return SuiteDir(); }

void UseSuiteBinDir(const std::string& dir) { SuiteDir() = dir; }

bool IsSuiteProgram(const std::string& name) { return !ProgramFile(ProgramKey(name)).empty(); }

// Names with the same key share one entry: registering "PKZIP.EXE" replaces what "pkzip" had.
void RegisterStandIn(const std::string& name, StandIn fn) { StandIns()[ProgramKey(name)] = std::move(fn); }

void AllowProgram(const std::string& name) { AllowedExtra().push_back(ProgramKey(name)); }

int RunHostProgram(const std::vector<std::string>& argv) {
    // Spawn needs argv[0], so an empty vector gets the same -1 as a failed start.
    if (argv.empty()) return -1;
    return Spawn(argv[0], argv, true);
}

namespace {

// Where execvp would find `name`, looked up before the fork: between fork
// and exec only async-signal-safe calls are made.
std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // The bound includes dirs.size() so that an empty entry after a last colon is still seen:
    // "/bin:" yields "/bin" and then ".".
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = std::min(dirs.find(':', at), dirs.size());
        std::string dir = end > at ? dirs.substr(at, end - at) : ".";
        std::string full = dir + "/" + name;
        struct stat st {};
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(full.c_str(), X_OK) == 0) return full;
        at = end + 1;
    }
    return "";
}

}  // namespace

bool PassedFileMax(int status) { return status == 128 + SIGXFSZ; }

int RunHostStream(const std::vector<std::string>& argv, const std::function<void(std::string_view)>& chunk,
                  int64_t file_max) {
    // 127 stands for a program that could not be started, on every early return here.
    if (argv.empty()) return 127;
    const std::string exe = FindProgram(argv[0]);
    if (exe.empty()) {
        chunk(argv[0] + ": cannot be started (" + std::string(std::strerror(ENOENT)) + ")\n");
        return 127;
    }
    // fds carries the child's output, failed the errno of a start that went wrong. Both close on
    // exec, so a successful execve shows in the parent as end of file on failed.
    int fds[2], failed[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return 127;
    if (::pipe2(failed, O_CLOEXEC) != 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return 127;
    }
    // The argument array and directory are made before the fork because building them allocates
    // memory.
    std::vector<char*> av;
    for (const auto& a : argv) av.push_back(const_cast<char*>(a.c_str()));
    av.push_back(nullptr);
    std::string cwd;
    try {
        cwd = HostPath(AbsoluteDos("."));
    } catch (const RuntimeError&) {
    }
    const pid_t pid = ::fork();
    int e = pid < 0 ? errno : 0;
    if (pid == 0) {
        // The child: standard input empty, output to the pipe, a session of
        // its own (no controlling terminal, so /dev/tty cannot be opened),
        // and the cap on every file it writes, which it cannot raise again.
        int in = ::open("/dev/null", O_RDONLY);
        // Descriptors made by dup2 do not close on exec, so 0, 1 and 2 stay open in the program
        // while the pipe ends they came from vanish.
        bool ok = in >= 0 && ::dup2(in, 0) == 0 && ::dup2(fds[1], 1) == 1 && ::dup2(fds[1], 2) == 2;
        if (in > 2) ::close(in);
        ok = ok && (cwd.empty() || ::chdir(cwd.c_str()) == 0) && ::setsid() >= 0;
        if (ok && file_max > 0) {
            struct rlimit cap {};
            ok = ::getrlimit(RLIMIT_FSIZE, &cap) == 0;
            // Lowering the hard limit along with the soft one is what makes the cap stick; an
            // existing lower hard limit is kept.
            cap.rlim_cur = cap.rlim_max = std::min<rlim_t>(cap.rlim_max, rlim_t(file_max));
            struct rlimit no_core {};  // stopped at the cap, it leaves no core file behind
            ok = ok && ::setrlimit(RLIMIT_FSIZE, &cap) == 0 && ::setrlimit(RLIMIT_CORE, &no_core) == 0 &&
                 ::signal(SIGXFSZ, SIG_DFL) != SIG_ERR;
            // An ignored or blocked signal stays so across exec. Start ignores SIGXFSZ and
            // QuietThread blocks all signals, so without both resets the write would merely fail
            // and PassedFileMax would not see it.
            sigset_t xfsz;
            ok = ok && ::sigemptyset(&xfsz) == 0 && ::sigaddset(&xfsz, SIGXFSZ) == 0 &&
                 ::sigprocmask(SIG_UNBLOCK, &xfsz, nullptr) == 0;
        }
        if (ok) ::execve(exe.c_str(), av.data(), environ);
        // Reached only when a step or execve failed. Zero is replaced by EIO because the parent
        // takes 0 to mean the program is running.
        e = errno != 0 ? errno : EIO;
        ssize_t w = ::write(failed[1], &e, sizeof e);
        (void)w;
        ::_exit(127);
    }
    ::close(fds[1]);
    ::close(failed[1]);
    // The parent's own write ends had to be closed first, or neither read loop would ever reach
    // end of file.
    if (pid > 0) {
        ssize_t n;
        while ((n = ::read(failed[0], &e, sizeof e)) < 0 && errno == EINTR) {
        }
        // Nothing read means execve closed the pipe, so the start worked.
        if (n != ssize_t(sizeof e)) e = 0;
    }
    ::close(failed[0]);
    if (e != 0) {
        ::close(fds[0]);
        // The child that reported the failure has exited or is about to; waiting for it leaves no
        // zombie. After a failed fork there is none to wait for.
        if (pid > 0) {
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        chunk(argv[0] + ": cannot be started (" + std::string(std::strerror(e)) + ")\n");
        return 127;
    }
    char buf[8192];
    for (;;) {
        // Ends when the last holder of the write end has closed it, which includes processes the
        // child itself left running.
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        chunk(std::string_view(buf, size_t(n)));
    }
    ::close(fds[0]);
    // Waiting comes after the output is drained: a child blocked on a full pipe could not exit.
    int ws = 0;
    while (::waitpid(pid, &ws, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
}

int RunHostCollect(const std::vector<std::string>& argv, std::string& output) {
    output.clear();
    // What a runaway tool prints is not kept past a screenful's worth many times over.
    constexpr size_t kKeep = 1 << 20;
    return RunHostStream(argv, [&](std::string_view piece) {
        // Output past the limit is still read and dropped, so the tool can finish. With 10 bytes
        // of room left, a piece of 8192 adds its first 10.
        if (output.size() < kKeep) output.append(piece.substr(0, kKeep - output.size()));
    });
}

bool IsOwnSubdirectory(const std::string& dos, const std::string& parent) {
    struct stat self{}, up{}, want{};
    try {
        const std::string path = HostPath(dos);
        // lstat does not follow a link, so a link to a directory fails the test. The parent is
        // found through ".." and compared by device and inode, so differently spelled paths to the
        // same place still match.
        return ::lstat(path.c_str(), &self) == 0 && S_ISDIR(self.st_mode) &&
               ::stat((path + "/..").c_str(), &up) == 0 && ::stat(HostPath(parent).c_str(), &want) == 0 &&
               up.st_dev == want.st_dev && up.st_ino == want.st_ino;
    } catch (const RuntimeError&) {
        return false;
    }
}

int Shell(const std::string& command_line) {
    std::string line = command_line;
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    // The blank stays with the tail: "  copy a b" splits into "copy" and " a b".
    return Shell(line.substr(i, j - i), line.substr(j));
}

int Shell(const std::string& name, const std::string& tail) {
    if (name.empty()) return 0;

    // A bare drive: "D:"
    if (name.size() == 2 && name[1] == ':' && Trim(tail).empty()) {
        try {
            ChDrive(name[0]);
            return 0;
        } catch (const RuntimeError&) {
            return 1;
        }
    }
    std::string key = ProgramKey(name);
    auto args = CommandWords(tail);
    if (key == "copy") return BuiltinCopy(args);
    if (key == "ren" || key == "rename") return BuiltinRen(args);
    if (key == "del" || key == "erase") return BuiltinDel(args);
    if (auto it = StandIns().find(key); it != StandIns().end()) return it->second(tail);
    if (std::string file = ProgramFile(key); !file.empty()) {
        // The tail goes over unchanged, its leading blank included, as one
        // argument (the program sees what DOS would have put in its tail).
        std::vector<std::string> argv{key};
        if (!tail.empty()) argv.push_back(tail);
        return Spawn(file, argv, false);
    }
    PrintLine("Bad command or file name");
    return -1;
}

}  // namespace host
