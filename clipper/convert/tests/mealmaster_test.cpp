// QuikBook export form to Meal-Master form.
#include <gtest/gtest.h>

#include "clipper/convert/convert.h"
#include "tests/kit/kit.h"

namespace gvn::convert {
namespace {

using Lines = std::vector<std::string>;

// Feeds QuikBook-form recipes to MealMasterConverter and compares the Meal-Master lines, or the
// error flags when nothing may be written. QuikBook wraps a body in the same opening lines and end
// line, so a test spells out just the yield, ingredients and directions. The opening gives fixed
// positions in the output, which the tests index directly: the yield at 4 and the first ingredient
// at 6. Heading builds the expected heading lines, and two tables cover the yield variants and the
// failures.
const ConvertOptions kToMealMaster{false, true, false};

// A heading line with `text` from column `col`.
std::string Heading(const std::string& text, size_t col) {
    std::string l = "MMMMM" + std::string(64, '-');
    // The column is one-based, hence the subtraction. Replacing as many dashes as the text has
    // characters keeps the line at 69, provided the text ends within it.
    return l.replace(col - 1, text.size(), text);
}

Lines QuikBook(const Lines& after_keywords) {
    Lines r = {"-Begin Recipe Export- QBook via GVN3.04.87 12-31-2026 10:00:00", "",
               "Title: Apple Crumble", "Keywords: Desserts, Fruit", ""};
    r.insert(r.end(), after_keywords.begin(), after_keywords.end());
    // The end line follows the body directly; a body that should close with a blank has to bring
    // its own, and the failure row with the end inside the ingredients relies on this.
    r.push_back("-End Recipe Export-");
    return r;
}

// Compares the whole output, so it also pins what is easy to lose: the trailing blank after
// "Servings", the blank line before the topping heading being dropped while those among the
// directions stay, and the indent of the "Mix topping" line going away.
TEST(MealMasterConverter, WholeRecipe) {
    Lines qb = QuikBook({"Servings: 6", "", "3 c apples, sliced", "1/2 c sugar", "1 ts cinnamon", "",
                         "-----------------Topping-----------------", "1 c flour", "1/2 c butter", "",
                         "Directions:", "Put apples in dish.", "   Mix topping and spread over.", "",
                         "Bake 40 minutes.", ""});
    Conversion r = MealMasterConverter(qb, kToMealMaster, "QBook");
    ASSERT_FALSE(r.failed());
    Lines want = {"MMMMM----- Recipe via Meal-Master (tm) v8.xx Cvt From QBook by GVN ",
                  "",
                  "      Title: Apple Crumble",
                  " Categories: Desserts, Fruit",
                  "      Yield: 6 Servings ",
                  "",
                  "      3 c  Apples, sliced",
                  "    1/2 c  Sugar",
                  "      1 ts Cinnamon",
                  Heading("TOPPING", 32),
                  "      1 c  Flour",
                  "    1/2 c  Butter",
                  "",
                  "Directions:",
                  "Put apples in dish.",
                  "Mix topping and spread over.",
                  "",
                  "Bake 40 minutes.",
                  "",
                  "MMMMM"};
    EXPECT_EQ(r.mealmaster, want);
    EXPECT_TRUE(r.quikbook.empty());
}

TEST(MealMasterConverter, ShortDashedHeadingsAreHeadings) {
    Lines qb = QuikBook({"Servings: 6", "", "2 c flour", "--- Crust ---", "1 c butter", "",
                         "---- Filling ----", "3 c apples", "", "Mix.", ""});
    Conversion r = MealMasterConverter(qb, kToMealMaster, "QBook");
    // Has to stop the test here: a failed conversion leaves mealmaster empty, and the iterators
    // below would run past its end.
    ASSERT_FALSE(r.failed());
    Lines ingredients(r.mealmaster.begin() + 6, r.mealmaster.begin() + 11);
    EXPECT_EQ(ingredients, (Lines{"      2 c  Flour", Heading("CRUST", 34), "      1 c  Butter",
                                  Heading("FILLING", 32), "      3 c  Apples"}));

    // Forty characters are still a heading; forty-one make an ordinary line.
    const std::string forty = "Sauce " + std::string(34, 'x');
    qb = QuikBook({"Servings: 6", "", "2 c flour", "--- " + forty + " ---", "1 c butter", "",
                   "--- " + forty + "y ---", "3 c apples", "", "Mix.", ""});
    r = MealMasterConverter(qb, kToMealMaster, "QBook");
    ASSERT_FALSE(r.failed());
    // Nine lines: flour, three for the forty-character heading (SAUCE, 28 x's, 6 x's), butter,
    // three for the ordinary line and apples. The ordinary line has no amount or unit, so its
    // first eleven columns stay blank, and its 34 x's and y wrap as 26 and 9 characters after a
    // dash.
    ingredients.assign(r.mealmaster.begin() + 6, r.mealmaster.begin() + 15);
    EXPECT_EQ(ingredients, (Lines{"      2 c  Flour", Heading("SAUCE", 34), Heading(std::string(28, 'X'), 20),
                                  Heading(std::string(6, 'X'), 30), "      1 c  Butter", "           Sauce",
                                  "           -" + std::string(26, 'x'), "           -xxxxxxxxy",
                                  "      3 c  Apples"}));
}

TEST(MealMasterConverter, OffDoesNothing) {
    Conversion r = MealMasterConverter(QuikBook({"Servings: 6", "", "3 c apples", "", "Mix.", ""}),
                                       ConvertOptions{true, false, false}, "QBook");
    // An option left off isn't a failure: the form is empty and failed() is false, so emptiness
    // alone doesn't tell a caller that something went wrong.
    EXPECT_FALSE(r.failed());
    EXPECT_TRUE(r.mealmaster.empty());
}

TEST(MealMasterConverter, TwoColumnBlockKeepsEveryItem) {
    std::string pad(30, ' ');
    Lines qb = QuikBook({
        "Servings: 8", "",
        "      1 c  Navy beans, dry                     2    Small beets",
        "  2 1/2 lb Lean beef                           2 c  Green cabbage, shredded",
        "      1    Bay leaf                                 Into eighths",
        "      2 tb Dried parsley                       1 ts Salt",
        "DIRECTIONS",
        "Cook it all.",
    });
    Conversion r = MealMasterConverter(qb, kToMealMaster, "QBook");
    ASSERT_FALSE(r.failed());
    Lines ingredients(r.mealmaster.begin() + 6, r.mealmaster.begin() + 14);
    // The left column comes first as a whole, then the right one. Taken row by row, "Into eighths"
    // would follow the bay leaf and lose its cabbage. "Small" after the 2 is read as the unit sm,
    // so the text starts at "Beets".
    Lines want = {"      1 c  Navy beans, dry", "  2 1/2 lb Lean beef", "      1    Bay leaf",
                  "      2 tb Dried parsley", "      2 sm Beets", "      2 c  Green cabbage, shredded",
                  "           Into eighths", "      1 ts Salt"};
    EXPECT_EQ(ingredients, want);
    // the directions line right before the end line is kept
    EXPECT_EQ(r.mealmaster[r.mealmaster.size() - 3], "Cook it all.");
}

// With 101 rows the right-hand column holds more entries than the converter accepts. It fails as a
// whole; the entries that would fit aren't written. The test doesn't fix the exact limit.
TEST(MealMasterConverter, SecondColumnIsBounded) {
    Lines body = {"Servings: 8", ""};
    for (int i = 0; i < 101; ++i) {
        body.push_back("      1 c  Navy beans, dry                     2 c  Green cabbage");
    }
    body.insert(body.end(), {"", "Cook.", ""});
    Conversion r = MealMasterConverter(QuikBook(body), kToMealMaster, "QBook");
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(r.flags.conversion);
    EXPECT_TRUE(r.mealmaster.empty());
}

struct YieldCase {
    const char* line;
    const char* yield;
    const char* kept;  // a line that must appear in the output besides
};

void PrintTo(const YieldCase& c, std::ostream* os) { *os << c.line; }

class YieldTest : public ::testing::TestWithParam<YieldCase> {};

TEST_P(YieldTest, YieldLine) {
    const YieldCase& c = GetParam();
    Conversion r = MealMasterConverter(QuikBook({c.line, "", "3 c apples", "", "Mix well.", ""}),
                                       kToMealMaster, "QBook");
    ASSERT_FALSE(r.failed());
    EXPECT_EQ(r.mealmaster[4], std::string("      Yield: ") + c.yield);
    EXPECT_NE(std::find(r.mealmaster.begin(), r.mealmaster.end(), std::string(c.kept)), r.mealmaster.end());
}

// Without a yield line the first line is taken as an ingredient and the yield becomes "1 Recipe",
// which the kept pears confirm. A leading 0 turns into 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, YieldTest,
    ::testing::Values(YieldCase{"Servings: 4", "4 Servings ", "      3 c  Apples"},
                      YieldCase{"Yield: 2 loaves", "2 loaves", "      3 c  Apples"},
                      YieldCase{"Makes 12", "12", "      3 c  Apples"},
                      YieldCase{"2 c pears", "1 Recipe", "      2 c  Pears"},
                      YieldCase{"Yield: 0 to 4 servings", "1 to 4 servings", "      3 c  Apples"},
                      // the yield field needs a number; the words go to the directions
                      YieldCase{"Yield: about a dozen", "1 servings", "Yield: about a dozen"}),
    [](const auto& info) { return kit::CaseName(info.index, info.param.line); });

struct FailCase {
    const char* name;
    Lines body;
    // Pointer to the flag the row expects, so one test body serves every reason; flags beyond this
    // one and error_state aren't looked at.
    bool ConvertFlags::*flag;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class FailTest : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailTest, NothingWrittenAndTheReasonKept) {
    const FailCase& c = GetParam();
    Conversion r = MealMasterConverter(QuikBook(c.body), kToMealMaster, "QBook");
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(r.flags.error_state);
    EXPECT_TRUE(r.flags.*(c.flag)) << c.name;
    EXPECT_TRUE(r.mealmaster.empty());
}

// The colon row fails although ParseIngredientLine accepts a colon inside a line, so the check
// belongs to the converter. "3 eggs" parses well by itself; it is a list without a single unit
// that is refused.
INSTANTIATE_TEST_SUITE_P(
    Recipes, FailTest,
    ::testing::Values(
        FailCase{"one egg", {"Servings: 2", "", "2 c flour", "1 egg", "", "Mix.", ""}, &ConvertFlags::word_line_length},
        FailCase{"servings before yield", {"Servings: 2 Yield: 1 pie", "", "2 c flour", "", "Mix.", ""},
                 &ConvertFlags::servings_yield},
        FailCase{"no unit anywhere", {"Servings: 2", "", "3 eggs", "2 apples", "", "Mix.", ""}, &ConvertFlags::conversion},
        FailCase{"no ingredients", {"Servings: 2", "", "NO INGREDIENTS", "", "Mix.", ""}, &ConvertFlags::conversion},
        FailCase{"end inside the ingredients", {"Servings: 2", "", "2 c flour"}, &ConvertFlags::conversion},
        FailCase{"colon inside a line", {"Servings: 2", "", "2 c flour: sifted twice", "", "Mix.", ""},
                 &ConvertFlags::ingredients_error},
        FailCase{"leaders", {"Servings: 2", "", "Salt .... to taste", "", "Mix.", ""}, &ConvertFlags::ingredients_error}),
    [](const auto& info) { return kit::CaseName(info.index, info.param.name); });

TEST(MealMasterConverter, IngredientsErrorNamesTheLine) {
    Conversion r = MealMasterConverter(QuikBook({"Servings: 2", "", "2 c flour: sifted twice", "", "Mix.", ""}),
                                       kToMealMaster, "QBook");
    // Detail 1 comes with the keyword and the offending line as it was written; the missing header
    // below reports 0.
    EXPECT_EQ(r.flags.ingredients_detail, 1);
    EXPECT_EQ(r.flags.error_keyword, ":");
    EXPECT_EQ(r.flags.error_line, "2 c flour: sifted twice");
}

// A bare step number where the ingredients should begin: the error names
// the ingredients header the recipe lacks.
TEST(MealMasterConverter, BareStepNumberNamesTheMissingHeader) {
    Conversion r = MealMasterConverter(QuikBook({"Servings: 2", "", "1.", "", "Mix.", ""}),
                                       kToMealMaster, "QBook");
    EXPECT_TRUE(r.flags.ingredients_error);
    EXPECT_EQ(r.flags.ingredients_detail, 0);
    EXPECT_EQ(r.flags.ingredients_header, "Ingredients:");
    EXPECT_TRUE(r.mealmaster.empty());
}

TEST(MealMasterConverter, MealMasterHeaderBeforeTheTitle) {
    Lines qb = {"-Begin Recipe Export- x", "MMMMM----- Recipe via Meal-Master", "Title: X"};
    EXPECT_TRUE(MealMasterConverter(qb, kToMealMaster, "QBook").flags.error_state);
}

TEST(MealMasterConverter, LongRecipeIsReadPastEnd) {
    Lines body = {"Servings: 2", "", "2 c flour", ""};
    for (int i = 0; i < 250; ++i) body.push_back("Stir.");
    Conversion r = MealMasterConverter(QuikBook(body), kToMealMaster, "QBook");
    // The recipe has its end line, so the flag comes from its length: 260 lines, counting the
    // opening and the end.
    EXPECT_TRUE(r.flags.read_past_end);
    EXPECT_TRUE(r.mealmaster.empty());
}

}  // namespace
}  // namespace gvn::convert
