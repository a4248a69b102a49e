// The line scans against the plain library searches they stand in for.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "clipper/scan.h"
#include "host/basic.h"

namespace gvn::reap {
namespace {

TEST(FindText, AgreesWithFindOnEveryLengthAndPlace) {
    // Few letters, so matches, near misses and overlaps are common; lengths
    // cross the sixteen-byte steps and the needle's end at the line's end.
    std::mt19937 rnd(5);
    const std::string letters = "AB :M-";
    for (int round = 0; round < 20000; ++round) {
        std::string hay(rnd() % 70, ' '), needle(1 + rnd() % 6, ' ');
        for (char& c : hay) c = letters[rnd() % letters.size()];
        for (char& c : needle) c = letters[rnd() % letters.size()];
        ASSERT_EQ(FindText(hay, needle), std::string_view(hay).find(needle))
            << "'" << hay << "' '" << needle << "'";
    }
}

TEST(FindText, CasesAtTheEdges) {
    struct Case {
        std::string_view hay, needle;
        size_t at;
    } cases[] = {
        {"", "A", std::string_view::npos},
        {"abc", "", 0},
        {"MMMMM", "MMMMM", 0},
        {"MMMM", "MMMMM", std::string_view::npos},
        {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxMMMMM.....", "MMMMM.....", 33},
        {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxMMMMM....", "MMMMM.....", std::string_view::npos},
        {"0123456789abcdefSUBMITTED BY: me", "SUBMITTED BY:", 16},
    };
    for (const Case& c : cases) EXPECT_EQ(FindText(c.hay, c.needle), c.at) << c.hay;
}

TEST(UpperLine, RareMarksNeverHideAText) {
    // Lines and texts of the marks' bytes and their neighbours, every length
    // across the sixteen-byte steps: the test through the marks answers as
    // a plain search does, and a line under every mark gets each bit.
    std::mt19937 rnd(11);
    const std::string letters = "BMOSXV:*- Eabmosxv\x82";  // lower case makes marks too
    UpperLine up;
    for (int round = 0; round < 40000; ++round) {
        std::string line(rnd() % 60, ' '), text(1 + rnd() % 4, ' ');
        for (char& c : line) c = letters[rnd() % letters.size()];
        for (char& c : text) c = letters[rnd() % letters.size()];
        up.Build(line);
        std::string upper = host::Upper(line);
        ASSERT_EQ(std::string_view(up), upper);
        const Needle needle{std::string_view(text)};
        ASSERT_EQ(Has(up, needle), upper.find(text) != std::string::npos)
            << "'" << line << "' '" << text << "'";
    }
    up.Assign("xBM OS MM X V : * -");
    EXPECT_EQ(up.marks(), (1u << kRareMarkCount) - 1);
    up.Clear();
    EXPECT_FALSE(Has(up, "BM"));
}

TEST(Trims, TakeBlanksOnly) {
    EXPECT_EQ(Trimmed("  a b  "), "a b");
    EXPECT_EQ(RTrimmed("  a b \t "), "  a b \t");
    EXPECT_EQ(RTrimmed("   "), "");
}

}  // namespace
}  // namespace gvn::reap
