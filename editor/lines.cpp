// Line routines of the editor that work on texts alone.
#include <algorithm>

#include "editor/amend.h"
#include "host/basic.h"

namespace gvn::amend {

bool HasSourceEnd(std::string_view line) {
    std::string_view t = host::LTrimmed(line);
    if (t.size() < 20) return false;
    return host::Upper(t.substr(0, 20)) == kSourceEnd;
}

int LastNonBlank(std::string_view line) { return int(host::RTrimmed(line).size()); }

// A line over 80 columns, as a record is loaded: rules of box characters
// become blanks, then it is cut at the last blank within the line length
// (the blank dropped) or, without one, hard at column 80, as often as it
// takes. No character is lost.
std::vector<std::string> SplitAtLoad(const std::string& line, int line_length) {
    std::vector<std::string> out;
    if (line.size() <= 80) {
        out.push_back(line);
        return out;
    }
    std::string rest = line;
    std::replace(rest.begin(), rest.end(), '\xC4', ' ');
    rest = host::RTrim(rest);
    while (rest.size() > 80) {
        size_t limit = std::min<size_t>(size_t(line_length), rest.size() - 1);
        size_t cut = rest.find_last_of(' ', limit);
        while (cut != std::string::npos && cut > 0 && rest[cut - 1] == ' ') --cut;
        if (cut == std::string::npos || cut == 0) {
            out.push_back(rest.substr(0, 80));
            rest.erase(0, 80);
        } else {
            out.push_back(rest.substr(0, cut));
            size_t next = rest.find_first_not_of(' ', cut);
            rest.erase(0, next == std::string::npos ? rest.size() : next);
        }
    }
    out.push_back(rest);
    return out;
}

// The area of a message header's "Area: " line: from column 8 to before
// its first run of five blanks (when that starts in column 12 or later) or
// its first pair of rule characters, else to the end of the line.
std::string AreaOfLine(std::string_view line) {
    if (line.size() < 8) return "";
    int end = host::InStr(line, "     ");
    if (end < 12) end = host::InStr(line, "\xC4\xC4");
    if (end < 8) end = int(line.size()) + 1;
    return host::RTrim(line.substr(7, size_t(end - 8)));
}

}  // namespace gvn::amend
