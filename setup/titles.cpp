// The recipe-titles menu: the title index IMPORTED.IDX of a configuration,
// made from QuikBook's Titles.Qbk, sorted by the record sort utility, and
// its display copy Titles.IDX and text listing IMPORTED.TXT.
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/keyboard.h"
#include "host/shell.h"
#include "host/video.h"
#include "common/records.h"
#include "common/sessionlock.h"
#include "setup/setup.h"

namespace gvsetup {
namespace {

// Lets the user pick a configuration, then builds, sorts, copies or lists its recipe titles.
// ChooseIndexConfig has to run first, because it sets the four paths in Setup that the other steps
// read. Titles move one way: Titles.Qbk becomes IMPORTED.IDX, WriteTitlesIdx turns that into
// Titles.IDX, and WriteImportedTxt makes IMPORTED.TXT from the display copy. New contents are
// built in memory and written whole with WriteFileAtomic, so a step that gives up early leaves the
// old file in place. The Next value a step returns names the screen that follows.
constexpr int kRec = gvn::kTitleRecordLen;

std::vector<std::string> Records(const std::string& bytes) {
    std::vector<std::string> out;
    // A tail shorter than one record is dropped: with 61-byte records, 130 bytes give two records
    // and the last 8 bytes are ignored.
    for (size_t at = 0; at + kRec <= bytes.size(); at += kRec) out.push_back(bytes.substr(at, kRec));
    return out;
}

// Characters after which DisplayCase raises a letter: blank through full stop, except apostrophe,
// closing parenthesis and asterisk. Leaving out the apostrophe keeps "mom's" from becoming
// "Mom'S".
bool IsSeparator(unsigned char c) { return c >= 32 && c <= 46 && c != 39 && c != 41 && c != 42; }

// The key letter doubles as the first letter of the label, so callers pass the text without it:
// 'S' with "ort Recipe Titles" reads "(S)ort Recipe Titles".
void Item(Setup& s, int row, char key, const std::string& text) {
    host::Locate(row, 15);
    gvn::SetScheme(s.ui, 2);
    host::Print(std::string("(") + key + ")");
    gvn::SetScheme(s.ui, 1);
    host::Print(text);
}

// FileExists answers -1 for a file that is there. A missing file gives the length -1, which keeps
// it distinct from an empty one with length 0.
int64_t LengthOf(const std::string& path) {
    return gvn::FileExists(path) == -1 ? host::FileLen(path) : -1;
}

bool ReadOnly(const std::string& path) {
    for (const host::DirEntry& e : host::FindFiles(path, host::kAttrAll))
        if (e.attr & host::kAttrReadOnly) return true;
    return false;
}

void KillIfThere(const std::string& path) {
    if (gvn::FileExists(path) == -1) host::KillFile(path);
}

std::string WithCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

}  // namespace

// Keeps the first blank of each run and drops the trailing ones. A leading run still leaves one
// blank, which DisplayCase trims in its mixed-case branch.
std::string SqueezeBlanks(const std::string& t) {
    std::string out;
    for (char c : t) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return host::RTrim(out);
}

// The mixed form lowers everything first and then raises the first letter and each letter after a
// separator: "GRANDMA'S (HOT) PIE" gives "Grandma's (Hot) Pie". The upper form returns early and
// does not trim.
std::string DisplayCase(const std::string& title, bool upper) {
    if (upper) return host::Upper(title);
    std::string t = host::Trim(host::Lower(title));
    for (size_t i = 0; i < t.size(); ++i) {
        // The test for i == 0 must stay first, since it keeps t[i - 1] from reading before the
        // string.
        const bool raise = i == 0 || IsSeparator(static_cast<unsigned char>(t[i - 1]));
        if (raise && t[i] >= 'a' && t[i] <= 'z') t[i] = static_cast<char>(t[i] - 'a' + 'A');
    }
    return t;
}

std::string ListingTrailer(double count) {
    const std::string bar = "\xC4";
    std::string line = "<<" + bar + bar + ">>" + bar + host::NumItem(count) + "<<" + bar + bar +
                       ">>" + bar + "Records" + bar + "Written<<";
    for (int i = 0; i < 27; ++i) line += bar;
    return line + ">>";
}

// Asks until a key settles the matter. With three configurations, 1 to 3 select one, 4 leads to
// the configurator, and 5 to 9 bring the list back with an error line.
Next ChooseIndexConfig(Setup& s) {
    gvn::SetScheme(s.ui, 1);
    s.current = 1;
    OpenConfigFile(s);
    int wrong = 0;  // 1: not a configuration digit, 2: beyond count + 1
    for (;;) {
        gvn::DrawFrame(s.ui);
        if (wrong == 1) At(1, 25, "Wrong, Please select again:");
        if (wrong == 2) {
            gvn::SetScheme(s.ui, 7);
            At(4, 25, "Wrong, Please select again:");
            gvn::SetScheme(s.ui, 1);
        }
        Msg(s, 3, s.title_text);
        At(5, 8, "There are " + host::NumItem(s.count) + " configurations in the Configuration file");
        host::PrintLine();
        host::PrintLine();
        // The choice is a single key, so the extra entry is offered only while its number still
        // has one digit.
        if (s.count + 1 <= 9) {
            AtCol(8, "If THE number " + host::NumItem(s.count + 1) + " is selected then the");
            host::PrintLine();
            AtCol(8, "      The CONFIGURATOR WILL BE CALLED");
            host::PrintLine();
        }
        host::PrintLine();
        gvn::SetScheme(s.ui, 1);
        for (int i = 1; i <= s.count; ++i) {
            const gvn::ConfigRecord r = gvn::ReadConfig(s.cfg_path, i);
            AtCol(10, host::NumItem(i) + ".  Index file from " + host::RTrim(r.DestDir));
            host::PrintLine();
        }
        gvn::SetScheme(s.ui, 1);
        AtCol(8, "Number to use for input 'IDX files' ");
        const std::string k = GetKey(s);
        // Esc and Enter leave: the choice must not trap the user.
        if (k == host::key::Esc || k == host::key::Enter) return Next::kMainMenu;
        // A key string longer than one character, or a letter, becomes 0 and falls into the
        // "wrong" branch below.
        const int n = k.size() == 1 ? static_cast<int>(host::Val(k)) : 0;
        if (n < 1 || n > 9) {
            wrong = 1;
            continue;
        }
        if (n > s.count + 1) {
            wrong = 2;
            continue;
        }
        if (n == s.count + 1) return Next::kConfigFlow;
        s.current = n;
        s.rec = gvn::ReadConfig(s.cfg_path, n);
        LoadRecordVars(s);
        gvn::DrawFrame(s.ui);
        // Kept for MakeTitleIndex, which passes this number to GVTITLE on the command line.
        s.titles_config = n;
        // The lock is tried only when the directory exists. With a missing directory the paths are
        // still set, and TitlesMenu reports the error if the index cannot be opened there.
        const std::string d = host::RTrim(s.vars.DestDir);
        // A running session appends to this index: it is not replaced under it.
        if (!d.empty() && host::IsDirectory(d) && !s.titles_lock.TryLock(d)) {
            ShowError(s, gvn::SessionInUseText(d));
            return Next::kMainMenu;
        }
        s.titles_idx = d + "\\Titles.IDX";
        s.imported_idx = d + "\\IMPORTED.IDX";
        s.imported_srt = d + "\\IMPORTED.SRT";
        s.imported_txt = d + "\\IMPORTED.TXT";
        return Next::kTitlesMenu;
    }
}

Next TitlesMenu(Setup& s) {
    int64_t count = 0;
    try {
        host::RandomFile idx(s.imported_idx, kRec);
        count = idx.Count();
        // Closed before the menu is shown, because the choices below read or replace this same
        // file.
        idx.Close();
    } catch (const host::RuntimeError& e) {
        ShowError(s, "Cannot open " + s.imported_idx + " (error " + std::to_string(e.number()) +
                         ") - make the directories first");
        return Next::kMainMenuFresh;
    }
    gvn::SetScheme(s.ui, 1);
    gvn::DrawFrame(s.ui);
    Msg(s, 1, "GVN Recipe Titles Display Utilities");
    At(6, 15, "There are currently " + host::NumItem(static_cast<double>(count)) +
                  " Recipe Titles in this file");
    gvn::SetScheme(s.ui, 2);
    At(8, 15, "Recipe Titles Options Selection MENU");
    host::PrintLine();
    int row = 10;
    // The count decides only which items are drawn. The key tests further down are the same for an
    // empty and a filled index.
    if (count >= 1) {
        Item(s, row++, 'N', "ew - Configuration");
        Item(s, row++, 'M', "ake IMPORTED.IDX From Qbook OR MM titles ");
        Item(s, row++, 'O', "utput - Text File IMPORTED.TXT");
        Item(s, row++, 'S', "ort Recipe Titles alphabetically ");
        Item(s, row++, 'T', "itles (View)from Qbook IMPORTED.IDX");
        Item(s, row++, 'V', "iew Recipe Titles File TITLES.IDX");
    } else {
        Msg(s, 8, "There are " + host::NumText(static_cast<double>(count)) +
                      " titles in this IMPORTED.IDX file");
        row = 12;
        Item(s, row++, 'M', "ake IMPORTED.IDX From Qbook OR MM titles ");
    }
    Item(s, row++, 'Q', "uit to MAIN Select MENU ");
    if (!host::IsSuiteProgram("GVTITLE")) {
        gvn::SetScheme(s.ui, 7);
        At(row + 1, 15, "GVTITLE is not installed: MM titles cannot be read yet");
        gvn::SetScheme(s.ui, 1);
    }
    Msg(s, 24, "Please select now");
    const std::string k = GetKey(s);
    gvn::SetScheme(s.ui, 1);
    host::Cls();
    if (k == "N") return Next::kChooseTitles;
    if (k == "M") return MakeTitleIndex(s);
    // The order matters: WriteImportedTxt reads Titles.IDX, not the index, so the display copy has
    // to be written first.
    if (k == "O") {
        // The display copy is made afresh: the index may have changed since.
        if (WriteTitlesIdx(s)) WriteImportedTxt(s);
        return Next::kTitlesMenu;
    }
    if (k == "S") return SortTitles(s);
    if (k == "T") {
        if (gvn::FileExists(s.imported_idx) != -1) {
            Msg(s, 12, "The file for this selection was not found - its name is");
            Msg(s, 15, s.imported_idx);
            Delay(s, 8);
            return Next::kTitlesMenu;
        }
        TitleViewer(s, true);
        return Next::kTitlesMenu;
    }
    if (k == "V") {
        gvn::DrawFrame(s.ui);
        // The viewer opens the display copy, so it is rebuilt from the index before each viewing.
        if (WriteTitlesIdx(s)) TitleViewer(s, false);
        return Next::kTitlesMenu;
    }
    if (k == "Q") return Next::kMainMenuFresh;
    return Next::kTitlesMenu;
}

// For QuikBook, skips everything up to the version header and turns each later record into an
// index record with the code "QB" in front. For Meal-Master the work is handed to GVTITLE, which
// needs the session lock released first.
Next MakeTitleIndex(Setup& s) {
    Msg(s, 12, "CHOOSE Qbook or MEALMASTER Directory? Q or M ");
    const std::string k = GetKey(s);
    host::PrintLine();
    host::Locate(host::CursorRow(), 18);
    if (k == "M") {
        if (!host::IsSuiteProgram("GVTITLE")) {
            gvn::SetScheme(s.ui, 4);
            Msg(s, 12, "GVTITLE is not installed - Meal-Master titles cannot be read");
            gvn::SetScheme(s.ui, 1);
            Delay(s, 8);
            return Next::kTitlesMenu;
        }
        s.titles_lock.Unlock();  // GVTITLE takes it itself
        host::Shell("GVTITLE  /" + host::NumPlain(s.titles_config));
        return Next::kMainMenuFresh;
    }
    if (k != "Q") {
        gvn::ClearRow(s.ui, 12);
        gvn::ClearRow(s.ui, 15);
        Delay(s, 8);
        return Next::kMainMenuFresh;
    }
    const std::string source = host::RTrim(s.vars.QBookDir) + "\\Titles.Qbk";
    if (gvn::FileExists(source) != -1) {
        Msg(s, 12, "The QBook title index file not found");
        Msg(s, 15, source);
        Delay(s, 8);
        return Next::kMainMenuFresh;
    }
    host::Cls();
    Msg(s, 12, "Making new IMPORTED.IDX copying from Qbook TITLES.IDX" + source + " to " +
                   s.imported_idx);
    if (gvn::FileExists(s.imported_idx) == -1) {
        Msg(s, 14, "File exist, " + s.imported_idx + " DELETE?(Y/n)");
        // Anything but "Y" keeps the old index. Even "Y" deletes nothing here: the file stays
        // until the final write, so a source without a header still leaves it intact.
        if (GetKey(s) != "Y") {
            Msg(s, 12, "Not deleting the file " + s.imported_idx);
            Delay(s, 5);
            return Next::kMainMenuFresh;
        }
    }
    const std::vector<std::string> src = Records(host::ReadFile(source));
    // A record number counted from 1, so that 0 can mean "no header found".
    size_t k_header = 0;
    for (size_t i = 0; i < src.size(); ++i) {
        const std::string up = host::Upper(src[i]);
        Msg(s, 12, up);
        if (host::InStr(up, "QBOOK VER") > 0) {
            k_header = i + 1;
            break;
        }
    }
    if (k_header == 0) {
        // Without the header nothing can be told apart from a title: the
        // old index stays.
        gvn::SetScheme(s.ui, 4);
        Msg(s, 12, "No QBOOK VER record found in " + source);
        Msg(s, 14, "IMPORTED.IDX was not changed");
        host::Beep();
        gvn::SetScheme(s.ui, 1);
        Delay(s, 8);
        return Next::kTitlesMenu;
    }
    Msg(s, 14, "Converting TITLES.QBK to new IMPORTED.IDX");
    std::string out;
    // Starts at the record after the header. With the header at i = 2, k_header is 3, r begins at
    // 4 and src[r - 1] is src[3]. A header in the last record gives an empty index.
    for (size_t r = k_header + 1; r <= src.size(); ++r) {
        Msg(s, 20, " Count " + host::NumText(static_cast<double>(r)) + " of " +
                       host::NumText(static_cast<double>(src.size())));
        std::string title = host::Upper(src[r - 1]);
        // The viewer cuts a line at the first NUL, so NULs become blanks before the title is
        // stored.
        for (char& c : title)
            if (c == '\0') c = ' ';
        // The code takes columns 1 and 2 and leaves 59 of the 61 bytes to the title.
        // WriteTitlesIdx and the viewer skip it with substr(2), so its length must not change on
        // its own.
        out += host::Pad("QB" + title, kRec);
    }
    // The old index is replaced only by the complete new one.
    host::WriteFileAtomic(s.imported_idx, out);
    gvn::DrawFrame(s.ui);
    Msg(s, 12, "This job is done... THANK YOU!! ");
    Delay(s, 5);
    return Next::kTitlesMenu;
}

// Sorts into IMPORTED.SRT and judges the result by that file, not by the shell's return value. The
// index is overwritten only after the length check and the read-only check.
Next SortTitles(Setup& s) {
    // A copy left from an earlier run would otherwise pass for the result of this one.
    KillIfThere(s.imported_srt);
    gvn::DrawFrame(s.ui);
    Msg(s, 10, "Sorting Recipe Titles");
    const std::string sorter = s.home.found ? s.home.sort_utility : std::string("RPSORT.COM");
    host::Locate(12, 1);
    // The figures 61 and 3:59 agree with the record layout: 61 bytes, with the title in the 59
    // that start at column 3. They are written out here, so a change of kTitleRecordLen has to be
    // carried over by hand.
    host::Shell(sorter, " /Q/D /f61 /+3:59 " + s.imported_idx + " " + s.imported_srt + "  ");

    // Only a sorted copy holding every record may replace the index.
    const int64_t idx_len = LengthOf(s.imported_idx);
    const int64_t srt_len = LengthOf(s.imported_srt);
    bool done = false;
    // For 100 records both lengths must be 6100. The test for srt_len >= 0 is needed because two
    // missing files would compare equal at -1.
    if (srt_len >= 0 && srt_len == idx_len) {
        if (ReadOnly(s.imported_idx)) {
            Msg(s, 12, "Error - The file is likely a read only file");
            Msg(s, 14, s.imported_idx);
            Delay(s, 12);
        } else {
            host::Locate(18, 30);
            host::WriteFileAtomic(s.imported_idx, host::ReadFile(s.imported_srt, host::Source::kKept));
            KillIfThere(s.titles_idx);  // it no longer matches
            done = true;
        }
    }
    // Removed on success and failure alike. The message below still tells the cases apart, since
    // srt_len was taken before this.
    KillIfThere(s.imported_srt);
    if (done) {
        Msg(s, 18, "Sort & file copy completed");
        Msg(s, 20, "The program WILL restart after this DOS call");
        Delay(s, 10);
    } else {
        gvn::SetScheme(s.ui, 4);
        Msg(s, 18, srt_len < 0 ? "The sort made no sorted copy - IMPORTED.IDX left as it was"
                               : "The sort failed - IMPORTED.IDX left as it was");
        host::Beep();
        gvn::SetScheme(s.ui, 1);
        Delay(s, 10);
    }
    return Next::kMainMenuFresh;
}

bool WriteTitlesIdx(Setup& s) {
    gvn::DrawFrame(s.ui);
    const std::vector<std::string> idx = Records(host::ReadFile(s.imported_idx, host::Source::kKept));
    Msg(s, 1, s.title_text);
    Msg(s, 12, "Writing " + host::NumText(static_cast<double>(idx.size())) +
                   " Recipe titles to file TITLES.IDX");
    const bool upper = s.vars.OptUpperCase == 1;
    std::string out;
    int written = 0;
    for (const std::string& rec : idx) {
        const std::string t = host::Trim(rec);
        // The trimmed record needs at least four characters, two of them the code: "QBA" is
        // skipped, "QBPIE" is kept.
        if (t.size() <= 3) continue;  // blank, or a code without a title
        const std::string title = DisplayCase(SqueezeBlanks(t.substr(2)), upper);
        // Skipped records are not counted, so this can end below the number announced above, and
        // record numbers in Titles.IDX can differ from those in the index.
        ++written;
        out += host::Pad(title, kRec);
        Msg(s, 16, host::NumText(written));
    }
    host::WriteFileAtomic(s.titles_idx, out);
    return true;
}

bool WriteImportedTxt(Setup& s) {
    const std::vector<std::string> titles = Records(host::ReadFile(s.titles_idx, host::Source::kKept));
    Msg(s, 12, "Saving " + host::NumText(static_cast<double>(titles.size())) +
                   " titles to file IMPORTED.TXT");
    std::vector<std::string> lines;
    for (size_t i = 0; i < titles.size(); ++i) {
        lines.push_back(host::Trim(titles[i]));
        Msg(s, 16, host::NumText(static_cast<double>(i + 1)));
    }
    lines.emplace_back();
    lines.push_back(s.title_text + "Session completed on " + host::DateText() + " @ " +
                    host::TimeText());
    // Counts the titles alone, without the blank line and the session line added after them.
    lines.push_back(ListingTrailer(static_cast<double>(titles.size())));
    host::WriteFileAtomic(s.imported_txt, WithCrLf(lines));
    return true;
}

}  // namespace gvsetup
