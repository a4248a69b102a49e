// GVPKT's screen: the frame, its centring and the counters.
#include <algorithm>
#include <string>

#include "converters/pkt/pkt.h"
#include "host/basic.h"
#include "host/video.h"

namespace pkt {

namespace {

std::string SideLine() { return std::string(1, gvn::kBoxV) + std::string(78, ' ') + gvn::kBoxV; }

}  // namespace

void CenterMsg(PktState& st, int row, std::string text) {
    int saved = st.ui.scheme;
    gvn::SetScheme(st.ui, 1);
    host::PutText(row, 1, row == 1 ? gvn::FrameTop() : row == 24 ? gvn::FrameBottom() : SideLine());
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

void ShowBytes(PktState& st) {
    st.reads_unshown = 0;
    host::Locate(23, 45);
    host::Print("Bytes read = " + host::Using("#,###,###", static_cast<double>(st.bytes)));
}

void ShowCount(PktState& st) {
    host::Locate(12, 25);
    host::Print("Processing # " + host::NumItem(static_cast<double>(st.count)));
}

}  // namespace pkt
