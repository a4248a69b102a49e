/*
 * Checks the configuration records, colour groups, path helpers, screen messages and small record
 * formats against exact bytes and exact screen cells. Tests that touch files use a fixture that
 * maps C: to a temporary directory and starts the host's DOS layer on it; the others need no
 * drive. Record layouts are compared with literal bytes, so a moved field shows here even when
 * reading and writing still agree with each other. Screen tests draw through the library and read
 * the row back cell by cell.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/config.h"
#include "common/dosutil.h"
#include "common/records.h"
#include "common/screen.h"
#include "host/errors.h"
#include "host/video.h"
#include "tests/kit/kit.h"

namespace host::detail {
void InitDos();
}

namespace {

// A C: drive in a temporary directory, current directory C:\GVN.
class Drive : public ::testing::Test {
protected:
    // The order matters: C:\GVN is made before it becomes the current directory, and both the
    // drive map and the current directory are in place by the time InitDos runs.
    void SetUp() override {
        kit::MakeDirs(c / "GVN");
        ::setenv("GVN_DRIVES", ("C=" + c.path()).c_str(), 1);
        std::filesystem::current_path(c / "GVN");
        host::detail::InitDos();
    }
    // Runs before the fixture's members are destroyed, so the process has left the temporary
    // directory by the time `c` goes.
    void TearDown() override { std::filesystem::current_path("/"); }
    kit::TempDir c;
};

// Four bytes in file order, so a mismatch shows the stored bytes. The casts keep a byte such as
// 0x80 from being sign-extended and printed as FFFFFF80.
std::string Hex4(const std::string& b, size_t off) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X %02X %02X %02X", (unsigned char)b[off], (unsigned char)b[off + 1],
                  (unsigned char)b[off + 2], (unsigned char)b[off + 3]);
    return buf;
}

TEST(ConfigRecord, DefaultsByteForByte) {
    std::string b = gvn::ConfigRecord{}.Write();
    ASSERT_EQ(b.size(), 388u);
    EXPECT_EQ(b.substr(0, 20), "C:\\M                ");
    EXPECT_EQ(b.substr(20, 20), "C:\\REC\\CFG_#        ");
    EXPECT_EQ(b.substr(40, 20), "C:\\GVN_OUT          ");
    EXPECT_EQ(b.substr(60, 20), "C:\\QBOOK            ");
    EXPECT_EQ(b.substr(80, 20), "C:\\MM               ");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.substr(100 + 20 * i, 20), "N/A                 ");
    EXPECT_EQ(b.substr(200, 20), "LIST                ");
    // The spare block is raw bytes and defaults to zeros, unlike the text fields around it, which
    // are filled with blanks.
    EXPECT_EQ(b.substr(220, 40), std::string(40, '\0'));
    // Bytes 260 to 311 are the 12-byte reserved field and the 40-byte delete mark, both empty by
    // default.
    EXPECT_EQ(b.substr(260, 52), std::string(52, ' '));
    const int flags[13] = {0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1};
    // 1.0 is 0x3F800000 as a single, stored low byte first as 00 00 80 3F. The last flag lies at
    // 312 + 4 * 12 = 360, right before the colours at 364.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(Hex4(b, 312 + 4 * i), flags[i] ? "00 00 80 3F" : "00 00 00 00") << i;
    const float colors[6] = {56, 7, 63, 56, 40, 63};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(gvn::GetSingle(b, 364 + 4 * i), colors[i]);
    EXPECT_EQ(gvn::ConfigRecord::Read(b), gvn::ConfigRecord{});
}

TEST(ConfigRecord, ZerosReadAsEmptyWithFlagsOff) {
    // The struct's defaults must not show through: DestDir defaults to a path and OptSaveSource
    // and OptSaveErrors to 1, yet a zero record gives an empty text and flags off.
    auto r = gvn::ConfigRecord::Read(std::string(388, '\0'));
    EXPECT_EQ(r.SourceDir, "");
    EXPECT_EQ(r.DestDir, "");
    EXPECT_FALSE(gvn::FlagOn(r.OptSaveSource));
    EXPECT_FALSE(gvn::FlagOn(r.OptSaveErrors));
    EXPECT_EQ(r.Colors.MainFore, 0);
}

TEST_F(Drive, CountsAndReadsRecords) {
    gvn::ConfigRecord a, b;
    b.DestDir = "C:\\REC\\CFG_2";
    gvn::WriteConfig("GVN_CFG.CFG", 1, a);
    gvn::WriteConfig("GVN_CFG.CFG", 2, b);
    // With two records stored, 3 is the highest number a write may use.
    EXPECT_THROW(gvn::WriteConfig("GVN_CFG.CFG", 4, b), host::RuntimeError);  // no gaps
    EXPECT_EQ(gvn::ConfigCount("GVN_CFG.CFG"), 2);
    // The refused write has not grown the file.
    EXPECT_EQ(kit::ReadBytes(c / "GVN/GVN_CFG.CFG").size(), 2u * 388);
    EXPECT_EQ(gvn::ReadConfig("GVN_CFG.CFG", 2).DestDir, "C:\\REC\\CFG_2");
    EXPECT_EQ(gvn::ConfigCount("MISSING.CFG"), 0);
}

TEST_F(Drive, RemovingConfiguration2Of3) {
    for (int i = 1; i <= 3; ++i) {
        gvn::ConfigRecord r;
        r.DestDir = "C:\\REC\\CFG_" + std::to_string(i);
        gvn::WriteConfig("GVN_CFG.CFG", i, r);
    }
    // Record 2 is dropped and record 3 moves down to number 2, so configuration numbers above the
    // removed one change.
    EXPECT_EQ(gvn::RemoveConfig("GVN_CFG.CFG", "GVN_CFG.old", 2), 2);
    EXPECT_EQ(gvn::ConfigCount("GVN_CFG.CFG"), 2);
    EXPECT_EQ(gvn::ReadConfig("GVN_CFG.CFG", 2).DestDir, "C:\\REC\\CFG_3");
    // The backup is copied after the mark is written and before the pack, so it keeps all three
    // records with the second one marked.
    EXPECT_EQ(gvn::ConfigCount("GVN_CFG.old"), 3);
    EXPECT_EQ(gvn::ReadConfig("GVN_CFG.old", 2).DeleteMark, "DELETED");
    EXPECT_EQ(gvn::ReadConfig("GVN_CFG.old", 1).DeleteMark, "");

    // A mark inside a longer text is dropped by the next removal too.
    gvn::ConfigRecord odd = gvn::ReadConfig("GVN_CFG.CFG", 1);
    odd.DeleteMark = "was DELETED once";
    gvn::WriteConfig("GVN_CFG.CFG", 1, odd);
    // Two records go at once: number 2 because it was asked for, number 1 because its text holds
    // the mark. Nothing is left, and 0 is returned.
    EXPECT_EQ(gvn::RemoveConfig("GVN_CFG.CFG", "GVN_CFG.old", 2), 0);
}

TEST_F(Drive, AFailedBackupKeepsTheFile) {
    gvn::WriteConfig("GVN_CFG.CFG", 1, gvn::ConfigRecord{});
    gvn::WriteConfig("GVN_CFG.CFG", 2, gvn::ConfigRecord{});
    // The backup cannot be written: its name is taken by a directory.
    kit::MakeDirs(c / "GVN/GVN_CFG.old/x");
    // The error comes before the file is rebuilt, so both records stay, and so does the mark that
    // was already written.
    EXPECT_THROW(gvn::RemoveConfig("GVN_CFG.CFG", "GVN_CFG.old", 2), host::RuntimeError);
    EXPECT_EQ(gvn::ConfigCount("GVN_CFG.CFG"), 2);
    EXPECT_EQ(gvn::ReadConfig("GVN_CFG.CFG", 2).DeleteMark, "DELETED");
}

TEST_F(Drive, ColorGroupsAreMadeWhenMissing) {
    auto groups = gvn::ReadColorGroups("COLORS.GVN");
    // The missing file is written with one default group before it is read; six singles of four
    // bytes make the 24 bytes.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0], gvn::ColorSet{});
    EXPECT_EQ(kit::ReadBytes(c / "GVN/COLORS.GVN").size(), 24u);
}

TEST_F(Drive, FileExistsAndMakePath) {
    // The result is -1 for found and 0 for not found, and a directory counts as found.
    EXPECT_EQ(gvn::FileExists("C:\\GVN"), -1);
    EXPECT_EQ(gvn::FileExists(""), 0);
    EXPECT_EQ(gvn::FileExists("C:\\GVN\\*.TXT"), 0);
    EXPECT_EQ(gvn::FileExists("C:\\GVN\\*.*"), -1);  // "." and ".." are there, as on DOS
    EXPECT_EQ(gvn::CurrentDrive(), "C:\\");
    EXPECT_EQ(gvn::CurrentDir(), "GVN");
    auto r = gvn::MakePath("C:\\REC\\CFG_1", false);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.made, "C:\\REC\\CFG_1");
    EXPECT_TRUE(std::filesystem::is_directory(c / "REC/CFG_1"));
    kit::WriteBytes(c / "REC/FILE", "x");
    // A plain file stands where a directory is needed, so the path cannot be made, and `failed`
    // carries the path asked for.
    r = gvn::MakePath("C:\\REC\\FILE\\SUB", false);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failed, "C:\\REC\\FILE\\SUB");
    r = gvn::MakePath("\\OUT\\A", false);  // from the root of the current drive
    EXPECT_TRUE(std::filesystem::is_directory(c / "OUT/A"));
}

TEST(FindHomeDir, FindsTheLastGvn) {
    // The last GVN in the path wins, so C:\GVN\GVN\DATA gives the inner directory. Case is ignored
    // in the search and the home comes back in upper case.
    struct Case { const char* start; bool found; const char* home; } cases[] = {
        {"C:\\GVN\\DATA", true, "C:\\GVN"},   {"C:\\GVN", true, "C:\\GVN"},
        {"C:\\GVN\\GVN\\DATA", true, "C:\\GVN\\GVN"}, {"C:\\", false, ""},
        {"d:\\tools\\gvn", true, "D:\\TOOLS\\GVN"},
    };
    for (const auto& c : cases) {
        auto h = gvn::FindHomeDir(c.start);
        EXPECT_EQ(h.found, c.found) << c.start;
        EXPECT_EQ(h.home, c.home) << c.start;
        if (h.found) {
            EXPECT_EQ(h.sort_utility, std::string(c.home) + "\\RPSORT.COM");
        }
    }
}

// Position 0 of the string is column 1, so a find result is always one less than the screen
// column.
std::string Row(int r) {
    std::string out;
    for (int col = 1; col <= 80; ++col) out += static_cast<char>(host::GetCell(0, r, col).ch);
    return out;
}

TEST(Screen, SchemesAndCentredMessages) {
    gvn::Ui ui;
    host::Color(3, 2);
    // Scheme 0 leaves the colours alone but is still recorded in `ui`.
    gvn::SetScheme(ui, 0);
    EXPECT_EQ(host::ForeColor(), 3);  // unchanged
    EXPECT_EQ(ui.scheme, 0);
    gvn::SetScheme(ui, 9);
    EXPECT_EQ(host::ForeColor(), 14);
    EXPECT_EQ(host::BackColor(), 1);
    gvn::Ui setup;
    setup.schemes = &gvn::kSetupSchemes;
    setup.center = gvn::CenterStyle::kSetup;
    // The same scheme number gives other colours through the setup table: 7 on 6 here, against 14
    // on 1 above.
    gvn::SetScheme(setup, 9);
    EXPECT_EQ(host::ForeColor(), 7);
    EXPECT_EQ(host::BackColor(), 6);
    gvn::SetScheme(setup, -1);
    EXPECT_EQ(host::ForeColor(), 15);

    gvn::SetScheme(ui, -1);
    host::Color(4, 2);
    // The start is 40 less half the length, with halves going to the even column: 25 characters
    // give 27.5 and so column 28, while 27 characters give 26.5 and so column 26.
    gvn::CenterMsg(ui, 12, std::string(25, 'x'));
    EXPECT_EQ(Row(12).find('x'), 27u);  // column 28
    EXPECT_EQ(host::ForeColor(), 15);    // scheme -1 restored: the frame colours stay
    gvn::CenterMsg(ui, 12, std::string(27, 'y'));
    EXPECT_EQ(Row(12).find('y'), 25u);  // column 26

    host::PutText(12, 1, std::string(80, '#'));
    // An empty message clears the inside of the row. The default style blanks columns 3 to 78, the
    // setup style 3 to 79, and the marks outside show the limits.
    gvn::CenterMsg(ui, 12, "");
    EXPECT_EQ(Row(12), "##" + std::string(76, ' ') + "##");
    host::PutText(12, 1, std::string(80, '#'));
    gvn::CenterMsg(setup, 12, "");
    EXPECT_EQ(Row(12), "##" + std::string(77, ' ') + "#");

    std::string t75(75, 'z');
    // From 72 characters on, the default style cuts to 70 and prints from column 4.
    gvn::CenterMsg(ui, 13, t75);
    EXPECT_EQ(t75.size(), 70u);  // the caller's text is cut
    EXPECT_EQ(Row(13).find('z'), 3u);
    std::string s75(75, 'w');
    // The setup style leaves the 75 characters whole and centres them: 40 - 37.5 = 2.5, which goes
    // to the even column 2.
    gvn::CenterMsg(setup, 14, s75);
    EXPECT_EQ(s75.size(), 75u);
    EXPECT_EQ(Row(14).find('w'), 1u);  // column 2

    gvn::CenterMsg(ui, 1, "T");
    // On row 1 the corners stand at columns 2 and 79 around the message; once DrawFrame has run,
    // the row equals FrameTop instead.
    EXPECT_EQ(Row(1)[1], '\xC9');
    EXPECT_EQ(Row(1)[78], '\xBB');
    EXPECT_EQ(Row(1)[39], 'T');
    gvn::DrawFrame(ui);
    EXPECT_EQ(Row(1), gvn::FrameTop());
    EXPECT_EQ(Row(24), gvn::FrameBottom());
    EXPECT_EQ(Row(12).front(), '\xBA');
    EXPECT_EQ(Row(12).back(), '\xBA');
}

TEST(Screen, CentredOverTheRowsWholeFrameLine) {
    gvn::Ui ui;
    ui.center = gvn::CenterStyle::kFrameRow;
    gvn::SetScheme(ui, 7);
    struct Case {
        int row;
        // In the third case "ab" starts at column 40 - 1 = 39, after the border and 37 blanks. In
        // the last, 75 characters are cut to 70 from column 4, which leaves six blanks before the
        // right border.
        std::string text, want;
    } cases[] = {
        {1, "T", gvn::FrameTop().substr(0, 39) + "T" + gvn::FrameTop().substr(40)},
        {25, "", gvn::FrameBottom()},
        {12, "ab", "\xBA" + std::string(37, ' ') + "ab" + std::string(39, ' ') + "\xBA"},
        {13, std::string(75, 'z'), "\xBA  " + std::string(70, 'z') + "      \xBA"},
    };
    for (Case& c : cases) {
        // The row is filled with marks first, so a cell the message fails to overwrite shows up in
        // the comparison.
        host::PutText(c.row, 1, std::string(80, '#'));
        gvn::CenterMsg(ui, c.row, c.text);
        EXPECT_EQ(Row(c.row), c.want) << c.row;
        EXPECT_EQ(ui.scheme, 7);
    }
    EXPECT_EQ(gvn::FrameRowText(12).size(), 80u);
}

TEST(Records, TitleIndexAndDatedNames) {
    gvn::TitleIndexRecord t{"MM", "CHOCOLATE CAKE"};
    std::string b = t.Write();
    // Two characters of prefix and a 59-character title: 14 used here and 45 blanks.
    EXPECT_EQ(b.size(), 61u);
    EXPECT_EQ(b, "MMCHOCOLATE CAKE" + std::string(45, ' '));
    EXPECT_EQ(gvn::TitleIndexRecord::Read(b).TitleKey, "CHOCOLATE CAKE");
    // Month and day follow the prefix, and the last two digits of the year become the extension.
    EXPECT_EQ(gvn::DatedName("MM__", "12-25-2026"), "MM__1225.26");
    // Words are stored in upper case, padded to 40 characters.
    EXPECT_EQ(gvn::WriteWeedWord("ham"), "HAM" + std::string(37, ' '));
}

TEST_F(Drive, FileListRefusesPathsItCannotHold) {
    gvn::WriteFileList("FILES.LST", {"C:\\M\\A.TXT", "C:\\M\\B.TXT"});
    // Two records of 76 bytes each, which is why the 77-character path below is refused.
    EXPECT_EQ(kit::ReadBytes(c / "GVN/FILES.LST").size(), 152u);
    EXPECT_EQ(gvn::ReadFileList("FILES.LST"), (std::vector<std::string>{"C:\\M\\A.TXT", "C:\\M\\B.TXT"}));
    EXPECT_THROW(gvn::WriteFileList("FILES.LST", {std::string(77, 'a')}), host::RuntimeError);
    EXPECT_EQ(kit::ReadBytes(c / "GVN/FILES.LST").size(), 152u);  // the old list is untouched
}

TEST_F(Drive, FileListCountsWholeRecords) {
    EXPECT_EQ(gvn::FileListCount("FILES.LST"), 0);
    EXPECT_FALSE(kit::PathExists(c / "GVN/FILES.LST"));  // counting makes no list
    gvn::WriteFileList("FILES.LST", {"C:\\M\\A.TXT", "C:\\M\\B.TXT"});
    EXPECT_EQ(gvn::FileListCount("FILES.LST"), 2);
}

}  // namespace
