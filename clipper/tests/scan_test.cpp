// The line scans against the plain library searches they stand in for.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "clipper/scan.h"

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

TEST(UpperCopy, ChangesOnlyTheLettersAToZ) {
    // Every byte value, at every place of the sixteen- and eight-byte steps.
    std::string in;
    for (int round = 0; round < 3; ++round)
        for (int c = 0; c < 256; ++c) in.push_back(char(c));
    for (size_t start = 0; start < 24 * 42; ++start) {
        // Every tail after the steps, and the short lines under sixteen.
        std::string_view part = std::string_view(in).substr(start % 24);
        if (start >= 24) part = part.substr(start / 24 * 5 % 256, start / 24 - 1);
        std::string out(part.size(), '\0');
        UpperCopy(out.data(), part.data(), part.size());
        for (size_t i = 0; i < part.size(); ++i) {
            char c = part[i];
            ASSERT_EQ(out[i], c >= 'a' && c <= 'z' ? char(c - 32) : c) << start << " " << i;
        }
    }
}

TEST(Trims, TakeBlanksOnly) {
    EXPECT_EQ(Trimmed("  a b  "), "a b");
    EXPECT_EQ(RTrimmed("  a b \t "), "  a b \t");
    EXPECT_EQ(RTrimmed("   "), "");
}

}  // namespace
}  // namespace gvn::reap
