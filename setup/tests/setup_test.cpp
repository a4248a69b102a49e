// GVSETUP end to end: configuration file, editor, removal, drive change and
// the output directories, driven by key scripts.
#include <gtest/gtest.h>

#include "setup/tests/gvsetup_fixture.h"

namespace gvsetup_test {
namespace {

// SetUp makes only the GVN directory, so neither GVN_CFG.CFG nor COLORS.GVN exists when the
// utility starts. AcceptFrom(1) then presses Enter on all 23 editor items, so the stored bytes are
// the defaults alone.
TEST_F(Gvsetup, FirstRunCreatesDefaultRecordColourGroupAndShowsMainMenu) {
    // Y: colours; x: not custom, so the (missing) colour groups are made.
    const kit::RunResult r = Run("Y x" + AcceptFrom(1));
    ASSERT_EQ(r.status, 0) << r.err;

    // The expected record is built by hand and not with ConfigRecord::Write, so a change in the
    // byte layout shows up here. The ten names of 20 bytes fill offsets 0 to 199.
    std::string want = Text("C:\\M", 20) + Text("C:\\REC\\CFG_#", 20) + Text("C:\\GVN_OUT", 20) +
                       Text("C:\\QBOOK", 20) + Text("C:\\MM", 20);
    for (int i = 0; i < 5; ++i) want += Text("N/A", 20);
    // LIST stands at offset 200, then 40 spare bytes at 220 that are zeros, not blanks. The blank
    // fields of 12 and 40 bytes start at 260 and 272 and bring the record to offset 312.
    want += Text("LIST", 20) + std::string(40, '\0') + Text("", 12) + Text("", 40);
    // Flags are stored as four-byte singles: 13 of them take offsets 312 to 363, and the six
    // colours that follow take 364 to 387, which completes the 388 bytes.
    for (float f : {0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1}) want += Single(f);
    for (float c : {56, 7, 63, 56, 40, 63}) want += Single(c);
    EXPECT_EQ(Cfg(), want);

    // The new group file holds one group, the same six singles as the record's colours, 24 bytes
    // in all.
    std::string colours;
    for (float c : {56, 7, 63, 56, 40, 63}) colours += Single(c);
    EXPECT_EQ(kit::ReadBytes(Home("COLORS.GVN")), colours);

    // The rows are read after the closing Q, so the main menu must still be on the screen when the
    // program has ended.
    EXPECT_NE(r.Row(1).find(" GVN Utilities  3.03.28 "), std::string::npos);
    EXPECT_NE(r.Row(4).find("Main Menu - Select an ITEM in the ( )"), std::string::npos);
    const char* items[] = {"(C)onfiguration MENU", "(L)ist - Shell to LIST",
                           "(M)ake output directories for GVN!",
                           "(P)ack/DELETE single record from configuration file",
                           "(R)ecipe Titles MENU", "(Q)uit to GVN Control center"};
    // The items stand on every second row, 8 to 18, and start at index 26. Only the item's own
    // length is compared, so whatever follows it on the row does not matter.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.Row(8 + 2 * i).substr(26, std::string(items[i]).size()), items[i]);
}

TEST_F(Gvsetup, AppendedSecondConfigurationIsEditedWithRefusals) {
    // Record 1 gets values that differ from the defaults, so the checks below can tell what a new
    // record takes over from it (colours and spare bytes) from what it does not (the names to look
    // for).
    gvn::ConfigRecord one;
    one.Colors = {1, 2, 3, 4, 5, 6};
    one.SpareBlock = std::string(40, 'S');
    one.LookForNames = {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE"};
    WriteConfigs({one});

    // With one record on file, 2 is the highest number accepted and means a new record; 3 and x
    // are refused. After each bad directory, Space leaves the message and the flow begins again at
    // the colour question, hence the repeated N and the source directory typed anew.
    const std::string keys =
        "C C 3 x 2 N "                                 // selection: refusals, then 2 appended
        "Ctrl-Y \"c:\\mail\\\" Enter Space N "          // trailing backslash: start over
        "Ctrl-Y \"c:\\mail\" Enter Ctrl-Y \"\\rec\" Enter Space N "  // no drive: start over
        "Ctrl-Y \"c:\\mail\" Enter Ctrl-Y \"d:\\rec\\cfg_2\" Enter "
        "Ctrl-Y \"work\" Enter Ctrl-Y \"d:\\work\" Enter Enter Enter Ctrl-Y \"vde.exe\" Enter "
        "X C C Enter Enter X C Enter "                 // options 7-13
        "C Enter Enter C Enter "                       // options 14-18
        "Ctrl-Y \"ab\" Enter Ctrl-Y \"john smith\" Enter Enter Enter Enter "
        "Enter Q";
    const kit::RunResult r = Run(keys, true);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* msg : {"Number selected was out of acceptable range for this function.",
                            "NUMBER TOO HIGH OR TOO LOW ** SELECT FROM LIST BELOW:",
                            "The trailing BackSlash caused an error - Please eliminate!",
                            "Drive not defined - please re enter"})
        EXPECT_NE(r.screen_log.find(msg), std::string::npos) << msg;

    const std::string cfg = Cfg();
    ASSERT_EQ(cfg.size(), 2u * 388);
    EXPECT_EQ(cfg.substr(0, 388), one.Write());  // record 1 untouched
    // Everything was typed in lower case and is stored in upper case. The last two directories
    // were accepted with Enter and keep their defaults.
    EXPECT_EQ(RecordField(cfg, 2, 0, 100), Text("C:\\MAIL", 20) + Text("D:\\REC\\CFG_2", 20) +
                                               Text("D:\\WORK", 20) + Text("C:\\QBOOK", 20) +
                                               Text("C:\\MM", 20));
    // The two-letter entry "ab" is not kept: the first name is stored as N/A, while "john smith"
    // in the second place is.
    EXPECT_EQ(RecordField(cfg, 2, 100, 100), Text("N/A", 20) + Text("JOHN SMITH", 20) +
                                                 Text("N/A", 20) + Text("N/A", 20) + Text("N/A", 20));
    // The program was typed as "vde.exe"; the extension is dropped before it is stored.
    EXPECT_EQ(RecordField(cfg, 2, 200, 20), Text("VDE", 20));
    EXPECT_EQ(RecordField(cfg, 2, 220, 40), std::string(40, 'S'));  // record 1's spare bytes
    std::string flags;
    // weed, source, dup, stripped, names, upper, free, colorflag, qb, mm, err, poster, cats
    for (float f : {1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1}) flags += Single(f);
    EXPECT_EQ(RecordField(cfg, 2, 312, 52), flags);
    std::string colours;
    for (float c : {1, 2, 3, 4, 5, 6}) colours += Single(c);
    // The script answers N to the colours, so the new record carries record 1's six values, not
    // the default set.
    EXPECT_EQ(RecordField(cfg, 2, 364, 24), colours);
}

TEST_F(Gvsetup, ColoursFromCustomKeysOrAGroup) {
    // Three groups of six singles, 72 bytes. All values in a group are equal, so the stored
    // colours show which group was taken.
    std::string groups;
    for (float c : {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3}) groups += Single(c);
    struct Case {
        const char* keys;
        gvn::ColorSet want;
    } cases[] = {
        {"C Up Esc", {1, 7, 63, 56, 40, 63}},                  // 63 + 1 wraps to 1
        {"C Down Right F6 F7 PgUp Ctrl-PgDn Esc", {62, 8, 62, 57, 41, 62}},
        {"C Esc", {63, 7, 63, 56, 40, 63}},
        {"x Down Down Down Enter", {3, 3, 3, 3, 3, 3}},       // the count stops at group 3
        {"x Down Up Up Enter", {1, 1, 1, 1, 1, 1}},
    };
    // In the second case each key moves one colour by one step: Down takes 63 to 62, Right 7 to 8,
    // F6 63 to 62, F7 56 to 57, PgUp 40 to 41 and Ctrl-PgDn 63 to 62. Esc ends the custom keys and
    // keeps the changes.
    for (const Case& c : cases) {
        gvn::ConfigRecord one;
        one.Colors = {63, 7, 63, 56, 40, 63};
        // Each run stores its colours in record 1, so the file is written again for every case;
        // otherwise a case would start from the result of the one before.
        WriteConfigs({one});
        kit::WriteBytes(Home("COLORS.GVN"), groups);
        const kit::RunResult r = Run(std::string("C C 1 Y ") + c.keys + AcceptFrom(1));
        ASSERT_EQ(r.status, 0) << c.keys << r.err;
        EXPECT_EQ(RecordField(Cfg(), 1, 364, 24), c.want.Write()) << c.keys;
        // Neither custom colours nor the choice of a group may alter a group file that already
        // exists.
        EXPECT_EQ(kit::ReadBytes(Home("COLORS.GVN")), groups);
    }
}

TEST_F(Gvsetup, ViewShowsChosenConfigurationsUntilNotSpace) {
    std::vector<gvn::ConfigRecord> recs(2);
    recs[1].DestDir = "C:\\REC\\SECOND";
    recs[1].LookForNames[0] = "JOHN SMITH";
    WriteConfigs(recs);
    const std::string before = Cfg();
    // 3 is refused: the view never makes a configuration.
    const kit::RunResult r = Run("C V 3 2 Space 1 Q Q Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Cfg(), before);
    for (const char* text : {"NUMBER TOO HIGH OR TOO LOW ** SELECT FROM LIST BELOW:",
                             "2 . The DESTINATION Drive:\\Directory  C:\\REC\\SECOND",
                             "19 . First Name to LOOK FOR         JOHN SMITH",
                             "Space Bar to do another OR Type Q - KEY YO EXIT"})
        EXPECT_NE(r.screen_log.find(text), std::string::npos) << text;
}

TEST_F(Gvsetup, QuitRemovesTheFileList) {
    WriteConfigs({gvn::ConfigRecord{}});
    kit::WriteBytes(Home("FILES.LST"), std::string(76, ' '));
    ASSERT_EQ(Run("Q").status, 0);
    EXPECT_FALSE(kit::PathExists(Home("FILES.LST")));
}

TEST_F(Gvsetup, RemovingSecondOfThreeKeepsBackupWithMark) {
    std::vector<gvn::ConfigRecord> recs(3);
    // Distinct destinations make the records tell apart, so the checks prove which one was removed
    // and that the order of the others holds.
    for (int i = 0; i < 3; ++i) recs[i].DestDir = "C:\\REC\\CFG_" + std::to_string(i + 1);
    WriteConfigs(recs);
    const kit::RunResult r = Run("P 2 Q");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string cfg = Cfg();
    ASSERT_EQ(cfg.size(), 2u * 388);
    EXPECT_EQ(cfg.substr(0, 388), recs[0].Write());
    EXPECT_EQ(cfg.substr(388), recs[2].Write());
    const std::string old = kit::ReadBytes(Home("GVN_CFG.old"));
    ASSERT_EQ(old.size(), 3u * 388);
    // The mark goes into the 40-byte field at offset 272, which is blank in a default record. Only
    // the backup carries it; the new file simply lacks the record.
    EXPECT_EQ(RecordField(old, 2, 272, 40), Text("DELETED", 40));
    EXPECT_EQ(RecordField(old, 3, 0, 388), recs[2].Write());
}

TEST_F(Gvsetup, RemovalWithZeroOrTooHighChangesNothing) {
    std::vector<gvn::ConfigRecord> recs(2);
    WriteConfigs(recs);
    const std::string before = Cfg();
    // 5 is beyond the two records and the prompt stays open; 0 then leaves it, and Q quits from
    // the main menu. No backup may appear, since nothing was removed.
    ASSERT_EQ(Run("P 5 0 Q").status, 0);
    EXPECT_EQ(Cfg(), before);
    EXPECT_FALSE(kit::PathExists(Home("GVN_CFG.old")));
}

TEST_F(Gvsetup, DriveChangeRewritesOnlyDirectoriesThatNameADrive) {
    std::vector<gvn::ConfigRecord> recs(2);
    recs[0].SourceDir = "\\MAIL";
    recs[0].LookForNames[0] = "JOHN SMITH";
    recs[1].QBookDir = "";
    recs[1].ColorFlag = 0;
    WriteConfigs(recs);
    // The drive is typed as a lower-case d and must be stored as D.
    const kit::RunResult r = Run("C D d Space Q Q");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string cfg = Cfg();
    ASSERT_EQ(cfg.size(), 2u * 388);
    // The expected records start as copies, so any field not named below must come back unchanged:
    // the name to look for, the source without a drive and the empty QBookDir. The colour flag is
    // different: record 2 had 0 and comes back with 1.
    gvn::ConfigRecord want0 = recs[0], want1 = recs[1];
    want0.DestDir = "D:\\REC\\CFG_#";
    want0.WorkDir = "D:\\GVN_OUT";
    want0.QBookDir = "D:\\QBOOK";
    want0.MealMasterDir = "D:\\MM";
    want1.SourceDir = "D:\\M";
    want1.DestDir = "D:\\REC\\CFG_#";
    want1.WorkDir = "D:\\GVN_OUT";
    want1.MealMasterDir = "D:\\MM";
    want1.ColorFlag = 1;
    EXPECT_EQ(cfg.substr(0, 388), want0.Write());  // "\MAIL" keeps the current drive
    EXPECT_EQ(cfg.substr(388), want1.Write());
}

TEST_F(Gvsetup, DriveChangeRefusals) {
    struct Case {
        int records;
        const char* key;
    } cases[] = {{1, "D"}, {2, "Z"}, {2, "Enter"}};
    // D is the drive the test above accepts with two records, so the first case shows that a file
    // with a single record is refused whatever the drive.
    for (const Case& c : cases) {
        WriteConfigs(std::vector<gvn::ConfigRecord>(c.records));
        const std::string before = Cfg();
        ASSERT_EQ(Run(std::string("C D ") + c.key + " Q Q").status, 0) << c.key;
        EXPECT_EQ(Cfg(), before) << c.key;
    }
}

TEST_F(Gvsetup, MakeDirectoriesForEveryDestinationAndRecordOnesWorkTree) {
    std::vector<gvn::ConfigRecord> recs(2);
    recs[0].DestDir = "C:\\REC\\CFG_1";
    recs[1].DestDir = "C:\\REC\\CFG_2";
    recs[1].WorkDir = "C:\\OTHER";
    WriteConfigs(recs);
    // C:\REC does not exist beforehand, so the parent level has to be made before CFG_1 and CFG_2.
    const kit::RunResult r = Run("M Space Q");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* d : {"REC/CFG_1", "REC/CFG_2", "GVN_OUT/SPLIT/ZIP", "GVN_OUT/SPLIT/WORK",
                          "GVN_OUT/WEEDED", "GVN_OUT/DATA", "GVN_OUT/FIXES", "GVN_OUT/Tag_ORG"})
        EXPECT_TRUE(kit::PathExists(C(d))) << d;
    EXPECT_FALSE(kit::PathExists(C("OTHER")));
}

TEST_F(Gvsetup, MakeDirectoriesReportsALevelThatCannotBeMade) {
    std::vector<gvn::ConfigRecord> recs(1);
    recs[0].DestDir = "C:\\REC\\CFG_1";
    WriteConfigs(recs);
    // A plain file named REC blocks the first level of C:\REC\CFG_1. The failure is reported on
    // the screen, the exit status stays 0 and the file keeps its contents.
    kit::WriteBytes(C("REC"), "a file in the way");
    const kit::RunResult r = Run("M Space Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("Could not make"), std::string::npos);
    EXPECT_EQ(kit::ReadBytes(C("REC")), "a file in the way");
}

TEST_F(Gvsetup, DamagedFileIsReadButNeverWritten) {
    // A file of 1.5 records: the utility reads the whole record, refuses
    // to write and leaves the bytes alone.
    std::string bytes = std::string(388, '\0') + std::string(194, 'x');
    // 582 bytes are one whole record of 388 and a remainder of 194, so number 1 names an existing
    // record and is not out of range.
    kit::WriteBytes(Home("GVN_CFG.CFG"), bytes);
    const kit::RunResult r = Run("P 1 Space Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Cfg(), bytes);
    EXPECT_NE(r.screen_log.find("GVN_CFG.CFG is damaged"), std::string::npos);
}

}  // namespace
}  // namespace gvsetup_test
