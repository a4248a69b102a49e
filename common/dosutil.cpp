/*
 * Reports the current drive and directory, makes directory paths level by level and finds the home
 * directory within a start path. Tests follow BASIC, giving -1 for true, and host::InStr counts
 * from 1. MakePath asks FileExists before each level, so existing ones are passed over.
 */
#include "common/dosutil.h"

#include "host/basic.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/video.h"

namespace gvn {

std::string CurrentDrive() { return std::string(1, host::CurrentDriveLetter()) + ":\\"; }

std::string CurrentDir() { return host::CurrentDirOf(); }

std::string StartDir() { return host::Upper(host::RTrim(CurrentDrive() + CurrentDir())); }

int FileExists(const std::string& path) { return host::Exists(path) ? -1 : 0; }

MakePathResult MakePath(const std::string& path, bool show) {
    MakePathResult r;
    std::string w = path;
    std::string& m = r.made;
    auto make = [&r](const std::string& level) {
        if (FileExists(level) == -1) return;
        try {
            host::MkDir(level);
        } catch (const host::RuntimeError&) {
            // Deeper levels are still tried after a failure, so the first one must be held here.
            if (r.ok) r.failed = level;
            r.ok = false;
        }
    };
    int k = host::InStr(w, ":\\");
    if (k > 0) {
        // For "C:\A\B" k is 2, so m takes "C:\" and w keeps "A\B"; the first level then joins m
        // without another backslash.
        m = w.substr(0, k + 1);
        w = w.substr(k + 1);
        int j = host::InStr(w, "\\");
        if (j > 0) {
            m += w.substr(0, j - 1);
            w = w.substr(j);
        } else {
            m += w;
            w.clear();
        }
        if (m.size() > 3) make(m);
    }
    // Without a drive the path is built from the root of the current drive.
    while (!w.empty()) {
        int j = host::InStr(w, "\\");
        std::string level = j > 0 ? w.substr(0, j - 1) : w;
        w = j > 0 ? w.substr(j) : std::string();
        if (level.empty()) continue;
        m += "\\" + level;
        make(m);
    }
    // FileExists also accepts a plain file, so a level passed over above may not be a directory;
    // this catches that for the full path.
    if (r.ok && !host::IsDirectory(m)) {
        r.ok = false;
        r.failed = m;
    }
    if (show) host::PrintLine(m);
    return r;
}

HomeDir FindHomeDir(const std::string& start_dir) {
    HomeDir h;
    std::string s = host::Upper(host::RTrim(start_dir));
    // Searches from the right, so the last match wins: "C:\GVN\MAIL" matches at k = 3 and gives
    // the home "C:\GVN".
    for (int k = static_cast<int>(s.size()) - 1; k >= 1; --k) {
        if (s.compare(k - 1, 4, "\\GVN") == 0 && k - 1 + 4 <= static_cast<int>(s.size())) {
            h.found = true;
            h.home = s.substr(0, k + 3);
            h.sort_utility = h.home + "\\RPSORT.COM";
            return h;
        }
    }
    return h;
}

}  // namespace gvn
