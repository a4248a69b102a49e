/*
 * Draws the screens around the fixing and turns the user's single keys into settings kept in
 * MendState. SelectConfiguration and OptionsScreen ask again until a key fits, while IntroScreen
 * and AskAboutName return a yes or no for the caller to act on. Centred text goes through
 * CenterMsg, which clears the row and keeps the caller's colour scheme. OptionsScreen has to run
 * before recipes are written, and TotalsScreen after the last file, because it shows the totals
 * and problems gathered in between.
 */
#include <string>

#include "common/centertext.h"
#include "host/basic.h"
#include "host/keyboard.h"
#include "host/video.h"
#include "repair/mend/mend.h"

namespace gvmend {
namespace {

void PrintAt(int row, int col, const std::string& text) {
    host::Locate(row, col);
    host::Print(text);
}

void ClearScreen(MendState& s) {
    gvn::SetScheme(s.ui, 1);
    host::Cls();
}

// The text starts with a space for a count: "With total of " and 2 give two spaces before the 2,
// which the tests expect.
std::string Num(double v) { return host::NumText(v); }

}  // namespace

// The row is blanked in scheme 1 first, so a short message leaves nothing of a longer one behind;
// the text itself then appears in the scheme the caller had set.
void CenterMsg(MendState& s, int row, std::string text) {
    int saved = s.ui.scheme;
    gvn::SetScheme(s.ui, 1);
    host::PutText(row, 3, std::string(80, ' '));
    gvn::SetScheme(s.ui, saved);
    int col = gvn::PlaceCentred(text, 70);
    PrintAt(row, col, text);
}

int SelectConfiguration(MendState& s, int count) {
    for (;;) {
        PrintAt(8, 12, "There are " + host::NumItem(count) + "configs in the Configuration file");
        int row = 9;
        for (int i = 1; i <= count; ++i, ++row) {
            gvn::ConfigRecord c = gvn::ReadConfig(kConfigFile, i);
            PrintAt(row, 15, host::NumItem(i) + ". From " + c.SourceDir + " output to " + c.DestDir);
        }
        // Leaves one row free under the list: two configurations fill rows 9 and 10, row ends at
        // 11 and the prompt stands on 12.
        PrintAt(row + 1, 15, "Please select your configuration number - ");
        double n = host::Val(host::WaitKey());
        // A key that is no digit counts as 0 and fails the range. With two configurations, 7 draws
        // the list again and 2 is returned.
        if (n >= 1 && n <= count) return static_cast<int>(n);
        ClearScreen(s);
        PrintAt(4, 35, "Please select again:");
    }
}

bool IntroScreen(MendState& s) {
    ClearScreen(s);
    gvn::SetScheme(s.ui, 2);
    CenterMsg(s, 3, "Mising footers fixer utility, part of GVN utilities");
    gvn::SetScheme(s.ui, 1);
    CenterMsg(s, 7, " This program is to fix recipes within a file which");
    CenterMsg(s, 9, " Have lost or never had the headers or footers    ");
    CenterMsg(s, 11, " The MM and QB recipe formats ");
    CenterMsg(s, 12, "do have a recoverable Reference. [The RECIPE'S Title].");
    CenterMsg(s, 14, "  Others format only has the Header. ");
    CenterMsg(s, 15, " This program supports as HEADER format(s) for Others:");
    CenterMsg(s, 17, " GVN  [***Start] ** Food44 [---Start] ** MMCONV [--MM]");
    CenterMsg(s, 16, "For the start of header []");
    CenterMsg(s, 20, "Please press ENTER to continue with this program ");
    gvn::SetScheme(s.ui, 2);
    CenterMsg(s, 23, "Any other will EXIT to SYSTEM");
    gvn::SetScheme(s.ui, 1);
    return host::WaitKey() == host::key::Enter;
}

// Both questions sit inside the loop, so a key other than 1 to 4 at the second one asks the first
// again too.
void OptionsScreen(MendState& s) {
    for (;;) {
        ClearScreen(s);
        gvn::SetScheme(s.ui, 2);
        CenterMsg(s, 6, " IF Filenames are not the same as GVN standard do you want");
        CenterMsg(s, 8, " to be quized about the file names? ... (Y/N) ...");
        s.quiz = host::UpperKey(host::WaitKey()) == "Y";
        CenterMsg(s, 12, "Select conversion option for the others format");
        gvn::SetScheme(s.ui, 1);
        CenterMsg(s, 14, " 1. Food44 * 2.MMCONVERT  3. GVN OTHERS * 4. Keep Native format");
        CenterMsg(s, 16, "NATIVE = what it is right now!");
        std::string k = host::WaitKey();
        for (const MarkerChoice& c : kMarkerChoices) {
            // The length test comes first, so k[0] is never read from an empty string and a longer
            // key string matches no choice.
            if (k.size() != 1 || k[0] != c.key) continue;
            s.marker = &c;
            // Key 4 has no start line, so others_start and others_end are left as they are.
            if (c.start_line) {
                s.others_start = c.start_line;
                if (c.dated) s.others_start += Stamp();
                s.others_end = c.end_line;
            }
            return;
        }
    }
}

void ShowTotal(MendState& s, Layout l) {
    const LayoutInfo& info = kLayoutInfo[l];
    CenterMsg(s, info.total_row,
              "Total of : " + Num(static_cast<double>(s.totals[l])) + info.total_text);
}

// Returns true to go on with the file. Only the part after the last backslash or colon is
// searched, so a mark in a directory name does not count; without either, npos + 1 is 0 and the
// whole path is searched. At the question, only N refuses.
bool AskAboutName(MendState& s) {
    std::string name = host::Upper(s.path.substr(s.path.find_last_of("\\:") + 1));
    for (const char* mark : {"QB_", "MM_", "OT_"})
        if (name.find(mark) != std::string::npos) return true;
    ClearScreen(s);
    CenterMsg(s, 12, "This file " + s.path + " may not be acceptable. ");
    CenterMsg(s, 14, "Proceed anyhow? (Y/N)");
    return host::UpperKey(host::WaitKey()) != "N";
}

void TotalsScreen(MendState& s) {
    ClearScreen(s);
    const std::string& d = s.cfg.DestDir;
    CenterMsg(s, 22, " ALL DATA IN Directory " + d);
    CenterMsg(s, 12, "*************** Done with these Recipe FILES fixed ************ !!!");
    auto total = [&](Layout l) { return Num(static_cast<double>(s.totals[l])); };
    CenterMsg(s, 14, "QuikBook " + d + "\\Fix_FOOT.QB With total of " + total(kQuikBook));
    CenterMsg(s, 15, " Meal Masters " + d + "\\Fix_FOOT.MM With total of " + total(kMealMaster));
    CenterMsg(s, 16, " Others formatted " + d + "\\Fix_FOOT.OT With total of " + total(kOthers));
    CenterMsg(s, 17, " Total number FIXED = " +
                         Num(static_cast<double>(s.totals[0] + s.totals[1] + s.totals[2])));
    // The files that could not be fixed, above the totals.
    const int first = 3, last = 10;
    int row = first;
    for (size_t i = 0; i < s.problems.size(); ++i, ++row) {
        // Rows 3 to 10 hold eight problems. Eight are all named; with nine, row 10 is reached at i
        // = 7 and says "... and 2 more" in place of the eighth.
        if (row == last && i + 1 < s.problems.size()) {
            CenterMsg(s, row, "... and" + Num(static_cast<double>(s.problems.size() - i)) +
                                  " more files not fixed");
            break;
        }
        std::string text = s.problems[i].path + " - " + s.problems[i].why;
        // The path matters more than the reason, so the reason is what goes when both do not fit.
        if (text.size() > 78) text = s.problems[i].path;
        // The empty message only clears the row; the text is placed separately, with its column
        // kept at 1 or above for long paths.
        CenterMsg(s, row, "");
        host::PutText(row, std::max(1, host::CenterColumn(static_cast<int>(text.size()))), text);
    }
    CenterMsg(s, 20, "Press ANY key to return to menu screen!");
    host::WaitKey();
}

}  // namespace gvmend
