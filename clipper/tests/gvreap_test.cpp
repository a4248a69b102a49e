// End-to-end tests of gvreap through its binary and the real gvpick.
#include "clipper/tests/gvreap_fixture.h"

using namespace reap_test;

namespace {

// The message has 8 header lines, 2 of chat, 13 of recipe, 2 more of chat and 4 of origin, 29 in
// all. The session test expects that number in the log and on the end screen, so a change to this
// text or to the fixture's helpers changes those values too.
std::vector<std::string> OneRecipeMail(const std::string& title = "ZWEI-BOHNENSUPPE (two bean soup)") {
    return Cat(Cat(Cat(QwkHeader("ANN BAKER", "COOKING"), {"Here is one.", ""}), MealMaster(title)),
               Cat({"", "Enjoy."}, kOrigin));
}

// Follows one recipe through the whole session and pins what is written in each place: the clipped
// recipe, the index, the banners, the log and the end screen. The clock is fixed by the fixture,
// which is why file names and time stamps can be compared as plain text.
TEST_F(Clipper, MealMasterMessageWithDefaultOptions) {
    kit::WriteBytes(t / "M/MAIL.TXT", Text(OneRecipeMail()));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;

    // The saved recipe is not a plain copy: the rule line gets the clipper's own text, the title
    // is recased, also after a hyphen and an opening parenthesis, Main dish is joined by an
    // underscore, and the servings line is laid out anew. The posted line goes in just before the
    // closing MMMMM.
    EXPECT_EQ(Out("MM__1225.26"),
              Text({"Opened for Append by GVN3.04.87  12-25-2026 10:00:00",
                    "MMMMM----- Recipe via Meal-Master (tm) v8.xx * Clipped by GVN ", "",
                    "      Title: Zwei-Bohnensuppe (Two Bean Soup)",
                    " Categories: Soups, Main_dish", "   Servings: 4", "", "      2 c  Water",
                    "      1 lb Beans; dry", "", "  Soak the beans.", "  Cook until tender.", "  ",
                    ": Posted: COOKING on 05-12-97 10:11 by Ann Baker", "", "MMMMM"}));
    // An index that did not exist starts with its banner record. The recipe's title follows in
    // upper case.
    std::string idx = gvn::TitleIndexRecord{"-G", "VN DUPLICATES CHECKER TITLES DATA BASE"}.Write() +
                      gvn::TitleIndexRecord{"MM", "ZWEI-BOHNENSUPPE (TWO BEAN SOUP)"}.Write();
    EXPECT_EQ(Out("IMPORTED.IDX"), idx);
    EXPECT_EQ(Out("ER__1225.26"), Text({"******************* Appending Error FILE *******************"}));
    EXPECT_EQ(Out("CTD_1225.26"), Text({"************* Appending CONTINUED NEXT FILE ****************"}));
    EXPECT_EQ(Out("QB__1225.26"), Text({"Opening the QBOOK NATIVE file for output 12-25-2026 10:00:00"}));
    EXPECT_EQ(Out("MMC_1225.26"),
              Text({"Converted to MealMaster Opened to Append by GVN3.04.87  on 12-25-2026"}));

    std::string log = Out("LOG_1225.26");
    auto lines = Lines(log);
    // More than 12 lines are needed for begin() + 13 below to be a valid iterator; ASSERT stops
    // the test before it is formed.
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 13),
              (std::vector<std::string>{"", "", "=Gorvane/Recipe Converter=3.04.87 ",
                                        "*=======================*", "*==========Open=========*",
                                        "*=======================*", "",
                                        " Session Started 12-25-2026 at 10:00:00", "",
                                        " Processing from InPut file(s) >",
                                        "C:\\M\\MAIL.TXT with        711 In        711  this file",
                                        "", "Normal completion  STATS"}));
    // The count of 2 titles includes the banner record of the index, although one recipe was
    // clipped.
    for (const char* l : {"Processed  1  of a Total of  1  selected INPUT file(s) ======",
                          "**Total line count -->=         29 Lines processed this session",
                          "Total of  2  Titles in IMPORT.IDX dupcheck base",
                          "Total Recipes Clipped WERE!  1    ",
                          "** Meal-Master= 1 ** QuikBook= 0 ** Compu - Chef =  0 ",
                          "Total Duplicates  0 ", "Total errors this batch  0 ",
                          "See file  C:\\REC\\ER__1225.26 for ERROR recipe's",
                          "================= **** Fini **** ====================="})
        EXPECT_EQ(Count(log, std::string(l) + "\r\n"), 1) << l;

    // The end screen has removed the work files and tells where the log is.
    EXPECT_FALSE(Has("FILES.LST"));
    EXPECT_FALSE(Has("MSGTEMP.TMP"));
    EXPECT_FALSE(Has("CRASHED"));
    EXPECT_EQ(r.Row(17), " ║             **** PRESS ANY KEY to RESTART THE MAIN MENU ****               ║");
    EXPECT_NE(r.Row(23).find("See file C:\\REC\\LOG_1225.26 for ALL Session STATISTICS"),
              std::string::npos);
    EXPECT_NE(r.Row(20).find("Configuration #  1 Used this session"), std::string::npos);
    EXPECT_NE(r.Row(21).find("ByteCount:             711"), std::string::npos);
    EXPECT_NE(r.Row(22).find("LineCount:              29"), std::string::npos);
}

}  // namespace

namespace {

// The mixed case of the title and the "and" between the keywords are there to be changed: they are
// saved as "Apple Crumble" and "Desserts, Fruit". There is no blank line before the end line, so
// the one in the saved file comes from the clipper.
const std::vector<std::string> kQuikBook = {
    "-Begin Recipe Export- QuikBook 1.00", "Title: apple CRUMBLE", "Keywords: Desserts and fruit",
    "", "  4 ea apples", "  1 c  flour", "", "Peel the apples.  Bake.", "-End Recipe Export-"};
// This layout has no Title label and no category line. The title is the text between the asterisks
// of the second line, and the recipe ends at its "Recipe Via" line, which is saved after the
// posted line.
const std::vector<std::string> kCompuChef = {
    "    ****************************************", "    ***** Apple Pie *****",
    "    ****************************************", "", "    2 cups flour", "    1 cup butter",
    "", "    Mix and bake.", "", "    *** Recipe Via Compu-Chef"};

// Two layouts in one message must each go to their own file with the same posted line, since both
// take it from the one header. Conversion is switched off so that only the native files are of
// interest. Before the posted line QuikBook gets an empty line and Compu-Chef a line of two
// spaces.
TEST_F(Clipper, QuikBookAndCompuChefRecipes) {
    cfg.OptConvertMealMaster = 0;
    WriteConfig();
    auto mail = Cat(Cat(Cat(Cat(QwkHeader("ANN BAKER", "COOKING"), {"Two recipes.", ""}), kQuikBook),
                        Cat({""}, kCompuChef)),
                    kOrigin);
    kit::WriteBytes(t / "M/MAIL.TXT", Text(mail));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string posted = ": Posted: COOKING on 05-12-97 10:11 by Ann Baker";
    EXPECT_EQ(Out("QB__1225.26"),
              Text({"Opening the QBOOK NATIVE file for output 12-25-2026 10:00:00",
                    "-Begin Recipe Export- QBook via GVN3.04.87 12-25-2026 10:00:00", "",
                    "Title: Apple Crumble", "Keywords: Desserts, Fruit", "", "  4 ea apples",
                    "  1 c  flour", "", "Peel the apples.  Bake.", "", posted, "",
                    "-End Recipe Export-"}));
    EXPECT_EQ(Out("CC__1225.26"),
              Text({"Opened for Append by GVN3.04.87  12-25-2026 10:00:00", kCompuChef[0],
                    kCompuChef[1], kCompuChef[2], "", "    2 cups flour", "    1 cup butter", "",
                    "    Mix and bake.", "  ", posted, "", "    *** Recipe Via Compu-Chef"}));
    // The index takes titles in the order in which the recipes stand in the mail, each with the
    // two-letter code of its layout. The comparison starts after the 61-byte banner record.
    std::string idx = gvn::TitleIndexRecord{"QB", "APPLE CRUMBLE"}.Write() +
                      gvn::TitleIndexRecord{"CC", "APPLE PIE"}.Write();
    EXPECT_EQ(Out("IMPORTED.IDX").substr(61), idx);
    std::string log = Out("LOG_1225.26");
    EXPECT_EQ(Count(log, "** Meal-Master= 0 ** QuikBook= 1 ** Compu - Chef =  1 \r\n"), 1);
}

// Leaves the options as the fixture sets them, which includes conversion. The recipe then appears
// twice, converted in the MMC file and in its own layout in the QB file, while the log counts it
// as one conversion.
TEST_F(Clipper, QuikBookRecipeConvertedToMealMaster) {
    auto mail = Cat(Cat(QwkHeader("ANN BAKER", "COOKING"), kQuikBook), kOrigin);
    kit::WriteBytes(t / "M/MAIL.TXT", Text(mail));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    std::string mmc = Out("MMC_1225.26");
    EXPECT_NE(mmc.find("Apple Crumble"), std::string::npos) << mmc;
    EXPECT_EQ(Count(Out("LOG_1225.26"), "Recipes Converted to MealMaster!  1   \r\n"), 1);
    EXPECT_EQ(Count(Out("QB__1225.26"), "Title: Apple Crumble\r\n"), 1);
}

// A recipe that cannot be clipped and the explanation lines its record must show, in order. An
// empty explanation stands for the continued case, whose record goes to the CTD file and has a
// heading of its own instead.
struct ErrorCase {
    const char* name;
    std::vector<std::string> body;  // the recipe as the mail holds it
    std::vector<std::string> explanation;
    const char* file = "ER__1225.26";
};

// A Meal-Master recipe whose servings line is followed by `lines` lines.
std::vector<std::string> LongMealMaster(int lines = 200, const std::string& end = "MMMMM") {
    // Five head lines, then the numbered lines, then the end line, so the result has lines + 6
    // elements. The numbers let a test look for the very last line and so notice a recipe that was
    // cut short.
    std::vector<std::string> r = {"MMMMM----- Recipe via Meal-Master (tm) v8.05", "",
                                  "      Title: Endless Stew", " Categories: Stews",
                                  "   Servings: 8"};
    for (int i = 0; i < lines; ++i) r.push_back("  Stir the pot " + std::to_string(i) + ".");
    r.push_back(end);
    return r;
}

// Where a Meal-Master recipe ends: at a rule line of five dashes, not six;
// within the buffer's 199 lines (the servings line is the fifth), not past.
TEST_F(Clipper, ARecipeEndsAtItsRuleLineWithinTheBuffersLines) {
    // 194 numbered lines and the five head lines make 199 before the end line, which just fits;
    // one more makes 200 and gives the read-past-end error. Six dashes are not taken as an end, so
    // the recipe stays open until the message's origin line, and that is the error reported.
    const struct {
        const char* name;
        std::vector<std::string> body;
        const char* error;  // the explanation line of its error record, or null: clipped
    } cases[] = {
        {"five dashes", LongMealMaster(3, "-----"), nullptr},
        {"six dashes", LongMealMaster(3, "------"), "<<==Messages Origin line found before Recipes END!!!==>> "},
        {"at the line limit", LongMealMaster(194), nullptr},
        {"one line over", LongMealMaster(195), "<<READ PAST END ERROR!> THE Recipe WAS LONGER THAN 300 LINES "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses the title Endless Stew, so an index left from the case before would turn
        // a good recipe into a duplicate.
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        kit::WriteBytes(t / "M/MAIL.TXT", Text(Cat(Cat(QwkHeader("ANN BAKER", "COOKING"), c.body), kOrigin)));
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string mm = Out("MM__1225.26"), er = Out("ER__1225.26");
        EXPECT_EQ(Count(mm, "      Title: Endless Stew\r\n"), c.error ? 0 : 1) << mm;
        EXPECT_EQ(Count(er, "-@-Start Error"), c.error ? 1 : 0) << er;
        if (c.error) {
            EXPECT_EQ(Count(er, std::string("\r\n") + c.error + "\r\n"), 1) << er;
        } else {
            // The body holds its numbered lines plus 6 others and the numbering starts at 0, so
            // the last number is size - 7. With three lines the size is 9 and the last one reads
            // "Stir the pot 2."
            const std::string last = "  Stir the pot " + std::to_string(c.body.size() - 7) + ".\r\n";
            EXPECT_EQ(Count(mm, last), 1) << mm;
            // The last 7 bytes are MMMMM with CR LF, also when the mail closed the recipe with
            // five dashes: the saved end line is written in one form.
            EXPECT_EQ(mm.substr(mm.size() - 7), "MMMMM\r\n");
        }
    }
}

// One broken recipe for each kind of error, checked against the frame that the records share: a
// start mark, an optional heading, the explanation, the recipe and the information on the input
// file. Checks near the top count from the start and those at the bottom from the end, because the
// recipe between them varies in length.
TEST_F(Clipper, EachErrorKindGivesItsRecord) {
    // Stops in the middle of the ingredients with no end line. What comes next decides the kind of
    // error: the origin line gives the "origin" case, a continuation notice the "continued" one.
    const auto mm_head = std::vector<std::string>{"MMMMM----- Recipe via Meal-Master (tm) v8.05",
                                                  "", "      Title: Cut Soup", " Categories: Soups",
                                                  "   Servings: 4", "", "  1 c  water"};
    const ErrorCase cases[] = {
        {"servings", MealMaster("No Servings Soup", "Soups", ""),
         {"<<==There was a problem with servings/Yield==>>",
          "<<==or MULTIPAL Keyword/Category LINE(s) ==>>"}},
        {"past end", LongMealMaster(),
         {"<<READ PAST END ERROR!> THE Recipe WAS LONGER THAN 300 LINES "}},
        {"word length", MealMaster("Pi"),
         {"WORD/LINE length error see words 'ERROR HERE' for your error"}},
        {"category", MealMaster("Label Only Soup", ""),
         {"<<==The problem seems to be Keyword/Category error==>>"}},
        {"origin", mm_head,
         {"  <<== The end of recipe was not found before the ==>> ",
          "<<==Messages Origin line found before Recipes END!!!==>> "}},
        {"title", Cat({"-Begin Recipe Export- QuikBook 1.00", "Title: First Pie",
                       "Keywords: Pies", "", "  1 ea crust"},
                      {"Title: Second Pie", "Keywords: Pies", "", "  2 ea crusts",
                       "-End Recipe Export-"}),
         {"<<==A Title: problem before recipe's ended==>>"}},
        {"continued", Cat(mm_head, {"CONTINUED IN NEXT MESSAGE", "  more text"}), {},
         "CTD_1225.26"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The line positions checked below hold for a file with a single record, so output of the
        // previous case has to be gone.
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        std::vector<std::string> tail = {"The end."};
        auto mail = Cat(Cat(Cat(QwkHeader("ANN BAKER", "COOKING"), c.body), tail), kOrigin);
        kit::WriteBytes(t / "M/MAIL.TXT", Text(mail));
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        auto lines = Lines(Out(c.file));
        ASSERT_GT(lines.size(), 4u) << Out(c.file);
        EXPECT_EQ(lines[1], "-@-Start Error");
        size_t at = 2;
        // The continued record has two heading lines more than an error record. Moving the index
        // from 2 to 4 lets the checks that follow serve both files.
        if (std::string(c.file) == "CTD_1225.26") {
            EXPECT_EQ(lines[2], "<<<<<<<<<<<<<<<<<<<<<<<<**Continued Next Error**>>>>>>>>>>>>>>>>>>>>>>>>");
            EXPECT_EQ(lines[3], "See LINE ****/\\*/\\Filename and LineNumber/\\*/\\****");
            at = 4;
        }
        EXPECT_EQ(lines[at], "");
        for (size_t i = 0; i < c.explanation.size(); ++i)
            EXPECT_EQ(lines[at + 1 + i], c.explanation[i]);
        EXPECT_EQ(lines[at + 1 + c.explanation.size()],
                  ">>>>>>>>>>>>>>>>>>>>> Recipe or Message is as follows <<<<<<<<<<<<<<<<<<<<<");
        ASSERT_GT(lines.size(), 6u);
        size_t n = lines.size();
        EXPECT_EQ(lines[n - 4], "---------------<<<<INPUT FILE INFORMATION>>>>--------------------");
        // Only the first 21 characters are compared, as the line number after them differs from
        // case to case.
        EXPECT_EQ(lines[n - 3].substr(0, 21), "*** Ending at Line # ");
        EXPECT_NE(lines[n - 3].find(" of file >>> C:\\M\\MAIL.TXT"), std::string::npos);
        EXPECT_EQ(lines[n - 2], "<<<<<<<<<<<<<<<<<<<<<<<<<<  END  >>>>>>>>>>>>>>>>>>>>>>>>>>>");
        EXPECT_EQ(lines[n - 1], "-@-End Error");
        // The recipe's own lines are in the record.
        EXPECT_NE(Out(c.file).find("Title: "), std::string::npos);
    }
}

}  // namespace

namespace {

// A second title with no end line in between closes the first recipe as an error. The second must
// then be clipped from its own title on, although it has no begin line of its own, and must carry
// no line of First Pie with it.
TEST_F(Clipper, SecondTitleInQuikBookStartsAFreshRecipe) {
    cfg.OptConvertMealMaster = 0;
    WriteConfig();
    auto body = Cat({"-Begin Recipe Export- QuikBook 1.00", "Title: First Pie", "Keywords: Pies", "",
                     "  1 ea crust"},
                    {"Title: Second Pie", "Keywords: Pies", "", "  2 ea crusts",
                     "-End Recipe Export-"});
    kit::WriteBytes(t / "M/MAIL.TXT", Text(Cat(Cat(QwkHeader("ANN BAKER", "COOKING"), body), kOrigin)));
    ASSERT_EQ(Reap(Keys()).status, 0);
    std::string qb = Out("QB__1225.26");
    EXPECT_NE(qb.find("\r\nTitle: Second Pie\r\nKeywords: Pies\r\n\r\n  2 ea crusts\r\n"),
              std::string::npos) << qb;
    EXPECT_EQ(Count(Out("ER__1225.26"), "Title: First Pie\r\n"), 1);
}

// Four recipes in one message: two fall to the title list, one to the body list, and the last is
// saved but loses a category. The weed file must name the words that were found, and a recipe that
// falls is kept there instead of in the MM file.
TEST_F(Clipper, WeedingByTitleAndBodyWordsAndCategoryRemoval) {
    cfg.OptWeeding = 1;
    cfg.OptConvertMealMaster = 0;
    WriteConfig();
    // An empty entry must not match each title it meets; otherwise Bean Soup would be weeded as
    // well. CAKE is found in Carrot Cake and also inside Pancakes, so a listed word need not stand
    // alone.
    kit::WriteBytes(t / "WEEDS/Titl_Out.IDX", WordList({"", "CAKE"}));
    kit::WriteBytes(t / "WEEDS/BODY_OUT.IDX", WordList({"LIVER", "TRIPE"}));
    kit::WriteBytes(t / "WEEDS/Keys_Out.IDX", WordList({"SOUPS"}));
    auto liver = MealMaster("Liver Stew", "Stews");
    // Position 7 lies between the water and the beans, inside the ingredients. The line holds both
    // listed words, one of them in lower case, so the record has to show LIVER, TRIPE together in
    // one line.
    liver.insert(liver.begin() + 7, "      1 lb Liver; and some tripe");
    auto mail = QwkHeader("ANN BAKER", "COOKING");
    for (auto r : {MealMaster("Carrot Cake", "Cakes"), MealMaster("Pancakes", "Breakfast"), liver,
                   MealMaster("Bean Soup", "Soups, Beans")})
        mail = Cat(Cat(mail, r), {""});
    kit::WriteBytes(t / "M/MAIL.TXT", Text(Cat(mail, kOrigin)));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;

    std::string mm = Out("MM__1225.26");
    EXPECT_EQ(Count(mm, "      Title: "), 1);
    // SOUPS is taken out of "Soups, Beans" and the remaining category is saved without a leading
    // comma.
    EXPECT_NE(mm.find("      Title: Bean Soup\r\n Categories: Beans\r\n"), std::string::npos) << mm;

    auto weed = Lines(Out("WEED1225.26"));
    std::string w = Out("WEED1225.26");
    EXPECT_EQ(Count(w, "-@-Start Error\r\n" + std::string(50, '=') +
                           "\r\nFound this/these word(s) from the list CAKE\r\n" +
                           std::string(50, '=') +
                           "\r\nMMMMM----- Recipe via Meal-Master (tm) v8.xx * Clipped by GVN \r\n"),
              2) << w;
    EXPECT_EQ(Count(w, "\r\nFound this/these word(s) from the list LIVER, TRIPE\r\n"), 1);
    EXPECT_EQ(Count(w, "-@-End Error\r\n"), 3);
    EXPECT_EQ(Count(w, "      Title: Pancakes\r\n"), 1);
    // Weeded titles still enter the index.
    EXPECT_EQ(kit::ReadBytes(t / "REC/IMPORTED.IDX").size(), 5u * 61);
}

// Runs the same mail twice. The index filled by the first run must send both recipes of the second
// one to the duplicates file, while the layout files gain no more than a banner and the index
// keeps its bytes.
TEST_F(Clipper, SecondRunPutsEveryRecipeIntoDuplicates) {
    cfg.OptSaveDuplicates = 1;
    cfg.OptConvertMealMaster = 0;
    WriteConfig();
    auto mail = Cat(Cat(QwkHeader("ANN BAKER", "COOKING"), MealMaster("Bean Soup")), {""});
    mail = Cat(Cat(Cat(mail, kQuikBook), {""}), kOrigin);
    kit::WriteBytes(t / "M/MAIL.TXT", Text(mail));
    ASSERT_EQ(Reap(Keys()).status, 0);
    std::string first_mm = Out("MM__1225.26"), first_qb = Out("QB__1225.26");
    std::string idx = kit::ReadBytes(t / "REC/IMPORTED.IDX");
    // The banner and two titles, 3 x 61 = 183 bytes.
    ASSERT_EQ(idx.size(), 3u * 61);

    ASSERT_EQ(Reap(Keys()).status, 0);
    // Only the banners were added to the layout files, and the index did not grow.
    EXPECT_EQ(Out("MM__1225.26"), first_mm + "Opened for Append by GVN3.04.87  12-25-2026 10:00:00\r\n");
    EXPECT_EQ(Out("QB__1225.26"),
              first_qb + "Opening the QBOOK NATIVE file for output 12-25-2026 10:00:00\r\n");
    EXPECT_EQ(kit::ReadBytes(t / "REC/IMPORTED.IDX"), idx);
    std::string dup = Out("DUP_1225.26");
    // The duplicates are the very lines the first run saved, unframed.
    std::string mm_recipe = first_mm.substr(first_mm.find("\r\n") + 2);
    // Cutting at the first line break drops the banner. What is left can be compared byte for byte
    // with the duplicate, even the QuikBook begin line with its time, because both runs have the
    // same fixed clock.
    std::string qb_recipe = first_qb.substr(first_qb.find("\r\n") + 2);
    // Two banners stand at the top because each run opens the file, and the first run had no
    // duplicate to add between them.
    EXPECT_EQ(dup, "Opening Duplicates file 12-25-2026 @ 10:00:00\r\n" +
                       std::string("Opening Duplicates file 12-25-2026 @ 10:00:00\r\n") + mm_recipe +
                       qb_recipe);
    EXPECT_EQ(Count(Out("LOG_1225.26"), "Total Duplicates  2 \r\n"), 1);
    EXPECT_EQ(Count(Out("LOG_1225.26"), "Total Recipes Clipped WERE!  0    \r\n"), 1);
}

}  // namespace

namespace {

std::vector<std::string> ThreeMessages() {
    std::vector<std::string> mail;
    for (int m = 1; m <= 3; ++m)
        mail = Cat(Cat(Cat(mail, QwkHeader("ANN BAKER", "COOKING", m)),
                       MealMaster("Soup number " + std::to_string(m))),
                   kOrigin);
    return mail;
}

TEST_F(Clipper, F10WritesCrashFileAndNextStartResumes) {
    cfg.OptSaveDuplicates = 1;
    WriteConfig();
    kit::WriteBytes(t / "M/A.TXT", Text(ThreeMessages()));  // 75 lines
    kit::WriteBytes(t / "M/B.TXT", Text(ThreeMessages()));
    // F10 at the 30th pass of the dispatcher: line 49 of A.TXT.
    auto r = Reap(Keys("Poll:30 F10"));
    ASSERT_EQ(r.status, 0) << r.err;
    // The saved position is 10 lines before the one reached, 49 - 10 = 39. The list begins with
    // the file that was being read, and the configuration number lets the next start use the same
    // settings.
    EXPECT_EQ(Out("CRASHED"), Text({"CRASH RECOVERING  2 FILE from >> 12-25-2026 10:00:00",
                                    "C:\\M\\A.TXT", "C:\\M\\B.TXT", "LINES  39",
                                    "SelectedConfig  1 ", "", "END", ""}));
    EXPECT_NE(r.Row(21).find("***** Terminating as requested *****"), std::string::npos);
    std::string log = Out("LOG_1225.26");
    EXPECT_NE(log.find("C:\\M\\A.TXT with      1,998 In      1,330  this file\r\n\r\n"
                       "********************CRASHING by REQUEST*********************\r\n"
                       "Operator selected CRASH - Following are this session stats!\r\n\r\n"
                       "Early Termination  STATS\r\n\r\n*************** \r\n"
                       "Processed  1  of a Total of  2  selected INPUT file(s) ======\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(Count(Out("MM__1225.26"), "      Title: "), 2);

    // Resume: no picker, FILES.LST rebuilt from the crash file, A.TXT read
    // silently up to line 39 (inside Soup 2), then on.
    auto again = Reap("1 Y Y Enter", true);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.screen_log.find("TAG UTILITY"), std::string::npos);
    EXPECT_FALSE(Has("CRASHED"));
    EXPECT_FALSE(Has("FILES.LST"));
    std::string mm = Out("MM__1225.26");
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(Count(mm, "      Title: Soup Number " + std::to_string(m) + "\r\n"), 1) << m;
    // B.TXT has the same three titles as A.TXT. They are in the index by then, so its recipes are
    // duplicates.
    EXPECT_EQ(Count(Out("DUP_1225.26"), "      Title: Soup Number "), 3);  // all of B.TXT
    EXPECT_EQ(Count(Out("ER__1225.26"), "-@-Start Error"), 0);
    // The second run appends to the log, so the text of the first is cut off by its length. The
    // 150 lines counted are the 75 of each file, including those read silently.
    std::string log2 = Out("LOG_1225.26").substr(log.size());
    EXPECT_NE(log2.find("Normal completion  STATS"), std::string::npos);
    EXPECT_NE(log2.find("Processed  2  of a Total of  2  selected INPUT file(s)"), std::string::npos);
    EXPECT_NE(log2.find("**Total line count -->=        150 Lines processed this session"),
              std::string::npos);
}

// Ctrl-C at the same poll must save the same line, 39, and write the same notice into the log
// instead of simply ending the program.
TEST_F(Clipper, CtrlCTakesTheCrashStepAsF10Does) {
    kit::WriteBytes(t / "M/A.TXT", Text(ThreeMessages()));
    kit::WriteBytes(t / "M/B.TXT", Text(ThreeMessages()));
    auto r = Reap(Keys("Poll:30 Ctrl-C"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Out("CRASHED").find("LINES  39\r\n"), std::string::npos);
    EXPECT_NE(Out("LOG_1225.26").find("CRASHING by REQUEST"), std::string::npos);
}

// The first path contains the word LINES in HEADLINES.TXT, so the file list must end at the line
// that starts with it and not at a path that holds it. A listed file that no longer exists is
// logged, still counts as processed and does not stop the run.
TEST_F(Clipper, ResumeListEndsAtItsLinesLineAndReportsMissingFiles) {
    kit::WriteBytes(t / "M/HEADLINES.TXT", Text(Cat(QwkHeader("ANN BAKER", "COOKING"),
                                                    Cat(MealMaster("Bean Soup"), kOrigin))));
    kit::WriteBytes(t / "REC/CRASHED",
                    Text({"CRASH RECOVERING  2 FILE from >> 12-24-2026 09:00:00",
                          "C:\\M\\HEADLINES.TXT", "C:\\M\\GONE.TXT", "LINES -10",
                          "SelectedConfig  1 ", "", "END", ""}));
    auto r = Reap("1 Y Y Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(Out("MM__1225.26"), "      Title: Bean Soup\r\n"), 1);
    std::string log = Out("LOG_1225.26");
    EXPECT_NE(log.find("C:\\M\\GONE.TXT was not found - not read\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Processed  2  of a Total of  2  selected INPUT file(s)"), std::string::npos);
    // Trying to read the missing file must not create it.
    EXPECT_FALSE(kit::PathExists(t / "M/GONE.TXT"));
    EXPECT_FALSE(Has("CRASHED"));
}

// Answering N does not delete the file at once but opens a second screen with a 60 second limit.
// Esc there leaves the file byte for byte as it was. In the second run the 61 second pause lets
// the time run out, which discards the file and goes on to the picker.
TEST_F(Clipper, RecoveryPromptEscKeepsFileAndTimeoutDiscardsIt) {
    const std::string crash = Text({"CRASH RECOVERING  1 FILE from >> 12-24-2026 09:00:00",
                                    "C:\\M\\A.TXT", "LINES  5", "SelectedConfig  1 ", "", "END", ""});
    kit::WriteBytes(t / "M/A.TXT", Text(ThreeMessages()));
    kit::WriteBytes(t / "REC/CRASHED", crash);
    auto esc = Reap("1 x N Esc", true);
    ASSERT_EQ(esc.status, 0) << esc.err;
    EXPECT_EQ(Out("CRASHED"), crash);
    EXPECT_NE(esc.screen_log.find("ANSWERING NO WILL DESTROY THE RECOVERY FILE!"), std::string::npos);
    EXPECT_NE(esc.screen_log.find("YOU HAVE 60 SECONDS TO SAVE THIS RECOVERY FILE"), std::string::npos);
    EXPECT_FALSE(Has("LOG_1225.26"));

    auto wait = Reap("1 N Pause:61 " + Keys().substr(2), true);
    ASSERT_EQ(wait.status, 0) << wait.err;
    EXPECT_FALSE(Has("CRASHED"));
    EXPECT_NE(wait.screen_log.find("TAG UTILITY"), std::string::npos);
    EXPECT_EQ(Count(Out("MM__1225.26"), "      Title: Soup Number "), 3);
}

// With weeding switched on, a title list of zero length is treated like a missing one. The run
// stops after the picker but leaves a crash file, so the tagged files need not be chosen again
// once the list is there. No key for the title index is sent, as that question is not reached.
TEST_F(Clipper, MissingWordListStopsWithCrashFileAtFirstFile) {
    cfg.OptWeeding = 1;
    WriteConfig();
    kit::WriteBytes(t / "WEEDS/BODY_OUT.IDX", WordList({"LIVER"}));
    kit::WriteBytes(t / "WEEDS/Titl_Out.IDX", "");
    kit::WriteBytes(t / "M/A.TXT", Text(ThreeMessages()));
    auto r = Reap("1 Ctrl-T End Enter", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("Weeding Titles/Body OPTION selected - word file(s) missing"),
              std::string::npos);
    EXPECT_NE(r.screen_log.find("(A)dd Edit word list for TITLE * recipe BODY ** KEY/CATS"),
              std::string::npos);
    // LINES -10 is the position 0 less the usual 10 lines: no line had been read. The time at the
    // end of the first line is left out of the comparison.
    auto crash = Lines(Out("CRASHED"));
    ASSERT_EQ(crash.size(), 7u);
    EXPECT_EQ(crash[0].substr(0, 33), "CRASH RECOVERING  1 FILE from >> ");
    EXPECT_EQ(std::vector<std::string>(crash.begin() + 1, crash.end()),
              (std::vector<std::string>{"C:\\M\\A.TXT", "LINES -10", "SelectedConfig  1 ", "",
                                        "END", ""}));
    EXPECT_FALSE(Has("MM__1225.26"));
}

// The category list is required even when weeding was not switched on, and looking for it must not
// create an empty file in its place.
TEST_F(Clipper, MissingCategoryListStopsToo) {
    std::remove((t / "WEEDS/Keys_Out.IDX").c_str());
    kit::WriteBytes(t / "M/A.TXT", Text(ThreeMessages()));
    auto r = Reap("1 Ctrl-T End Enter", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("The Cat/Keyword delete word file is missing -"), std::string::npos);
    EXPECT_TRUE(Has("CRASHED"));
    EXPECT_FALSE(kit::PathExists(t / "WEEDS/Keys_Out.IDX"));
}

// Two ways to end before any output is opened: a source directory that does not exist, and leaving
// the picker without a tagged file. Each shows its own text, and after the second there is no log.
TEST_F(Clipper, BadSourcePathAndEmptyList) {
    cfg.SourceDir = "C:\\NOPE";
    WriteConfig();
    auto bad = Reap("1 Enter Enter");
    ASSERT_EQ(bad.status, 0) << bad.err;
    EXPECT_EQ(kit::ScreenRow(bad.screen, 1).substr(0, 43), "              Press anykey **** Bad path = ");
    EXPECT_NE(bad.Row(1).find("Bad path = C:\\NOPE"), std::string::npos);
    EXPECT_NE(bad.Row(17).find("PRESS ANY KEY to RESTART THE MAIN MENU"), std::string::npos);

    cfg.SourceDir = "C:\\M";
    WriteConfig();
    auto none = Reap("1 Esc Enter");
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.Row(9), "           Nothing to do - Zero files to process - Ending PROGRAM");
    EXPECT_FALSE(Has("LOG_1225.26"));
}

// The drive's root is also the working directory here, so a file name joined to an empty
// destination could end up there. The CRASHED file in it belongs to no session and must keep its
// content.
TEST_F(Clipper, EmptyDestinationIsRefusedBeforeAnythingIsWritten) {
    cfg.DestDir = "";
    WriteConfig();
    kit::WriteBytes(t / "CRASHED", "keep me");
    auto r = Reap("1 Enter Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Row(1), "              Press anykey **** Bad path =");
    EXPECT_EQ(kit::ReadBytes(t / "CRASHED"), "keep me");
}

// Three records make 1 to 3 the valid keys, so 0, 4 and x must each be refused before 2 is taken.
// The number on the end screen proves that the accepted key, not an earlier one, chose the
// configuration.
TEST_F(Clipper, SelectionScreenAsksAgainForAKeyOutOfRange) {
    gvn::ConfigRecord other = cfg;
    other.DestDir = "C:\\REC2";
    kit::MakeDirs(t / "REC2");
    kit::WriteBytes(t / "GVN_CFG.CFG", cfg.Write() + other.Write() + cfg.Write());
    auto r = Reap("0 4 x 2 Esc Enter", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("There are  3  configs in the Configuration file"), std::string::npos);
    EXPECT_NE(r.screen_log.find(" 2 . From C:\\M output to C:\\REC2"), std::string::npos);
    EXPECT_NE(r.screen_log.find("Please select again:"), std::string::npos);
    EXPECT_NE(r.Row(20).find("Configuration #  2 Used this session"), std::string::npos);
}

// The title carries a CP437 letter, an escape sequence and a bell byte. On the screen each byte
// must show as its glyph, so the sequence has no effect there; in the file the bytes stay as they
// are, apart from the J that title casing makes small.
TEST_F(Clipper, MailBytesReachTheScreenAsGlyphs) {
    cfg.OptConvertMealMaster = 0;
    WriteConfig();
    kit::WriteBytes(t / "M/MAIL.TXT",
                    Text(Cat(QwkHeader("ANN BAKER", "COOKING"),
                             Cat(MealMaster("Caf\x82 \x1b[2J soup \x07"), kOrigin))));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Row(11), kit::Cp437ToUtf8(" \xBA MM Title: Caf\x82 \x1b[2j Soup \x07") +
                             std::string(49, ' ') + kit::Cp437ToUtf8("\xBA"));
    EXPECT_EQ(Count(Out("MM__1225.26"), "      Title: Caf\x82 \x1b[2j Soup \x07\r\n"), 1);
}

}  // namespace

namespace {

// The file ends while the recipe is open, with no origin line or new recipe to close it. The lines
// read so far must still be saved as an error record, closed by the over-run text, and counted in
// the log.
TEST_F(Clipper, RecipeCutByTheEndOfTheFileIsKeptAsAnError) {
    auto recipe = MealMaster("Unfinished Soup");
    recipe.pop_back();  // no end line
    kit::WriteBytes(t / "M/A.TXT", Text(recipe));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(Out("ER__1225.26"));
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[3], "<<==An Error occured. Saving error and clearing registers ==>> ");
    std::string er = Out("ER__1225.26");
    EXPECT_NE(er.find("      Title: Unfinished Soup\r\n"), std::string::npos);
    EXPECT_NE(er.find("  Cook until tender.\r\n"), std::string::npos);
    EXPECT_NE(er.find("End of Message or other OVER-RUN ERROR!!!!!\r\n"), std::string::npos);
    EXPECT_EQ(Count(Out("LOG_1225.26"), "Total errors this batch  1 \r\n"), 1);
}

// A directory with the name of the error file makes opening it fail when the session starts. The
// crash file must still be written with the tagged file in it, and LINES -10 shows that the
// failure came before the first line was read.
TEST_F(Clipper, RunTimeErrorStartsGvfaultAndLeavesCrashFile) {
    kit::WriteBytes(t / "M/A.TXT", Text(ThreeMessages()));
    kit::MakeDirs(t / "REC/ER__1225.26");  // the error file cannot be opened
    auto r = Reap(Keys(), true);
    ASSERT_EQ(r.status, 0) << r.err;
    auto crash = Lines(Out("CRASHED"));
    ASSERT_EQ(crash.size(), 7u) << Out("CRASHED");
    EXPECT_EQ(crash[1], "C:\\M\\A.TXT");
    EXPECT_EQ(crash[2], "LINES -10");
    EXPECT_NE(r.screen_log.find("gvfault"), std::string::npos);
}

}  // namespace
