// GVGUIDE, the help viewer: a front page, then menus read from menu files in
// the docs directory, and their texts (in its DATA directory) in a paged
// viewer. It only reads; one help file is open at a time, indexed anew each
// time it is shown.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/lineindex.h"
#include "common/screen.h"

namespace guide {

// One line of a menu file, from its fixed columns.
struct MenuLine {
    std::string keyword;  // columns 1-5, trimmed; "" for a plain line
    std::string text;     // what the row shows
    std::string file;     // columns 76-105, trimmed
};
MenuLine ParseMenuLine(const std::string& line);

enum class Move { kNone, kForward, kBackward };

// The page-break lines of a help file (lines 2 on), as runs of lines in a
// row, in file order.
struct PageBreaks {
    struct Run {
        int64_t first, last;
    };
    std::vector<Run> runs;

    bool Has(int64_t n) const { return RunOf(n) != nullptr; }
    // The run holding line n, nullptr when n is no break.
    const Run* RunOf(int64_t n) const;
    // The first break at line n or after it, the last at n or before it; 0
    // for none.
    int64_t FirstFrom(int64_t n) const;
    int64_t LastUpTo(int64_t n) const;
};
// One pass over the file the index was made of (breaks.cpp).
PageBreaks FindPageBreaks(const gvn::LineIndex& index, const std::string& path);

// 0 and 4 = 15 on 1, 1 = 1 on 7 (the highlight), 2 = 14 on 1, 3 = 14 on 4.
extern const gvn::SchemeTable kGuideSchemes;

struct GuideState {
    GuideState() { ui.schemes = &kGuideSchemes; }
    gvn::Ui ui;
    std::string docs_dir;  // beside the suite's home: C:\DOCS\ for C:\GVN
    std::string data_dir;  // docs_dir + "DATA\"
    std::unique_ptr<gvn::LineIndex> file;  // the help file shown
    PageBreaks breaks;                     // its page breaks
    std::string title;     // its line 1, trimmed
    int64_t line_count = 0;
    int64_t top = 2;       // the file line on the first row
    int64_t mark = 2;      // the highlighted menu line
    Move move = Move::kNone;
    bool front_page = false;
    std::string keyword, file_name;  // the menu's selection
};

// Files under this many bytes are refused.
inline constexpr int64_t kMinHelpBytes = 100;

// start-up and close (gvguide.cpp)
[[noreturn]] void CloseGuide(GuideState& g);

// loading and screen helpers (load.cpp)
enum class Loaded { kOk, kRefused };
// Indexes a help file for showing; a missing file ends the program.
Loaded LoadHelpFile(GuideState& g, const std::string& path);
void CenterText(int row, const std::string& text);
std::string ArrowText();
// Row 25: the move keys and arrows in scheme 1, then how to leave in scheme 3.
void DrawKeyHelp(GuideState& g, const std::string& keys, const std::string& exit);
// Waits up to `seconds` for any key; the key, "" when the time ran out.
std::string WaitAnyKey(int seconds);

// menus (menu.cpp): runs the loaded menu until Enter or Esc; false on Esc.
bool RunMenu(GuideState& g);

// the viewer (viewer.cpp)
void DrawViewerPage(GuideState& g);
void RunViewer(GuideState& g);

}  // namespace guide
