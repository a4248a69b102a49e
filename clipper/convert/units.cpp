// Unit vocabulary, the parse of one ingredient line, and the Meal-Master
// layout of ingredient and group heading lines.
#include "clipper/convert/convert.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "clipper/convert/text.h"
#include "common/waitorkey.h"
#include "host/basic.h"

namespace gvn::convert {

const std::array<const char*, 15> kMeasureWords = {
    " TEAS", " TS", " TB", " CUP", " TABLE", " LB", " SM ", " POUND",
    " OZ", " CUP", " C ", " T ", " CAN", " LG", " OUNCE",
};

const std::array<UnitEntry, 99> kUnitCodeTable = {{
    {"t", "ts"}, {"TS", "ts"}, {"TSPN", "ts"}, {"TSP", "ts"}, {"TSPS", "ts"},
    {"TEASPOON", "ts"}, {"TEASPOONS", "ts"}, {"TEAS", "ts"},
    {"T", "tb"}, {"TBL", "tb"}, {"TB", "tb"}, {"TBS", "tb"}, {"TBLS", "tb"},
    {"TBSPS", "tb"}, {"TBSP", "tb"}, {"TABLES", "tb"}, {"TBLSP", "tb"},
    {"TBLSPS", "tb"}, {"TABLESPOON", "tb"}, {"TABLESPOONS", "tb"},
    {"c", "c"}, {"C", "c"}, {"CUP", "c"}, {"CUPS", "c"}, {"BUNCH", "bn"},
    {"BUNCHES", "bn"}, {"SLICES", "sl"}, {"SL", "sl"}, {"SLICE", "sl"},
    {"PACKAGE", "pk"}, {"PKGS", "pk"}, {"PACKAGES", "pk"}, {"PKG", "pk"},
    {"MD", "md"}, {"MED", "md"}, {"MEDIUM", "md"},
    {"OZ", "oz"}, {"OZS", "oz"}, {"OUNCE", "oz"}, {"OUNCES", "oz"}, {"CN", "cn"},
    {"CAN", "cn"}, {"CANS", "cn"}, {"LG", "lg"}, {"LRG", "lg"}, {"LARGE", "lg"},
    {"SM", "sm"}, {"SMALL", "sm"}, {"LB", "lb"}, {"LBS", "lb"}, {"POUND", "lb"},
    {"POUNDS", "lb"}, {"PN", "pn"}, {"PINCH", "pn"}, {"PINCHS", "pn"},
    {"PINCHES", "pn"},
    {"DS", "ds"}, {"DASH", "ds"}, {"DZ", "dz"}, {"DOZEN", "dz"}, {"DOZENS", "dz"},
    {"EA", "ea"}, {"EACH", "ea"}, {"DR", "dr"}, {"DROP", "dr"}, {"QTS", "qt"},
    {"QT", "qt"}, {"QUART", "qt"}, {"QUARTS", "qt"}, {"PT", "pt"}, {"PTS", "pt"},
    {"PINT", "pt"}, {"PINTS", "pt"},
    {"MILILITER", "ml"}, {"CUBIC CENTILITER", "cc"}, {"CENTILITER", "cl"},
    {"DECILITER", "dl"}, {"LITER", "l"}, {"MILLIGRAM", "mg"}, {"CENTIGRAM", "cg"},
    {"DECIGRAM", "dg"}, {"GRAM", "g"}, {"GRAMS", "g"}, {"KILOGRAM", "kg"},
    {"ML", "ml"}, {"CC", "cc"}, {"CL", "cl"}, {"DL", "dl"}, {"l", "l"},
    {"MG", "mg"}, {"CG", "cg"}, {"DG", "dg"}, {"g", "g"}, {"KG", "kg"},
    {"PK", "pk"}, {"x", "x"}, {"X", "x"}, {"TEA", "ts"}, {"SPARE", "x"},
}};

namespace {

// UnitCode as a view of the table's code.
std::string_view UnitCodeOf(std::string_view word, bool dozens) {
    // The table's places by the length of their names, in table order, so a
    // word is compared only with the names as long as it.
    constexpr size_t kLongest = 16;
    static const auto kByLength = [] {
        std::array<std::vector<uint8_t>, kLongest + 1> places;
        for (size_t i = 0; i < kUnitCodeTable.size(); ++i) {
            const size_t n = std::string_view(kUnitCodeTable[i].name).size();
            if (n <= kLongest) places[n].push_back(uint8_t(i));
        }
        return places;
    }();
    if (word.empty() || word.size() > kLongest) return "";
    char upper[kLongest];
    if (word.size() >= 2) {
        host::UpperCopy(upper, word.data(), word.size());
        word = std::string_view(upper, word.size());
    }
    const std::string_view key = word;
    // The dozen words' places in the table, and what the editor has there
    // (no name of the table reads as one of those).
    constexpr size_t kDozens = 58;
    static const std::string_view kSpares[3] = {"SPARE3", "SPARE4", "SPARE5"};
    if (!dozens)
        for (std::string_view spare : kSpares)
            if (spare == key) return "x";
    for (uint8_t i : kByLength[key.size()]) {
        if (!dozens && i >= kDozens && i < kDozens + 3) continue;
        // the names of a place list are as long as the key
        if (reap::SameBytes(kUnitCodeTable[i].name, key.data(), key.size())) return kUnitCodeTable[i].code;
    }
    return "";
}

}  // namespace

std::string UnitCode(std::string_view word, bool dozens) { return std::string(UnitCodeOf(word, dozens)); }

bool MealMasterIngredientLine::heading() const { return host::Trimmed(amount) == "h"; }

double MealMasterIngredientLine::AmountValue() const { return host::Val(amount); }

namespace {

bool IsAmountChar(char c) { return c == ' ' || c == '.' || c == '/' || (c >= '0' && c <= '9'); }

// `out` = `s` right-justified in `width`; a longer text keeps its first
// characters.
void RSet(std::string& out, std::string_view s, size_t width) {
    if (s.size() >= width) {
        out.assign(s.substr(0, width));
    } else {
        out.assign(width - s.size(), ' ');
        out.append(s);
    }
}

// Position (1-based) of the first ':' when it stands at 3 or later, else 0.
int ColonFrom3(std::string_view s) {
    int p = InStrOf(s, ':');
    return p >= 3 ? p : 0;
}

// 0-based index of the last blank among 1-based positions `hi` down to `lo`.
size_t LastBlank(std::string_view s, size_t hi, size_t lo) {
    for (size_t p = std::min(hi, s.size()); p >= lo; --p) {
        if (s[p - 1] == ' ') return p - 1;
    }
    return std::string_view::npos;
}

}  // namespace

namespace {

// Where "1-OZ" stands in `s`, as the upper-case copy would show it.
size_t FindOneOz(std::string_view s) {
    for (size_t i = reap::FindText(s, "1-"); i != std::string_view::npos && i + 4 <= s.size();) {
        if ((s[i + 2] | 0x20) == 'o' && (s[i + 3] | 0x20) == 'z') return i;
        const size_t next = reap::FindText(s.substr(i + 1), "1-");
        i = next == std::string_view::npos ? next : i + 1 + next;
    }
    return std::string_view::npos;
}

// host::Trim in place, so the string keeps its room.
void TrimInPlace(std::string& s) {
    std::string_view t = host::Trimmed(s);
    const size_t from = size_t(t.data() - s.data()), n = t.size();
    s.erase(from + n);
    s.erase(0, from);
}

}  // namespace

MealMasterIngredientLine ParseIngredientLine(std::string_view line, const ParseRules& rules) {
    MealMasterIngredientLine r;
    ParseIngredientLine(line, rules, r);
    return r;
}

// Every ingredient line of every converted recipe comes here: the work is
// done in the text's own string and views of it, without a copy for each
// step.
void ParseIngredientLine(std::string_view line, const ParseRules& rules, MealMasterIngredientLine& r) {
    r.amount.assign(7, ' ');
    r.unit_code.assign(2, ' ');
    r.length_error = false;
    std::string& work = r.text;
    work.assign(host::RTrimmed(line));

    // "2 1-OZ squares" means two ounce squares: drop the "1-".
    if (size_t oz = FindOneOz(work); oz != std::string::npos) work.erase(oz, 2);
    TrimInPlace(work);

    if (work.rfind("h ", 0) != 0) {
        size_t end = std::string::npos;
        for (size_t i = 0; i < work.size(); ++i) {
            if (work[i] == '-') work[i] = ' ';  // a range "1-2" reads as "1 2"
            char c = work[i];
            bool stop = !IsAmountChar(c);
            if (!stop && c == ' ' && i + 1 < work.size() && work[i + 1] == ' ') stop = true;
            // keep an inch size such as 2 1/2" in the text
            if (!stop && i + 3 < work.size() && work[i + 3] == '"') stop = true;
            if (stop) {
                end = i;
                break;
            }
        }
        if (end != std::string::npos) {
            RSet(r.amount, host::Trimmed(std::string_view(work).substr(0, end)), 7);
            work.erase(0, end);
            TrimInPlace(work);
        }
    }

    if (host::Trimmed(r.amount).empty()) {
        int colon = ColonFrom3(work);
        if (colon > 0 && static_cast<size_t>(colon) == work.size()) {
            RSet(r.amount, "h", 7);
        } else if (work.rfind("h ", 0) == 0) {
            RSet(r.amount, "h", 7);
        }
    }

    for (size_t c = work.find(':'); c != std::string::npos; c = work.find(':', c + 1)) work[c] = ' ';
    if (rules.trim_title) {
        std::string sep = "^";
        r.length_error = TrimTitle(work, sep);
    } else {
        TrimInPlace(work);
    }

    if (r.heading()) return;  // the text is the heading's

    // The first word [first_from, first_to) and the rest [rest_from, rest_to)
    // of the text, trimmed.
    const size_t blank = work.find(' ');
    size_t first_from = 0, first_to = 0, rest_from = 0, rest_to = work.size();
    if (blank != std::string::npos) {
        first_to = blank;
        rest_from = blank + 1;
        while (first_from < first_to && work[first_from] == ' ') ++first_from;
        while (first_to > first_from && work[first_to - 1] == ' ') --first_to;
        while (rest_from < rest_to && work[rest_from] == ' ') ++rest_from;
        while (rest_to > rest_from && work[rest_to - 1] == ' ') --rest_to;
    }
    std::string_view word = std::string_view(work).substr(first_from, first_to - first_from);
    size_t dot = word.find('.');
    if (dot != std::string::npos && dot >= 1) word = word.substr(0, dot);  // "tsp." is tsp

    const std::string_view code = UnitCodeOf(word, rules.dozens);
    if (!code.empty()) {
        r.unit_code.assign(code.substr(0, 2)).resize(2, ' ');
        work.erase(rest_to).erase(0, rest_from);
    } else {
        // No unit: the first word stays in the text as it was written, one
        // blank before the rest.
        work.erase(rest_to).replace(first_to, rest_from - first_to, 1, ' ').erase(0, first_from);
    }
}

std::vector<std::string> IngredientLayout(const MealMasterIngredientLine& item) {
    LineList out;
    IngredientLayout(item, out);
    return out.ToVector();
}

void IngredientLayout(const MealMasterIngredientLine& item, LineList& out) {
    static const std::string kNoAmount(7, ' '), kNoUnit(2, ' ');
    std::string_view amount = item.amount;
    std::string_view unit = item.unit_code;
    // The text in lower case but for a capital first letter; made so as it
    // is laid into the lines, as wrapping looks only at blanks and lengths.
    bool capital = true;
    // The amount, the unit and 27 columns of text (cut, or padded with the
    // blanks that the trim at the end takes off again); amount and unit
    // stand on the first line only.
    auto put = [&](std::string_view prefix, std::string_view text) {
        std::string& line = out.Add();
        line.append(amount).append(1, ' ').append(unit).append(1, ' ');
        const size_t from_prefix = std::min<size_t>(prefix.size(), 27);
        line.append(prefix.substr(0, from_prefix));
        const size_t from = line.size();
        line.append(text.substr(0, 27 - from_prefix));
        for (size_t i = from; i < line.size(); ++i)
            if (line[i] >= 'A' && line[i] <= 'Z') line[i] = static_cast<char>(line[i] + 32);
        if (capital && from < line.size() && line[from] >= 'a' && line[from] <= 'z')
            line[from] = static_cast<char>(line[from] - 32);
        capital = false;
        line.erase(host::RTrimmed(line).size());
        amount = kNoAmount;
        unit = kNoUnit;
    };

    const std::string_view t = host::Trimmed(item.text);
    if (t.size() <= 26) {
        put("", t);
        return;
    }
    // Wrap at the last blank that leaves at most 24 characters; a word with
    // no such blank is cut at 26 so that none of it is lost.
    std::string_view rest = t;
    std::string_view prefix;
    while (rest.size() > 26) {
        size_t b = LastBlank(rest, 25, 2);
        if (b == std::string::npos) {
            put(prefix, rest.substr(0, 26));
            rest = rest.substr(26);
        } else {
            put(prefix, host::Trimmed(rest.substr(0, b)));
            rest = rest.substr(b + 1);
        }
        prefix = "-";
    }
    put("-", host::Trimmed(rest));
}

namespace {

std::string HeadingLine(const std::string& text, double centre, int width, int shift) {
    std::string line = "MMMMM" + std::string(size_t(width - 5), '-');
    long long col = host::RoundEven(centre - text.size() / 2.0) + shift;
    line.replace(static_cast<size_t>(col - 1), text.size(), text);
    return line;
}

// Cuts the first part of at most 28 characters off `s` at a blank (or at 28
// when it holds none there); `s` keeps the rest.
std::string CutHeading(std::string& s) {
    if (s.size() <= 28) {
        std::string all = s;
        s.clear();
        return all;
    }
    size_t b = LastBlank(s, 28, 1);
    std::string head;
    if (b == std::string::npos) {
        head = s.substr(0, 28);
        s = host::Trim(s.substr(28));
    } else {
        head = host::Trim(s.substr(0, b));
        s = host::Trim(s.substr(b + 1));
    }
    return head;
}

}  // namespace

std::vector<std::string> HeadingLines(std::string_view text, int width, double first_centre,
                                      double next_centre, int shift) {
    std::vector<std::string> out;
    std::string rest = host::Upper(host::Trim(text));
    std::string h = CutHeading(rest);
    out.push_back(HeadingLine(h, first_centre, width, shift));
    while (!rest.empty()) out.push_back(HeadingLine(CutHeading(rest), next_centre, width, shift));
    return out;
}

}  // namespace gvn::convert
