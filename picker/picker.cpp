/*
 * Lets the user walk through directories on a text screen and tag files, then writes the tagged
 * paths to a list file or erases the files. RunPicker reads the command line and configuration and
 * draws the help page, then hands over to ListingScreen and after it to EndPicker. One PickState
 * carries everything: tagged holds the chosen paths across directories, while listing and marks
 * run in parallel and describe just the directory on screen. Key handlers may push top and row out
 * of range; the end of the key loop and Redraw bring them back before an entry is looked up.
 */
#include "picker/picker.h"

#include <algorithm>

#include "common/dosutil.h"
#include "common/records.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"

namespace gvpick {

using host::NumText;
using host::PutText;

// ReadCommandLine takes the first row whose text occurs in the line, so a longer switch must stand
// before its own prefix: with "/E" above "/ED", a line holding "/ED" would select "/E". A row
// gives the switch, the mode, the base directory and name of the list file, and the directory
// listed first.
const ModeSwitch kModeSwitches[11] = {
    {"/IS", "I", DirField::kWork, "\\SPLIT\\FILES.LST", DirField::kSource},
    {"/ED", "ED", DirField::kWork, "\\ED_FILES.LST", DirField::kDest},
    {"/E", "E", DirField::kWork, "\\FILES.LST", DirField::kSource},
    {"/OS", "O", DirField::kWork, "\\SPLIT\\FILES.LST", DirField::kDest},
    {"/O", "O", DirField::kDest, "\\FILES.LST", DirField::kDest},
    {"/I", "I", DirField::kDest, "\\FILES.LST", DirField::kSource},
    {"/M", "M", DirField::kDest, "\\FILES.LST", DirField::kMealMaster},
    {"/S", "S", DirField::kWork, "\\SPLIT\\FILES.LST", DirField::kSource},
    {"/Q", "Q", DirField::kDest, "\\FILES.LST", DirField::kQBook},
    {"/ZI", "I", DirField::kWork, "\\TAG_ORG\\FILES.LST", DirField::kSource},
    {"/W", "I", DirField::kWork, "\\FILES.LST", DirField::kSource},
};

namespace {

constexpr char kBoxSingleTL = '\xDA', kBoxSingleTR = '\xBF', kBoxSingleBL = '\xC0',
               kBoxSingleBR = '\xD9', kBoxSingleH = '\xC4', kBoxSingleV = '\xB3';

void Scheme(PickState& s, int n) { gvn::SetScheme(s.ui, n); }

namespace {

// A fixed text of a screen in its scheme.
struct ScreenPiece {
    int row, col, scheme;
    const char* text;
};

// Leaves the scheme of the last piece active. The help page relies on this: its "TAG up to" line
// follows the pieces without a Scheme call and so appears in scheme 1.
template <size_t N>
void DrawPieces(PickState& s, const ScreenPiece (&pieces)[N]) {
    for (const auto& p : pieces) {
        Scheme(s, p.scheme);
        PutText(p.row, p.col, p.text);
    }
}

}  // namespace

// Clamps to one thousand million either way before rounding, so that a huge number typed on the
// command line cannot overflow the conversion.
long long ToCount(double v) {
    if (v > 1e9) return 1000000000LL;
    if (v < -1e9) return -1000000000LL;
    return host::RoundEven(v);
}

// A directory field as the picker uses it: trimmed, without a trailing
// backslash (a drive root stays "C:"), so "dir\name" is always one level.
std::string DirText(const std::string& field) {
    std::string d = host::Trim(field);
    while (d.size() > 2 && d.back() == '\\') d.pop_back();
    if (d.size() == 3 && d[1] == ':' && d[2] == '\\') d.resize(2);
    return d;
}

std::string Field(const gvn::ConfigRecord& c, DirField f) {
    switch (f) {
    case DirField::kSource: return DirText(c.SourceDir);
    case DirField::kDest: return DirText(c.DestDir);
    case DirField::kWork: return DirText(c.WorkDir);
    case DirField::kQBook: return DirText(c.QBookDir);
    case DirField::kMealMaster: return DirText(c.MealMasterDir);
    case DirField::kNone: break;
    }
    return {};
}

// The result is a zero-based position in s.tagged, unlike entry numbers, which start at 1; -1
// means the path is not tagged.
int TagIndex(const PickState& s, const std::string& path) {
    std::string want = host::RTrim(path);
    for (size_t i = 0; i < s.tagged.size(); ++i)
        if (s.tagged[i] == want) return static_cast<int>(i);
    return -1;
}

// A message screen for a start-up that cannot go on; waits for a key. What
// to do goes on a row of its own, so neither is cut.
int Refuse(PickState& s, const std::string& text, const std::string& advice = "") {
    Scheme(s, 1);
    host::Cls();
    CenterMsg(s, 12, text);
    if (!advice.empty()) CenterMsg(s, 13, advice);
    CenterMsg(s, 14, "Any Key to exit");
    host::WaitKey();
    // Becomes the result of RunPicker and so the exit status of the program.
    return 1;
}

// The text an entry shows in the box, `width` columns at most; a longer
// path keeps its end, where the name and the directory mark are.
std::string Shown(const std::string& path, int width) {
    // Both branches are meant to fill exactly `width` columns, which keeps the tag marks in one
    // column. With a width of 20, a path of 30 characters becomes "..." and its last 17.
    if (static_cast<int>(path.size()) <= width) return host::Pad(path, width);
    return "..." + path.substr(path.size() - (width - 3));
}

// A refusal also beeps and leaves a notice for the next ShowHint, so call this just when a single
// file is about to be tagged. TagDirectory compares the length itself and reports a total instead.
bool CanList(PickState& s, const std::string& path) {
    if (path.size() <= kMaxListPath) return true;
    host::Beep();
    s.notice = "Path longer than 76 characters - cannot be tagged";
    s.notice_scheme = 6;
    return false;
}

// Takes a 1-based entry and checks neither the limit nor duplicates; the caller must have ruled
// out both. Mark and path are set together because Redraw shows the marks while the outcome
// depends on s.tagged.
void AddTag(PickState& s, int entry) {
    s.marks[entry - 1] = 1;
    s.tagged.push_back(s.listing[entry - 1].path);
}

}  // namespace

CommandLine ReadCommandLine(const std::string& tail) {
    CommandLine c;
    c.line = host::Trim(host::Upper(tail));
    // A line without any slash is replaced as a whole, so words typed without one have no effect.
    if (c.line.find('/') == std::string::npos) c.line = kDefaultLine;
    for (const ModeSwitch& m : kModeSwitches) {
        // The search starts at the second character, so the slash that opens the line belongs to
        // the limit and is not taken for a switch.
        if (host::InStr(c.line, m.text, 2) > 0) {
            // Points into the constant table and so stays valid. When no row matches, RunPicker
            // sees a null mode and runs without a list file.
            c.mode = &m;
            break;
        }
    }
    // The limit stands between the first two slashes and the configuration number after the
    // second. "/50/2/ED" gives the texts "50" and "2/ED"; "/50" alone gives "50" and an empty
    // text.
    size_t first = c.line.find('/');
    size_t second = c.line.find('/', first + 1);
    std::string limit_text = second == std::string::npos ? c.line.substr(first + 1)
                                                         : c.line.substr(first + 1, second - first - 1);
    std::string config_text = second == std::string::npos ? "" : c.line.substr(second + 1);
    c.limit = ToCount(host::Val(host::Trim(limit_text)));
    c.config = ToCount(host::Val(host::Trim(config_text)));
    // Zero stands for no number given and selects the first record. A negative number is kept here
    // and refused by the range check in RunPicker.
    if (c.config == 0) c.config = 1;
    return c;
}

// Wipes the whole row before writing, so a later message on the same row replaces an earlier one
// completely. The border is redrawn in the frame's scheme, the text in the scheme the caller had
// set.
void CenterMsg(PickState& s, int row, std::string text) {
    int saved = s.ui.scheme;
    Scheme(s, s.frame_scheme);
    if (row == 1) PutText(1, 1, gvn::FrameTop());
    else if (row == 24) PutText(24, 1, gvn::FrameBottom());
    else PutText(row, 1, gvn::kBoxV + std::string(78, ' ') + gvn::kBoxV);
    Scheme(s, saved);
    int col;
    // A text of 72 or more characters is cut to 70 and starts at column 4, ending at column 73,
    // inside the border. One of 71 is still centred whole.
    if (text.size() >= 72) {
        text.resize(70);
        col = 4;
    } else {
        col = std::max(1, host::CenterColumn(static_cast<int>(text.size())));
    }
    PutText(row, col, text);
}

void DrawFrame(PickState& s, const std::string& title) {
    // Remembered so that CenterMsg can repaint the border in the same colours after the caller has
    // changed scheme. Set the scheme for the frame before calling; a scheme of 0 falls back to 1.
    s.frame_scheme = s.ui.scheme > 0 ? s.ui.scheme : 1;
    host::Cls();
    PutText(1, 1, gvn::FrameTop());
    PutText(24, 1, gvn::FrameBottom());
    for (int r = 2; r <= 23; ++r) {
        PutText(r, 1, std::string(1, gvn::kBoxV));
        PutText(r, 80, std::string(1, gvn::kBoxV));
    }
    int saved = s.ui.scheme;
    Scheme(s, 2);
    PutText(1, std::max(1, host::CenterColumn(static_cast<int>(title.size()))), title);
    Scheme(s, saved);
}

// The help page, drawn once on display page 1.
static void DrawHelpPage(PickState& s) {
    // Draws on page 1 while page 0 stays visible; the matching call at the end makes page 0 the
    // drawing page again. Without it, all later output would land on the hidden page.
    host::SetPages(1, 0);
    Scheme(s, 1);
    DrawFrame(s, "GVN File Tagging Utility - HELP Screen");
    static const struct { int row; const char* text; } kLines[] = {
        {4, "To USE HOT KEYS TO LOCATE A FILENAME TYPE THE FIRST LETTER OF THE NAME"},
        {5, "Any letter not used for functions {A-Z & 0-9}can be used to"},
        {6, "find the first letter of a new selection (ie M for C:\\M\\MANY.TXT"},
        {8, "Ctrl+Home go to top of list *** Ctrl+End go to bottom of list"},
        {9, "Use the UP/DN ARROW Keys & Page Up/Page Down to move throught the list"},
        {11, "The current file or directory selection will be highlighted"},
        {12, " SELECTIONS that say '..' are directories, USE the return key"},
        {13, " To make a directory selection {ie. change a directory} The"},
        {14, " [\\.. ] selection will take you back one level {C:\\M\\.. }"},
        {15, " The first selection of every list takes you up one level"},
    };
    for (const auto& l : kLines) PutText(l.row, 5, host::Pad(l.text, 70));
    if (s.limit() > 1) {
        Scheme(s, 2);
        std::string head = "Tagged files HELP";
        PutText(16, host::CenterColumn(static_cast<int>(head.size())), head);
        static const ScreenPiece kTagHelp[] = {
            {17, 5, 1, "This "},
            {17, 10, 7, "*"},
            {17, 11, 1, " indicates a tagged file is here  "},
            {18, 5, 1, "IF NO files are tagged then enter key to selects the file"},
            {19, 5, 1, " Space tags currently highlighted file"},
            {20, 5, 2, "Ctrl+t "},
            {20, 12, 1, " keys tags all files in current directory "},
            {21, 5, 2, "Ctrl+u "},
            {21, 12, 1, " keys Untags all Tagged files in current directory"},
        };
        DrawPieces(s, kTagHelp);
        PutText(22, 5, " TAG up to " + NumText(static_cast<double>(s.limit())) +
                           " Files <<**>> EndKey= End of tag <->");
        Scheme(s, 6);
        PutText(23, 5, "ALT+C clears ALL TAGGED files");
    } else {
        PutText(20, 5, "Select a single file - Tagging not an option");
    }
    Scheme(s, 1);
    std::string foot = "Press any key to exit help ";
    PutText(25, host::CenterColumn(static_cast<int>(foot.size())), foot);
    host::SetPages(0, 0);
}

void ShowHelpPage(PickState&) {
    // Only the visible page changes, so the listing on page 0 survives and needs no rebuilding
    // after the key press.
    host::SetPages(0, 1);
    host::WaitKey();
    host::SetPages(0, 0);
}

// Turns a directory entry into the path to list next. An ordinary one just loses its mark:
// "C:\M\SUB .." becomes "C:\M\SUB". The parent entry goes up one level instead.
std::string ChangeDirectory(const gvn::ListingEntry& e) {
    std::string p = e.path;
    if (!e.is_parent) return p.substr(0, p.size() - 3);  // drop " .."
    std::string d = p.substr(0, p.size() - 4);            // drop "\ .."
    int cut = gvn::LastIndexOf('\\', d);
    if (cut > 0) return d.substr(0, cut - 1);
    return d.substr(0, 2);
}

// Asks for a drive letter; returns "" on Esc or a key that is no letter.
static std::string AskDrive() {
    std::string k = host::UpperKey(host::WaitKey());
    // Keys with longer codes fail the length test, so just a single letter is accepted as a drive.
    if (k.size() == 1 && k[0] >= 'A' && k[0] <= 'Z') return k + ":";
    return {};
}

// Lists s.dir; false when the user gave up (Esc on the drive prompt).
static bool NewListing(PickState& s) {
    // Repeats until a listing has at least one entry, which is what lets Redraw and ListingScreen
    // index it without an empty check.
    for (;;) {
        Scheme(s, 1);
        host::Cls();
        try {
            // Upper-cased only where that names the same directory: of two
            // that differ in case the one entered is listed.
            if (std::string up = host::Upper(s.dir); host::HostPath(up) == host::HostPath(s.dir))
                s.dir = std::move(up);
            s.listing = gvn::ListDirectory(s.dir + "\\*.*", 48, s.filter);
        } catch (const host::RuntimeError&) {
            // A directory that cannot be read is handled like an empty one: both lead to the drive
            // prompt below.
            s.listing.clear();
        }
        if (!s.listing.empty()) break;
        Scheme(s, 7);
        host::Cls();
        Scheme(s, 1);
        PutText(12, 20, "Drive error - Drive " + s.dir + " has no files ");
        PutText(14, 20, "Enter VALID new drive letter. ");
        std::string k = host::WaitKey();
        if (k == host::key::Esc) return false;
        std::string d = host::UpperKey(k);
        // Any other key leaves s.dir alone, so the same directory is tried again, for instance
        // after a disk has been changed.
        if (d.size() == 1 && d[0] >= 'A' && d[0] <= 'Z') s.dir = d + ":";
    }
    // Tags outlive a change of directory because s.tagged keeps full paths. The marks belong to
    // one listing and are rebuilt from those paths, so files tagged earlier show their star again.
    s.marks.assign(s.listing.size(), 0);
    size_t longest = 0;
    for (size_t i = 0; i < s.listing.size(); ++i) {
        if (TagIndex(s, s.listing[i].path) >= 0) s.marks[i] = 1;
        longest = std::max(longest, s.listing[i].path.size());
    }
    // The column width for this listing: the longest path, but at least the directory's length
    // plus 14 and at most kMaxShown. For "C:\M" the lower bound is 18.
    s.width = static_cast<int>(std::min<size_t>(kMaxShown, std::max(longest, s.dir.size() + 14)));

    DrawFrame(s, std::string(s.erase() ? "GVN File ERASE UTILITY V" : "File TAG UTILITY V") + kVersion);
    Scheme(s, 5);
    CenterMsg(s, 24, "ESCAPE Key QUITS NO files * End key Exit SAVE Selected to FILES.LST");
    Scheme(s, 2);
    std::string foot = "F1 help for GVPICK * F3 Key select NEW drive";
    PutText(25, host::CenterColumn(static_cast<int>(foot.size())), foot);
    Scheme(s, 1);
    PutText(4, 20, kBoxSingleTL + std::string(41, kBoxSingleH) + kBoxSingleTR);
    for (int r = kTopRow; r <= kBottomRow; ++r)
        PutText(r, 20, kBoxSingleV + std::string(41, ' ') + kBoxSingleV);
    PutText(22, 20, kBoxSingleBL + std::string(41, kBoxSingleH) + kBoxSingleBR);
    // The old position means nothing in a new listing, so the bar returns to entry 1.
    s.row = kTopRow;
    s.top = 1;
    s.done = false;
    return true;
}

// Lists `dir`, or the directory listed before when that fails; false, with
// no tags, when neither can be listed and the session ends.
static bool MoveTo(PickState& s, std::string dir) {
    // Kept because NewListing may change s.dir at its prompt, so the old value could not be
    // recovered from the state afterwards.
    std::string back = s.dir;
    s.dir = std::move(dir);
    if (NewListing(s)) return true;
    s.dir = back;
    if (NewListing(s)) return true;
    // Clearing the tags makes EndPicker finish without writing or erasing anything.
    s.tagged.clear();
    s.quit = true;
    return false;
}

static void ShowHint(PickState& s, const gvn::ListingEntry& e, bool marked) {
    // A notice is shown once and takes the place of the usual hint; the next redraw brings the
    // hint back.
    if (!s.notice.empty()) {
        Scheme(s, s.notice_scheme);
        CenterMsg(s, 3, s.notice);
        s.notice.clear();
        return;
    }
    long long left = s.limit() - s.count();
    Scheme(s, 7);
    if (s.highlighted_tagged) CenterMsg(s, 3, "Duplicate selection - SpaceBar to delete");
    if (e.is_dir) {
        Scheme(s, 2);
        CenterMsg(s, 3, " * Enter Key to change Directory * ");
    } else {
        Scheme(s, 7);
        bool none = s.count() == 0;
        if (none && s.limit() <= 1)
            CenterMsg(s, 3, " Enter key to select a single file");
        else if (s.erase() && s.limit() > 1 && none && !s.limit_reached)
            CenterMsg(s, 3, " Enter key to DELETE a single file");
        else if (s.limit() > 1 && none && !s.limit_reached)
            CenterMsg(s, 3, " Enter key to select a single file");
        else if (s.erase() && !none && !marked)
            CenterMsg(s, 3, " SpaceBar to MARK up to " + NumText(static_cast<double>(left)) +
                                " additional files to ERASE!");
        else if (!marked)
            CenterMsg(s, 3, " SpaceBar to TAG up to " + NumText(static_cast<double>(left)) +
                                " additional files");
        else {
            Scheme(s, 2);
            CenterMsg(s, 3, " SpaceBar to UN_TAG this file");
        }
    }
    // The limit message outranks the others until the next single tag.
    if (s.limit_reached) {
        // Comes last because CenterMsg wipes row 3, so this text replaces whatever was written
        // above.
        Scheme(s, 7);
        CenterMsg(s, 3, " ** FILE TAG LIMIT OF " + NumText(static_cast<double>(s.limit())) + " Reached");
    }
}

static void Redraw(PickState& s) {
    int n = s.entries();
    if (s.top < 1) s.top = 1;
    // Keeps the window full where the list is long enough. With 25 entries and a window of 10
    // rows, top can be at most 16; a list shorter than the window pulls it back to 1.
    int bottom = s.top + kWindowRows - 1;
    if (bottom >= n) {
        bottom = n;
        s.top = std::max(1, n - (kWindowRows - 1));
    }
    if (s.current() < 1) {
        s.top = 1;
        s.row = kTopRow;
    }
    // Entry numbers start at 1, hence the subtraction. The reference is valid because NewListing
    // succeeds only with a non-empty listing and the position has just been corrected.
    const gvn::ListingEntry& e = s.listing[s.current() - 1];
    bool marked = s.marks[s.current() - 1] != 0;
    s.highlighted_tagged = TagIndex(s, e.path) >= 0;

    // Row 23: the counts and the highlighted entry, each at its column but
    // never over the one before (a length wider than its picture moves into
    // the room on its left), each cut before the frame.
    Scheme(s, 1);
    PutText(23, 3, std::string(76, ' '));
    int last = 2;  // the last column written
    auto put23 = [&last](int col, const std::string& text) {
        // Leaves at least one blank after the previous text. If that ended at column 50, a text
        // meant for 49 starts at 52; nothing is written past column 79, which leaves the border at
        // 80 intact.
        col = std::max(col, last + 2);
        if (col > 79) return;
        std::string t = text.substr(0, static_cast<size_t>(80 - col));
        PutText(23, col, t);
        last = col + static_cast<int>(t.size()) - 1;
    };
    long long left = s.limit() - s.count();
    bool erase_count = s.erase() && s.count() > 0;
    // The columns fit a length of ten characters: the label takes 15, so the text runs from 17 to
    // 41 and the next item starts at 43, or from 23 to 47 with the next at 49.
    int info_col = erase_count ? 17 : 23;
    if (erase_count) put23(4, "Tag Count " + NumText(s.count()));
    if (e.is_dir) {
        put23(info_col, " *** Directory Entry *** ");
    } else {
        std::string len;
        try {
            len = host::Using("##,###,###", static_cast<double>(host::FileLen(e.path)));
        } catch (const host::RuntimeError&) {
            // Deleting or locking a file while it is listed must not end the session. This word
            // also has ten characters, so the layout stays the same.
            len = "unreadable";
        }
        // A length of 13 characters starts three columns further left, so its end stays where a
        // ten-character one would end.
        put23(info_col - std::max(0, static_cast<int>(len.size()) - 10), " File Length = " + len);
    }
    if (erase_count) {
        put23(43, "SpaceBar TAGS up to" + NumText(static_cast<double>(left)) + " files to ERASE");
    } else if (s.limit() > 1 && !e.is_dir) {
        put23(49, "SpaceBar TAGS up to" + NumText(static_cast<double>(left)) + " files");
    }

    // The information panel.
    Scheme(s, 2);
    PutText(5, 4, "Drive/Dir INFO");
    PutText(5, 66, "Files INFO");
    Scheme(s, 1);
    PutText(7, 4, "Open Dir ");
    // Exactly 15 columns either way: three dots and the last 12 characters for a longer path.
    std::string first = s.first_dir.size() > 15 ? "..." + s.first_dir.substr(s.first_dir.size() - 12)
                                                : s.first_dir;
    PutText(8, 4, host::Pad(first, 15));
    PutText(7, 65, std::string(13, ' '));
    PutText(7, 65, "TAGGED = " + NumText(s.count()));
    PutText(10, 64, "Mass Tag Un-Tag");
    static const ScreenPiece kTagPanel[] = {
        {12, 65, 3, "Ctrl+t TAGS "}, {13, 65, 3, "All this Dir"}, {15, 65, 7, "*"},
        {15, 66, 3, " = file tagged"}, {18, 65, 3, "Ctrl-u UnTags"}, {18, 78, 7, "*"},
        {19, 65, 3, "All this Dir"},
    };
    DrawPieces(s, kTagPanel);

    // The visible entries, then the bar on the current one.
    for (int i = 0; i < kWindowRows; ++i) {
        int idx = s.top + i;
        int r = kTopRow + i;
        Scheme(s, 1);
        // Blanked before the range check, so rows past the end of a short list lose what the
        // previous window showed there.
        PutText(r, 21, std::string(40, ' '));
        if (idx > n) continue;
        PutText(r, 22, Shown(s.listing[idx - 1].path, s.width));
        if (s.marks[idx - 1]) {
            Scheme(s, 7);
            PutText(r, 22 + s.width, "*");
        }
    }
    // The bar is drawn over the row the loop has just written, so it must come after the loop.
    if (marked) {
        Scheme(s, 7);
        PutText(s.row, 22, Shown(e.path, s.width) + "*");
    } else {
        Scheme(s, 2);
        PutText(s.row, 22, Shown(e.path, s.width) + " ");
    }
    host::Locate(s.row, 22);

    ShowHint(s, e, marked);
    Scheme(s, 1);
}

// Removes the path and its mark together and tells whether there was a tag to remove. TagFile uses
// that answer to decide between untagging and tagging.
bool UntagIfTagged(PickState& s, int entry) {
    int i = TagIndex(s, s.listing[entry - 1].path);
    if (i < 0) return false;
    s.tagged.erase(s.tagged.begin() + i);
    s.marks[entry - 1] = 0;
    return true;
}

// Affects only the files of the current listing; tags from other directories stay in s.tagged. The
// limit message is cleared and the bar goes back to the top.
void UntagDirectory(PickState& s) {
    if (s.limit() > 1) {
        for (int k = 1; k <= s.entries(); ++k)
            if (!s.listing[k - 1].is_dir) UntagIfTagged(s, k);
    }
    s.limit_reached = false;
    s.top = 1;
    s.row = kTopRow;
}

void TagDirectory(PickState& s) {
    // Starting from an untagged directory prevents duplicates, as AddTag does not look for them.
    // It also frees the places these files held under the limit.
    UntagDirectory(s);
    int too_long = 0;
    for (int k = 1; k <= s.entries(); ++k) {
        const gvn::ListingEntry& e = s.listing[k - 1];
        if (e.is_dir) continue;
        // Tested per file, so the flag is set only when a file is left over. With a limit of 10
        // and 8 tags from elsewhere, two files are tagged and the third sets it; exactly two files
        // would not.
        if (s.count() >= s.limit() || s.limit() <= 1) {
            s.limit_reached = true;
            break;
        }
        if (e.path.size() > kMaxListPath) {
            ++too_long;
            continue;
        }
        AddTag(s, k);
    }
    // ShowHint puts a notice before everything else, so this one is held back when the limit
    // message has to be seen.
    if (too_long > 0 && !s.limit_reached) {
        s.notice = NumText(too_long) + " path(s) longer than 76 characters not tagged";
        s.notice_scheme = 6;
    }
    s.top = 1;
    s.row = kTopRow;
}

// Space on a file: tag it, or take its tag away.
static void TagFile(PickState& s) {
    int cur = s.current();
    bool tagged = TagIndex(s, s.listing[cur - 1].path) >= 0;
    // A tagged file passes even when the limit is reached; otherwise a full selection could not be
    // reduced with the space bar.
    if (s.limit() > 1 && (s.count() < s.limit() || tagged)) {
        s.limit_reached = false;
        if (!UntagIfTagged(s, cur)) {
            if (!CanList(s, s.listing[cur - 1].path)) return;
            AddTag(s, cur);
        }
        // Moves on to the next entry, so repeated presses tag a run of files. The checks at the
        // end of the key loop handle the last row.
        ++s.row;
        return;
    }
    host::Beep();
    s.notice = "FILE Tagging NOT ALLOWED - SELECT WITH ENTER KEY ";
    s.notice_scheme = 6;
}

// A hot letter: the next entry (after the window's top one) whose name
// begins with it.
static void HotKey(PickState& s, const std::string& key) {
    int n = s.entries();
    std::string k = host::UpperKey(key);
    if (k.size() == 1) {
        for (int i = s.top + 1; i <= n; ++i) {
            const std::string& p = s.listing[i - 1].path;
            // LastIndexOf counts from 1, so its result is the offset just after the backslash: 5
            // for "C:\M\MANY.TXT", which gives "MANY.TXT".
            std::string name = p.substr(gvn::LastIndexOf('\\', p));
            if (!name.empty() && host::Upper(name.substr(0, 1)) == k) {
                // When enough entries follow to fill the window, the match becomes its top row.
                if (i + kWindowRows - 1 <= n) {
                    s.top = i;
                    s.row = kTopRow;
                } else {
                    // Near the end the last full window is shown and the bar moves to the match.
                    // With 25 entries and 10 rows, entry 20 gives top 16 and a bar four rows below
                    // kTopRow.
                    s.top = std::max(1, n - (kWindowRows - 1));
                    s.row = kTopRow + i - s.top;
                }
                return;
            }
        }
    }
    host::Beep();
}

void ListingScreen(PickState& s) {
    s.dir = s.first_dir;
    if (!NewListing(s)) {
        s.tagged.clear();
        s.quit = true;
        return;
    }
    while (!s.done) {
        Redraw(s);
        std::string k = host::WaitKey();
        // Refers into s.listing, which MoveTo replaces, so it must not be used after a change of
        // directory.
        const gvn::ListingEntry& e = s.listing[s.current() - 1];
        if (k == host::key::Up) {
            --s.row;
        } else if (k == host::key::Down) {
            ++s.row;
        } else if (k == host::key::PgUp) {
            s.top -= kWindowRows;
        } else if (k == host::key::PgDn) {
            s.top += kWindowRows;
        } else if (k == host::key::CtrlHome) {
            // Deliberately out of range: the check below moves the row to kTopRow, and Redraw then
            // raises top to 1.
            s.top = 0;
            s.row = 1;
        } else if (k == host::key::CtrlEnd) {
            s.top = s.entries();
            s.row = kBottomRow;
        } else if (k == host::key::End) {
            s.done = true;
        } else if (k == host::key::Esc) {
            s.tagged.clear();
            s.quit = true;
            s.done = true;
        } else if (k == host::key::Enter) {
            if (e.is_dir) {
                if (!MoveTo(s, ChangeDirectory(e))) return;
            } else if (s.count() == 0) {
                // Enter chooses a single file whatever the limit, so it also works where tagging
                // is not allowed. Once tags exist it just beeps, and End is the way to finish.
                if (CanList(s, e.path)) {
                    s.tagged.push_back(e.path);
                    s.marks[s.current() - 1] = 1;
                    s.done = true;
                }
            } else {
                host::Beep();
            }
        } else if (k == host::key::Space) {
            if (!e.is_dir) TagFile(s);
        } else if (k == host::Ctrl('T')) {
            TagDirectory(s);
        } else if (k == host::Ctrl('U')) {
            UntagDirectory(s);
        } else if (k == host::Alt('C')) {
            std::fill(s.marks.begin(), s.marks.end(), 0);
            s.tagged.clear();
        } else if (k == host::key::F1) {
            ShowHelpPage(s);
        } else if (k == host::key::F3) {
            Scheme(s, 1);
            host::Cls();
            PutText(12, 12, "Enter VALID new drive letter!");
            std::string d = AskDrive();
            // Without a valid letter the current directory is listed again, which also restores
            // the screen the prompt has wiped.
            if (!MoveTo(s, d.empty() ? s.dir : d)) return;
        } else {
            HotKey(s, k);
        }
        int n = s.entries();
        // A bar pushed above the window stays on the first row and the list scrolls by one entry
        // instead.
        if (s.row < kTopRow) {
            s.row = kTopRow;
            --s.top;
        }
        // A short list does not fill the window: with three entries the bar stops at kTopRow + 2.
        if (s.row > n + kTopRow - 1) s.row = n + kTopRow - 1;
        if (s.row > kBottomRow) {
            s.row = kBottomRow;
            ++s.top;
        }
    }
}

// Deletes exactly the tagged paths; returns those that stayed.
static std::vector<std::string> EraseTagged(const std::vector<std::string>& paths) {
    std::vector<std::string> failed;
    for (const std::string& p : paths) {
        try {
            host::KillFile(p);
        } catch (const host::RuntimeError&) {
            // One file that cannot be deleted does not stop the others.
            failed.push_back(p);
        }
    }
    return failed;
}

// Returns the exit status: 1 when files marked for erasing remain on disk, otherwise 0.
static int EndPicker(PickState& s) {
    Scheme(s, 4);
    int n = s.count();
    if (s.erase() && n > 0) {
        DrawFrame(s, "Exit GvPick ERASE/DELETE FILES Utility");
        CenterMsg(s, 12, "Deleting file(s)!");
    } else {
        DrawFrame(s, "Exit GvPick Utility");
        if (n == 0) CenterMsg(s, 12, "Exiting with nothing to do!");
        else if (s.list_file.empty()) CenterMsg(s, 12, "No mode switch given - no list written");
        else CenterMsg(s, 12, "Writing FILE!");
    }
    if (n == 0 || s.list_file.empty()) return 0;

    if (s.erase()) {
        DrawFrame(s, "ERASE FILES UTILITY!");
        Scheme(s, 4);
        CenterMsg(s, 12, "ANSWER (Y)es to KILL " + NumText(n) + " FILES?");
        // Every key other than Y, Esc included, leaves the files alone.
        if (host::UpperKey(host::WaitKey()) != "Y") {
            CenterMsg(s, 20, "ABORTED Files not erased ");
            CenterMsg(s, 24, "Any Key to exit");
            host::WaitKey();
            return 0;
        }
        // The list is written empty before the first deletion, so it never names files that are
        // gone. Should this write throw, nothing has been erased yet.
        gvn::WriteFileList(s.list_file, {});
        host::Cls();
        std::vector<std::string> failed = EraseTagged(s.tagged);
        if (failed.empty()) return 0;
        DrawFrame(s, "ERASE FILES UTILITY!");
        Scheme(s, 4);
        CenterMsg(s, 3, NumText(static_cast<double>(failed.size())) + " file(s) could not be deleted:");
        int r = 5;
        for (size_t i = 0; i < failed.size(); ++i, ++r) {
            // Rows 5 to 21 hold 17 paths. With 20 failures row 22 reads "and 3 more"; with 18 it
            // has room for the last path itself.
            if (r == 22 && failed.size() - i > 1) {
                PutText(r, 4, "... and" + NumText(static_cast<double>(failed.size() - i)) + " more");
                break;
            }
            PutText(r, 4, failed[i].substr(0, 76));
        }
        CenterMsg(s, 24, "Any Key to exit");
        host::WaitKey();
        return 1;
    }
    gvn::WriteFileList(s.list_file, s.tagged);
    host::Cls();
    return 0;
}

int RunPicker(PickState& s, const std::string& tail) {
    // Must precede the first Scheme call, which works on s.ui.
    s.ui.schemes = &gvn::kPickSchemes;
    host::Cls();
    s.cmd = ReadCommandLine(tail);
    if (!s.cmd.mode) host::Beep();

    Scheme(s, 1);
    host::Cls();
    std::string here = gvn::CurrentDrive() + gvn::CurrentDir();
    // Added only where it is missing, so that the file name can be appended directly.
    if (here.back() != '\\') here += '\\';
    std::string cfg_path = here + "GVN_CFG.CFG";
    // FileExists answers -1 for a file that is there, not 1, so compare with -1 rather than
    // testing for a positive value.
    if (gvn::FileExists(cfg_path) != -1)
        return Refuse(s, "No GVN_CFG.CFG in " + here.substr(0, here.size() - 1),
                      "Please run configuration utilities");
    int records = gvn::ConfigCount(cfg_path);
    if (records == 0) return Refuse(s, "Please run configuration utilities");
    // Record numbers start at 1. The check comes before the narrowing cast to int below, so the
    // cast sees only values up to the record count.
    if (s.cmd.config < 1 || s.cmd.config > records)
        return Refuse(s, "Configuration" + NumText(static_cast<double>(s.cmd.config)) +
                             " is not in GVN_CFG.CFG",
                      "Please run configuration utilities");
    s.cfg = gvn::ReadConfig(cfg_path, static_cast<int>(s.cmd.config));

    if (s.cmd.mode) {
        s.mode = s.cmd.mode->mode;
        s.list_file = Field(s.cfg, s.cmd.mode->list_base) + s.cmd.mode->list_name;
        s.first_dir = Field(s.cfg, s.cmd.mode->first_dir);
    } else {
        // s.list_file stays empty here, so browsing works but EndPicker neither writes a list nor
        // erases.
        s.mode = "T";
        s.first_dir = Field(s.cfg, DirField::kSource);
        for (int i = 0; i < 3; ++i) host::Beep();
    }
    host::Cls();
    PutText(12, 12, "FilesList is " + s.list_file);
    // Removes the list of an earlier run, so that leaving without a selection does not leave old
    // names behind. A directory of that name is not touched.
    if (!s.list_file.empty() && gvn::FileExists(s.list_file) == -1 && !host::IsDirectory(s.list_file))
        host::KillFile(s.list_file);

    if (s.mode == "M") s.filter = "TLINDEX";
    else if (s.mode == "Q") s.filter = "TITLE";
    else s.filter = "*.*";

    // The limit comes from the command line and may be negative or very large, so the memory
    // reserved in advance is held between 1 and 1000 entries. The vector can still grow beyond
    // that.
    s.tagged.reserve(static_cast<size_t>(std::clamp<long long>(s.limit(), 1, 1000)));
    // The page shows the tag limit, so it can be drawn only after the command line has been read.
    DrawHelpPage(s);
    gvn::ApplyPalette(s.cfg.Colors);

    if (s.erase()) {
        host::Cls();
        Scheme(s, 5);
        PutText(12, 20, "Escape key to EXIT ERASE files mode!");
        // Leaves before any file is listed; the old list file is already gone by then.
        if (host::WaitKey() == host::key::Esc) return 0;
    }
    ListingScreen(s);
    return EndPicker(s);
}

// Passes the number to the separate program gvfault and ends with status 1.
void ErrorHandler(int number) {
    host::Shell("gvfault " + NumText(number));
    host::End(1);
}

}  // namespace gvpick
