// End-to-end tests of gvscrub through its binary and the real gvpick.
#include <sys/stat.h>

#include <algorithm>

#include "repair/testing/fixture.h"

using namespace repair_test;

namespace {

// `n` bytes of text with byte 26 at the 1-based positions given.
std::string Damaged(size_t n, const std::vector<size_t>& eof_at) {
    // Positions must lie between 1 and n, because each is used as p - 1 without a check.
    std::string b;
    for (size_t i = 0; b.size() < n; ++i) b += "Line " + std::to_string(i) + " of a recipe\r\n";
    b.resize(n);
    for (size_t p : eof_at) b[p - 1] = 26;
    return b;
}

// Works out the expected result apart from the program: same length, only the bytes 26 changed.
std::string Cleaned(std::string b) {
    for (char& c : b)
        if (c == 26) c = ' ';
    return b;
}

class Scrub : public Drive {
protected:
    // Picker: tag the files of C:\M and keep them; the answer; the end key.
    kit::RunResult Clean(const std::string& answer, bool log = false) {
        // The first two keys go to the picker. An empty answer suits a run that never asks, where
        // the closing Enter meets the last prompt directly.
        return Start("gvscrub", "Ctrl-T End " + answer + " Enter", log);
    }
};

TEST_F(Scrub, EachDamagedFileIsKeptAsBadAndCleanedUnderItsName) {
    struct Case {
        const char* name;
        size_t size;
        std::vector<size_t> eof_at;
    };
    // The scrubber reads 262144 bytes at a time. In the 700000-byte case, positions 262144 and
    // 262145 are the last byte of the first piece and the first of the second, 524288 ends the
    // second piece, and 700000 is the last byte of the file.
    const Case cases[] = {
        {"one in the middle", 5000, {3000}},
        {"a final end mark", 5000, {5000}},
        {"the first byte", 100, {1}},
        {"several pieces apart", 700000, {1, 262144, 262145, 524288, 600001, 700000}},
        {"only in the last, partial piece", 300000, {299999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty directory: a NEWS.BAD left by the case before would make the
        // scrubber leave NEWS.TXT as it is.
        std::filesystem::remove_all(t / "M");
        kit::MakeDirs(t / "M");
        std::string bytes = Damaged(c.size, c.eof_at);
        kit::WriteBytes(t / "M/NEWS.TXT", bytes);
        kit::WriteBytes(t / "M/CLEAN.TXT", "no end marks here\r\n");
        auto r = Clean("Y");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Bytes("M/NEWS.BAD"), bytes);
        EXPECT_EQ(Bytes("M/NEWS.TXT"), Cleaned(bytes));
        EXPECT_EQ(Bytes("M/NEWS.TXT").size(), c.size);
        // The exact listing also shows that CLEAN.TXT got no .BAD file and that no half-made copy
        // stayed behind.
        EXPECT_EQ(kit::ListDir(t / "M"), (std::vector<std::string>{"CLEAN.TXT", "NEWS.BAD", "NEWS.TXT"}));
        EXPECT_NE(r.Row(11).find("░We fixed  1 File(s) AND ░"), std::string::npos) << r.screen;
        // The inserted blank imitates the one the program's number text begins with, so six errors
        // are looked for as "There were  6 errors fixed".
        EXPECT_NE(r.Row(13).find("There were " + std::to_string(c.eof_at.size()).insert(0, 1, ' ') +
                                 " errors fixed"),
                  std::string::npos)
            << r.screen;
    }
}

TEST_F(Scrub, AnswerNChangesNothingAndTheListsAreLeftAsTheyShould) {
    std::string bytes = Damaged(5000, {3000});
    kit::WriteBytes(t / "M/NEWS.TXT", bytes);
    // The program is started in C:\GVN, so this is the list in its current directory, apart from
    // the one the picker writes to C:\REC.
    kit::WriteBytes(t / "GVN/FILES.LST", "an old list in the home directory");
    auto r = Clean("N", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kit::ListDir(t / "M"), std::vector<std::string>{"NEWS.TXT"});
    EXPECT_EQ(Bytes("M/NEWS.TXT"), bytes);
    EXPECT_NE(r.screen_log.find("Error found, Please clean this/These file(s)!"), std::string::npos);
    // The shade characters on both sides tie the match to the page of damaged files; the scan
    // messages print the path after a blank.
    EXPECT_NE(r.screen_log.find("░C:\\M\\NEWS.TXT░"), std::string::npos);
    EXPECT_NE(r.screen_log.find("CLEAN THEM?? (y/n)"), std::string::npos);
    EXPECT_NE(r.Row(24).find("Any key to exit"), std::string::npos);
    // The picker's list stays; a list in the current directory goes.
    EXPECT_TRUE(Has("REC/FILES.LST"));
    EXPECT_FALSE(Has("GVN/FILES.LST"));
}

TEST_F(Scrub, CleanFilesAreToldSo) {
    kit::WriteBytes(t / "M/A.TXT", "clean\r\n");
    // An empty file ends the scan at its first read. It is not damaged, yet it counts as one of
    // the 2 files tested.
    kit::WriteBytes(t / "M/B.TXT", "");
    auto r = Clean("");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.Row(5).find(" 2 File(s) tested  AND found to be clean"), std::string::npos) << r.screen;
    EXPECT_EQ(kit::ListDir(t / "M"), (std::vector<std::string>{"A.TXT", "B.TXT"}));
}

// Two ways a path can be split wrongly: at a dot that belongs to the directory, or at a blank
// inside the file name.
TEST_F(Scrub, NamesWithADotInTheDirectoryOrABlankInTheName) {
    for (const char* dir : {"MAIL.OLD", "M"}) {
        SCOPED_TRACE(dir);
        // The source directory comes from the configuration file, so the file must be written
        // again before each run.
        cfg.SourceDir = std::string("C:\\") + dir;
        WriteConfig();
        kit::MakeDirs(t / dir);
        std::string name = std::string(dir) == "M" ? "MY NEWS" : "NEWS";
        std::string bytes = Damaged(5000, {3000});
        kit::WriteBytes(t / (std::string(dir) + "/" + name + ".TXT"), bytes);
        // Cutting "MY NEWS.TXT" at its blank could lead to this file, so it must come through
        // unchanged.
        kit::WriteBytes(t / (std::string(dir) + "/MY.TXT"), "a bystander\r\n");
        auto r = Clean("Y");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Bytes(std::string(dir) + "/" + name + ".BAD"), bytes);
        EXPECT_EQ(Bytes(std::string(dir) + "/" + name + ".TXT"), Cleaned(bytes));
        EXPECT_EQ(Bytes(std::string(dir) + "/MY.TXT"), "a bystander\r\n");
        std::vector<std::string> want{"MY.TXT", name + ".BAD", name + ".TXT"};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(kit::ListDir(t / dir), want);
    }
    // Replacing the extension at the directory's dot would have made C:\MAIL.BAD.
    EXPECT_FALSE(Has("MAIL.BAD"));
}

TEST_F(Scrub, AnExistingBadFileLeavesBothFilesAsTheyAre) {
    std::string bytes = Damaged(5000, {3000});
    kit::WriteBytes(t / "M/NEWS.TXT", bytes);
    kit::WriteBytes(t / "M/NEWS.BAD", "kept from an earlier run\r\n");
    // A second damaged file, with no .BAD in its way, shows that passing over NEWS.TXT does not
    // stop the repairs after it.
    kit::WriteBytes(t / "M/SOUP.TXT", Damaged(100, {50}));
    auto r = Clean("Y");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Bytes("M/NEWS.TXT"), bytes);
    EXPECT_EQ(Bytes("M/NEWS.BAD"), "kept from an earlier run\r\n");
    EXPECT_EQ(Bytes("M/SOUP.TXT"), Cleaned(Damaged(100, {50})));
    EXPECT_NE(r.screen.find("We fixed  1 File(s) AND"), std::string::npos) << r.screen;
    // The reason gives only the name of the .BAD file, while the damaged file is shown with its
    // whole path.
    EXPECT_NE(r.screen.find("C:\\M\\NEWS.TXT - NEWS.BAD exists"), std::string::npos) << r.screen;
}

TEST_F(Scrub, AFileListedTwiceIsOneDamagedFileAndAFileThatIsGoneIsPassedOver) {
    std::string bytes = Damaged(5000, {3000});
    kit::WriteBytes(t / "M/NEWS.TXT", bytes);
    std::string exe = WithListedFiles("gvscrub", "REC/FILES.LST",
                                      {"C:\\M\\NEWS.TXT", "C:\\M\\GONE.TXT", "C:\\M\\NEWS.TXT"});
    auto r = Start(exe, "Y Enter", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Bytes("M/NEWS.BAD"), bytes);
    EXPECT_EQ(Bytes("M/NEWS.TXT"), Cleaned(bytes));
    // One match means the page of damaged files shows the path once, although the list holds it
    // twice.
    EXPECT_EQ(Count(r.screen_log, "░C:\\M\\NEWS.TXT░"), 1) << r.screen_log;
    EXPECT_NE(r.screen.find("We fixed  1 File(s) AND"), std::string::npos) << r.screen;
    // Error 53 is BASIC's "File not found". The missing file goes to the list of files left and
    // does not end the run.
    EXPECT_NE(r.screen.find("C:\\M\\GONE.TXT - cannot be read, error 53"), std::string::npos)
        << r.screen;
}

// The copy needs 50000 bytes but no file may grow past 20000, so writing fails before the damaged
// file is renamed. That is why the old name still holds the old bytes and no .BAD appears.
TEST_F(Scrub, ACopyThatCannotBeWrittenLeavesTheDamagedFileUnderItsName) {
    std::string bytes = Damaged(50000, {3000});
    kit::WriteBytes(t / "M/NEWS.TXT", bytes);
    // The disk fills while the copy is written (the screen still fits).
    auto r = Start("gvscrub", "Down Down Space End Y Enter", false, 20000);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Bytes("M/NEWS.TXT"), bytes);
    EXPECT_FALSE(Has("M/NEWS.BAD"));
    EXPECT_NE(r.screen.find("We fixed  0 File(s) AND"), std::string::npos) << r.err << r.out << r.screen;
    // The error number is left out of the match, so the test does not depend on which write error
    // is reported.
    EXPECT_NE(r.screen.find("C:\\M\\NEWS.TXT - not cleaned, error"), std::string::npos) << r.screen;
}

TEST_F(Scrub, ManyDamagedFilesAreListedWholeAPageAtATime) {
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        names.push_back("RECIPE_FILE_NUMBER_" + std::to_string(10 + i) + ".TXT");
        kit::WriteBytes(t / ("M/" + names.back()), Damaged(300, {300}));
    }
    // Twenty files need two pages of 16 and 4, so one more Enter turns the page before Y answers
    // the question.
    auto r = Start("gvscrub", "Ctrl-T End Enter Y Enter", true);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& n : names) {
        // Exactly one match for each name shows that no path is dropped or repeated where the
        // pages meet.
        EXPECT_EQ(Count(r.screen_log, "░C:\\M\\" + n + "░"), 1) << n;
        EXPECT_EQ(Bytes("M/" + n), Cleaned(Damaged(300, {300})));
    }
    EXPECT_NE(r.screen_log.find("More on the next page - press any key"), std::string::npos);
    EXPECT_NE(r.screen.find("We fixed  20 File(s) AND"), std::string::npos) << r.screen;
}

TEST_F(Scrub, TheConfigurationIsFoundUnderTheFirstLevelOfTheCurrentDirectory) {
    // Started in C:\UTIL\GVN the configuration is C:\UTIL\GVN\GVN_CFG.CFG.
    kit::MakeDirs(t / "UTIL/GVN");
    // Moving the file, not copying it, leaves no configuration in C:\GVN that could be found by
    // mistake.
    std::filesystem::rename(t / "GVN/GVN_CFG.CFG", t / "UTIL/GVN/GVN_CFG.CFG");
    kit::WriteBytes(t / "M/NEWS.TXT", Damaged(100, {10}));
    // The options are filled in by hand because the fixture's Start sets the current directory to
    // C:\GVN.
    kit::RunOptions o;
    o.program = "gvscrub";
    o.keys = "Ctrl-T End Y Enter";
    o.drives = "C=" + t.path();
    o.cwd = t / "UTIL/GVN";
    auto r = kit::Run(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Bytes("M/NEWS.TXT"), Cleaned(Damaged(100, {10})));
    // C:\REC is known only from the configuration, so a list there shows that the moved file was
    // read.
    EXPECT_TRUE(Has("REC/FILES.LST"));
}

// As an ordinary user with the list's directory read-only, the picker can
// neither write a list nor remove an old one: the scrubber ends with that
// failure and never takes an old list for the user's choice.
TEST_F(Scrub, APickerThatCannotWriteItsListEndsTheRun) {
    // The superuser is not held back by a directory's mode bits, so the failure could not be
    // brought about under that account.
    GVN_NEED_ORDINARY_USER();
    kit::WriteBytes(t / "M/A.TXT", "clean\r\n");
    // The 10 characters of the path and 66 blanks make 76, the width of one entry in a list file.
    const std::string old_list = std::string("C:\\M\\A.TXT") + std::string(66, ' ');
    for (bool old : {false, true}) {
        SCOPED_TRACE(old ? "an old list left" : "no list");
        // Written while the directory still allows it; the pass before has set the mode back to
        // 0755.
        if (old) kit::WriteBytes(t / "REC/FILES.LST", old_list);
        ::chmod((t / "REC").c_str(), 0555);
        kit::OrdinaryUser user;
        auto r = Clean("");
        ::chmod((t / "REC").c_str(), 0755);
        // The scan's result must not appear, since it would mean the run went on without a list
        // the user had chosen.
        EXPECT_EQ(r.screen.find("File(s) tested"), std::string::npos) << r.screen;
        EXPECT_NE(r.screen.find(old ? "GVSCRUB: error 70 - delete C:\\REC\\FILES.LST"
                                    : "Error #  70  is A Permission Denied"),
                  std::string::npos)
            << r.screen;
        // Bytes gives an empty string for a missing file, so the pass without an old list accepts
        // no file as well as an empty one.
        EXPECT_EQ(Bytes("REC/FILES.LST"), old ? old_list : "");
    }
}

}  // namespace
