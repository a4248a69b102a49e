/*
 * Draws the text screens of the program on a fixed row and column layout. Colours go through
 * SetScheme, which puts this program's own scheme table into st.ui before choosing a number.
 * DrawProcessing builds the full progress screen on top of TitleBanner, and ShowCounts can then
 * refresh the running numbers alone. The clock in row 1 moves only when something calls ClockTick,
 * as WaitOrKey does after each key wait.
 */
#include <string>

#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"
#include "host/video.h"
#include "parcel.h"

namespace gvparcel {
namespace {

// The common table, with every number from 9 up giving 0 on 7 (made on
// first use: the common table is another file's static).
const gvn::SchemeTable* ParcelSchemes() {
    static const gvn::SchemeTable table = [] {
        gvn::SchemeTable t = gvn::kCommonSchemes;
        t.zero_or_below.reset();
        // Brings the list to exactly eight entries, padding with copies of the last, so that the
        // pushed 0 on 7 becomes the ninth. The common list must not be empty, since back() is
        // read.
        t.numbered.resize(8, t.numbered.back());
        t.numbered.push_back({0, 7});
        return t;
    }();
    return &table;
}

}  // namespace

void SetScheme(Parcel& st, int n) {
    st.ui.schemes = ParcelSchemes();
    gvn::SetScheme(st.ui, n);
}

void CenterMsg(Parcel& st, int row, const std::string& text) {
    st.ui.schemes = ParcelSchemes();
    st.ui.center = gvn::CenterStyle::kWholeRow;
    gvn::CenterMsg(st.ui, row, text);
}

// True means Control C; Esc, Space and running out of time all give false. The time left is worked
// out afresh from start on each pass, so other keys don't lengthen the wait.
bool WaitOrKey(Parcel& st, int seconds) {
    SetScheme(st, 9);
    CenterMsg(st, 24, "Press SPACE Bar to exit the delay");
    const double start = host::Timer();
    for (;;) {
        const double left = seconds - host::SecondsSince(start);
        if (left <= 0) break;
        const std::string k = host::UpperKey(host::WaitKeyFor(left));
        ClockTick(st);
        if (k == "\x03") return true;
        if (k == host::key::Esc || k == host::key::Space) return false;  // stays in scheme 9
    }
    SetScheme(st, 1);
    return false;
}

void TitleBanner(Parcel& st) {
    SetScheme(st, 1);
    host::Cls();
    if (!st.title.empty()) CenterMsg(st, 1, st.title);
    CenterMsg(st, 3, " Version  3.00.63 ");
    SetScheme(st, 1);
    // Forced, because Cls has just wiped the clock and the three second limit could otherwise
    // leave it blank.
    if (st.clock_on) ClockTick(st, true);
}

// Hours run 0 to 23: 0:05 gives "12:05am " and 13:05 gives "1:05pm".
std::string TimeText(int hour, int minute) {
    const int h = hour % 12 == 0 ? 12 : hour % 12;
    char mm[4];
    std::snprintf(mm, sizeof mm, "%02d", minute);
    return std::to_string(h) + ":" + mm + (hour < 12 ? "am " : "pm");
}

// Redraws at most every three seconds unless now is set. The cursor is put back afterwards, but a
// redraw leaves scheme 1 active whatever the caller had chosen.
void ClockTick(Parcel& st, bool now) {
    if (!st.clock_on) return;
    const double t = host::Timer();
    if (!now && host::SecondsSince(st.clock_at) < 3) return;
    st.clock_at = t;
    const int row = host::CursorRow(), col = host::CursorCol();
    SetScheme(st, 6);
    const host::DateParts d = host::Now();
    host::PutText(1, 4, std::string(18, ' '));
    host::PutText(1, 4, " Date: " + host::DateText());
    host::PutText(1, 68, std::string(9, ' '));
    host::PutText(1, 68, " " + TimeText(d.hour, d.minute));
    host::Locate(row, col);
    SetScheme(st, 1);
}

// Disks count from 1; a number outside 1 to 3 gives the prefix alone.
std::string DiskLabel(int disk) {
    static const char* const kLabels[] = {"360 KB 5.25 inch", "1.2 MB 5.25 inch", "1.45 MB 3.5 inch"};
    return std::string("Disk Backup size is ") + (disk >= 1 && disk <= 3 ? kLabels[disk - 1] : "");
}

void ShowDiskLabel(Parcel& st) {
    SetScheme(st, 1);
    host::Locate(16, 20);
    host::Print(DiskLabel(st.disk));
}

void ShowCounts(Parcel& st) {
    host::Locate(19, 40);
    host::Print(host::Using("##,###,###", double(st.bytes)));
    if (st.recipe_mode) {
        host::Locate(20, 40);
        host::Print(host::Using("##,###,###", double(st.piece_lines)));
    }
}

// TitleBanner must come first because it clears the screen. st.mode must be set, as its word is
// read here.
void DrawProcessing(Parcel& st) {
    TitleBanner(st);
    CenterMsg(st, 11, "Which is # " + host::NumText(double(st.file_index)) + " of TOTAL: " +
                          host::NumText(double(st.file_count)));
    host::Locate(17, 24);
    host::Print(" Bytes / File = " + host::Using("###,###,###", double(st.target)));
    ShowDiskLabel(st);
    host::Locate(22, 5);
    // The estimate assumes 3.3 to 1 compression: a target of 330,000 shows 100,000.
    host::Print("Target Uncompressed=" + host::Using("#,###,###", double(st.target)) +
                " ** Estimated Compressed size = " + host::Using("#,###,###", double(st.target) / 3.3));
    CenterMsg(st, 7, std::string("Process ") + st.mode->word + " from " + st.in_path);
    CenterMsg(st, 9, " to " + st.piece_path);
    host::Locate(19, 26);
    host::Print("TotalCount = ");
    host::Locate(14, 20);
    host::Print("Current Input file size is " + host::Using("##,###,###", double(st.in_size)));
    host::Locate(15, 20);
    host::Print("Current size remaining " + host::Using("##,###,###", double(st.in_size - st.in_read)));
    CenterMsg(st, 24, "Control C to TERMINATE   <<<***>>>   OutPut File # " + host::NumText(st.piece));
    if (st.recipe_mode) CenterMsg(st, 12, "Processing a Recipe * or * TEXT file");
    ShowCounts(st);
}

}  // namespace gvparcel
