// The line tests every line meets, kept inline: a file is read at the speed
// of these few comparisons.
#pragma once
#include <string_view>

#include "repair/mend/mend.h"

namespace gvmend {

// Does `line` begin with `upper_text` when upper-cased?
inline bool BeginsUpper(std::string_view line, std::string_view upper_text) {
    if (line.size() < upper_text.size()) return false;
    for (size_t i = 0; i < upper_text.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != upper_text[i]) return false;
    }
    return true;
}

// Most lines open and close nothing: a byte or two says so at once.
inline bool OpensQuikBook(std::string_view line) {
    return line.size() >= 7 && (line[0] | 0x20) == 't' && line[5] == ':' &&
           BeginsUpper(line, "TITLE: ");
}
inline bool OpensMealMaster(std::string_view line) {
    return line.size() >= 13 && line[11] == ':' && line[0] == ' ' &&
           BeginsUpper(line, "      TITLE: ");
}

// The Others style a line begins with, or nullptr.
inline const OthersStyle* OthersStyleOf(std::string_view line) {
    if (line.empty() || (line[0] != '*' && line[0] != '-')) return nullptr;
    for (const OthersStyle& st : kOthersStyles)
        if (BeginsUpper(line, st.start_text)) return &st;
    return nullptr;
}

inline bool Opens(const MendState& s, Layout l, std::string_view line) {
    switch (l) {
        case kQuikBook: return OpensQuikBook(line);
        case kMealMaster: return OpensMealMaster(line);
        default: return s.detected && BeginsUpper(line, s.detected->start_text);
    }
}

inline bool ClosesTitled(Layout l, std::string_view line) {
    if (line.empty()) return false;
    if (line[0] == '-') {
        if (line.starts_with("-@-End")) return true;
        return l == kQuikBook && BeginsUpper(line, "-END RECIPE EXPORT-");
    }
    if (l == kQuikBook) return OpensQuikBook(line);
    if (line[0] == 'M')
        return line == "MMMMM" || line.starts_with("MMMMM----- Recipe") ||
               line.starts_with("MMMMM----- M");
    return OpensMealMaster(line);
}

}  // namespace gvmend
