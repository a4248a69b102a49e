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
    std::string program;           // "gvfault"
    std::string tail;              // command tail, handed over unchanged
    std::string keys;              // key script (GVN_KEYS); headless always
    std::string drives;            // GVN_DRIVES, e.g. "C=/tmp/x"
    std::string cwd;               // host directory to start in
    std::string clock = "2026-12-31 10:00:00";
    std::map<std::string, std::string> env;  // more variables
    bool screen_log = false;       // collect GVN_SCREEN_LOG
    int timeout_seconds = 60;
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

std::string BinDir();                       // the suite's bin directory
std::string SharedDir();                    // ../shared
std::string RecipeFile(const std::string& name);  // ../shared/data/recipes/<name>

std::string ReadBytes(const std::string& host_path);
void WriteBytes(const std::string& host_path, const std::string& bytes);
void MakeDirs(const std::string& host_path);
bool PathExists(const std::string& host_path);
std::vector<std::string> ListDir(const std::string& host_path);  // sorted names
// Row r (1-25) of a screen dump.
std::string ScreenRow(const std::string& screen, int r);
// UTF-8 text of CP437 bytes, as the screen dump shows them.
std::string Cp437ToUtf8(const std::string& bytes);

}  // namespace kit
