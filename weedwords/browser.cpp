// The word-list browser: loading, the page, the keys and where the cursor
// settles after each of them.
#include <string>

#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"
#include "host/video.h"
#include "weedwords/words.h"

namespace gvwords {
namespace {

// Shows a word list a page at a time and turns keys into moves, tags, edits and deletions.
// BrowseWordList paints the page, BrowserKeys waits for a listed key and may push top and row out
// of range, and SettlePosition brings them back before the next paint. The record under the cursor
// is top + row: top counts the records above the page, row starts at 1, and the tag is tags[top +
// row - 1]. Adding, packing and deleting start a new pass with the cursor on the first record.
const std::string kEditHint = " TYPE E TO EDIT THE HI-LIGHTED RECORD ";
const std::string kEmptyHint = "No words in this list - Insert key to ADD NEW * ESC key = EXIT";
const std::string kTopLine = "Top line - any DOWN keys now OR EDIT THIS record";
const std::string kHelp1 =
    "RECORDS*Insert key to ADD NEW -SpaceBar to TAG to delete (Alt-D)              ";
const std::string kHelp2 =
    "Delete Single Record * ALT-M Delete MARKED * (Alt-C) to clear TAGS * (E)dit * ";

// What a key leaves for the cycle to do.
enum class After {
    kSettle,    // a move or a change on the page: settle the position
    kStay,      // nothing to settle
    kReload,    // the list was packed: load it again
    kCarry,     // the same, its tags carried over
    kMenu,      // Esc
};

void PaintWordPage(Words& w) {
    // Keeps the last page full: with 100 words top is held to 100 - kPageRows. For a list shorter
    // than a page that number is negative and becomes 0.
    if (w.top + kPageRows >= w.count) {
        w.top = w.count - kPageRows;
        if (w.top < 1) w.top = 0;
    }
    if (w.row > w.count) w.row = 1;
    for (int i = 1; i <= kPageRows && w.top + i <= w.count; ++i) {
        const int64_t n = w.top + i;
        FrameRowAt(w, i + 2);
        std::string word = ReadWord(w, n);
        word = host::RTrim(word.substr(0, word.find('\0')));
        const std::string line = " " + host::NumText(static_cast<double>(n)) + ". " + word;
        host::Locate(i + 2, 5);
        if (w.tags[static_cast<size_t>(n - 1)]) {
            gvn::SetScheme(w.ui, 7);
            host::Print(line);
            gvn::SetScheme(w.ui, 6);
            host::Print("*");
            continue;
        }
        // In the one paint after Space the cursor bar is left out, so a tag just removed shows as
        // a plain row.
        gvn::SetScheme(w.ui, i == w.row && !w.just_tagged ? 7 : 1);
        host::Print(line);
    }
    w.just_tagged = false;
    gvn::SetScheme(w.ui, 6);
    host::PutText(23, 2, kHelp1);
    host::PutText(24, 2, kHelp2);
    gvn::SetScheme(w.ui, 1);
    Center(w, 25, "View " + w.list_name + ") Move * Home * End * PgUp * PgDn " + w.arrows +
                      " * ESC key = EXIT");
}

void SettlePosition(Words& w) {
    if (w.row < 1) {
        w.top -= kPageRows;
        w.row = kPageRows;
        w.repaint = true;
    }
    if (w.row >= kPageRows && w.top + w.row < w.count) {
        w.top += kPageRows;
        w.row = 1;
        w.repaint = true;
    }
    // Without a repaint only the message's own row is framed again; clearing the flag lets
    // BrowseWordList print the hint there.
    if (w.message_shown && !w.repaint) {
        FrameRowAt(w, 2);
        w.message_shown = false;
    }
    if (w.repaint) {
        FramedScreen(w);
        gvn::SetScheme(w.ui, 7);
        w.repaint = false;
    }
    // Comes after FramedScreen, or the redrawn screen would lose the message. Up on the first
    // word, Home and PgUp near the start all lead here with top below 0.
    if (w.top < 0) {
        host::Beep();
        Center(w, 2, kTopLine);
        w.row = 1;
        w.top = 0;
        w.message_shown = true;
    } else if (w.top + w.row > w.count) {
        // Past the end. With 100 words and a full last page, Down on the last one makes top + row
        // 101; top becomes 100 - kPageRows and row drops back to kPageRows, the same word.
        host::Beep();
        w.top = w.count - kPageRows;
        w.row = w.row > kPageRows ? w.row - 1 : kPageRows;
        w.message_shown = true;
    }
    if (w.row < 1) w.row = 1;
    if (w.top >= w.count) {
        w.top = w.count - kPageRows;
        w.row = 1;
    }
}

// Tagging moves on a row, so repeated Space tags a run of words; untagging beeps and stays.
// PaintWordPage has put the position within the list before the key was read, and an empty list
// never gets here, so the index is in range.
After Space(Words& w) {
    char& tag = w.tags[static_cast<size_t>(w.top + w.row - 1)];
    if (tag) {
        host::Beep();
        tag = 0;
    } else {
        tag = 1;
        ++w.row;
    }
    w.just_tagged = true;
    return After::kSettle;
}

// One listed key and what it did; keys not listed are passed over.
After BrowserKeys(Words& w) {
    namespace k = host::key;
    for (;;) {
        const std::string key = host::UpperKey(host::WaitKey());
        if (key == k::Esc) return After::kMenu;
        if (key == k::Ins) {
            // AddWordRecords clears the tags, so those set before Ins are gone when the list is
            // packed.
            AddWordRecords(w);
            PackWordList(w, true);
            return After::kReload;
        }
        // An empty list has no record to act on: only Ins and Esc.
        if (w.count < 1) continue;
        if (key == "E") {
            EditWordRecord(w);
            return After::kStay;
        }
        if (key == " ") return Space(w);
        if (key == host::Alt('D')) return DeleteOneRecord(w) ? After::kCarry : After::kSettle;
        if (key == host::Alt('M')) {
            PackWordList(w, true);
            return After::kReload;
        }
        if (key == host::Alt('C')) {
            // Only the tags go; the file is not touched.
            w.tags.assign(w.tags.size(), 0);
            return After::kSettle;
        }
        if (key == k::Up) {
            if (--w.row < 1) {
                --w.top;
                w.row = 1;
            }
        } else if (key == k::Down) {
            ++w.row;
            if (w.top + w.row > w.count) w.repaint = true;
        } else if (key == k::PgUp) {
            w.top -= kPageRows;
            w.repaint = true;
        } else if (key == k::PgDn) {
            w.top += kPageRows;
            w.repaint = true;
            if (w.top + w.row > w.count) w.row = kPageRows;
        } else if (key == k::Home) {
            if (w.row > 1) {
                w.row = 1;
                return After::kStay;
            }
            // Out of range until SettlePosition turns it into the first page and shows the top
            // line message.
            w.top = -1;
            w.repaint = true;
        } else if (key == k::End) {
            if (w.row < kPageRows) {
                w.row = kPageRows;
                if (w.top + kPageRows > w.count) w.repaint = true;
            } else {
                w.top = w.count;
                w.repaint = true;
            }
        } else {
            continue;
        }
        return After::kSettle;
    }
}

}  // namespace

void BrowseWordList(Words& w) {
    bool carry = false;
    for (;;) {
        FramedScreen(w);
        // The user may add nothing here, so count can still be 0 below.
        if (w.count < 1) {
            AddWordRecords(w);
            FramedScreen(w);
        }
        if (!carry) w.tags.assign(static_cast<size_t>(w.count), 0);
        // Painting and Space index the tags by record number, so there must be one for each word,
        // also when the array was carried over a deletion.
        w.tags.resize(static_cast<size_t>(w.count), 0);
        w.top = 0;
        w.row = 1;
        w.repaint = w.message_shown = w.just_tagged = false;
        After a = After::kStay;
        while (a != After::kReload && a != After::kCarry) {
            if (!w.message_shown) {
                gvn::SetScheme(w.ui, 2);
                Center(w, 2, w.count < 1 ? kEmptyHint : kEditHint);
            }
            PaintWordPage(w);
            a = BrowserKeys(w);
            if (a == After::kMenu) return;
            if (a == After::kSettle) SettlePosition(w);
        }
        carry = a == After::kCarry;
    }
}

}  // namespace gvwords
