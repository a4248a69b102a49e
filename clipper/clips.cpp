// The clips of the layouts that keep their own form and file: Meal-Master,
// QuikBook export and Compu-Chef, the title handler that tells the first
// two apart, and the finishing step every clip shares.
#include <iterator>
#include <string>

#include "clipper/categories.h"
#include "clipper/reap.h"
#include "clipper/scan.h"
#include "common/waitorkey.h"
#include "host/basic.h"

namespace gvn::reap {

using host::InStr;
using host::LTrim;
using host::LTrimmed;
using host::Trim;
using host::Upper;

namespace {

// The layouts, as data.
constexpr LayoutInfo kLayouts[] = {
    {Layout::kMealMaster, "MM", "Meal-Master", "MM Title: ", "MMMMM", 199, 61},
    {Layout::kQuikBook, "QB", "QBook", "QB Title: ", "-End Recipe Export-", 300, 60},
    {Layout::kCompuChef, "CC", "Compu-Chef", "CC Title: ", "    *** Recipe Via Compu-Chef", 300,
     60},
    {Layout::kOthers, "GN", "Others", "GN Title: ", "***End", 301, 60},
    // The rewriting clips are bounded by the buffer itself.
    {Layout::kMasterCook, "MC", "MC/MCII", "McII Title: ", "***End", kBufferLines, 64},
    {Layout::kKeyHome, "KH", "KHG", "KH Gourmet Title: ", "***End", kBufferLines, 64},
    {Layout::kFromScratch, "FS", "FrScr", "FrScr Title: ", "***End", kBufferLines, 64},
    {Layout::kVantoni, "VN", "Vantoni", "Vantoni Title: ", "***End", kBufferLines, 64},
};

inline bool Begins(std::string_view s, std::string_view p) { return BeginsWith(s, p); }

// Starts collecting a recipe: title work string, duplicate check, display
// line and end marker.
void BeginRecipe(Session& s, Layout l) {
    const LayoutInfo& info = Info(l);
    s.outside_recipe = false;
    s.work.assign(info.code).append(s.title);
    DuplicateCheck(s);
    s.display.assign(info.prefix).append(std::string_view(s.title).substr(0, size_t(info.title_cut)));
    s.end_marker = info.end_marker;
}

// The normalised form of a categories or keywords line, from the lines
// seen before where it is one of them (bounded, as unique lines never
// repeat).
const Session::CategoryMemo& NormalizedCategories(Session& s, std::string_view line) {
    constexpr size_t kSeenLines = 8192;
    if (s.cats_seen.size() >= kSeenLines || s.cats_seen_upper != s.opt_upper ||
        s.cats_seen_words != s.cats_loaded) {
        s.cats_seen.clear();
        s.cats_seen_upper = s.opt_upper;
        s.cats_seen_words = s.cats_loaded;
    }
    s.text_work.assign(line);
    auto [at, added] = s.cats_seen.try_emplace(s.text_work);
    Session::CategoryMemo& m = at->second;
    if (added) {
        clip::CategoryResult& r = s.cats;
        clip::CategoryNormalize(line, s.cats_loaded ? &s.cat_words : nullptr, s.opt_upper, r);
        m.text = r.text;
        m.category_error = r.category_error;
        m.length_error = r.length_error;
        m.removed = r.removed;
    }
    return m;
}

// Normalises a categories or keywords line; errors raise their flags. The
// text stays in the session while the line is one of those seen.
const std::string& NormalizeCategories(Session& s, std::string_view line) {
    const Session::CategoryMemo& r = NormalizedCategories(s, line);
    for (const std::string& w : r.removed) {
        SetScheme(s.ui, 6);
        s.text_work.assign("CATEGORY Removed = ").append(RTrimmed(w));
        Center(s, 12, s.text_work);
        SetScheme(s.ui, 1);
    }
    if (r.category_error) {
        s.err.category = true;
        s.error_state = 1;
    }
    if (r.length_error) {
        s.err.word_length = true;
        s.error_state = 1;
    }
    return r.text;
}

ClipEnd MealMasterClip(Session& s) {
    const Layout l = Layout::kMealMaster;
    BeginRecipe(s, l);
    s.buf_count = 0;
    StoreLine(s, "MMMMM----- Recipe via Meal-Master (tm) v8.xx * Clipped by GVN ");
    StoreLine(s, "");
    StoreJoined(s, "      Title: ", s.title);
    StoreJoined(s, " Categories: ", NormalizeCategories(s, s.raw));

    if (!NextLine(s)) return CutByEndOfFile(s, l);
    size_t at;
    if ((at = s.raw.find("Servings: ")) != std::string::npos) {
        s.line_work.assign("   Servings: ").append(LTrimmed(std::string_view(s.raw).substr(at + 9)));
        s.raw.swap(s.line_work);
    } else if ((at = s.raw.find("Yield: ")) != std::string::npos) {
        s.line_work.assign("      Yield: ").append(LTrimmed(std::string_view(s.raw).substr(at + 7)));
        s.raw.swap(s.line_work);
    } else {
        s.err.servings = true;
        s.error_state = 1;
    }

    static const std::string kDashes65(65, '-');
    static const std::string kMmDashes50 = "MMMMM" + std::string(45, '-');
    static const std::string kDashes45(45, '-');
    for (;;) {
        if (s.buf_count >= Info(l).past_end_lines) return ReadPastEnd(s, l);
        StoreRecipeLine(s, s.raw);
        bool more = NextLine(s);
        const UpperLine& u = s.up;
        if (more) {
            if (Begins(u, "MMMMM----- RECIPE VIA")) {
                // The next recipe's start: this one lost its end line. It is
                // kept as it stands and the dispatcher starts the next.
                s.err.new_recipe = true;
                s.error_state = 1;
                ErrorEntry(s, l);
                MessageReset(s);
                return ClipEnd::kDone;
            }
            if (u.str() == kDashes65 || Begins(u, kMmDashes50) || Begins(u, kDashes45)) {
                s.raw = "MMMMM";
                s.up.Assign(s.raw);
            } else if (Begins(u, "--------") || Begins(u, "MMMMM------")) {
                // kept as it is
            } else if (Has(u, "MMMMM.....")) {
                s.error_state = 1;
                for (char& c : s.raw)
                    if (c == '.') c = '-';
            } else if (Begins(u, "-----") && Trimmed(u).size() == 5) {
                s.raw = "MMMMM";
                s.up.Assign(s.raw);
            }
            if (Trimmed(s.raw) == "MMMMM") break;
        }
        if (!more) return CutByEndOfFile(s, l);
        if (s.message_ended >= 1) {
            s.error_state = 1;
            ErrorEntry(s, l);
            MessageReset(s);
            return ClipEnd::kDone;
        }
    }
    FinishRecipe(s, l);
    return ClipEnd::kDone;
}

ClipEnd QuikBookClip(Session& s) {
    const Layout l = Layout::kQuikBook;
    bool on_title_line = false;
    for (;;) {  // a new "Title:" inside the recipe starts the clip again
        s.buf_count = 0;
        StoreLine(s, s.qb_header);
        StoreLine(s, "");
        BeginRecipe(s, l);
        StoreJoined(s, "Title: ", s.title);
        bool keywords_line = true;  // the title handler stops on the keywords line
        if (on_title_line) {
            // Started again on a "Title:" line: its keywords follow it.
            if (!NextLine(s)) return CutByEndOfFile(s, l);
            on_title_line = false;
            keywords_line = Has(s.up, "KEYWORDS");
        }
        if (s.error_state != 1 && keywords_line) {
            StoreJoined(s, "Keywords: ", NormalizeCategories(s, s.raw));
            for (;;) {
                if (!ReadMailLine(s)) return CutByEndOfFile(s, l);
                if (s.raw.empty() || !Has(s.up, "KEYWORDS")) break;
                StoreLine(s, s.raw);
            }
            if (!s.raw.empty()) StoreLine(s, "");
        }

        bool restart = false, complete = false;
        for (;;) {
            if (s.buf_count + 1 >= Info(l).past_end_lines) return ReadPastEnd(s, l);
            StoreLine(s, s.raw);
            if (!NextLine(s)) return CutByEndOfFile(s, l);
            if (Has(s.up, "MMMMM------")) {
                s.raw.replace(0, std::min<size_t>(5, s.raw.size()), "-----");
                std::string up(s.up.str());
                up.replace(0, std::min<size_t>(5, up.size()), "-----");
                s.up.Assign(up);
            }
            // Past a second message end NextLine reads nothing: the line in
            // hand was tested already, and taking it as a new title again
            // would restart the clip on it for ever.
            if (Has(s.up, "TITLE:") && s.message_ended < 2) {
                s.err.title_problem = true;
                s.error_state = 1;
                ErrorEntry(s, l);
                int t = InStr(Upper(s.raw), "TITLE:");
                SetTitle(s, size_t(t + 5) < s.raw.size() ? s.raw.substr(size_t(t + 5)) : "");
                restart = on_title_line = true;
                break;
            }
            if (Has(s.up, "-END RECIPE EXPORT-")) {
                StoreLine(s, "");
                StoreLine(s, "");
                complete = true;
                break;
            }
            if (s.message_ended >= 1) {
                s.error_state = 1;
                break;
            }
        }
        if (restart) {
            MessageReset(s);
            continue;
        }

        PostedLine(s);
        if (!complete || s.error_state == 1) {
            if (!complete) StoreLine(s, s.raw);
            StoreLine(s, "");
            ErrorEntry(s, l);
            MessageReset(s);
            return ClipEnd::kDone;
        }
        s.recipe_lines = s.buf_count;
        if (s.buf_count > 0 && s.buf[size_t(s.buf_count)].empty()) {
            while (s.buf_count > 0 && Trimmed(s.buf[size_t(s.buf_count)]).empty()) --s.buf_count;
            s.recipe_lines = s.buf_count;
            if (s.body) {
                StoreLine(s, "");
                if (s.opt_poster) StoreLine(s, s.posted_line);
            }
        }
        FinishRecipe(s, l, nullptr, false);
        return ClipEnd::kDone;
    }
}

// The title of a Compu-Chef star line: between its first and last blank.
void CompuChefTitle(Session& s) {
    std::string line = LTrim(s.raw);
    size_t first = line.find(' ');
    int last = LastSeparator(line, ' ');
    std::string title;
    if (first == std::string::npos || last == 0) {
        s.error_state = 1;
    } else if (size_t(last - 1) > first + 1) {
        title = line.substr(first + 1, size_t(last - 1) - (first + 1));
    }
    SetTitle(s, title);
    s.work = "CC" + s.title;
    DuplicateCheck(s);
    s.display = "CC Title: " + s.title.substr(0, 60);
}

}  // namespace

host::TextOut* ChannelOf(Session& s, Layout l) {
    switch (l) {
        case Layout::kMealMaster: return s.mm.get();
        case Layout::kQuikBook: return s.qb.get();
        case Layout::kCompuChef: return s.cc.get();
        default: return s.ot.get();
    }
}

void ErrorEntry(Session& s, Layout l) { ErrorRecordWriter(s, &l); }

// The end of the file inside a recipe: the recipe is kept as an error record.
ClipEnd CutByEndOfFile(Session& s, Layout l) {
    s.error_state = 1;
    ErrorEntry(s, l);
    MessageReset(s);
    return ClipEnd::kEof;
}

ClipEnd ReadPastEnd(Session& s, Layout l) {
    s.err.read_past_end = true;
    ErrorEntry(s, l);
    MessageReset(s);
    return ClipEnd::kDone;
}

void FinishRecipe(Session& s, Layout l, double* own, bool trailing) {
    if (!trailing) {
        // laid by the caller, who noted the recipe's own lines
    } else if (OthersForm(l)) {
        PostedLine(s);
        s.recipe_lines = s.buf_count;
        if (s.body) {
            while (s.buf_count > 0 && Trimmed(s.buf[size_t(s.buf_count)]).empty()) --s.buf_count;
            s.recipe_lines = s.buf_count;
            StoreLine(s, "");
            if (s.opt_poster) StoreLine(s, s.posted_line);
        }
    } else {
        StoreLine(s, "  ");
        StoreLine(s, "  ");
        PostedLine(s);
        while (s.buf_count > 0 && Trimmed(s.buf[size_t(s.buf_count)]).empty()) --s.buf_count;
        s.recipe_lines = s.buf_count;
        if (s.body) {
            StoreLine(s, "  ");
            StoreLine(s, s.opt_poster ? std::string_view(s.posted_line) : std::string_view());
        }
    }
    if (s.duplicate) {
        s.dups.of(l) += 1;
        SkipDuplicate(s, l);
        MessageReset(s);
        return;
    }
    // The recipe's own lines are counted, not those laid for a message.
    if (s.recipe_lines < 5) {
        s.err.short_recipe = true;
        s.error_state = 1;
    }
    StoreLine(s, "");
    StoreLine(s, s.end_marker);
    s.trailer_laid = true;
    if (s.err.continued) s.error_state = 1;
    if (s.buf_overflow) {
        // Lines that found no room are never saved as a whole recipe.
        s.err.read_past_end = true;
        s.error_state = 1;
    }
    if (s.error_state == 1) {
        // A recipe that broke a rule is kept whole in the error file.
        ErrorEntry(s, l);
        MessageReset(s);
        return;
    }
    bool weeded = s.opt_weeding && s.weed_hit;
    if (s.opt_save_source) {
        weeded = SaveClippedRecipe(s, ChannelOf(s, l));
        s.clipped.of(l) += 1;
    } else {
        AddTitleToIndex(s, s.index_text);
    }
    if (own) *own += 1;
    // A failed conversion leaves the saved recipe alone and adds its record.
    // QuikBook recipes go to the Meal-Master form, the others to QuikBook's.
    if (!weeded) {
        if (l == Layout::kQuikBook) ConvertToMealMaster(s, l, true);
        else ConvertToQuikBook(s, l);
    }
    if (s.error_state == 1) ErrorEntry(s, l);
    MessageReset(s);
}

// The rows stand in the order of the layouts, so a layout is its own row.
static_assert([] {
    for (size_t i = 0; i < std::size(kLayouts); ++i)
        if (static_cast<size_t>(kLayouts[i].layout) != i) return false;
    return true;
}());

const LayoutInfo& Info(Layout l) {
    const size_t i = static_cast<size_t>(l);
    return i < std::size(kLayouts) ? kLayouts[i] : kLayouts[0];
}

double& LayoutCount::of(Layout l) {
    switch (l) {
        case Layout::kMealMaster: return mm;
        case Layout::kQuikBook: return qb;
        case Layout::kCompuChef: return cc;
        default: return ot;
    }
}

// Built in a kept string.
void StoreJoined(Session& s, std::string_view head, std::string_view tail) {
    s.line_work.assign(head).append(tail);
    StoreLine(s, s.line_work);
}

void StoreRecipeLine(Session& s, std::string_view line) {
    // Unless duplicates are saved, nothing writes a duplicate's lines out
    // (its records are dropped): only their number counts, for the limits.
    if (s.duplicate && !s.opt_save_dups) {
        if (s.buf_count >= kBufferLines) {
            s.buf_overflow = true;
            return;
        }
        s.buf[size_t(++s.buf_count)].clear();
        return;
    }
    StoreLine(s, line);
}

void SetTitle(Session& s, std::string_view text) {
    s.title.assign(text);
    if (TitleCase(s.title, s.separator, s.opt_upper)) {
        s.err.word_length = true;
        s.error_state = 1;
    }
}

ClipEnd TitleHandler(Session& s) {
    int t = InStr(s.raw, "Title:");
    // Both kept in the session: reading ahead changes the line in hand.
    const std::string& line = s.ahead_start;
    CopyInto(s.ahead_start, s.raw);
    const std::string_view title =
        size_t(t + 5) < line.size() ? std::string_view(line).substr(size_t(t + 5)) : "";
    Session::LineList& ahead = s.ahead_lines;
    ahead.clear();
    const BoundaryState before = SaveBoundary(s);
    enum { kNone, kMealMaster, kQuikBook } kind = kNone;
    for (int i = 0; i < 3; ++i) {
        if (!NextLine(s)) break;
        ahead.emplace_back(s.raw);
        if (std::string_view(s.raw).substr(0, 5).find('>') != std::string_view::npos) break;
        if (Has(s.up, "KEYWORDS:")) {
            kind = kQuikBook;
            break;
        }
        if (Has(s.up, "CATEGORIES:")) {
            if (s.export_header) {
                s.raw = "Keywords: " + (s.raw.size() > 12 ? s.raw.substr(12) : std::string());
                kind = kQuikBook;
            } else {
                kind = kMealMaster;
            }
            break;
        }
        if (s.message_ended >= 1) break;
    }
    s.export_header = false;
    if (kind == kNone) {
        // No recipe: the lines read ahead go through the dispatcher.
        GiveBackLines(s, before, std::vector<std::string>(ahead.begin(), ahead.end()));
        CopyMessageLine(s, line);
        MessageReset(s);
        return (s.eof && ahead.empty()) ? ClipEnd::kEof : ClipEnd::kDone;
    }
    SetTitle(s, title);
    return kind == kMealMaster ? MealMasterClip(s) : QuikBookClip(s);
}

ClipEnd CompuChefClip(Session& s) {
    const Layout l = Layout::kCompuChef;
    std::string start = s.raw;
    if (!NextLine(s)) {
        MessageReset(s);
        return ClipEnd::kEof;
    }
    if (!Has(s.raw, "    ***** ")) {
        PushBack(s, s.raw);
        MessageReset(s);
        return ClipEnd::kDone;
    }
    s.buf_count = 0;
    StoreLine(s, start);
    s.outside_recipe = false;
    s.end_marker = Info(l).end_marker;
    for (;;) {
        // A star title line.
        CompuChefTitle(s);
        StoreLine(s, s.raw);
        if (!NextLine(s)) return CutByEndOfFile(s, l);
        if (!Begins(s.raw, "    **********")) {
            s.err.title_problem = true;
            s.error_state = 1;
        }
        bool title_again = false;
        for (;;) {
            StoreLine(s, s.raw);
            if (s.buf_count >= Info(l).past_end_lines) return ReadPastEnd(s, l);
            if (!NextLine(s)) return CutByEndOfFile(s, l);
            if (InStr(s.raw, "*** Recipe Via Compu-Chef") > 1) break;
            if (s.message_ended >= 1) {
                s.error_state = 1;
                ErrorEntry(s, l);
                MessageReset(s);
                return ClipEnd::kDone;
            }
            if (Has(s.raw, "    ***** ")) {
                title_again = true;
                break;
            }
        }
        if (!title_again) break;
    }
    FinishRecipe(s, l);
    return ClipEnd::kDone;
}

}  // namespace gvn::reap
