// Meal-Master, Compu-Chef and Others-form recipes rewritten in the QuikBook
// 1.00 export form; the last two go on to the Meal-Master form from there.
#include <algorithm>

#include "clipper/convert/convert.h"
#include "clipper/convert/room.h"
#include "clipper/convert/text.h"
#include "common/waitorkey.h"
#include "host/basic.h"

namespace gvn::convert {

// Handed to the caller's notify callback. Two of the converters send it before reading a line;
// GenericToQuikBook waits until its input has been read without an error.
const char kQuikBookMessage[] = " ** Converting recipe to Qbook 1.00.xx importable format ** ";
// The trailing blank is part of the text, so the header shows two blanks before its asterisk:
// "GVN3.04.87  * ".
const char kVersion[] = "3.04.87 ";

namespace {

// The Meal-Master converter looks for this text, upper-cased, to find where the directions stop,
// so the wording has to match in both places.
constexpr char kEndExport[] = "-End Recipe Export-";

// Leaves a converter's reading loops from any depth. The thrower sets the flags first, because the
// handlers catch it without adding any.
struct Stop {};

// The reading side shared by the three converters. The result it builds
// and the strings it works in are the converter's, kept from the last recipe.
struct QuikBookState {
    // Not owned: `line` points into these strings, so they must outlive the state.
    std::span<const std::string> src;
    // The limit itself is excluded: with 199, positions 1 to 198 can be read.
    int position_limit;  // a position reaching it is read past end
    // Tested in Next() and not in Write(), so lines written between two reads can carry the buffer
    // a little past it.
    size_t built_limit;  // lines of ConversionBuffer
    // When false, `up` still holds text from an earlier recipe and must not be consulted.
    bool upper;          // whether `up` is wanted
    ConvertFlags& flags;
    LineList& out;       // ConversionBuffer
    int pos = 0;
    std::string_view line;  // the source line, or `changed`
    std::string& changed;   // the line in hand when the reader rewrote it
    std::string& up;

    // Empties the shared result as well as setting up the reader. The converters build the state
    // before they look at the options, so a conversion that is switched off returns an empty
    // result and not the last recipe's.
    QuikBookState(Converter::Room& room, std::span<const std::string> s, int pl, size_t bl, bool u = false)
        : src(s), position_limit(pl), built_limit(bl), upper(u), flags(room.result.flags),
          out(room.result.quikbook), changed(room.line), up(room.up) {
        room.result.quikbook.clear();
        room.result.mealmaster.clear();
        room.result.flags = {};
    }

    // Moves to the next source line. Beyond the end of the source it yields empty lines until a
    // limit is reached, then flags the error and throws. Loops that wait for a marker rely on this
    // to end when the marker is absent.
    void Next() {
        ++pos;
        if (pos >= position_limit || out.size() >= built_limit) {
            flags.read_past_end = true;
            flags.error_state = true;
            throw Stop{};
        }
        line = pos <= static_cast<int>(src.size()) ? std::string_view(src[size_t(pos) - 1]) : std::string_view();
        // Not trimmed, so that a column found in `up` can be used on `line`.
        if (upper) UpperInto(up, line);
    }
    void Write(std::string_view l) { out.Add(l); }
    // A line written from pieces.
    std::string& Write() { return out.Add(); }
    // Callers add one blank line afterwards, so a single blank line stands before the end marker
    // however many the source had.
    void DropTrailingBlankLines() {
        while (!out.empty() && host::Trimmed(out.back()).empty()) out.pop_back();
    }
};

// Takes 1-based columns and gives an empty view when the start lies beyond the text, where substr
// alone would throw. A start of 0 wraps to the largest size_t and is empty too.
std::string_view Mid(std::string_view s, size_t start1, size_t n = std::string_view::npos) {
    return start1 - 1 < s.size() ? s.substr(start1 - 1, n) : std::string_view();
}

// `n` characters from 1-based `start1`, and any digits that follow them, so
// that a longer number is not cut.
std::string_view NumberAt(std::string_view s, size_t start1, size_t n) {
    if (start1 - 1 >= s.size()) return {};
    size_t end = std::min(s.size(), start1 - 1 + n);
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
    return s.substr(start1 - 1, end - (start1 - 1));
}

// Adds the second conversion's flags to those already raised, without clearing any. The ingredient
// details are copied only along with their own error, so an empty set cannot overwrite them.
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

// Writes "Keywords: " and the normalised categories of `line`.
void WriteKeywords(QuikBookState& st, const ConvertContext& context, const std::string& line) {
    // The normalize callback is optional; without it the keywords are built straight from the
    // line.
    convert::Keywords k = context.normalize ? context.normalize(line) : convert::Keywords{line};
    // Neither error stops the reading. The rest of the recipe is still converted, and Finish drops
    // the result because error_state is set.
    if (k.keyword_category_error) {
        st.flags.keyword_category = true;
        st.flags.error_state = true;
    }
    if (k.length_error) {
        st.flags.word_line_length = true;
        st.flags.error_state = true;
    }
    st.Write().append("Keywords: ").append(k.text);
}

// The QuikBook form built, kept when asked for and sound, then handed to
// the Meal-Master converter.
const Converted& Finish(Converter::Room& room, QuikBookState& st, bool write_quikbook,
                        const ConvertOptions& options, std::string_view layout_name,
                        const std::function<void(const std::string&)>& notify) {
    Converted& result = room.result;
    if (st.flags.error_state) {
        result.quikbook.clear();
        return result;
    }
    // Must be written before the Meal-Master step, which reads directions until it meets this line
    // and would otherwise run to its limit and fail.
    st.Write(kEndExport);
    if (options.to_mealmaster) {
        if (notify) notify(kMealMasterMessage);
        ConvertFlags mm;
        // Reads the QuikBook lines in place while writing to the separate Meal-Master list. It
        // gets its own flags, and its failure leaves the QuikBook form standing.
        MealMasterInto(room, result.quikbook.lines(), layout_name, mm);
        Merge(result.flags, mm);
    }
    // The intermediate form can be dropped only now, since the Meal-Master step was reading it.
    if (!write_quikbook) result.quikbook.clear();
    return result;
}

// Ingredient lines of a Compu-Chef recipe up to its directions.
void CompuChefIngredients(QuikBookState& st) {
    while (!Holds(st.up, "INGREDIENTS")) st.Next();
    // Steps over the heading line itself and any blank lines below it.
    do {
        st.Next();
    } while (host::Trimmed(st.line).empty());
    st.Write("");
    while (!Holds(st.up, "DIRECTIONS")) {
        // The closing line stays in hand, and the caller's main loop ends on it.
        if (StartsWith(st.line, "    *** Recipe Via Compu-Chef")) return;  // no directions
        // Blank lines are left out because the Meal-Master converter takes one as the end of an
        // ingredient block and may read what follows as directions.
        if (!host::Trimmed(st.line).empty()) {
            std::string_view tail = Mid(st.line, 23);
            std::string_view r = host::RTrimmed(st.line);
            if (Holds(tail, "--") && !r.empty() && r.back() == '-') {
                // a group heading in dashes becomes "SAUCE:" in column 23
                std::string l(st.line);
                std::string sep = "-";
                if (TrimTitle(l, sep)) {
                    st.flags.word_line_length = true;
                    st.flags.error_state = true;
                }
                // The closing colon is what makes the Meal-Master converter treat the line as a
                // group heading.
                st.Write().append(22, ' ').append(l).append(1, ':');
            } else {
                st.Write(st.line);
            }
        }
        st.Next();
    }
    do {
        st.Next();
    } while (host::Trimmed(st.line).empty());
    // This blank line closes the ingredients. The first line of the directions remains in hand,
    // unwritten, for the caller.
    st.Write("");
}

// "-Begin Recipe Export- <from> 2 <to> via GVN<version> * <date>@<time>"
void WriteExportHeader(QuikBookState& st, std::string_view from_to, const ConvertContext& context) {
    st.Write()
        .append("-Begin Recipe Export- ")
        .append(from_to)
        .append(" via GVN")
        .append(kVersion)
        .append(" * ")
        .append(context.date)
        .append("@")
        .append(context.time);
}

}  // namespace

// Copies the body almost as it stands and writes its own end marker, without going through Finish,
// so options.to_mealmaster plays no part here.
const Converted& Converter::MealMasterToQuikBook(std::span<const std::string> recipe,
                                                 const ConvertOptions& options, const ConvertContext& context) {
    QuikBookState st(*room_, recipe, 249, 240);
    Converted& result = room_->result;
    if (!options.to_quikbook) return result;
    if (context.notify) context.notify(kQuikBookMessage);
    try {
        do {
            st.Next();
        } while (!StartsWith(st.line, "      Title: "));
        WriteExportHeader(st, "MM 2 QBook", context);
        st.Write("");
        // Column 13 is the blank after the label's colon, so the title comes out with two blanks
        // before it.
        st.Write().append("Title: ").append(Mid(st.line, 13));

        // The categories line may be at most the fourth line after the title; a fourth miss is an
        // error.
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
        st.Write().append("Keywords: ").append(st.line.substr(st.line.find("Categories: ") + 12)).append(1, ' ');

        st.Next();
        if (Mid(st.line, 7, 6) == "Yield:") {
            // The number starts in column 14. For "      Yield: 100 rolls" column 17 is blank, so
            // three characters are taken; for "12 rolls" it is "r", so two are enough. "1000
            // rolls" also starts with two, and NumberAt adds the remaining digits.
            size_t n = Mid(st.line, 17, 1) == " " ? 3 : 2;
            st.Write("");
            st.Write().append("  Servings: ").append(host::Trimmed(NumberAt(st.line, 14, n)));
            st.Next();
            st.Write(st.line);
        } else if (Holds(st.line, "   Servings: ")) {
            st.Write("");
            st.Write().append("  Servings: ").append(NumberAt(st.line, 13, 3));
        } else {
            // The body is still read after this, but the built lines are cleared at the end.
            st.flags.servings_yield = true;
            st.flags.error_state = true;
        }

        for (;;) {
            st.Next();
            // Tested before the bare "MMMMM", which would match a heading too and end the recipe
            // there. "MMMMM-----SAUCE-----" becomes "----------SAUCE-----".
            if (StartsWith(st.line, "MMMMM-----")) {
                st.Write().append("-----").append(st.line.substr(5));  // a group heading
            } else if (StartsWith(st.line, "MMMMM")) {
                break;
            } else {
                st.Write(st.line);
            }
        }
        st.Write(kEndExport);
    } catch (const Stop&) {
    }
    if (st.flags.error_state) result.quikbook.clear();
    return result;
}

Conversion MealMasterToQuikBook(const std::vector<std::string>& recipe,
                                const ConvertOptions& options, const ConvertContext& context) {
    // The result lives in the temporary converter's room, so it is copied before that converter is
    // destroyed.
    return Converter().MealMasterToQuikBook(recipe, options, context).Copy();
}

const Converted& Converter::CompuChefToQuikBook(std::span<const std::string> recipe,
                                                const ConvertOptions& options, const ConvertContext& context) {
    QuikBookState st(*room_, recipe, 199, 199, true);
    if (!options.to_quikbook) return room_->result;
    if (context.notify) context.notify(kQuikBookMessage);
    bool title_seen = false;
    try {
        st.Next();
        for (;;) {
            if (Holds(st.line, "    ***** ")) {
                // In "***** Apple Pie *****" the first blank is at 5 and the last at 15, so the
                // nine characters from 6 give "Apple Pie".
                std::string_view t = host::LTrimmed(st.line);
                size_t first = t.find(' ');
                size_t last = t.rfind(' ');
                // a title with no blank after it runs to the end of the line
                std::string_view title = last > first ? t.substr(first + 1, last - first - 1) : t.substr(first + 1);
                WriteExportHeader(st, "CC 2 Qbook", context);
                st.Write(" ");
                st.Write().append("Title: ").append(title);
                title_seen = true;

                while (st.line.compare(0, 16, "    Categories: ") != 0) st.Next();
                WriteKeywords(st, context, "CAT: " + host::Upper(Mid(st.line, 17)));
                st.Next();

                std::string_view servings;
                for (;;) {
                    if (Holds(st.up, "SERVINGS:")) {
                        // InStr counts from 1 and the label is ten characters long: in "
                        // Servings: 6" it is found at 5, and the number is read from column 15.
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
                st.Write().append("    Servings: ").append(host::LTrimmed(servings));

                CompuChefIngredients(st);
                continue;  // the line in hand goes through the main loop
            }
            if (StartsWith(st.line, "    *** Recipe Via Compu-Chef")) break;
            // Lines ahead of the title are dropped.
            if (title_seen) st.Write(st.line);
            st.Next();
        }
    } catch (const Stop&) {
    }
    if (!title_seen && !st.flags.error_state) st.flags.error_state = true;  // no title line
    st.DropTrailingBlankLines();
    st.Write("");
    std::string_view layout = context.layout_name.empty() ? std::string_view("Compu-Chef") : context.layout_name;
    return Finish(*room_, st, true, options, layout, context.notify);
}

Conversion CompuChefToQuikBook(const std::vector<std::string>& recipe,
                               const ConvertOptions& options, const ConvertContext& context) {
    return Converter().CompuChefToQuikBook(recipe, options, context).Copy();
}

// The label is what precedes the first colon or, in a line without one, the first dash. Blanks
// inside it and its case are ignored: "Key words: soup" and "cats - soup" both qualify, while
// "Key-words: soup" does not, because the colon is preferred and the dash stays in the label.
bool IsCategoryLine(std::string_view line) {
    std::string_view s = host::LTrimmed(line);
    size_t end = s.find(':');
    if (end == std::string_view::npos) end = s.find('-');
    if (end == std::string_view::npos) return false;
    // The label without its blanks, upper-cased; none is longer than ten.
    char label[10];
    size_t n = 0;
    for (char c : s.substr(0, end)) {
        if (c == ' ') continue;
        // An eleventh character rejects the line before it could be written past the array.
        if (n == sizeof label) return false;
        label[n++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    static const std::string_view kLabels[] = {"CAT", "CATS", "CATEGORY", "CATEGORIES",
                                               "KEY", "KEYS", "KEYWORD", "KEYWORDS"};
    return std::any_of(std::begin(kLabels), std::end(kLabels),
                       [&](std::string_view l) { return std::string_view(label, n) == l; });
}

const Converted& Converter::GenericToQuikBook(std::span<const std::string> recipe,
                                              const ConvertOptions& options, const ConvertContext& context) {
    QuikBookState st(*room_, recipe, 200, 199);
    bool last_empty = false;
    // Reads a run of empty lines as one and turns " -- " into "; ".
    auto next = [&] {
        for (;;) {
            st.Next();
            // Only the first " -- " of a line is replaced: "flour -- sifted" becomes "flour;
            // sifted".
            const size_t dd = reap::FindText(st.line, " -- ");
            if (dd != std::string_view::npos) {
                st.changed.assign(st.line);
                st.changed.replace(dd, 4, "; ");
                // This view lasts until the next rewritten line reuses the string, so text needed
                // after another read must be copied first.
                st.line = st.changed;
            }
            bool empty = host::Trimmed(st.line).empty();
            if (empty && last_empty) continue;
            last_empty = empty;
            return;
        }
    };
    // Does nothing when the line in hand has text. On input that ends in blanks, the reader's
    // limit breaks the loop.
    auto past_empty = [&] {
        while (host::Trimmed(st.line).empty()) next();
    };
    try {
        for (;;) {
            next();
            if (StartsWith(st.line, "***End")) break;
            // Text outside a start line's heading section is copied as it is, and a later
            // "***Start" opens another header in the same output.
            if (!StartsWith(st.line, "***Start")) {
                st.Write(st.line);
                continue;
            }
            st.Write().append("-Begin Recipe Export- ").append(host::Trimmed(st.line.substr(8)));
            st.Write("");
            next();
            past_empty();
            st.Write().append("Title: ").append(host::RTrimmed(st.line));
            next();
            past_empty();
            std::string_view cats = host::LTrimmed(st.line);
            if (IsCategoryLine(cats)) {
                WriteKeywords(st, context, std::string(cats));
                next();
            } else {
                // No line is read here: the one in hand was not a category line, so it goes on to
                // be tested as the yield or written as body text.
                st.Write().append("Keywords: ").append(options.upper_case ? "TO_BE_DEFINED" : "To_be_defined");
            }
            past_empty();
            // Checked here because the line would otherwise be written as body text before the
            // main loop could see it.
            if (StartsWith(st.line, "***End")) break;
            if (Holds(st.line, "Yield:")) {
                st.Write("");
            } else {
                st.Write("");
                // A stand-alone default, set off by blank lines so that the line in hand follows
                // as the first ingredient line.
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
    // The form is built even when QuikBook output is not wanted, because the Meal-Master form is
    // made from it; Finish then discards it.
    return Finish(*room_, st, options.to_quikbook, options, context.layout_name, context.notify);
}

Conversion GenericToQuikBook(const std::vector<std::string>& recipe,
                             const ConvertOptions& options, const ConvertContext& context) {
    return Converter().GenericToQuikBook(recipe, options, context).Copy();
}

}  // namespace gvn::convert
