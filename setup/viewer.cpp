// The title viewer: a file of 61-byte title records shown 23 to a page,
// with a moving highlighted line and a word search.
#include <algorithm>

#include "host/basic.h"
#include "host/clock.h"
#include "host/files.h"
#include "host/keyboard.h"
#include "host/video.h"
#include "common/records.h"
#include "setup/setup.h"

namespace gvsetup {
namespace {

// Pages through a title file held in memory, with one selected line and a word search. TitleViewer
// loads the records, then alternates DrawPage and HandleKey until a key asks to search or leave.
// HandleKey changes only the position in Viewer, and DrawPage turns that position into screen
// rows. Search moves the position to a hit and asks for the word to be marked in the next drawing.
// The search word lives in Setup, so (A)gain can reuse it, even in a later viewing.
constexpr int kPage = 23;

struct Viewer {
    std::vector<std::string> recs;
    // True for IMPORTED.IDX, whose records begin with a two-letter code that Body hides.
    bool t_mode = true;
    int top = 0;          // records above the page
    int line = 1;         // the highlighted row, 1-23
    // Set by Search and cleared after one drawing, so the marking goes away with the next key.
    bool highlight = false;
    bool full_redraw = true;
    int count() const { return static_cast<int>(recs.size()); }
};

// The shown part of record n (1-based).
std::string Body(const Viewer& v, int n) {
    // The caller must keep n between 1 and count().
    std::string r = host::RTrim(v.recs[n - 1]);
    // After trimming, a record can be shorter than two characters, and substr(2) would throw on
    // it.
    if (v.t_mode) r = r.size() > 2 ? r.substr(2) : std::string();
    return r;
}

void DrawPage(Setup& s, Viewer& v) {
    if (v.full_redraw) {
        gvn::SetScheme(s.ui, 1);
        host::Cls();
        v.full_redraw = false;
    }
    for (int r = 1; r <= kPage; ++r) {
        const int n = v.top + r;
        if (n > v.count()) {
            // Rows below the last record are cleared, so a short page shows nothing left over from
            // a longer one.
            gvn::ClearStatusRow(s.ui, r);
            continue;
        }
        const std::string prefix = host::NumText(n) + " ";
        std::string body = Body(v, n);
        std::string line = prefix + body;
        const size_t nul = line.find('\0', 3);
        if (nul != std::string::npos) {
            line.resize(nul);
            // The body is cut along with the line, so the word is looked for only in what is
            // shown. A cut that reaches into the number leaves it empty.
            body = line.size() > prefix.size() ? line.substr(prefix.size()) : std::string();
        }
        if (r != v.line) {
            gvn::SetScheme(s.ui, 1);
            host::PutText(r, 5, line);
            continue;
        }
        gvn::SetScheme(s.ui, 2);
        if (!v.highlight) {
            host::PutText(r, 5, line);
        } else {
            // Mark the word in the title itself, never in the number.
            const int at = s.search_text.empty() ? 0 : host::InStr(host::Upper(body), s.search_text);
            // InStr counts from 1 and line from 0: with a four-character prefix and a match at 7,
            // marking starts at index 10, which is screen column 15. A word not found in the shown
            // text leaves the whole row in scheme 7.
            const size_t from = at > 0 ? prefix.size() + at - 1 : std::string::npos;
            for (size_t k = 0; k < line.size(); ++k) {
                const bool marked = from != std::string::npos && k >= from &&
                                    k < from + s.search_text.size();
                gvn::SetScheme(s.ui, marked ? 6 : 7);
                host::PutText(r, static_cast<int>(5 + k), std::string(1, line[k]));
            }
        }
        gvn::SetScheme(s.ui, 1);
    }
    host::ShowCursor(false);
    gvn::SetScheme(s.ui, 7);
    // Cells written directly: a full row 25 printed would scroll the screen.
    host::PutText(24, 1, "(S)earch or Search (A)gain *      ***      ***       ***       ***          *** ");
    host::PutText(25, 1, "(View IMPORTED.IDX) Move * Home * End * PgUp * PgDn  " + s.arrows +
                  " *** ESC key = EXIT ");
    gvn::SetScheme(s.ui, 1);
}

// The top that fills the last page: 100 records give 77, showing 78 to 100. Files of up to 23
// records give 0.
int LastTop(const Viewer& v) { return std::max(0, v.count() - kPage); }
// The last row of the page that holds a record (1 on an empty file).
int LastLine(const Viewer& v) { return std::clamp(v.count() - v.top, 1, kPage); }

enum class Action { kNone, kSearch, kAgain, kLeave };

// Moves the position and returns kNone, or names an action for TitleViewer. Keys it does not know
// change nothing.
Action HandleKey(Viewer& v) {
    const std::string k = host::UpperKey(host::WaitKey());
    if (k == host::key::Esc || k == "E" || k == host::Alt('D')) return Action::kLeave;
    if (k == "S") return Action::kSearch;
    if (k == "A") return Action::kAgain;
    if (k == host::key::Up) {
        if (v.line > 1) {
            --v.line;
        } else {
            // The page above, the cursor on its last line; from the first
            // records, the first page with the cursor on line 22.
            v.full_redraw = true;
            v.top -= kPage;
            v.line = kPage;
            if (v.top < 0) {
                v.top = 0;
                v.line = kPage - 1;
            }
            v.line = std::min(v.line, LastLine(v));
        }
    } else if (k == host::key::Down) {
        if (v.top + v.line < v.count()) {
            if (v.line < kPage) {
                ++v.line;
            } else {
                v.top += kPage;
                v.line = 1;
                v.full_redraw = true;
            }
        }
    } else if (k == host::key::PgUp) {
        v.full_redraw = true;
        v.top -= kPage;
        // A page that would begin at record 2 is moved to record 1: top 24 gives 1 and then 0.
        if (v.top <= 1) v.top = 0;
        v.line = std::min(v.line, LastLine(v));
    } else if (k == host::key::PgDn) {
        v.full_redraw = true;
        // Past the end the last page is a full one.
        v.top += kPage;
        // With 50 records, top 46 would become 69 and is set to 27, showing 28 to 50. From top 23
        // the new top 46 is still inside the file, so a short page of four appears and the line is
        // limited to 4.
        if (v.top >= v.count()) v.top = LastTop(v);
        v.line = std::min(v.line, LastLine(v));
    } else if (k == host::key::Home) {
        // The first press goes to the top of the page, the next one to the start of the file. End
        // works in the same two steps.
        if (v.line > 1) {
            v.line = 1;
        } else {
            v.full_redraw = true;
            v.top = 0;
        }
    } else if (k == host::key::End) {
        // The cursor stays on a record: a short page's last one stands for
        // line 23.
        if (v.line < LastLine(v)) {
            v.line = LastLine(v);
        } else {
            v.full_redraw = true;
            v.top = LastTop(v);
            v.line = 1;
        }
    }
    return Action::kNone;
}

void Search(Setup& s, Viewer& v, bool again) {
    v.highlight = true;
    gvn::ClearRow(s.ui, 23);
    gvn::SetScheme(s.ui, 6);
    host::Locate(23, 5);
    int start = v.top + v.line;
    if (again) {
        ++start;
    } else {
        host::Print("Search for what Word in Titles ");
        gvn::SetScheme(s.ui, 6);
        std::string text;
        int row = 0, col = 0, len = 0;
        s.field.FieldInsertMode = 1;
        s.field.FieldEscaped = 0;
        gvn::EditField(s.ui, s.field, text, row, col, len);
        if (s.field.FieldEscaped == 1) {  // Esc: no search
            s.field.FieldEscaped = 0;
            v.highlight = false;
            v.full_redraw = true;
            return;
        }
        s.search_text = host::Upper(text);
    }
    // Also reached when (A)gain is pressed before a word was ever entered.
    if (s.search_text.empty()) {  // nothing to look for
        v.highlight = false;
        v.full_redraw = true;
        return;
    }
    gvn::ClearRow(s.ui, 23);
    gvn::SetScheme(s.ui, 5);
    At(23, 5, again ? "Searching *AGAIN* for the word --->>> "
                    : "Escape Key to end Searching for the word --->>> ");
    gvn::SetScheme(s.ui, 6);
    host::PrintLine(s.search_text);
    bool found = false;
    for (int n = std::max(start, 1); n <= v.count(); ++n) {
        if (host::InStr(host::Upper(v.recs[n - 1]), s.search_text) > 0) {
            v.line = 1;
            v.top = n - 1;
            found = true;
            break;
        }
        // Polled after each record without a match, so a long search can be stopped. The position
        // has not moved by then.
        if (host::PollKey() == host::key::Esc) {
            v.highlight = false;
            gvn::ClearStatusRow(s.ui, 23);
            Msg(s, 23, "Exiting as requested");
            Delay(s, 2);
            v.full_redraw = true;
            return;
        }
    }
    if (!found) {
        gvn::ClearRow(s.ui, 23);
        gvn::SetScheme(s.ui, 7);
        Msg(s, 23, "Sorry - Search string not found! ** Reseting to record #1 ");
        host::Beep();
        host::Beep();
        gvn::SetScheme(s.ui, 1);
        Delay(s, 3);
        v.top = 0;
        v.line = 1;
        v.highlight = false;
    }
    gvn::DrawFrame(s.ui);
    v.full_redraw = true;
}

}  // namespace

void TitleViewer(Setup& s, bool t_mode) {
    Viewer v;
    v.t_mode = t_mode;
    const std::string bytes = host::ReadFile(t_mode ? s.imported_idx : s.titles_idx, host::Source::kKept);
    for (size_t at = 0; at + gvn::kTitleRecordLen <= bytes.size(); at += gvn::kTitleRecordLen)
        v.recs.push_back(bytes.substr(at, gvn::kTitleRecordLen));
    gvn::ClearStatusRow(s.ui, 1);
    for (;;) {
        v.full_redraw = true;
        Action a = Action::kNone;
        while (a == Action::kNone) {
            gvn::SetScheme(s.ui, 1);
            DrawPage(s, v);
            // Cleared after the drawing, not before it, or the mark set by Search would never be
            // seen.
            v.highlight = false;
            a = HandleKey(v);
        }
        if (a == Action::kLeave) return;
        Search(s, v, a == Action::kAgain);
    }
}

}  // namespace gvsetup
