// The three layouts as data, and the line tests that tell their recipes
// apart.
#include <algorithm>
#include <string>
#include <string_view>

#include "host/basic.h"
#include "host/clock.h"
#include "repair/mend/lines.h"
#include "repair/mend/mend.h"

namespace gvmend {

// Indexed by Layout, so rows keep the enum's order. Others has no lines here: s.others_start and
// s.others_end supply them.
const LayoutInfo kLayoutInfo[kLayouts] = {
    {"\\Fix_FOOT.QB", "Processing Quick Book Formatted Recipe's", "-Begin Recipe Export- QuikBook ",
     "-End Recipe Export-", 12, " Quik Book formatted Titles"},
    {"\\Fix_FOOT.MM", "Processing Meal-Master formatted", "MMMMM----- Meal-Master * ", "MMMMM", 14,
     " Meal Master Titles"},
    {"\\Fix_FOOT.OT", "Processing Others Formatted Recipe's", "", "", 16,
     " Others recipes Titles"},
};

// MarkerText knows the "--MM" style by its address at index 1, so the order matters.
const OthersStyle kOthersStyles[3] = {
    {"***START", "***END", "***Start Others ", "***End", true},
    {"--MM", "---", "--MM", "---", false},
    {"---START", "---END", "---Start", "---End", false},
};

// A null start line makes TakeNativeLines copy the detected style's own lines.
const MarkerChoice kMarkerChoices[4] = {
    {'1', "---Start", "---End", false},        // Food44
    {'2', "--MM", "---", false},               // MMCONVERT
    {'3', "***Start Others ", "***End", true}, // GVN OTHERS
    {'4', nullptr, nullptr, false},            // native
};

namespace {

using namespace std::literals;

bool HoldsUpper(std::string_view line, std::string_view upper_text) {
    if (upper_text.empty() || line.size() < upper_text.size()) return false;
    for (size_t at = 0; at + upper_text.size() <= line.size(); ++at)
        if (BeginsUpper(line.substr(at), upper_text)) return true;
    return false;
}

}  // namespace

// A new start line closes the recipe too. The end text may stand anywhere: in the "--MM" style, a
// line holding "---" closes.
bool ClosesOthers(const MendState& s, std::string_view line) {
    return HoldsUpper(line, s.detected->end_text) || BeginsUpper(line, s.detected->start_text) ||
           line.starts_with("-@-End"sv);
}

// Runs after ClosesOthers, which still needs the markers.
void CleanMarkers(std::string_view& line) {
    int p = host::InStr(host::Upper(line), "---START");
    // p counts from 1, so "---Start Soup" gives p = 1 and leaves "Soup", the blank dropped too. A
    // bare marker is shorter than p + 8; min keeps substr from throwing.
    if (p > 0 && p < 15) line = line.substr(std::min(line.size(), size_t(p + 8)));
    p = host::InStr(line, "---END");
    // Cuts only when at most three characters follow the marker.
    if (p > 0 && size_t(p + 8) >= line.size()) line = line.substr(0, size_t(p - 1));
}

std::string OutputPath(const MendState& s, Layout l) { return s.cfg.DestDir + kLayoutInfo[l].output; }

std::string Stamp() { return host::DateText() + " " + host::TimeText(); }

}  // namespace gvmend
