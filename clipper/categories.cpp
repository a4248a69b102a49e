#include "clipper/categories.h"

#include "common/waitorkey.h"
#include "host/basic.h"

namespace gvn::clip {

using host::LTrim;
using host::RTrim;
using host::Trim;
using host::Upper;

namespace {

struct Phrase {
    const char* found;
    const char* written;
};
// Tested in this order at the start of each word group.
constexpr Phrase kPhrases[] = {
    {"MAIN DISH", "MAIN_DISH"},
    {"SIDE DISH", "SIDE_DISH"},
    {"LOW FAT", "LOW_FAT"},
    {"SUGAR FREE", "SUGAR_FREE"},
};

// `text` upper-cased (a..z) equals `upper`; no copy made.
bool UpperEquals(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = char(c - 32);
        if (c != upper[i]) return false;
    }
    return true;
}

std::string CutTrailingComma(std::string s) {
    std::string t = RTrim(s);
    if (!t.empty() && t.back() == ',') return t.substr(0, t.size() - 1);
    return s;
}

}  // namespace

std::string FillUndefined(std::string_view s) {
    std::string up = Upper(s);
    if (up.find("CAT") == std::string::npos && up.find("KEY") == std::string::npos)
        return "To_Be_Defined";
    size_t colon = s.find(':');
    if (colon == std::string_view::npos) return LTrim(s);
    return LTrim(s.substr(colon + 1));
}

std::string RemoveCategory(std::string_view s, const std::vector<std::string>& words,
                           std::vector<std::string>* removed) {
    std::string c = Trim(Upper(s));
    std::string out;
    while (!c.empty()) {
        c = Trim(c);
        std::string word;
        size_t comma = c.find(',');
        if (comma != std::string::npos && comma >= 1) {
            word = c.substr(0, comma);
            c = c.substr(comma + 1);
        } else {
            word = c;
            c.clear();
        }
        bool gone = false;
        for (const std::string& entry : words) {
            std::string e = RTrim(entry);
            if (Trim(e).empty()) continue;
            if (word.find(e) != std::string::npos) {
                if (removed) removed->push_back(RTrim(word));
                gone = true;
                break;
            }
        }
        if (!gone) out += word + ", ";
    }
    out = CutTrailingComma(out);
    if (Trim(out).size() < 4) out = "Main_Dish";
    return out;
}

CategoryResult CategoryNormalize(std::string_view line,
                                 const std::vector<std::string>* delete_words,
                                 bool upper_case) {
    CategoryResult r;
    std::string s(line);

    // "and" between words works as a comma.
    for (;;) {
        size_t i = Upper(s).find(" AND ");
        if (i == std::string::npos) break;
        s = LTrim(s.substr(0, i + 1)) + "  " + LTrim(s.substr(i + 4));
    }

    std::string sep = ",";
    if (TrimTitle(s, sep)) r.length_error = true;
    s = FillUndefined(s);

    std::string w = Trim(s) + " ";
    if (w.size() < 3) {
        r.category_error = true;
        r.text = s;
        return r;
    }

    std::string out;
    size_t k = 0, n = w.size();
    for (;;) {
        while (k < n && w[k] == ' ') ++k;
        for (const Phrase& p : kPhrases) {
            std::string_view f(p.found);
            if (k + f.size() <= n && UpperEquals(std::string_view(w).substr(k, f.size()), f)) {
                out += p.written;
                out += ", ";
                k = std::min(n, k + f.size() + 1);  // the next word skips the phrase test
                break;
            }
        }
        if (k >= n) break;
        while (k < n && w[k] != ' ') out += w[k++];
        if (k >= n) break;
        out += ", ";
    }
    s = CutTrailingComma(out);

    if (delete_words) s = RemoveCategory(s, *delete_words, &r.removed);

    sep = " ";
    if (TitleCase(s, sep, upper_case)) r.length_error = true;
    r.text = s;
    return r;
}

}  // namespace gvn::clip
