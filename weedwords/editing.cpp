// Changing the list from the browser: edit one word, add words, delete one.
#include <algorithm>
#include <string>

#include "common/records.h"
#include "common/waitorkey.h"
#include "host/basic.h"
#include "host/keyboard.h"
#include "host/video.h"
#include "weedwords/words.h"

namespace gvwords {
namespace {

// Changes the word under the cursor, record top + row, or appends new ones after the last. Editing
// keeps the record's place and the tags; adding clears all tags; deleting blanks the record and
// then packs the list, so the caller must load it again.
const std::string kEditQuestion = "Edit This WeedWord?? ** Y or N";

int64_t Current(const Words& w) { return w.top + w.row; }

}  // namespace

void EditWordRecord(Words& w) {
    const int64_t n = Current(w);
    const std::string word = host::RTrim(ReadWord(w, n));
    gvn::SetScheme(w.ui, 7);
    // After the word, but never past the frame's right side.
    const int col = std::min(14 + static_cast<int>(word.size()), 80 - static_cast<int>(kEditQuestion.size()));
    // The question is 30 long, so it starts at column 50 at the latest: a word of 10 gives 24, one
    // of 40 would give 54 and is held to 50.
    host::Locate(w.row + 2, col);
    host::Print(kEditQuestion);
    if (host::UpperKey(host::WaitKey()) != "Y") {
        FrameRowAt(w, w.row + 2);
        return;
    }
    std::string text = host::Pad(word, gvn::kWeedWordLen);
    if (WordEditorScreen(w, text)) WriteWord(w, n, text);
    FramedScreen(w);
}

void AddWordRecords(Words& w) {
    for (;;) {
        std::string text(gvn::kWeedWordLen, ' ');
        if (WordEditorScreen(w, text)) {
            WriteWord(w, w.count + 1, text);
            // Counted only once written; leaving the editor without a word adds nothing.
            ++w.count;
        }
        gvn::SetScheme(w.ui, 1);
        host::Cls();
        Center(w, 12, "Add another record?");
        if (host::UpperKey(host::WaitKey()) != "Y") break;
    }
    w.tags.assign(static_cast<size_t>(w.count), 0);
}

bool DeleteOneRecord(Words& w) {
    const int64_t n = Current(w);
    const int len = static_cast<int>(host::RTrimmed(ReadWord(w, n)).size()) + 18;
    gvn::SetScheme(w.ui, 7);
    host::Locate(w.row + 2, len + 5);
    // Words longer than 12 make len more than 30 and get the shorter prompt.
    host::Print(len > 30 ? "Escape to ABORT " : "Esc to ABORT *** Space=IMEDIATE");
    gvn::WaitOrKey(w.ui, 8);
    // Esc keeps everything, the tags too; the page is painted again.
    if (w.ui.key == host::key::Esc) return false;
    FrameRowAt(w, w.row + 2);
    WriteWord(w, n, "");
    PackWordList(w, false);
    return true;
}

}  // namespace gvwords
