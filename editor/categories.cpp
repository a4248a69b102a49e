// The category line of a converted recipe: labels dropped, one category
// after another joined by ", ", the suite's two-word categories kept whole.
#include "editor/amend.h"
#include "host/basic.h"

namespace gvn::amend {

namespace {

// Spellings kept whole: what a text may hold at a word's start, and what
// the line then holds.
struct Compound {
    const char* found;
    const char* written;
};
const Compound kCompounds[] = {
    {"MAIN DISH", "MAIN DISH"}, {"SIDE DISH", "SIDE DISH"}, {"LOW FAT", "LOW-FAT"},
    {"LOW-FAT", "LOW-FAT"},     {"SUGARFREE", "SUGAR-FREE"}, {"SUGAR-FREE", "SUGAR-FREE"},
};

}  // namespace

bool HeaderCategoryNormalize(std::string& text, bool upper_titles) {
    std::string t = host::Trim(text);
    std::string u = host::Upper(t);
    if (size_t at = u.find(" AND "); at != std::string::npos)
        t = t.substr(0, at) + " " + host::LTrim(t.substr(at + 5));
    u = host::Upper(t);
    if (u.find("CAT") != std::string::npos || u.find("KEY") != std::string::npos) {
        if (size_t colon = t.find(':'); colon != std::string::npos) t = host::LTrim(t.substr(colon + 1));
    }
    t = host::Upper(t);
    for (size_t at; (at = t.find(", ")) != std::string::npos;) t[at] = ' ';
    t = CleanLine(t);
    if (t.size() < 3) {
        text = t;
        return false;
    }
    // Word by word; the whole text is kept, however long.
    std::string out;
    size_t i = 0;
    while (i < t.size()) {
        if (t[i] == ' ') {
            out += ", ";
            ++i;
            continue;
        }
        bool done = false;
        for (const Compound& c : kCompounds) {
            std::string_view f(c.found);
            if (t.compare(i, f.size(), f) == 0) {
                out += c.written;
                i += f.size();
                done = true;
                break;
            }
        }
        if (done) continue;
        size_t end = t.find(' ', i);
        if (end == std::string::npos) end = t.size();
        out += t.substr(i, end - i);
        i = end;
    }
    out = host::RTrim(out);
    TitleLineCase(out, upper_titles);
    text = out.size() < 3 ? "To Be Edit" : out;
    return true;
}

}  // namespace gvn::amend
