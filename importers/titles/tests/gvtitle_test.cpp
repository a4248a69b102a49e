// GVTITLE end to end: the binary runs headless on a temporary drive and
// drives the real gvpick.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/config.h"
#include "tests/kit/kit.h"

namespace fs = std::filesystem;

namespace {

// Builds a small drive C in a temporary directory, runs gvtitle on it with scripted keys, and
// compares the bytes of IMPORTED.IDX and the texts shown. The GvTitle fixture prepares three
// configurations with a destination each and a shared list directory, and its helpers read and
// write the index of a numbered configuration. The tests cover adding, rebuilding, the early ends
// that must leave the index alone, and lists that cannot be read. The last one hands the finished
// index to gvreap and checks its effect there.
std::string Text(const std::vector<std::string>& lines) { return kit::CrLfText(lines); }

// Gives one 61-byte index record, padded with blanks. The text must not be longer than 61
// characters, or the unsigned subtraction wraps round to a huge count.
std::string Rec(const std::string& text) { return text + std::string(61 - text.size(), ' '); }

int Count(const std::string& hay, const std::string& needle) { return kit::CountOf(hay, needle); }

class GvTitle : public ::testing::Test {
protected:
    kit::TempDir tmp;
    std::string c = tmp / "c";
    // Configuration n is cfgs[n - 1]. A change here reaches the program after WriteConfig has been
    // called again.
    std::vector<gvn::ConfigRecord> cfgs;

    void SetUp() override {
        for (const char* d : {"GVN", "MM", "REC/CFG_1", "REC/CFG_2", "REC/CFG_3"}) kit::MakeDirs(c + "/" + d);
        for (int n = 1; n <= 3; ++n) {
            gvn::ConfigRecord r;
            r.DestDir = "C:\\REC\\CFG_" + std::to_string(n);
            r.MealMasterDir = "C:\\MM";
            cfgs.push_back(r);
        }
        WriteConfig();
    }
    void WriteConfig() {
        std::string bytes;
        for (const auto& r : cfgs) bytes += r.Write();
        kit::WriteBytes(c + "/GVN/GVN_CFG.CFG", bytes);
    }
    // The default bin runs the built program; a test that passes a directory runs the copy it put
    // there. The screen log is on because some messages are cleared before the final screen.
    kit::RunResult Run(const std::string& tail, const std::string& keys, const std::string& bin = "") {
        kit::RunOptions o;
        o.program = "gvtitle";
        o.bin = bin;
        o.tail = tail;
        o.keys = keys;
        o.drives = "C=" + c;
        o.cwd = c + "/GVN";
        o.screen_log = true;
        return kit::Run(o);
    }
    std::string Index(int n) {
        std::string p = c + "/REC/CFG_" + std::to_string(n) + "/IMPORTED.IDX";
        // The marker tells a missing index from an empty one, which would read as "".
        return kit::PathExists(p) ? kit::ReadBytes(p) : "<none>";
    }
    void PutIndex(int n, const std::string& bytes) {
        kit::WriteBytes(c + "/REC/CFG_" + std::to_string(n) + "/IMPORTED.IDX", bytes);
    }
};

// The line rules: only block lines after a "-----" line and before an
// empty one, dots after position 10; titles stored as the clipper keys them.
const std::vector<std::string> kRules = {
    "Meal-Master title list",
    "        Before The Dashes ........ 1",
    "----- ------------------------------",
    "        Apple Pie ...... 12",
    "        X... dots at position 10",
    "        No dots here",
    "        Mixed  *case^ Title+ ..... 3",
    "        " + std::string(60, 'L') + "x... long",
    "",
    "        Between Empty And Dashes ..... 5",
    "-----",
    "        Last Line Title ..... 9",
};
// Four of the block lines give records. "Apple Pie" starts at position 9 and its dots at 19, so it
// passes, while the dots after "X" stand at 10 and fail the test for more than 10. The line of 60
// L's is cut to 58 characters including "MM", which leaves 56. The title between the empty line
// and the next dashes is outside a block and drops out.
const std::string kRulesRecords = Rec("MMAPPLE PIE") + Rec("MMMIXED CASE TITLE") +
                                  Rec("MM" + std::string(56, 'L')) + Rec("MMLAST LINE TITLE");

// Four lists are tagged: the empty one and the one ending at its dashes add nothing, so 4 and 1
// titles make 5, and with two old records the index counts 7. The second run finds those 7 and
// ends at 12. N answers the kill question, Enter the introduction, and the last two keys go to the
// picker.
TEST_F(GvTitle, Slash3AddsTheListedTitlesByTheLineRulesAndASecondRunAddsThemAgain) {
    kit::WriteBytes(c + "/MM/TLINDEX.TXT", Text(kRules));
    kit::WriteBytes(c + "/MM/TLINDEX2.TXT", "");                            // empty
    kit::WriteBytes(c + "/MM/TLINDEX3.TXT", Text({"x", "-----"}));           // ends at the dashes
    kit::WriteBytes(c + "/MM/TLINDEX4.TXT", Text({"-----", "        Second File Title ..... 2"}));
    const std::string old = Rec("-GVN Duplicates checker titles data base") + Rec("QBOLD TITLE");
    PutIndex(3, old);

    auto r = Run(" /3", "N Enter Ctrl-T End");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string added = kRulesRecords + Rec("MMSECOND FILE TITLE");
    EXPECT_EQ(Index(3), old + added);
    EXPECT_EQ(Index(1), "<none>");
    EXPECT_NE(r.screen.find(" 5  Titles this session ** DataBase =  7"), std::string::npos) << r.screen;
    // The heading starts at column 10 and the count is printed over it at column 35, so its first
    // 25 characters remain, followed by " 7".
    EXPECT_NE(r.screen.find("Adding new records to Fil 7"), std::string::npos) << r.screen;
    EXPECT_FALSE(kit::PathExists(c + "/REC/CFG_3/FILES.LST"));

    // No duplicate check: the same titles once more, numbering on.
    r = Run("/3", "n Enter Ctrl-T End");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Index(3), old + added + added);
    EXPECT_NE(r.screen.find(" 5  Titles this session ** DataBase =  12"), std::string::npos) << r.screen;
}

// The old record disappears and the count starts from 0, so it ends at 4. The lower-case y also
// covers the key being raised to upper case.
TEST_F(GvTitle, YRebuildsTheIndexFromTheListsAlone) {
    kit::WriteBytes(c + "/MM/TLINDEX.TXT", Text(kRules));
    PutIndex(1, Rec("QBOLD TITLE"));
    auto r = Run(" /1", "y Enter Ctrl-T End");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Index(1), kRulesRecords);
    EXPECT_NE(r.screen.find("Building new File C:\\REC\\ 4"), std::string::npos) << r.screen;
}

TEST_F(GvTitle, EveryEarlierEndAfterYKeepsTheOldIndex) {
    kit::WriteBytes(c + "/MM/TLINDEX.TXT", Text(kRules));
    // Configuration 2 now names a directory that does not exist, so TagLists ends before the
    // picker is started.
    cfgs[1].MealMasterDir = "C:\\NOPE";
    WriteConfig();
    const std::string old = Rec("QBOLD TITLE");
    struct Case {
        const char* tail;
        const char* keys;
        const char* shown;
    };
    const Case cases[] = {
        {" /1", "Y Esc", "Escape key to exit now"},
        {" /2", "Y Enter Enter", "Press anykey **** Bad path = C:\\NOPE"},
        {" /1", "Y Enter Esc", "Nothing to do - Zero files to process - Ending PROGRAM"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.keys);
        PutIndex(1, old);
        PutIndex(2, old);
        auto r = Run(k.tail, k.keys);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE((r.screen_log + r.screen).find(k.shown), std::string::npos) << r.screen;
        EXPECT_EQ(Index(1), old);
        EXPECT_EQ(Index(2), old);
    }
}

// The cases stop inside ReadConfiguration: without a slash, with a number that is 0, not a digit
// or above 3, and with an empty destination. The keys are the same for all of them and would carry
// a run through to the end if a check let it pass.
TEST_F(GvTitle, ACommandLineOrNumberThatNamesNoConfigurationChangesNothing) {
    cfgs[1].DestDir = "";
    WriteConfig();
    PutIndex(1, Rec("QBOLD TITLE"));
    struct Case {
        const char* tail;
        const char* shown;  // "" for the silent end
    };
    const Case cases[] = {
        {" 3", ""},  // no slash: two beeps, the end
        {" /0", "Configuration /0 is not in GVN_CFG.CFG (3 configurations)"},
        {" /a", "Configuration /a is not in GVN_CFG.CFG (3 configurations)"},
        {" /9", "Configuration /9 is not in GVN_CFG.CFG (3 configurations)"},
        {" /2", "Configuration 2 names no destination directory"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tail);
        auto r = Run(k.tail, "Y Enter Ctrl-T End");
        EXPECT_EQ(r.status, 0) << r.err;
        if (*k.shown) {
            EXPECT_NE(r.screen_log.find(k.shown), std::string::npos) << r.screen_log;
        }
        EXPECT_EQ(r.screen_log.find("Kill file"), std::string::npos);
        EXPECT_EQ(Index(1), Rec("QBOLD TITLE"));
        // With an empty destination the paths would be "\IMPORTED.IDX" and "\FILES.LST", which lie
        // in the root of drive C.
        EXPECT_FALSE(kit::PathExists(c + "/IMPORTED.IDX"));
        EXPECT_FALSE(kit::PathExists(c + "/FILES.LST"));
    }
}

TEST_F(GvTitle, AListedFileThatCannotBeReadIsReportedAndTheRunGoesOn) {
    // Root reads every file: the unreadable entry is a directory, listed by
    // a picker stand-in beside a copy of the program.
    const std::string bin = tmp / "BIN";
    kit::MakeDirs(bin);
    fs::copy_file(kit::BinDir() + "/gvtitle", bin + "/gvtitle");
    kit::MakeDirs(c + "/MM/TLINDEX.DIR");
    kit::WriteBytes(c + "/MM/TLINDEX.TXT", Text(kRules));
    auto record = [](const std::string& p) { return p + std::string(76 - p.size(), ' '); };
    kit::WriteBytes(tmp / "list.bin", record("C:\\MM\\TLINDEX.TXT") + record("C:\\MM\\TLINDEX.DIR"));
    // The script ignores its arguments and copies the prepared list to where TagLists looks for
    // it. It takes no keys, so the runs below need keys for gvtitle alone.
    kit::WriteBytes(bin + "/gvpick", "#!/bin/sh\ncp '" + (tmp / "list.bin") + "' '" + c +
                                         "/REC/CFG_1/FILES.LST'\n");
    fs::permissions(bin + "/gvpick", fs::perms::owner_all);
    const std::string old = Rec("QBOLD TITLE");

    PutIndex(1, old);
    auto r = Run(" /1", "N Enter", bin);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen.find("Could not read C:\\MM\\TLINDEX.DIR (error"), std::string::npos) << r.screen;
    EXPECT_EQ(Index(1), old + kRulesRecords);

    // Built afresh, the index is put in place only when every list was read.
    PutIndex(1, old);
    r = Run(" /1", "Y Enter", bin);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen.find("The old index is kept: 1 listed file(s) could not be read"),
              std::string::npos) << r.screen;
    EXPECT_EQ(Index(1), old);
}

// As an ordinary user a listed file without read permission is one that
// cannot be read: error 70, and the run goes on.
TEST_F(GvTitle, AListedFileWithoutReadPermissionIsReportedWithError70) {
    // Root may read a file whatever its mode, so the test needs an ordinary user to mean anything.
    GVN_NEED_ORDINARY_USER();
    kit::WriteBytes(c + "/MM/TLINDEX.TXT", Text(kRules));
    const std::string old = Rec("QBOLD TITLE");
    PutIndex(1, old);
    ::chmod((c + "/MM/TLINDEX.TXT").c_str(), 0);
    kit::OrdinaryUser user;
    auto r = Run(" /1", "N Enter Ctrl-T End");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen.find("Could not read C:\\MM\\TLINDEX.TXT (error 70) - passed over"), std::string::npos)
        << r.screen;
    // With no records and no rebuild, Finish does not write the index.
    EXPECT_EQ(Index(1), old);
}

// Real data: the titles of a Meal-Master file read into the index make the
// clipper take every recipe of mail made from that file for a duplicate.
TEST_F(GvTitle, TitlesOfARealFileMakeTheClipperSkipItsRecipes) {
    GVN_NEED_SHARED();
    if (!kit::PathExists(kit::BinDir() + "/gvreap")) GTEST_SKIP() << "gvreap is not built";
    const std::string mmf = kit::ReadBytes(kit::RecipeFile("31000.mmf"));
    std::vector<std::string> list = {"Meal-Master title list", "-----"};
    const std::string title = "      Title: ";
    for (size_t at = mmf.find(title); at != std::string::npos; at = mmf.find(title, at)) {
        at += title.size();
        // Lays the title out as a list line, from position 9 up to the dots. Even a title of one
        // character puts the dots at 11, just past the limit.
        list.push_back("        " + mmf.substr(at, mmf.find_first_of("\r\n", at) - at) + " ........ 1");
    }
    ASSERT_GT(list.size(), 100u);
    kit::WriteBytes(c + "/MM/TLINDEX.TXT", Text(list));
    PutIndex(1, Rec("-GVN Duplicates checker titles data base"));
    auto r = Run(" /1", "N Enter Ctrl-T End");
    ASSERT_EQ(r.status, 0) << r.err;

    // Mail of that file alone, clipped with the index.
    const std::string data = tmp / "data";
    kit::MakeDirs(data);
    // The data directory holds this one file, so the generated mail has no other recipe file there
    // to draw on.
    fs::create_symlink(kit::RecipeFile("31000.mmf"), data + "/31000.mmf");
    kit::MakeDirs(c + "/M");
    kit::MakeDirs(c + "/GVN/WEEDS");
    kit::WriteBytes(c + "/GVN/WEEDS/Keys_Out.IDX", "NOSUCHCATEGORY" + std::string(26, ' '));
    ASSERT_EQ(kit::RunTool({"python3", kit::SharedDir() + "/tools/mkmail.py", "--out", c + "/M/MAIL.TXT",
                            "--messages", "80", "--data", data}),
              0);
    cfgs[0].SourceDir = "C:\\M";
    cfgs[0].WorkDir = "C:\\WORK";
    cfgs[0].OptSaveDuplicates = 1;
    WriteConfig();
    kit::RunOptions o;
    o.program = "gvreap";
    o.keys = "1 Ctrl-T End Y Enter";
    o.drives = "C=" + c;
    o.cwd = c + "/GVN";
    // Fixes the date behind the names DUP_1225.26 and MM__1225.26 read below.
    o.clock = "2026-12-25 10:00:00";
    auto reap = kit::Run(o);
    ASSERT_EQ(reap.status, 0) << reap.err;
    const std::string mail = kit::ReadBytes(c + "/M/MAIL.TXT");
    const int recipes = Count(mail, "      Title: ");
    // Without recipes in the mail the comparison below could pass as 0 against 0.
    ASSERT_GT(recipes, 20);
    const std::string dups = kit::PathExists(c + "/REC/CFG_1/DUP_1225.26")
                                 ? kit::ReadBytes(c + "/REC/CFG_1/DUP_1225.26") : "";
    EXPECT_EQ(Count(dups, "      Title: "), recipes) << reap.screen;
    // The file of clipped recipes may be absent, or present without a title.
    EXPECT_FALSE(kit::PathExists(c + "/REC/CFG_1/MM__1225.26") &&
                 Count(kit::ReadBytes(c + "/REC/CFG_1/MM__1225.26"), "Title:") > 0);
}

}  // namespace
