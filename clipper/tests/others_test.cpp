// End-to-end runs of the Others-form layouts, the conversions of every
// layout and the whole-message clips.
#include "clipper/tests/gvreap_fixture.h"

using namespace reap_test;

namespace {

using Block = std::vector<std::string>;

// A message of `poster` holding the lines of `body`, closed by an origin.
Block Message(const std::string& poster, const Block& body, int number = 1) {
    return Cat(Cat(QwkHeader(poster, "COOKING", number), body), kOrigin);
}

// A QWK header whose subject is `subject`, as the Vantoni layout needs.
Block SubjectHeader(const std::string& poster, const std::string& subject) {
    Block h = QwkHeader(poster, "COOKING");
    std::string subj = "Subj: " + subject;
    subj.resize(37, ' ');
    h[5] = subj + "Conf: COOKING";
    return h;
}

const Block kCompuChefRecipe = {
    "    ****************************************", "    ***** Apple Pie *****",
    "    ****************************************", "    Categories: Desserts, Pies",
    "    Servings: 8", "", "    INGREDIENTS", "    2 cups flour", "    1 cup butter",
    "    4 each apples", "", "    DIRECTIONS", "    Mix and bake.", "",
    "    *** Recipe Via Compu-Chef"};

const Block kOthersRecipe = {"***Start", "", "Garlic Bread", "CAT: Breads, Appetizers",
                             "Yield: 6 servings", "", "1 loaf French bread",
                             "4 tb butter -- soft", "2 cloves garlic", "",
                             "Slice the bread -- spread with butter.", "***End"};

// A recipe of a MasterCook II export, as the program writes it.
Block MasterCookRecipe(const std::string& title, const std::string& serving,
                       const std::string& header = "MasterCook II") {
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

const Block kVantoniBody = {"Tomato Sauce", "", "Qty  Measure  Ingredients",
                            "-----------------------------", "2 c  tomatoes", "1 tb olive oil",
                            "", "Simmer 20 minutes.", "", "MVANTONI"};

// The lines of `file` that begin with `prefix`.
std::vector<std::string> Starting(const std::string& bytes, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : Lines(bytes))
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

const std::string kPostedBob = ": Posted: COOKING on 05-12-97 10:11 by Bob Cook";

TEST_F(Clipper, EveryOthersFormLayoutWithQuikBookConversion) {
    cfg.OptConvertQuikBook = 1;
    cfg.OptSaveFreeForm = 0;
    WriteConfig();
    Block mail = Message("ANN BAKER", Cat({"Two recipes.", ""},
                                          Cat(kCompuChefRecipe, Cat({""}, kOthersRecipe))));
    mail = Cat(mail, Message("BOB COOK",
                             Cat(MasterCookRecipe("Red Sauce", "6"),
                                 MasterCookRecipe("Blue Sauce", "0")), 2));
    mail = Cat(mail, Message("BOB COOK", MasterCookRecipe("Green Sauce", "2", "*  Key Home Gourmet"), 3));
    mail = Cat(mail, Message("CAL FRY", kFromScratchRecipe, 4));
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
    EXPECT_EQ(Starting(ot, "***Start"),
              (Block{"***Start *** Generic to OTHERS 12-25-2026 10:00:00",
                     "***Start ** MC/MCII to OTHERS 12-25-2026 10:00:00",
                     "***Start ** MC/MCII to OTHERS 12-25-2026 10:00:00",
                     "***Start ** KHG to OTHERS 12-25-2026 10:00:00",
                     "***Start ** FrScr to OTHERS 12-25-2026 10:00:00",
                     "***Start ** Vantoni to OTHERS 12-25-2026 10:00:00"}));
    EXPECT_EQ(Count(ot, "\r\n***End\r\n"), 6);
    // The second recipe of the export, header rewritten, ends at its own end line.
    EXPECT_NE(ot.find(Text({"***Start ** MC/MCII to OTHERS 12-25-2026 10:00:00", "", "Blue Sauce",
                            "CAT: Bbq List, Barbecue Sauce, Sauces", "Yield: 1 ", "",
                            "   2      cups           ketchup", "   1      teaspoon       salt", "",
                            "Combine and simmer.", "", kPostedBob, "", "***End"})),
              std::string::npos)
        << ot;
    EXPECT_NE(ot.find(Text({"Corn Muffins", "CAT: Breads, Muffins", "Yield: 12", "", "1 c cornmeal",
                            "1 c flour", "2 ea eggs", "Mix and bake."})),
              std::string::npos);
    EXPECT_NE(ot.find(Text({"Tomato Sauce", "CAT: Vantoni, PASTA, Tomato Sauce",
                            "      Yield: 1 Recipe ", "", "2 c  tomatoes", "1 tb olive oil", "",
                            "Simmer 20 minutes."})),
              std::string::npos);

    std::string qbc = Out("QBC_1225.26");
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
    EXPECT_EQ(Starting(mmc, cvt),
              (Block{cvt + "Compu-Chef by GVN ", cvt + "Others by GVN ", cvt + "MC/MCII by GVN ",
                     cvt + "MC/MCII by GVN ", cvt + "KHG by GVN ", cvt + "FrScr by GVN ",
                     cvt + "Vantoni by GVN "}));
    EXPECT_NE(mmc.find(Text({"      Title: Apple Pie", " Categories: Desserts, Pies",
                             "      Yield: 8 Servings ", "", "      2 c  Flour", "      1 c  Butter",
                             "      4 ea Apples", "", "Mix and bake."})),
              std::string::npos)
        << mmc;

    EXPECT_EQ(Out("ER__1225.26"), Text({"******************* Appending Error FILE *******************"}));
    std::string log = Out("LOG_1225.26");
    for (const char* l : {"Total Recipes Clipped WERE!  7    ",
                          "** Meal-Master= 0 ** QuikBook= 0 ** Compu - Chef =  1 ",
                          "Generic =  6  including the following titles ",
                          "** MasterCook II =  3 ", "** From Scratch = 1 ", "** Marco Vantoni = 1 ",
                          "Recipes Converted to Qbook!  7   ",
                          "Recipes Converted to MealMaster!  7   ", "Total errors this batch  0 "})
        EXPECT_EQ(Count(log, std::string(l) + "\r\n"), 1) << l;
}

// Others-form recipes reach the Meal-Master form without the QuikBook
// option; Compu-Chef and Meal-Master recipes do not.
TEST_F(Clipper, MealMasterOptionAloneConvertsOnlyOthersForm) {
    cfg.OptSaveFreeForm = 0;
    WriteConfig();
    kit::WriteBytes(t / "M/MAIL.TXT",
                    Text(Message("ANN BAKER", Cat(kCompuChefRecipe,
                                                  Cat(MealMaster("Bean Soup"), kOthersRecipe)))));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(Has("QBC_1225.26"));
    EXPECT_EQ(Starting(Out("MMC_1225.26"), "MMMMM-----"),
              Block{"MMMMM----- Recipe via Meal-Master (tm) v8.xx Cvt From Others by GVN "});
    EXPECT_EQ(Count(Out("LOG_1225.26"), "Total Recipes Clipped WERE!  3    \r\n"), 1);
}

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
    heading.replace(31, 7, "TOPPING");
    EXPECT_EQ(Out("MMC_1225.26"),
              Text({"Converted to MealMaster Opened to Append by GVN3.04.87  on 12-25-2026",
                    "MMMMM----- Recipe via Meal-Master (tm) v8.xx Cvt From QBook by GVN ", "",
                    "      Title: Apple Crumble", " Categories: Desserts, Fruit",
                    "      Yield: 6 Servings ", "", "      3 c  Apples, sliced thin for",
                    "           -the crumble dish", "    1/2 c  Sugar", heading, "      1 c  Flour",
                    "    1/2 c  Butter", "", "Put apples in dish.", "Mix topping and spread over.",
                    "", ": Posted: COOKING on 05-12-97 10:11 by Ann Baker", "", "MMMMM"}));
    EXPECT_EQ(Count(Out("QB__1225.26"), "\r\nTitle: Apple Crumble\r\n"), 1);
}

}  // namespace
