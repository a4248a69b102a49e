// GVPATHS: makes every configuration's destination directory and the
// working sub-directories under record 1's work directory. The report goes
// to display page 3 so a clean run leaves the caller's screen untouched; a
// run that skipped or could not make something shows what and why.
#include <algorithm>
#include <cctype>
#include <new>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/dosutil.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"

namespace {

constexpr int kReportPage = 3;

// Made under record 1's work directory, in this order.
constexpr const char* kWorkSubDirs[] = {
    "\\SPLIT\\ZIP", "\\SPLIT\\WORK", "\\DATA", "\\FIXES", "\\TAG_ORG",
};

struct Failure {
    std::string level;  // the directory level that could not be made
    int number = 0;     // run-time error number
};

struct PathsState {
    std::string start_dir;
    std::string home;
    bool home_known = false;
    std::string cfg_path;
    std::vector<std::string> skipped;  // paths on drives that do not exist
    std::vector<Failure> failed;
};

// A failure that goes straight to the error handler.
struct Fault {
    int number;
    std::string why;  // extra line for the handler, may be empty
};

char DriveLetterOf(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':')
        return static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    return host::CurrentDriveLetter();
}

// A drive whose root cannot be reached cannot hold the path. An empty but
// mapped root still counts as a drive.
bool DriveExists(const std::string& path) {
    char d = DriveLetterOf(path);
    return d >= 'A' && d <= 'Z' && host::DriveMapped(d);
}

// Makes one level unless a directory of that name is there; an entry of
// that name that is not a directory cannot become one.
void MakeLevel(const std::string& level) {
    // A wildcard would be matched, not made.
    if (level.find_first_of("*?") != std::string::npos)
        throw host::RuntimeError(host::kErrBadFileName, level);
    if (host::Exists(level)) {
        if (!host::IsDirectory(level))
            throw host::RuntimeError(host::kErrPathFileAccess, level + " is a file");
        return;
    }
    host::MkDir(level);
}

// This program's own build: shows the path, then makes it level by level.
// A level that cannot be made is noted and ends this path.
void MakePath(PathsState& st, const std::string& path) {
    host::Print("Checking " + path, true);
    host::Locate(host::CursorRow(), 1);
    std::string made, rest = path;
    std::string level;
    try {
        int p = host::InStr(rest, ":\\");
        if (p > 0) {
            made = rest.substr(0, p + 1);
            rest = rest.substr(p + 1);
            size_t j = rest.find('\\');
            made += rest.substr(0, j);
            rest = j == std::string::npos ? "" : rest.substr(j + 1);
            level = made;
            MakeLevel(level);
        }
        while (!rest.empty()) {
            size_t j = rest.find('\\');
            std::string part = rest.substr(0, j);
            rest = j == std::string::npos ? "" : rest.substr(j + 1);
            if (part.empty()) continue;  // a doubled or trailing '\'
            made += "\\" + part;
            level = made;
            MakeLevel(level);
        }
    } catch (const host::RuntimeError& e) {
        st.failed.push_back({level, e.number()});
        host::PrintLine("Could not make " + level);
    }
    host::PrintLine();
}

// Makes the path when its drive exists; otherwise notes it as skipped.
void CheckPath(PathsState& st, const std::string& path) {
    if (path.empty()) return;  // a blank record names nothing to make
    if (!DriveExists(path)) {
        host::Print("Drive Does not exist!");
        host::PrintLine(" " + path);
        st.skipped.push_back(path);
        return;
    }
    MakePath(st, path);
}

void FindHome(PathsState& st, const std::string& tail) {
    std::string dir = host::Upper(host::Trim(tail));
    if (!dir.empty()) {
        while (!dir.empty() && dir.back() == '\\') dir.pop_back();
        st.home = dir + "\\GVN";
        st.home_known = true;
        return;
    }
    st.start_dir = host::Upper(host::RTrim(gvn::CurrentDrive() + gvn::CurrentDir()));
    gvn::HomeDir h = gvn::FindHomeDir(st.start_dir);
    if (!h.found)
        throw Fault{host::kErrPathNotFound, "No \\GVN directory in " + st.start_dir};
    st.home = h.home;
    st.home_known = true;
}

void ShowConfigPath(const PathsState& st) {
    host::Color(14, 4);
    std::string line = "The configuration file is " + st.cfg_path;
    int col = static_cast<int>(host::RoundEven((80.0 - static_cast<double>(line.size())) / 2));
    host::Locate(2, std::max(1, col));
    host::Print(line);
}

// Processes every record, then record 1's work sub-directories. Returns
// false when there is no configuration file.
bool MakeAllPaths(PathsState& st) {
    if (gvn::FileExists(st.cfg_path) == 0) {
        host::Beep();
        return false;
    }
    host::RandomFile cfg(st.cfg_path, gvn::kConfigRecordLen, false, true);
    int64_t count = cfg.Count();
    for (int64_t r = 1; r <= count; ++r) {
        gvn::ConfigRecord rec = gvn::ConfigRecord::Read(cfg.Get(r));
        host::Locate(static_cast<int>(std::min<int64_t>(r + 3, 24)), 1);
        CheckPath(st, rec.DestDir);
    }
    if (count >= 1) {
        gvn::ConfigRecord first = gvn::ConfigRecord::Read(cfg.Get(1));
        if (!first.WorkDir.empty())
            for (const char* sub : kWorkSubDirs) CheckPath(st, first.WorkDir + sub);
    }
    cfg.Close();
    return true;
}

// Redraws the report page as a list of what was skipped and what failed,
// shows it and waits for a key.
void ShowProblems(const PathsState& st) {
    host::Color(7, 1);
    host::Cls();
    ShowConfigPath(st);
    host::Color(14, 1);
    int row = 4;
    auto line = [&row](const std::string& text) {
        if (row > 20) return;
        host::Locate(row++, 1);
        host::Print(text.substr(0, 80));
    };
    for (const auto& s : st.skipped) line("Drive Does not exist! " + s);
    for (const auto& f : st.failed)
        line("Could not make " + f.level + "  (error" + host::NumText(f.number) + ")");
    size_t listed = st.skipped.size() + st.failed.size();
    if (listed > 17) line("... and" + host::NumText(static_cast<double>(listed - 16)) + " more");
    host::Color(14, 4);
    host::Locate(22, 10);
    host::Print("Skipped (drive does not exist):" + host::NumText(static_cast<double>(st.skipped.size())) +
                "   Could not be made:" + host::NumText(static_cast<double>(st.failed.size())));
    host::Locate(23, 10);
    host::Print("***** - OPERATION INCOMPLETE - *****");
    host::Locate(24, 10);
    host::Print("PRESS A KEY!!");
    host::SetPages(kReportPage, kReportPage);
    host::Beep();
    host::WaitKey();
}

[[noreturn]] void ErrorHandler(const PathsState& st, int number, const std::string& why) {
    host::SetPages(0, 0);
    for (int i = 0; i < 3; ++i) host::Beep();
    host::Locate(12, 1);
    host::PrintLine("There was a PATH error of some kind");
    host::PrintLine("See bottom line for specific error!");
    if (!why.empty()) host::PrintLine(why.substr(0, 80));
    // Without a home the command interpreter finds GVFAULT on its own.
    std::string prog = st.home_known ? st.home + "\\gvfault" : "gvfault";
    try {
        host::Shell(prog, " " + host::NumText(number));
    } catch (const host::RuntimeError&) {
        host::Print("Error" + host::NumText(number));
    }
    host::Locate(1, 12);
    host::Print("PRESS A KEY!!");
    host::WaitKey();
    host::End(1);
}

[[noreturn]] void Run(PathsState& st, const std::string& tail) {
    host::SetPages(kReportPage, 0);
    host::Cls();
    FindHome(st, tail);
    st.cfg_path = st.home + "\\GVN_CFG.cfg";
    host::Color(7, 1);
    host::Cls();
    ShowConfigPath(st);
    if (!MakeAllPaths(st)) host::End(1);

    if (st.skipped.empty() && st.failed.empty()) {
        host::Locate(22, 10);
        host::Print("YOUR configured Sub-Directories checked and created when needed");
        host::Locate(23, 10);
        host::Print("***** - OPERATION SUCCESSFUL - *****");
        host::SetPages(0, 0);
        host::End(0);
    }
    ShowProblems(st);
    host::SetPages(0, 0);
    if (!st.failed.empty())
        ErrorHandler(st, st.failed.front().number, "Could not make " + st.failed.front().level);
    host::End(1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string tail = host::Start(argc, argv);
    PathsState st;
    try {
        Run(st, tail);
    } catch (const Fault& f) {
        ErrorHandler(st, f.number, f.why);
    } catch (const host::RuntimeError& e) {
        ErrorHandler(st, e.number(), "");
    } catch (const std::bad_alloc&) {
        ErrorHandler(st, host::kErrOutOfMemory, "");
    }
}
