/*
 * Gives programs DOS drives, paths and file operations on top of the host's directories. Each
 * mapped drive has a host directory as its root and a current directory of its own, both held in
 * g_dos, which InitDos must fill before paths are resolved. Operations take DOS paths: Parse makes
 * them absolute, HostPath walks them level by level on disk, and DosPathOfHost goes the other way.
 * Names a DOS name cannot hold are carried as %XX escapes by DosName and undone by HostName.
 * Failures are thrown as runtime errors with a number, except in the listing and yes/no queries,
 * which turn lookup errors into an empty or false answer.
 */
#include "host/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "host/basic.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/lock.h"

namespace host {

namespace {

// Bytes a DOS name cannot hold: control bytes, the characters DOS refuses
// in a name (wildcards and separators among them).
bool Unfit(unsigned char c) {
    // strchr also finds the terminating NUL, but a zero byte has already been caught by c < 32.
    return c < 32 || c == 127 || std::strchr("\"*/:<>?\\|", c) != nullptr;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The byte "%XX" at `at` stands for, or -1 when it is no such escape. NUL
// and '/' are never taken: no host name holds them.
int EscapeAt(std::string_view s, size_t at) {
    // Both digits must lie inside the name: "%4" at the end is plain text.
    if (at + 2 >= s.size() || s[at] != '%') return -1;
    int hi = HexValue(s[at + 1]), lo = HexValue(s[at + 2]);
    if (hi < 0 || lo < 0) return -1;
    int b = hi * 16 + lo;
    return b == 0 || b == '/' ? -1 : b;
}

}  // namespace

// The escaping can be undone by HostName. "a:b" becomes "a%3Ab", and a host name that already
// looks escaped has its percent sign escaped as well: "%41" becomes "%2541", which decodes to
// "%41" again and not to "A".
std::string DosName(std::string_view host_name) {
    size_t keep = host_name.size();
    while (keep > 0 && host_name[keep - 1] == ' ') --keep;  // trailing blanks are trimmed by readers
    std::string out;
    out.reserve(host_name.size());
    static const char kHex[] = "0123456789ABCDEF";
    for (size_t i = 0; i < host_name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(host_name[i]);
        if (Unfit(c) || i >= keep || EscapeAt(host_name, i) >= 0) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string HostName(std::string_view dos_name) {
    if (dos_name.find('%') == std::string_view::npos) return std::string(dos_name);
    std::string out;
    out.reserve(dos_name.size());
    for (size_t i = 0; i < dos_name.size(); ++i) {
        int b = EscapeAt(dos_name, i);
        if (b >= 0) {
            out += static_cast<char>(b);
            // Skips the two digits; the loop's own step passes the percent sign. Decoded output is
            // not scanned again, so "%2541" stops at "%41".
            i += 2;
        } else {
            out += dos_name[i];
        }
    }
    return out;
}

namespace {

// The drive letter is kept in upper case. A current directory has no leading backslash, and "" is
// the root of the drive, so it can be split into levels and put in front of a relative path.
struct Dos {
    std::array<std::string, 26> roots;  // host directory per drive, "" = none
    std::array<std::string, 26> cwd;    // per drive, DOS form without drive
    char drive = 'C';
} g_dos;

// Gives 0 to 25 for a letter of either case and -1 for anything else; callers must rule out -1
// before they index the arrays with it.
int DriveIndex(char d) {
    d = static_cast<char>(d >= 'a' && d <= 'z' ? d - 32 : d);
    return d >= 'A' && d <= 'Z' ? d - 'A' : -1;
}

// Resolves links and relative parts, so that roots and paths can be compared as text in
// DosPathOfHost. A path that cannot be resolved comes back as given.
std::string RealDir(const std::string& p) {
    char buf[PATH_MAX];
    if (::realpath(p.c_str(), buf)) return buf;
    return p;
}

std::vector<std::string> SplitLevels(const std::string& rest) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i <= rest.size()) {
        size_t j = rest.find('\\', i);
        if (j == std::string::npos) j = rest.size();
        // Empty levels are dropped, so leading, trailing and doubled backslashes do not matter:
        // "\A\\B\" gives A and B.
        if (j > i) out.push_back(rest.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

// Folds "." and ".." (never above the root).
std::vector<std::string> Fold(const std::vector<std::string>& levels) {
    std::vector<std::string> out;
    for (const auto& l : levels) {
        if (l == ".") continue;
        if (l == "..") {
            if (!out.empty()) out.pop_back();
            continue;
        }
        out.push_back(l);
    }
    return out;
}

struct Parsed {
    char drive;
    std::vector<std::string> levels;
};

// Makes a path absolute without looking at the disk. With WORK current on C, "C:..\A/B" gives the
// levels WORK, .., A, B, which fold to A and B. The drive may still be one that is not mapped.
Parsed Parse(const std::string& dos) {
    std::string p = dos;
    for (char& c : p) if (c == '/') c = '\\';
    char drive = g_dos.drive;
    std::string rest = p;
    if (p.size() >= 2 && p[1] == ':' && DriveIndex(p[0]) >= 0) {
        drive = static_cast<char>(DriveIndex(p[0]) + 'A');
        rest = p.substr(2);
    }
    std::vector<std::string> levels;
    // A path without a leading backslash starts from the current directory of its own drive: "D:X"
    // depends on where D stands, even while C is the current drive.
    if (rest.empty() || rest[0] != '\\') {
        levels = SplitLevels(g_dos.cwd[DriveIndex(drive)]);
    }
    for (auto& l : SplitLevels(rest)) levels.push_back(l);
    return {drive, Fold(levels)};
}

// The wildcards '*' and '?' pass this test; callers about to create a name turn them away with
// RefuseWildName.
bool BadName(const std::string& level) {
    for (unsigned char c : level)
        if (c < 32 || c == '/' || c == '"' || c == '<' || c == '>' || c == '|') return true;
    return false;
}

// The entry of `dir` that the DOS name `name` stands for ("" when none):
// the host name it maps to as spelled, then the name as spelled, then of
// the entries whose DOS names equal it case-blind the first in byte order,
// so every program finds the same entry for every spelling.
std::string FindLevel(const std::string& dir, const std::string& name) {
    struct stat st{};
    const std::string host_name = HostName(name);
    // lstat sees the entry itself, so a link whose target is gone still counts as found.
    if (::lstat((dir + "/" + host_name).c_str(), &st) == 0) return host_name;
    if (host_name != name && ::lstat((dir + "/" + name).c_str(), &st) == 0) return name;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = ::readdir(d)) {
        // readdir gives entries in no fixed order. Anything not below the best match so far is
        // skipped before the costlier name comparison, which leaves the lowest match at the end.
        if (found.empty() ? false : std::strcmp(e->d_name, found.c_str()) >= 0) continue;
        if (strcasecmp(DosName(e->d_name).c_str(), name.c_str()) == 0) found = e->d_name;
    }
    ::closedir(d);
    return found;
}

bool HasWild(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// One pass with a return point at the last '*': a name of any length and a
// pattern of many stars cost their lengths' product at most, never the
// exponential time of trying every split.
bool MatchPart(const char* p, const char* pe, const char* n, const char* ne) {
    // Folds ASCII letters only; other bytes must be equal.
    auto same = [](char a, char b) {
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
        return a == b;
    };
    const char* star_p = nullptr;  // the pattern after the last '*'
    const char* star_n = nullptr;  // where that '*' stops matching
    for (;;) {
        if (p < pe && *p == '*') {
            while (p < pe && *p == '*') ++p;
            // A star at the end of the pattern takes whatever is left of the name.
            if (p == pe) return true;
            star_p = p;
            star_n = n;
            continue;
        }
        if (p == pe) {
            if (n == ne) return true;
        } else if (*p == '?') {
            if (n < ne) ++n;  // '?' also matches nothing at the end
            ++p;
            continue;
        } else if (n < ne && same(*p, *n)) {
            ++p;
            ++n;
            continue;
        }
        // No match here: the last '*' takes one more character.
        if (!star_p || star_n >= ne) return false;
        // Pattern "*AB" on "AAB": A fits, B does not fit the second A, so the star takes the first
        // A and the match starts again at the second, where AB fits to the end.
        p = star_p;
        n = ++star_n;
    }
}

// Cuts at the last backslash, or after the colon when there is none. "C:\T\*.BAK" gives "C:\T" and
// "*.BAK", "C:*.BAK" gives "C:" and "*.BAK", and a bare "*.BAK" gives "." as its directory.
std::string SplitPattern(const std::string& dos_pattern, std::string& name_part) {
    std::string p = dos_pattern;
    for (char& c : p) if (c == '/') c = '\\';
    size_t cut = p.find_last_of('\\');
    if (cut == std::string::npos && p.size() >= 2 && p[1] == ':') cut = 1;
    if (cut == std::string::npos) {
        name_part = p;
        return ".";
    }
    name_part = p.substr(cut + 1);
    std::string dir = p.substr(0, cut + 1);
    // The backslash of "C:\" has to stay: "C:" alone would mean the current directory of that
    // drive, not its root. A lone "\" is kept for the same reason.
    if (dir.size() > 1 && dir.back() == '\\' && !(dir.size() == 3 && dir[1] == ':')) dir.pop_back();
    return dir;
}

void Fail(const std::string& what, int number) { throw RuntimeError(number, what); }

}  // namespace

// Looks at the whole path, so a wildcard in a directory level is refused as well as one in the
// last name.
void RefuseWildName(const std::string& dos) {
    if (HasWild(dos)) Fail("bad file name: " + dos, kErrBadFileName);
}

namespace detail {

// Reads the drive map as items like "C=/data;D=/other" and skips items without a usable letter or
// directory. Without a map, the start directory becomes the root of C. The roots must be in place
// before the start directory is turned into a DOS path below, since that search runs over them.
void InitDos() {
    const char* map = std::getenv("GVN_DRIVES");
    char cwd_buf[PATH_MAX];
    std::string host_cwd = ::getcwd(cwd_buf, sizeof cwd_buf) ? cwd_buf : "/";
    g_dos = Dos{};
    if (map && *map) {
        std::string m = map;
        size_t i = 0;
        while (i < m.size()) {
            size_t j = m.find(';', i);
            if (j == std::string::npos) j = m.size();
            std::string item = m.substr(i, j - i);
            if (item.size() > 2 && item[1] == '=' && DriveIndex(item[0]) >= 0)
                g_dos.roots[DriveIndex(item[0])] = RealDir(item.substr(2));
            i = j + 1;
        }
    } else {
        g_dos.roots[2] = RealDir(host_cwd);
    }
    // Started programs see the same drives whatever directory they start in.
    std::string effective;
    for (int d = 0; d < 26; ++d) {
        if (g_dos.roots[d].empty()) continue;
        if (!effective.empty()) effective += ';';
        effective += static_cast<char>('A' + d);
        effective += '=';
        // The resolved roots are written back to the environment, so a relative directory in the
        // map no longer depends on where a child starts.
        effective += g_dos.roots[d];
    }
    ::setenv("GVN_DRIVES", effective.c_str(), 1);
    std::string dos = DosPathOfHost(RealDir(host_cwd));
    if (!dos.empty()) {
        g_dos.drive = dos[0];
        // The first three characters are the drive, colon and backslash: "C:\WORK" leaves "WORK",
        // and a bare "C:\" leaves the empty root form.
        g_dos.cwd[DriveIndex(dos[0])] = dos.size() > 3 ? dos.substr(3) : "";
    } else {
        g_dos.drive = !g_dos.roots[2].empty() ? 'C' : 'C';
        for (int d = 0; d < 26 && g_dos.roots[2].empty(); ++d)
            if (!g_dos.roots[d].empty()) { g_dos.drive = static_cast<char>('A' + d); break; }
    }
}

}  // namespace detail

char CurrentDriveLetter() { return g_dos.drive; }

std::string CurrentDirOf(char drive) {
    // A zero drive stands for the current one.
    int i = DriveIndex(drive ? drive : g_dos.drive);
    return i < 0 ? std::string() : g_dos.cwd[i];
}

bool DriveMapped(char drive) {
    int i = DriveIndex(drive);
    return i >= 0 && !g_dos.roots[i].empty();
}

// Gives "" both for a character that is no drive letter and for a drive that is not mapped.
std::string DriveRoot(char drive) {
    int i = DriveIndex(drive);
    return i < 0 ? std::string() : g_dos.roots[i];
}

void ChDrive(char drive) {
    if (!DriveMapped(drive)) Fail(std::string("drive ") + drive + ": not available", 68);
    g_dos.drive = static_cast<char>(DriveIndex(drive) + 'A');
}

// Changes the directory of the drive named in the path and leaves the current drive as it is;
// ChDrive is what switches drives. Nothing is stored unless the path leads to an existing
// directory.
void ChDir(const std::string& dos) {
    Parsed p = Parse(dos);
    std::string host = HostPath(dos);
    struct stat st{};
    if (::stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) Fail("path not found: " + dos, kErrPathNotFound);
    // Keep the spelling found on disk.
    std::string rel = DosPathOfHost(RealDir(host));
    g_dos.cwd[DriveIndex(p.drive)] = rel.size() > 3 ? rel.substr(3) : "";
}

// Works on the text alone, so the path need not exist. With WORK current on C, "A" gives
// "C:\WORK\A" and ".." gives "C:\", the only form that ends in a backslash.
std::string AbsoluteDos(const std::string& dos) {
    Parsed p = Parse(dos);
    std::string out = std::string(1, p.drive) + ":\\";
    for (size_t i = 0; i < p.levels.size(); ++i) {
        if (i) out += '\\';
        out += p.levels[i];
    }
    return out;
}

// Finds the host path by matching each level against the disk, so any letter case reaches the
// entry that is there. Only the last level may be missing, which lets callers create it; a
// returned path is therefore no proof that the file exists.
std::string HostPath(const std::string& dos) {
    if (dos.empty()) Fail("bad file name", kErrBadFileName);
    Parsed p = Parse(dos);
    if (!DriveMapped(p.drive)) Fail(std::string("drive ") + p.drive + ": not available", 68);
    std::string path = g_dos.roots[DriveIndex(p.drive)];
    for (size_t i = 0; i < p.levels.size(); ++i) {
        const std::string& level = p.levels[i];
        if (BadName(level)) Fail("bad file name: " + dos, kErrBadFileName);
        std::string found = FindLevel(path, level);
        if (found.empty()) {
            if (i + 1 < p.levels.size()) Fail("path not found: " + dos, kErrPathNotFound);
            found = HostName(level);  // a new name, created as its DOS name maps
        }
        path += "/" + found;
    }
    return path;
}

// Picks the deepest root that contains the path. With C at /u and D at /u/d, "/u/d/x" becomes
// "D:\x" and not "C:\d\x". A path under no root gives "".
std::string DosPathOfHost(const std::string& host_path) {
    size_t best = 0;
    int best_drive = -1;
    for (int d = 0; d < 26; ++d) {
        const std::string& r = g_dos.roots[d];
        if (r.empty()) continue;
        // The character after the root must be a slash, or a root "/data" would also claim
        // "/database". The root "/" ends in its own slash and needs no such test.
        bool under = host_path == r ||
                     (host_path.size() > r.size() && host_path.compare(0, r.size(), r) == 0 &&
                      (r == "/" || host_path[r.size()] == '/'));
        // When two drives share the same root, the later letter wins.
        if (under && r.size() >= best) {
            best = r.size();
            best_drive = d;
        }
    }
    if (best_drive < 0) return {};
    std::string rest = host_path.substr(best);
    // Below the root "/" the rest has no leading slash, below other roots it does; both end up the
    // same here.
    if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    std::string dos = std::string(1, static_cast<char>('A' + best_drive)) + ":\\";
    size_t at = 0;
    while (at < rest.size()) {
        size_t slash = rest.find('/', at);
        if (slash == std::string::npos) slash = rest.size();
        if (at > 0) dos += '\\';
        dos += DosName(std::string_view(rest).substr(at, slash - at));
        at = slash + 1;
    }
    return dos;
}

// Name and extension are split at the last dot and matched apart, and both must fit. "READ*" has
// an empty extension part, so it matches README but not README.TXT, while "*" and "*.*" match
// everything.
bool WildMatch(const std::string& pattern, const std::string& name) {
    if (pattern == "*" || pattern == "*.*") return true;
    if (name == "." || name == "..") return false;
    auto pd = pattern.rfind('.');
    auto nd = name.rfind('.');
    std::string pn = pd == std::string::npos ? pattern : pattern.substr(0, pd);
    std::string pe = pd == std::string::npos ? "" : pattern.substr(pd + 1);
    // A dot in first place starts no extension: ".profile" is all name.
    std::string nn = nd == std::string::npos || nd == 0 ? name : name.substr(0, nd);
    std::string ne = nd == std::string::npos || nd == 0 ? "" : name.substr(nd + 1);
    return MatchPart(pn.data(), pn.data() + pn.size(), nn.data(), nn.data() + nn.size()) &&
           MatchPart(pe.data(), pe.data() + pe.size(), ne.data(), ne.data() + ne.size());
}

// A path that cannot be resolved or opened gives an empty list instead of an error. Directories
// and the lock file appear only when the mask asks for them; read-only files are listed whatever
// the mask says.
std::vector<DirEntry> FindFiles(const std::string& pattern, int attr_mask) {
    std::vector<DirEntry> out;
    std::string name_part;
    std::string dir_dos = SplitPattern(pattern, name_part);
    if (name_part.empty()) name_part = "*.*";
    std::string dir_host;
    try {
        dir_host = HostPath(dir_dos == "." ? AbsoluteDos(".") : dir_dos);
    } catch (const RuntimeError&) {
        return out;
    }
    DIR* d = ::opendir(dir_host.c_str());
    if (!d) return out;
    bool want_dirs = (attr_mask & kAttrDirectory) != 0;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string dos_name = DosName(n);
        // The comparison uses the DOS form, so a host file "a:b" is found as "a%3Ab", the same
        // name the listing returns.
        if (!HasWild(name_part) ? strcasecmp(dos_name.c_str(), name_part.c_str()) != 0
                                : !WildMatch(name_part, dos_name))
            continue;
        struct stat st{};
        // stat follows links: a link to a directory is listed as a directory, and one whose target
        // is gone is left out.
        if (::stat((dir_host + "/" + n).c_str(), &st) != 0) continue;
        bool is_dir = S_ISDIR(st.st_mode);
        if (is_dir && !want_dirs) continue;
        // Devices, sockets and pipes are not listed.
        if (!is_dir && !S_ISREG(st.st_mode)) continue;
        // The session lock is the host's, not the user's: a hidden system
        // file, so no listing offers it to be tagged, copied or cut up.
        const bool lock = !is_dir && strcasecmp(n.c_str(), DirectoryLock::kFileName) == 0;
        if (lock && !(attr_mask & kAttrHidden)) continue;
        DirEntry de;
        de.name = std::move(dos_name);
        de.attr = is_dir ? kAttrDirectory : kAttrArchive;
        if (lock) de.attr |= kAttrHidden | kAttrSystem;
        if (::access((dir_host + "/" + n).c_str(), W_OK) != 0) de.attr |= kAttrReadOnly;
        de.size = is_dir ? 0 : st.st_size;
        de.mtime = st.st_mtime;
        out.push_back(std::move(de));
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
        int c = strcasecmp(a.name.c_str(), b.name.c_str());
        return c != 0 ? c < 0 : a.name < b.name;  // names alike but for case: a fixed order
    });
    // A sub-directory lists "." and ".." first, as DOS does.
    bool root = AbsoluteDos(dir_dos == "." ? "." : dir_dos).size() <= 3;
    if (want_dirs && !root && (name_part == "*.*" || name_part == "*")) {
        // Both go in at the front, so ".." is inserted first for "." to end up ahead of it.
        out.insert(out.begin(), DirEntry{"..", kAttrDirectory, 0, 0});
        out.insert(out.begin(), DirEntry{".", kAttrDirectory, 0, 0});
    }
    return out;
}

bool Exists(const std::string& dos) {
    if (dos.empty()) return false;
    std::string name_part;
    SplitPattern(dos, name_part);
    // With a wildcard in the last name, the answer is whether the listing finds at least one
    // match.
    if (HasWild(name_part)) return !FindFiles(dos, kAttrAll).empty();
    try {
        struct stat st{};
        return ::stat(HostPath(dos).c_str(), &st) == 0;
    } catch (const RuntimeError&) {
        return false;
    }
}

bool IsDirectory(const std::string& dos) {
    try {
        struct stat st{};
        return ::stat(HostPath(dos).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    } catch (const RuntimeError&) {
        return false;
    }
}

bool CanMakeFiles(const std::string& dos) {
    try {
        // Making an entry in a host directory takes both write and search permission on it.
        return ::access(HostPath(dos).c_str(), W_OK | X_OK) == 0;
    } catch (const RuntimeError&) {
        return false;
    }
}

int64_t FileLen(const std::string& dos) {
    struct stat st{};
    if (::stat(HostPath(dos).c_str(), &st) != 0) Fail("file not found: " + dos, kErrFileNotFound);
    return st.st_size;
}

int64_t FreeSpace(char drive) {
    std::string root = DriveRoot(drive);
    if (root.empty()) Fail(std::string("drive ") + drive + ": not available", 68);
    struct statvfs sv{};
    if (::statvfs(root.c_str(), &sv) != 0) ThrowErrno("free space", errno);
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
    // bytes give 4096000.
    return static_cast<int64_t>(sv.f_bavail) * static_cast<int64_t>(sv.f_frsize);
}

void MkDir(const std::string& dos) {
    RefuseWildName(dos);
    std::string h = HostPath(dos);
    // The process's umask takes its bits away from 0777.
    if (::mkdir(h.c_str(), 0777) != 0) {
        if (errno == EEXIST) Fail("path/file access error: " + dos, kErrPathFileAccess);
        ThrowErrno("make directory " + dos, errno);
    }
}

void RmDir(const std::string& dos) {
    if (::rmdir(HostPath(dos).c_str()) != 0) ThrowErrno("remove directory " + dos, errno);
}

void KillFile(const std::string& dos) {
    std::string h = HostPath(dos);
    struct stat st{};
    // lstat and unlink both act on a link itself, so deleting a link leaves its target in place.
    if (::lstat(h.c_str(), &st) != 0) Fail("file not found: " + dos, kErrFileNotFound);
    if (S_ISDIR(st.st_mode)) Fail("path/file access error: " + dos, kErrPathFileAccess);
    if (::unlink(h.c_str()) != 0) ThrowErrno("delete " + dos, errno);
}

void Kill(const std::string& pattern) {
    std::string name_part;
    std::string dir = SplitPattern(pattern, name_part);
    if (!HasWild(name_part)) {
        KillFile(pattern);
        return;
    }
    // A mask of 0 keeps directories and the lock file out of a wildcard delete. The list is
    // complete before the first file goes; if one deletion throws, the earlier ones stay done and
    // the rest are not tried.
    auto found = FindFiles(pattern, 0);
    if (found.empty()) Fail("file not found: " + pattern, kErrFileNotFound);
    // Listed names carry no directory, so it is put back: "C:\T" needs a backslash added, while
    // "C:\" and "C:" are used as they are.
    std::string prefix = dir == "." ? "" : (dir.back() == '\\' || dir.back() == ':' ? dir : dir + "\\");
    for (const auto& e : found) KillFile(prefix + e.name);
}

void Rename(const std::string& from, const std::string& to) {
    RefuseWildName(to);
    std::string a = HostPath(from), b = HostPath(to);
    struct stat st{};
    if (::lstat(a.c_str(), &st) != 0) Fail("file not found: " + from, kErrFileNotFound);
    // rename would silently replace an existing file, so the target is checked first. HostPath
    // ignores case, so a new name that differs from an existing one only in case is refused too.
    if (::lstat(b.c_str(), &st) == 0) Fail("file already exists: " + to, kErrFileExists);
    if (::rename(a.c_str(), b.c_str()) != 0) ThrowErrno("rename " + from, errno);
}

void CopyFile(const std::string& from, const std::string& to) {
    // The source is read before the target is touched; if that read throws, no write is started.
    // The whole content is held in memory meanwhile.
    std::string bytes = ReadFile(from);
    WriteFileAtomic(to, bytes);
}

}  // namespace host
