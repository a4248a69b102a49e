// The three layouts as data, and the line tests that tell their recipes
// apart.
#include <string>
#include <string_view>

#include "host/basic.h"
#include "host/clock.h"
#include "repair/mend/mend.h"

namespace gvmend {

const LayoutInfo kLayoutInfo[kLayouts] = {
    {"\\Fix_FOOT.QB", "Processing Quick Book Formatted Recipe's", "-Begin Recipe Export- QuikBook ",
     "-End Recipe Export-", 12, " Quik Book formatted Titles"},
    {"\\Fix_FOOT.MM", "Processing Meal-Master formatted", "MMMMM----- Meal-Master * ", "MMMMM", 14,
     " Meal Master Titles"},
    {"\\Fix_FOOT.OT", "Processing Others Formatted Recipe's", "", "", 16,
     " Others recipes Titles"},
};

const OthersStyle kOthersStyles[3] = {
    {"***START", "***END", "***Start Others ", "***End", true},
    {"--MM", "---", "--MM", "---", false},
    {"---START", "---END", "---Start", "---End", false},
};

const MarkerChoice kMarkerChoices[4] = {
    {'1', "---Start", "---End", false},        // Food44
    {'2', "--MM", "---", false},               // MMCONVERT
    {'3', "***Start Others ", "***End", true}, // GVN OTHERS
    {'4', nullptr, nullptr, false},            // native
};

namespace {

// Does `line` begin with `upper_text` when upper-cased?
bool BeginsUpper(std::string_view line, std::string_view upper_text) {
    if (line.size() < upper_text.size()) return false;
    for (size_t i = 0; i < upper_text.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != upper_text[i]) return false;
    }
    return true;
}

bool Begins(std::string_view line, std::string_view text) { return line.starts_with(text); }

bool HoldsUpper(std::string_view line, std::string_view upper_text) {
    if (upper_text.empty() || line.size() < upper_text.size()) return false;
    for (size_t at = 0; at + upper_text.size() <= line.size(); ++at)
        if (BeginsUpper(line.substr(at), upper_text)) return true;
    return false;
}

}  // namespace

bool OpensQuikBook(const std::string& line) { return BeginsUpper(line, "TITLE: "); }
bool OpensMealMaster(const std::string& line) { return BeginsUpper(line, "      TITLE: "); }

bool Opens(const MendState& s, Layout l, const std::string& line) {
    switch (l) {
        case kQuikBook: return OpensQuikBook(line);
        case kMealMaster: return OpensMealMaster(line);
        default: return s.detected && BeginsUpper(line, s.detected->start_text);
    }
}

bool ClosesTitled(Layout l, const std::string& line) {
    if (Begins(line, "-@-End")) return true;
    if (l == kQuikBook) return OpensQuikBook(line) || BeginsUpper(line, "-END RECIPE EXPORT-");
    return OpensMealMaster(line) || line == "MMMMM" || Begins(line, "MMMMM----- Recipe") ||
           Begins(line, "MMMMM----- M");
}

bool ClosesOthers(const MendState& s, const std::string& line) {
    return HoldsUpper(line, s.detected->end_text) || BeginsUpper(line, s.detected->start_text) ||
           Begins(line, "-@-End");
}

void CleanMarkers(std::string& line) {
    int p = host::InStr(host::Upper(line), "---START");
    if (p > 0 && p < 15) line = line.size() >= size_t(p + 8) ? line.substr(size_t(p + 8)) : "";
    p = host::InStr(line, "---END");
    if (p > 0 && size_t(p + 8) >= line.size()) line.resize(size_t(p - 1));
}

std::string OutputPath(const MendState& s, Layout l) { return s.cfg.DestDir + kLayoutInfo[l].output; }

std::string Stamp() { return host::DateText() + " " + host::TimeText(); }

}  // namespace gvmend
