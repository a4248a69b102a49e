// Meal-Master, Compu-Chef and Others-form recipes rewritten in the QuikBook
// 1.00 export form; the last two go on to the Meal-Master form from there.
#include <algorithm>

#include "clipper/convert/convert.h"
#include "clipper/convert/text.h"
#include "common/waitorkey.h"
#include "host/basic.h"

namespace gvn::convert {

const char kQuikBookMessage[] = " ** Converting recipe to Qbook 1.00.xx importable format ** ";
const char kVersion[] = "3.04.87 ";

namespace {

constexpr char kEndExport[] = "-End Recipe Export-";

struct Stop {};

// The reading side shared by the three converters.
struct QuikBookState {
    const std::vector<std::string>& src;
    int position_limit;  // a position reaching it is read past end
    size_t built_limit;  // lines of ConversionBuffer
    ConvertFlags flags;
    std::vector<std::string> out;  // ConversionBuffer
    int pos = 0;
    std::string line;
    std::string up;

    QuikBookState(const std::vector<std::string>& s, int pl, size_t bl)
        : src(s), position_limit(pl), built_limit(bl) {}

    void Next() {
        ++pos;
        if (pos >= position_limit || out.size() >= built_limit) {
            flags.read_past_end = true;
            flags.error_state = true;
            throw Stop{};
        }
        if (pos <= static_cast<int>(src.size()))
            line = src[pos - 1];  // into the room the last line had
        else
            line.clear();
        UpperInto(up, line);
    }
    void Write(std::string l) { out.push_back(std::move(l)); }
    void DropTrailingBlankLines() {
        while (!out.empty() && host::Trimmed(out.back()).empty()) out.pop_back();
    }
};

bool Holds(std::string_view hay, std::string_view needle) {
    return hay.find(needle) != std::string_view::npos;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::string Mid(const std::string& s, size_t start1, size_t n = std::string::npos) {
    return start1 - 1 < s.size() ? s.substr(start1 - 1, n) : std::string();
}

// `n` characters from 1-based `start1`, and any digits that follow them, so
// that a longer number is not cut.
std::string NumberAt(const std::string& s, size_t start1, size_t n) {
    std::string r = Mid(s, start1, n);
    for (size_t p = start1 - 1 + n; p < s.size() && s[p] >= '0' && s[p] <= '9'; ++p) r += s[p];
    return r;
}

void Merge(ConvertFlags& into, const ConvertFlags& f) {
    into.error_state |= f.error_state;
    into.conversion |= f.conversion;
    into.read_past_end |= f.read_past_end;
    into.servings_yield |= f.servings_yield;
    into.keyword_category |= f.keyword_category;
    into.word_line_length |= f.word_line_length;
    into.ingredients_over_150 |= f.ingredients_over_150;
    if (f.ingredients_error) {
        into.ingredients_error = true;
        into.ingredients_detail = f.ingredients_detail;
        into.error_keyword = f.error_keyword;
        into.error_line = f.error_line;
        into.ingredients_header = f.ingredients_header;
    }
}

std::string NormalizedKeywords(QuikBookState& st, const ConvertContext& context, const std::string& line) {
    convert::Keywords k = context.normalize ? context.normalize(line) : convert::Keywords{line};
    if (k.keyword_category_error) {
        st.flags.keyword_category = true;
        st.flags.error_state = true;
    }
    if (k.length_error) {
        st.flags.word_line_length = true;
        st.flags.error_state = true;
    }
    return k.text;
}

// The QuikBook form built, written when asked for and sound, then handed to
// the Meal-Master converter.
Conversion Finish(QuikBookState& st, bool write_quikbook, const ConvertOptions& options,
                  const ConvertContext& context) {
    Conversion result;
    result.flags = st.flags;
    if (st.flags.error_state) return result;
    st.out.emplace_back(kEndExport);
    if (write_quikbook) result.quikbook = st.out;
    Conversion mm = MealMasterConverter(st.out, options, context.layout_name, context.notify);
    Merge(result.flags, mm.flags);
    result.mealmaster = std::move(mm.mealmaster);
    return result;
}

// Ingredient lines of a Compu-Chef recipe up to its directions.
void CompuChefIngredients(QuikBookState& st) {
    while (!Holds(st.up, "INGREDIENTS")) st.Next();
    do {
        st.Next();
    } while (host::Trimmed(st.line).empty());
    st.Write("");
    while (!Holds(st.up, "DIRECTIONS")) {
        if (StartsWith(st.line, "    *** Recipe Via Compu-Chef")) return;  // no directions
        if (!host::Trimmed(st.line).empty()) {
            std::string l = st.line;
            std::string tail = Mid(l, 23);
            std::string r = host::RTrim(l);
            if (Holds(tail, "--") && !r.empty() && r.back() == '-') {
                // a group heading in dashes becomes "SAUCE:" in column 23
                std::string sep = "-";
                if (TrimTitle(l, sep)) {
                    st.flags.word_line_length = true;
                    st.flags.error_state = true;
                }
                l = std::string(22, ' ') + l + ":";
            }
            st.Write(l);
        }
        st.Next();
    }
    do {
        st.Next();
    } while (host::Trimmed(st.line).empty());
    st.Write("");
}

}  // namespace

Conversion MealMasterToQuikBook(const std::vector<std::string>& recipe,
                                const ConvertOptions& options, const ConvertContext& context) {
    Conversion result;
    if (!options.to_quikbook) return result;
    if (context.notify) context.notify(kQuikBookMessage);
    QuikBookState st(recipe, 249, 240);
    try {
        do {
            st.Next();
        } while (!StartsWith(st.line, "      Title: "));
        st.Write("-Begin Recipe Export- MM 2 QBook via GVN" + std::string(kVersion) + " * " +
                 context.date + "@" + context.time);
        st.Write("");
        st.Write("Title: " + Mid(st.line, 13));

        int misses = 0;
        for (;;) {
            st.Next();
            if (Holds(st.line, " Categories: ")) break;
            if (++misses >= 4) {
                st.flags.keyword_category = true;
                st.flags.error_state = true;
                throw Stop{};
            }
        }
        std::string cats = st.line.substr(st.line.find("Categories: ") + 12) + " ";
        st.Write("Keywords: " + cats);

        st.Next();
        if (Mid(st.line, 7, 6) == "Yield:") {
            size_t n = Mid(st.line, 17, 1) == " " ? 3 : 2;
            st.Write("");
            st.Write("  Servings: " + host::Trim(NumberAt(st.line, 14, n)));
            st.Next();
            st.Write(st.line);
        } else if (Holds(st.line, "   Servings: ")) {
            st.Write("");
            st.Write("  Servings: " + NumberAt(st.line, 13, 3));
        } else {
            st.flags.servings_yield = true;
            st.flags.error_state = true;
        }

        for (;;) {
            st.Next();
            if (StartsWith(st.line, "MMMMM-----")) {
                st.Write("-----" + st.line.substr(5));  // a group heading
            } else if (StartsWith(st.line, "MMMMM")) {
                break;
            } else {
                st.Write(st.line);
            }
        }
        st.Write(kEndExport);
    } catch (const Stop&) {
    }
    result.flags = st.flags;
    if (!st.flags.error_state) result.quikbook = std::move(st.out);
    return result;
}

Conversion CompuChefToQuikBook(const std::vector<std::string>& recipe,
                               const ConvertOptions& options, const ConvertContext& context) {
    if (!options.to_quikbook) return {};
    if (context.notify) context.notify(kQuikBookMessage);
    QuikBookState st(recipe, 199, 199);
    std::string header = "-Begin Recipe Export- CC 2 Qbook via GVN" + std::string(kVersion) + " * " +
                         context.date + "@" + context.time;
    bool title_seen = false;
    try {
        st.Next();
        for (;;) {
            if (Holds(st.line, "    ***** ")) {
                std::string t = host::LTrim(st.line);
                size_t first = t.find(' ');
                size_t last = t.rfind(' ');
                // a title with no blank after it runs to the end of the line
                std::string title = last > first ? t.substr(first + 1, last - first - 1) : t.substr(first + 1);
                st.Write(header);
                st.Write(" ");
                st.Write("Title: " + title);
                title_seen = true;

                while (st.line.compare(0, 16, "    Categories: ") != 0) st.Next();
                st.Write("Keywords: " + NormalizedKeywords(st, context, "CAT: " + host::Upper(Mid(st.line, 17))));
                st.Next();

                std::string servings;
                for (;;) {
                    if (Holds(st.up, "SERVINGS:")) {
                        servings = Mid(st.line, host::InStr(st.up, "SERVINGS: ") + 10, 4);
                        break;
                    }
                    st.Next();
                    if (!host::Trimmed(st.line).empty()) {
                        servings = "1";
                        break;
                    }
                    st.Next();
                }
                st.Write("");
                st.Write("    Servings: " + host::LTrim(servings));

                CompuChefIngredients(st);
                continue;  // the line in hand goes through the main loop
            }
            if (StartsWith(st.line, "    *** Recipe Via Compu-Chef")) break;
            if (title_seen) st.Write(st.line);
            st.Next();
        }
    } catch (const Stop&) {
    }
    if (!title_seen && !st.flags.error_state) st.flags.error_state = true;  // no title line
    st.DropTrailingBlankLines();
    st.Write("");
    ConvertContext cc = context;
    if (cc.layout_name.empty()) cc.layout_name = "Compu-Chef";
    return Finish(st, true, options, cc);
}

bool IsCategoryLine(std::string_view line) {
    std::string s = host::LTrim(line);
    size_t end = s.find(':');
    if (end == std::string::npos) end = s.find('-');
    if (end == std::string::npos) return false;
    std::string label;
    for (char c : s.substr(0, end)) {
        if (c != ' ') label += c;
    }
    label = host::Upper(label);
    static const char* const kLabels[] = {"CAT", "CATS", "CATEGORY", "CATEGORIES",
                                          "KEY", "KEYS", "KEYWORD", "KEYWORDS"};
    return std::any_of(std::begin(kLabels), std::end(kLabels),
                       [&](const char* l) { return label == l; });
}

Conversion GenericToQuikBook(const std::vector<std::string>& recipe,
                             const ConvertOptions& options, const ConvertContext& context) {
    QuikBookState st(recipe, 200, 199);
    bool last_empty = false;
    // Reads a run of empty lines as one and turns " -- " into "; ".
    auto next = [&] {
        for (;;) {
            st.Next();
            // Looked for by its dashes: a search for the blank would stop at
            // every blank of the line.
            size_t dd = st.line.find("-- ", 1);
            while (dd != std::string::npos && st.line[dd - 1] != ' ') dd = st.line.find("-- ", dd + 1);
            if (dd != std::string::npos) st.line.replace(dd - 1, 4, "; ");
            bool empty = host::Trimmed(st.line).empty();
            if (empty && last_empty) continue;
            last_empty = empty;
            UpperInto(st.up, st.line);
            return;
        }
    };
    auto past_empty = [&] {
        while (host::Trimmed(st.line).empty()) next();
    };
    try {
        for (;;) {
            next();
            if (StartsWith(st.line, "***End")) break;
            if (!StartsWith(st.line, "***Start")) {
                st.Write(st.line);
                continue;
            }
            st.Write("-Begin Recipe Export- " + host::Trim(st.line.substr(8)));
            st.Write("");
            next();
            past_empty();
            st.Write("Title: " + host::RTrim(st.line));
            next();
            past_empty();
            std::string cats = host::LTrim(st.line);
            if (IsCategoryLine(cats)) {
                st.Write("Keywords: " + NormalizedKeywords(st, context, cats));
                next();
            } else {
                st.Write(std::string("Keywords: ") + (options.upper_case ? "TO_BE_DEFINED" : "To_be_defined"));
            }
            past_empty();
            if (StartsWith(st.line, "***End")) break;
            if (Holds(st.line, "Yield:")) {
                st.Write("");
            } else {
                st.Write("");
                st.Write("   Yield: 1 recipe");
                st.Write("");
            }
            st.Write(st.line);
        }
    } catch (const Stop&) {
    }
    st.DropTrailingBlankLines();
    st.Write("");
    if (options.to_quikbook && context.notify && !st.flags.error_state) context.notify(kQuikBookMessage);
    return Finish(st, options.to_quikbook, options, context);
}

}  // namespace gvn::convert
