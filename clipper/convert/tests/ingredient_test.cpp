// Unit words, the parse of one ingredient line and its Meal-Master layout.
#include <gtest/gtest.h>

#include "clipper/convert/convert.h"
#include "tests/kit/kit.h"
#include "host/basic.h"

namespace gvn::convert {
namespace {

// Pins how one ingredient line is split into amount, unit code and text, and how those parts are
// laid out again in Meal-Master columns. Two tables drive the parse and the layout, each row
// becoming its own test; layout rows build the item by hand, so a parser error can't disturb them.
// Unit codes and heading lines are checked directly, headings mostly by column, since their
// position counts as much as their wording.
struct ParseCase {
    const char* line;
    const char* amount;  // trimmed
    const char* unit;    // trimmed
    const char* text;    // trimmed
    bool heading;
    bool length_error;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.line; }

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

// Amount and unit have fixed widths of seven and two. The sizes are checked apart because the
// trimmed comparisons below would pass with the padding gone.
TEST_P(ParseTest, AmountUnitAndText) {
    const ParseCase& c = GetParam();
    MealMasterIngredientLine r = ParseIngredientLine(c.line);
    EXPECT_EQ(r.amount.size(), 7u);
    EXPECT_EQ(r.unit_code.size(), 2u);
    EXPECT_EQ(host::Trim(r.amount), c.amount);
    EXPECT_EQ(host::Trim(r.unit_code), c.unit);
    EXPECT_EQ(host::Trim(r.text), c.text);
    EXPECT_EQ(r.heading(), c.heading);
    EXPECT_EQ(r.length_error, c.length_error);
}

// Case matters for t, T, l and L but not for TSP. A colon at the end makes a heading, one inside
// is dropped. A long amount is cut to its field: "1 1/2 1/4 1/8" keeps the seven characters "1 1/2
// 1", and the unit behind it is still found. Rows with a length error carry the marker inside the
// text.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTest,
    ::testing::Values(
        ParseCase{"1 1/2 c flour", "1 1/2", "c", "flour", false, false},
        ParseCase{"2 Tbsp. butter, softened", "2", "tb", "butter, softened", false, false},
        ParseCase{"3 eggs", "3", "", "eggs", false, false},
        ParseCase{"For the sauce:", "h", "", "For the sauce", true, false},
        ParseCase{"1 t salt", "1", "ts", "salt", false, false},
        ParseCase{"1 T salt", "1", "tb", "salt", false, false},
        ParseCase{"1 TSP salt", "1", "ts", "salt", false, false},
        ParseCase{"1 tsp salt", "1", "ts", "salt", false, false},
        ParseCase{"1 Tbs. oil", "1", "tb", "oil", false, false},
        ParseCase{"2 l milk", "2", "l", "milk", false, false},
        ParseCase{"2 L milk", "2", "", "L milk", false, false},
        ParseCase{"1 x cake mix", "1", "x", "cake mix", false, false},
        ParseCase{"1 tea bag", "1", "ts", "bag", false, false},
        ParseCase{"1-2 cups water", "1 2", "c", "water", false, false},
        ParseCase{"1/2", "", "", "1/2ERROR HERE", false, true},
        ParseCase{"1 egg", "1", "", "eggERROR HERE", false, true},
        ParseCase{"2 1-OZ squares chocolate", "2", "oz", "squares chocolate", false, false},
        ParseCase{"h Sauce", "h", "", "h Sauce", true, false},
        ParseCase{"Sauce:", "h", "", "Sauce", true, false},
        ParseCase{"1 c sugar: divided", "1", "c", "sugar divided", false, false},
        ParseCase{"2  3 small onions", "2", "", "3 small onions", false, false},
        ParseCase{"1 1/2 1/4 1/8 c oats", "1 1/2 1", "c", "oats", false, false},
        ParseCase{"1 St. Louis rack", "1", "", "St. Louis rack", false, false},
        ParseCase{"1 lg onion, *chopped*", "1", "lg", "onion, chopped", false, false}),
    [](const auto& info) { return kit::CaseName(info.index, info.param.line); });

TEST(UnitCode, ExactAndCaseSensitiveForSingleLetters) {
    EXPECT_EQ(UnitCode("t"), "ts");
    EXPECT_EQ(UnitCode("T"), "tb");
    EXPECT_EQ(UnitCode("L"), "");
    EXPECT_EQ(UnitCode("pinches"), "pn");
    EXPECT_EQ(UnitCode("cubic"), "");
    EXPECT_EQ(UnitCode("Spare"), "x");
    // This entry carries a leading blank, and its index is pinned, so a word inserted before it
    // fails here.
    EXPECT_EQ(std::string(kMeasureWords[9]), " CUP");
}

struct LayoutCase {
    const char* amount;
    const char* unit;
    const char* text;
    std::vector<std::string> lines;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.text; }

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, WrapsWithoutLosingText) {
    const LayoutCase& c = GetParam();
    MealMasterIngredientLine item;
    // Right-aligns the amount in seven columns: "1 1/2" gets two blanks in front. A row's amount
    // may not exceed seven characters, as the unsigned subtraction would wrap to a huge count.
    item.amount = std::string(7 - std::string(c.amount).size(), ' ') + c.amount;
    item.unit_code = host::Pad(c.unit, 2);
    item.text = c.text;
    EXPECT_EQ(IngredientLayout(item), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LayoutTest,
    ::testing::Values(
        LayoutCase{"1 1/2", "c", "FLOUR, sifted", {"  1 1/2 c  Flour, sifted"}},
        LayoutCase{"3", "", "eggs", {"      3    Eggs"}},
        // 26 characters stay on one line
        LayoutCase{"1", "lb", "abcdefghij klmnopqrst uvwx", {"      1 lb Abcdefghij klmnopqrst uvwx"}},
        // 27 characters wrap at the last blank within the first 25
        LayoutCase{"1", "lb", "abcdefghij klmnopqrst uvwxy",
                   {"      1 lb Abcdefghij klmnopqrst", "           -uvwxy"}},
        // no blank to wrap at: cut, nothing dropped
        LayoutCase{"2", "c", "abcdefghijklmnopqrstuvwxyz1234",
                   {"      2 c  Abcdefghijklmnopqrstuvwxyz", "           -1234"}},
        LayoutCase{"", "", "one two three four five six seven eight nine ten eleven",
                   {"           One two three four five", "           -six seven eight nine ten",
                    "           -eleven"}}),
    [](const auto& info) { return kit::CaseName(info.index, info.param.text); });

TEST(HeadingLines, CentredOverDashes) {
    auto at = [](const std::string& line, const std::string& text) {
        // One-based column of the text; when it is missing, npos becomes -1 and the result 0,
        // which matches no expected column.
        return static_cast<int>(line.find(text)) + 1;
    };
    std::vector<std::string> h = HeadingLines("Sauce");
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].size(), 69u);
    EXPECT_EQ(h[0].substr(0, 10), "MMMMM-----");
    // Five, ten and seven letters start in columns 34, 31 and 32: 36 less half the length, where
    // 2.5 counts as 2 but 3.5 as 4. Plain integer division would put seven letters in column 33.
    EXPECT_EQ(at(h[0], "SAUCE"), 34);
    EXPECT_EQ(at(HeadingLines("abcdefghij")[0], "ABCDEFGHIJ"), 31);
    EXPECT_EQ(at(HeadingLines("topping")[0], "TOPPING"), 32);

    // 35 characters with a blank at 20: the first 19 and the remaining 15
    std::string long_heading = "abcdefghijklmnopqrs tuvwxyzabcdefgh";
    h = HeadingLines(long_heading);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(at(h[0], "ABCDEFGHIJKLMNOPQRS"), 26);
    // The second part begins in the first part's column and isn't centred anew, although it is
    // four characters shorter.
    EXPECT_EQ(at(h[1], "TUVWXYZABCDEFGH"), 26);
    EXPECT_EQ(h[1].size(), 69u);
}

TEST(HeadingLines, EveryPartOfALongHeadingIsKept) {
    // a rest of two characters, and a rest longer than one line
    std::vector<std::string> h = HeadingLines("abcdefghijklmnopqrstuvwxyz ab");
    ASSERT_EQ(h.size(), 2u);
    EXPECT_NE(h[1].find("-AB-"), std::string::npos);

    h = HeadingLines(std::string(30, 'x') + " and then some more words for the heading of it");
    std::string all;
    for (const std::string& l : h) {
        EXPECT_EQ(l.size(), 69u);
        // Dropping the five M's leaves dashes between the parts, so "-XX AND THEN" can only match
        // where a line's text begins: the thirty x's were cut after 28 and the other two lead the
        // next line.
        all += l.substr(5);
    }
    EXPECT_NE(all.find(std::string(28, 'X')), std::string::npos);
    EXPECT_NE(all.find("-XX AND THEN"), std::string::npos);
    EXPECT_NE(all.find("HEADING OF IT"), std::string::npos);
}

}  // namespace
}  // namespace gvn::convert
