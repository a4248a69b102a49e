// Unit vocabulary, the parse of one ingredient line, and the Meal-Master
// layout of ingredient and group heading lines.
#include "clipper/convert/convert.h"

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

std::string UnitCode(std::string_view word, bool dozens) {
    // The names' lengths are taken once; most words match no name's length.
    static const auto kNames = [] {
        std::array<std::string_view, kUnitCodeTable.size()> names;
        for (size_t i = 0; i < names.size(); ++i) names[i] = kUnitCodeTable[i].name;
        return names;
    }();
    std::string key = word.size() >= 2 ? host::Upper(word) : std::string(word);
    // The dozen words' places in the table, and what the editor has there.
    constexpr size_t kDozens = 58;
    static const std::string_view kSpares[3] = {"SPARE3", "SPARE4", "SPARE5"};
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (!dozens && i >= kDozens && i < kDozens + 3) {
            if (kSpares[i - kDozens] == key) return "x";
            continue;
        }
        if (kNames[i] == key) return kUnitCodeTable[i].code;
    }
    return "";
}

bool MealMasterIngredientLine::heading() const { return host::Trimmed(amount) == "h"; }

double MealMasterIngredientLine::AmountValue() const { return host::Val(amount); }

namespace {

bool IsAmountChar(char c) { return c == ' ' || c == '.' || c == '/' || (c >= '0' && c <= '9'); }

// Right-justified in `width`; a longer text keeps its first characters.
std::string RSet(std::string_view s, size_t width) {
    if (s.size() >= width) return std::string(s.substr(0, width));
    return std::string(width - s.size(), ' ') + std::string(s);
}

// Position (1-based) of the first ':' when it stands at 3 or later, else 0.
int ColonFrom3(std::string_view s) {
    int p = host::InStr(s, ":");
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

MealMasterIngredientLine ParseIngredientLine(std::string_view line, const ParseRules& rules) {
    MealMasterIngredientLine r;
    r.amount.assign(7, ' ');
    r.unit_code.assign(2, ' ');
    std::string work = host::RTrim(line);

    // "2 1-OZ squares" means two ounce squares: drop the "1-".
    int oz = host::InStr(host::Upper(work), "1-OZ");
    if (oz > 0) work.erase(oz - 1, 2);
    work = host::Trim(work);

    if (work.rfind("h ", 0) != 0) {
        std::string collected;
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
            collected += c;
        }
        if (end != std::string::npos) {
            work = host::Trim(work.substr(end));
            r.amount = RSet(host::Trim(collected), 7);
        }
    }

    if (host::Trimmed(r.amount).empty()) {
        int colon = ColonFrom3(work);
        if (colon > 0 && static_cast<size_t>(colon) == work.size()) {
            r.amount = RSet("h", 7);
        } else if (work.rfind("h ", 0) == 0) {
            r.amount = RSet("h", 7);
        }
    }

    for (char& c : work) {
        if (c == ':') c = ' ';
    }
    if (rules.trim_title) {
        std::string sep = "^";
        r.length_error = TrimTitle(work, sep);
    } else {
        work = host::Trim(work);
    }

    if (r.heading()) {
        r.text = work;
        return r;
    }

    size_t blank = work.find(' ');
    std::string first = blank == std::string::npos ? "" : host::Trim(work.substr(0, blank));
    std::string rest = blank == std::string::npos ? work : host::Trim(work.substr(blank + 1));
    std::string word = first;
    size_t dot = word.find('.');
    if (dot != std::string::npos && dot >= 1) word.erase(dot);  // "tsp." is tsp

    std::string code = UnitCode(word, rules.dozens);
    if (!code.empty()) {
        r.unit_code = host::Pad(code, 2);
        r.text = rest;
    } else {
        // No unit: the first word stays in the text as it was written.
        r.text = first.empty() ? " " + rest : first + " " + rest;
    }
    return r;
}

std::vector<std::string> IngredientLayout(const MealMasterIngredientLine& item) {
    std::vector<std::string> out;
    std::string amount = item.amount;
    std::string unit = item.unit_code;
    auto put = [&](const std::string& text) {
        out.push_back(host::RTrim(amount + " " + unit + " " + host::Pad(text, 27)));
        amount.assign(7, ' ');
        unit.assign(2, ' ');
    };

    std::string t = item.text;
    if (!t.empty()) {
        t = host::Trim(host::Lower(t));
        if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 32);
    }
    if (t.size() <= 26) {
        put(t);
        return out;
    }
    // Wrap at the last blank that leaves at most 24 characters; a word with
    // no such blank is cut at 26 so that none of it is lost.
    std::string prefix;
    while (t.size() > 26) {
        size_t b = LastBlank(t, 25, 2);
        if (b == std::string::npos) {
            put(prefix + t.substr(0, 26));
            t = t.substr(26);
        } else {
            put(prefix + host::Trim(t.substr(0, b)));
            t = t.substr(b + 1);
        }
        prefix = "-";
    }
    put("-" + host::Trim(t));
    return out;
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
