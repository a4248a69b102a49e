// End-to-end tests of gvpick: the binary runs headless on a temporary C:
// drive with a key script; the list files and screens are checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config.h"
#include "picker/picker.h"
#include "tests/kit/kit.h"

namespace {

// Gives the bytes a list file should hold: the paths back to back, blank-padded to 76 characters,
// with no line ends. "C:\M\A.TXT" has 10 characters and gets 66 blanks. A path must not be longer
// than 76, since the subtraction is unsigned and would wrap to a huge count.
std::string Records(const std::vector<std::string>& paths) {
    std::string out;
    for (const auto& p : paths) out += p + std::string(76 - p.size(), ' ');
    return out;
}

// The screen at the n-th key wait of a screen log.
std::string Dump(const std::string& log, int n) {
    // The dashes after the number keep wait 1 from matching wait 10. Waits count from 1, and one
    // that was not reached gives "".
    std::string sep = "----- gvpick wait " + std::to_string(n) + " -----\n";
    size_t at = log.find(sep);
    if (at == std::string::npos) return {};
    at += sep.size();
    // The screen ends at the next header, or at the end of the log for the last wait.
    size_t end = log.find("----- ", at);
    return log.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The screen at the last key wait.
std::string LastDump(const std::string& log) {
    size_t at = log.rfind("----- gvpick wait ");
    if (at == std::string::npos) return {};
    return log.substr(log.find('\n', at) + 1);
}

// The row of a screen that holds `text`, "" when none does.
std::string RowWith(const std::string& screen, const std::string& text) {
    // Screen rows count from 1, and the topmost match wins, so `text` should be specific enough to
    // miss the title and hint rows.
    for (int r = 1; r <= 25; ++r) {
        std::string row = kit::ScreenRow(screen, r);
        if (row.find(text) != std::string::npos) return row;
    }
    return {};
}

// Gives a test its own temporary directory, which the picker sees as drive C:, so t / "M/A.TXT" is
// C:\M\A.TXT to the program. Files stay between two Pick calls of one test, including the list the
// first one wrote.
class Picker : public ::testing::Test {
protected:
    kit::TempDir t;

    void SetUp() override {
        for (const char* d : {"M/SUB", "REC", "WORK/SPLIT", "WORK/TAG_ORG", "QB", "MM"})
            kit::MakeDirs(t / d);
        // QB and MM hold a second file on purpose: the /Q and /M cases tag everything listed yet
        // expect just TITLES.QBK and TLINDEX.TXT.
        for (const char* f : {"M/B.TXT", "M/A.TXT", "M/C.TXT", "M/SUB/X.TXT", "REC/OUT.TXT",
                              "QB/TITLES.QBK", "QB/RECIPES.QBK", "MM/TLINDEX.TXT", "MM/OTHER.TXT"})
            kit::WriteBytes(t / f, "text\r\n");
        WriteConfig({Config()});
    }

    static gvn::ConfigRecord Config(const std::string& source = "C:\\M") {
        gvn::ConfigRecord c;
        c.SourceDir = source;
        c.DestDir = "C:\\REC";
        c.WorkDir = "C:\\WORK";
        c.QBookDir = "C:\\QB";
        c.MealMasterDir = "C:\\MM";
        return c;
    }
    // Writes the records back to back, so the second number of the command line picks one by
    // position, counted from 1.
    void WriteConfig(const std::vector<gvn::ConfigRecord>& recs) {
        std::string bytes;
        for (const auto& r : recs) bytes += r.Write();
        kit::WriteBytes(t / "GVN_CFG.CFG", bytes);
    }

    // Runs the picker to its end on the scripted keys. The screen log holds the screens at the key
    // waits, for messages that are gone by the end; r.screen serves for what stays on view.
    kit::RunResult Pick(const std::string& tail, const std::string& keys) {
        kit::RunOptions o;
        o.program = "gvpick";
        o.tail = tail;
        o.keys = keys;
        o.drives = "C=" + t.path();
        o.cwd = t.path();
        o.screen_log = true;
        return kit::Run(o);
    }
    std::string List(const std::string& rel = "REC/FILES.LST") {
        return kit::PathExists(t / rel) ? kit::ReadBytes(t / rel) : std::string("<none>");
    }
};

// Listing of C:\M: parent, SUB, A.TXT, B.TXT, C.TXT (cursor starts on the parent).
TEST_F(Picker, TagsInOrderAndSpaceTakesATagAway) {
    // Space moves the bar down after tagging or untagging, except on the last entry. From B it
    // tags B and C; two Ups lead to A, which is tagged, and the next Space takes B's tag away. Up
    // returns from C to B, and the new tag puts B last: C, A, B.
    auto r = Pick("/80 /1 /I", "Down Down Down Space Space Up Up Space Space Up Space End");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(List(), Records({"C:\\M\\C.TXT", "C:\\M\\A.TXT", "C:\\M\\B.TXT"}));
}

// `list` is relative to the temporary directory, while `paths` are as the picker writes them, in
// listing order.
struct ModeCase {
    const char* tail;
    const char* list;
    std::vector<std::string> paths;
};

TEST_F(Picker, ModesChooseListFileAndFirstDirectory) {
    const std::vector<std::string> m = {"C:\\M\\A.TXT", "C:\\M\\B.TXT", "C:\\M\\C.TXT"};
    // The tails also cover an empty line (the default applies), configuration 0 taken as 1,
    // lower-case switches and stray blanks.
    const ModeCase cases[] = {
        {"", "REC/FILES.LST", m},
        {"/80 /1 /I", "REC/FILES.LST", m},
        {"/80 /0 /i", "REC/FILES.LST", m},
        {"/80 /1 /O", "REC/FILES.LST", {"C:\\REC\\OUT.TXT"}},
        {"/12 /1 /M", "REC/FILES.LST", {"C:\\MM\\TLINDEX.TXT"}},
        {"/80 /1 /Q", "REC/FILES.LST", {"C:\\QB\\TITLES.QBK"}},
        {"/80 /0 /ZI ", "WORK/TAG_ORG/FILES.LST", m},
        {"/ 80  /1  /IS", "WORK/SPLIT/FILES.LST", m},
        {"/ 80  /1  /OS", "WORK/SPLIT/FILES.LST", {"C:\\REC\\OUT.TXT"}},
        {"/80 /1 /S", "WORK/SPLIT/FILES.LST", m},
        {"/20 /1 /W", "WORK/FILES.LST", m},
        {"/80 /1 /w", "WORK/FILES.LST", m},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        // Old content shows that the list is replaced, not added to. For /O it also lies in the
        // directory being listed, and must not turn up among the tagged files.
        kit::WriteBytes(t / c.list, "stale list");
        auto r = Pick(c.tail, "Ctrl-T End");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(List(c.list), Records(c.paths));
        // A FILES.LST left in REC by an earlier case would still be there when /OS lists that
        // directory.
        std::remove((t / c.list).c_str());
    }
}

// Without a switch the session still ends normally, but its tags go nowhere.
TEST_F(Picker, NoModeSwitchWritesNoList) {
    auto r = Pick("/80 /1", "Ctrl-T End");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(List(), "<none>");
    EXPECT_EQ(List("WORK/FILES.LST"), "<none>");
}

TEST_F(Picker, TagLimitStopsMassTagAndRefusesSpace) {
    // Ctrl-T stops after A and B and leaves the bar on the parent, so four Downs reach C, where
    // Space is refused. Up and Space untag B and move the bar back to C, which now fits within the
    // limit of 2.
    auto r = Pick("/2 /1 /I", "Ctrl-T Down Down Down Down Space Up Space Space End");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find(" ** FILE TAG LIMIT OF  2 Reached"), std::string::npos);
    EXPECT_NE(r.screen_log.find("FILE Tagging NOT ALLOWED - SELECT WITH ENTER KEY"), std::string::npos);
    // At the limit Space still takes a tag away; then C.TXT can be tagged.
    EXPECT_EQ(List(), Records({"C:\\M\\A.TXT", "C:\\M\\C.TXT"}));
}

TEST_F(Picker, TagsStayAcrossDirectoriesAndCtrlUClearsOnlyThisOne) {
    // Tag A, go into SUB, tag X, back up: A shows its mark again.
    auto r = Pick("/80 /1 /I", "Down Down Space Up Up Enter Down Space Up Enter End");
    EXPECT_EQ(List(), Records({"C:\\M\\A.TXT", "C:\\M\\SUB\\X.TXT"}));
    EXPECT_NE(RowWith(LastDump(r.screen_log), "C:\\M\\A.TXT").find("C:\\M\\A.TXT        *"),
              std::string::npos);

    // X.TXT keeps its tag although its path also begins with C:\M\, so Ctrl-U must compare the
    // whole directory, not a prefix.
    r = Pick("/80 /1 /I", "Ctrl-T Down Enter Ctrl-T Up Enter Ctrl-U End");
    EXPECT_EQ(List(), Records({"C:\\M\\SUB\\X.TXT"}));

    // Alt-C drops all tags. Had B kept its tag, Space would have taken it away and left A and C.
    r = Pick("/80 /1 /I", "Ctrl-T Alt-C Down Down Down Space End");
    EXPECT_EQ(List(), Records({"C:\\M\\B.TXT"}));
}

// Needs a host file system that tells SUB from sub; otherwise the two are one directory.
TEST_F(Picker, ADirectoryThatDiffersOnlyInCaseIsTheOneEntered) {
    kit::MakeDirs(t / "M/sub");
    kit::WriteBytes(t / "M/sub/Y.TXT", "text\r\n");
    // C:\M lists its parent, SUB, sub, then the files; sub is entered.
    auto r = Pick("/80 /1 /I", "Down Down Enter Down Space End");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(RowWith(LastDump(r.screen_log), "C:\\M\\sub\\Y.TXT"), "");
    EXPECT_EQ(List(), Records({"C:\\M\\sub\\Y.TXT"}));
}

// Esc must remove an earlier list as well as drop the new tags, or the caller would read old paths
// as this session's choice.
TEST_F(Picker, EscLeavesNoList) {
    kit::WriteBytes(t / "REC/FILES.LST", Records({"C:\\OLD.TXT"}));
    auto r = Pick("/80 /1 /I", "Ctrl-T Esc");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(List(), "<none>");
    EXPECT_NE(r.screen.find("Exiting with nothing to do!"), std::string::npos);
}

TEST_F(Picker, SingleFileWithEnterOnly) {
    kit::MakeDirs(t / "REC/DEEP");
    // REC lists its parent, DEEP and OUT.TXT, so two Downs reach the file. Space and Ctrl-T are
    // refused, and the further Downs must stop at the last entry. Enter on a file then chooses it
    // and ends the session without End.
    auto r = Pick("/1 /1 /ED", "F1 Enter Down Down Space Ctrl-T Down Down Enter");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("FILE Tagging NOT ALLOWED"), std::string::npos);
    EXPECT_NE(r.screen_log.find("Select a single file - Tagging not an option"), std::string::npos);
    EXPECT_EQ(List("WORK/ED_FILES.LST"), Records({"C:\\REC\\OUT.TXT"}));
}

TEST_F(Picker, LimitOfZeroOrLessChoosesOneFile) {
    for (const char* tail : {"/0 /1 /I", "/-5 /1 /I"}) {
        // A refused Space leaves the bar where it is, unlike one that tags; if it moved, Enter
        // would choose B.TXT.
        auto r = Pick(tail, "Down Down Space Enter");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(List(), Records({"C:\\M\\A.TXT"})) << tail;
    }
}

TEST_F(Picker, MissingDirectoryAsksForADrive) {
    WriteConfig({Config("C:\\NOWHERE")});
    auto r = Pick("/80 /1 /I", "Esc");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("Drive error - Drive C:\\NOWHERE has no files"), std::string::npos);
    EXPECT_EQ(List(), "<none>");

    // "d" names a drive that is not there; "c" lists the root of C:.
    r = Pick("/80 /1 /I", "d c Ctrl-End Space End");
    EXPECT_NE(Dump(r.screen_log, 2).find("Drive error - Drive D: has no files"), std::string::npos);
    EXPECT_EQ(List(), Records({"C:\\GVN_CFG.CFG"}));
}

TEST_F(Picker, DriveKeyF3AndEscStaysInTheDirectory) {
    // Esc at the drive prompt returns to C:\M, where A is tagged. That tag outlasts the later
    // change to the root.
    auto r = Pick("/80 /1 /I", "F3 Esc Down Down Space F3 c Ctrl-End Space End");
    EXPECT_NE(r.screen_log.find("Enter VALID new drive letter!"), std::string::npos);
    EXPECT_EQ(List(), Records({"C:\\M\\A.TXT", "C:\\GVN_CFG.CFG"}));
}

TEST_F(Picker, EraseModeAnsweredNoKeepsFiles) {
    // The first Space answers the erase warning and tags nothing. The next two tag A and B, "n"
    // answers the question and Enter leaves the closing message.
    auto r = Pick("/80 /1 /E", "Space Down Down Space Space End n Enter");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("ANSWER (Y)es to KILL  2 FILES?"), std::string::npos);
    EXPECT_NE(r.screen.find("ABORTED Files not erased"), std::string::npos);
    EXPECT_TRUE(kit::PathExists(t / "M/A.TXT"));
    EXPECT_TRUE(kit::PathExists(t / "M/B.TXT"));
    EXPECT_EQ(List("WORK/FILES.LST"), "<none>");
}

TEST_F(Picker, EraseModeAnsweredYesDeletesExactlyTheTaggedPaths) {
    // Q?.TXT is a literal file name here. Taken as a pattern it would match QQ.TXT too, so that
    // file's survival shows that deletion goes by exact path.
    kit::WriteBytes(t / "M/Q?.TXT", "x");
    kit::WriteBytes(t / "M/QQ.TXT", "x");
    // Listing: parent, SUB, A, B, C, Q?.TXT, QQ.TXT.
    auto r = Pick("/80 /1 /E", "Space Down Down Space Down Down Space End y");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(kit::PathExists(t / "M/A.TXT"));
    EXPECT_FALSE(kit::PathExists(t / "M/Q?.TXT"));
    EXPECT_TRUE(kit::PathExists(t / "M/QQ.TXT"));
    EXPECT_TRUE(kit::PathExists(t / "M/B.TXT"));
    EXPECT_EQ(List("WORK/FILES.LST"), "");
}

TEST_F(Picker, EscAtTheEraseWarningEndsAtOnce) {
    auto r = Pick("/80 /1 /E", "Esc");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("Escape key to EXIT ERASE files mode!"), std::string::npos);
    EXPECT_TRUE(kit::PathExists(t / "M/A.TXT"));
}

TEST_F(Picker, MissingOrEmptyConfigurationIsReported) {
    std::remove((t / "GVN_CFG.CFG").c_str());
    kit::WriteBytes(t / "REC/FILES.LST", Records({"C:\\OLD.TXT"}));
    auto r = Pick("/80 /1 /I", "Enter");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.screen.find("No GVN_CFG.CFG in C:"), std::string::npos);

    kit::WriteBytes(t / "GVN_CFG.CFG", "");
    r = Pick("/80 /1 /I", "Enter");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.screen.find("Please run configuration utilities"), std::string::npos);

    // One valid record again, so the failure comes from asking for number 3 alone.
    WriteConfig({Config()});
    r = Pick("/80 /3 /I", "Enter");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.screen.find("Configuration 3 is not in GVN_CFG.CFG"), std::string::npos);
    // Each part whole, on a row of its own.
    EXPECT_EQ(RowWith(r.screen, "is not in"),
              "║                    Configuration 3 is not in GVN_CFG.CFG                     ║");
    EXPECT_EQ(RowWith(r.screen, "Please run"),
              "║                     Please run configuration utilities                       ║");
    // The caller's list is not touched when the picker cannot start.
    EXPECT_EQ(List(), Records({"C:\\OLD.TXT"}));
}

TEST_F(Picker, ListingOrderDirectoriesThenFilesInByteOrder) {
    for (const char* d : {"MIX/sub", "MIX/Dir2", "MIX/.hidden"}) kit::MakeDirs(t / d);
    for (const char* f : {"MIX/beta.txt", "MIX/Alpha.TXT", "MIX/ZETA.TXT", "MIX/_x.txt", "MIX/.dot"})
        kit::WriteBytes(t / f, "x");
    WriteConfig({Config("C:\\Mix")});
    auto r = Pick("/80 /1 /I", "Esc");
    std::string first = Dump(r.screen_log, 1);
    // Directories come first, then files by byte value: '.' before 'A', 'Z', '_' and 'b'. The file
    // .dot is listed, the directory .hidden is not.
    const char* want[] = {"C:\\MIX\\ ..",      "C:\\MIX\\Dir2 ..",   "C:\\MIX\\sub ..",
                          "C:\\MIX\\.dot",     "C:\\MIX\\Alpha.TXT", "C:\\MIX\\ZETA.TXT",
                          "C:\\MIX\\_x.txt",   "C:\\MIX\\beta.txt"};
    for (int i = 0; i < 8; ++i) {
        std::string row = kit::ScreenRow(first, 5 + i);
        EXPECT_NE(row.find(want[i]), std::string::npos) << "row " << 5 + i << ": " << row;
    }
    // Eight entries fill rows 5 to 12; a path on row 13 would mean that .hidden was listed.
    EXPECT_EQ(kit::ScreenRow(first, 13).find("C:\\MIX"), std::string::npos);
}

TEST_F(Picker, LongPathsAreListedWholeOrRefused) {
    // 64 characters of directories: a name of up to 12 fits a record.
    std::string dir = "M/" + std::string(20, 'D') + "/" + std::string(20, 'E') + "/" + std::string(16, 'F');
    kit::MakeDirs(t / dir);
    kit::WriteBytes(t / (dir + "/FITS76.TXT12"), "x");      // 76 characters
    kit::WriteBytes(t / (dir + "/TOO_LONG_NAME.TXT"), "x");  // 81 characters
    // The same directory in DOS form: 5 + 20 + 1 + 20 + 1 + 16 is 63 characters, and the backslash
    // before the file name makes 64.
    std::string dos = "C:\\M\\" + std::string(20, 'D') + "\\" + std::string(20, 'E') + "\\" +
                      std::string(16, 'F');
    // Down into the three levels, then tag the two files.
    auto r = Pick("/80 /1 /I", "Down Enter Down Enter Down Enter Down Space Space End");
    EXPECT_EQ(r.status, 0) << r.err;
    // Space on FITS76.TXT12 tags it and moves to the longer name, whose 81 characters are refused
    // rather than cut to fit a record.
    EXPECT_NE(r.screen_log.find("Path longer than 76 characters"), std::string::npos);
    EXPECT_EQ(List(), Records({dos + "\\FITS76.TXT12"}));
}

TEST_F(Picker, PagingHotKeysAndHelpPage) {
    // Numbers from 101 to 130 have equal width, so byte order is also number order. With 36
    // entries and 17 window rows the listing needs paging.
    for (int i = 1; i <= 30; ++i) kit::WriteBytes(t / ("M/F" + std::to_string(100 + i) + ".TXT"), "x");
    kit::WriteBytes(t / "M/QUICHE.TXT", "12345678");
    // Listing: parent, SUB, A, B, C, F101..F130, QUICHE. Ctrl-End tags the
    // last entry, "f" brings F101 to the top, "q" the last page with the
    // bar on QUICHE, "z" finds nothing and leaves the bar there.
    auto r = Pick("/80 /1 /I", "F1 Enter Ctrl-End Space Ctrl-Home PgDn PgUp f Space q z Space End");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("GVN File Tagging Utility - HELP Screen"), std::string::npos);
    EXPECT_NE(r.screen_log.find("TAG up to  80 Files <<**>> EndKey= End of tag <->"), std::string::npos);
    EXPECT_NE(r.screen_log.find(" File Length =          8"), std::string::npos);
    // QUICHE was tagged first, and the last Space took that tag away again, which proves that "z"
    // left the bar on it.
    EXPECT_EQ(List(), Records({"C:\\M\\F101.TXT"}));
}

TEST_F(Picker, ErrorStartsTheErrorTextPrinter) {
    gvn::ConfigRecord c = Config();
    // Mode /I keeps its list in DestDir, so a missing one makes the run fail. The picker must
    // report the error and not create the directory.
    c.DestDir = "C:\\NOPE";
    WriteConfig({c});
    auto r = Pick("/80 /1 /I", "Ctrl-T End Enter");
    EXPECT_NE(r.screen.find("Error #  76"), std::string::npos) << r.screen;
    EXPECT_FALSE(kit::PathExists(t / "NOPE"));
}

}  // namespace
