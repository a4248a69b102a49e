// The keyword picker of the QuikBook header and the duplicate dialog
// against the title index.
#include "common/records.h"
#include "common/waitorkey.h"
#include "editor/amend.h"
#include "host/basic.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace gvn::amend {

namespace {

// The number the user types is the position here plus one, so the order must match what the screen
// shows. KeywordOf and KeywordPicker both count to 24, and the two "Spare" entries can be picked
// like the rest.
const char* const kKeywords[24] = {
    "Beans",     "Beef",    "Bread",     "Cake",  "Casserole", "Ethnic",    "Egg/Cheese", "Fish",
    "Main Dish", "Pasta",   "Pork",      "Poultry", "Salsa",   "Sauce",     "Side Dish",  "Snack",
    "Soup",      "Text/Info", "Tex-Mex", "Mexican", "Vegetarian", "Vegetables", "Spare",  "Spare",
};

// Gives null for a number outside the list or with a fraction: 3 yields "Bread", 3.5 and 25 yield
// nothing.
const char* KeywordOf(double v) {
    // Written as a negated range so that NaN, which fails both comparisons, is turned away too.
    if (!(v >= 1 && v <= 24)) return nullptr;  // before the cast: 1E300 is no int
    int n = int(v);
    return v == n ? kKeywords[n - 1] : nullptr;
}

}  // namespace

// Turns the picker's answer into keyword text: "1,3" becomes "Beans, Bread", "99" or a blank
// answer becomes "Misc", and "Gumbo" is returned as typed apart from the trimming.
std::string KeywordAnswer(const std::string& answer) {
    std::string a = host::Trim(answer);
    if (a.empty()) return "Misc";
    // The first character alone decides. Anything starting with a digit or a slash is read as a
    // list of numbers, and its own wording is not kept.
    if (!((a[0] >= '0' && a[0] <= '9') || a[0] == '/')) return a;
    std::string out;
    size_t at = 0;
    // With "<=" the text after a trailing comma is still read, as an empty piece. For "1,3" `at`
    // goes 0, 2, 4 and the loop ends, since the last piece sets `at` one past the size.
    while (at <= a.size()) {
        size_t comma = a.find(',', at);
        if (comma == std::string::npos) comma = a.size();
        if (const char* k = KeywordOf(host::Val(a.substr(at, comma - at)))) {
            if (!out.empty()) out += ", ";
            out += k;
        }
        at = comma + 1;
    }
    return out.empty() ? "Misc" : out;
}

std::string KeywordPicker(Amend& s) {
    host::SetPages(3, 3);
    SetColorCode(s, 1);
    host::Cls();
    SetColorCode(s, 6);
    CenterText(s, 2, "Select a Keyword. If not listed or you wish MISC then ENTER only");
    SetColorCode(s, 1);
    for (int n = 1; n <= 24; ++n) {
        // Odd numbers go to the left column and even ones to the right: 1 and 2 share row 6, 23
        // and 24 share row 17.
        host::Locate(6 + (n - 1) / 2, n % 2 == 1 ? 12 : 40);
        host::Print(host::NumItem(n) + ". " + kKeywords[n - 1]);
    }
    host::Locate(21, 1);
    host::Print(" You may select several titles delimited as 1,3,5,17 etc. by commas");
    host::Locate(22, 1);
    host::Print(" Select number(s) or TYPE your own Keyword(s) & ENTER");
    host::Locate(23, 1);
    host::Print(": ");
    std::string answer;
    int row = 0, col = 0, len = 0;
    EditField(s.ui, s.field, answer, row, col, len);
    host::SetPages(0, 0);
    return KeywordAnswer(answer);
}

// Keys the map by the record without its first two characters. The min() keeps substr from
// throwing on a shorter record, and emplace keeps the first entry, so of two equal titles the
// lower record number stays.
void RememberIndexTitle(Amend& s, const std::string& record, long n) {
    s.index_titles.emplace(host::RTrim(std::string_view(record).substr(std::min<size_t>(2, record.size()))), n);
}

void LoadIndexTitles(Amend& s) {
    s.index_titles.clear();
    if (!s.index) return;
    std::string all = host::ReadFile(s.names.title_index);
    // Record numbers start at 1, which leaves 0 free to mean "no match" in DuplicateDialog. An
    // incomplete record at the end of the file is not read.
    for (size_t n = 0; (n + 1) * kTitleRecordLen <= all.size(); ++n)
        RememberIndexTitle(s, all.substr(n * kTitleRecordLen, kTitleRecordLen), long(n + 1));
}

void DuplicateDialog(Amend& s) {
    host::SetPages(4, 4);
    SetColorCode(s, 1);
    host::Cls();
    SetColorCode(s, 6);
    CenterText(s, 12, "Duplicates checking against duplicates BASE");
    std::string key = host::Upper(host::Trim(s.index_key));
    // Drops the two-character prefix that the callers put before the title ("GN" or "MM"), as
    // RememberIndexTitle does with the records: "MMBEAN SOUP" is looked up as "BEAN SOUP".
    std::string wanted = host::RTrim(key.size() > 2 ? key.substr(2, 59) : std::string());
    long found = 0;
    std::string match;
    // The map can only answer for an exact title; the index itself must be open as well, because
    // Get reads the record to show.
    if (auto it = s.index_titles.find(wanted); it != s.index_titles.end() && s.index) {
        found = it->second;
        match = host::Trim(s.index->Get(found));
    }
    SetColorCode(s, 1);
    host::Cls();
    if (found == 0) {
        SetColorCode(s, 5);
        EditorBeep();
        CenterText(s, 12, "NOT A DUPLICATE TITLE - press any key to exit delay");
        WaitOrAnyKey(1);
    } else {
        // Set only on a match; without one the earlier value stays.
        s.matched_index = found;
        CenterText(s, 2, s.status_text + " *** Duplicates handeling ");
        SetColorCode(s, 7);
        CenterText(s, 4, "***** Duplicate recipe title *****");
        SetColorCode(s, 1);
        CenterText(s, 8, " Duplicate Title! ");
        SetColorCode(s, 5);
        CenterText(s, 10, "Test for " + key);
        SetColorCode(s, 6);
        EditorBeep();
        CenterText(s, 12, "Data base shows " + match + " ARE EXACT duplicate.");
        // TitleCheck sets this flag before it calls, and that turns the plain wait into a question
        // that must be answered.
        if (s.req.title_check_done) {
            for (;;) {
                SetColorCode(s, 1);
                CenterText(s, 14, "To REPLACE THIS RECORD IN THE IMPORTED.IDX file");
                host::Locate(16, 10);
                host::Print(" PRESS the (Y) key to Process <*OR*> (N) key to skip TO NEXT ITEM! ");
                std::string k = host::UpperKey(host::WaitKey());
                // N leaves its answer in req.next, while Y only ends the loop; other keys show the
                // hint and ask again.
                if (k == "N") {
                    s.req.next = true;
                    break;
                }
                if (k == "Y") break;
                SetColorCode(s, 6);
                CenterText(s, 22, "Answer 'N' to skip! 'Y' to proceed *** any other key LOOPS HERE!!!");
                EditorBeep();
                SetColorCode(s, 1);
            }
        } else {
            WaitOrAnyKey(15);
        }
    }
    host::SetPages(0, 0);
    SetColorCode(s, 1);
}

}  // namespace gvn::amend
