// GVPKT's screen: the frame, its centring and the counters.
#include <algorithm>
#include <charconv>
#include <string>

#include "converters/pkt/pkt.h"
#include "host/basic.h"
#include "host/video.h"

namespace pkt {

namespace {

std::string SideLine() { return std::string(1, gvn::kBoxV) + std::string(78, ' ') + gvn::kBoxV; }

}  // namespace

void CenterMsg(PktState& st, int row, std::string_view text) {
    int saved = st.ui.scheme;
    gvn::SetScheme(st.ui, 1);
    static const std::string top = gvn::FrameTop(), bottom = gvn::FrameBottom(), side = SideLine();
    host::PutText(row, 1, row == 1 ? top : row == 24 ? bottom : side);
    gvn::SetScheme(st.ui, saved);
    host::Locate(row, std::max(gvn::CutToCenter(text), 1));
    host::Print(text);
}

void FrameScreen(PktState& st) {
    gvn::SetScheme(st.ui, 1);
    host::Cls();
    CenterMsg(st, 1, std::string(" GoldEd to QWK formatter ") + kVersion);
    host::PutText(24, 1, gvn::FrameBottom());
    for (int r = 2; r <= 23; ++r) host::PutText(r, 1, SideLine());
}

void ShowBytes(PktState& st, bool now) {
    // The screen shows it far less often than lines come.
    constexpr int64_t kStep = 256 * 1024;
    if (!now && st.bytes_shown >= 0 && st.bytes - st.bytes_shown < kStep) return;
    st.bytes_shown = st.bytes;
    host::Locate(23, 45);
    host::Print("Bytes read = " + host::Using("#,###,###", static_cast<double>(st.bytes)));
}

void ShowCount(PktState& st) {
    // Drawn for every message: the number as an item (blank, digits,
    // blank) without the general number formatting.
    char text[40] = "Processing #  ";
    char* end = std::to_chars(text + 14, text + sizeof text - 1, st.count).ptr;
    *end++ = ' ';
    host::Locate(12, 25);
    host::Print(std::string_view(text, static_cast<size_t>(end - text)));
}

}  // namespace pkt
