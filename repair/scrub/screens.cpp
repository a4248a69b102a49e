/*
 * Draws the scrubber's screens with 1-based rows and columns on an 80-column display. TitleScreen
 * clears and shades the background, and CenterMsg and PrintAt then write over it. The current
 * colour scheme is shared state in s.ui: the shading helpers change it, so callers set the scheme
 * they want after shading and before printing. AskToClean and ShowLeftFiles lay out s.bad and
 * s.left and change neither list.
 */
#include <algorithm>
#include <string>

#include "host/basic.h"
#include "host/keyboard.h"
#include "host/video.h"
#include "repair/scrub/scrub.h"

namespace gvscrub {

// Rows 1 and 24 become full-width bars of blanks; the other rows are shaded in columns 2 to 79
// only, which leaves columns 1 and 80 alone. Returns with scheme 1 set, whatever was set before.
void ShadeRow(ScrubState& s, int row) {
    gvn::SetScheme(s.ui, 1);
    if (row == 1 || row == 24) host::PutText(row, 1, std::string(80, ' '));
    else host::PutText(row, 2, std::string(78, gvn::kShadeLight));
    gvn::SetScheme(s.ui, 1);
}

void ScrubberTitle(ScrubState& s, int first, int last) {
    gvn::SetScheme(s.ui, 1);
    for (int r = first; r <= last; ++r) ShadeRow(s, r);
    gvn::SetScheme(s.ui, 2);
    CenterMsg(s, 1, "GVN File Utilities (False EOF remover)");
    gvn::SetScheme(s.ui, 6);
}

void TitleScreen(ScrubState& s) {
    gvn::SetScheme(s.ui, 1);
    host::Cls();
    ScrubberTitle(s, 1, 24);
}

void CenterMsg(ScrubState& s, int row, std::string text) {
    // ShadeRow switches to scheme 1, so the caller's scheme is saved and put back before the text
    // is printed.
    int saved = s.ui.scheme;
    ShadeRow(s, row);
    gvn::SetScheme(s.ui, saved);
    int col;
    // Text of 72 or more characters is cut to 72 and fills columns 4 to 75.
    if (text.size() >= 72) {
        text.resize(72);
        col = 4;
    } else {
        col = host::CenterColumn(static_cast<int>(text.size()));
    }
    PrintAt(row, col, text);
}

void PrintAt(int row, int col, const std::string& text) {
    host::Locate(row, col);
    host::Print(text);
}

namespace {

// A whole path from column 12, or further left when it is long.
void PrintPath(int row, const std::string& path) {
    // 81 less the length is the column from which the path ends exactly at column 80. A path of 75
    // starts at column 6, one of 60 would give 21 and is held at 12, and one over 80 starts at 1.
    int col = std::clamp(81 - static_cast<int>(path.size()), 1, 12);
    host::PutText(row, col, path);
}

}  // namespace

bool AskToClean(ScrubState& s) {
    const int n = static_cast<int>(s.bad.size());
    // With 20 files the first page shows 16 and waits for a key; the second shows 4, on rows 5 to
    // 8, and asks on row 10. Only the key read after the loop counts as the answer.
    for (int first = 0; first < n; first += kPathsPerPage) {
        TitleScreen(s);
        PrintAt(2, 12, "Error found, Please clean this/These file(s)!");
        int shown = std::min(kPathsPerPage, n - first);
        for (int k = 0; k < shown; ++k) PrintPath(k + 5, s.bad[static_cast<size_t>(first + k)]);
        if (first + shown < n) {
            CenterMsg(s, shown + 6, "More on the next page - press any key");
            host::WaitKey();
            continue;
        }
        // One shaded row between the list and the question.
        CenterMsg(s, shown + 6, "CLEAN THEM?? (y/n)");
    }
    return host::UpperKey(host::WaitKey()) == "Y";
}

void ShowLeftFiles(ScrubState& s) {
    if (s.left.empty()) return;
    const int first_row = 17, last_row = 22;
    CenterMsg(s, first_row, "Left as they were:");
    int row = first_row + 1;
    for (size_t i = 0; i < s.left.size(); ++i, ++row) {
        // Row 22 takes the fifth file if it is the last one, otherwise the count of those not
        // shown: with six files, four are named and the row says 2 more.
        if (row == last_row && i + 1 < s.left.size()) {
            CenterMsg(s, row, "... and" + host::NumText(static_cast<double>(s.left.size() - i)) +
                                  " more");
            break;
        }
        // The whole path always; the reason when there is room for it.
        std::string text = s.left[i].path + " - " + s.left[i].why;
        if (text.size() > 76) text = s.left[i].path;
        ShadeRow(s, row);
        gvn::SetScheme(s.ui, 2);
        host::PutText(row, std::max(2, host::CenterColumn(static_cast<int>(text.size()))), text);
    }
}

}  // namespace gvscrub
