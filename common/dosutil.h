// DOS helpers under the names the programs use.
#pragma once
#include <string>

namespace gvn {

std::string CurrentDrive();  // "C:\"
std::string CurrentDir();    // "" in the root, no leading '\'
// The start directory as the programs form it: drive + directory, upper case.
std::string StartDir();
// -1 when an entry of any attribute matches (wildcards honoured), else 0.
int FileExists(const std::string& path);

struct MakePathResult {
    std::string made;    // the full path built
    bool ok = true;      // every level exists afterwards
    std::string failed;  // the first level that could not be made
};
// Makes every missing level; prints the path made with a line end.
MakePathResult MakePath(const std::string& path, bool show = true);

struct HomeDir {
    bool found = false;
    std::string home;          // up to and including the last "\GVN"
    std::string sort_utility;  // home + "\RPSORT.COM"
};
HomeDir FindHomeDir(const std::string& start_dir);

}  // namespace gvn
