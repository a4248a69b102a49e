// Directory listings as the picker shows them: the parent entry and the
// sub-directories first, then the files, each group in byte order; the
// entry counter of the DOS directory search; the last position of a
// character in a text.
#pragma once
#include <string>
#include <vector>

namespace gvn {

// The mark that ends a directory entry: a blank and two dots.
inline constexpr const char* kDirMark = " ..";

// One entry of a listing. A file: directory + "\" + name; a sub-directory:
// directory + "\" + name + " .."; the parent: directory + "\ ..". The path
// is kept whole (never cut), so it always names what was found.
struct ListingEntry {
    std::string path;
    bool is_dir = false;
    bool is_parent = false;
};

// Entries the directory search returns for the pattern and the search
// attribute: 16 counts sub-directories whose names do not begin with ".";
// 0, 32 and 48 count every entry found ("." and ".." included with 48);
// any other attribute counts nothing.
int CountDirEntries(const std::string& pattern, int attribute);

// The listing of the directory of `pattern` (directory + "\*.*"): the
// parent entry, the sub-directories and the files whose names hold
// `filter` ("*.*" keeps every file), in listing order. Empty when the
// search finds nothing (a missing directory, an empty drive root).
std::vector<ListingEntry> ListDirectory(const std::string& pattern, int attribute = 48,
                                        const std::string& filter = "*.*");

// The same listing as entry texts; returns the number of entries, and
// leaves `listing` as it was when there are none.
int BuildListing(const std::string& pattern, std::vector<std::string>& listing,
                 int attribute = 48, const std::string& filter = "*.*");

// True for an entry text that names a directory (it ends with " ..").
bool IsDirEntry(const std::string& entry);

// Fills `names` with the names (no path, spelling as on disk) of the
// entries the directory search returns for the pattern, by the selection
// rule of CountDirEntries, in the host's sorted order. When nothing matches
// `names` is left exactly as it was: callers that want 0 empty it first.
void ListFiles(const std::string& pattern, std::vector<std::string>& names, int attribute);

// 1-based position of the last `ch` in `text`; 0 when it does not occur.
int LastIndexOf(char ch, const std::string& text);

// Byte order of two entries as blank-padded fields of equal width.
bool EntryLess(const std::string& a, const std::string& b);

}  // namespace gvn
