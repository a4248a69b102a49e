// F9 through gvamend: QuikBook exports and Others recipes converted to the
// Meal-Master form and saved to the conversion files and the title index;
// the refusals and failures that load the source again; Alt-R undoing a
// conversion. And the parse with the editor's rules, as a table.
#include "clipper/convert/convert.h"
#include "editor/amend.h"
#include "editor/tests/amend_fixture.h"
#include "host/basic.h"

using namespace amend_test;

namespace {

// Tests below change copies of this record by index, so an added or removed line moves their
// targets: 1 is the title, 2 the keywords, 4 the yield, 6 to 10 the ingredient block with its
// heading, and 11 the empty line that closes the block.
const std::vector<std::string> kQuikBook = {
    "-Begin Recipe Export- QuikBook 1.00", "Title: HOT SOUP", "Keywords: Soups, Main dish", "",
    "Yield: 4 Servings", "", "2 c water", "1 1/2 lb beans; soaked", "1 tsp. salt", "----- FOR THE TOPPING -----",
    "3 large eggs, beaten with a fork until they are very frothy", "", "Boil the water. Add the beans.",
    "Serve hot.", "-End Recipe Export-"};

// An ingredient line is the amount right-aligned in 7 columns, a blank, a two-character unit, a
// blank, then the text from column 12. Text that runs too long goes on in a second line with a
// dash in column 12. The stamp in the first line is compared literally, so the fixture has to hold
// the clock at this date and time.
const std::vector<std::string> kMealMaster = {
    "MMMMM----- Meal-Master * Recipe via GVNED2MM * 12-25-2026 10:00:00",
    "",
    "      Title: Hot Soup",
    " Categories: Soups, Main Dish",
    "      Yield: 4 Servings",
    "",
    "      2 c  Water",
    "  1 1/2 lb Beans; soaked",
    "      1 ts Salt",
    "MMMMM-----------------------FOR THE TOPPING---------------------------",
    "      3 lg Eggs, beaten with a fork",
    "           -until they are very frothy",
    "",
    "Boil the water. Add the beans.",
    "Serve hot.",
    "",
    "MMMMM"};

// The index keeps the title in capitals while the converted record shows Hot Soup; BEEF STEW and
// COLD SOUP below come from titles given in small or mixed case.
const std::string kIndexed = gvn::TitleIndexRecord{"MM", "HOT SOUP"}.Write();

}  // namespace

TEST(EditorParse, SpareWordsAndCleanText) {
    // With both flags off "1 dozen eggs" has no unit and dozen stays in the text; with the default
    // rules, checked after the loop, the same line gives dz.
    const gvn::convert::ParseRules editor{false, false};
    struct Case {
        const char* line;
        const char* amount;
        const char* unit;
        const char* text;
    };
    // Amounts are padded to 7 characters and unit codes to 2, so 1 1/2 comes back with two blanks
    // in front and c with one behind. Letter case matters: T gives tb and t gives ts. In "2 1-oz
    // squares" the size 1- is dropped and oz becomes the unit.
    const Case cases[] = {
        {"1 1/2 c flour", "  1 1/2", "c ", "flour"},
        {"2 T butter", "      2", "tb", "butter"},
        {"2 t salt", "      2", "ts", "salt"},
        {"2 tsp. salt", "      2", "ts", "salt"},
        {"3 large eggs", "      3", "lg", "eggs"},
        {"3 eggs", "      3", "  ", " eggs"},  // the layout trims the text
        {"1 dozen eggs", "      1", "  ", "dozen eggs"},  // no dozen unit in the editor's table
        {"1 spare3 eggs", "      1", "x ", "eggs"},
        {"2 1-oz squares", "      2", "oz", "squares"},
        {"1 ab", "      1", "  ", " ab"},  // a short text keeps no "ERROR HERE"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto r = gvn::convert::ParseIngredientLine(c.line, editor);
        EXPECT_EQ(r.amount, c.amount);
        EXPECT_EQ(r.unit_code, c.unit);
        EXPECT_EQ(r.text, c.text);
    }
    // The clipper's own rules stay as they were.
    EXPECT_EQ(gvn::convert::ParseIngredientLine("1 dozen eggs").unit_code, "dz");
    // The rule must come out as wide as the second argument: 5 letters M, 27 dashes, the 7 letters
    // of FILLING and 31 dashes make 70.
    EXPECT_EQ(gvn::convert::HeadingLines("FILLING", 70, 37.5, 35.0, -1)[0],
              "MMMMM" + std::string(27, '-') + "FILLING" + std::string(31, '-'));
}

TEST_F(Amend, QuikBookExportConvertedAndSaved) {
    Input("QB__1225.26", kQuikBook);
    // The x answers the notice that waits for a key after the conversion, Alt-S saves the
    // converted form, and the last N answers the question about killing the input file. One key
    // too few or too many would shift the answers after it.
    auto r = Run(Pick("QB__1225.26") + "F9 x Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("REC/MMCONVRT.GVN"), Text(kMealMaster));
    // A converted source is filed with one empty line behind it. The refusals further down expect
    // the source without that line.
    EXPECT_EQ(Out("REC/QBCONVRT.GVN"), Text(Cat(kQuikBook, {""})));
    EXPECT_EQ(Out("REC/IMPORTED.IDX"), kIndexed);
    EXPECT_FALSE(Has("REC/QBCONVRT.SAV"));
    // The converted form came back for a last look.
    std::string edit = DumpWith(r.screen_log, "Col ");
    EXPECT_EQ(kit::ScreenRow(edit, 3), kMealMaster[0]);
    EXPECT_NE(r.screen_log.find("NOT A DUPLICATE TITLE - press any key to exit delay"), std::string::npos);
}

// The recipe passes through two steps, Others to QuikBook and QuikBook to Meal-Master, and each of
// the three forms ends up in its own file.
TEST_F(Amend, OthersRecipeConvertedThroughTheQuikBookForm) {
    // A heading of a few dashes is kept, a rule of dashes alone is not.
    std::vector<std::string> others = {"***START OF RECIPE", "Title: beef stew", "CAT: Main dish, Beef", "",
                                       "Yield: 6", "", "2 lb beef -- cubed", "1 c water", "---MARINADE---",
                                       "1/2 c vinegar", "------", "", "Brown the beef.", "Simmer.",
                                       "***END OF RECIPE"};
    Input("OT__1225.26", others);
    auto r = Run(Pick("OT__1225.26") + "F9 x Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("REC/OTCONVRT.GVN"),
              Text(Cat(Cat({"FOOTER:***END"}, others), {" Generic recipe edit/convert ", "", "***END SOURCE RECORD"})));
    // CAT: becomes KeyWords:, title and keywords get capitals, and "beef -- cubed" becomes "beef,
    // cubed". The lone rule of dashes is still present in this form; the second step is the one
    // that drops it.
    EXPECT_EQ(Out("REC/QBCONVRT.GVN"),
              Text({"-Begin Recipe Export- GVN/OTHERS2QB * 12-25-2026 10:00:00", "", "Title: Beef Stew",
                    "KeyWords: Main Dish, Beef", "", "Yield: 6", "", "2 lb beef, cubed", "1 c water",
                    "---MARINADE---", "1/2 c vinegar", "------", "", "Brown the beef.", "Simmer.",
                    "-End Recipe Export-", ""}));
    // MARINADE has one letter more than FILLING above, and the right side gives way: 27 dashes
    // before the name as there, but 30 instead of 31 behind it, so the rule stays 70 wide.
    EXPECT_EQ(Out("REC/MMCONVRT.GVN"),
              Text({"MMMMM----- Meal-Master * Recipe via GVNED2MM * 12-25-2026 10:00:00", "", "      Title: Beef Stew",
                    " Categories: Main Dish, Beef", "      Yield: 6", "", "      2 lb Beef, cubed", "      1 c  Water",
                    "MMMMM" + std::string(27, '-') + "MARINADE" + std::string(30, '-'), "    1/2 c  Vinegar", "",
                    "Brown the beef.", "Simmer.", "", "MMMMM"}));
    // Three files are written, yet one index record is expected, under MM; a record for each form
    // would list the same title three times.
    EXPECT_EQ(Out("REC/IMPORTED.IDX"), (gvn::TitleIndexRecord{"MM", "BEEF STEW"}.Write()));
}

TEST_F(Amend, TheYieldIsTakenAfterItsWord) {
    // The converted line says Yield: for either word, takes the rest as it stands and adds no
    // Servings of its own. A leading count of 0 becomes 1.
    const std::pair<const char*, const char*> cases[] = {
        {"Makes: 24 cookies", "24 cookies"},
        {"Makes 24 cookies", "24 cookies"},
        {"Yield: 0 6 cups", "1 6 cups"},
    };
    for (const auto& [given, yield] : cases) {
        SCOPED_TRACE(given);
        // The index left by the case before already holds HOT SOUP, so without this clearing the
        // next conversion would meet a duplicate title.
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        auto qb = kQuikBook;
        qb[4] = given;
        Input("QB__1225.26", qb);
        auto r = Run(Pick("QB__1225.26") + "F9 x Alt-S N");
        EXPECT_EQ(r.status, 0) << r.err;
        auto lines = reap_test::Lines(Out("REC/MMCONVRT.GVN"));
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[4], std::string("      Yield: ") + yield);
    }
}

TEST_F(Amend, TwoColumnIngredientsOneItemALine) {
    auto qb = kQuikBook;
    // Elements 6 to 11 go, the closing empty line among them, so the insertion has to bring its
    // own; otherwise the directions would follow the ingredients directly.
    qb.erase(qb.begin() + 6, qb.begin() + 12);
    qb.insert(qb.begin() + 6, {"2 c water                        1/2 t salt", "1 lb beans                       1 c onion, diced", ""});
    Input("QB__1225.26", qb);
    auto r = Run(Pick("QB__1225.26") + "F9 x Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    auto lines = reap_test::Lines(Out("REC/MMCONVRT.GVN"));
    ASSERT_GE(lines.size(), 10u);
    // The left column is read to its end before the right one: water and beans, then salt and
    // onion. The six lines skipped are the header up to the empty line after the yield.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.begin() + 10),
              (std::vector<std::string>{"      2 c  Water", "      1 lb Beans", "    1/2 ts Salt", "      1 c  Onion, diced"}));
}

TEST_F(Amend, RefusalsAndFailuresLoadTheSourceAgain) {
    struct Case {
        const char* what;
        std::vector<std::string> record;
        const char* keys;
        const char* message;
    };
    std::vector<std::string> far = {"-Begin Recipe Export- QuikBook 1.00"};
    for (int i = 0; i < 135; ++i) far.push_back("line " + std::to_string(i));
    far.push_back("Title: Late");
    far.push_back("-End Recipe Export-");
    auto no_keywords = kQuikBook;
    no_keywords[2] = "Nothing here";
    auto both = kQuikBook;
    both[4] = "Yield: 4  Servings: 4";
    auto huge = kQuikBook;
    // The empty line at 11 stays to close the block. Each insertion goes in front of the one
    // before, so the items run from 269 down to 0; what counts is the length, 280 lines.
    huge.erase(huge.begin() + 6, huge.begin() + 11);
    for (int i = 0; i < 270; ++i) huge.insert(huge.begin() + 6, "1 c item " + std::to_string(i));
    const std::vector<std::string> others = {"***START OF RECIPE", "Title: Stew", "CAT: Soups", "",
                                             "Yield: 2  Servings: 2", "", "1 c water", "", "Boil.",
                                             "***END OF RECIPE"};
    auto others_huge = others;
    // The doubled yield of the copied record would fail by itself, so it is replaced to leave the
    // length as the cause.
    others_huge[4] = "Yield: 2";
    for (int i = 0; i < 270; ++i) others_huge.insert(others_huge.begin() + 6, "1 c item " + std::to_string(i));
    // The number of x keys follows the notices each case brings up. With one too few, a notice
    // would swallow Alt-S; with one too many, the x would be typed into the reloaded source and
    // the comparison below would fail.
    const Case cases[] = {
        {"too long for the buffer", huge, "F9 x x",
         "The converted recipe would not fit the edit buffer - left as it was"},
        {"an Others recipe too long for the buffer", others_huge, "F9 x x",
         "The converted recipe would not fit the edit buffer - left as it was"},
        {"already Meal-Master", Cat({"-Begin Recipe Export- QuikBook 1.00", "MMMMM----- Recipe"}, kQuikBook), "F9 x",
         " Its already Meal-Master formatted"},
        {"no title", far, "F9 x", "NO TITLE: line found in first 130 lines"},
        {"no keywords", no_keywords, "F9 x x x", "There seems to be NO KEYWORDS:"},
        {"servings and yield", both, "F9 x x", "Error, could be format length {OVER RUN} errors"},
        {"an Others recipe failed", others, "F9 x x", "Error, could be format length {OVER RUN} errors"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        // The input name decides where an unconverted record is saved: QB__ leads to QBCONVRT.GVN
        // and ER__ to ER_SAVE.GVN.
        bool quikbook = c.record[0].rfind("-Begin", 0) == 0;
        std::string input = quikbook ? "QB__1225.26" : "ER__1225.26";
        Input(input, c.record);
        auto r = Run(Pick(input) + c.keys + " Alt-S N");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.screen_log.find(c.message), std::string::npos);
        // Nothing converted: the source as it was, to its last line, goes
        // where an unconverted record goes.
        EXPECT_FALSE(Has("REC/MMCONVRT.GVN"));
        if (quikbook) {
            EXPECT_EQ(Out("REC/QBCONVRT.GVN"), Text(c.record));
        } else {
            // For an Others recipe this file would hold the intermediate QuikBook form, which must
            // not be filed when the step to Meal-Master fails.
            EXPECT_FALSE(Has("REC/QBCONVRT.GVN"));
            EXPECT_EQ(Out("REC/ER_SAVE.GVN"), Text(Cat(Cat({"FOOTER:***END"}, c.record),
                                                       {" Generic recipe edit/convert ", "", "***END SOURCE RECORD"})));
        }
    }
}

TEST_F(Amend, AltRAfterAConversionThenAltS) {
    std::vector<std::string> others = {"***START OF RECIPE", "Title: Stew", "CAT: Soups", "", "Yield: 2", "",
                                       "1 c water", "", "Boil.", "***END OF RECIPE"};
    Input("ER__1225.26", others);
    // Alt-R has to take back the pending conversion along with the text: the Alt-S after it must
    // file the record as an unconverted one, with no trace in either conversion file.
    auto r = Run(Pick("ER__1225.26") + "F9 x Alt-R Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("REC/ER_SAVE.GVN"),
              Text(Cat(Cat({"FOOTER:***END"}, others), {" Generic recipe edit/convert ", "", "***END SOURCE RECORD"})));
    EXPECT_FALSE(Has("REC/MMCONVRT.GVN"));
    EXPECT_FALSE(Has("REC/QBCONVRT.GVN"));
    // A title left behind here would make a later import of the same recipe look like a duplicate.
    EXPECT_EQ(Out("REC/IMPORTED.IDX"), "");
}

TEST_F(Amend, TwoQuikBookRecipesInOneMessageBothConverted) {
    auto second = kQuikBook;
    second[1] = "Title: Cold Soup";
    std::vector<std::string> mail = Cat(Cat({std::string(60, '='), "From: ANN BAKER              Refer#: 0000",
                                             "Two soups for you.", ""},
                                            Cat(kQuikBook, Cat({""}, second))),
                                        {"", " * Origin: The Kitchen (1:2/3)"});
    Input("name1225.26", mail);
    // The first Alt-S brings up the second recipe of the same message, so the second F9 works on
    // Cold Soup without a new pick.
    auto r = Run(Pick("name1225.26") + "F9 x Alt-S F9 x Alt-S N");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string mm = Out("REC/MMCONVRT.GVN");
    EXPECT_EQ(Count(mm, "      Title: Hot Soup\r\n"), 1);
    EXPECT_EQ(Count(mm, "      Title: Cold Soup\r\n"), 1);
    // The line breaks on both sides restrict the count to closing lines; the opening lines also
    // start with MMMMM but go on with dashes.
    EXPECT_EQ(Count(mm, "\r\nMMMMM\r\n"), 2);
    EXPECT_EQ(Out("REC/QBCONVRT.GVN"), Text(Cat(Cat(kQuikBook, {""}), Cat(second, {""}))));
    EXPECT_EQ(Out("REC/IMPORTED.IDX"), (kIndexed + gvn::TitleIndexRecord{"MM", "COLD SOUP"}.Write()));
    // The message itself, once, in the save file.
    EXPECT_EQ(Count(Out("REC/NAMESAVE.GVN"), "FOOTER: * ORIGIN:"), 1);
    EXPECT_FALSE(Has("WORK/QBMore.Tmp"));

    // A quit at the second recipe: the message, saved with the first, is
    // not offered again.
    for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
    Input("name1225.26", mail);
    r = Run(Pick("name1225.26") + "F9 x Alt-S Alt-Q");
    EXPECT_EQ(r.status, 0) << r.err;
    // With no recipe left to offer, the single N reaches the question about the input file; a
    // recipe offered again would have taken it as typing.
    r = Run(Pick("name1225.26") + "N");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(Out("REC/MMCONVRT.GVN"), "      Title: Hot Soup\r\n"), 1);
    EXPECT_EQ(Count(Out("REC/NAMESAVE.GVN"), "FOOTER: * ORIGIN:"), 1);
    EXPECT_NE(r.screen_log.find("KILL INPUT FILE???"), std::string::npos);
}

TEST(IngredientScan, HeadingsBlockEndsDirectionsAndTwoColumns) {
    // Pads the left item so that the right one starts in the given column, counted from 1. In the
    // last case the right amounts start in columns 34 and 33: a fixed cut at 34 would tear the 1/2
    // of the milk into 1 and /2.
    auto col = [](std::string left, int at, const std::string& right) {
        left.resize(size_t(at - 1), ' ');
        return left + right;
    };
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> out;
        size_t end;
        bool failed;
    };
    const std::string heading = "MMMMM" + std::string(27, '-') + "FILLING" + std::string(31, '-');
    const Case cases[] = {
        {"a heading, a lone rule passed over", {"----- FILLING -----", "---", "1 c flour", "", "Mix."},
         {heading, "      1 c  Flour"}, 4, false},
        {"a text line ends the block", {"1 c flour", "Mix well: then bake"}, {"      1 c  Flour"}, 1, false},
        {"a text line first fails", {"Mix well: then bake", "1 c flour"}, {}, 0, true},
        {"a numbered direction first", {"1. Preheat oven", "2. Bake"}, {}, 0, false},
        {"an empty line, then an amount goes on", {"1 c flour", "", "2 eggs", "", "Beat them."},
         {"      1 c  Flour", "      2    Eggs"}, 4, false},
        {"the recipe's end inside the block", {"1 c flour", "-End Recipe Export-"}, {}, 0, true},
        {"a long text carried on", {"1 c walnuts, chopped and toasted lightly", "", "Mix."},
         {"      1 c  Walnuts, chopped and", "           -toasted lightly"}, 2, false},
        {"two columns, one item a line",
         {col("2 c water", 34, "1/2 t salt"), col("1 lb beans", 36, "1 egg"), "", "Cook."},  // a short item kept
         {"      2 c  Water", "      1 lb Beans", "    1/2 ts Salt", "      1    Egg"}, 3, false},
        {"a right-aligned amount is not cut",
         {col("2 c water", 34, "1 t salt"), col("1 lb beans", 33, "1/2 c milk"), "", "Cook."},
         {"      2 c  Water", "      1 lb Beans", "      1 ts Salt", "    1/2 c  Milk"}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = gvn::amend::ScanIngredientBlock(c.lines, 0);
        EXPECT_EQ(b.failed, c.failed);
        // For a failed scan the lines and the end are not compared, so the values given for them
        // in the table carry no promise.
        if (c.failed) continue;
        EXPECT_EQ(b.lines, c.out);
        EXPECT_EQ(b.end, c.end);
    }
}
