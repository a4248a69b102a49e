/*
 * Pages through a text file inside a frame. TextViewer draws the screen, turns away a missing or
 * very short file, then builds a line index and loops: Paint shows the window that TextView
 * describes, and Key moves it. A key that TextView does not know causes no repaint. The caller
 * must set the functions in ViewerScreen, as calling an empty one throws.
 */
#include "common/textviewer.h"

#include <algorithm>

#include "common/lineindex.h"
#include "host/basic.h"
#include "host/dos.h"
#include "host/files.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace gvn {
namespace {

constexpr int kWindowRows = 22;
constexpr int kWindowCols = 78;

void Paint(Ui& ui, const TextView& v, const LineIndex& index, const ViewerScreen& screen,
           const std::string& arrows) {
    SetScheme(ui, 1);
    const std::vector<std::string> lines =
        index.Lines(v.top, kWindowRows, static_cast<size_t>(v.left - 1 + kWindowCols));
    for (int i = 0; i < kWindowRows; ++i) {
        const int row = i + 3;
        FrameRow(row);
        const std::string& line = lines[static_cast<size_t>(i)];
        std::string shown;
        // A line shorter than left has nothing in view; without the test, 5 characters and left =
        // 7 would make substr throw.
        if (static_cast<int64_t>(line.size()) >= v.left) shown = line.substr(v.left - 1);
        // Pads and cuts alike, so the right side bar is never overwritten.
        shown.resize(kWindowCols, ' ');
        host::PutText(row, 2, shown);
    }
    SetScheme(ui, 1);
    screen.center(25, "Text File Viewer-> Move * Home * End * PgUp * PgDn  " + arrows +
                          " * ESC key = EXIT");
}

}  // namespace

bool TextView::Key(const std::string& k) {
    // The top that puts the last line on the bottom row: 100 lines give 79, showing 79 to 100.
    // Down stops there too, and a text of 22 lines or fewer gives 1.
    const int64_t last_page = std::max<int64_t>(1, lines - (kWindowRows - 1));
    if (k == host::key::Up) {
        if (top > 1) --top;
    } else if (k == host::key::Down) {
        if (top + kWindowRows - 1 < lines) ++top;
    } else if (k == host::key::PgUp) {
        top = std::max<int64_t>(1, top - kWindowRows);
    } else if (k == host::key::PgDn) {
        top += kWindowRows;
        // Only a top past the last line is pulled back: of 100 lines, 78 pages to 100 and shows
        // that line alone, while 79 would reach 101 and so stays at 79.
        if (top > lines) top = last_page;
    } else if (k == host::key::Home) {
        top = 1;
        left = 1;
    } else if (k == host::key::End) {
        top = last_page;
    } else if (k == host::key::Right) {
        ++left;
    } else if (k == host::key::Left) {
        if (left > 1) --left;
    } else {
        return false;
    }
    return true;
}

bool TextViewer(Ui& ui, const std::string& path, const ViewerScreen& screen,
                const std::string& arrows) {
    screen.framed_screen("GVN Text file viewer");
    SetScheme(ui, 6);
    screen.center(2, "Viewing " + path);
    SetScheme(ui, 1);
    if (!host::Exists(path) || host::IsDirectory(path)) {
        host::Locate(12, 10);
        host::Print("Text file not found - NEEDS creating ... Run (P) option");
        screen.wait(5);
        return false;
    }
    if (host::FileLen(path) < 100) {
        // Too short to be one of the outputs; it is somebody's file all the
        // same, so it stays.
        host::Cls();
        host::Locate(12, 20);
        host::Print("File zero Length - terminating view TEXT ");
        screen.wait(20);
        return true;
    }
    host::Locate(12, 10);
    host::Print("Loading addressing info");
    host::Locate(8, 10);
    host::Print("This may take a while - Patience please");
    const LineIndex index(path);
    TextView v;
    v.lines = index.Count();
    for (;;) {
        Paint(ui, v, index, screen, arrows);
        std::string k;
        do {
            k = host::WaitKey();
            if (k == host::key::Esc) return true;
        } while (!v.Key(k));
    }
}

}  // namespace gvn
