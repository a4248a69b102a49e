// End-to-end test kit: runs a suite program's binary headless on a
// temporary drive with a key script and a fixed clock, and reads back its
// screen and files.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace kit {

// A temporary directory removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Host path of a relative path below it ('\' or '/' accepted).
    std::string operator/(const std::string& rel) const;
private:
    std::string path_;
};

struct RunOptions {
    std::string program;           // "gvfault", or an absolute path
    std::string tail;              // command tail, handed over unchanged
    std::string keys;              // key script (GVN_KEYS); headless always
    std::string drives;            // GVN_DRIVES, e.g. "C=/tmp/x"
    std::string cwd;               // host directory to start in
    std::string clock = "2026-12-31 10:00:00";
    std::map<std::string, std::string> env;  // more variables
    bool screen_log = false;       // collect GVN_SCREEN_LOG
    int timeout_seconds = 60;
    std::string bin;               // run from this directory instead of BinDir()
    long long file_limit = 0;      // > 0: no file the program writes grows past it (a full disk)
    std::string signal_when;       // host path: once it exists, `signal` goes to the program
    int signal = 0;
};

struct RunResult {
    int status = -1;               // exit status (128 + signal when killed)
    std::string screen;            // the final 25 lines
    std::string screen_log;        // every dump at a key wait
    std::string out, err;          // standard output and error
    // Row r (1-25) of the final screen, right-trimmed UTF-8.
    std::string Row(int r) const;
};

RunResult Run(const RunOptions& opt);

// Runs an outside tool (python3, zip, ...) found on PATH, by argument vector,
// never through a shell: in `cwd` when given, its standard output into
// `out_file` when given (else discarded). Returns its exit status, 127 when
// it could not be started.
int RunTool(const std::vector<std::string>& argv, const std::string& cwd = {},
            const std::string& out_file = {});

// While one lives, Run() starts every program as an ordinary user, so that
// a file's permissions hold as they do for a user: root reads and writes
// everything. As root that is uid and gid 65534 (setpriv), to whom the
// drives and the run's scratch directory are handed first; otherwise the
// tests run as an ordinary user already.
class OrdinaryUser {
public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;
};
// Can programs be run as an ordinary user here? The text a test that needs
// it skips with.
bool CanRunAsOrdinaryUser();
std::string OrdinaryUserMissingText();

std::string BinDir();                       // the suite's bin directory
std::string TestBinDir();                   // test programs, kept out of it
// The binary of `program`: the suite's, else a test program's.
std::string ProgramPath(const std::string& program);
std::string SharedDir();                    // ../shared
// Is ../shared (the real recipe files and the mail maker) there? The text
// a test that needs it skips with.
bool HaveShared();
std::string SharedMissingText();
std::string RecipeFile(const std::string& name);  // ../shared/data/recipes/<name>

std::string ReadBytes(const std::string& host_path);
void WriteBytes(const std::string& host_path, const std::string& bytes);
void MakeDirs(const std::string& host_path);
bool PathExists(const std::string& host_path);
std::vector<std::string> ListDir(const std::string& host_path);  // sorted names
// CR LF text of lines, as the programs write their text files.
std::string CrLfText(const std::vector<std::string>& lines);
// Occurrences of `needle` in `hay` (overlapping ones counted).
int CountOf(const std::string& hay, const std::string& needle);
// Row r (1-25) of a screen dump.
std::string ScreenRow(const std::string& screen, int r);
// A readable name for case `index` of a parameterized test: its number
// and the letters and digits of `text`.
std::string CaseName(size_t index, const std::string& text);
// UTF-8 text of CP437 bytes, as the screen dump shows them.
std::string Cp437ToUtf8(const std::string& bytes);

}  // namespace kit

// First statement of a test that reads ../shared: without it the test is
// skipped with a message naming the directory, instead of failing.
#define GVN_NEED_SHARED()                                                  \
    do {                                                                   \
        if (!::kit::HaveShared()) GTEST_SKIP() << ::kit::SharedMissingText(); \
    } while (0)

// First statement of a test of unreadable or unwritable files: skipped
// with a message where no ordinary user can run the programs.
#define GVN_NEED_ORDINARY_USER()                                           \
    do {                                                                   \
        if (!::kit::CanRunAsOrdinaryUser())                                \
            GTEST_SKIP() << ::kit::OrdinaryUserMissingText();              \
    } while (0)
