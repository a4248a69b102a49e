/*
 * Checks line indexing at two levels. The scan cases feed byte strings to the start scanner whole,
 * one byte at a time and cut in two at every position, and each way must give the same offsets.
 * The fixture tests then open a LineIndex on files in a temporary directory that stands as drive
 * C:, and compare counts, offsets and line texts. The drive variable and the current directory are
 * set before InitDos runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/lineindex.h"
#include "host/errors.h"
#include "tests/kit/kit.h"

namespace host::detail {
void InitDos();
}

namespace {

using Starts = std::vector<int64_t>;

// `starts` holds the offset of each line and then a closing entry equal to the length: "abc" gives
// {0, 3}, one line. Empty input has just the 0, so the line count is the size minus one.
struct ScanCase {
    const char* name;
    std::string bytes;
    Starts starts;
};

const std::vector<ScanCase>& ScanCases() {
    // The control-byte case passes its length, 6, because the literal holds a NUL at which a plain
    // C string would end.
    static const std::vector<ScanCase> cases = {
        {"empty", "", {0}},
        {"one line without end", "abc", {0, 3}},
        {"one CR LF line", "abc\r\n", {0, 5}},
        {"CR LF lines", "ab\r\ncd\r\n", {0, 4, 8}},
        {"bare LF lines", "ab\ncd\nef", {0, 3, 6, 8}},
        {"bare CR lines", "ab\rcd\r", {0, 3, 6}},
        {"mixed ends", "a\r\nb\nc\rd", {0, 3, 5, 7, 8}},
        {"empty lines", "\r\n\n\r\r\n", {0, 2, 3, 4, 6}},
        {"LF CR is two ends", "a\n\rb", {0, 2, 3, 4}},
        {"CR CR LF", "a\r\r\nb", {0, 2, 4, 5}},
        {"control bytes are text", std::string("\x0c\x1a\0x\r\n", 6), {0, 6}},
    };
    return cases;
}

// `piece` must be above 0 or the loop never moves on. Empty input feeds nothing, so Finish alone
// has to supply the 0.
Starts FeedInPieces(const std::string& bytes, size_t piece) {
    gvn::LineStartScanner s;
    for (size_t at = 0; at < bytes.size(); at += piece) s.Feed(std::string_view(bytes).substr(at, piece));
    return s.Finish();
}

TEST(LineStarts, EveryLineAtItsRealStartWhateverItsEnd) {
    for (const auto& c : ScanCases()) {
        EXPECT_EQ(gvn::LineStarts(c.bytes), c.starts) << c.name;
        // Here a CR LF always arrives in two feeds, and the scanner must still count it as one
        // line end.
        EXPECT_EQ(FeedInPieces(c.bytes, 1), c.starts) << c.name << ", byte by byte";
        // Every place the bytes may be split between two reads.
        for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            gvn::LineStartScanner s;
            s.Feed(std::string_view(c.bytes).substr(0, cut));
            s.Feed(std::string_view(c.bytes).substr(cut));
            EXPECT_EQ(s.Finish(), c.starts) << c.name << ", split at " << cut;
        }
    }
}

// A C: drive in a temporary directory, current directory C:\.
class LineIndexFile : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("GVN_DRIVES", ("C=" + c.path()).c_str(), 1);
        std::filesystem::current_path(c.path());
        host::detail::InitDos();
    }
    // Runs before `c` is destroyed, so the process has already left the temporary directory by
    // then.
    void TearDown() override { std::filesystem::current_path("/"); }
    std::string Write(const std::string& bytes) {
        kit::WriteBytes(c / "T.TXT", bytes);
        return "C:\\T.TXT";
    }
    kit::TempDir c;
};

TEST_F(LineIndexFile, ReadsLinesWithoutTheirEnds) {
    gvn::LineIndex ix(Write("Title\r\nbare\ncr only\rlast"));
    ASSERT_EQ(ix.Count(), 4);
    EXPECT_EQ(ix.Size(), 24);
    EXPECT_EQ(ix.Start(3), 12);
    EXPECT_EQ(ix.Start(5), 24);
    EXPECT_EQ(ix.Line(1), "Title");
    EXPECT_EQ(ix.Line(3), "cr only");
    EXPECT_EQ(ix.Line(4), "last");
    EXPECT_EQ(ix.Line(0), "");
    EXPECT_EQ(ix.Line(5), "");
    EXPECT_EQ(ix.Line(3, 2), "cr");
    // The arguments are first line and count; rows outside the file come back empty, so the result
    // keeps the size asked for.
    EXPECT_EQ(ix.Lines(0, 3), (std::vector<std::string>{"", "Title", "bare"}));
    EXPECT_EQ(ix.Lines(3, 4), (std::vector<std::string>{"cr only", "last", "", ""}));
    EXPECT_EQ(ix.Lines(1, 4, 3), (std::vector<std::string>{"Tit", "bar", "cr ", "las"}));
    EXPECT_TRUE(ix.Lines(1, 0).empty());
}

TEST_F(LineIndexFile, IndexesTwentyThousandLinesToTheLast) {
    std::string text;
    for (int i = 1; i <= 20000; ++i) text += "line " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
    gvn::LineIndex ix(Write(text));
    ASSERT_EQ(ix.Count(), 20000);
    EXPECT_EQ(ix.Line(16385), "line 16385");
    EXPECT_EQ(ix.Lines(19999, 3), (std::vector<std::string>{"line 19999", "line 20000", ""}));
}

TEST_F(LineIndexFile, LongLinesAreReadOnlyAsFarAsAsked) {
    std::string big(3 * 1024 * 1024, 'x');
    gvn::LineIndex ix(Write("a\r\n" + big + "\r\nb\r\n"));
    ASSERT_EQ(ix.Count(), 3);
    auto rows = ix.Lines(1, 4, 80);
    EXPECT_EQ(rows, (std::vector<std::string>{"a", std::string(80, 'x'), "b", ""}));
    EXPECT_EQ(ix.Line(2).size(), big.size());
    EXPECT_EQ(ix.Line(2, big.size() - 1).size(), big.size() - 1);
}

TEST_F(LineIndexFile, AFileThatShrankReadsShortLines) {
    std::string path = Write("first\r\nsecond\r\n");
    gvn::LineIndex ix(path);
    kit::WriteBytes(c / "T.TXT", "first\r\nse");
    EXPECT_EQ(ix.Lines(1, 2), (std::vector<std::string>{"first", "se"}));
}

TEST_F(LineIndexFile, AMissingFileIsError53) {
    try {
        gvn::LineIndex ix("C:\\NONE.TXT");
        FAIL() << "indexed a missing file";
    } catch (const host::RuntimeError& e) {
        EXPECT_EQ(e.number(), 53);
    }
}

}  // namespace
