// GVGUIDE end to end: help documents written by each test into the
// temporary drive's DOCS, the binary run headless with a key script, its
// pages read back from the screen log (one dump at every key wait).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/kit/kit.h"

namespace {

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

std::string Pad(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}

// A menu line in its fixed columns: keyword 1-5, text 6-70, file 76-105.
std::string Item(const std::string& keyword, const std::string& text, const std::string& file = "") {
    return Pad(keyword, 5) + Pad(text, 65) + std::string(5, ' ') + file;
}

// Line k of a numbered text reads "Line k" (five digits), so row 2 of a
// viewer page tells its top line.
std::string LineText(int k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Line %05d", k);
    return buf;
}

std::string Numbered(const std::string& title, int lines, const char* end = "\r\n") {
    std::string s = title + end;
    for (int k = 2; k <= lines; ++k) s += LineText(k) + end;
    return s;
}

// The dumps of the screen log, one per key wait.
std::vector<std::string> Pages(const std::string& log) {
    std::vector<std::string> pages;
    size_t at = 0;
    const std::string mark = "----- gvguide wait ";
    while ((at = log.find(mark, at)) != std::string::npos) {
        size_t start = log.find('\n', at) + 1;
        size_t next = log.find(mark, start);
        pages.push_back(log.substr(start, next == std::string::npos ? std::string::npos : next - start));
        at = start;
    }
    return pages;
}

std::string Row(const std::string& page, int r) { return kit::ScreenRow(page, r); }

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string RTrim(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A row holding `text` centred as the help centres it (an ASCII text).
std::string Centred(const std::string& text) {
    int col = static_cast<int>(std::nearbyint((80.0 - static_cast<double>(text.size())) / 2));
    return std::string(static_cast<size_t>(col - 1), ' ') + text;
}

const std::string kMainTitle = "GVN HELP MENU - The GVN Recipe Suite";

class Guide : public ::testing::Test {
protected:
    kit::TempDir tmp;
    std::string c = tmp / "c";

    void SetUp() override {
        kit::MakeDirs(c + "/GVN");
        kit::MakeDirs(c + "/DOCS/DATA");
        Data("FRNTPAGE.DOC", Join({"Front page", "", "        Welcome to the GVN Recipe Suite help",
                                   "        (a key or two seconds)", "", "        Pick a subject from the menu that follows."}));
        Docs("index.doc", Join({"The GVN Recipe Suite", "       Pick a subject:", Item("VIEW", "About the suite", "ABOUT.DOC"),
                                "", Item("MENU", "The programs", "PROGS.MNU"), Item("VIEW", "A long text", "LONG.DOC"),
                                Item("QUIT", "Leave the help")}));
        Data("ABOUT.DOC", Numbered("About the suite", 10));
        Data("LONG.DOC", Numbered("A long text", 50));
        Docs("PROGS.MNU", Join({"The programs", Item("VIEW", "The clipper", "REAP.DOC"),
                                Item("MENU", "More programs", "MORE.MNU"), Item("QUIT", "Back"), "", "", ""}));
        Docs("MORE.MNU", Join({"More programs", Item("VIEW", "The picker", "PICK.DOC"), Item("QUIT", "Back"), "",
                               "", "", ""}));
        Data("REAP.DOC", Numbered("The clipper", 10));
        Data("PICK.DOC", Numbered("The picker", 10));
    }

    void Docs(const std::string& name, const std::string& bytes, const std::string& under = "") {
        kit::WriteBytes(c + under + "/DOCS/" + name, bytes);
    }
    void Data(const std::string& name, const std::string& bytes, const std::string& under = "") {
        kit::WriteBytes(c + under + "/DOCS/DATA/" + name, bytes);
    }

    kit::RunResult Run(const std::string& keys, const std::string& cwd = "GVN") {
        kit::RunOptions o;
        o.program = "gvguide";
        o.keys = keys;
        o.drives = "C=" + c;
        o.cwd = c + "/" + cwd;
        o.screen_log = true;
        o.timeout_seconds = 20;  // a hang is a failure
        return kit::Run(o);
    }
};

// ---- start, front page, close ---------------------------------------------

TEST_F(Guide, FrontPageThenMainMenuThenQuit) {
    // Space ends the front page; Down Down Down reaches QUIT.
    auto r = Run("Space Down Down Down Enter Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    auto pages = Pages(r.screen_log);
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(Row(pages[0], 1), "");  // no title on the front page
    EXPECT_EQ(Row(pages[0], 3), "        Welcome to the GVN Recipe Suite help");
    EXPECT_EQ(Row(pages[0], 25), "");
    const std::string& menu = pages[1];
    EXPECT_EQ(Row(menu, 1), Centred(kMainTitle));
    EXPECT_EQ(Row(menu, 3), "       Pick a subject:");
    EXPECT_EQ(Row(menu, 4), "     About the suite");
    EXPECT_EQ(Row(menu, 5), "");
    EXPECT_EQ(Row(menu, 6), "     The programs");
    EXPECT_EQ(Row(menu, 25), "{Menus  @ *}  Move * Home * End * PgUp * PgDn  AND → ↑ ↓ ← Select QUIT = EXIT");
    EXPECT_EQ(Row(pages[5], 12), Centred("Closing Help facility - press a key"));
    EXPECT_EQ(r.Row(3), "");  // QUIT cleared the menu first
}

TEST_F(Guide, FrontPageWaitsTwoSeconds) {
    // A key within the two seconds ends the front page; after them it
    // reaches the menu and moves the highlight to the second item.
    struct Case { const char* keys; size_t page; const char* title; };
    const Case cases[] = {
        {"Pause:1.9 Down Enter Enter Esc Enter", 2, "GVN HELP Viewing - About the suite"},
        {"Pause:2.1 Down Enter Esc Esc Enter", 3, "GVN HELP MENU - The programs"},
    };
    for (const Case& cs : cases) {
        auto r = Run(cs.keys);
        ASSERT_EQ(r.status, 0) << cs.keys << r.err;
        auto pages = Pages(r.screen_log);
        ASSERT_GT(pages.size(), cs.page);
        EXPECT_EQ(Trim(Row(pages[cs.page], 1)), cs.title) << cs.keys;
    }
}

// The page shown after `keys` (counted from the first wait) holds `text`.
struct PathCase {
    const char* name;
    std::string keys;   // the whole script
    size_t page;        // the wait whose page is checked
    int row;
    std::string text;   // what that row holds, trimmed
};

void PrintTo(const PathCase& pc, std::ostream* os) { *os << pc.name; }

void CheckPage(const kit::RunResult& r, const PathCase& pc) {
    ASSERT_EQ(r.status, 0) << pc.name << ": " << r.err;
    auto pages = Pages(r.screen_log);
    ASSERT_GT(pages.size(), pc.page) << pc.name;
    EXPECT_EQ(Trim(Row(pages[pc.page], pc.row)), pc.text) << pc.name << "\n" << pages[pc.page];
}

TEST_F(Guide, DocsDirLiesBesideTheHome) {
    // The docs of C:\APPS\GVN are C:\APPS\DOCS, of C:\GVN C:\DOCS, never
    // a DOCS inside the home.
    for (const char* under : {"/APPS", "/GVN"}) {
        Data("FRNTPAGE.DOC", Join({"Front", "Front page of " + std::string(under), std::string(100, '-')}), under);
        Docs("index.doc", Join({"Docs of " + std::string(under), Item("QUIT", "Leave"), std::string(100, ' ')}), under);
    }
    struct Case { const char* cwd; const char* front; const char* menu; };
    const Case cases[] = {
        {"GVN", "", "GVN HELP MENU - The GVN Recipe Suite"},
        {"APPS/GVN", "Front page of /APPS", "GVN HELP MENU - Docs of /APPS"},
        {"APPS/GVN/SUB", "Front page of /APPS", "GVN HELP MENU - Docs of /APPS"},
    };
    kit::MakeDirs(c + "/APPS/GVN/SUB");
    for (const Case& cs : cases) {
        auto r = Run("Space Esc Enter", cs.cwd);
        ASSERT_EQ(r.status, 0) << cs.cwd << r.err;
        auto pages = Pages(r.screen_log);
        ASSERT_EQ(pages.size(), 3u) << cs.cwd;
        if (*cs.front) {
            EXPECT_EQ(Row(pages[0], 2), cs.front) << cs.cwd;
        }
        EXPECT_EQ(Trim(Row(pages[1], 1)), cs.menu) << cs.cwd;
    }
}

// ---- menus ------------------------------------------------------------------

class GuidePaths : public Guide, public ::testing::WithParamInterface<PathCase> {};

TEST_P(GuidePaths, KeysChooseTheItem) {
    CheckPage(Run(GetParam().keys), GetParam());
}

// The main menu: items on lines 3 (About), 5 (The programs), 6 (A long
// text) and 7 (QUIT); lines 2 and 4 are plain. Page 0 is the front page.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, GuidePaths,
    ::testing::Values(
        PathCase{"FirstItem", "Space Enter Esc Esc Enter", 2, 1, "GVN HELP Viewing - About the suite"},
        PathCase{"DownSkipsAPlainLine", "Space Down Enter Esc Esc Enter", 3, 1, "GVN HELP MENU - The programs"},
        PathCase{"DownDown", "Space Down Down Enter Esc Esc Enter", 4, 1, "GVN HELP Viewing - A long text"},
        PathCase{"UpSkipsPlainLines", "Space Down Down Up Up Enter Esc Esc Enter", 6, 1,
                 "GVN HELP Viewing - About the suite"},
        PathCase{"UpAtTheFirstItem", "Space Up Enter Esc Esc Enter", 3, 1, "GVN HELP Viewing - About the suite"},
        PathCase{"DownAtTheLastItem", "Space Down Down Down Down Down Enter Enter", 7, 12,
                 "Closing Help facility - press a key"},
        PathCase{"EndOnAShortMenuHighlightsRowLineCountMinus3", "Space End Enter Esc Esc Enter", 3, 1,
                 "GVN HELP MENU - The programs"},
        PathCase{"HomeAfterEnd", "Space End Home Enter Esc Esc Enter", 4, 1, "GVN HELP Viewing - About the suite"},
        PathCase{"PgDnOnTheOnlyPage", "Space PgDn Enter Esc Esc Enter", 3, 1,
                 "GVN HELP Viewing - About the suite"},
        PathCase{"PgUpOnTheOnlyPage", "Space Down PgUp Enter Esc Esc Enter", 4, 1,
                 "GVN HELP Viewing - About the suite"},
        PathCase{"EscInTheMainMenuCloses", "Space Esc Enter", 2, 12, "Closing Help facility - press a key"},
        PathCase{"QuitInTheMainMenuCloses", "Space Down Down Down Enter Enter", 5, 12,
                 "Closing Help facility - press a key"}));

// Menus nested two deep: The programs (VIEW The clipper, MENU More
// programs, QUIT) and More programs (VIEW The picker, QUIT). Whatever is
// chosen in them, the main menu comes next.
INSTANTIATE_TEST_SUITE_P(
    SubMenus, GuidePaths,
    ::testing::Values(
        PathCase{"ViewInASubMenu", "Space Down Enter Enter Esc Esc Enter", 4, 1, "GVN HELP Viewing - The clipper"},
        PathCase{"ViewReturnsToTheMainMenu", "Space Down Enter Enter Esc Esc Enter", 5, 1, kMainTitle},
        PathCase{"TwoDeep", "Space Down Enter Down Enter Esc Esc Enter", 5, 1, "GVN HELP MENU - More programs"},
        PathCase{"ViewTwoDeep", "Space Down Enter Down Enter Enter Esc Esc Enter", 6, 1,
                 "GVN HELP Viewing - The picker"},
        PathCase{"ViewTwoDeepReturnsToTheMainMenu", "Space Down Enter Down Enter Enter Esc Esc Enter", 7, 1,
                 kMainTitle},
        PathCase{"QuitTwoDeepReturnsToTheMainMenu", "Space Down Enter Down Enter Down Enter Esc Enter", 7, 1,
                 kMainTitle},
        PathCase{"QuitInASubMenuReturnsToTheMainMenu", "Space Down Enter Down Down Enter Esc Enter", 6, 1,
                 kMainTitle},
        PathCase{"EscInASubMenuReturnsToTheMainMenu", "Space Down Enter Esc Esc Enter", 4, 1, kMainTitle},
        PathCase{"EscTwoDeepReturnsToTheMainMenu", "Space Down Enter Down Enter Esc Esc Enter", 6, 1,
                 kMainTitle}));

// A main menu of `count` lines: items "Item kk" on lines 2 to count - 1
// except the plain line 22, and a last line `last`.
std::string LongMenu(int count, const std::string& last) {
    std::vector<std::string> lines = {"Long menu"};
    for (int k = 2; k < count; ++k) {
        std::string kk = (k < 10 ? "0" : "") + std::to_string(k);
        lines.push_back(k == 22 ? "     (a plain line)" : Item("VIEW", "Item " + kk, "ITEM" + kk + ".DOC"));
    }
    lines.push_back(last);
    return Join(lines);
}

// A main menu of 30 lines ending with a plain line. The row checked is row 3
// (the top line) of the last menu page, or the path of the item chosen (its
// file is missing, so choosing it names it).
class GuideLongMenu : public Guide, public ::testing::WithParamInterface<PathCase> {
protected:
    void SetUp() override {
        Guide::SetUp();
        Docs("index.doc", LongMenu(30, "     the end"));
    }
};

TEST_P(GuideLongMenu, PagesByTwentyLines) { CheckPage(Run(GetParam().keys), GetParam()); }

// The same menu of 31 lines ending with QUIT: the last page starts at line
// 11, yet QUIT can be reached.
class GuideQuitLast : public Guide, public ::testing::WithParamInterface<PathCase> {
protected:
    void SetUp() override {
        Guide::SetUp();
        Docs("index.doc", LongMenu(31, Item("QUIT", "Leave the help")));
    }
};

TEST_P(GuideQuitLast, EndAndPgDnShowTheLastTwentyOneLines) { CheckPage(Run(GetParam().keys), GetParam()); }

std::string Downs(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += " Down";
    return s;
}

const std::string kDown19 = "Space" + Downs(19);
const std::string kDown20 = "Space" + Downs(20);

INSTANTIATE_TEST_SUITE_P(
    Paging, GuideLongMenu,
    ::testing::Values(
        PathCase{"FirstPage", "Space Esc Enter", 1, 3, "Item 02"},
        PathCase{"FirstPageShows21Lines", "Space Esc Enter", 1, 23, "(a plain line)"},
        PathCase{"PgDnShowsTheLastPage", "Space PgDn Esc Enter", 2, 3, "Item 10"},
        PathCase{"PgDnHighlightsItsFirstRow", "Space PgDn Enter Enter", 3, 8,
                 "The file & or path was not found for C:\\DOCS\\DATA\\ITEM10.DOC"},
        PathCase{"EndShowsLines10To30", "Space End Esc Enter", 2, 3, "Item 10"},
        PathCase{"EndShowsTheLastLine", "Space End Esc Enter", 2, 23, "the end"},
        PathCase{"EndHighlightsRow19", "Space End Enter Enter", 3, 8,
                 "The file & or path was not found for C:\\DOCS\\DATA\\ITEM28.DOC"},
        PathCase{"Down19StaysOnThePage", kDown19 + " Esc Enter", 20, 3, "Item 02"},
        PathCase{"Down20TurnsThePage", kDown20 + " Esc Enter", 21, 3, "Item 10"},
        PathCase{"Down20SkipsThePlainLine", kDown20 + " Enter Enter", 22, 8,
                 "The file & or path was not found for C:\\DOCS\\DATA\\ITEM23.DOC"},
        PathCase{"UpFromThere", kDown20 + " Up Enter Enter", 23, 8,
                 "The file & or path was not found for C:\\DOCS\\DATA\\ITEM21.DOC"},
        PathCase{"PgUpAfterEnd", "Space End PgUp Esc Enter", 3, 3, "Item 02"},
        PathCase{"HomeAfterEnd", "Space End Home Enter Enter", 4, 8,
                 "The file & or path was not found for C:\\DOCS\\DATA\\ITEM02.DOC"}));

INSTANTIATE_TEST_SUITE_P(
    Paging, GuideQuitLast,
    ::testing::Values(
        PathCase{"EndShowsLines11To31", "Space End Esc Enter", 2, 3, "Item 11"},
        PathCase{"EndHighlightsRow19", "Space End Enter Enter", 3, 8,
                 "The file & or path was not found for C:\\DOCS\\DATA\\ITEM29.DOC"},
        PathCase{"PgDnPullsTheLastPageBack", "Space PgDn Esc Enter", 2, 3, "Item 11"},
        PathCase{"PgDnHighlightsItsFirstRow", "Space PgDn Enter Enter", 3, 8,
                 "The file & or path was not found for C:\\DOCS\\DATA\\ITEM11.DOC"},
        PathCase{"DownOntoQuitShowsIt", "Space End Down Down Esc Enter", 4, 3, "Item 12"},
        PathCase{"QuitIsReached", "Space End Down Down Enter Enter", 5, 12,
                 "Closing Help facility - press a key"}));

// ---- the viewer ---------------------------------------------------------------

struct ViewStep {
    const char* key;  // "" for the first drawing
    int top;          // the file line on row 2 after it
    int last_row;     // the last row drawn (a page break stops the drawing); 0 unchecked
};

// Runs `open` (the keys that reach the viewer), then one step after
// another, and checks each page.
void CheckSteps(Guide& t, const kit::RunResult& r, size_t first_page, const std::vector<ViewStep>& steps) {
    (void)t;
    ASSERT_EQ(r.status, 0) << r.err;
    auto pages = Pages(r.screen_log);
    ASSERT_GE(pages.size(), first_page + steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string& page = pages[first_page + i];
        std::string what = std::string("after '") + steps[i].key + "' (step " + std::to_string(i) + ")\n" + page;
        EXPECT_EQ(Row(page, 2), LineText(steps[i].top)) << what;
        if (steps[i].last_row) {
            EXPECT_NE(Row(page, steps[i].last_row), "") << what;
            if (steps[i].last_row < 24) {
                EXPECT_EQ(Row(page, steps[i].last_row + 1), "") << what;
            }
        }
    }
}

std::string ScriptOf(const std::string& open, const std::vector<ViewStep>& steps) {
    std::string s = open;
    for (const auto& st : steps)
        if (*st.key) s += std::string(" ") + st.key;
    return s + " Esc Esc Enter";
}

size_t Tokens(const std::string& keys) {
    size_t n = 0;
    bool in = false;
    for (char ch : keys) {
        if (ch != ' ' && !in) ++n;
        in = ch != ' ';
    }
    return n;
}

TEST_F(Guide, ViewerKeysOnFiftyLines) {
    const std::vector<ViewStep> steps = {
        {"", 2, 24},     {"Down", 3, 0},   {"Up", 2, 0},    {"Up", 2, 0},     {"PgDn", 22, 0}, {"PgDn", 30, 22},
        {"Down", 30, 0}, {"PgUp", 10, 0},  {"PgUp", 2, 0},  {"End", 28, 24},  {"Down", 29, 0}, {"Down", 30, 0},
        {"Down", 30, 0}, {"Home", 2, 0},   {"End", 28, 0},  {"PgUp", 8, 0},   {"Left", 8, 0},  {"Right", 8, 0},
        {"F1", 8, 0},
    };
    const std::string open = "Space Down Down Enter";
    auto r = Run(ScriptOf(open, steps));
    CheckSteps(*this, r, Tokens(open), steps);
    auto pages = Pages(r.screen_log);
    ASSERT_GT(pages.size(), 4u);
    EXPECT_EQ(Row(pages[4], 1), Centred("GVN HELP Viewing - A long text"));
    EXPECT_EQ(Row(pages[4], 25), " Text file Viewer  Move * Home * End * PgUp * PgDn  → ↑ ↓ ← *** ESC key = EXIT");
    // Enter and Esc both leave the viewer.
    auto enter = Run(open + " Enter Esc Enter");
    ASSERT_EQ(enter.status, 0) << enter.err;
    EXPECT_EQ(Trim(Row(Pages(enter.screen_log)[5], 1)), kMainTitle);
}

// Three pages: lines 2-10, a form feed on line 11, lines 12-20, a form
// feed on line 21, lines 22-30, and a last line that is a form feed
// between blanks.
std::string ThreePages() {
    std::string s = "Three pages\r\n";
    for (int k = 2; k <= 30; ++k) s += (k == 11 || k == 21 ? std::string("\f") : LineText(k)) + "\r\n";
    return s + "  \f  \r\n";
}

TEST_F(Guide, PageBreaksEndEachPage) {
    // Each page is drawn down to its break; moving on from a page whose
    // break shows goes to the next page, moving back from a page's start to
    // the page before; the break on the last line turns nothing back.
    Data("LONG.DOC", ThreePages());
    const std::vector<ViewStep> steps = {
        {"", 2, 10},      {"Down", 12, 10}, {"Down", 22, 10}, {"Down", 22, 10}, {"Up", 12, 10},
        {"Up", 2, 10},    {"Up", 2, 10},    {"End", 22, 10},  {"PgUp", 12, 10}, {"PgUp", 2, 10},
        {"PgDn", 12, 10}, {"PgDn", 22, 10}, {"PgDn", 22, 10}, {"Home", 2, 10},
    };
    const std::string open = "Space Down Down Enter";
    CheckSteps(*this, Run(ScriptOf(open, steps)), Tokens(open), steps);
}

TEST_F(Guide, BreaksInARowArePassedOverAndTwoFeedsAreText) {
    // Lines 10 to 12 are breaks (blanks beside the feed count for nothing);
    // line 20 holds two feeds, so it is a line of text.
    std::string s = "Breaks in a row\r\n";
    for (int k = 2; k <= 30; ++k) {
        const char* brk[] = {"\f", " \f", "\f  "};
        s += (k >= 10 && k <= 12 ? std::string(brk[k - 10]) : k == 20 ? std::string("\f\f") : LineText(k)) + "\r\n";
    }
    Data("LONG.DOC", s);
    const std::vector<ViewStep> steps = {
        {"", 2, 9},       {"Down", 13, 19}, {"Up", 2, 9},    {"PgDn", 13, 19},
        {"PgUp", 2, 9},   {"End", 13, 19},  {"Home", 2, 9},
    };
    const std::string open = "Space Down Down Enter";
    CheckSteps(*this, Run(ScriptOf(open, steps)), Tokens(open), steps);
}

TEST_F(Guide, PageBreaksInALongText) {
    // Pages longer than a screen scroll as usual inside; a break met on the
    // way down stops the drawing; moving back crosses into the page before
    // only from a page's first line, and then shows that page's last 20.
    std::string s = "Two long pages\r\n";
    for (int k = 2; k <= 80; ++k) s += (k == 40 ? std::string("\f") : LineText(k)) + "\r\n";
    Data("LONG.DOC", s);
    const std::vector<ViewStep> steps = {
        {"", 2, 24},      {"PgDn", 22, 19}, {"Down", 41, 24}, {"PgUp", 20, 21}, {"Up", 19, 22},
        {"PgDn", 41, 24}, {"Down", 42, 24}, {"End", 58, 24},  {"PgUp", 41, 24}, {"Down", 42, 24},
        {"PgUp", 41, 24},
    };
    const std::string open = "Space Down Down Enter";
    CheckSteps(*this, Run(ScriptOf(open, steps)), Tokens(open), steps);
}

TEST_F(Guide, APageBreakOnTheFrontPageEndsItsDrawing) {
    Data("FRNTPAGE.DOC", Join({"Front page", "Above the break", "\f", "Below the break", std::string(100, '-')}));
    auto r = Run("Space Esc Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    auto pages = Pages(r.screen_log);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(Row(pages[0], 2), "Above the break");
    EXPECT_EQ(Row(pages[0], 3), "");
    EXPECT_EQ(Row(pages[0], 4), "");
    EXPECT_EQ(Trim(Row(pages[1], 1)), kMainTitle);
}

TEST_F(Guide, TwentyThousandLinesPageToTheLast) {
    Data("LONG.DOC", Numbered("A long text", 20000));
    const std::vector<ViewStep> steps = {
        {"", 2, 24}, {"End", 19978, 24}, {"PgUp", 19958, 24}, {"PgDn", 19978, 24}, {"Down", 19979, 0},
        {"Home", 2, 24},
    };
    const std::string open = "Space Down Down Enter";
    auto r = Run(ScriptOf(open, steps));
    CheckSteps(*this, r, Tokens(open), steps);
    EXPECT_EQ(Row(Pages(r.screen_log)[5], 24), LineText(20000));
}

TEST_F(Guide, AnyLineEndWillDo) {
    for (const char* end : {"\n", "\r", "\r\n"}) {
        Data("LONG.DOC", Numbered("A long text", 50, end));
        Docs("index.doc", Join({"The GVN Recipe Suite", "     Pick a subject:", Item("VIEW", "About the suite", "ABOUT.DOC"),
                                "", Item("MENU", "The programs", "PROGS.MNU"), Item("VIEW", "A long text", "LONG.DOC"),
                                Item("QUIT", "Leave the help")}));
        std::string menu = kit::ReadBytes(c + "/DOCS/index.doc");
        std::string ends;
        for (size_t at = 0, next; (next = menu.find("\r\n", at)) != std::string::npos; at = next + 2)
            ends += menu.substr(at, next - at) + end;
        menu = ends;
        Docs("index.doc", menu);
        const std::vector<ViewStep> steps = {{"", 2, 24}, {"End", 28, 24}, {"PgUp", 8, 24}};
        const std::string open = "Space Down Down Enter";
        auto r = Run(ScriptOf(open, steps));
        SCOPED_TRACE(end[0] == '\n' ? "LF" : end[1] ? "CR LF" : "CR");
        CheckSteps(*this, r, Tokens(open), steps);
        EXPECT_EQ(Row(Pages(r.screen_log)[5], 24), LineText(50));
    }
}

TEST_F(Guide, LongLinesAreCutAndControlBytesShowAsGlyphs) {
    Data("ABOUT.DOC", Join({"About the suite", std::string(100, 'x') + "END", std::string("esc\x1b[2Jred\x07" "bell\x00!", 17),
                            "next line", std::string(60, '-')}));
    auto r = Run("Space Enter Esc Esc Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    auto pages = Pages(r.screen_log);
    ASSERT_GT(pages.size(), 2u);
    EXPECT_EQ(Row(pages[2], 2), std::string(80, 'x'));
    EXPECT_EQ(Row(pages[2], 3), "esc←[2Jred•bell !");
    EXPECT_EQ(Row(pages[2], 4), "next line");
}

TEST_F(Guide, TitlesOf78CharactersOrMoreStartAtColumnOne) {
    // "GVN HELP Viewing - " is 19 characters: titles of 58, 59 and 70.
    struct Case { size_t title; std::string row; };
    const std::string t70(70, 'T');
    const Case cases[] = {
        {58, Centred("GVN HELP Viewing - " + t70.substr(0, 58))},
        {59, "GVN HELP Viewing - " + t70.substr(0, 59)},
        {70, ("GVN HELP Viewing - " + t70).substr(0, 80)},
    };
    for (const Case& cs : cases) {
        Data("ABOUT.DOC", Numbered(t70.substr(0, cs.title), 10));
        auto r = Run("Space Enter Esc Esc Enter");
        ASSERT_EQ(r.status, 0) << r.err;
        auto pages = Pages(r.screen_log);
        ASSERT_GT(pages.size(), 2u);
        EXPECT_EQ(Row(pages[2], 1), cs.row) << cs.title;
    }
}

// ---- refused and missing files -------------------------------------------

TEST_F(Guide, TextsOf99BytesAreRefusedAndKept) {
    std::string t99 = "Ninety-nine\r\n" + std::string(84, '.') + "\r\n";
    std::string t100 = "One hundred\r\n" + std::string(85, '.') + "\r\n";
    ASSERT_EQ(t99.size(), 99u);
    ASSERT_EQ(t100.size(), 100u);
    Data("T99.DOC", t99);
    Data("T100.DOC", t100);
    Docs("index.doc", Join({"The GVN Recipe Suite", Item("VIEW", "Ninety-nine bytes", "T99.DOC"),
                            Item("VIEW", "One hundred bytes", "T100.DOC"), Item("QUIT", "Leave")}));
    auto r = Run("Space Enter Space Down Enter Esc Esc Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    auto pages = Pages(r.screen_log);
    ASSERT_EQ(pages.size(), 8u);
    EXPECT_EQ(Row(pages[2], 12), std::string(19, ' ') + "File zero Length - terminating view TEXT");
    EXPECT_EQ(Trim(Row(pages[3], 1)), kMainTitle);
    EXPECT_EQ(Trim(Row(pages[5], 1)), "GVN HELP Viewing - One hundred");
    EXPECT_EQ(Row(pages[5], 2), std::string(85, '.').substr(0, 80));
    EXPECT_EQ(kit::ReadBytes(c + "/DOCS/DATA/T99.DOC"), t99);  // refused, never deleted
}

TEST_F(Guide, AMissingFileEndsTheHelpWithItsMessage) {
    struct Case { const char* name; const char* keys; size_t page; const char* path; };
    const Case cases[] = {
        {"a text", "Space Enter Enter", 2, "C:\\DOCS\\DATA\\NONE.DOC"},
        {"a menu", "Space Down Enter Enter", 3, "C:\\DOCS\\NONE.MNU"},
        {"the main menu", "Space Enter", 1, "C:\\DOCS\\index.doc"},
        {"the front page", "Enter", 0, "C:\\DOCS\\DATA\\FRNTPAGE.DOC"},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        Docs("index.doc", Join({"The GVN Recipe Suite", Item("VIEW", "Missing text", "NONE.DOC"),
                                Item("MENU", "Missing menu", "NONE.MNU"), Item("QUIT", "Leave")}));
        if (std::string(cs.name) == "the main menu") std::remove((c + "/DOCS/index.doc").c_str());
        if (std::string(cs.name) == "the front page") std::remove((c + "/DOCS/DATA/FRNTPAGE.DOC").c_str());
        auto r = Run(cs.keys);
        ASSERT_EQ(r.status, 0) << r.err;
        auto pages = Pages(r.screen_log);
        ASSERT_EQ(pages.size(), cs.page + 1);
        const std::string& p = pages[cs.page];
        EXPECT_EQ(Row(p, 8), Centred(std::string("The file & or path was not found for ") + cs.path));
        EXPECT_EQ(Row(p, 10), Centred(" was not found in the directory"));
        EXPECT_EQ(Row(p, 12), Centred("Closing Help facility - press a key"));
        EXPECT_EQ(Row(p, 20), RTrim(Centred("   Help file not found - check for proper installation   ")));
        EXPECT_EQ(Row(p, 22), RTrim(Centred("   If installation correct, notify the author of the problem   ")));
    }
}

TEST_F(Guide, AMainMenuUnder100BytesIsRefusedOnceThenTheHelpCloses) {
    Docs("index.doc", Join({"Too short", Item("QUIT", "Leave").substr(0, 30)}));
    ASSERT_LT(kit::ReadBytes(c + "/DOCS/index.doc").size(), 100u);
    auto r = Run("Space Space Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    auto pages = Pages(r.screen_log);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(Trim(Row(pages[1], 12)), "File zero Length - terminating view TEXT");
    EXPECT_EQ(Row(pages[2], 12), Centred("Closing Help facility - press a key"));
    EXPECT_NE(kit::ReadBytes(c + "/DOCS/index.doc"), "");
}

}  // namespace
