// GVNEWS's own screen helpers: its scheme table and its CenterMsg.
#include <algorithm>
#include <string>

#include "converters/news/news.h"
#include "host/basic.h"
#include "host/video.h"

namespace news {

// Schemes count from 1: scheme 4, which ErrorBanner uses, is the fourth pair, {14, 4}.
const gvn::SchemeTable kNewsSchemes{
    std::nullopt, {{15, 1}, {1, 15}, {11, 1}, {14, 4}, {14, 5}, {10, 0}, {7, 6}, {14, 1}}};

void CenterMsg(NewsState& st, int row, std::string_view text) {
    static const std::string blank_row(host::kCols, ' ');
    gvn::SetScheme(st.ui, 1);
    // The whole row is blanked in the main scheme first, so a short text leaves nothing of a
    // longer one and a message scheme colours only the text itself.
    host::PutText(row, 1, blank_row);
    if (st.message_scheme) gvn::SetScheme(st.ui, st.message_scheme);
    st.message_scheme = 0;
    int col = gvn::CutToCenter(text);
    host::Locate(row, std::max(col, 1));
    host::Print(text);
    gvn::SetScheme(st.ui, 1);
}

void ErrorBanner(NewsState& st) {
    st.message_scheme = 4;
    CenterMsg(st, 8, " ***** Error ***** ");
}

}  // namespace news
