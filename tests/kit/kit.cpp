/*
 * Starts a program with posix_spawn under an environment, working directory and file size limit
 * made from the run's options, polls until it ends or its time is up, and then reads its screen
 * dumps and output back from files in a scratch directory. The path and file helpers serve that
 * run and the tests around it. A run looks at the count of living OrdinaryUser objects, so one
 * must exist before the run begins; as root, the run then hands its directories over and goes
 * through setpriv.
 */
#include "tests/kit/kit.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/cp437.h"

extern char** environ;

namespace kit {
namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp writes the chosen name over the six X's, so it needs a writable buffer, and path_ is
    // set only after the call.
    std::string tmpl = (fs::temp_directory_path() / "gvn-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempDir::operator/(const std::string& rel) const {
    std::string r = rel;
    for (char& c : r) if (c == '\\') c = '/';
    return path_ + "/" + r;
}

std::string BinDir() { return GVN_BIN_DIR; }
std::string TestBinDir() { return GVN_TEST_BIN_DIR; }

std::string ProgramPath(const std::string& program) {
    // An absolute path is taken as it stands. Otherwise the suite's program wins over a test
    // program of the same name, and a name found in neither place gives the test path, so its
    // absence shows only at the start.
    if (program.starts_with('/')) return program;
    std::string suite = BinDir() + "/" + program;
    return PathExists(suite) ? suite : TestBinDir() + "/" + program;
}

std::string SharedDir() {
    const char* s = std::getenv("GVN_SHARED_DIR");
    // A variable that is set but empty counts as not set.
    return s && *s ? s : GVN_SHARED_DIR_DEFAULT;
}

std::string RecipeFile(const std::string& name) { return SharedDir() + "/data/recipes/" + name; }

std::string CaseName(size_t index, const std::string& text) {
    std::string name = std::to_string(index);
    // Starting inside a gap puts an underscore between the number and the first word, and a run of
    // other characters gives just one: index 3 with "A: b" becomes "3_A_b".
    bool gap = true;
    for (char c : text) {
        bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (word) {
            if (gap) name += '_';
            name += c;
        }
        gap = !word;
        // Long texts are cut here; the leading index still keeps their names apart.
        if (name.size() >= 40) break;
    }
    return name;
}

bool HaveShared() { return PathExists(SharedDir() + "/data/recipes") && PathExists(SharedDir() + "/tools/mkmail.py"); }

std::string SharedMissingText() {
    return SharedDir() + " is missing: it holds the real recipe files (data/recipes/) and the mail maker "
           "(tools/mkmail.py) that this test reads; put the shared directory beside the checkout";
}

std::string ReadBytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened reads as empty, so a caller that must tell the two apart asks
    // PathExists.
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::string& p, const std::string& bytes) {
    // An output stream makes no directories, so the parents come first.
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void MakeDirs(const std::string& p) { fs::create_directories(p); }
bool PathExists(const std::string& p) { return fs::exists(p); }

std::vector<std::string> ListDir(const std::string& p) {
    std::vector<std::string> out;
    // With the error code, a missing directory gives an empty list instead of an exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(p, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string ScreenRow(const std::string& screen, int r) {
    std::istringstream in(screen);
    std::string line;
    // Rows count from 1; a row past the end of the dump gives an empty string.
    for (int i = 1; std::getline(in, line); ++i)
        if (i == r) return line;
    return {};
}

std::string RunResult::Row(int r) const { return ScreenRow(screen, r); }

std::string CrLfText(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

int CountOf(const std::string& hay, const std::string& needle) {
    int n = 0;
    // Going on one character after each hit counts overlaps: "aa" is found 3 times in "aaaa", at
    // 0, 1 and 2.
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
    return n;
}

std::string Cp437ToUtf8(const std::string& bytes) {
    std::string out;
    for (unsigned char b : bytes) host::AppendUtf8(out, host::Cp437ToUnicode(b));
    return out;
}

namespace {

constexpr uid_t kOrdinaryUid = 65534;  // nobody
constexpr gid_t kOrdinaryGid = 65534;
constexpr const char* kSetpriv = "/usr/bin/setpriv";
// A count and not a flag, so that objects whose lifetimes overlap keep the mode on until the last
// one is gone.
int g_ordinary_users = 0;

bool AsRoot() { return ::geteuid() == 0; }

// Every entry below `dir` and `dir` itself, handed to the ordinary user
// (links themselves, never what they point at); the test's directories
// above it, up to the temporary directory, let that user pass.
void HandOver(const std::string& dir) {
    std::error_code ec;
    const fs::path tmp = fs::temp_directory_path();
    // The length test stops the climb below the temporary directory, and the prefix test leaves
    // directories elsewhere alone. For /tmp/a/b, /tmp/a gains the search bit and /tmp does not.
    for (fs::path up = fs::path(dir).parent_path(); up.string().size() > tmp.string().size() &&
                                                    up.string().rfind(tmp.string(), 0) == 0;
         up = up.parent_path())
        fs::permissions(up, fs::perms::others_exec, fs::perm_options::add, ec);
    (void)!::lchown(dir.c_str(), kOrdinaryUid, kOrdinaryGid);
    // The iterator does not enter linked directories, so the walk stays below `dir`.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        (void)!::lchown(it->path().c_str(), kOrdinaryUid, kOrdinaryGid);
}

}  // namespace

OrdinaryUser::OrdinaryUser() { ++g_ordinary_users; }
OrdinaryUser::~OrdinaryUser() { --g_ordinary_users; }

bool CanRunAsOrdinaryUser() {
    if (!AsRoot()) return true;
    // Both are needed: an account with that uid, and setpriv to change to it.
    return ::getpwuid(kOrdinaryUid) != nullptr && ::access(kSetpriv, X_OK) == 0;
}

std::string OrdinaryUserMissingText() {
    return "the tests run as root, and no ordinary user (uid 65534 and " + std::string(kSetpriv) +
           ") is there to run the programs as: root reads and writes every file";
}

RunResult Run(const RunOptions& opt) {
    TempDir scratch;
    std::string screen = scratch / "screen.txt";
    std::string log = scratch / "screen.log";
    std::string out_file = scratch / "out.txt", err_file = scratch / "err.txt";

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        // GVN_ settings of the surrounding shell would change what the program does, so only the
        // shared directory's passes through.
        if (v.rfind("GVN_", 0) == 0 && v.rfind("GVN_SHARED_DIR=", 0) != 0) continue;
        // A variable the test sets itself (PATH, say) stands alone.
        if (opt.env.count(v.substr(0, v.find('='))) != 0) continue;
        env.push_back(v);
    }
    env.push_back("GVN_KEYS=" + opt.keys);
    env.push_back("GVN_SCREEN=" + screen);
    if (opt.screen_log) env.push_back("GVN_SCREEN_LOG=" + log);
    if (!opt.drives.empty()) env.push_back("GVN_DRIVES=" + opt.drives);
    if (!opt.clock.empty()) env.push_back("GVN_CLOCK=" + opt.clock);
    for (const auto& [k, v] : opt.env) env.push_back(k + "=" + v);
    // These pointers reach into the strings of `env`, which must not grow from here on.
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);

    // An absolute path runs a copy of a program beside stand-ins of its own.
    std::string exe = opt.bin.empty() ? ProgramPath(opt.program) : opt.bin + "/" + opt.program;
    std::vector<std::string> args{opt.program};
    if (g_ordinary_users > 0 && AsRoot()) {
        // mkdtemp makes the directory for its owner alone, so without this the ordinary user could
        // not write the screen files.
        HandOver(scratch.path());
        if (!opt.bin.empty()) HandOver(opt.bin);
        // Takes the host directory out of each drive entry. In "C=/tmp/x;D=/tmp/y" the first ends
        // at 8 and gives /tmp/x, and the next begins at 9; min() ends the last entry at the end of
        // the string.
        for (size_t i = 0; i < opt.drives.size();) {
            size_t j = std::min(opt.drives.find(';', i), opt.drives.size());
            if (j - i > 2 && opt.drives[i + 1] == '=') HandOver(opt.drives.substr(i + 2, j - i - 2));
            i = j + 1;
        }
        // setpriv executes the program in its own place, so the pid, the signals and the exit
        // status below are the program's.
        args = {"setpriv", "--reuid=" + std::to_string(kOrdinaryUid),
                "--regid=" + std::to_string(kOrdinaryGid), "--clear-groups", "--", exe};
        exe = kSetpriv;
    }
    // The tail is one argument, spaces and all.
    if (!opt.tail.empty()) args.push_back(opt.tail);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!opt.cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, opt.cwd.c_str());
    pid_t pid = 0;
    RunResult r;
    // The child inherits the limit; this process has it only while spawning.
    rlimit saved_fsize{};
    ::getrlimit(RLIMIT_FSIZE, &saved_fsize);
    // Only the soft limit is lowered, which lets this process raise it again without privilege. It
    // holds for the captured output and screen files too.
    if (opt.file_limit > 0) {
        rlimit rl{static_cast<rlim_t>(opt.file_limit), saved_fsize.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &rl);
    }
    int spawned = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), envp.data());
    if (opt.file_limit > 0) ::setrlimit(RLIMIT_FSIZE, &saved_fsize);
    // posix_spawn returns its error instead of setting errno; the status then stays at -1.
    if (spawned != 0) {
        posix_spawn_file_actions_destroy(&fa);
        r.err = "cannot start " + exe;
        return r;
    }
    posix_spawn_file_actions_destroy(&fa);
    // Starts out true when no signal is asked for, so signal_when is not looked at; otherwise the
    // signal is sent once.
    bool signalled = opt.signal == 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(opt.timeout_seconds);
    int ws = 0;
    for (;;) {
        // The wait must not block, because the same loop watches for the signal file and the
        // deadline.
        pid_t w = ::waitpid(pid, &ws, WNOHANG);
        if (w == pid) break;
        if (!signalled && PathExists(opt.signal_when)) {
            ::kill(pid, opt.signal);
            signalled = true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &ws, 0);
            r.err = "timed out\n";
            break;
        }
        ::usleep(2000);
    }
    // A program killed at the deadline ends with 128 + 9 = 137.
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    r.screen = ReadBytes(screen);
    r.screen_log = ReadBytes(log);
    r.out = ReadBytes(out_file);
    // Appended, so that the timeout message stays in front of what the program wrote.
    r.err += ReadBytes(err_file);
    return r;
}

int RunTool(const std::vector<std::string>& argv, const std::string& cwd, const std::string& out_file) {
    if (argv.empty()) return 127;
    std::vector<char*> args;
    // The spawn call wants char* but does not write to the strings, so the cast is harmless.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    // Standard error is not redirected and goes where the test's own goes.
    posix_spawn_file_actions_addopen(&fa, 1, out_file.empty() ? "/dev/null" : out_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    pid_t pid = -1;
    // Unlike Run, this searches PATH and hands on the environment unchanged.
    int spawned = posix_spawnp(&pid, argv[0].c_str(), &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (spawned != 0) return 127;
    int ws = 0;
    // A signal can interrupt the wait; without the retry ws would still be 0 and read as exit
    // status 0.
    while (::waitpid(pid, &ws, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
}

}  // namespace kit
