/*
 * Searches a DOS directory and turns what it finds into sorted listings or plain name lists. The
 * entry count acts as the gate: a search that counts nothing yields an empty listing, and the
 * functions that fill a caller's vector then leave it untouched. Each listing path carries its
 * directory, and the end mark tells directories from files once only the text is left.
 */
#include "common/dirlist.h"

#include <algorithm>

#include "host/basic.h"
#include "host/dos.h"

namespace gvn {

int CountDirEntries(const std::string& pattern, int attribute) {
    if (attribute != 16 && attribute != 0 && attribute != 32 && attribute != 48) return 0;
    int n = 0;
    for (const host::DirEntry& e : host::FindFiles(pattern, attribute)) {
        if (attribute == 16) {
            // Leaves out "." and "..", and any other directory whose name begins with a dot.
            if ((e.attr & host::kAttrDirectory) && !e.name.starts_with(".")) ++n;
        } else {
            ++n;
        }
    }
    return n;
}

bool EntryLess(const std::string& a, const std::string& b) {
    size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The shorter text is treated as blank-padded, so "A" and "A " are equal and neither sorts
        // before the other.
        unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
        unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
        if (ca != cb) return ca < cb;
    }
    return false;
}

std::vector<ListingEntry> ListDirectory(const std::string& pattern, int attribute,
                                        const std::string& filter) {
    std::vector<ListingEntry> out;
    if (CountDirEntries(pattern, attribute) == 0) return out;
    // The position counts from 1, so cut - 1 drops the backslash as well: "C:\M\*.*" gives 5 and
    // "C:\M", and "C:\*.*" gives 3 and "C:".
    int cut = LastIndexOf('\\', pattern);
    std::string dir = cut > 0 ? pattern.substr(0, cut - 1) : std::string();
    bool all = filter == "*.*" || filter.empty();
    std::string want = host::Upper(filter);

    // The parent is added by hand because the loop skips the dot entries.
    out.push_back({dir + "\\" + kDirMark, true, true});
    for (const host::DirEntry& e : host::FindFiles(pattern, attribute)) {
        if (e.name.empty()) continue;
        if (e.attr & host::kAttrDirectory) {
            if (e.name.starts_with(".")) continue;
            // The filter applies to files only; sub-directories are listed whatever their names.
            out.push_back({dir + "\\" + e.name + kDirMark, true, false});
        } else if (all || host::Upper(e.name).find(want) != std::string::npos) {
            out.push_back({dir + "\\" + e.name, false, false});
        }
    }
    // Directories (the parent among them) first, then files; each group in
    // byte order of the blank-padded entry.
    std::stable_sort(out.begin(), out.end(), [](const ListingEntry& a, const ListingEntry& b) {
        // The parent sorts first by its bytes alone: after the backslash it has a blank.
        if (a.is_dir != b.is_dir) return a.is_dir;
        return EntryLess(a.path, b.path);
    });
    return out;
}

int BuildListing(const std::string& pattern, std::vector<std::string>& listing, int attribute,
                 const std::string& filter) {
    std::vector<ListingEntry> entries = ListDirectory(pattern, attribute, filter);
    if (entries.empty()) return 0;
    listing.clear();
    for (const ListingEntry& e : entries) listing.push_back(e.path);
    return static_cast<int>(listing.size());
}

void ListFiles(const std::string& pattern, std::vector<std::string>& names, int attribute) {
    if (CountDirEntries(pattern, attribute) == 0) return;
    names.clear();
    for (const host::DirEntry& e : host::FindFiles(pattern, attribute)) {
        if (attribute == 16 && (!(e.attr & host::kAttrDirectory) || e.name.starts_with(".")))
            continue;
        names.push_back(e.name);
    }
}

bool IsDirEntry(const std::string& entry) {
    // Padding is trimmed first, so an entry from a fixed-width field is recognised too.
    std::string t = host::RTrim(entry);
    return t.ends_with(kDirMark);
}

int LastIndexOf(char ch, const std::string& text) {
    size_t p = text.rfind(ch);
    // Adding 1 leaves 0 free to mean not found.
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

}  // namespace gvn
