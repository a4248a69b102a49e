// End-to-end tests of gvmend through its binary and the real gvpick (and
// gvreap, which must find every recipe it wrote).
#include <filesystem>

#include "repair/testing/fixture.h"

using namespace repair_test;

namespace {

// The expected outputs are compared byte for byte, stamps included, so the program's clock must
// show this very second throughout a run.
const std::string kStamp = "12-25-2026 10:00:00";
const std::string kMmHeader = "MMMMM----- Meal-Master * " + kStamp;
const std::string kQbHeader = "-Begin Recipe Export- QuikBook " + kStamp;

// The sample bodies have empty lines inside, which must survive, but none at the end, because
// Written adds the one that precedes the end line.
const std::vector<std::string> kMmBody = {" Categories: Soups", "      Yield: 4 servings", "",
                                          "      2 c  Water", "      1 lb Beans; dry", "",
                                          "  Cook until tender."};
const std::vector<std::string> kQbBody = {"Keywords: Desserts", "", "  4 ea apples", "",
                                          "Peel the apples.  Bake."};
// No line here begins like a title of another layout, which would cut the Others recipe short.
const std::vector<std::string> kOtBody = {"Garlic Bread", "", "1 loaf bread", "2 cloves garlic",
                                          "", "Toast it."};

// Six spaces put the colon at index 11, where OpensMealMaster looks for it.
std::vector<std::string> MealMaster(const std::string& title) {
    return Cat({"      Title: " + title}, kMmBody);
}
// Without indentation the colon falls at index 5, as OpensQuikBook requires.
std::vector<std::string> QuikBook(const std::string& title) {
    return Cat({"Title: " + title}, kQbBody);
}
// A recipe as gvmend writes it: header, empty line, lines, empty line, end.
std::vector<std::string> Written(const std::string& header, const std::vector<std::string>& lines,
                                 const std::string& end) {
    return Cat(Cat({header, ""}, lines), {"", end});
}

// Runs the fixer on files in REC, which is also where its outputs and FILES.LST appear. A later
// run in the same test therefore finds the earlier outputs among the files it can tag.
class Mend : public Drive {
protected:
    // Configuration 1, Enter on the intro; the picker tags the files of
    // C:\REC; the quiz answer and the Others choice; the totals key.
    kit::RunResult Fix(const std::string& quiz = "N", const std::string& style = "4",
                       bool log = false, const std::string& answers = "") {
        // The answers follow the style key because questions about names come up only once the
        // files are being fixed; the last Enter leaves the totals screen.
        return Start("gvmend", "1 Enter Ctrl-T End " + quiz + " " + style + " " + answers + " Enter",
                     log);
    }
    void Input(const std::string& name, const std::vector<std::string>& lines) {
        kit::WriteBytes(t / ("REC/" + name), Text(lines));
    }
    std::string Out(const std::string& ext) { return Bytes("REC/Fix_FOOT." + ext); }
};

TEST_F(Mend, RecipesWithoutTheirEndLinesAreWrittenWholeToTheirLayoutsFiles) {
    // Message lines first, two Meal-Master recipes without end lines (the
    // first with blank lines at its end), then two QuikBook recipes, the
    // first without its end line.
    Input("MM_1.TXT", Cat(Cat(Cat(Cat(Cat({"From: Ann", "Here they are:", ""}, MealMaster("Bean Soup")),
                                      {"", "  "}),
                                  MealMaster("Pea Soup")),
                              QuikBook("Apple Crumble")),
                          Cat(QuikBook("Pear Crumble"), {"-End Recipe Export-", "Bye."})));
    auto r = Fix();
    ASSERT_EQ(r.status, 0) << r.err;
    // The message lines before the first title are gone. The empty line and the line of two spaces
    // after Bean Soup are gone as well, leaving the single empty line that is written before each
    // end line. The next title is what closes each unfinished recipe.
    EXPECT_EQ(Out("MM"), Text(Cat(Written(kMmHeader, MealMaster("Bean Soup"), "MMMMM"),
                                  Written(kMmHeader, MealMaster("Pea Soup"), "MMMMM"))));
    // Pear Crumble has its end line in the input, so "Bye." falls outside it and is dropped.
    EXPECT_EQ(Out("QB"), Text(Cat(Written(kQbHeader, QuikBook("Apple Crumble"), "-End Recipe Export-"),
                                  Written(kQbHeader, QuikBook("Pear Crumble"), "-End Recipe Export-"))));
    EXPECT_EQ(Out("OT"), "");
    EXPECT_EQ(r.Row(14), "                 QuikBook C:\\REC\\Fix_FOOT.QB With total of  2");
    EXPECT_EQ(r.Row(15), "                Meal Masters C:\\REC\\Fix_FOOT.MM With total of  2");
    EXPECT_EQ(r.Row(16), "              Others formatted C:\\REC\\Fix_FOOT.OT With total of  0");
    EXPECT_EQ(r.Row(17), "                            Total number FIXED =  4");
    EXPECT_EQ(r.Row(22), "                          ALL DATA IN Directory C:\\REC");
    // The list belongs to one run only and is removed before the totals are shown.
    EXPECT_FALSE(Has("REC/FILES.LST"));
}

TEST_F(Mend, AQuikBookThenAMealMasterRecipeGoToTheirOwnFiles) {
    Input("QB_1.TXT", Cat(Cat({"-Begin Recipe Export- QuikBook 1.00"}, QuikBook("Apple Crumble")),
                          Cat({"", "Posted by Ann."}, MealMaster("Bean Soup"))));
    auto r = Fix();
    ASSERT_EQ(r.status, 0) << r.err;
    // The old header stands before the title and is replaced by the new one. "Posted by Ann."
    // comes before any end line, so it counts as part of the recipe and is kept.
    EXPECT_EQ(Out("QB"), Text(Written(kQbHeader, Cat(QuikBook("Apple Crumble"), {"", "Posted by Ann."}),
                                      "-End Recipe Export-")));
    EXPECT_EQ(Out("MM"), Text(Written(kMmHeader, MealMaster("Bean Soup"), "MMMMM")));
}

TEST_F(Mend, EndLinesPresentAreNotWrittenTwiceAndTheLastLineIsKept) {
    // The first recipe is closed by its own MMMMM, and the old header after it lies between
    // recipes. The second has no end line and runs to the end of the file, so its last line must
    // be written there.
    Input("MM_2.TXT", Cat(Cat({"MMMMM----- Recipe via Meal-Master (tm) v8.05", ""}, MealMaster("Bean Soup")),
                          Cat({"", "MMMMM", "", "MMMMM----- Recipe via Meal-Master (tm) v8.05", ""},
                              MealMaster("Pea Soup"))));
    ASSERT_EQ(Fix().status, 0);
    EXPECT_EQ(Out("MM"), Text(Cat(Written(kMmHeader, MealMaster("Bean Soup"), "MMMMM"),
                                  Written(kMmHeader, MealMaster("Pea Soup"), "MMMMM"))));
}

// Three input styles against four keys make twelve runs. Start lines in capitals must be
// recognised and written in the style's own spelling, and a dated start line gets a new stamp in
// place of the one it was read with.
TEST_F(Mend, EachOthersStyleWithEachChoiceOfStartAndEndLines) {
    struct Style {
        std::string start, end;   // as the input has them
        std::string native_start, native_end;
    };
    const Style styles[] = {
        {"***START Others 01-02-1997 11:12:13", "***END", "***Start Others " + kStamp, "***End"},
        {"---START", "---END", "---Start", "---End"},
        {"--MM", "---", "--MM", "---"},
    };
    // The lines for key 4 are empty because they depend on the input style; the loop takes them
    // from the Style row instead.
    struct Choice { const char* key; std::string start, end; };
    const Choice choices[] = {{"1", "---Start", "---End"},
                              {"2", "--MM", "---"},
                              {"3", "***Start Others " + kStamp, "***End"},
                              {"4", "", ""}};
    for (const Style& st : styles)
        for (const Choice& c : choices) {
            SCOPED_TRACE(st.start + " with " + c.key);
            // Outputs are appended to, so without an empty REC each case would also find the
            // recipes of the cases before it.
            std::filesystem::remove_all(t / "REC");
            kit::MakeDirs(t / "REC");
            Input("OT_1.TXT", Cat(Cat({"chatter", st.start}, kOtBody), {"", st.end, "more chatter"}));
            ASSERT_EQ(Fix("N", c.key).status, 0);
            std::string start = *c.key == '4' ? st.native_start : c.start;
            std::string end = *c.key == '4' ? st.native_end : c.end;
            EXPECT_EQ(Out("OT"), Text(Written(start, kOtBody, end)));
        }
}

// With key 4 the lines written must follow the style found last: the second recipe gets ---Start
// although the first was ***Start. With key 1 both get the same lines whatever their input style.
TEST_F(Mend, ARecipeOfAnotherOthersStyleAfterOneThatEndedIsWrittenToo) {
    const std::vector<std::string> dip = {"Onion Dip", "", "1 onion", "Stir."};
    struct Choice { const char* key; std::string start1, end1, start2, end2; };
    const Choice choices[] = {{"1", "---Start", "---End", "---Start", "---End"},
                              {"4", "***Start Others " + kStamp, "***End", "---Start", "---End"}};
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.key);
        // Starts the second choice without the outputs of the first.
        std::filesystem::remove_all(t / "REC");
        kit::MakeDirs(t / "REC");
        Input("OT_5.TXT", Cat(Cat(Cat({"***START"}, kOtBody), {"***END", "chatter", "---Start"}),
                              Cat(dip, {"---End"})));
        auto r = Fix("N", c.key);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Out("OT"), Text(Cat(Written(c.start1, kOtBody, c.end1), Written(c.start2, dip, c.end2))));
        EXPECT_EQ(r.Row(16), "              Others formatted C:\\REC\\Fix_FOOT.OT With total of  2");
    }
}

TEST_F(Mend, TheNameOnAMmStartLineIsKeptAndThreeHyphensCloseTheRecipe) {
    // "Toast it --- serve hot." holds the end text of the --MM style in mid-line, so it closes the
    // recipe and is not written itself; "dropped line" then falls outside. The small letters of
    // --mm show that case does not matter for a start line.
    Input("OT_2.TXT", {"--MM Garlic Bread", "1 loaf bread", "Toast it --- serve hot.", "dropped line",
                       "--mm Onion Dip", "", "1 onion", "Stir."});
    ASSERT_EQ(Fix("N", "1").status, 0);
    // The name becomes the first line under the start line, with the empty line after it rather
    // than before. Onion Dip already has an empty line there and does not get a second.
    EXPECT_EQ(Out("OT"), Text({"---Start", "Garlic Bread", "", "1 loaf bread", "", "---End",
                               "---Start", "Onion Dip", "", "1 onion", "Stir.", "", "---End"}));
}

TEST_F(Mend, AnOthersRecipeCutShortByAQuikBookTitleIsWrittenBeforeTheSwitch) {
    // There is no ***END here: the QuikBook title alone has to end the Others recipe. Each recipe
    // is then checked in its own layout's file, so a line that went to the wrong side of the
    // switch would show in both.
    Input("OT_3.TXT", Cat(Cat({"***START"}, kOtBody), Cat(QuikBook("Apple Crumble"), {"-End Recipe Export-"})));
    auto r = Fix("N", "3");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("OT"), Text(Written("***Start Others " + kStamp, kOtBody, "***End")));
    EXPECT_EQ(Out("QB"), Text(Written(kQbHeader, QuikBook("Apple Crumble"), "-End Recipe Export-")));
}

TEST_F(Mend, AQuikBookTitleRightAfterAnOthersStartLineBelongsToTheQuikBookRecipe) {
    Input("OT_4.TXT", Cat({"---START"}, Cat(QuikBook("Apple Crumble"), {"-End Recipe Export-"})));
    ASSERT_EQ(Fix("N", "1").status, 0);
    // The Others recipe has no lines of its own, yet its start and end lines are still written.
    // The title that cut it off must not appear here.
    EXPECT_EQ(Out("OT"), Text({"---Start", "", "---End"}));
    EXPECT_EQ(Out("QB"), Text(Written(kQbHeader, QuikBook("Apple Crumble"), "-End Recipe Export-")));
}

TEST_F(Mend, TheQuizAsksOnlyAboutNamesWithoutALayoutMark) {
    // The double underscore still contains QB_, so this name raises no question, while RECIPES.TXT
    // has none of the three marks.
    Input("QB__1225.96", QuikBook("Apple Crumble"));
    Input("RECIPES.TXT", MealMaster("Bean Soup"));
    // The screen log is switched on because the question is no longer on the final screen. The
    // single N goes to RECIPES.TXT, and the count of 1 below proves that no other file was asked
    // about.
    auto r = Fix("Y", "4", true, "N");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(r.screen_log, "Proceed anyhow? (Y/N)"), 1);
    EXPECT_NE(r.screen_log.find("This file C:\\REC\\RECIPES.TXT may not be acceptable."), std::string::npos);
    EXPECT_EQ(Out("QB"), Text(Written(kQbHeader, QuikBook("Apple Crumble"), "-End Recipe Export-")));
    EXPECT_EQ(Out("MM"), "");
    // Y reads it.
    r = Fix("Y", "4", false, "Y");
    EXPECT_NE(Out("MM"), "");
}

// Since the stamp does not change between runs, the second run must add exactly the bytes of the
// first. If an output were read as input, its recipes would be added once more and the files would
// be longer than double.
TEST_F(Mend, ASecondRunThatTagsTheOutputsAppendsTheRecipesAgainAndPassesTheOutputsOver) {
    Input("MM_1.TXT", Cat(MealMaster("Bean Soup"), QuikBook("Apple Crumble")));
    ASSERT_EQ(Fix().status, 0);
    std::string mm = Out("MM"), qb = Out("QB");
    ASSERT_NE(mm, "");
    auto r = Fix("N", "4", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("MM"), mm + mm);
    EXPECT_EQ(Out("QB"), qb + qb);
    // Files passed over are listed as problems, above the totals.
    EXPECT_NE(r.screen_log.find("C:\\REC\\Fix_FOOT.MM - an output of this fixer, passed over"),
              std::string::npos);
    EXPECT_NE(r.screen.find("C:\\REC\\Fix_FOOT.QB - an output of this fixer, passed over"),
              std::string::npos)
        << r.screen;
}

TEST_F(Mend, EveryListedFileAndALongRecipeAreTakenWhole) {
    std::vector<std::string> body;
    // Long enough to show that a recipe's line count has no small limit; the whole body is looked
    // for in one piece at the end.
    for (int i = 0; i < 700; ++i) body.push_back("  line " + std::to_string(i));
    Input("MM_LONG.TXT", Cat({"      Title: Long Soup"}, body));
    // With the long recipe these make 45 files of one recipe each, so one total checks both the
    // list and the files.
    for (int i = 0; i < 44; ++i) Input("MM_" + std::to_string(100 + i) + ".TXT", MealMaster("Soup"));
    auto r = Fix();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Row(15), "               Meal Masters C:\\REC\\Fix_FOOT.MM With total of  45");
    std::string mm = Out("MM");
    // The line ends on both sides keep the header lines, which also begin with MMMMM, out of the
    // count.
    EXPECT_EQ(Count(mm, "\r\nMMMMM\r\n"), 45);
    EXPECT_NE(mm.find(Text(Written(kMmHeader, Cat({"      Title: Long Soup"}, body), "MMMMM"))),
              std::string::npos);
}

TEST_F(Mend, AFileThatIsGoneIsNamedAndTheOthersAreFixed) {
    Input("MM_1.TXT", MealMaster("Bean Soup"));
    // The list is supplied ready-made so that it can name a file that does not exist, which is why
    // the script below has no keys for the picker.
    std::string exe = WithListedFiles("gvmend", "REC/FILES.LST", {"C:\\REC\\GONE.TXT", "C:\\REC\\MM_1.TXT"});
    auto r = Start(exe, "1 Enter N 4 Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    // Row 3 is the first of the problem rows, and error 53 is BASIC's "File not found". The file
    // listed after the missing one must still be fixed.
    EXPECT_EQ(r.Row(3), "                     C:\\REC\\GONE.TXT - not fixed, error 53");
    EXPECT_EQ(Out("MM"), Text(Written(kMmHeader, MealMaster("Bean Soup"), "MMMMM")));
}

TEST_F(Mend, OutputsThatCannotBeOpenedAreReportedAndTheRunGoesOn) {
    Input("MM_1.TXT", MealMaster("Bean Soup"));
    // The input holds only a Meal-Master recipe, yet the blocked QuikBook output is enough to have
    // the file reported as not fixed.
    kit::MakeDirs(t / "REC/Fix_FOOT.QB");  // in the way of the QuikBook file
    auto r = Fix();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.Row(3).find("C:\\REC\\MM_1.TXT - not fixed, error"), std::string::npos) << r.screen;
    // Reaching this prompt shows that the failure did not end the run.
    EXPECT_EQ(r.Row(20), "                   Press ANY key to return to menu screen!");
}

TEST_F(Mend, StartScreensAndWaysOut) {
    cfg.DestDir = "C:\\OUT";
    WriteConfig(2);
    // Of two configurations, 7 is out of range and asks again, 2 is taken, and Esc at the intro
    // ends the program with status 0.
    auto r = Start("gvmend", "7 2 Esc", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("           There are  2 configs in the Configuration file\n"),
              std::string::npos);
    EXPECT_NE(r.screen_log.find("               1 . From C:\\M output to C:\\OUT\n"), std::string::npos);
    EXPECT_NE(r.screen_log.find("Please select again:"), std::string::npos);
    EXPECT_NE(r.screen_log.find("Mising footers fixer utility, part of GVN utilities"), std::string::npos);
    // A missing source directory.
    cfg.SourceDir = "C:\\NONE";
    WriteConfig();
    // The second Enter answers the wait under the bad path message.
    r = Start("gvmend", "1 Enter Enter");
    EXPECT_NE(r.Row(24).find("Press anykey **** Bad path = C:\\NONE"), std::string::npos) << r.screen;
    // Nothing tagged.
    cfg.SourceDir = "C:\\M";
    WriteConfig();
    // Esc leaves the picker with nothing tagged, so the list is empty or absent and Run stops
    // before the options screen.
    r = Start("gvmend", "1 Enter Esc");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Row(1), "Nothing to do - Zero files to process - Ending PROGRAM");
}

TEST_F(Mend, ARealFileWithoutItsMealMasterLinesIsMendedAndClippedWhole) {
    GVN_NEED_SHARED();
    // 31000.mmf with its start and end lines taken out.
    std::string bytes = kit::ReadBytes(kit::RecipeFile("31000.mmf")), stripped;
    // Walks the file line by line with each CR LF kept, so the lines that stay are copied byte for
    // byte. A last line without CR LF ends at the size of the file, and e is always beyond at, so
    // the loop ends.
    for (size_t at = 0; at < bytes.size();) {
        size_t e = bytes.find("\r\n", at);
        e = e == std::string::npos ? bytes.size() : e + 2;
        std::string line = bytes.substr(at, e - at);
        if (line != "MMMMM\r\n" && !line.starts_with("MMMMM----- Recipe")) stripped += line;
        at = e;
    }
    // Guards the test itself: with old headers left in, the counts below would prove nothing about
    // recognising recipes by title alone.
    ASSERT_EQ(Count(stripped, "MMMMM----- Recipe"), 0);
    kit::WriteBytes(t / "REC/31000.MMF", stripped);
    auto r = Fix();
    ASSERT_EQ(r.status, 0) << r.err;
    std::string mm = Out("MM");
    // The pattern begins with a line end, which the header at the very start of the file does not
    // have; starts_with adds that one, so 131 and 1 make 132.
    EXPECT_EQ(Count(mm, "\r\n" + kMmHeader + "\r\n\r\n      Title: ") + mm.starts_with(kMmHeader), 132);
    EXPECT_EQ(Count(mm, "\r\n\r\nMMMMM\r\n"), 132);
    // As many titles as headers and end lines: no recipe has swallowed the one after it.
    EXPECT_EQ(Count(mm, "      Title: "), 132);

    // The clipper finds all of them: 130 clipped, 2 of the same title.
    kit::MakeDirs(t / "GVN/WEEDS");
    kit::WriteBytes(t / "GVN/WEEDS/Keys_Out.IDX", "NOSUCHCATEGORY" + std::string(26, ' '));
    // The fixed recipes become input for gvreap in its source directory.
    kit::WriteBytes(t / "M/FIXED.TXT", mm);
    r = Start("gvreap", "1 Ctrl-T End Y Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string log = Bytes("REC/LOG_1225.26");
    // 130 clipped and 2 duplicates account for all 132 recipes, so none is lost between the two
    // programs.
    EXPECT_NE(log.find("Total Recipes Clipped WERE!  130 "), std::string::npos) << log;
    EXPECT_NE(log.find("Total Duplicates  2 "), std::string::npos) << log;
    EXPECT_NE(log.find("Total errors this batch  0 "), std::string::npos) << log;
}

}  // namespace

TEST_F(Mend, AFullDiskTakesBackWhatTheFailedFileAddedAndItsRecipesAreNotCounted) {
    // The first file fits; the second's recipes fill the disk part-way
    // through a recipe, after one buffer of them is written.
    kit::WriteBytes(t / "REC/Fix_FOOT.MM", "OLD\r\n");
    Input("MM_1.TXT", MealMaster("Bean Soup"));
    std::vector<std::string> many;
    // Each recipe takes at least 133 bytes with its line ends, so the 1500 come to about 200000,
    // well past the 100000 given to the run below.
    for (int i = 0; i < 1500; ++i) many = Cat(many, MealMaster("Soup " + std::to_string(i)));
    Input("MM_2.TXT", many);
    auto r = Start("gvmend", "1 Enter Ctrl-T End N 4 Enter", false, 100000);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Out("MM"), "OLD\r\n" + Text(Written(kMmHeader, MealMaster("Bean Soup"), "MMMMM")));
    // Error 61 is BASIC's "Disk full".
    EXPECT_NE(r.screen.find("C:\\REC\\MM_2.TXT - not fixed, error 61"), std::string::npos) << r.screen;
    // Recipes of the second file that had already been written before the failure are taken out of
    // the count as well, which leaves the one from the first file.
    EXPECT_NE(r.screen.find("Meal Masters C:\\REC\\Fix_FOOT.MM With total of  1\n"), std::string::npos)
        << r.screen;
    EXPECT_NE(r.screen.find("Total number FIXED =  1\n"), std::string::npos) << r.screen;
}

// A link planted at a layout's output is never appended through: the file
// it points at stays as it was and the link stays a link.
TEST_F(Mend, ALinkAtTheOutputIsNotAppendedThrough) {
    Input("MM_1.TXT", MealMaster("Bean Soup"));
    kit::WriteBytes(t / "OUTSIDE.TXT", "not the fixer's\r\n");
    std::filesystem::create_symlink(t / "OUTSIDE.TXT", t / "REC/Fix_FOOT.MM");
    auto r = Fix();
    // Both the target's bytes and the link are checked, since replacing the link with a plain file
    // would leave the target unchanged too.
    EXPECT_EQ(kit::ReadBytes(t / "OUTSIDE.TXT"), "not the fixer's\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(t / "REC/Fix_FOOT.MM"));
    // The refusal is reported against the input file, like any other output that will not open; 75
    // is BASIC's "Path/File access error".
    EXPECT_NE(r.screen.find("C:\\REC\\MM_1.TXT - not fixed, error 75"), std::string::npos) << r.screen;
}
