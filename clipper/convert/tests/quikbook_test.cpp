// Meal-Master, Compu-Chef and Others-form recipes to the QuikBook form.
#include <gtest/gtest.h>

#include "clipper/convert/convert.h"
#include "tests/kit/kit.h"

namespace gvn::convert {
namespace {

using Lines = std::vector<std::string>;

// Checks the converters that turn Meal-Master, Compu-Chef and Others-form recipes into the
// QuikBook form. Context stands in for the host: Make hands out a fixed date and time plus two
// callbacks, which record what they are given, the normaliser's also returning a set answer. The
// callbacks point into the Context, so it must outlive the ConvertContext and stay where it is.
// Three builders supply a recipe with one variable spot. From Compu-Chef and Others input the
// conversion can go on to the Meal-Master form; from Meal-Master input it doesn't.
struct Context {
    std::vector<std::string> asked;  // lines handed to the normaliser
    Keywords answer{"Main_dish, Beef"};
    std::vector<std::string> messages;
    ConvertContext Make(const std::string& layout) {
        ConvertContext c;
        c.date = "12-31-2026";
        c.time = "10:00:00";
        c.layout_name = layout;
        c.normalize = [this](const std::string& l) {
            asked.push_back(l);
            return answer;
        };
        c.notify = [this](const std::string& m) { messages.push_back(m); };
        return c;
    }
};

// The first option asks for the QuikBook form, the second for the Meal-Master form.
const ConvertOptions kBoth{true, true, false};

// The categories stand at index 3 and the yield line at 4; tests overwrite or insert at index 3,
// so a line added above it breaks them.
Lines MealMaster(const std::string& yield_line) {
    return {"MMMMM----- Recipe via Meal-Master (tm) v8.xx * Clipped by GVN ",
            "",
            "      Title: Apple Pie",
            " Categories: Desserts, Pies",
            yield_line,
            "",
            "      2 c  Flour",
            "MMMMM-----------------------FILLING-----------------------------",
            "      6    Apples                            1 ts Cinnamon",
            "",
            "  Bake.",
            "",
            "MMMMM"};
}

TEST(MealMasterToQuikBook, WholeRecipe) {
    Context ctx;
    Conversion r = MealMasterToQuikBook(MealMaster("   Servings: 8"), kBoth, ctx.Make("Meal-Master"));
    ASSERT_FALSE(r.failed());
    // The keywords come from the recipe's own line, not from the normaliser's answer "Main_dish,
    // Beef". The two-column row goes through unsplit, the M's of the heading line disappear, and
    // servings read from a "Servings:" line keep the blank after the colon, which makes two.
    Lines want = {"-Begin Recipe Export- MM 2 QBook via GVN3.04.87  * 12-31-2026@10:00:00",
                  "",
                  "Title:  Apple Pie",
                  "Keywords: Desserts, Pies ",
                  "",
                  "  Servings:  8",
                  "",
                  "      2 c  Flour",
                  "----------------------------FILLING-----------------------------",
                  "      6    Apples                            1 ts Cinnamon",
                  "",
                  "  Bake.",
                  "",
                  "-End Recipe Export-"};
    EXPECT_EQ(r.quikbook, want);
    EXPECT_TRUE(r.mealmaster.empty());  // never on to Meal-Master
    EXPECT_EQ(ctx.messages, Lines{kQuikBookMessage});
}

struct ServingsCase {
    const char* line;
    const char* servings;
};

void PrintTo(const ServingsCase& c, std::ostream* os) { *os << c.line; }

class ServingsTest : public ::testing::TestWithParam<ServingsCase> {};

TEST_P(ServingsTest, FromYieldOrServings) {
    Context ctx;
    Conversion r = MealMasterToQuikBook(MealMaster(GetParam().line), kBoth, ctx.Make("Meal-Master"));
    ASSERT_FALSE(r.failed());
    EXPECT_EQ(r.quikbook[5], std::string("  Servings: ") + GetParam().servings);
}

// From a yield line the bare number is taken and its words are dropped; counts of one to four
// digits guard against a fixed-width read that would cut 1000 to 100. From a servings line the
// text after the colon is copied, so the expected value starts with a blank.
INSTANTIATE_TEST_SUITE_P(Lines, ServingsTest,
                         ::testing::Values(ServingsCase{"      Yield: 12 servings", "12"},
                                           ServingsCase{"      Yield: 100 servings", "100"},
                                           ServingsCase{"      Yield: 1 loaf", "1"},
                                           ServingsCase{"      Yield: 1000 cookies", "1000"},
                                           ServingsCase{"   Servings: 4", " 4"},
                                           ServingsCase{"   Servings: 100", " 100"}),
    [](const auto& info) { return kit::CaseName(info.index, info.param.line); });

TEST(MealMasterToQuikBook, Failures) {
    Context ctx;
    Lines no_cats = MealMaster("   Servings: 8");
    no_cats[3] = "Desserts";
    Conversion r = MealMasterToQuikBook(no_cats, kBoth, ctx.Make("Meal-Master"));
    EXPECT_TRUE(r.flags.keyword_category);
    EXPECT_TRUE(r.quikbook.empty());

    // The categories line is looked for in the four lines after the title.
    for (int between : {3, 4}) {
        Lines late = MealMaster("   Servings: 8");
        // The title is at index 2. Three lines in between put the categories at index 6, the
        // fourth line after it, still found; four put them at 7, the fifth, which is too late.
        late.insert(late.begin() + 3, size_t(between), "  by Ann");
        r = MealMasterToQuikBook(late, kBoth, ctx.Make("Meal-Master"));
        EXPECT_EQ(r.flags.keyword_category, between == 4) << between;
        EXPECT_EQ(r.quikbook.empty(), between == 4) << between;
    }

    // An ingredient where the yield should be ends the conversion here, whereas
    // MealMasterConverter writes "1 Recipe" and goes on.
    r = MealMasterToQuikBook(MealMaster("      4 c  Flour"), kBoth, ctx.Make("Meal-Master"));
    EXPECT_TRUE(r.flags.servings_yield);
    EXPECT_TRUE(r.quikbook.empty());

    r = MealMasterToQuikBook(MealMaster("   Servings: 8"), ConvertOptions{false, true, false},
                             ctx.Make("Meal-Master"));
    EXPECT_FALSE(r.failed());
    EXPECT_TRUE(r.quikbook.empty());
}

Lines CompuChef(bool servings_after_blank) {
    Lines r = {"    ****************************************",
               "    ***** Apple Pie *****",
               "    ****************************************",
               "",
               "    Categories: Main dish, Beef"};
    if (servings_after_blank) r.push_back("");
    r.insert(r.end(), {"    Servings: 4",
                       "",
                       "    Ingredients",
                       "",
                       "    2 c flour",
                       "",
                       "    -------------------- SAUCE --------------------",
                       "    1 c milk",
                       "    Directions",
                       "",
                       "    Mix well.",
                       "",
                       "    Bake.",
                       "  ",
                       "",
                       "    *** Recipe Via Compu-Chef"});
    return r;
}

TEST(CompuChefToQuikBook, BothForms) {
    Context ctx;
    Conversion r = CompuChefToQuikBook(CompuChef(false), kBoth, ctx.Make("Compu-Chef"));
    ASSERT_FALSE(r.failed());
    // The normaliser gets the line in upper case with its label shortened to CAT:, and its answer
    // becomes the keywords of both forms.
    EXPECT_EQ(ctx.asked, Lines{"CAT: MAIN DISH, BEEF"});
    // The section labels and the blank line before the heading go, the four-column indent stays.
    // The dashed heading turns into "SAUCE:", whose closing colon lets the Meal-Master step see a
    // heading again. Of the blank lines ahead of the closing credit one is left.
    Lines qb = {"-Begin Recipe Export- CC 2 Qbook via GVN3.04.87  * 12-31-2026@10:00:00",
                " ",
                "Title: Apple Pie",
                "Keywords: Main_dish, Beef",
                "",
                "    Servings: 4",
                "",
                "    2 c flour",
                "                      SAUCE:",
                "    1 c milk",
                "",
                "    Mix well.",
                "",
                "    Bake.",
                "",
                "-End Recipe Export-"};
    EXPECT_EQ(r.quikbook, qb);
    Lines mm = {"MMMMM----- Recipe via Meal-Master (tm) v8.xx Cvt From Compu-Chef by GVN ",
                "",
                "      Title: Apple Pie",
                " Categories: Main_dish, Beef",
                "      Yield: 4 Servings ",
                "",
                "      2 c  Flour",
                "",  // the heading line, below
                "      1 c  Milk",
                "",
                "Mix well.",
                "",
                "Bake.",
                "",
                "MMMMM"};
    mm[7] = "MMMMM" + std::string(64, '-');
    mm[7].replace(33, 5, "SAUCE");  // five characters from column 34
    EXPECT_EQ(r.mealmaster, mm);
    // The order matters: the Meal-Master form is made from the QuikBook form, so its message comes
    // second.
    EXPECT_EQ(ctx.messages, (Lines{kQuikBookMessage, kMealMasterMessage}));
}

TEST(CompuChefToQuikBook, ServingsAfterABlankLineBecomeOne) {
    Context ctx;
    Conversion r = CompuChefToQuikBook(CompuChef(true), kBoth, ctx.Make("Compu-Chef"));
    ASSERT_FALSE(r.quikbook.empty());
    // The blank line between categories and servings keeps the recipe's 4 from being used, and 1
    // is written in its place.
    EXPECT_EQ(r.quikbook[5], "    Servings: 1");
}

// Asking for Meal-Master alone gives nothing from Compu-Chef input and isn't a failure;
// GenericToQuikBook does deliver it in that case.
TEST(CompuChefToQuikBook, OnlyWithTheQuikBookOption) {
    Context ctx;
    Conversion r = CompuChefToQuikBook(CompuChef(false), ConvertOptions{false, true, false}, ctx.Make("Compu-Chef"));
    EXPECT_TRUE(r.quikbook.empty());
    EXPECT_TRUE(r.mealmaster.empty());
    EXPECT_FALSE(r.failed());
}

// The varying line is the one after the title and a blank, where a categories line or the first
// ingredient may stand. The rest holds what the converter tidies up: a double dash becomes a
// semicolon and two blank lines shrink to one.
Lines Others(const std::string& after_title) {
    return {"***Start *** Generic to OTHERS 12-31-2026 10:00:00",
            "Turkey Pie",
            "",
            after_title,
            "2 c gravy",
            "",
            "Bake -- 350 degrees",
            "",
            "",
            "Serve hot.",
            "",
            "  ",
            "***End"};
}

// What Others("1 lb turkey") converts to.
const Lines kTurkeyQuikBook = {"-Begin Recipe Export- *** Generic to OTHERS 12-31-2026 10:00:00",
                               "",
                               "Title: Turkey Pie",
                               "Keywords: To_be_defined",
                               "",
                               "   Yield: 1 recipe",
                               "",
                               "1 lb turkey",
                               "2 c gravy",
                               "",
                               "Bake; 350 degrees",
                               "",
                               "Serve hot.",
                               "",
                               "-End Recipe Export-"};
// The yield repeats the "1 recipe" that the QuikBook step filled in, not MealMasterConverter's own
// "1 Recipe".
const Lines kTurkeyMealMaster = {"MMMMM----- Recipe via Meal-Master (tm) v8.xx Cvt From Others by GVN ",
                                 "",
                                 "      Title: Turkey Pie",
                                 " Categories: To_be_defined",
                                 "      Yield: 1 recipe",
                                 "",
                                 "      1 lb Turkey",
                                 "      2 c  Gravy",
                                 "",
                                 "Bake; 350 degrees",
                                 "",
                                 "Serve hot.",
                                 "",
                                 "MMMMM"};

TEST(GenericToQuikBook, FirstIngredientIsNotTakenForCategories) {
    Context ctx;
    Conversion r = GenericToQuikBook(Others("1 lb turkey"), kBoth, ctx.Make("Others"));
    ASSERT_FALSE(r.failed());
    // To_be_defined therefore comes from the converter itself. Context keeps its list between
    // runs, so the second such check covers both conversions.
    EXPECT_TRUE(ctx.asked.empty());
    EXPECT_EQ(r.quikbook, kTurkeyQuikBook);
    EXPECT_EQ(r.mealmaster, kTurkeyMealMaster);

    r = GenericToQuikBook(Others("Catfish"), kBoth, ctx.Make("Others"));
    EXPECT_TRUE(ctx.asked.empty());
    // Begins with the letters of the CAT label and still has to land among the ingredients, the
    // first of which is at index 7.
    EXPECT_EQ(r.quikbook[7], "Catfish");
}

TEST(GenericToQuikBook, CategoriesLineAndYieldLine) {
    Context ctx;
    ctx.answer = Keywords{"Poultry"};
    Lines src = {"***Start ** MC/MCII to OTHERS 12-31-2026 10:00:00", "", "Turkey Pie", "CAT: Poultry",
                 "Yield: 4", "", "1 lb turkey", "", "Bake.", "***End"};
    Conversion r = GenericToQuikBook(src, kBoth, ctx.Make("MC/MCII"));
    ASSERT_FALSE(r.failed());
    EXPECT_EQ(ctx.asked, Lines{"CAT: Poultry"});
    Lines head(r.quikbook.begin(), r.quikbook.begin() + 6);
    EXPECT_EQ(head, (Lines{"-Begin Recipe Export- ** MC/MCII to OTHERS 12-31-2026 10:00:00", "",
                           "Title: Turkey Pie", "Keywords: Poultry", "", "Yield: 4"}));
    EXPECT_EQ(r.mealmaster[0], "MMMMM----- Recipe via Meal-Master (tm) v8.xx Cvt From MC/MCII by GVN ");
}

TEST(GenericToQuikBook, OutcomesOfEachStep) {
    Context ctx;
    // Meal-Master only
    Conversion r = GenericToQuikBook(Others("1 lb turkey"), ConvertOptions{false, true, false}, ctx.Make("Others"));
    // Left empty although the Meal-Master lines are made by way of this form; they equal those
    // from a run with both options.
    EXPECT_TRUE(r.quikbook.empty());
    EXPECT_EQ(r.mealmaster, kTurkeyMealMaster);

    // the QuikBook form is sound, the Meal-Master step is not
    r = GenericToQuikBook(Others("1 egg"), kBoth, ctx.Make("Others"));
    Lines egg = kTurkeyQuikBook;
    egg[7] = "1 egg";
    EXPECT_EQ(r.quikbook, egg);
    EXPECT_TRUE(r.mealmaster.empty());
    // True with the QuikBook lines filled in, so failure doesn't mean that both forms are empty.
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(r.flags.word_line_length);

    // a categories line that normalises to nothing: neither form
    ctx.answer = Keywords{"CAT:", true, false};
    r = GenericToQuikBook(Others("CAT:"), kBoth, ctx.Make("Others"));
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(r.flags.keyword_category);
    EXPECT_TRUE(r.quikbook.empty());
    EXPECT_TRUE(r.mealmaster.empty());
}

// A full label has to be followed by a colon or a dash, in either letter case and after leading
// blanks; the text behind it may be missing. "Catfish: fried" has the letters and the colon and
// "Turkey-stuffed" a dash, but neither has the label.
TEST(IsCategoryLine, LabelsOnly) {
    for (const char* yes : {"Categories: Pies", "CAT: Pies", "Keywords: pies", "Key words: x", "  cat:",
                            "Categories - Pies"}) {
        EXPECT_TRUE(IsCategoryLine(yes)) << yes;
    }
    for (const char* no : {"1 lb turkey", "Catfish", "Catfish: fried", "Turkey-stuffed peppers", "Yield: 4"}) {
        EXPECT_FALSE(IsCategoryLine(no)) << no;
    }
}

}  // namespace
}  // namespace gvn::convert
