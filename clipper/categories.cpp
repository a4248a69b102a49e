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

char UpperOf(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

// `text` upper-cased (a..z) equals `upper`; no copy made.
bool UpperEquals(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (UpperOf(text[i]) != upper[i]) return false;
    return true;
}

// Where `upper` stands in `text` upper-cased, from `from`; no copy made.
size_t FindUpper(std::string_view text, std::string_view upper, size_t from = 0) {
    const char head = upper[0];
    if (head < 'A' || head > 'Z') {
        // A text that starts with no letter (" AND "): its first byte is
        // looked for as it stands.
        for (size_t i = from; (i = text.find(head, i)) != std::string_view::npos; ++i) {
            if (i + upper.size() > text.size()) break;
            if (UpperEquals(text.substr(i, upper.size()), upper)) return i;
        }
        return std::string_view::npos;
    }
    for (size_t i = from; i + upper.size() <= text.size(); ++i)
        if (UpperOf(text[i]) == head && UpperEquals(text.substr(i, upper.size()), upper))
            return i;
    return std::string_view::npos;
}

// The text without one trailing comma (blanks before it taken too).
std::string_view CutTrailingComma(std::string_view s) {
    std::string_view t = host::RTrimmed(s);
    if (!t.empty() && t.back() == ',') return t.substr(0, t.size() - 1);
    return s;
}

// FillUndefined's answer as a view: into `s`, or the fill text.
std::string_view UndefinedFilled(std::string_view s) {
    if (FindUpper(s, "CAT") == std::string_view::npos &&
        FindUpper(s, "KEY") == std::string_view::npos)
        return "To_Be_Defined";
    size_t colon = s.find(':');
    if (colon == std::string_view::npos) return host::LTrimmed(s);
    return host::LTrimmed(s.substr(colon + 1));
}

// RemoveCategory into `out`, with `all` as room for the upper-cased list;
// neither may be `s`.
void RemoveCategoryInto(std::string_view s, const std::vector<std::string>& words,
                        std::vector<std::string>* removed, std::string& all, std::string& out) {
    const std::string_view trimmed = host::Trimmed(s);
    all.resize(trimmed.size());
    host::UpperCopy(all.data(), trimmed.data(), trimmed.size());
    std::string_view c = all;
    out.clear();
    while (!c.empty()) {
        c = host::Trimmed(c);
        std::string_view word;
        size_t comma = c.find(',');
        if (comma != std::string_view::npos && comma >= 1) {
            word = c.substr(0, comma);
            c = c.substr(comma + 1);
        } else {
            word = c;
            c = {};
        }
        bool gone = false;
        for (const std::string& entry : words) {
            std::string_view e = host::RTrimmed(entry);
            if (host::Trimmed(e).empty()) continue;
            if (word.find(e) != std::string_view::npos) {
                if (removed) removed->emplace_back(host::RTrimmed(word));
                gone = true;
                break;
            }
        }
        if (!gone) {
            out += word;
            out += ", ";
        }
    }
    out.resize(CutTrailingComma(out).size());  // a part of its start
    if (host::Trimmed(out).size() < 4) out = "Main_Dish";
}

}  // namespace

std::string FillUndefined(std::string_view s) { return std::string(UndefinedFilled(s)); }

std::string RemoveCategory(std::string_view s, const std::vector<std::string>& words,
                           std::vector<std::string>* removed) {
    std::string all, out;
    RemoveCategoryInto(s, words, removed, all, out);
    return out;
}

CategoryResult CategoryNormalize(std::string_view line,
                                 const std::vector<std::string>* delete_words,
                                 bool upper_case) {
    CategoryResult r;
    CategoryNormalize(line, delete_words, upper_case, r);
    return r;
}

void CategoryNormalize(std::string_view line, const std::vector<std::string>* delete_words,
                       bool upper_case, CategoryResult& r) {
    r.category_error = r.length_error = false;
    r.removed.clear();
    std::string& s = r.text;
    s.assign(line);

    // "and" between words works as a comma.
    for (size_t i; (i = FindUpper(s, " AND ")) != std::string::npos;) {
        std::string_view v = s;
        r.work.assign(host::LTrimmed(v.substr(0, i + 1)));
        r.work.append("  ");
        r.work.append(host::LTrimmed(v.substr(i + 4)));
        s.swap(r.work);
    }

    std::string sep = ",";
    if (TrimTitle(s, sep)) r.length_error = true;
    s.assign(UndefinedFilled(s));  // a view into s: assign copies overlapping text safely

    std::string& w = r.work;
    w.assign(host::Trimmed(s));
    w += ' ';
    if (w.size() < 3) {
        r.category_error = true;
        return;
    }

    std::string& out = r.words;
    out.clear();
    out.reserve(w.size() + 16);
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
        size_t word_end = w.find(' ', k);
        if (word_end == std::string::npos) word_end = n;
        out.append(w, k, word_end - k);
        k = word_end;
        if (k >= n) break;
        out += ", ";
    }
    out.resize(CutTrailingComma(out).size());
    s.swap(out);

    if (delete_words) {
        RemoveCategoryInto(s, *delete_words, &r.removed, r.work, r.words);
        s.swap(r.words);
    }

    sep = " ";
    if (TitleCase(s, sep, upper_case)) r.length_error = true;
}

}  // namespace gvn::clip
