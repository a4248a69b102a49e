// End-to-end tests of gvchop through its binary and the real gvpick.
#include <cstdio>
#include <map>

#include "repair/chop/chop.h"
#include "repair/testing/fixture.h"

using namespace repair_test;

namespace {

// Lines "line 1" .. "line n", some of them replaced.
std::vector<std::string> Numbered(int n, const std::map<int, std::string>& at = {}) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) {
        auto it = at.find(i);
        out.push_back(it != at.end() ? it->second : "line " + std::to_string(i));
    }
    return out;
}

std::vector<std::string> From(const std::vector<std::string>& lines, int first) {
    return std::vector<std::string>(lines.begin() + std::min<size_t>(first - 1, lines.size()),
                                    lines.end());
}

class Chop : public Drive {
protected:
    // Picker: tag the files of C:\M and keep them; then the typed target.
    kit::RunResult Split(const std::string& target, bool log = false,
                         const std::string& pick = "Ctrl-T End") {
        return Start("gvchop", pick + " \"" + target + "\" Enter", log);
    }
};

TEST_F(Chop, TheTailStartsAfterTheFirstBoundaryFromTheTargetLineOn) {
    struct Case {
        const char* name;
        int lines;
        std::map<int, std::string> at;
        int first;  // first line of the output; 0: none
    };
    const Case cases[] = {
        {"end line on the target line", 300, {{100, "MMMMM"}}, 101},
        {"end line with blanks around it", 300, {{110, "   MMMMM  "}}, 111},
        {"no boundary up to target + 51", 300, {{99, "MMMMM"}, {152, "MMMMM"}}, 151},
        {"a boundary on target + 51", 300, {{151, "MMMMM"}}, 152},
        {"origin line in column 4", 300, {{120, " * Origin: The Kitchen (1:2/3)"}}, 121},
        {"origin word in column 5", 300, {{120, "  * Origin: The Kitchen (1:2/3)"}}, 151},
        {"origin word in other case", 300, {{120, " * ORIGIN: The Kitchen (1:2/3)"}}, 151},
        {"QuikBook end line", 300, {{130, "-End Recipe Export-"}}, 131},
        {"the last line is the boundary", 120, {{120, "MMMMM"}}, 0},
        {"a file shorter than the target", 50, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> in = Numbered(c.lines, c.at);
        std::remove((t / "M/BIG.SPL").c_str());  // else the picker tags it too
        kit::WriteBytes(t / "M/BIG.TXT", Text(in));
        auto r = Split("100");
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(Has("M/BIG.SPL"));
        EXPECT_EQ(Bytes("M/BIG.SPL"), c.first ? Text(From(in, c.first)) : "");
        EXPECT_EQ(Bytes("M/BIG.TXT"), Text(in));
        // The list stays for the next run.
        EXPECT_TRUE(Has("WORK/FILES.LST"));
    }
}

// Adds lines with every kind of line end until the line end `end` can
// begin at byte `at`, then the line that puts it there.
void EndAt(std::string& bytes, std::vector<std::string>& lines, size_t at, const char* end) {
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (int i = 0; at - bytes.size() > 300; ++i) {
        lines.push_back(std::string(size_t(150 + i % 50), char('a' + i % 26)));
        bytes += lines.back() + ends[i % 3];
    }
    lines.push_back(std::string(at - bytes.size(), 'z'));
    bytes += lines.back() + end;
}

TEST_F(Chop, TheTailIsWrittenAsCrLfLinesWhateverItsLineEnds) {
    std::vector<std::string> lines = Numbered(100, {{100, "MMMMM"}});
    std::string bytes = Text(lines);
    // The copy reads from here in pieces: a CR LF pair split by a piece's
    // end, a lone CR and a lone LF as a piece's last byte, and no line end
    // after the last line.
    const size_t from = bytes.size(), piece = gvchop::kPiece;
    EndAt(bytes, lines, from + piece - 1, "\r\n");
    EndAt(bytes, lines, from + 2 * piece - 1, "\r");
    EndAt(bytes, lines, from + 3 * piece - 1, "\n");
    lines.push_back("the last line");
    bytes += lines.back();
    ASSERT_EQ(bytes.substr(from + piece - 1, 2), "\r\n");
    kit::WriteBytes(t / "M/BIG.TXT", bytes);
    auto r = Split("100");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Bytes("M/BIG.SPL") == Text(From(lines, 101))) << "the tail differs";
    EXPECT_NE(r.Row(20).find("Reading line  " + std::to_string(lines.size())), std::string::npos)
        << r.Row(20);
}

TEST_F(Chop, ScreensOfARun) {
    kit::WriteBytes(t / "M/BIG.TXT", Text(Numbered(300, {{120, "MMMMM"}})));
    auto r = Split("100", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("Target size please up to 1,500,000 lines"), std::string::npos);
    EXPECT_EQ(r.Row(1), "╔════════════════════GVN Line Split utility vsn  3.00.08 ══════════════════════╗");
    EXPECT_EQ(r.Row(8), "║                      Opening C:\\M\\BIG.TXT for INPUT                          ║");
    EXPECT_EQ(r.Row(10), "║                      Opening C:\\M\\BIG.SPL for output                         ║");
    // The tail's first line shows where the count left the cursor.
    EXPECT_EQ(r.Row(12), "║                              Reading line  121line 121                       ║");
    EXPECT_EQ(r.Row(20), "║                              Reading line  300                               ║");
    EXPECT_NE(r.Row(22).find("Written C:\\M\\BIG.SPL - any key to return"), std::string::npos);
    EXPECT_EQ(r.Row(24), "╚══════════════════════════════════════════════════════════════════════════════╝");
}

TEST_F(Chop, ASecondRunReplacesTheSplFile) {
    std::vector<std::string> in = Numbered(400, {{120, "MMMMM"}, {220, "MMMMM"}});
    kit::WriteBytes(t / "M/BIG.TXT", Text(in));
    ASSERT_EQ(Split("100").status, 0);
    EXPECT_EQ(Bytes("M/BIG.SPL"), Text(From(in, 121)));
    // The listing shows BIG.SPL, then BIG.TXT: Enter chooses the second.
    ASSERT_EQ(Split("200", false, "Down Down Enter").status, 0);
    EXPECT_EQ(Bytes("M/BIG.SPL"), Text(From(in, 221)));
    EXPECT_EQ(kit::ListDir(t / "M"), (std::vector<std::string>{"BIG.SPL", "BIG.TXT"}));
}

TEST_F(Chop, ACopyThatCannotBeWrittenKeepsTheOldSplFile) {
    kit::WriteBytes(t / "M/BIG.TXT", Text(Numbered(3000)));
    kit::WriteBytes(t / "M/BIG.SPL", "an earlier tail\r\n");
    // The disk fills while the new tail is written beside its place.
    auto r = Start("gvchop", "Down Down Down Enter \"100\" Enter", false, 15000);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Bytes("M/BIG.SPL"), "an earlier tail\r\n");
    EXPECT_EQ(Bytes("M/BIG.TXT"), Text(Numbered(3000)));
    for (const std::string& name : kit::ListDir(t / "M")) EXPECT_TRUE(name == "BIG.TXT" || name == "BIG.SPL") << name;
    EXPECT_NE(r.screen.find("Cannot write C:\\M\\BIG.SPL - error"), std::string::npos) << r.screen;
}

TEST_F(Chop, TheSplFileLiesBesideTheInputInADirectoryWithADot) {
    cfg.SourceDir = "C:\\MY.DIR";
    WriteConfig();
    kit::MakeDirs(t / "MY.DIR");
    std::vector<std::string> in = Numbered(200, {{100, "MMMMM"}});
    kit::WriteBytes(t / "MY.DIR/BIG", Text(in));
    ASSERT_EQ(Split("100").status, 0);
    EXPECT_EQ(Bytes("MY.DIR/BIG.SPL"), Text(From(in, 101)));
    EXPECT_EQ(kit::ListDir(t.path()), (std::vector<std::string>{"GVN", "M", "MY.DIR", "REC", "WORK"}));
}

TEST_F(Chop, AnInputNamedSplIsLeftIntact) {
    std::string in = Text(Numbered(300, {{100, "MMMMM"}}));
    kit::WriteBytes(t / "M/OLD.SPL", in);
    auto r = Split("100");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Bytes("M/OLD.SPL"), in);
    EXPECT_EQ(kit::ListDir(t / "M"), std::vector<std::string>{"OLD.SPL"});
    EXPECT_NE(r.screen.find("C:\\M\\OLD.SPL is a .SPL file itself - nothing split"),
              std::string::npos)
        << r.screen;
}

TEST_F(Chop, ATargetBelow100OrNotANumberEndsWithNothingWritten) {
    kit::WriteBytes(t / "M/BIG.TXT", Text(Numbered(300)));
    for (const char* target : {"99", "many", ""}) {
        SCOPED_TRACE(target);
        auto r = Split(target);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(Has("M/BIG.SPL"));
    }
}

TEST_F(Chop, WithoutTheSourceDirectoryTheOldListIsUsedAndAMissingInputIsSaid) {
    cfg.SourceDir = "C:\\NONE";
    WriteConfig();
    // Entry 1 as the picker writes it, blank-padded to 76.
    WriteList("WORK/FILES.LST", {"C:\\M\\GONE.TXT"});
    auto r = Start("gvchop", "\"100\" Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen.find("Cannot open C:\\M\\GONE.TXT for INPUT - error 53"), std::string::npos)
        << r.screen;
    EXPECT_FALSE(Has("M/GONE.SPL"));
    EXPECT_TRUE(Has("WORK/FILES.LST"));
}

TEST_F(Chop, AnEmptyListOrNoConfigurationEnds) {
    auto r = Start("gvchop", "Esc");  // the picker left without a file
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kit::ListDir(t / "M"), std::vector<std::string>{});
    std::remove((t / "GVN/GVN_CFG.CFG").c_str());
    r = Start("gvchop", "");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(Chop, TheTailOfARealRecipeFileByteForByte) {
    GVN_NEED_SHARED();
    std::string bytes = kit::ReadBytes(kit::RecipeFile("31000.mmf"));
    kit::WriteBytes(t / "M/31000.MMF", bytes);
    auto r = Split("1000");
    ASSERT_EQ(r.status, 0) << r.err;
    // Line 1000 begins after the 999th line end; the first end line from
    // there on is the boundary.
    size_t at = 0;
    for (int i = 0; i < 999; ++i) at = bytes.find("\r\n", at) + 2;
    size_t end = bytes.find("\r\nMMMMM\r\n", at - 2);
    ASSERT_NE(end, std::string::npos);
    std::string tail = bytes.substr(end + 9);
    ASSERT_GT(tail.size(), 1000u);
    EXPECT_EQ(Bytes("M/31000.SPL"), tail);
}

}  // namespace

// A target typed far past any file's length is a count of lines like any
// other: the file is shorter, so the tail is empty.
TEST_F(Chop, ATargetOfAHugeNumberIsPastTheEndOfTheFile) {
    std::vector<std::string> in = Numbered(300, {{120, "MMMMM"}});
    kit::WriteBytes(t / "M/BIG.TXT", Text(in));
    for (const char* target : {"99999999999999999999999", "1E30"}) {
        SCOPED_TRACE(target);
        std::remove((t / "M/BIG.SPL").c_str());
        auto r = Split(target);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Bytes("M/BIG.SPL"), "");
        EXPECT_EQ(Bytes("M/BIG.TXT"), Text(in));
    }
}
