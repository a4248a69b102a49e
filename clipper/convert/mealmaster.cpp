// The QuikBook export form of a recipe rewritten in Meal-Master 8.0 form.
#include "clipper/convert/convert.h"
#include "clipper/convert/room.h"
#include "clipper/convert/text.h"
#include "host/basic.h"

namespace gvn::convert {

const char kMealMasterMessage[] = " ** Converting recipe to Meal-Master 8.0 importable format ** ";
const char kIngredientsHeader[] = "Ingredients:";

namespace {

constexpr int kSourceLimit = 199;    // QuikBook lines read
constexpr int kBuiltLimit = 199;     // Meal-Master lines built
constexpr int kTitleLimit = 130;     // lines searched for the title
constexpr size_t kIngredientLimit = 150;  // Meal-Master lines before an ingredient
constexpr size_t kSecondColumnLimit = 100;

// Ends the conversion at once; the flags say why.
struct Stop {};

// The strings and lists are the converter's, kept from the last recipe.
struct MealMasterState {
    std::span<const std::string> src;
    ConvertFlags& flags;
    LineList& out;                 // MealMasterBuffer
    int pos = 0;                   // source position, 1-based
    std::string_view line;         // current line, in the source
    std::string& up;               // its trimmed upper-case copy
    bool directions = false;       // directions-reached
    bool no_ingredient = true;     // no line with an amount and a unit yet
    bool first_line = true;        // next line is the first of a block
    bool two_column = false;
    size_t split = 0;              // 1-based column of the right-hand items
    bool separator = false;
    bool heading = false;
    LineList& second_column;       // SecondColumnList
    std::string& heading_line;     // a dashed group heading rebuilt
    MealMasterIngredientLine& item;  // the ingredient line in hand
    std::string lost_yield;        // a yield line whose text the yield field could not hold

    MealMasterState(Converter::Room& room, std::span<const std::string> s, ConvertFlags& f)
        : src(s), flags(f), out(room.result.mealmaster), up(room.mm_up),
          second_column(room.second_column), heading_line(room.heading), item(room.item) {
        out.clear();
        second_column.clear();
    }
};


bool HoldsEnd(const MealMasterState& st) { return Holds(st.up, "-END RECIPE EXPORT-"); }

void Fail(MealMasterState& st) {
    st.flags.error_state = true;
    st.flags.conversion = true;
    throw Stop{};
}

void NextSourceLine(MealMasterState& st) {
    ++st.pos;
    if (st.pos > kSourceLimit || st.out.size() >= static_cast<size_t>(kBuiltLimit)) {
        st.flags.read_past_end = true;
        st.flags.error_state = true;
        throw Stop{};
    }
    st.line = st.pos <= static_cast<int>(st.src.size()) ? std::string_view(st.src[size_t(st.pos) - 1])
                                                        : std::string_view();
    UpperInto(st.up, Trimmed(st.line));
    if (st.up.size() < 12 && Holds(st.up, "DIRECTIONS")) st.directions = true;
}

void SkipBlankLines(MealMasterState& st) {
    do {
        NextSourceLine(st);
    } while (host::Trimmed(st.line).empty());
}

void AppendHeading(MealMasterState& st, const std::string& text) {
    for (const std::string& h : HeadingLines(text)) st.out.Add(h);
}

// The parse of one line with the converter's side effects: a separator line
// clears the separator flag, a heading line is written at once. The parse
// is st.item's.
const MealMasterIngredientLine& IngredientLine(MealMasterState& st, std::string_view line) {
    if (st.out.size() >= kIngredientLimit) {
        // more lines than ingredients can be: suspected directions
        st.no_ingredient = true;
        st.flags.ingredients_over_150 = true;
        Fail(st);
    }
    MealMasterIngredientLine& item = st.item;
    if (st.separator && Holds(host::RTrimmed(line), "-----------------")) {  // 17 dashes
        st.separator = false;
        item.amount.assign(7, ' ');
        item.unit_code.clear();
        item.text.clear();
        item.length_error = false;
        return item;
    }
    ParseIngredientLine(line, ParseRules{}, item);
    if (item.length_error) {
        st.flags.word_line_length = true;
        st.flags.error_state = true;
    }
    if (item.heading()) {
        st.heading = true;
        AppendHeading(st, item.text);
        return item;
    }
    if (st.no_ingredient && !host::Trimmed(item.unit_code).empty() && item.AmountValue() > 0)
        st.no_ingredient = false;
    return item;
}

void WriteIngredientLine(MealMasterState& st, std::string_view line) {
    st.heading = false;
    const MealMasterIngredientLine& item = IngredientLine(st, line);
    if (st.heading) return;
    st.first_line = false;
    IngredientLayout(item, st.out);
}

void AddSecondColumn(MealMasterState& st, std::string_view text) {
    if (st.second_column.size() >= kSecondColumnLimit) Fail(st);
    st.second_column.Add(text);
}

void ClassifyIngredientLine(MealMasterState& st) {
    if (HoldsEnd(st)) {
        st.flags.error_state = true;
        st.flags.conversion = true;
        return;
    }
    // The line as read, unless it is a dashed group heading, which is
    // rebuilt; plain lines are looked at through views, not copies.
    std::string& heading = st.heading_line;
    bool rebuilt = false;
    std::string_view w = Trimmed(st.line);
    if (w.rfind("---", 0) == 0) {
        // A dashed group heading such as ----SAUCE---- becomes SAUCE:
        heading.assign(w);
        for (char& c : heading) {
            if (c == '-') c = ' ';
        }
        std::string_view hw = Trimmed(heading);
        if (hw.empty()) return;
        const size_t from = size_t(hw.data() - heading.data()), n = hw.size();
        heading.erase(from + n).erase(0, from);
        if (n <= 40) heading += ':';  // too long for a heading: an ordinary line
        rebuilt = true;
    }
    const std::string_view l = rebuilt ? std::string_view(heading) : st.line;
    if (l.empty()) return;
    w = Trimmed(l);
    int colon = InStrOf(w, ':');
    if (colon >= 3 && static_cast<size_t>(colon) == w.size()) {
        WriteIngredientLine(st, l);
        return;
    }
    if (colon >= 3) {
        st.flags.ingredients_error = true;
        st.flags.ingredients_detail = 1;
        st.flags.error_keyword = ":";
        st.flags.error_line = std::string(w);
        st.flags.error_state = true;
        return;
    }
    if (LTrimmed(l).rfind("h ", 0) == 0) {
        WriteIngredientLine(st, l);
        return;
    }
    if (st.first_line && !st.two_column) {
        if (Holds(l, "....")) {
            st.flags.error_state = true;
            st.flags.error_keyword = "....";
            st.flags.error_line = l;
            st.flags.ingredients_error = true;
            st.flags.ingredients_detail = 1;
            return;
        }
        std::string_view x = Trimmed(l);
        if (!x.empty() && x[0] >= '1' && x[0] <= '9') {
            st.directions = false;
            if (x.size() >= 2 && (x[1] == ')' || x[1] == '.')) {
                // a numbered step: the directions begin here
                if (x.size() >= 3 && static_cast<unsigned char>(x[2]) >= 32) {
                    st.directions = true;
                    return;
                }
                st.flags.ingredients_error = true;
                st.flags.ingredients_detail = 0;
                st.flags.ingredients_header = kIngredientsHeader;
                st.flags.error_state = true;
                return;
            }
        }
        for (size_t p = 30; p <= l.size(); ++p) {
            char c = l[p - 1];
            bool amountish = c == '.' || c == '/' || (c >= '0' && c <= '9');
            if (amountish && l[p - 2] == ' ' && l[p - 3] == ' ') {
                st.two_column = true;
                st.split = p;
                break;
            }
        }
    }
    // Right-hand column: split where the block's first line showed it, as
    // long as the split does not fall inside a word.
    if (st.two_column && l.size() >= st.split && l[st.split - 2] == ' ') {
        std::string_view right = Trimmed(std::string_view(l).substr(st.split - 1));
        if (!right.empty()) {
            AddSecondColumn(st, right);
            WriteIngredientLine(st, host::RTrimmed(std::string_view(l).substr(0, st.split - 1)));
            st.first_line = false;
            return;
        }
    }
    WriteIngredientLine(st, l);
    st.first_line = false;
}

void StartBlock(MealMasterState& st) {
    st.two_column = false;
    st.second_column.clear();
}

void Directions(MealMasterState& st) {
    st.directions = false;
    st.out.Add();
    if (!st.lost_yield.empty()) st.out.Add(st.lost_yield);
    if (HoldsEnd(st)) return;
    st.out.Add(LTrimmed(st.line));
    for (;;) {
        NextSourceLine(st);
        if (HoldsEnd(st)) return;
        st.out.Add(LTrimmed(st.line));
    }
}

void Convert(MealMasterState& st, std::string_view layout_name) {
    // title
    for (;;) {
        NextSourceLine(st);
        if (Holds(st.up, "TITLE:")) break;
        if (Holds(st.up, "MMMMM----- RECIPE VIA") || st.pos > kTitleLimit) {
            st.flags.error_state = true;
            throw Stop{};
        }
    }
    // st.up is the trimmed line upper-cased: the label stands as far into the line.
    const size_t label = size_t(Trimmed(st.line).data() - st.line.data()) + st.up.find("TITLE:");
    std::string title(Trimmed(std::string_view(st.line).substr(label + 6)));

    do {
        NextSourceLine(st);
    } while (!Holds(st.up, "KEYWORDS:"));
    std::string_view keywords = LTrimmed(std::string_view(st.line).substr(std::min<size_t>(9, st.line.size())));

    st.out.Add().append("MMMMM----- Recipe via Meal-Master (tm) v8.xx Cvt From ").append(layout_name).append(" by GVN ");
    st.out.Add();
    st.out.Add().append("      Title: ").append(title);
    st.out.Add().append(" Categories: ").append(keywords);

    // Further keywords lines join the categories.
    SkipBlankLines(st);
    while (Holds(st.up, "KEYWORDS")) {
        std::string more(st.line);
        int colon = host::InStr(more, ":");
        more = host::Trim(colon > 0 ? more.substr(colon) : more.substr(host::InStr(host::Upper(more), "KEYWORDS") + 7));
        if (!more.empty()) st.out[3] += (host::Trimmed(st.out[3]) == "Categories:" ? "" : ", ") + more;
        SkipBlankLines(st);
    }

    // yield
    std::string_view t = Trimmed(st.line);
    std::string_view u = st.up;
    int s = host::InStr(u, "SERVINGS:");
    int y = host::InStr(u, "YIELD:");
    int m = host::InStr(u, "MAKES");
    if (s > 0 && y > s) {
        st.flags.servings_yield = true;
        Fail(st);
    }
    auto after = [&](int p, int n) { return host::Trim(t.size() >= size_t(p - 1 + n) ? t.substr(p - 1 + n) : ""); };
    std::string yield = "1 Recipe";
    std::string found;
    if (m > 0) {
        yield = found = after(m, 6);
    } else if (y > 0) {
        yield = found = after(y, 6);
    } else if (s > 0) {
        found = after(s, 9);
        yield = found + " Servings ";
    }
    if (!yield.empty() && yield[0] == '0') {
        yield = "1 " + (yield.size() > 2 ? yield.substr(2) : "");
    } else if (yield.empty() || yield[0] < '1' || yield[0] > '9') {
        // The yield field needs a number; the line itself goes with the directions.
        if (!found.empty()) st.lost_yield = t;
        yield = "1 servings";
    }
    st.out.Add().append("      Yield: ").append(yield);
    st.out.Add();
    if (s > 0 || y > 0 || m > 0) SkipBlankLines(st);

    if (!Holds(st.up, "NO INGREDIENTS") && st.up.rfind("INGREDIENTS:", 0) == 0) NextSourceLine(st);

    // ingredient blocks
    st.no_ingredient = true;
    st.first_line = true;
    StartBlock(st);
    if (st.directions) {
        st.flags.conversion = true;  // directions before any ingredient
        st.flags.error_state = true;
    }
    while (!st.directions) {
        for (;;) {
            ClassifyIngredientLine(st);
            if (st.directions || st.flags.error_state) break;
            NextSourceLine(st);
            if (host::Trimmed(st.line).empty() || st.directions) break;
        }
        // The right-hand items follow the block's left-hand ones.
        if (!st.flags.error_state) {
            for (size_t i = 0; i < st.second_column.size(); ++i) {
                WriteIngredientLine(st, st.second_column[i]);
                if (st.flags.error_state) break;
            }
        }
        st.second_column.clear();
        if (st.no_ingredient) {
            st.flags.conversion = true;
            st.flags.error_state = true;
        }
        if (st.no_ingredient || st.directions) break;
        if (HoldsEnd(st) || st.flags.error_state) Fail(st);
        SkipBlankLines(st);
        if (st.directions) break;

        st.heading = false;
        st.separator = true;
        const MealMasterIngredientLine& item = IngredientLine(st, st.line);
        bool was_separator = !st.separator;
        st.separator = false;
        if (was_separator) {
            st.first_line = true;
            StartBlock(st);
            continue;
        }
        if (item.heading()) {
            st.first_line = true;
            SkipBlankLines(st);
            StartBlock(st);
            continue;
        }
        if (item.AmountValue() > 0 || st.up.rfind("---", 0) == 0) {  // also a dashed heading
            st.first_line = true;
            StartBlock(st);
            continue;
        }
        if (HoldsEnd(st) || st.flags.error_state) Fail(st);
        break;  // the directions begin with this line
    }
    Directions(st);

    while (!st.out.empty() && host::Trimmed(st.out.back()).empty()) st.out.pop_back();
    st.out.Add();
    st.out.Add("MMMMM");
}

}  // namespace

void MealMasterInto(Converter::Room& room, std::span<const std::string> quikbook_form,
                    std::string_view layout_name, ConvertFlags& flags) {
    MealMasterState st(room, quikbook_form, flags);
    try {
        Convert(st, layout_name);
    } catch (const Stop&) {
    }
    if (st.flags.error_state || st.flags.conversion) st.out.clear();
}

Converter::Converter() : room_(std::make_unique<Room>()) {}
Converter::~Converter() = default;

const Converted& Converter::MealMasterConverter(std::span<const std::string> quikbook_form,
                                                const ConvertOptions& options, std::string_view layout_name,
                                                const std::function<void(const std::string&)>& notify) {
    Converted& result = room_->result;
    result.quikbook.clear();
    result.mealmaster.clear();
    result.flags = {};
    if (!options.to_mealmaster) return result;
    if (notify) notify(kMealMasterMessage);
    MealMasterInto(*room_, quikbook_form, layout_name, result.flags);
    return result;
}

Conversion MealMasterConverter(const std::vector<std::string>& quikbook_form,
                               const ConvertOptions& options, std::string_view layout_name,
                               const std::function<void(const std::string&)>& notify) {
    return Converter().MealMasterConverter(quikbook_form, options, layout_name, notify).Copy();
}

}  // namespace gvn::convert
