// The recipe-titles menu end to end: IMPORTED.IDX from Titles.Qbk, the
// sort, the display copy and listing, and the title viewer.
#include <gtest/gtest.h>

#include <filesystem>

#include "setup/setup.h"
#include "setup/tests/gvsetup_fixture.h"

namespace gvsetup_test {
namespace {

std::string Records(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts) out += Text(t, 61);
    return out;
}

class Titles : public Gvsetup {
protected:
    void SetUp() override {
        Gvsetup::SetUp();
        gvn::ConfigRecord r;
        r.DestDir = "C:\\REC\\CFG_1";
        r.QBookDir = "C:\\QBOOK";
        r.OptUpperCase = 0;
        WriteConfigs({r});
        kit::MakeDirs(C("REC/CFG_1"));
        kit::MakeDirs(C("QBOOK"));
    }
    std::string Dest(const std::string& name) { return C("REC/CFG_1/" + name); }
};

TEST_F(Titles, IndexFromQuikBookSortedAndListed) {
    kit::WriteBytes(C("QBOOK/Titles.Qbk"),
                    Records({"QuikBook title file", "qbook ver 1.00", "two-bean  chili (hot)",
                             "Salt/Pepper Steak", std::string("APPLE\0PIE", 9),
                             std::string(61, 'x')}));
    // Make from Q, confirm the delete of the (empty) index, sort, list.
    const kit::RunResult r = Run("R 1 M Q Y Space S Space R 1 O Q Q");
    ASSERT_EQ(r.status, 0) << r.err;

    const std::string full = "QB" + std::string(59, 'X');
    EXPECT_EQ(kit::ReadBytes(Dest("IMPORTED.IDX")),
              Records({"QBAPPLE PIE", "QBSALT/PEPPER STEAK", "QBTWO-BEAN  CHILI (HOT)", full}));
    EXPECT_FALSE(kit::PathExists(Dest("IMPORTED.SRT")));
    EXPECT_EQ(kit::ReadBytes(Dest("Titles.IDX")),
              Records({"Apple Pie", "Salt/pepper Steak", "Two-Bean Chili (Hot)",
                       "X" + std::string(58, 'x')}));

    const std::string txt = kit::ReadBytes(Dest("IMPORTED.TXT"));
    const std::string head = "Apple Pie\r\nSalt/pepper Steak\r\nTwo-Bean Chili (Hot)\r\nX" +
                             std::string(58, 'x') + "\r\n\r\n GVN Utilities  3.03.28 Session completed on 12-31-2026 @ ";
    ASSERT_EQ(txt.substr(0, head.size()), head);
    const std::string bar = "\xC4";
    std::string trailer = "<<" + bar + bar + ">>" + bar + " 4 <<" + bar + bar + ">>" + bar +
                          "Records" + bar + "Written<<";
    for (int i = 0; i < 27; ++i) trailer += bar;
    trailer += ">>\r\n";
    ASSERT_GE(txt.size(), trailer.size());
    EXPECT_EQ(txt.substr(txt.size() - trailer.size()), trailer);
}

TEST_F(Titles, PrintedNumbersStandBetweenTwoBlanks) {
    gvn::ConfigRecord r;
    r.DestDir = "C:\\REC\\CFG_1";
    WriteConfigs({r, r});
    const kit::RunResult run = Run("R 1 Q C C Esc Q Q", true);
    ASSERT_EQ(run.status, 0) << run.err;
    auto count = [&](const std::string& text) {
        int n = 0;
        for (size_t at = run.screen_log.find(text); at != std::string::npos;
             at = run.screen_log.find(text, at + 1))
            ++n;
        return n;
    };
    // The titles' choice, the titles menu, and the configuration selection.
    EXPECT_EQ(count("There are  2  configurations in the Configuration file"), 2) << run.screen_log;
    EXPECT_EQ(count("If THE number  3  is selected then the"), 1);
    EXPECT_EQ(count("There are currently  0  Recipe Titles in this file"), 1);
}

TEST_F(Titles, SortIgnoresCodesAndAFailedSortKeepsTheIndex) {
    kit::WriteBytes(Dest("IMPORTED.IDX"), Records({"MMZEBRA", "QBAPPLE", "AAMANGO"}));
    ASSERT_EQ(Run("R 1 S Space Q").status, 0);
    EXPECT_EQ(kit::ReadBytes(Dest("IMPORTED.IDX")), Records({"QBAPPLE", "AAMANGO", "MMZEBRA"}));

    // A damaged index (a partial record) is refused by the sort: the index
    // stays byte for byte and the menu says so.
    const std::string damaged = Records({"MMZEBRA", "QBAPPLE"}) + "QBHALF";
    kit::WriteBytes(Dest("IMPORTED.IDX"), damaged);
    const kit::RunResult r = Run("R 1 S Space Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kit::ReadBytes(Dest("IMPORTED.IDX")), damaged);
    EXPECT_NE(r.screen_log.find("IMPORTED.IDX left as it was"), std::string::npos);
    EXPECT_EQ(r.screen_log.find("Sort & file copy completed"), std::string::npos);
}

TEST_F(Titles, QuikBookListWithoutHeaderLeavesIndexAlone) {
    kit::WriteBytes(C("QBOOK/Titles.Qbk"), Records({"no header here", "CHILI"}));
    kit::WriteBytes(Dest("IMPORTED.IDX"), Records({"MMOLD TITLE"}));
    const kit::RunResult r = Run("R 1 M Q Y Space Q Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kit::ReadBytes(Dest("IMPORTED.IDX")), Records({"MMOLD TITLE"}));
    EXPECT_NE(r.screen_log.find("No QBOOK VER record found"), std::string::npos);
}

TEST_F(Titles, OutputRebuildsAStaleDisplayCopy) {
    kit::WriteBytes(Dest("IMPORTED.IDX"), Records({"QBFRESH TITLE", "MM", ""}));
    kit::WriteBytes(Dest("Titles.IDX"), Records({"Stale Title"}));
    ASSERT_EQ(Run("R 1 O Q Q").status, 0);
    EXPECT_EQ(kit::ReadBytes(Dest("Titles.IDX")), Records({"Fresh Title"}));
    EXPECT_EQ(kit::ReadBytes(Dest("IMPORTED.TXT")).substr(0, 13), "Fresh Title\r\n");
}

TEST_F(Titles, DisplayCopyOfOneTitleCanBeViewed) {
    kit::WriteBytes(Dest("IMPORTED.IDX"), Records({"QBONLY ONE"}));
    const kit::RunResult r = Run("R 1 V");  // ends in the viewer
    EXPECT_EQ(r.Row(1), "     1 Only One");
    EXPECT_EQ(r.Row(2).substr(1, 3), "\u2591");  // shaded empty rows
}

TEST_F(Titles, ChoiceCanBeLeftWithEsc) {
    EXPECT_EQ(Run("R Esc Q").status, 0);
}

TEST_F(Titles, MissingTitleBuilderIsSaid) {
    // A bin directory that holds gvsetup alone.
    const std::string bin = C("BIN");
    kit::MakeDirs(bin);
    kit::WriteBytes(bin + "/gvsetup", kit::ReadBytes(kit::BinDir() + "/gvsetup"));
    std::filesystem::permissions(bin + "/gvsetup", std::filesystem::perms::owner_all);
    kit::RunOptions o;
    o.program = "gvsetup";
    o.bin = bin;
    o.keys = "R 1 M M Space Q Q";
    o.drives = "C=" + C("");
    o.cwd = Home("");
    o.screen_log = true;
    const kit::RunResult r = kit::Run(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("GVTITLE is not installed"), std::string::npos);
}

class Viewer : public Titles {
protected:
    void SetUp() override {
        Titles::SetUp();
        std::vector<std::string> recs;
        for (int i = 1; i <= 30; ++i) recs.push_back("QBTITLE " + std::string(i < 10 ? "0" : "") + std::to_string(i));
        kit::WriteBytes(Dest("IMPORTED.IDX"), Records(recs));
    }
};

TEST_F(Viewer, PagingStaysWithinTheFile) {
    // A search for a text every record holds starts at the cursor's record
    // and shows it on row 1: so the cursor's record is seen.
    struct Case {
        const char* keys;
        int first_row;  // the record row 1 shows afterwards
        int cursor;     // the record under the cursor
    } cases[] = {
        {"", 1, 1},
        {"PgDn", 24, 24},
        {"PgDn PgDn", 8, 8},           // a full last page
        {"PgDn PgUp", 1, 1},
        {"Up", 1, 22},                 // on the first page line 1 goes to line 22
        {"PgDn Up", 1, 23},            // onto line 23 of the page above
        {"End End Up", 1, 22},         // the page above would start before record 1
        {"End", 1, 23},
        {"End End", 8, 8},             // on line 23: the last page, the cursor on line 1
        {"End Down", 24, 24},          // End: line 23, Down: next page
        {"PgDn End End", 8, 8},        // a short page's last record stands for line 23
        {"Home Home", 1, 1},
        {"PgDn Down Down Down Down Down Down Down Down", 24, 30},
    };
    auto row = [](int n) { return "     " + std::to_string(n) + " TITLE " + (n < 10 ? "0" : "") + std::to_string(n); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        kit::RunResult r = Run(std::string("R 1 T ") + c.keys);
        EXPECT_EQ(r.Row(1), row(c.first_row));
        EXPECT_NE(r.Row(25).find("(View IMPORTED.IDX) Move * Home * End * PgUp * PgDn"),
                  std::string::npos);
        r = Run(std::string("R 1 T ") + c.keys + " S \"title\" Enter");
        EXPECT_EQ(r.Row(1), row(c.cursor));
    }
}

TEST_F(Viewer, SearchFindsThenAgainResetsToTheFirstRecord) {
    kit::RunResult r = Run("R 1 T S \"title 25\" Enter");
    EXPECT_EQ(r.Row(1), "     25 TITLE 25");
    EXPECT_EQ(r.Row(6), "     30 TITLE 30");
    EXPECT_EQ(r.Row(7).substr(1, 3), "\u2591");

    r = Run("R 1 T S \"title 25\" Enter A Space", true);
    EXPECT_NE(r.screen_log.find("Sorry - Search string not found! ** Reseting to record #1"),
              std::string::npos);
    EXPECT_EQ(r.Row(1), "     1 TITLE 01");

    // The whole record is searched, its code included.
    r = Run("R 1 T PgDn S \"QB\" Enter");
    EXPECT_EQ(r.Row(1), "     24 TITLE 24");
}

TEST(TitleText, SqueezeAndCaseRule) {
    struct Case {
        const char* in;
        bool upper;
        const char* out;
    } cases[] = {
        {"TWO-BEAN  CHILI (HOT)", false, "Two-Bean Chili (Hot)"},
        {"SALT/PEPPER", false, "Salt/pepper"},
        {"MOM'S *BEST* PIE", false, "Mom's *best* Pie"},
        {"\"QUOTED\" STEW", false, "\"Quoted\" Stew"},
        {"two-bean  chili", true, "TWO-BEAN CHILI"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gvsetup::DisplayCase(gvsetup::SqueezeBlanks(c.in), c.upper), c.out) << c.in;
}

}  // namespace
}  // namespace gvsetup_test
