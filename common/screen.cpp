/*
 * Draws an 80-column text screen in numbered colour schemes. Callers pass one Ui, whose table
 * turns a scheme number into a colour pair and whose centre style picks how a message row is
 * wiped. SetScheme records the number there, so messages and delays can switch schemes and put the
 * caller's back, while DrawFrame and the row-clearing calls leave scheme 1 in effect. ApplyPalette
 * decides which colours some of the attributes show.
 */
#include "common/screen.h"

#include <cmath>

#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace gvn {

const SchemeTable kCommonSchemes{
    std::nullopt, {{15, 1}, {2, 3}, {11, 1}, {14, 4}, {14, 5}, {10, 0}, {7, 6}, {14, 1}}};
const SchemeTable kSetupSchemes{
    SchemePair{15, 1}, {{15, 1}, {2, 3}, {11, 1}, {14, 4}, {14, 5}, {10, 0}, {7, 6}}};
const SchemeTable kPickSchemes{
    std::nullopt, {{15, 1}, {2, 3}, {11, 1}, {14, 4}, {14, 5}, {10, 0}, {7, 6}}};
const SchemeTable kEditorSchemes{
    std::nullopt,
    {{15, 1}, {2, 3}, {11, 1}, {14, 4}, kSchemeKeep, {10, 0}, {7, 6}, {14, 4}, {14, 6}},
    SchemePair{2, 3}};

static void ApplyPair(const SchemePair& p) {
    if (p.fore >= 0) host::Color(p.fore, p.back);
}

void SetScheme(Ui& ui, int n) {
    ui.scheme = n;
    const SchemeTable& t = *ui.schemes;
    if (n == 0 && t.zero) {
        ApplyPair(*t.zero);
        return;
    }
    if (n <= 0) {
        if (t.zero_or_below) ApplyPair(*t.zero_or_below);
        return;
    }
    // Past the end the last entry is used: with 8 entries, n = 12 gives min(12, 8) - 1 = 7. The
    // table must not be empty, or the index would wrap.
    size_t i = std::min(static_cast<size_t>(n), t.numbered.size()) - 1;
    ApplyPair(t.numbered[i]);
}

// Attributes 15 and 3 share one colour and 1 and 2 another, so scheme 1 (15 on 1) and scheme 2 (2
// on 3) come out as exact inverses.
void ApplyPalette(const ColorSet& c) {
    auto p = [](int attr, float v) { host::Palette(attr, static_cast<int>(host::RoundEven(v))); };
    p(15, c.MainFore);
    p(1, c.MainBack);
    p(2, c.MainBack);
    p(3, c.MainFore);
    p(7, c.HighlightFore);
    p(6, c.HighlightBack);
    p(10, c.MessageFore);
    p(0, c.MessageBack);
}

std::string FrameTop(int width) {
    // The width must be at least 2; a smaller one would turn into a huge count in the string
    // constructor.
    return std::string(1, kBoxTL) + std::string(width - 2, kBoxH) + kBoxTR;
}
std::string FrameBottom(int width) {
    return std::string(1, kBoxBL) + std::string(width - 2, kBoxH) + kBoxBR;
}
std::string FrameSeparator(int width) {
    return std::string(1, kBoxLT) + std::string(width - 2, kBoxH) + kBoxRT;
}

std::string FrameRowText(int row) {
    if (row == 1) return FrameTop();
    if (row == 25) return FrameBottom();
    return kBoxV + std::string(78, ' ') + kBoxV;
}

void FrameRow(int row) { host::PutText(row, 1, FrameRowText(row)); }

// The editor's build: the whole row blanked, a long text printed whole.
static void CenterEditorMsg(Ui& ui, int row, const std::string& text) {
    int saved = ui.scheme;
    SetScheme(ui, 1);
    static const std::string blanks(80, ' ');
    host::PutText(row, 1, blanks);
    SetScheme(ui, saved);
    int col = text.size() > 78 ? 1 : host::CenterColumn(static_cast<int>(text.size()));
    host::Locate(row, std::max(col, 1));
    host::Print(text);
}

void CenterMsg(Ui& ui, int row, std::string& text) {
    if (ui.center == CenterStyle::kEditor) return CenterEditorMsg(ui, row, text);
    int saved = ui.scheme;
    SetScheme(ui, 1);
    bool setup = ui.center == CenterStyle::kSetup;
    if (ui.center == CenterStyle::kFrameRow) {
        FrameRow(row);
    } else if (ui.center == CenterStyle::kWholeRow) {
        static const std::string row_blanks(80, ' ');
        host::PutText(row, 1, row_blanks);
    } else if (row == 1) {
        host::PutText(1, setup ? 1 : 2, FrameTop(setup ? 80 : 78));
    } else if (row == 24) {
        host::PutText(24, setup ? 1 : 2, FrameBottom(setup ? 80 : 78));
    } else {
        static const std::string blanks(77, ' ');
        host::PutText(row, 3, std::string_view(blanks).substr(0, setup ? 77 : 76));
    }
    // The wipe used scheme 1; the text gets the caller's. A scheme that sets no colours, such as 0
    // in the common table, leaves it in scheme 1's.
    SetScheme(ui, saved);
    int col;
    if (setup) {
        if (text.size() >= 78) text.resize(78);
        col = host::CenterColumn(static_cast<int>(text.size()));
    } else {
        col = CutToCenter(text);
    }
    host::Locate(row, std::max(col, 1));
    host::Print(text);
}

int CutToCenter(std::string_view& text) {
    if (text.size() >= 72) {
        text = text.substr(0, 70);
        return 4;
    }
    return host::CenterColumn(static_cast<int>(text.size()));
}

int CutToCenter(std::string& text) {
    std::string_view v = text;
    int col = CutToCenter(v);
    text.resize(v.size());
    return col;
}

void CenterMsg(Ui& ui, int row, const std::string& text) {
    // The copy takes the cut, and being non-const it picks the other overload rather than calling
    // this one again.
    std::string t = text;
    CenterMsg(ui, row, t);
}

void DrawFrame(Ui& ui) {
    SetScheme(ui, 1);
    host::Cls();
    host::PutText(1, 1, FrameTop());
    // Row 24 closes this frame and leaves row 25 free for messages, unlike FrameRowText, which
    // puts the bottom line on 25.
    host::PutText(24, 1, FrameBottom());
    for (int r = 2; r <= 23; ++r) {
        host::PutText(r, 1, std::string(1, kBoxV));
        host::PutText(r, 80, std::string(1, kBoxV));
    }
}

void ClearRow(Ui& ui, int row) {
    SetScheme(ui, 1);
    host::PutText(row, 1, std::string(80, ' '));
}

void ClearStatusRow(Ui& ui, int row) {
    SetScheme(ui, 1);
    // Inside the frame only columns 2 to 79 are shaded, so the side bars survive.
    if (row == 1 || row > 23) host::PutText(row, 1, std::string(80, ' '));
    else host::PutText(row, 2, std::string(78, kShadeLight));
}

void DelaySeconds(Ui& ui, int n) {
    int saved = ui.scheme;
    SetScheme(ui, 2);
    CenterMsg(ui, 25, "Delaying " + host::NumText(n) + " seconds - type space to exit");
    ui.key.clear();
    double start = host::Timer();
    for (;;) {
        double left = n - host::SecondsSince(start);
        if (left < 0) break;
        // The extra 0.01 carries the wait just past the deadline, so the next pass finds a
        // negative rest and stops. Other keys loop on with the time left: 4 of 10 seconds gone
        // leaves 6.
        std::string k = host::UpperKey(host::WaitKeyFor(left + 0.01));
        ui.key = k;
        if (k == "\r" || k == " " || k == "\x1b" || k == "Q") break;
        if (k.empty() && host::SecondsSince(start) > n) break;
    }
    ClearStatusRow(ui, 25);
    SetScheme(ui, saved);
}

}  // namespace gvn
