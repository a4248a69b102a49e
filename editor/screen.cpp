// The editor's screen helpers: colour codes, centred texts, the palette,
// the help pages, the edit window and its scrolling, and the mail header
// reader that builds a record's poster line.
#include "common/waitorkey.h"
#include "editor/amend.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace gvn::amend {

void SetColorCode(Amend& s, int n) { SetScheme(s.ui, n); }

void CenterText(Amend& s, int row, const std::string& text) { CenterMsg(s.ui, row, text); }

void ApplyEditorPalette(Amend& s) { ApplyPalette(s.cfg.Colors); }

void EditorBeep() { host::Tone(820, 2); }

namespace {

// A fixed row of a help page.
struct HelpRow {
    int row, scheme;
    bool centred;
    const char* text;
};

const std::string kHelpTitle = std::string(kEditorTitle) + " **** Edit Help Screen **** ";

const HelpRow kHelpPage1[] = {
    {3, 1, false, " Alt-D & F10 KEYS Delete whole line begining at column one                 "},
    {4, 1, false, " Alt-E = DELETES from current cursor postition to End Of Line (EOL)        "},
    {5, 1, false, "         and puts this info into a 'Cut Copy buffer' which can then be     "},
    {6, 1, false, "         pasted later ***see ctrl (Control +) options next screen.         "},
    {7, 1, false, " Alt-I = Inserts (H)eader with Keyword: & Yield:/Servings  (T)ext/Info:    "},
    {8, 1, false, "         (Y)ield: Servings (F)ooter  (puts :Posted + -End Recipe Export-)  "},
    {9, 1, false, "         (R) allows selection of Qbook or MM header insertion              "},
    {10, 1, false, " Alt-N = Skip to the next RECORD ** recipe, message etc. ****              "},
    {11, 1, false, " Alt-Q = QUIT the program and return to DOS *** Generates a recovery file  "},
    {12, 1, false, " Alt-S = Saves Current (Modified/Unmodified Edit Buffer, RECIPES) to DISK *"},
    {13, 1, false, " Alt-R = Reload Edit Buffer ***NOTE this reloads from main buffer ****     "},
    {14, 1, false, " Alt-P = Prepare ingredients headers (move cursor to 1st column of word    "},
    {15, 1, false, "         so spaces can be inserted to current cursor position automatically"},
    {16, 1, false, "         Will remove all * characters from a compuchef title line          "},
    {17, 0, true, " Use arrow , Home, End, PgUp, PgDn, Del, Bksp, Ins keys "},
    {18, 4, true, "-=< MARK TEXT FROM TOP LINE down TO THE BOTTOM LINE - only! >=-"},
    {19, 1, false, " FOR Copy functions The cut will align with the column the cursor is (@/in)"},
    {20, 1, false, " F4 Marks first line for RANGE - F8 ON Last deletes WHOLE LINES for RANGE! "},
    {21, 1, false, " F4 Marks first line for RANGE - F5 Copy & Cuts RANGE @ cursor position    "},
    {22, 1, false, " F6 = Reformats DOCUMENT from cursor to end of DOCUMENT & pads left margin "},
    {23, 1, true, "Page # 1 - More editor functions next page - "},
    {24, 6, true, " >>>==Press ANY KEY for page 2==<<< "},
};

// A hex escape takes in all the hex digits that follow it, so each \x14 needs a space, a bracket
// or the like after it. Row 21 is missing here because DrawHelpPages fills it.
const HelpRow kHelpPage2[] = {
    {2, 6, true, "********** Details for Edit Functions *********"},
    {4, 6, true, "CONTROL plus  functions"},
    {5, 1, false, " Ctrl End, Home to Top & Bottom of Page -=<>=-                            "},
    {6, 1, false, " Ctrl left arrow to col 1 and Ctrl right arrow to end of line             "},
    {7, 1, false, " Ctrl+R forms a uniform left margin, purges all multipal spaces           "},
    {9, 1, false, " Ctrl+F6 paste Posters information @ cursor position                      "},
    {11, 6, true, "Control+ & Alt+ /  Paragraph(\x14) Functions"},
    {12, 1, false, " Alt-F6  Reformat paragraph with CASE **** Alt-l                              "},
    {13, 1, false, " Alt-L = L-Case \x14 / Caps for 1st ltr of \x14 & after period space "},
    {15, 1, false, " Ctrl+B to reformat \x14 to next blank line Wrapping lines Paragraph "},
    {16, 1, false, " with a uniform left margin dictated by value chosen initially as offset  "},
    {18, 1, false, " Ctrl+F5 paste information cut by  Alt+E key (OR copied to buffer ctrl-4) "},
    {20, 6, false, "F9  Convert OTHERS 2 Qbook AND/OR to MealMaster single column format ****  "},
    {23, 1, true, "********** End Help Screen **********"},
    {24, 6, true, " >>>==Press ANY KEY for page three ==<<< "},
};

// Rows are placed by number, so their order in the table does not matter: row 4 stands before row
// 3. Row 20 is the heading of the path that DrawHelpPages writes in row 21.
const HelpRow kHelpPage3[] = {
    {4, 6, true, "GENERAL FILE INFORMATION"},
    {3, 1, true, "********** HELP for GVPICK Function *********"},
    {6, 1, true, " The output path for the following files will"},
    {8, 1, true, " be the same PATH as that of the selected INPUT file "},
    {10, 1, false, " MM__mmdd.yy for MealMaster *** QB__mmdd.yy for QBook"},
    {12, 1, false, " CC__mmdd.yy for CompuChef *** OT__mmdd.yy for all other supported types"},
    {14, 1, false, " Files will have the names of MM to MMCONVRT.GVN QBook to QBCONVRT.GVN "},
    {16, 1, false, " Others to OTCONVRT.GVN ** CVER & ER__ save to ER_SAVE.GVN       "},
    {18, 1, false, " WEED to WEEDSAVE.GVN to NAMESAVE.GVN FREEmmdd.yy to FREESAVE.GVN"},
    {20, 1, true, "WORK FILE NAMED WILL GO TO"},
    {24, 6, true, "Press ANY KEY to return to the EDIT screen"},
};

// N comes from the array itself, so a row added to a table needs no count changed. The last row's
// scheme stays in force afterwards, which is why DrawHelpPages chooses one again before it writes
// row 21.
template <size_t N>
void DrawHelpRows(Amend& s, const HelpRow (&rows)[N]) {
    for (const HelpRow& r : rows) {
        SetColorCode(s, r.scheme);
        if (r.centred) {
            CenterText(s, r.row, r.text);
        } else {
            host::Locate(r.row, 1);
            host::Print(r.text);
        }
    }
}

void StartPage(Amend& s, int page) {
    host::SetPages(page, page);
    SetColorCode(s, 1);
    host::Cls();
}

}  // namespace

// RunEditor has the pages drawn once, before the record loop, and ShowHelpPages then just switches
// to them. Anything written on pages 1 to 3 later would spoil the help. The work directory must be
// set first, as page 3 shows it.
void DrawHelpPages(Amend& s) {
    StartPage(s, 1);
    SetColorCode(s, 6);
    CenterText(s, 1, kHelpTitle);
    DrawHelpRows(s, kHelpPage1);

    StartPage(s, 2);
    SetColorCode(s, 1);
    CenterText(s, 1, kHelpTitle);
    DrawHelpRows(s, kHelpPage2);
    SetColorCode(s, 1);
    CenterText(s, 21, kHelpTitle + " Help Screen");

    StartPage(s, 3);
    SetColorCode(s, 6);
    CenterText(s, 1, kHelpTitle);
    DrawHelpRows(s, kHelpPage3);
    SetColorCode(s, 1);
    // RunEditor builds the same path for names.more_work, so a new file name has to be changed in
    // both places.
    CenterText(s, 21, s.work_dir + "\\QBMore.Tmp");

    StartPage(s, 0);
    SetColorCode(s, 1);
}

// Any key turns the page and its value is dropped. Page 0 is brought back without a redraw.
void ShowHelpPages(Amend& s) {
    for (int p = 1; p <= 3; ++p) {
        host::SetPages(p, p);
        host::WaitKey();
    }
    host::SetPages(0, 0);
    SetColorCode(s, 1);
}

void DrawWindowRow(Amend& s, int row) {
    int n = s.top_line + row;
    if (n < 1 || n > kBufferLines) return;
    host::PutText(row + 2, 1, s.buffer[n]);
}

void DrawWindow(Amend& s) {
    SetColorCode(s, 1);
    for (int r = 1; r <= kWindowRows; ++r) DrawWindowRow(s, r);
}

// The frame of the edit screen: title, status, page and help rows.
void DrawStatusRows(Amend& s) {
    SetColorCode(s, 1);
    host::Cls();
    if (s.flags.fix_errors) {
        SetColorCode(s, 9);
        CenterText(s, 2, "With " + s.status_text + " WATCH for Missing footers ETC.");
    } else {
        SetColorCode(s, 2);
        CenterText(s, 2, "Editing " + s.status_text);
    }
    SetColorCode(s, 2);
    CenterText(s, 1, std::string(kEditorTitle) + kEditorVersion);
    // The division rounds up: with a window of 20 rows, 45 lines give (45 + 19) / 20 = 3 pages,
    // and an empty record still counts as one. A top_line of 40 is then page 40 / 20 + 1 = 3, and
    // the page shown is held to the last one when top_line lies beyond the text.
    int pages = std::max(1, (s.line_count + kWindowRows - 1) / kWindowRows);
    int page = std::min(pages, s.top_line / kWindowRows + 1);
    SetColorCode(s, 1);
    CenterText(s, 23, " VideoPages " + host::NumText(pages) + " *** Processing Page " +
                          host::NumText(page) + " of " + host::NumText(pages) + " ***");
    CenterText(s, 24, "    -  F1 key for HELP -    ");
}

namespace {
constexpr uint8_t kScrollAttr = 123;
// Scheme 1 stays set on return, and the DrawWindowRow call that follows in both scrolls relies on
// it, since it sets no colour itself.
void BlankRow(Amend& s, int screen_row) {
    SetColorCode(s, 1);
    host::PutText(screen_row, 1, std::string(80, ' '));
}
}  // namespace

// The caller must have raised top_line by one already, because the line drawn at the bottom is
// found from it. The scrolled area is screen rows 3 to 22, so kWindowRows has to be 20 for the new
// line to land in the blanked row.
void ScrollWindowUp(Amend& s) {
    host::ScrollUp(3, 1, 22, 80, 1, kScrollAttr);
    BlankRow(s, 22);
    DrawWindowRow(s, kWindowRows);
}

// Here top_line must have been lowered by one beforehand; its next line goes into the blanked row
// 3.
void ScrollWindowDown(Amend& s) {
    host::ScrollDown(3, 1, 22, 80, 1, kScrollAttr);
    BlankRow(s, 3);
    DrawWindowRow(s, 1);
}

// Leaving is just requested through leave_editor: control goes back to the caller, which carries
// on. The screen is left cleared.
void ZeroLengthLine(Amend& s) {
    SetColorCode(s, 6);
    host::Cls();
    s.req.leave_editor = true;
    CenterText(s, 2, "Zero length line can not be used here");
    CenterText(s, 4, "This page will be refreshed after brief delay");
    WaitOrAnyKey(2);
    host::Cls();
    SetColorCode(s, 1);
}

// The scan starts at record[1] and a later match replaces an earlier one, so the last header line
// before the footer decides name, area and date. What is not found stays empty in the poster line.
void MessageHeaderReader(Amend& s) {
    SetColorCode(s, 0);
    CenterText(s, 2, "Reading Fido Name and date info from Mail Packet.");
    SetColorCode(s, 1);
    std::string name, area, date;
    for (size_t i = 1; i < s.record.size(); ++i) {
        const std::string& l = s.record[i];
        std::string u = host::Upper(l);
        // Columns count from 1 and case matters: a test for "From: " at column 3 needs a line of
        // at least 2 + 6 = 8 characters.
        auto at = [&](size_t col, std::string_view text) {
            return l.size() >= col - 1 + text.size() && l.compare(col - 1, text.size(), text) == 0;
        };
        // A start beyond the end gives an empty string, where substr alone would throw.
        auto mid = [&](size_t col, size_t n) {
            return col - 1 < l.size() ? l.substr(col - 1, n) : std::string();
        };
        if (at(3, "From: ") && l.find("Read:") != std::string::npos)
            name = host::Trim(mid(9, 40));
        if (at(3, "Area: ")) area = AreaOfLine(l);
        if (at(54, "Date: ")) date = mid(60, 10);
        if (at(1, "From: ")) {
            size_t r = l.find("Refer#:");
            // The name starts at index 6 and r - 7 characters are taken, which leaves out the one
            // just before "Refer#:". With r = 16 that is 9 characters, indexes 6 to 14. When r is
            // 6 the subtraction would wrap round to a huge length, hence the test.
            if (r != std::string::npos) name = host::Trim(mid(7, r >= 8 ? r - 7 : 0));
        }
        if (at(38, "Conf: ")) area = mid(43, 20);
        if (at(1, "Date: ")) date = mid(7, 10);
        // The line is compared in upper case, so the marker has to be upper case to match. An
        // empty marker would match any line and end the scan at the first one.
        if (!s.footer_marker.empty() && u.compare(0, s.footer_marker.size(), s.footer_marker) == 0)
            break;
    }
    if (!TitleLineCase(name, FlagOn(s.cfg.OptUpperCase))) ZeroLengthLine(s);
    s.poster_line = " : Posted: " + area + " on: " + date + " by " + host::Trim(name);
}

}  // namespace gvn::amend
