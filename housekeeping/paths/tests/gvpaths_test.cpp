// GVPATHS end to end: the binary runs headless on temporary drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/config.h"
#include "tests/kit/kit.h"

namespace fs = std::filesystem;

namespace {

struct Dirs {
    std::string dest;
    // Lets a test give the destination alone; the working sub-directories then go under a
    // directory outside GVN.
    std::string work = "C:\\GVN_OUT";
};

// Records are joined without header or separator, because the program finds record r by its fixed
// length alone. Fields not set here keep the record's defaults.
std::string ConfigBytes(const std::vector<Dirs>& recs) {
    std::string bytes;
    for (const auto& d : recs) {
        gvn::ConfigRecord r;
        r.DestDir = d.dest;
        r.WorkDir = d.work;
        bytes += r.Write();
    }
    return bytes;
}

// Every path below root, relative, directories marked with a trailing '/'.
std::vector<std::string> Tree(const std::string& root) {
    std::vector<std::string> out;
    // The iteration order is unspecified, so the list is sorted below; otherwise two listings of
    // the same tree could differ.
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).string();
        out.push_back(e.is_directory() ? rel + "/" : rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class GvPaths : public ::testing::Test {
protected:
    // Must stay declared before c, whose initialiser uses it; members are initialised in order of
    // declaration.
    kit::TempDir tmp;
    std::string c = tmp / "c";

    // GVN exists in every test, but without a configuration file until a test writes one.
    void SetUp() override { kit::MakeDirs(c + "/GVN"); }
    void WriteConfig(const std::vector<Dirs>& recs, const std::string& home = "GVN") {
        kit::MakeDirs(c + "/" + home);
        // The name is stored in upper case while the program asks for GVN_CFG.cfg, so finding it
        // depends on the drive's case-blind lookup.
        kit::WriteBytes(c + "/" + home + "/GVN_CFG.CFG", ConfigBytes(recs));
    }
    // With no keys given, a run must get through without waiting, as a fully successful one does.
    // An entry in more_drives brings its own leading ';'.
    kit::RunResult Run(const std::string& keys = "", const std::string& cwd = "GVN",
                       const std::string& tail = "", const std::string& more_drives = "") {
        kit::RunOptions o;
        o.program = "gvpaths";
        o.tail = tail;
        o.keys = keys;
        o.drives = "C=" + c + more_drives;
        o.cwd = c + "/" + cwd;
        // The program returns to page 0 before it ends, so text from the report page has to be
        // looked for in the log and not in the final screen.
        o.screen_log = true;
        return kit::Run(o);
    }
};

TEST_F(GvPaths, MakesMissingLevelsAndASecondRunChangesNothing) {
    kit::MakeDirs(c + "/REC");
    kit::MakeDirs(c + "/gvn_out");  // found case-blind, not made twice
    // The second record names another work directory to show that it is ignored; its destination
    // needs three new levels in one path.
    WriteConfig({{"C:\\REC\\CFG_1"}, {"C:\\NEW\\A\\B", "C:\\OTHER"}});

    auto r = Run();
    ASSERT_EQ(r.status, 0) << r.err;
    // The report stays on its own page; the caller's screen is untouched.
    EXPECT_EQ(r.screen.find("Checking"), std::string::npos);
    for (const char* d : {"REC/CFG_1", "NEW/A/B", "gvn_out/SPLIT/ZIP", "gvn_out/SPLIT/WORK",
                          "gvn_out/DATA", "gvn_out/FIXES", "gvn_out/TAG_ORG"})
        EXPECT_TRUE(fs::is_directory(c + "/" + d)) << d;
    EXPECT_FALSE(kit::PathExists(c + "/gvn_out/WEEDED"));
    EXPECT_FALSE(kit::PathExists(c + "/GVN_OUT"));
    EXPECT_FALSE(kit::PathExists(c + "/OTHER"));  // only record 1's work directory

    kit::WriteBytes(c + "/REC/CFG_1/KEEP.TXT", "kept\r\n");
    // Taken after KEEP.TXT is written, so the comparison also covers a file inside a destination.
    auto before = Tree(c);
    auto again = Run();
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Tree(c), before);
    EXPECT_EQ(kit::ReadBytes(c + "/REC/CFG_1/KEEP.TXT"), "kept\r\n");
}

struct HomeCase {
    // Also becomes the suffix of the test's name, where GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    const char* cwd;
    const char* tail;
    const char* cfg_home;  // where the configuration file lies, below C or D
    bool on_d;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HomeCase; without it a failing case would be printed as raw bytes.
void PrintTo(const HomeCase& hc, std::ostream* os) { *os << hc.name; }

class GvPathsHome : public GvPaths, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(GvPathsHome, FindsTheConfigurationFile) {
    const HomeCase& hc = GetParam();
    std::string d = tmp / "d";
    std::string base = hc.on_d ? d : c;
    kit::MakeDirs(base + "/" + hc.cfg_home);
    kit::MakeDirs(c + "/" + hc.cwd);
    // Only the expected home gets a configuration file. If the program settled on another one,
    // such as the empty C:\GVN from SetUp, it would end with status 1 and make nothing.
    kit::WriteBytes(base + "/" + hc.cfg_home + "/GVN_CFG.CFG", ConfigBytes({{"C:\\OUT\\X"}}));
    auto r = Run("", hc.cwd, hc.tail, ";D=" + d);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(c + "/OUT/X"));
}

// The tail is trimmed, put in upper case and stripped of trailing backslashes before \GVN is
// added: "d:\tools\" becomes D:\TOOLS\GVN. Without a tail the search begins at the current
// directory.
INSTANTIATE_TEST_SUITE_P(
    Cases, GvPathsHome,
    ::testing::Values(HomeCase{"StartedInHome", "GVN", "", "GVN", false},
                      HomeCase{"StartedBelowHome", "GVN/DATA", "", "GVN", false},
                      HomeCase{"InnermostGvnWins", "GVN/GVN/DATA", "", "GVN/GVN", false},
                      HomeCase{"TailNamesTheSuiteParent", "GVN", " d:\\tools", "TOOLS/GVN", true},
                      HomeCase{"TailWithTrailingBackslash", "GVN", "d:\\tools\\", "TOOLS/GVN", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GvPaths, DestinationOnAMissingDriveIsSkippedAndReported) {
    // E is not mapped. The bad record stands in the middle, so CFG_3 proves that the loop goes on
    // after a skip.
    WriteConfig({{"C:\\REC\\CFG_1"}, {"E:\\REC\\CFG_2"}, {"C:\\REC\\CFG_3"}});
    // One key is enough: a skipped path stops at the problem list but does not call the error
    // handler.
    auto r = Run("Enter");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(fs::is_directory(c + "/REC/CFG_1"));
    EXPECT_TRUE(fs::is_directory(c + "/REC/CFG_3"));
    EXPECT_TRUE(fs::is_directory(c + "/GVN_OUT/TAG_ORG"));
    EXPECT_NE(r.screen_log.find("The configuration file is C:\\GVN\\GVN_CFG.cfg"), std::string::npos);
    EXPECT_NE(r.screen_log.find("Drive Does not exist! E:\\REC\\CFG_2"), std::string::npos);
    EXPECT_NE(r.screen_log.find("***** - OPERATION INCOMPLETE - *****"), std::string::npos);
    EXPECT_EQ(r.screen_log.find("SUCCESSFUL"), std::string::npos);
    EXPECT_EQ(r.screen.find("Drive Does not exist!"), std::string::npos);  // back on page 0
}

struct BlockCase {
    const char* name;
    const char* file;   // a file standing where a level should be, or none
    const char* dest;   // record 1's destination
    const char* level;  // the level reported
    const char* fault;  // GVFAULT's line for the error
};

void PrintTo(const BlockCase& bc, std::ostream* os) { *os << bc.name; }

class GvPathsBlocked : public GvPaths, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(GvPathsBlocked, ALevelThatCannotBeMadeGoesToGvfault) {
    const BlockCase& bc = GetParam();
    // A case without a file fails because of the name itself.
    if (bc.file) {
        // For "REC/CFG_1" this makes REC first; for "REC" the parent is the drive root, which is
        // already there.
        kit::MakeDirs(fs::path(c + "/" + bc.file).parent_path().string());
        kit::WriteBytes(c + "/" + bc.file, "user data\r\n");
    }
    WriteConfig({{bc.dest}, {"C:\\OK\\CFG_2"}});

    // One key each for the problem list, GVFAULT and the error handler's own prompt, in that
    // order.
    auto r = Run("Enter Enter Enter");
    EXPECT_EQ(r.status, 1) << r.err;
    if (bc.file) {
        EXPECT_EQ(kit::ReadBytes(c + "/" + bc.file), "user data\r\n");
    } else {
        // REC itself was made before the bad level was reached, so it exists but must be empty.
        EXPECT_TRUE(kit::ListDir(c + "/REC").empty());  // nothing made from a bad name
    }
    // A failure ends only its own path; later records and the work sub-directories still get their
    // turn.
    EXPECT_TRUE(fs::is_directory(c + "/OK/CFG_2"));  // the others are still made
    EXPECT_TRUE(fs::is_directory(c + "/GVN_OUT/FIXES"));
    // The screen is read as UTF-8, so the expected text takes the same conversion; this matters
    // for the control byte, which is shown as a CP437 glyph.
    EXPECT_NE(r.screen_log.find(kit::Cp437ToUtf8(std::string("Could not make ") + bc.level)),
              std::string::npos);
    EXPECT_EQ(r.Row(12), "There was a PATH error of some kind");
    EXPECT_EQ(r.Row(13), "See bottom line for specific error!");
    EXPECT_EQ(r.Row(14), kit::Cp437ToUtf8(std::string("Could not make ") + bc.level));
    // GVFAULT writes to the same screen memory, so its line stands below the handler's rows 12-14,
    // and the handler adds its prompt in row 1 afterwards.
    EXPECT_NE(r.Row(23).find(bc.fault), std::string::npos) << r.screen;
    EXPECT_NE(r.Row(1).find("PRESS A KEY!!"), std::string::npos);
}

// A file in the way gives 75 at the level where it stands, even when that is not the last one.
// MakeLevel refuses a wildcard with 64 before touching the disk, whereas the control byte passes
// that check and is refused by a host call.
INSTANTIATE_TEST_SUITE_P(
    Cases, GvPathsBlocked,
    ::testing::Values(
        BlockCase{"FileAtMiddleLevel", "REC", "C:\\REC\\CFG_1", "C:\\REC",
                  "Error #  75  is A Path/file access error"},
        BlockCase{"FileAtLastLevel", "REC/CFG_1", "C:\\REC\\CFG_1", "C:\\REC\\CFG_1",
                  "Error #  75  is A Path/file access error"},
        BlockCase{"Wildcard", nullptr, "C:\\REC\\CFG_*", "C:\\REC\\CFG_*",
                  "Error #  64  is A Bad file name"},
        BlockCase{"ControlByte", nullptr, "C:\\REC\\CF\x01G", "C:\\REC\\CF\x01G",
                  "Error #  64  is A Bad file name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GvPaths, StartDirectoryWithoutGvnGoesToGvfault) {
    kit::MakeDirs(c + "/ELSE");
    // Two keys, for GVFAULT and the handler; the search for the home fails before any problem list
    // exists. With no home known, GVFAULT is started by its bare name.
    auto r = Run("Enter Enter", "ELSE");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.Row(12), "There was a PATH error of some kind");
    EXPECT_EQ(r.Row(14), "No \\GVN directory in C:\\ELSE");
    EXPECT_NE(r.Row(23).find("Error #  76  is A path file name"), std::string::npos) << r.screen;
}

TEST_F(GvPaths, NoConfigurationFileMakesNothing) {
    auto r = Run("");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(kit::ListDir(c), std::vector<std::string>{"GVN"});
    // The run ends with a beep and status 1; what it had drawn is on page 3, which was never
    // shown, so the visible page stays blank.
    EXPECT_EQ(r.screen.find_first_not_of("\n "), std::string::npos);
}

}  // namespace
