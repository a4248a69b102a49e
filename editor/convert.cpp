// F9: the record in the edit buffer converted to the Meal-Master form. An
// Others recipe is first rewritten as a QuikBook export; a QuikBook export
// is then read for its title, keywords, yield, ingredients and directions.
// The ingredient lines are parsed and laid out by the clipper's converter
// with the editor's rules (spare words in place of the dozen units, the
// text cleaned instead of tidied as a title, 70-column headings). No text
// of the recipe is dropped: what cannot be laid out stays as a line.
#include <algorithm>

#include "clipper/convert/convert.h"
#include "common/waitorkey.h"
#include "editor/amend.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/video.h"

namespace gvn::amend {

namespace {

const convert::ParseRules kEditorRules{false, false};

bool Begins(std::string_view t, std::string_view w) { return t.substr(0, w.size()) == w; }
bool Holds(std::string_view t, std::string_view w) { return t.find(w) != std::string_view::npos; }
std::string TU(const std::string& l) { return host::Upper(host::Trim(l)); }

// The buffer read line by line, as the conversion walks it.
struct Reader {
    const std::vector<std::string>& lines;  // 1-based
    int at = 0;
    bool Next(std::string& line) {
        if (at + 1 >= int(lines.size()) || at + 1 >= kBufferLines - 1) return false;
        line = host::RTrim(lines[size_t(++at)]);
        return true;
    }
};

// The refusal: the source stays as it was and is loaded again.
ConvertResult Refuse(Amend& s, const std::string& row12, const std::string& row14 = "") {
    EditorBeep();
    host::Cls();
    SetColorCode(s, 6);
    CenterText(s, 4, " An error condition occured - see any details below ");
    CenterText(s, 12, row12);
    if (!row14.empty()) CenterText(s, 14, row14);
    CenterText(s, 16, " ReLoading source for this recipe after brief delay ");
    CenterText(s, 20, " Press space bar to end delay! ");
    SetColorCode(s, 1);
    WaitOrAnyKey(10);
    return Ended(ConvertEnd::kRefused);
}

ConvertResult Fail(bool format_error) {
    ConvertResult r = Ended(ConvertEnd::kFailed);
    r.format_error = format_error;
    return r;
}

void AddHeading(ConvertResult& r, const std::string& given, const std::string& text) {
    std::string h = host::Upper(host::Trim(text));
    if (h.size() >= 40) {  // too long to centre: kept as it was given
        r.lines.push_back(given);
        return;
    }
    for (std::string& l : convert::HeadingLines(h, 70, 37.5, 35.0, -1)) r.lines.push_back(std::move(l));
}

// One ingredient (or heading) line laid out into the converted lines.
void Layout(ConvertResult& r, const std::string& line) {
    convert::MealMasterIngredientLine item = convert::ParseIngredientLine(CleanLine(line), kEditorRules);
    if (item.heading()) return AddHeading(r, line, item.text);
    for (std::string& l : convert::IngredientLayout(item)) r.lines.push_back(std::move(l));
}

enum class ScanStep { kNext, kBlockEnd, kFail };

struct IngredientScan {
    explicit IngredientScan(ConvertResult& out) : r(out) {}
    ConvertResult& r;
    bool first = true, two_columns = false, format_error = false;
    size_t second_column = 0;  // 0-based
    std::vector<std::string> spill;

    ScanStep Line(const std::string& given) {
        std::string upper = host::Upper(given);
        if (Holds(upper, "-END RECIPE EXPORT-")) {
            format_error = true;
            return ScanStep::kFail;
        }
        std::string t = host::Trim(given);
        std::string line = given;
        if (Begins(t, "---")) {
            // A rule of dashes alone is passed over; one that holds words,
            // however few its dashes, is a heading, or text when too long
            // for one.
            std::string words = t;
            std::replace(words.begin(), words.end(), '-', ' ');
            words = host::Trim(words);
            if (words.empty()) return ScanStep::kNext;
            if (words.size() <= 40) Layout(r, words + ":");
            else r.lines.push_back(t);
            first = false;
            return ScanStep::kNext;
        }
        if (t.empty()) return ScanStep::kBlockEnd;
        size_t colon = t.find(':');
        if (colon != std::string::npos) {
            if (colon + 1 == t.size() && colon >= 2) {
                Layout(r, t);
                first = false;
                return ScanStep::kNext;
            }
            if (first) {
                EditorBeep();
                EditorBeep();
                return ScanStep::kFail;
            }
            return ScanStep::kBlockEnd;
        }
        if (Begins(t, "h ")) {
            Layout(r, t);
            first = false;
            return ScanStep::kNext;
        }
        if (first) {
            if (Holds(t, "....")) return ScanStep::kBlockEnd;
            if (t.size() >= 2 && t[0] >= '1' && t[0] <= '9' && (t[1] == ')' || t[1] == '.'))
                return ScanStep::kBlockEnd;
            for (size_t c = 29; c < line.size(); ++c) {
                char ch = line[c];
                if ((ch == '.' || ch == '/' || (ch >= '0' && ch <= '9')) && line[c - 1] == ' ' && line[c - 2] == ' ') {
                    two_columns = true;
                    second_column = c;
                    break;
                }
            }
        }
        if (two_columns && line.size() >= 40 && second_column < line.size()) {
            // The cut never splits a word of the right-hand item ("1/2"
            // right-aligned under a "1"): it moves to that word's start.
            size_t cut = second_column;
            while (cut > 0 && line[cut - 1] != ' ') --cut;
            std::string right = host::Trim(line.substr(cut));
            if (!right.empty()) spill.push_back(right);
            line = host::Trim(line.substr(0, cut));
        }
        first = false;
        if (!host::Trim(line).empty()) Layout(r, line);
        return ScanStep::kNext;
    }
};

}  // namespace

IngredientBlock ScanIngredientBlock(const std::vector<std::string>& buf, size_t from) {
    IngredientBlock b;
    ConvertResult r;
    IngredientScan scan{r};
    size_t i = from;
    auto past = [&] { return i >= buf.size() || i >= size_t(kBufferLines - 1); };
    auto fail = [&](bool format) {
        b.failed = true;
        b.format_error = format;
        return b;
    };
    for (;;) {
        if (past()) return fail(true);
        std::string line = host::RTrim(buf[i]);
        ScanStep step = scan.Line(line);
        if (step == ScanStep::kFail) return fail(scan.format_error);
        if (step == ScanStep::kBlockEnd) {
            if (!host::Trim(line).empty()) break;  // a text line: the directions
            do ++i;
            while (!past() && host::Trim(buf[i]).empty());
            if (past()) return fail(true);
            // After an empty line an amount or a heading goes on with the list.
            auto next = convert::ParseIngredientLine(CleanLine(buf[i]), kEditorRules);
            if (!(next.heading() || next.AmountValue() > 0) || Holds(host::Upper(buf[i]), "-END RECIPE EXPORT-"))
                break;
            continue;
        }
        ++i;
    }
    if (Holds(host::Upper(buf[i]), "-END RECIPE EXPORT-")) return fail(true);
    for (const std::string& right : scan.spill) Layout(r, right);
    b.lines = std::move(r.lines);
    b.end = i;
    return b;
}

namespace {

std::string YieldOf(const std::string& line, bool& found, bool& both) {
    std::string u = host::Upper(line);
    size_t sv = u.find("SERVINGS:"), y = u.find("YIELD:"), m = u.find("MAKES");
    both = sv != std::string::npos && y != std::string::npos;
    found = sv != std::string::npos || y != std::string::npos || m != std::string::npos;
    std::string yield;
    if (m != std::string::npos) {
        size_t at = std::min(line.size(), m + 5);  // after MAKES, an optional ":" and blanks
        if (at < line.size() && line[at] == ':') ++at;
        yield = host::Trim(line.substr(at));
    } else if (sv != std::string::npos) yield = host::Trim(line.substr(sv + 9)) + " Servings ";
    else if (y != std::string::npos) yield = host::Trim(line.substr(y + 6));
    else yield = "1 Recipe";
    if (!yield.empty() && yield[0] == '0') yield = "1 " + (yield.size() > 2 ? yield.substr(2) : "");
    else if (yield.empty() || yield[0] < '1' || yield[0] > '9') yield = "1 servings";
    return yield;
}

}  // namespace

// An Others recipe ("***START" to "***END") as a QuikBook export, in place
// of the buffer's lines; false when its title is empty.
bool OthersConverter(Amend& s, std::vector<std::string>& out) {
    Reader in{s.buffer};
    std::string line;
    while (in.Next(line) && !Begins(TU(line), "***START")) {
    }
    while (in.Next(line) && host::Trim(line).empty()) {
    }
    std::string title = line;
    if (!TitleLineCase(title, FlagOn(s.cfg.OptUpperCase))) {
        ZeroLengthLine(s);
        return false;
    }
    size_t at = host::Upper(title).find("TITLE:");
    title = host::Trim(at == std::string::npos ? title : title.substr(at + 6));
    out = {"", "-Begin Recipe Export- GVN/OTHERS2QB * " + host::DateText() + " " + host::TimeText(), "",
           "Title: " + title};
    while (in.Next(line) && host::Trim(line).empty()) {
    }
    std::string u = host::Upper(line);
    if (Holds(u, "KEYS") || Holds(u, "CAT")) {
        std::string k = line;
        HeaderCategoryNormalize(k, FlagOn(s.cfg.OptUpperCase));
        out.push_back("KeyWords: " + k);
        while (in.Next(line) && host::Trim(line).empty()) {
        }
    } else {
        out.push_back("KeyWords: Misc");
    }
    out.push_back("");
    for (;;) {
        if (host::Trim(line) == "---" || Holds(host::Upper(line), "***END")) break;
        if (size_t d = line.find(" -- "); d != std::string::npos) line.replace(d, 4, ", ");
        out.push_back(line);
        if (!in.Next(line)) break;
    }
    out.push_back("-End Recipe Export- ");
    return true;
}

ConvertResult ExportToMealMaster(Amend& s, const std::vector<std::string>& buf) {
    ConvertResult r = Ended(ConvertEnd::kDone);
    Reader in{buf};
    std::string line;
    int start = 0;
    for (;;) {
        if (!in.Next(line)) return Fail(false);
        std::string u = TU(line);
        if (start == 0 && Holds(u, "-BEGIN RECIPE")) start = in.at;
        if (Holds(u, "MMMMM-----"))
            return Refuse(s, " Its already Meal-Master formatted ",
                          " OR QB Start not found Before the MMMMM----- (MM) sequence found. ");
        if (in.at > 130) return Refuse(s, "NO TITLE: line found in first 130 lines");
        if (Begins(u, "TITLE:")) break;
    }
    // The QuikBook text, whole, for the QuikBook conversion file.
    for (int i = std::max(start, 1); i < int(buf.size()); ++i) {
        r.quikbook.push_back(host::RTrim(buf[size_t(i)]));
        if (Holds(host::Upper(buf[size_t(i)]), "-END RECIPE EXPORT-") || HasSourceEnd(buf[size_t(i)])) break;
    }
    std::string title = host::Trim(host::Trim(line).substr(6));
    if (!TitleLineCase(title, FlagOn(s.cfg.OptUpperCase))) {
        ZeroLengthLine(s);
        return Fail(false);
    }
    r.title = host::Trim(title);
    s.index_key = "MM" + host::LTrim(title);
    DuplicateDialog(s);
    if (s.req.next) return Ended(ConvertEnd::kNext);

    while (!Begins(TU(line), "KEYWORDS:")) {
        if (!in.Next(line)) return Fail(false);
        if (in.at - std::max(start, 1) + 1 > 8) {
            host::Cls();
            CenterText(s, 12, "There seems to be NO KEYWORDS:");
            CenterText(s, 14, "Alt-R to ReLoad this recipe");
            WaitOrAnyKey(3);
            return Fail(false);
        }
    }
    std::string keywords = host::Trim(line);
    if (!HeaderCategoryNormalize(keywords, FlagOn(s.cfg.OptUpperCase))) return Fail(false);
    r.lines = {s.mm_header, "", "      Title: " + r.title, " Categories: " + keywords};

    // The yield: the first line after the keywords that holds text.
    do {
        if (!in.Next(line)) return Fail(false);
    } while (host::Trim(line).empty() || Holds(host::Upper(line), "KEYWORDS"));
    bool found = false, both = false;
    std::string yield = YieldOf(host::Trim(line), found, both);
    if (both) return Fail(true);
    r.lines.push_back("      Yield: " + yield);
    r.lines.push_back("");
    if (found) {
        do {
            if (!in.Next(line)) return Fail(true);
        } while (host::Trim(line).empty());
    }

    // The ingredients, up to the text that begins the directions.
    IngredientBlock block = ScanIngredientBlock(buf, size_t(in.at));
    if (block.failed) return Fail(block.format_error);
    r.lines.insert(r.lines.end(), block.lines.begin(), block.lines.end());
    in.at = int(block.end);
    line = host::RTrim(buf[block.end]);

    // The directions, to the recipe's end line.
    r.lines.push_back("");
    for (;;) {
        r.lines.push_back(line);
        if (!in.Next(line)) break;
        if (Holds(host::Upper(line), "-END RECIPE EXPORT-")) break;
    }
    // Another QuikBook recipe after this one (a message may hold several)
    // comes up next as a record of its own.
    while (in.Next(line) && !HasSourceEnd(line)) {
        if (r.more.empty() && !Begins(TU(line), "-BEGIN REC")) continue;
        r.more.push_back(line);
    }
    if (!r.more.empty()) {
        r.more.push_back("");
        r.more.push_back(kSourceEnd);
    }
    while (!r.lines.empty() && host::Trim(r.lines.back()).empty()) r.lines.pop_back();
    r.lines.push_back("");
    r.lines.push_back("MMMMM");
    r.lines.push_back(kSourceEnd);
    if (r.lines.size() + 15 >= 290) {
        host::Cls();
        CenterText(s, 12, "The converted recipe would not fit the edit buffer - left as it was");
        WaitOrAnyKey(3);
        return Ended(ConvertEnd::kRefused);
    }
    return r;
}

}  // namespace gvn::amend
