#include "common/textviewer.h"

#include <algorithm>

#include "host/basic.h"
#include "host/dos.h"
#include "host/files.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace gvn {
namespace {

constexpr int kWindowRows = 22;
constexpr int kWindowCols = 78;

void Paint(Ui& ui, const TextView& v, const ViewerScreen& screen, const std::string& arrows) {
    SetScheme(ui, 1);
    for (int i = 0; i < kWindowRows; ++i) {
        const int row = i + 3;
        FrameRow(row);
        const int n = v.top + i;
        std::string_view line = n <= v.Lines() ? v.Line(n) : std::string_view();
        std::string shown;
        if (static_cast<int>(line.size()) >= v.left) shown = line.substr(v.left - 1, kWindowCols);
        shown.resize(kWindowCols, ' ');
        host::PutText(row, 2, shown);
    }
    SetScheme(ui, 1);
    screen.center(25, "Text File Viewer-> Move * Home * End * PgUp * PgDn  " + arrows +
                          " * ESC key = EXIT");
}

}  // namespace

std::string FrameRowText(int row) {
    if (row == 1) return FrameTop();
    if (row == 25) return FrameBottom();
    return std::string(1, kBoxV) + std::string(78, ' ') + kBoxV;
}

void FrameRow(int row) {
    host::Locate(row, 1);
    host::PutText(row, 1, FrameRowText(row));
    host::Locate(row, 80);
}

std::vector<int64_t> IndexLines(std::string_view text) {
    std::vector<int64_t> starts;
    size_t at = 0;
    while (at < text.size()) {
        starts.push_back(static_cast<int64_t>(at));
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) break;
        at = end + 1;
        if (text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    }
    return starts;
}

std::string_view TextView::Line(int n) const {
    std::string_view t(text);
    const size_t from = static_cast<size_t>(starts[n - 1]);
    size_t end = t.find_first_of("\r\n", from);
    if (end == std::string_view::npos) end = t.size();
    return t.substr(from, end - from);
}

bool TextView::Key(const std::string& k) {
    const int last_page = std::max(1, Lines() - (kWindowRows - 1));
    if (k == host::key::Up) {
        if (top > 1) --top;
    } else if (k == host::key::Down) {
        if (top + kWindowRows - 1 < Lines()) ++top;
    } else if (k == host::key::PgUp) {
        top = std::max(1, top - kWindowRows);
    } else if (k == host::key::PgDn) {
        top += kWindowRows;
        if (top > Lines()) top = last_page;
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
    TextView v;
    v.text = host::ReadFile(path);
    if (v.text.size() < 100) {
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
    v.starts = IndexLines(v.text);
    for (;;) {
        Paint(ui, v, screen, arrows);
        std::string k;
        do {
            k = host::WaitKey();
            if (k == host::key::Esc) return true;
        } while (!v.Key(k));
    }
}

}  // namespace gvn
