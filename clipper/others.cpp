// The clips of the layouts written to the Others file: recipes already in
// the Others form, and the MasterCook II, Key Home Gourmet, From Scratch and
// Vantoni layouts, whose headers are rewritten into it.
#include <string>
#include <vector>

#include "clipper/reap.h"
#include "clipper/scan.h"
#include "common/waitorkey.h"
#include "host/basic.h"
#include "host/clock.h"

namespace gvn::reap {

using host::InStr;
using host::RTrim;
using host::Trim;
using host::Upper;

namespace {

inline bool Begins(std::string_view s, std::string_view p) { return BeginsWith(s, p); }
// The raw text after `label`, found on the upper-case form of the raw line.
std::string After(const std::string& raw, std::string_view label) {
    size_t at = Upper(raw).find(Upper(std::string(label)));
    if (at == std::string::npos || at + label.size() >= raw.size()) return {};
    return raw.substr(at + label.size());
}

bool OthersStartLine(std::string_view up) {
    return Begins(up, "***START") || Begins(up, "---START") || Begins(up, "--MM");
}

using Rewrite = Session::Rewrite;

// The session's rewrite state, emptied for a new recipe.
Rewrite& NewRewrite(Session& s) {
    Rewrite& r = s.rewrite;
    r.title.clear();
    r.cats.clear();
    r.yield.clear();
    return r;
}

// Title work string (`work_code` + `work_text`), duplicate check, title
// case and display line of a rewriting clip.
void CheckTitle(Session& s, Layout l, std::string_view title, std::string_view work_code,
                std::string_view work_text) {
    const LayoutInfo& info = Info(l);
    s.work.assign(work_code).append(work_text);
    DuplicateCheck(s);
    SetTitle(s, title);
    s.display.assign(info.prefix).append(std::string_view(s.title).substr(0, size_t(info.title_cut)));
    s.end_marker = info.end_marker;
}

void OthersHeader(Session& s, Layout l, const Rewrite& r) {
    s.buf_count = 0;
    s.buf_overflow = false;
    std::string& start = s.line_work;
    start.assign("***Start ** ").append(Info(l).label).append(" to OTHERS ").append(s.date);
    start.append(" ").append(host::TimeText());
    StoreLine(s, start);
    StoreLine(s, "");
    StoreLine(s, s.title);
    StoreJoined(s, "CAT: ", r.cats);
    StoreLine(s, r.yield);
    StoreLine(s, "");
}

// Stores a line of a rewriting clip; false when the buffer is full, after
// the read-past-end record was written.
bool Keep(Session& s, Layout l, std::string_view line) {
    if (s.buf_count + 1 >= Info(l).past_end_lines) {
        s.error_state = 1;
        ReadPastEnd(s, l);
        return false;
    }
    StoreRecipeLine(s, line);
    return true;
}

// The lines a clip reads before its recipe begins. Without a recipe they go
// back to the dispatcher, which may find another layout in them; the clip
// never reads past the message's end. They are kept in the session's
// strings, reused from recipe to recipe.
struct Lookahead {
    // `copy_start`: the start line is the clip's own, not yet in the copy.
    explicit Lookahead(Session& session, bool copy_start = true)
        : s(session), before(SaveBoundary(session)), copy_start(copy_start) {
        CopyInto(s.ahead_start, s.raw);
        s.ahead_lines.clear();
    }

    Session& s;
    BoundaryState before;
    bool copy_start;
    bool eof = false;

    bool Read() {
        if (!NextLine(s)) {
            eof = true;
            return false;
        }
        s.ahead_lines.emplace_back(s.raw);
        return s.message_ended == 0;
    }
    ClipEnd NoRecipe() {
        const Session::LineList& lines = s.ahead_lines;
        GiveBackLines(s, before, std::vector<std::string>(lines.begin(), lines.end()));
        if (copy_start) CopyMessageLine(s, s.ahead_start);
        s.err = ErrorFlags{};
        s.error_state = 0;
        MessageReset(s);
        return (eof && lines.empty()) ? ClipEnd::kEof : ClipEnd::kDone;
    }
};

// The message ended inside the recipe: the recipe becomes an error record
// and the line that ended the message goes back to the dispatcher.
ClipEnd EndedInside(Session& s, Layout l) {
    s.end_marker = "***End";
    s.error_state = 1;
    std::string line = s.raw;
    ErrorEntry(s, l);
    PushBack(s, line);
    MessageReset(s);
    return ClipEnd::kDone;
}

// The ending step of the rewriting clips.
void EndRewrite(Session& s, Layout l, double* own) {
    s.end_marker = "***End";
    if (s.error_state == 1) {
        ErrorEntry(s, l);
        MessageReset(s);
        return;
    }
    FinishRecipe(s, l, own);
}

// A category line of a MasterCook II export, added to the list `cats`: its
// columns are set apart by runs of five blanks.
void AddCategoryColumns(std::string& cats, std::string_view text) {
    const std::string_view t = Trimmed(text);
    const size_t gap = t.find("     ");
    std::string_view head = t, rest;
    if (gap != std::string_view::npos) {
        head = Trimmed(t.substr(0, gap));
        rest = Trimmed(t.substr(gap));
    }
    for (std::string_view column : {head, rest}) {
        if (column.empty()) continue;
        if (!cats.empty()) cats += ", ";
        cats += column;
    }
}

}  // namespace

ClipEnd OthersClip(Session& s) {
    const Layout l = Layout::kOthers;
    for (;;) {  // a new start line inside the recipe starts the clip again
        s.buf_count = 0;
        s.buf_overflow = false;
        StoreLine(s, "***Start *** Generic to OTHERS " + s.date + " " + host::TimeText());
        s.outside_recipe = false;
        s.end_marker = Info(l).end_marker;
        do {
            if (!NextLine(s)) return CutByEndOfFile(s, l);
            if (s.message_ended >= 1) return EndedInside(s, l);
        } while (Trimmed(s.raw).empty());
        SetTitle(s, Trim(s.raw));
        std::string title = s.title;
        s.work = "GN" + title;
        DuplicateCheck(s);
        s.display = "GN Title: " + title.substr(0, size_t(Info(l).title_cut));
        StoreLine(s, title);
        if (!NextLine(s)) return CutByEndOfFile(s, l);
        if (s.message_ended >= 1) return EndedInside(s, l);
        StoreLine(s, s.raw);
        if (!NextLine(s)) return CutByEndOfFile(s, l);
        if (s.message_ended >= 1) return EndedInside(s, l);

        bool restart = false;
        for (;;) {
            if (s.buf_count + 1 >= Info(l).past_end_lines) return ReadPastEnd(s, l);
            StoreLine(s, s.raw);
            if (!NextLine(s)) return CutByEndOfFile(s, l);
            const UpperLine& u = s.up;
            if (Begins(u, "***END") || Begins(u, "---END") || Trimmed(u) == "---") break;
            if (OthersStartLine(u)) {
                ErrorEntry(s, l);
                MessageReset(s);
                restart = true;
                break;
            }
            if (s.message_ended >= 1) return EndedInside(s, l);
        }
        if (restart) continue;
        FinishRecipe(s, l);
        return ClipEnd::kDone;
    }
}

ClipEnd MasterCookClip(Session& s, Layout l) {
    for (;;) {  // one pass per recipe of the export
        s.err.new_recipe = false;
        s.error_state = 0;
        s.buf_count = 0;
        s.buf_overflow = false;
        Rewrite& r = NewRewrite(s);
        Lookahead ahead{s};
        do {
            if (!ahead.Read()) return ahead.NoRecipe();
        } while (Trimmed(s.raw).empty());
        r.title.assign(Trimmed(s.raw));

        // Yield and categories; the categories come last.
        bool cats = false;
        for (int n = 0; !cats; ++n) {
            if (n >= kBufferLines || !ahead.Read()) return ahead.NoRecipe();
            if (Has(s.raw, "Serving Size  :")) {
                const std::string_view v =
                    s.raw.size() > 16 ? Trimmed(std::string_view(s.raw).substr(16, 3)) : "";
                if (host::Val(v) > 0) r.yield.assign("Yield: ").append(v);
                else r.yield.assign("Yield: 1 ");
            } else if (Has(s.raw, "Categories    : ")) {
                size_t at = s.raw.find("Categories    : ");
                r.cats.clear();
                AddCategoryColumns(r.cats, std::string_view(s.raw).substr(at + 16));
                for (int more = 0;; ++more) {
                    if (more >= kBufferLines || !ahead.Read()) return ahead.NoRecipe();
                    if (Trimmed(s.raw).empty()) break;
                    AddCategoryColumns(r.cats, s.raw);
                }
                cats = true;
            }
        }
        CheckTitle(s, l, r.title, Info(l).code, r.title);

        // The column headings up to their dashes are dropped; a recipe that
        // ends among them keeps them in its error record.
        s.outside_recipe = false;
        Session::LineList& headings = s.column_headings;
        headings.clear();
        bool more = true;
        while (!Has(s.raw, "-----")) {
            more = NextLine(s);
            if (!more || s.message_ended >= 1 || int(headings.size()) >= kBufferLines) break;
            headings.emplace_back(RTrimmed(s.raw));
        }
        OthersHeader(s, l, r);
        if (!Has(s.raw, "-----")) {
            for (const std::string& h : headings)
                if (!Keep(s, l, h)) return ClipEnd::kDone;
            if (!more) return CutByEndOfFile(s, l);
            if (s.message_ended >= 1) return EndedInside(s, l);
        }
        for (;;) {
            if (!NextLine(s)) return CutByEndOfFile(s, l);
            if (s.message_ended >= 1) return EndedInside(s, l);
            if (Has(s.raw, "- - - - - - - - ")) break;
            if (!Keep(s, l, RTrimmed(s.raw))) return ClipEnd::kDone;
        }

        // After the end line: notes, or the next recipe of the export.
        const int state = s.error_state;
        bool next_recipe = false, at_eof = false, ended = false;
        while (!at_eof && !ended) {
            if (!NextLine(s)) {
                at_eof = true;
                break;
            }
            if (s.message_ended >= 1) {
                ended = true;
                break;
            }
            if (Trimmed(s.raw).empty()) continue;
            if (Has(s.up, "NOTE")) {
                if (!Keep(s, l, "")) return ClipEnd::kDone;
                for (;;) {
                    if (!Keep(s, l, RTrimmed(s.raw))) return ClipEnd::kDone;
                    if (!NextLine(s)) {
                        at_eof = true;
                    } else if (s.message_ended >= 1) {
                        ended = true;
                    } else if (!Trimmed(s.raw).empty()) {
                        continue;
                    }
                    break;
                }
                continue;
            }
            if (Has(s.up, "*  EXPORTED FROM")) {
                next_recipe = true;
            } else {
                // Not the recipe's: the dispatcher takes it.
                PushBack(s, s.raw);
            }
            break;
        }
        // The recipe was complete before the file or the message ended.
        s.error_state = state;
        if (ended) PushBack(s, s.raw);
        if (next_recipe) {
            std::string start = s.raw;
            s.outside_recipe = true;
            PostedLine(s);
            s.recipe_lines = s.buf_count;
            StoreLine(s, "");
            if (s.opt_poster && !s.posted_line.empty()) StoreLine(s, s.posted_line);
            s.end_marker = "***End";
            FinishRecipe(s, l, &s.clipped_mc, false);
            s.raw = start;
            s.up.Build(Trimmed(start));
            // A following recipe of any export is clipped as MasterCook II.
            l = Layout::kMasterCook;
            continue;
        }
        EndRewrite(s, l, &s.clipped_mc);
        return at_eof ? ClipEnd::kEof : ClipEnd::kDone;
    }
}

ClipEnd FromScratchClip(Session& s) {
    const Layout l = Layout::kFromScratch;
    s.buf_count = 0;
    s.buf_overflow = false;
    Rewrite& r = NewRewrite(s);
    Lookahead ahead{s};
    bool titled = false;
    for (int n = 0;; ++n) {
        if (n >= kBufferLines || !ahead.Read()) return ahead.NoRecipe();
        if (Has(s.up, "TITLE    :")) {
            r.title = Trim(After(s.raw, "TITLE    :"));
            titled = true;
        } else if (Has(s.up, "SERVES   :")) {
            r.yield = "Yield: " + Trim(After(s.raw, "SERVES   :"));
        } else if (Has(s.raw, "KeyWords :")) {
            r.cats = Trim(After(s.raw, "KeyWords :"));
        }
        if (Has(s.raw, "Oven Temp:")) break;
    }
    s.outside_recipe = false;
    CheckTitle(s, l, r.title, "FS", r.title);
    if (!titled) {
        // No title line before the oven line: the recipe is kept as an error.
        s.err.title_problem = true;
        s.error_state = 1;
    }
    if (!NextLine(s)) return CutByEndOfFile(s, l);
    if (s.message_ended >= 1) return EndedInside(s, l);
    OthersHeader(s, l, r);
    if (!NextLine(s)) return CutByEndOfFile(s, l);
    for (;;) {
        if (s.message_ended >= 1) return EndedInside(s, l);
        if (Has(s.raw, "Instructions:")) {
            if (!NextLine(s)) return CutByEndOfFile(s, l);
            if (s.message_ended >= 1) return EndedInside(s, l);
        }
        if (!Keep(s, l, RTrimmed(s.raw))) return ClipEnd::kDone;
        if (!NextLine(s)) return CutByEndOfFile(s, l);
        if (Has(s.raw, "RECIPE ENDS *")) break;
    }
    EndRewrite(s, l, &s.clipped_fs);
    return ClipEnd::kDone;
}

ClipEnd VantoniClip(Session& s) {
    const Layout l = Layout::kVantoni;
    s.buf_count = 0;
    s.buf_overflow = false;
    Rewrite& r = NewRewrite(s);
    Lookahead ahead{s, false};  // its start line is the poster line, copied already

    // The subject: on the header's subject line or on any line of the body
    // up to the message's end. The lines read ahead are held until the
    // clip is decided, so no more than a recipe buffer's worth are read.
    std::string subject;
    for (int n = 0;; ++n) {
        if (n >= kBufferLines || !ahead.Read()) return ahead.NoRecipe();
        // The header lines the dispatcher does not see.
        if (s.raw.size() >= 43 && s.raw.compare(37, 6, "Conf: ") == 0)
            s.area = s.raw.substr(43, 20);
        int at = InStr(Upper(s.raw), "R-");
        if (Has(s.up, "SUBJ: R-") && at > 0) {
            subject = size_t(at + 1) < s.raw.size() ? Trim(s.raw.substr(size_t(at + 1), 25)) : "";
            size_t dash = subject.find('-');
            if (dash != std::string::npos && dash >= 2)
                subject = Upper(subject.substr(0, dash)) + ", " + subject.substr(dash + 1);
            break;
        }
    }
    r.cats = subject.size() > 3 ? "Vantoni, " + subject : "Misc, Vantoni ";
    // Title: past the header's last line, empty lines and message ids, and a
    // revision note.
    bool revised_seen = false;
    for (int n = 0;; ++n) {
        if (n >= kBufferLines || !ahead.Read()) return ahead.NoRecipe();
        if (n == 0) continue;
        if (Trimmed(s.raw).empty() || Has(s.up, "@MSGID:")) continue;
        if (!revised_seen && Has(s.up, "REVISED")) {
            revised_seen = true;
            continue;
        }
        break;
    }
    std::string first = Trim(s.raw);
    if (!ahead.Read()) return ahead.NoRecipe();
    std::string second = Trim(s.raw);
    r.title = second.empty() ? first : first + " " + second;
    size_t quote = r.title.find('>');
    if (quote != std::string::npos && quote < 8) return ahead.NoRecipe();  // quoted text
    // A chapter of the index messages is kept whole, as an error record.
    bool index = Has(Upper(r.title), "CHAPTER");
    std::string work = "VN" + r.title;
    if (index) {
        work = ("VNINDEX " + first + " " + second).substr(0, 61);
        r.cats = "Index, Vantoni, " + subject;
    }
    s.outside_recipe = false;
    bool greeting = Has(Upper(r.title), "HI,") || Has(Upper(r.title), "HELLO");
    CheckTitle(s, l, r.title, work, "");
    r.yield = "      Yield: 1 Recipe ";
    OthersHeader(s, l, r);

    for (;;) {
        if (!NextLine(s)) return CutByEndOfFile(s, l);
        if (s.message_ended >= 1) return EndedInside(s, l);
        if (Has(s.raw, "-----")) {
            std::string blanked = s.raw;
            for (char& c : blanked)
                if (c == '-') c = ' ';
            if (Trimmed(blanked).empty()) continue;
            s.raw = blanked;
            s.up.Assign(s.raw);
        }
        if (Has(s.up, "QTY") && (Has(s.up, "INGREDIENTS") || Has(s.up, "MEASURE"))) continue;
        if (Has(s.up, "MVANTONI")) break;
        if (!Keep(s, l, s.raw)) return ClipEnd::kDone;
    }
    if (greeting) {
        s.err.title_problem = true;
        s.error_state = 1;
    }
    if (index) s.error_state = 1;
    EndRewrite(s, l, &s.clipped_vn);
    return ClipEnd::kDone;
}

}  // namespace gvn::reap
