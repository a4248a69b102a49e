// End-to-end runs of the Others-form layouts, the conversions of every
// layout and the whole-message clips.
#include <cstdio>

#include "clipper/tests/gvreap_fixture.h"

using namespace reap_test;

namespace {

using Block = std::vector<std::string>;

// A message of `poster` holding the lines of `body`, closed by an origin.
Block Message(const std::string& poster, const Block& body, int number = 1) {
    // The header comes first and carries the poster, so the "Posted" line expected in the outputs
    // is drawn from it. Bodies that need a different subject line go through SubjectHeader
    // instead, and messages cut short are built from QwkHeader without kOrigin.
    return Cat(Cat(QwkHeader(poster, "COOKING", number), body), kOrigin);
}

// A QWK header whose subject is `subject`, as the Vantoni layout needs.
Block SubjectHeader(const std::string& poster, const std::string& subject) {
    // The message number is left out, so each message built here takes QwkHeader's default number.
    Block h = QwkHeader(poster, "COOKING");
    std::string subj = "Subj: " + subject;
    // The subject field is held to 37 columns so that "Conf:" stays at the same place. "Subj:
    // R-PASTA-Tomato Sauce" has 26 characters and gets 11 spaces; as "Subj: " takes 6, a subject
    // longer than 31 characters would be cut.
    subj.resize(37, ' ');
    // Overwrites the sixth header line in place, so QwkHeader must return at least six lines, with
    // the subject and conference line at index 5.
    h[5] = subj + "Conf: COOKING";
    return h;
}

// The measures are spelled out to give the conversion something to shorten: "2 cups flour" is
// expected as "      2 c  Flour" in the Meal-Master form, and "4 each apples" as "      4 ea
// Apples". The closing "Recipe Via" line is the recipe's last line, and tests that put text behind
// it rely on that.
const Block kCompuChefRecipe = {"    ****************************************",
                                "    ***** Apple Pie *****",
                                "    ****************************************",
                                "    Categories: Desserts, Pies",
                                "    Servings: 8",
                                "",
                                "    INGREDIENTS",
                                "    2 cups flour",
                                "    1 cup butter",
                                "    4 each apples",
                                "",
                                "    DIRECTIONS",
                                "    Mix and bake.",
                                "",
                                "    *** Recipe Via Compu-Chef"};

// The ingredient "4 tb butter -- soft" is there for the QuikBook form, which must write it as "4
// tb butter; soft". "CAT:" and "Yield:" are already in the saved form, while the bare "***Start"
// gets a layout name and time behind it.
const Block kOthersRecipe = {"***Start",
                             "",
                             "Garlic Bread",
                             "CAT: Breads, Appetizers",
                             "Yield: 6 servings",
                             "",
                             "1 loaf French bread",
                             "4 tb butter -- soft",
                             "2 cloves garlic",
                             "",
                             "Slice the bread -- spread with butter.",
                             "***End"};

// A recipe of a MasterCook II export, as the program writes it.
Block MasterCookRecipe(const std::string& title, const std::string& serving,
                       const std::string& header = "MasterCook II") {
    // Tests insert lines by position, so the order and count here matter: index 11 is the ketchup
    // line, index 12 the salt line, and the last entry is a blank one after the dashed end line.
    // The categories stand in two columns and run on to a second line, and are expected joined as
    // "Bbq List, Barbecue Sauce, Sauces".
    return {"                    *  Exported from  " + header + "  *",
            "",
            "                      " + title,
            "",
            "Recipe By     : ",
            "Serving Size  : " + serving + "    Preparation Time :0:00",
            "Categories    : Bbq List                         Barbecue Sauce",
            "                Sauces",
            "",
            "  Amount  Measure       Ingredient -- Preparation Method",
            "--------  ------------  --------------------------------",
            "   2      cups           ketchup",
            "   1      teaspoon       salt",
            "",
            "Combine and simmer.",
            "",
            "                   - - - - - - - - - - - - - - - - - - ",
            "",
            ""};
}

// SERVES and KeyWords must come out as "Yield:" and "CAT:". The oven line, the dashes and
// "Instructions:" must not appear in the saved recipe. "RECIPE ENDS *" has to stay the last entry,
// because EdgeCases drops it to make a recipe with no end.
const Block kFromScratchRecipe = {"********** FROM SCRATCH **********",
                                  "TITLE    : Corn Muffins",
                                  "SERVES   : 12",
                                  "KeyWords : Breads, Muffins",
                                  "Oven Temp: 400",
                                  "-------------------------",
                                  "1 c cornmeal",
                                  "1 c flour",
                                  "2 ea eggs",
                                  "Instructions:",
                                  "Mix and bake.",
                                  "RECIPE ENDS *"};

// Holds no category or yield: the categories are expected from the subject line, and the yield as
// a fixed "1 Recipe". The column heading and its rule are dropped when saved, and the signature
// closes the recipe.
const Block kVantoniBody = {"Tomato Sauce",
                            "",
                            "Qty  Measure  Ingredients",
                            "-----------------------------",
                            "2 c  tomatoes",
                            "1 tb olive oil",
                            "",
                            "Simmer 20 minutes.",
                            "",
                            "MVANTONI"};

// The lines of `file` that begin with `prefix`.
std::vector<std::string> Starting(const std::string& bytes, const std::string& prefix) {
    std::vector<std::string> out;
    // A search from position 0 matches at the start of the line alone. Matching lines are kept
    // whole and in file order, so comparing the result with a Block checks their number, order and
    // exact text at once.
    for (const std::string& l : Lines(bytes))
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// The header gives the poster as "BOB COOK"; the saved line must show the name with only its
// initials in capitals.
const std::string kPostedBob = ": Posted: COOKING on 05-12-97 10:11 by Bob Cook";

// Five messages hold seven recipes: one Compu-Chef and six that are saved in the Others form (one
// generic, two MasterCook II, one KHG, one From Scratch, one Vantoni). The counts 6 and 7 below
// follow from this, so a recipe added to the mail changes several of them.
TEST_F(Clipper, EveryOthersFormLayoutWithQuikBookConversion) {
    // The Meal-Master option is not set here, though MMC_1225.26 is expected below, so the test
    // leans on the fixture's value for it. The changed options must be written with WriteConfig
    // before Reap.
    cfg.OptConvertQuikBook = 1;
    cfg.OptSaveFreeForm = 0;
    WriteConfig();
    Block mail = Message(
        "ANN BAKER", Cat({"Two recipes.", ""}, Cat(kCompuChefRecipe, Cat({""}, kOthersRecipe))));
    // Two exports follow each other in one message, so the first must stop at its own dashed line
    // or it would swallow the second. The serving size "0" of the second must be saved as "Yield:
    // 1 ".
    mail = Cat(
        mail,
        Message("BOB COOK",
                Cat(MasterCookRecipe("Red Sauce", "6"), MasterCookRecipe("Blue Sauce", "0")), 2));
    // Only the export line differs from a MasterCook II recipe: it reads "*  Exported from  *  Key
    // Home Gourmet  *". That alone must turn the start line from "MC/MCII" to "KHG".
    mail = Cat(mail,
               Message("BOB COOK", MasterCookRecipe("Green Sauce", "2", "*  Key Home Gourmet"), 3));
    mail = Cat(mail, Message("CAL FRY", kFromScratchRecipe, 4));
    // The subject supplies the categories: "R-PASTA-Tomato Sauce" must become "CAT: Vantoni,
    // PASTA, Tomato Sauce".
    mail = Cat(mail, Cat(Cat(SubjectHeader("MARCO VANTONI", "R-PASTA-Tomato Sauce"), kVantoniBody),
                         kOrigin));
    kit::WriteBytes(t / "M/MAIL.TXT", Text(mail));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;

    std::string cc = Out("CC__1225.26");
    EXPECT_EQ(Lines(cc)[0], "Opened for Append by GVN3.04.87  12-25-2026 10:00:00");
    EXPECT_EQ(Count(cc, "\r\n    ***** Apple Pie *****\r\n"), 1);

    std::string ot = Out("OT__1225.26");
    EXPECT_EQ(Lines(ot)[0], "Opened for Append by GVN3.04.87  12-25-2026 10:00:00");
    // The start lines come in mail order, and each names the layout the recipe was taken from. The
    // Compu-Chef recipe is missing here because it is saved in its own file.
    EXPECT_EQ(Starting(ot, "***Start"),
              (Block{"***Start *** Generic to OTHERS 12-25-2026 10:00:00",
                     "***Start ** MC/MCII to OTHERS 12-25-2026 10:00:00",
                     "***Start ** MC/MCII to OTHERS 12-25-2026 10:00:00",
                     "***Start ** KHG to OTHERS 12-25-2026 10:00:00",
                     "***Start ** FrScr to OTHERS 12-25-2026 10:00:00",
                     "***Start ** Vantoni to OTHERS 12-25-2026 10:00:00"}));
    // Layouts whose own end lines differ must all be closed the same way, which gives one "***End"
    // for each of the six start lines.
    EXPECT_EQ(Count(ot, "\r\n***End\r\n"), 6);
    // The second recipe of the export, header rewritten, ends at its own end line.
    EXPECT_NE(ot.find(Text({"***Start ** MC/MCII to OTHERS 12-25-2026 10:00:00", "", "Blue Sauce",
                            "CAT: Bbq List, Barbecue Sauce, Sauces", "Yield: 1 ", "",
                            "   2      cups           ketchup", "   1      teaspoon       salt", "",
                            "Combine and simmer.", "", kPostedBob, "", "***End"})),
              std::string::npos)
        << ot;
    // The lines are searched as one unbroken run, so anything left over from the oven line, the
    // rule or "Instructions:" between them would make this fail.
    EXPECT_NE(ot.find(Text({"Corn Muffins", "CAT: Breads, Muffins", "Yield: 12", "", "1 c cornmeal",
                            "1 c flour", "2 ea eggs", "Mix and bake."})),
              std::string::npos);
    EXPECT_NE(
        ot.find(Text({"Tomato Sauce", "CAT: Vantoni, PASTA, Tomato Sauce", "      Yield: 1 Recipe ",
                      "", "2 c  tomatoes", "1 tb olive oil", "", "Simmer 20 minutes."})),
        std::string::npos);

    std::string qbc = Out("QBC_1225.26");
    // A recipe of the Others form keeps the rest of its start line: "***Start ** KHG to OTHERS
    // ..." becomes "-Begin Recipe Export- ** KHG to OTHERS ...". The Compu-Chef recipe has no such
    // line and gets one of its own wording.
    EXPECT_EQ(Starting(qbc, "-Begin Recipe Export-"),
              (Block{"-Begin Recipe Export- CC 2 Qbook via GVN3.04.87  * 12-25-2026@10:00:00",
                     "-Begin Recipe Export- *** Generic to OTHERS 12-25-2026 10:00:00",
                     "-Begin Recipe Export- ** MC/MCII to OTHERS 12-25-2026 10:00:00",
                     "-Begin Recipe Export- ** MC/MCII to OTHERS 12-25-2026 10:00:00",
                     "-Begin Recipe Export- ** KHG to OTHERS 12-25-2026 10:00:00",
                     "-Begin Recipe Export- ** FrScr to OTHERS 12-25-2026 10:00:00",
                     "-Begin Recipe Export- ** Vantoni to OTHERS 12-25-2026 10:00:00"}));
    EXPECT_EQ(Count(qbc, "\r\n-End Recipe Export-\r\n"), 7);
    EXPECT_NE(qbc.find(Text({"Title: Garlic Bread", "Keywords: Breads, Appetizers", "",
                             "Yield: 6 servings", "", "1 loaf French bread", "4 tb butter; soft"})),
              std::string::npos);

    // Compu-Chef reaches the Meal-Master form through the QuikBook option.
    std::string mmc = Out("MMC_1225.26");
    const std::string cvt = "MMMMM----- Recipe via Meal-Master (tm) v8.xx Cvt From ";
    // The source name in each first line follows the layout, not the Others file it was saved in;
    // only the generic recipe is marked "Others".
    EXPECT_EQ(Starting(mmc, cvt),
              (Block{cvt + "Compu-Chef by GVN ", cvt + "Others by GVN ", cvt + "MC/MCII by GVN ",
                     cvt + "MC/MCII by GVN ", cvt + "KHG by GVN ", cvt + "FrScr by GVN ",
                     cvt + "Vantoni by GVN "}));
    // The amount is right-aligned in seven columns, then come a space, a two-column measure,
    // another space and the ingredient with a capital first letter. The four-space indent of the
    // source is gone from the directions.
    EXPECT_NE(mmc.find(Text({"      Title: Apple Pie", " Categories: Desserts, Pies",
                             "      Yield: 8 Servings ", "", "      2 c  Flour",
                             "      1 c  Butter", "      4 ea Apples", "", "Mix and bake."})),
              std::string::npos)
        << mmc;

    // Comparing the whole file shows that no error record was written: it holds nothing but its
    // opening line.
    EXPECT_EQ(Out("ER__1225.26"),
              Text({"******************* Appending Error FILE *******************"}));
    std::string log = Out("LOG_1225.26");
    // The counters overlap. "Generic" counts the whole Others form, 1 + 3 + 1 + 1 = 6, and the
    // MasterCook II figure of 3 includes the KHG recipe. The line end is added when counting, so
    // the spaces at the end of these texts are part of the check.
    for (const char* l :
         {"Total Recipes Clipped WERE!  7    ",
          "** Meal-Master= 0 ** QuikBook= 0 ** Compu - Chef =  1 ",
          "Generic =  6  including the following titles ", "** MasterCook II =  3 ",
          "** From Scratch = 1 ", "** Marco Vantoni = 1 ", "Recipes Converted to Qbook!  7   ",
          "Recipes Converted to MealMaster!  7   ", "Total errors this batch  0 "})
        EXPECT_EQ(Count(log, std::string(l) + "\r\n"), 1) << l;
}

// Which recipes each pair of conversion options converts: Meal-Master
// recipes never to the Meal-Master form, QuikBook ones never to QuikBook,
// Compu-Chef ones to Meal-Master only through the QuikBook option.
TEST_F(Clipper, ConversionOptionsChooseTheConvertedLayouts) {
    const Block qb = {"-Begin Recipe Export- QuikBook 1.00",
                      "Title: Apple Crumble",
                      "Keywords: Desserts",
                      "",
                      "  4 ea apples",
                      "  1 c  flour",
                      "",
                      "Bake.",
                      "-End Recipe Export-"};
    // One recipe of each of four layouts, in the order Meal-Master, QuikBook, Compu-Chef, Others.
    // The expected lists below keep this order.
    const Block mail = Message(
        "ANN BAKER", Cat(Cat(MealMaster("Bean Soup"), qb), Cat(kCompuChefRecipe, kOthersRecipe)));
    const std::string mm2qb =
        "-Begin Recipe Export- MM 2 QBook via GVN3.04.87  * 12-25-2026@10:00:00";
    // The spelling "Qbook" here and "QBook" in the Meal-Master line above are both expected
    // exactly, since whole lines are compared.
    const std::string cc2qb =
        "-Begin Recipe Export- CC 2 Qbook via GVN3.04.87  * 12-25-2026@10:00:00";
    const std::string gn2qb = "-Begin Recipe Export- *** Generic to OTHERS 12-25-2026 10:00:00";
    const std::string cvt = "MMMMM----- Recipe via Meal-Master (tm) v8.xx Cvt From ";
    // The two option values, then the start lines expected in the QuikBook and in the Meal-Master
    // conversion file, in mail order. An empty list also goes with a file that must not exist.
    struct Case {
        int to_qb, to_mm;
        Block qbc, mmc;
    };
    // Compare the second and third cases: with Meal-Master alone the Compu-Chef recipe is not
    // converted, and with both options on it appears between the other two. The last case shows
    // that clipping goes on with no conversion at all.
    const Case cases[] = {
        {1, 0, {mm2qb, cc2qb, gn2qb}, {}},
        {0, 1, {}, {cvt + "QBook by GVN ", cvt + "Others by GVN "}},
        {1,
         1,
         {mm2qb, cc2qb, gn2qb},
         {cvt + "QBook by GVN ", cvt + "Compu-Chef by GVN ", cvt + "Others by GVN "}},
        {0, 0, {}, {}},
    };
    // The mail is written once and stays the same for the four runs, so a difference between them
    // can come only from the options.
    kit::WriteBytes(t / "M/MAIL.TXT", Text(mail));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to_qb) + std::to_string(c.to_mm));
        cfg.OptConvertQuikBook = float(c.to_qb);
        cfg.OptConvertMealMaster = float(c.to_mm);
        cfg.OptSaveFreeForm = 0;
        WriteConfig();
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        // With its option off a conversion file is not even created, rather than left holding its
        // opening line.
        EXPECT_EQ(Has("QBC_1225.26"), c.to_qb == 1);
        EXPECT_EQ(Has("MMC_1225.26"), c.to_mm == 1);
        EXPECT_EQ(Starting(Out("QBC_1225.26"), "-Begin Recipe Export-"), c.qbc);
        EXPECT_EQ(Starting(Out("MMC_1225.26"), cvt), c.mmc);
        std::string log = Out("LOG_1225.26");
        // The number clipped stays at 4 whatever is converted; only the conversion counts below
        // change with the options.
        EXPECT_EQ(Count(log, "Total Recipes Clipped WERE!  4    \r\n"), 1);
        EXPECT_EQ(
            Count(log, "Recipes Converted to Qbook!  " + std::to_string(c.qbc.size()) + "   \r\n"),
            1);
        EXPECT_EQ(Count(log, "Total errors this batch  0 \r\n"), 1);
        // Empties REC before the next case. The output files are opened for append, so start lines
        // left from one run would be found again in the next and the lists would no longer match.
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
    }
}

// The input puts several conversions into one recipe: an ingredient too long for its line, a
// fraction, a heading between ingredients and an indented direction line. The whole output file is
// compared, so a stray blank line or trailing space fails too.
TEST_F(Clipper, QuikBookExportConvertedToMealMasterLineForLine) {
    cfg.OptSaveFreeForm = 0;
    WriteConfig();
    Block qb = {"-Begin Recipe Export- QuikBook 1.00",
                "Title: Apple Crumble",
                "Keywords: Desserts, Fruit",
                "",
                "Servings: 6",
                "",
                "3 c apples, sliced thin for the crumble dish",
                "1/2 c sugar",
                "-----------------Topping-----------------",
                "1 c flour",
                "1/2 c butter",
                "",
                "Put apples in dish.",
                "   Mix topping and spread over.",
                "-End Recipe Export-"};
    kit::WriteBytes(t / "M/MAIL.TXT", Text(Message("ANN BAKER", qb)));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    std::string heading = "MMMMM" + std::string(64, '-');
    // The heading line is 5 + 64 = 69 characters long. "TOPPING" has 7, so (69 - 7) / 2 = 31
    // characters go on each side. Seven characters replace seven, which keeps the length at 69.
    heading.replace(31, 7, "TOPPING");
    // The long apple line breaks between words, and its second line starts with a dash at column
    // 11, right where the ingredient text of the first begins. "Servings: 6" becomes "Yield: 6
    // Servings ", the topping heading goes to capitals, and the indent before "Mix topping" is
    // dropped.
    EXPECT_EQ(Out("MMC_1225.26"),
              Text({"Converted to MealMaster Opened to Append by GVN3.04.87  on 12-25-2026",
                    "MMMMM----- Recipe via Meal-Master (tm) v8.xx Cvt From QBook by GVN ",
                    "",
                    "      Title: Apple Crumble",
                    " Categories: Desserts, Fruit",
                    "      Yield: 6 Servings ",
                    "",
                    "      3 c  Apples, sliced thin for",
                    "           -the crumble dish",
                    "    1/2 c  Sugar",
                    heading,
                    "      1 c  Flour",
                    "    1/2 c  Butter",
                    "",
                    "Put apples in dish.",
                    "Mix topping and spread over.",
                    "",
                    ": Posted: COOKING on 05-12-97 10:11 by Ann Baker",
                    "",
                    "MMMMM"}));
    // The conversion adds a copy: the recipe must still be saved once in the QuikBook file.
    EXPECT_EQ(Count(Out("QB__1225.26"), "\r\nTitle: Apple Crumble\r\n"), 1);
}

// A failed conversion: the recipe is saved in its own layout and its
// error record shows the whole recipe with the conversion lines.
TEST_F(Clipper, FailedConversionsSaveTheRecipeAndWriteTheirRecords) {
    // Three recipes, each failing in another way, give three different error texts. Together they
    // check that a failure costs only the converted copy, as all three are still saved and counted
    // in the log.
    cfg.OptConvertQuikBook = 1;
    cfg.OptSaveFreeForm = 0;
    WriteConfig();
    Block egg = {"-Begin Recipe Export- QuikBook 1.00",
                 "Title: Boiled Egg",
                 "Keywords: Eggs",
                 "",
                 "Servings: 1",
                 "",
                 "1 egg",
                 "",
                 "Boil it.",
                 "Eat it.",
                 "-End Recipe Export-"};
    // The colon inside the ingredient "2 c juice: orange" is what the conversion must reject; its
    // record names the character and quotes the line.
    Block colon = {
        "***Start",          "",          "Odd Punch", "CAT: Drinks", "Yield: 4 glasses", "",
        "2 c juice: orange", "1 c water", "",          "Stir.",       "Serve cold.",      "***End"};
    // The only line where ingredients should stand is "1.", a number with nothing to measure, so
    // the record must speak of missing ingredients or directions among them.
    Block step = {"***Start", "", "Numbered Toast", "CAT: Breads", "Yield: 2", "",
                  "1.",       "", "Toast.",         "***End"};
    kit::WriteBytes(t / "M/MAIL.TXT",
                    Text(Cat(Message("ANN BAKER", egg),
                             Cat(Message("BOB COOK", colon, 2), Message("BOB COOK", step, 3)))));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;

    const std::string ann = ": Posted: COOKING on 05-12-97 10:11 by Ann Baker";
    const std::string bob = ": Posted: COOKING on 05-12-97 10:11 by Bob Cook";
    // The recipe as it is saved: a new start line followed by a blank one, then the body, with the
    // poster's line between blank lines before the end line. The same block is used for the native
    // file and for the error record, so both must hold an identical copy.
    Block egg_saved = {"-Begin Recipe Export- QBook via GVN3.04.87 12-25-2026 10:00:00",
                       "",
                       "Title: Boiled Egg",
                       "Keywords: Eggs",
                       "",
                       "Servings: 1",
                       "",
                       "1 egg",
                       "",
                       "Boil it.",
                       "Eat it.",
                       "",
                       ann,
                       "",
                       "-End Recipe Export-"};
    EXPECT_EQ(
        Out("QB__1225.26"),
        Text(Cat({"Opening the QBOOK NATIVE file for output 12-25-2026 10:00:00"}, egg_saved)));
    // The blank line that follows "***Start" in the input is not expected here: the title comes
    // directly after the new start line. This block too is looked for in both the Others file and
    // the error file.
    Block punch = {"***Start *** Generic to OTHERS 12-25-2026 10:00:00",
                   "Odd Punch",
                   "CAT: Drinks",
                   "Yield: 4 glasses",
                   "",
                   "2 c juice: orange",
                   "1 c water",
                   "",
                   "Stir.",
                   "Serve cold.",
                   "",
                   bob,
                   "",
                   "***End"};
    std::string ot = Out("OT__1225.26");
    EXPECT_NE(ot.find(Text(punch)), std::string::npos);
    EXPECT_EQ(Count(ot, "\r\nNumbered Toast\r\n"), 1);

    std::string er = Out("ER__1225.26");
    // The line that opens the next part of an error record. Placing it right after the over-run
    // line shows that nothing else follows the recipe.
    const Block tail = {"---------------<<<<INPUT FILE INFORMATION>>>>--------------------"};
    EXPECT_NE(er.find(Text(Cat(
                  Cat({"-@-Start Error", "", " Conversion error occured in the following recipe - ",
                       "WORD/LINE length error see words 'ERROR HERE' for your error",
                       ">>>>>>>>>>>>>>>>>>>>> Recipe or Message is as follows "
                       "<<<<<<<<<<<<<<<<<<<<<"},
                      egg_saved),
                  {"End of Message or other OVER-RUN ERROR!!!!!", tail[0]}))),
              std::string::npos)
        << er;
    // The lines that close both ingredient errors. The "Conversion error" line comes last here,
    // after the explanation, while in the egg's record it stands at the top.
    const Block block_end = {
        "<<==DIRECTIONS before END of INGREDIENTS in the CONVERTED Recipe ==>>",
        R"(****^^^^^^^^^^ *\/-*\/- ^^^ ** ^^^^^^^^^^^-/-*\/-*\/-**************)",
        "====================> END INGREDIENTS ERROR <=====================",
        " Conversion error occured in the following recipe - "};
    EXPECT_NE(
        er.find(Text(Cat({"--------------------> INGREDIENTS ERROR <---------------------",
                          ": character(s) found in the next line!", "2 c juice: orange",
                          "possibly ingredients on header line OR illegal ingredients header!"},
                         block_end))),
        std::string::npos);
    EXPECT_NE(er.find(Text(Cat({"--------------------> INGREDIENTS ERROR <---------------------",
                                "Suspected no ingredients OR Directions in Ingredients ",
                                "OR recipe with no ingredients header that should read "
                                "\"Ingredients:\" "},
                               block_end))),
              std::string::npos);
    // The record holds the recipe whole, not its converted form.
    EXPECT_NE(er.find(Text(punch)), std::string::npos);
    // One record for each failed recipe. Both Others recipes were also found saved above, so a
    // record does not stand in for the saved copy.
    EXPECT_EQ(Count(er, "-@-Start Error\r\n"), 3);
    std::string log = Out("LOG_1225.26");
    EXPECT_EQ(Count(log, "** Meal-Master= 0 ** QuikBook= 1 ** Compu - Chef =  0 \r\n"), 1);
    EXPECT_EQ(Count(log, "Generic =  2  including the following titles \r\n"), 1);
    EXPECT_EQ(Count(log, "Recipes Converted to MealMaster!  0   \r\n"), 1);
}

// Nine messages go in, and four must reach the names file and two the free-form file. Both files
// are compared whole, so words of any other message, such as Dan's, would show up as a difference.
TEST_F(Clipper, NamesAndFreeFormMessagesAreClippedWhole) {
    cfg.OptNamesFile = 1;
    // The list has five places, and "N/A" fills places without a name. Message 7 is posted by
    // "N/A" to check that such a place matches nobody.
    cfg.LookForNames = {"ANN BAKER", "", "N/A", "N/A", "N/A"};
    WriteConfig();
    Block free_text = {"My way with bread:", "Take 2 cups flour and 1 teaspoon salt,",
                       "add 1 cup water.", "Knead well."};
    // A title line that starts no recipe: the lines read after it, up to the
    // origin line, stay in the message.
    Block mail = Message("ANN BAKER", {"Title: greetings from Ann"});
    mail = Cat(mail, Message("CAL FRY", free_text, 2));
    // Ann again, with measure words: a names message, never free-form.
    mail = Cat(mail, Message("ANN BAKER", {"Use 2 cups milk and 1 cup cream, 1 lb butter."}, 3));
    // A message cut short by the next header, then one that ends normally.
    Block cut = QwkHeader("ANN BAKER", "COOKING", 4);
    cut.push_back("Ann's cut message.");
    mail = Cat(mail, cut);
    Block other = QwkHeader("DAN OTHER", "COOKING", 5);
    other.push_back("Dan's private words.");
    mail = Cat(mail, other);
    mail = Cat(mail, Message("ANN BAKER", {"Ann's last message."}, 6));
    // "N/A" is no name. Two measure words are no recipe, three are: the
    // board's name gives one (" TABLE") to every message.
    mail = Cat(mail, Message("N/A", {"Nobody's words."}, 7));
    mail = Cat(mail, Message("EVE ROSE", {"Use 1 lb beans."}, 8));
    // "lb" and "oz" with the board's "TABLE" make three measure words, so this message is saved.
    // Message 8 has "lb" and "TABLE", which make two, and is left out.
    const Block three = {"Use 1 lb beans,", "and 4 oz ham."};
    mail = Cat(mail, Message("EVE ROSE", three, 9));
    kit::WriteBytes(t / "M/MAIL.TXT", Text(mail));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;

    // The copy of a message as the file gets it: behind its separator line,
    // with the closing lines.
    auto copy = [](const std::string& poster, int number, const Block& body,
                   const std::string& saved, int line) {
        // The position is right-aligned in ten columns: "12" gets eight spaces before it. The
        // count of spaces is unsigned, so the number must not have more than ten digits.
        std::string at = std::to_string(line);
        // The saved-number line and the position line go in between the editor line and the origin
        // line, so the origin still closes the copy.
        Block end = {"", "--- Mail Editor 1.0", saved,
                     " Ending AT " + std::string(10 - at.size(), ' ') + at +
                         " of INPUT FILE C:\\M\\MAIL.TXT",
                     " * Origin: The Kitchen Table (1:123/456)"};
        return Cat(Cat(QwkHeader(poster, "COOKING", number), body), end);
    };
    Block cut_copy = QwkHeader("ANN BAKER", "COOKING", 4);
    // A message without an origin line gets a substitute, after a row of 75 equals signs. Here the
    // saved-number and position lines follow the origin instead of preceding it, which is why the
    // copy helper can't build this one.
    cut_copy =
        Cat(cut_copy, {"Ann's cut message.", std::string(75, '='),
                       " ! Origin: Dumb luck via GVN - News message found before end",
                       " Saved Name #  3", " Ending AT         53 of INPUT FILE C:\\M\\MAIL.TXT"});
    // The saved numbers run 1 to 4 over the messages numbered 1, 3, 4 and 6. The positions count
    // lines of the whole mail, so a line added to an earlier message moves all the later ones.
    EXPECT_EQ(
        Out("NAME1225.26"),
        Text(Cat(Cat(Cat({"Open Names file for append on 12-25-2026 @ 10:00:00"},
                         copy("ANN BAKER", 1, {"Title: greetings from Ann"},
                              " Saved Name #  1", 12)),
                     Cat(copy("ANN BAKER", 3, {"Use 2 cups milk and 1 cup cream, 1 lb butter."},
                              " Saved Name #  2", 41),
                         cut_copy)),
                 copy("ANN BAKER", 6, {"Ann's last message."}, " Saved Name #  4", 72))));
    // Free-form recipes have a count of their own, starting at 1. The first ends at 28, sixteen
    // lines after the first message's end at 12; the one-line message after it ends at 41,
    // thirteen lines on, the difference being its three fewer body lines.
    EXPECT_EQ(Out("FREE1225.26"),
              Text(Cat({"Open FreeForm recipe's file for append on 12-25-2026 @ 10:00:00"},
                       Cat(copy("CAL FRY", 2, free_text, " Saved Free-Form Recipe #  1", 28),
                           copy("EVE ROSE", 9, three, " Saved Free-Form Recipe #  2", 112)))));
    std::string log = Out("LOG_1225.26");
    EXPECT_EQ(Count(log, "CLIPPED Names Messages =  4 \r\n"), 1);
    EXPECT_EQ(Count(log, "CLIPPED FreeForm recipes = 2 \r\n"), 1);
}

// With both options off no message is clipped whole.
TEST_F(Clipper, WholeMessagesNeedTheirOptions) {
    // The names option is left at the fixture's value, which must be off for this test. Ann is on
    // the list and her text has "cups", "cup" and "lb", so the message would qualify for either
    // file if its option were on.
    cfg.OptSaveFreeForm = 0;
    cfg.LookForNames = {"ANN BAKER", "N/A", "N/A", "N/A", "N/A"};
    WriteConfig();
    kit::WriteBytes(t / "M/MAIL.TXT",
                    Text(Message("ANN BAKER", {"Take 2 cups flour, 1 cup milk, 1 lb butter."})));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(Has("NAME1225.26"));
    EXPECT_FALSE(Has("FREE1225.26"));
    // The log prints its names line even when the option is off, with a count of zero.
    EXPECT_EQ(Count(Out("LOG_1225.26"), "CLIPPED Names Messages =  0 \r\n"), 1);
}

// One mail and what a run over it must leave behind. An empty in_ot or in_er means that no lines
// are looked for in that file; saved and records are checked in each case.
struct EdgeCase {
    const char* name;
    Block mail;
    Block in_ot;  // lines the Others file holds in a row
    Block in_er;  // lines the error file holds in a row
    int saved;    // recipes in the Others file
    int records;  // error records
};

// The number at the end makes each line different from the others. It counts from 1, and an n of
// zero gives no lines.
Block Numbered(const std::string& text, int n) {
    Block b;
    for (int i = 1; i <= n; ++i) b.push_back(text + " " + std::to_string(i));
    return b;
}

const std::string kTitleProblem = "<<==A Title: problem before recipe's ended==>>";
// The trailing space is part of the line as written, and the comparison with the error file needs
// it.
const std::string kPastEnd = "<<READ PAST END ERROR!> THE Recipe WAS LONGER THAN 300 LINES ";
const std::string kOriginLines = "<<==Messages Origin line found before Recipes END!!!==>> ";

std::vector<EdgeCase> EdgeCases() {
    Block mc = MasterCookRecipe("Noted Sauce", "4");
    // Inserted before the last blank line, so the notes stand after the dashed end line and one
    // blank. The saved recipe therefore shows two blank lines before "NOTES": the one before the
    // dashes and the one after, with the dashes themselves gone.
    mc.insert(mc.end() - 1, {"NOTES : Keeps a week.", "Freezes well.", ""});
    Block long_mc = MasterCookRecipe("Endless Sauce", "4");
    Block many = Numbered("   1      cup            stock", 400);
    // Puts 400 ingredient lines between ketchup and salt, well past the 300 that the error line
    // names, so the recipe's own end line comes too late.
    long_mc.insert(long_mc.begin() + 12, many.begin(), many.end());
    // Leaves out "RECIPE ENDS *", so the first end to be met is the message's origin line.
    Block scratch_cut(kFromScratchRecipe.begin(), kFromScratchRecipe.end() - 1);
    // Cases with a broken recipe often put a good one behind it, such as "Short Sauce" or "Garlic
    // Bread", to check that clipping picks up again. Some Vantoni details are easy to miss:
    // "Chapter 2" and "Sauces" are joined into one title, that index message goes to the error
    // file with "Index" as its first category, and the subject in the body is out of reach after
    // 360 lines of chatter, which gives neither a recipe nor a record.
    return {
        {"second start line inside an Others recipe",
         Message("BOB COOK", {"***Start", "First Cake", "CAT: Cakes", "1 c flour", "***Start", "",
                              "Second Cake", "CAT: Cakes", "2 c flour", "Bake.", "***End"}),
         {"Second Cake", "CAT: Cakes", "2 c flour", "Bake."},
         {"First Cake", "CAT: Cakes", "1 c flour"},
         1,
         1},
        {"three dashes end an Others recipe, four do not",
         Message("BOB COOK", {"---Start", "Dash Pie", "CAT: Pies", "1 c sugar", "----", "Bake.",
                              "---", "Not in the recipe."}),
         {"Dash Pie", "CAT: Pies", "1 c sugar", "----", "Bake.", ""},
         {},
         1,
         0},
        {"notes after a MasterCook II recipe",
         Message("BOB COOK", mc),
         {"Combine and simmer.", "", "", "NOTES : Keeps a week.", "Freezes well.", "", kPostedBob},
         {},
         1,
         0},
        {"MasterCook II recipe longer than the buffer, then a recipe of the next message",
         Cat(Message("BOB COOK", long_mc),
             Message("BOB COOK", MasterCookRecipe("Short Sauce", "2"), 2)),
         {"Short Sauce"},
         {kPastEnd, ">>>>>>>>>>>>>>>>>>>>> Recipe or Message is as follows <<<<<<<<<<<<<<<<<<<<<",
          "***Start ** MC/MCII to OTHERS 12-25-2026 10:00:00", "", "Endless Sauce"},
         1,
         1},
        {"From Scratch recipe cut by its message's end",
         Cat(Message("CAL FRY", scratch_cut), Message("BOB COOK", kOthersRecipe, 2)),
         {"Garlic Bread"},
         {kOriginLines,
          ">>>>>>>>>>>>>>>>>>>>> Recipe or Message is as follows <<<<<<<<<<<<<<<<<<<<<",
          "***Start ** FrScr to OTHERS 12-25-2026 10:00:00"},
         1,
         1},
        {"Vantoni greeting taken as a title",
         Cat(Cat(SubjectHeader("MARCO VANTONI", "R-SOUP"),
                 {"Hi, everybody", "", "2 c broth", "Heat.", "", "MVANTONI"}),
             kOrigin),
         {},
         {kTitleProblem,
          ">>>>>>>>>>>>>>>>>>>>> Recipe or Message is as follows <<<<<<<<<<<<<<<<<<<<<",
          "***Start ** Vantoni to OTHERS 12-25-2026 10:00:00", "", "Hi, Everybody",
          "CAT: Vantoni, SOUP", "      Yield: 1 Recipe ", "", "2 c broth", "Heat."},
         0,
         1},
        {"Vantoni index message",
         Cat(Cat(SubjectHeader("MARCO VANTONI", "R-INDEX-Sauces"),
                 {"Chapter 2", "Sauces", "", "Red sauce", "White sauce", "", "MVANTONI"}),
             kOrigin),
         {},
         {"Chapter 2 Sauces", "CAT: Index, Vantoni, INDEX, Sauces", "      Yield: 1 Recipe ", "",
          "", "Red sauce", "White sauce", "",
          ": Posted: COOKING on 05-12-97 10:11 by Marco Vantoni"},
         0,
         1},
        {"Vantoni recipe whose subject line is in the body",
         Cat(Cat(SubjectHeader("MARCO VANTONI", "Recipes"),
                 Cat({"Here is one.", "", "Subj: R-Pasta-Sauces", ""}, kVantoniBody)),
             kOrigin),
         {"Tomato Sauce", "CAT: Vantoni, PASTA, Sauces", "      Yield: 1 Recipe ", ""},
         {},
         1,
         0},
        {"Vantoni subject line past a recipe buffer's lines is not looked for",
         Cat(Cat(SubjectHeader("MARCO VANTONI", "Recipes"),
                 Cat(Cat(Numbered("Chatter", 360), {"Subj: R-Pasta-Sauces", ""}), kVantoniBody)),
             kOrigin),
         {},
         {},
         0,
         0},
        {"Vantoni message without its signature stops at the message's end",
         Cat(Cat(Cat(SubjectHeader("MARCO VANTONI", "R-SOUP-Onion"),
                     {"Onion Soup", "", "2 ea onions", "Cook."}),
                 kOrigin),
             Message("BOB COOK", kOthersRecipe, 2)),
         {"Garlic Bread"},
         {kOriginLines,
          ">>>>>>>>>>>>>>>>>>>>> Recipe or Message is as follows <<<<<<<<<<<<<<<<<<<<<",
          "***Start ** Vantoni to OTHERS 12-25-2026 10:00:00", "", "Onion Soup",
          "CAT: Vantoni, SOUP, Onion"},
         1,
         1},
    };
}

TEST_F(Clipper, OthersFormEdgeCases) {
    cfg.OptSaveFreeForm = 0;
    WriteConfig();
    // Each case is a run of its own over a fresh MAIL.TXT, and the trace names the case when a
    // check fails.
    for (const EdgeCase& c : EdgeCases()) {
        SCOPED_TRACE(c.name);
        kit::WriteBytes(t / "M/MAIL.TXT", Text(c.mail));
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        std::string ot = Out("OT__1225.26"), er = Out("ER__1225.26");
        if (!c.in_ot.empty()) {
            // The line break in front ties the first expected line to the start of a line, so it
            // can't match the tail of a longer one.
            EXPECT_NE(ot.find("\r\n" + Text(c.in_ot)), std::string::npos) << ot.substr(0, 3000);
        }
        if (!c.in_er.empty()) {
            EXPECT_NE(er.find("\r\n" + Text(c.in_er)), std::string::npos) << er.substr(0, 3000);
        }
        // The end lines are counted even when in_ot is empty, so a broken recipe that slipped into
        // the Others file would be noticed.
        EXPECT_EQ(Count(ot, "\r\n***End\r\n"), c.saved) << ot;
        EXPECT_EQ(Count(er, "-@-Start Error\r\n"), c.records) << er;
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
    }
}

// A start line that leads to no recipe of its layout gives the lines read
// after it back: the Meal-Master recipe that follows is clipped.
TEST_F(Clipper, StartLineWithoutItsRecipeLeavesTheMessageToTheDispatcher) {
    cfg.OptSaveFreeForm = 0;
    WriteConfig();
    // The same Meal-Master recipe follows each false start, so the three cases can share their
    // checks.
    const Block soup = MealMaster("Bean Soup");
    // The poster is given as the saved "Posted" line writes it, not in the capitals of the message
    // header.
    struct Case {
        const char* name;
        Block mail;
        const char* poster;
    };
    // Each false start fails at another point: the subject lacks the "R-" form, the export line
    // stands inside a sentence, and the banner is followed by a title but by no From Scratch
    // recipe.
    const Case cases[] = {
        {"Vantoni message whose subject names no recipe",
         Cat(Cat(SubjectHeader("MARCO VANTONI", "Hello"), soup), kOrigin), "Marco Vantoni"},
        {"export line quoted in a message",
         Message("BOB COOK", Cat({"I saw *  Exported from  MasterCook II  * on it.", ""}, soup)),
         "Bob Cook"},
        {"From Scratch banner without its recipe",
         Message("BOB COOK", Cat({"********** FROM SCRATCH is great", "TITLE    : Nothing"}, soup)),
         "Bob Cook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::WriteBytes(t / "M/MAIL.TXT", Text(c.mail));
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        std::string mm = Out("MM__1225.26");
        // Exactly one copy is expected: none would mean that the lines read ahead were lost, and
        // two that they were handed on twice.
        EXPECT_EQ(Count(mm, "\r\n      Title: Bean Soup\r\n"), 1);
        // The poster must still be right after the false start, so the header's details have to
        // survive the lines being given back.
        EXPECT_EQ(Count(mm, std::string("by ") + c.poster + "\r\n"), 1) << mm;
        // The false start must leave no trace: neither a recipe in the Others form nor an error
        // record.
        EXPECT_EQ(Count(Out("OT__1225.26"), "***Start"), 0);
        EXPECT_EQ(Count(Out("ER__1225.26"), "-@-Start Error"), 0);
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
    }
}

// Fewer than five lines of its own make a recipe a short-recipe error.
TEST_F(Clipper, ShortRecipeBecomesAnErrorRecord) {
    // Named for the three lines before the closing one: two borders and the title. The closing
    // line does not count towards the five.
    const Block three = {"    ****************************************", "    ***** Tiny Pie *****",
                         "    ****************************************",
                         "    *** Recipe Via Compu-Chef"};
    Block five = three;
    // Inserted before the closing line, which must stay last, so the recipe has exactly five lines
    // of its own and sits right at the limit.
    five.insert(five.end() - 1, {"    1 cup flour", "    Bake."});
    struct Case {
        Block file;
        int saved, records;
    };
    // Three lines must give a record and no saved recipe, five a saved recipe and no record.
    // Unlike a failed conversion, a short recipe is not saved in its own layout as well.
    for (const Case& c : {Case{three, 0, 1}, Case{five, 1, 0}}) {
        // The file holds the bare recipe with no message around it, so a layout must be recognised
        // without a header or an origin line.
        kit::WriteBytes(t / "M/A.TXT", Text(c.file));
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        std::string er = Out("ER__1225.26");
        EXPECT_EQ(Count(Out("CC__1225.26"), "    ***** Tiny Pie *****\r\n"), c.saved);
        EXPECT_EQ(Count(er, "\r\nRecipe is less than 15 lines long - It may be an error\r\n"),
                  c.records)
            << er;
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
    }
}

}  // namespace
