// The record viewers' key reader and the steps both viewers share: the
// page moves, the tags, the delete prompts.
#include <algorithm>

#include "host/basic.h"
#include "host/keyboard.h"
#include "host/video.h"
#include "taglines/viewer.h"

namespace gvmotto {
namespace {

// Records on a page. v.top counts the records above the page and v.row runs from 1, so top 20 with
// row 3 is record 23.
constexpr int kPage = 20;

// After a move down: a page reaching past the last record shows the last
// page; `to_last` puts the cursor on the last record, else its row stays.
void ClampDown(Viewer& v, bool to_last) {
    // With 45 records, Down from record 40 first gives top 40, row 1. That page would reach to 60,
    // so top becomes 25 and `to_last` sets row 20, record 45.
    if (v.top + kPage > v.count) {
        v.top = std::max(0, v.count - kPage);
        if (to_last) v.row = v.count - v.top;
        v.repaint = true;
    }
    // Tagging the last of 5 records moves the row to 6, and this brings it back to 5. The floor of
    // 1 serves an empty base.
    v.row = std::max(1, std::min(v.row, v.count - v.top));
}

void Down(Viewer& v, bool to_last) {
    if (++v.row > kPage) {
        v.top += kPage;
        v.row = 1;
        v.repaint = true;
    }
    ClampDown(v, to_last);
}

}  // namespace

void KeepOnRecords(Viewer& v) {
    // The limit is the last record, not the last full page, so a search may leave a short page:
    // top 50 of 45 records becomes 44, with row 1 the only row.
    v.top = std::clamp(v.top, 0, std::max(0, v.count - 1));
    v.row = std::clamp(v.row, 1, std::max(1, std::min(kPage, v.count - v.top)));
}

int CurrentRecord(const Viewer& v) { return v.count > 0 ? v.top + v.row : 0; }

// Handles one known key and returns. A command key only sets v.command, which ends the paint loop
// in ViewerCycle; a move changes the position and lets that loop paint again. Unknown keys are
// read past without a repaint.
void ViewerKeys(Motto& m) {
    Viewer& v = m.v;
    for (;;) {
        const std::string k = host::UpperKey(host::WaitKey());
        if (k == host::key::Esc) {
            v.command = Command::kEsc;
        } else if (k == "E") {
            v.command = Command::kEdit;
        } else if (k == "A") {
            v.command = Command::kAgain;
        } else if (k == "S") {
            v.command = Command::kSearch;
        } else if (k == host::Alt('M')) {
            v.command = Command::kDeleteTagged;
        } else if (k == host::Alt('D')) {
            v.command = Command::kDeleteOne;
        } else if (k == " ") {
            // Records count from 1 and tags from 0. The cursor moves on after the toggle, so
            // repeated Space tags a run of records.
            if (const int n = CurrentRecord(v)) {
                const size_t i = static_cast<size_t>(n - 1);
                v.tags[i] = !v.tags[i];
                Down(v, false);
            }
        } else if (k == host::key::Down) {
            Down(v, true);
        } else if (k == host::key::Up) {
            if (--v.row < 1) {
                v.top -= kPage;
                v.row = kPage;
                v.repaint = true;
                if (v.top < 0) {
                    v.top = 0;
                    v.row = v.count < 19 ? std::max(1, v.count) : 19;
                }
            }
        } else if (k == host::key::PgDn) {
            v.repaint = true;
            v.top += kPage;
            // With 45 records, top 40 shows the last five; the next PgDn would give 60 and falls
            // back to 25, a full page.
            if (v.top >= v.count) v.top = std::max(0, v.count - kPage);
            v.row = std::max(1, std::min(v.row, v.count - v.top));
        } else if (k == host::key::PgUp) {
            v.repaint = true;
            v.top -= kPage;
            if (v.top <= 1) v.top = 0;
        } else if (k == host::key::Home) {
            // The first press goes to the top of the page, a second to the first page.
            if (v.row != 1) {
                v.row = 1;
            } else {
                v.repaint = true;
                v.top = 0;
            }
            v.left = 1;
        } else if (k == host::key::End) {
            if (v.row != kPage) {
                v.row = std::max(1, std::min(kPage, v.count - v.top));
            } else {
                v.repaint = true;
                v.top = std::max(0, v.count - kPage);
                v.row = 1;
            }
        } else if (k == host::key::Right) {
            ++v.left;
            v.repaint = true;
        } else if (k == host::key::Left) {
            // FromLeft starts at left - 1, so column 1 is the lowest it can take.
            if (v.left > 1) --v.left;
        } else if (k == host::Ctrl('X')) {
            v.left = 1;
        } else {
            continue;
        }
        break;
    }
    KeepOnRecords(v);
    if (v.repaint) {
        FramedScreen(m);
        v.repaint = false;
    }
}

void StartViewer(Motto& m, int count) {
    Viewer& v = m.v;
    v.count = count;
    // One tag per record: the key reader and the delete loop index this by record number up to
    // v.count, so both must be set together.
    v.tags.assign(static_cast<size_t>(count), false);
    v.top = 0;
    v.row = 1;
    v.left = 1;
    v.search_mode = false;
}

std::string FromLeft(const std::string& line, int left) {
    std::string s = line;
    // A start beyond the end of the string would make substr throw. A line of 10 characters seen
    // from column 30 is padded to 30 and yields one blank.
    if (static_cast<int>(s.size()) < left) s.resize(static_cast<size_t>(left), ' ');
    return s.substr(static_cast<size_t>(left - 1), 78);
}

void PutHighlighted(Motto& m, int row, const std::string& shown, const std::string& find) {
    // Only the shown text is upper-cased, so `find` must already be upper case. An empty `find`
    // would match at 0, hence the test.
    const size_t at = find.empty() ? std::string::npos : host::Upper(shown).find(find);
    gvn::SetScheme(m.ui, 2);
    host::PutText(row, 2, shown);
    if (at != std::string::npos) {
        gvn::SetScheme(m.ui, 6);
        host::PutText(row, 2 + static_cast<int>(at), shown.substr(at, find.size()));
    }
    gvn::SetScheme(m.ui, 1);
}

void MarkTag(Motto& m, int page_row) {
    gvn::SetScheme(m.ui, 7);
    host::PutText(page_row + 2, 2, "*");
    gvn::SetScheme(m.ui, 1);
}

bool AskYes(Motto& m, int col, const std::string& text) {
    gvn::SetScheme(m.ui, 6);
    At(m.v.row + 2, col, text);
    gvn::SetScheme(m.ui, 1);
    return GetKey(m) == "Y";
}

bool ConfirmDelete(Motto& m, const std::string& text) {
    gvn::SetScheme(m.ui, 6);
    At(m.v.row + 2, 15, text);
    gvn::SetScheme(m.ui, 1);
    // Letting the time run out counts as consent, unlike AskYes, which needs a Y.
    WaitOrKey(m, 5);
    return m.ui.key != host::key::Esc;
}

bool EscBetweenRecords(Motto& m) {
    if (host::PollKey() != host::key::Esc) return false;
    m.v.search_mode = false;
    gvn::FrameRow(23);
    Msg(m, 23, "Exiting as requested");
    WaitOrKey(m, 2);
    return true;
}

Next ViewerCycle(Motto& m, const ViewerOps& ops) {
    Viewer& v = m.v;
    for (;;) {
        v.command = Command::kNone;
        gvn::SetScheme(m.ui, 1);
        while (v.command == Command::kNone) {
            ops.paint();
            // Cleared after the paint, so just the first paint after a search sees it set.
            v.search_mode = false;
            ViewerKeys(m);
        }
        switch (v.command) {
            case Command::kEsc: return Next::kRestart;
            case Command::kEdit: ops.edit(); break;
            case Command::kDeleteOne:
                if (const int n = CurrentRecord(v); n && ConfirmDelete(m, ops.delete_prompt)) ops.blank(n);
                break;
            case Command::kDeleteTagged:
                if (AskYes(m, 15, "(Y)es to delete MARKED records")) {
                    // Blanking leaves a record in its place, so the numbers of the later tagged
                    // ones still hold.
                    for (int i = 1; i <= v.count; ++i)
                        if (v.tags[static_cast<size_t>(i - 1)]) ops.blank(i);
                    v.tags.assign(v.tags.size(), false);
                }
                break;
            case Command::kSearch:
            case Command::kAgain:
                v.search_mode = true;
                ops.search(v.command == Command::kAgain);
                // A search may move the page on past the last record.
                KeepOnRecords(v);
                break;
            case Command::kNone: break;
        }
        FramedScreen(m);
    }
}

}  // namespace gvmotto
