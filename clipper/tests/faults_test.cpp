// gvreap on hand-made mail that once lost, garbled or doubled recipes,
// through its binary and the real gvpick.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "clipper/tests/gvreap_fixture.h"

using namespace reap_test;

namespace {

// The posted line that a message from InMessage should yield: conference and date come from
// QwkHeader, and the default sender ANN BAKER appears in name case. A change to either of those
// must be matched here.
const std::string kPosted = ": Posted: COOKING on 05-12-97 10:11 by Ann Baker";

std::vector<std::string> InMessage(const std::vector<std::string>& body,
                                   const std::string& from = "ANN BAKER") {
    return Cat(Cat(QwkHeader(from, "COOKING"), body), kOrigin);
}

// The lines of the one record of an error file, from its recipe on.
std::vector<std::string> RecordBody(const std::string& er) {
    // Searches for the first of each marker, so it suits a file with a single record. If a marker
    // is missing or the two stand in the wrong order the result is empty, which then fails the
    // comparison with the expected lines instead of building a vector from a reversed range.
    auto lines = Lines(er);
    auto from = std::find(lines.begin(), lines.end(),
                          ">>>>>>>>>>>>>>>>>>>>> Recipe or Message is as follows <<<<<<<<<<<<<<<<<<<<<");
    auto to = std::find(lines.begin(), lines.end(),
                        "---------------<<<<INPUT FILE INFORMATION>>>>--------------------");
    if (from == lines.end() || to == lines.end() || to < from) return {};
    return {from + 1, to};
}

// One recipe and the outcome expected for it. With in_mail the recipe is wrapped in a message
// header and origin, which also brings in a posted line; without it the recipe is the whole file.
// A null explanation means that it must be clipped and leave no error record.
struct FinishCase {
    const char* name;
    std::vector<std::string> recipe;
    bool in_mail;
    const char* explanation;
    std::vector<std::string> kept;  // the record's recipe as it must read (no explanation: as clipped)
};

// The length check must count the recipe's own lines before the posted lines are added. "short in
// mail" shows it: three lines plus the blank, the posted line and another blank make six, which
// would pass the limit of five if they were counted, yet the recipe must still be reported as too
// short.
TEST_F(Clipper, RecipeIsJudgedByItsOwnLinesAndItsErrorRecordEndsOnce) {
    const std::vector<std::string> tiny = {"    ****************************************",
                                           "    ***** Tiny Pie *****",
                                           "    ****************************************",
                                           "    *** Recipe Via Compu-Chef"};
    const std::string cc_end = "    *** Recipe Via Compu-Chef";
    const std::string over = "End of Message or other OVER-RUN ERROR!!!!!";
    // Five lines of its own make a recipe; four are too few.
    std::vector<std::string> four = tiny, five = tiny;
    // Inserting at end() - 1 keeps the Compu-Chef closing line last. That line is not counted, so
    // this recipe has four lines of its own although the vector holds five.
    four.insert(four.end() - 1, "    Serves 2");
    five.insert(five.end() - 1, {"    Serves 2", "    1 c flour"});
    auto no_yield = MealMaster("No Yield Soup", "Soups", "");
    const FinishCase cases[] = {
        {"short in mail", tiny, true, "Recipe is less than 15 lines long - It may be an error",
         {tiny[0], tiny[1], tiny[2], "  ", kPosted, "", cc_end, over}},
        {"short bare", tiny, false, "Recipe is less than 15 lines long - It may be an error",
         {tiny[0], tiny[1], tiny[2], "", cc_end, over}},
        {"four lines", four, false, "Recipe is less than 15 lines long - It may be an error",
         {tiny[0], tiny[1], tiny[2], four[3], "", cc_end, over}},
        {"five lines", five, false, nullptr, {tiny[0], tiny[1], tiny[2], five[3], five[4]}},
        {"no yield in mail", no_yield, true, "<<==There was a problem with servings/Yield==>>",
         {"MMMMM----- Recipe via Meal-Master (tm) v8.xx * Clipped by GVN ", "",
          "      Title: No Yield Soup", " Categories: Soups", "", "      2 c  Water",
          "      1 lb Beans; dry", "", "  Soak the beans.", "  Cook until tender.", "  ", kPosted,
          "", "MMMMM", over}},
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Output files are appended to and the title index outlives a run. Without this clearing,
        // records of the previous case would spoil the counts, and Tiny Pie, used in several
        // cases, could be taken for a duplicate.
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        kit::WriteBytes(t / "M/MAIL.TXT", Text(c.in_mail ? InMessage(c.recipe) : c.recipe));
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        std::string er = Out("ER__1225.26");
        if (!c.explanation) {  // no error: the recipe is clipped
            EXPECT_EQ(Count(er, "-@-Start Error"), 0) << er;
            EXPECT_EQ(Out("CC__1225.26"), Text(Cat({"Opened for Append by GVN3.04.87  12-25-2026 10:00:00"},
                                                   Cat(c.kept, {"", cc_end}))));
            continue;
        }
        EXPECT_EQ(Count(er, "-@-Start Error"), 1) << er;
        EXPECT_EQ(Count(er, std::string(c.explanation) + "\r\n"), 1) << er;
        // Comparing the whole body also proves that the closing line and the over-run line stand
        // there exactly once and in this order; a search for single lines would miss a doubled
        // ending.
        EXPECT_EQ(RecordBody(er), c.kept) << er;
        EXPECT_EQ(Count(Out("CC__1225.26") + Out("MM__1225.26"), "Title: "), 0);
    }
}

// A poster line inside a recipe is rewritten to a fixed "As Posted by" form, and the clipper's own
// line then says RePosted instead of Posted. Text in front of the label is dropped: in "Xmas:
// Submitted by:" the label starts at column 7 and is still found, while "Xmass:" pushes it to
// column 8, so the line stays as it was and the label remains Posted.
TEST_F(Clipper, IndentedPosterLineIsRewrittenFromTheTextItWasFoundIn) {
    struct Case {
        const char* line;
        const char* rewritten;  // the line as saved
        const char* posted;     // the posted line's label
    } cases[] = {
        {"  Submitted by: Jane Doe", "   : As Posted by: Jane Doe", "RePosted"},
        {"     Posted by Jane Doe", "   : As Posted by Jane Doe", "RePosted"},
        // Column 7 of the trimmed line is the last "Submitted by:" may stand at.
        {"Xmas: Submitted by: Jane Doe", "   : As Posted by: Jane Doe", "RePosted"},
        {"Xmass: Submitted by: Jane Doe", "Xmass: Submitted by: Jane Doe", "Posted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        auto recipe = MealMaster("Bean Soup");
        // Placed just before the MMMMM line, so the poster line is part of the recipe's body, with
        // a blank line after it.
        recipe.insert(recipe.end() - 1, {c.line, ""});
        kit::WriteBytes(t / "M/MAIL.TXT", Text(InMessage(recipe)));
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        std::string mm = Out("MM__1225.26");
        // The line break in front of the wanted text ties the match to the start of a line, so
        // wrong indentation fails the test.
        EXPECT_EQ(Count(mm, std::string("\r\n") + c.rewritten + "\r\n"), 1) << mm;
        EXPECT_EQ(Count(mm, std::string("\r\n: ") + c.posted + ": COOKING on 05-12-97 10:11 by Ann Baker\r\n"), 1)
            << mm;
    }
}

// The start line of the second recipe arrives while the first is still open. The open lines must
// go to the error file under their own explanation, and the new start line must not be used up by
// that: Found Soup has to be clipped whole, with none of its lines in the record of Lost End Soup.
TEST_F(Clipper, MealMasterWithoutItsEndLineIsKeptAndTheNextRecipeIsClipped) {
    auto first = MealMaster("Lost End Soup");
    first.pop_back();  // no "MMMMM"
    kit::WriteBytes(t / "M/MAIL.TXT",
                    Text(InMessage(Cat(Cat(first, MealMaster("Found Soup")), {"Bye."}))));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    std::string mm = Out("MM__1225.26");
    EXPECT_EQ(Count(mm, "      Title: Found Soup\r\n"), 1) << mm;
    EXPECT_EQ(Count(mm, "Lost End Soup"), 0) << mm;
    std::string er = Out("ER__1225.26");
    EXPECT_EQ(Count(er, "-@-Start Error"), 1) << er;
    EXPECT_EQ(Count(er, "<<==A NEW RECIPE found before end of previous - please manually check \r\n"), 1)
        << er;
    EXPECT_EQ(Count(er, "      Title: Lost End Soup\r\n"), 1);
    EXPECT_EQ(Count(er, "  Cook until tender.\r\n"), 1);
    EXPECT_EQ(Count(er, "Found Soup"), 0);
    const std::string found = gvn::TitleIndexRecord{"MM", "FOUND SOUP"}.Write();
    // An index record is 61 bytes long, so substr(61) skips the banner record. What follows must
    // be the found recipe alone, which shows that the title of the broken recipe does not enter
    // the index.
    EXPECT_EQ(Out("IMPORTED.IDX").substr(61), found);
    EXPECT_EQ(Count(Out("LOG_1225.26"), "** Meal-Master= 1 ** QuikBook= 0 ** Compu - Chef =  0 \r\n"), 1);
}

// A '>' in front of the label marks a quoted title, with or without a space before the mark, and
// such a recipe is passed over: not clipped, but not an error either. Behind the label the same
// character belongs to the title. Title casing turns <Hot> into <hot>, since the word starts with
// '<' and not with a letter.
TEST_F(Clipper, QuoteMarkCountsOnlyInFrontOfTheTitleLabel) {
    struct Case {
        const char* title_line;
        const char* clipped;  // the title line saved, or null for none
    } cases[] = {
        {"      Title: Beef->stew", "      Title: Beef->stew"},
        {"  Title: <Hot> Chili", "      Title: <hot> Chili"},
        {"> Title: Quoted Stew", nullptr},
        {" >Title: Quoted Stew", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title_line);
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        auto recipe = MealMaster("x");
        // Element 2 is the Title line of MealMaster(), after the rule line and a blank one.
        // Changing the order of lines in that helper breaks this test.
        recipe[2] = c.title_line;
        kit::WriteBytes(t / "M/MAIL.TXT", Text(InMessage(recipe)));
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        std::string mm = Out("MM__1225.26");
        EXPECT_EQ(Count(mm, "      Title: "), c.clipped ? 1 : 0) << mm;
        if (c.clipped) {
            EXPECT_EQ(Count(mm, std::string(c.clipped) + "\r\n"), 1) << mm;
        }
        EXPECT_EQ(Count(Out("ER__1225.26"), "-@-Start Error"), 0);
    }
}

// The banner record belongs at the head of the index once. Here the first recipe fails and adds no
// title, so the index still has no recipe in it when the second one comes; that must not lead to a
// second banner.
TEST_F(Clipper, EmptyIndexKeepsOneBannerWhenTheFirstRecipeIsAnError) {
    kit::WriteBytes(t / "M/MAIL.TXT",
                    Text(InMessage(Cat(MealMaster("No Yield Soup", "Soups", ""), MealMaster("Good Soup")))));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string banner =
        gvn::TitleIndexRecord{"-G", "VN DUPLICATES CHECKER TITLES DATA BASE"}.Write();
    const std::string good = gvn::TitleIndexRecord{"MM", "GOOD SOUP"}.Write();
    EXPECT_EQ(Out("IMPORTED.IDX"), banner + good);
    EXPECT_EQ(Count(Out("ER__1225.26"), "-@-Start Error"), 1);

    // An index holding only its banner gets no second one either.
    kit::WriteBytes(t / "REC/IMPORTED.IDX", banner);
    kit::WriteBytes(t / "M/MAIL.TXT", Text(InMessage(MealMaster("Other Soup"))));
    auto again = Reap(Keys());
    ASSERT_EQ(again.status, 0) << again.err;
    const std::string other = gvn::TitleIndexRecord{"MM", "OTHER SOUP"}.Write();
    EXPECT_EQ(Out("IMPORTED.IDX"), banner + other);
}

TEST_F(Clipper, ShortPosterNamesGetTheCaseOfEveryOtherName) {
    struct Case {
        const char* from;
        const char* by;
    } cases[] = {{"BOB", "by Bob"}, {"AL", "by Al"}, {"ANN BAKER", "by Ann Baker"}};
    // The same title is used in each pass, so the index has to go in between; otherwise the second
    // and third recipe would count as duplicates and not reach the MM file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        kit::WriteBytes(t / "M/MAIL.TXT", Text(InMessage(MealMaster("Bean Soup"), c.from)));
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Count(Out("MM__1225.26"),
                        std::string(": Posted: COOKING on 05-12-97 10:11 ") + c.by + "\r\n"),
                  1)
            << Out("MM__1225.26");
    }
}

}  // namespace

namespace {

// The names hold characters that a DOS path cannot carry or that would mislead in one, such as a
// quote, a bar, a trailing space or a backslash. The picker hands them over with such bytes
// written as % and two hex digits, and gvreap must find the real file again from that form. The
// numbered titles tell which file was read.
TEST_F(Clipper, EveryFileThePickerListsIsOpened) {
    const std::vector<std::string> names = {"a\"b.txt", "x|y<z>.txt", "note ", "back\\slash.txt",
                                            "esc\x1b[2J.txt", "plain.txt"};
    for (size_t i = 0; i < names.size(); ++i)
        kit::WriteBytes(t.path() + "/M/" + names[i],
                        Text(InMessage(MealMaster("Soup number " + std::to_string(i + 1)))));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    std::string mm = Out("MM__1225.26");
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(Count(mm, "      Title: Soup Number " + std::to_string(i + 1) + "\r\n"), 1) << names[i];
    std::string log = Out("LOG_1225.26");
    EXPECT_EQ(Count(log, "was not found"), 0) << log;
    // The quote is byte 22 hex, so a"b.txt is logged as a%22b.txt. An escaped backslash cannot be
    // taken for a directory separator, and %20 makes the trailing space visible. In the last name
    // only the escape byte is coded; the bracket after it stays.
    for (const char* dos : {"C:\\M\\a%22b.txt with ", "C:\\M\\x%7Cy%3Cz%3E.txt with ",
                            "C:\\M\\note%20 with ", "C:\\M\\back%5Cslash.txt with ",
                            "C:\\M\\esc%1B[2J.txt with "})
        EXPECT_EQ(Count(log, std::string("\r\n") + dos), 1) << dos << "\n" << log;
}

// The name comes from a crash file this time, not from the picker, so it holds raw control bytes.
// The log shows one question mark for each of them and keeps the printable [2J between. The
// missing file must not stop the other one from being clipped.
TEST_F(Clipper, ControlBytesOfANameAreWrittenAsQuestionMarksInTheLog) {
    kit::WriteBytes(t / "M/A.TXT", Text(InMessage(MealMaster("Bean Soup"))));
    kit::WriteBytes(t / "REC/CRASHED",
                    Text({"CRASH RECOVERING  2 FILE from >> 12-24-2026 09:00:00", "C:\\M\\A.TXT",
                          "C:\\M\\GONE\x1b[2J\x07.TXT", "LINES -10", "SelectedConfig  1 ", "", "END", ""}));
    // The keys choose configuration 1, accept the recovery, accept the title index and leave the
    // end screen. The picker is not shown on a resume, so there are no tagging keys.
    auto r = Reap("1 Y Y Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string log = Out("LOG_1225.26");
    EXPECT_EQ(Count(log, "\r\nC:\\M\\GONE?[2J?.TXT was not found - not read\r\n"), 1) << log;
    EXPECT_EQ(Count(log, "\x1b"), 0);
    EXPECT_EQ(Count(Out("MM__1225.26"), "      Title: Bean Soup\r\n"), 1);
}

}  // namespace

namespace {

struct DamagedCase {
    const char* name;
    std::string crash;  // the file's bytes; empty: a directory
    const char* problem;
};

// Each case is run twice on the same damaged file. The first run leaves with Esc and must change
// nothing; the second discards the file with D and must go on to a normal session with the picker.
// The x before Esc shows that another key does not count as an answer.
TEST_F(Clipper, UnusableCrashFileIsReportedAndTheUserDiscardsItOrLeaves) {
    // Adds the header and the closing lines around the part under test, so a case differs from a
    // usable crash file only in its middle. The long path has 5 + 75 + 4 = 84 characters against a
    // limit of 76, and configuration 7 is missing because the set-up writes a single one.
    auto with = [](const std::vector<std::string>& middle) {
        return Text(Cat(Cat({"CRASH RECOVERING  1 FILE from >> 12-24-2026 09:00:00"}, middle),
                        {"", "END", ""}));
    };
    const DamagedCase cases[] = {
        {"directory", "", "it is a directory, not a file"},
        {"long path", with({"C:\\M\\" + std::string(75, 'L') + ".TXT", "LINES  5", "SelectedConfig  1 "}),
         "a listed path is longer than 76 characters"},
        {"config not in file", with({"C:\\M\\A.TXT", "LINES  5", "SelectedConfig  7 "}),
         "its SelectedConfig 7 is no configuration of GVN_CFG.CFG"},
        {"no config number", with({"C:\\M\\A.TXT", "LINES  5", "SelectedConfig"}),
         "its SelectedConfig line holds no number"},
        {"no lines line", with({"C:\\M\\A.TXT"}), "it ends before its LINES line"},
    };
    kit::WriteBytes(t / "M/A.TXT", Text(InMessage(MealMaster("Bean Soup"))));
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all is needed because CRASHED is a directory in the first case.
        for (const auto& f : kit::ListDir(t / "REC")) std::filesystem::remove_all(t / ("REC/" + f));
        auto lay = [&] {
            if (c.crash.empty())
                kit::MakeDirs(t / "REC/CRASHED");
            else
                kit::WriteBytes(t / "REC/CRASHED", c.crash);
        };
        lay();
        auto leave = Reap("1 x Esc");
        ASSERT_EQ(leave.status, 0) << leave.err;
        EXPECT_EQ(leave.Row(8), "           The Crash Recovery FILE of this configuration is damaged:");
        EXPECT_EQ(leave.Row(10), "           C:\\REC\\CRASHED");
        EXPECT_EQ(leave.Row(12), std::string(11, ' ') + c.problem);
        EXPECT_EQ(leave.screen.find("Run-time error"), std::string::npos);
        if (c.crash.empty())
            EXPECT_TRUE(std::filesystem::is_directory(t / "REC/CRASHED"));
        else
            EXPECT_EQ(Out("CRASHED"), c.crash);
        // No log file means that the session was left before it opened any output.
        EXPECT_FALSE(Has("LOG_1225.26"));

        // Keys() begins with "1 " for the configuration. The D has to come directly after that
        // choice, so the first two characters are cut off and put in front again by hand.
        auto discard = Reap("1 D " + Keys().substr(2), true);
        ASSERT_EQ(discard.status, 0) << discard.err;
        EXPECT_FALSE(Has("CRASHED"));
        EXPECT_NE(discard.screen_log.find("TAG UTILITY"), std::string::npos);
        EXPECT_EQ(Count(Out("MM__1225.26"), "      Title: Bean Soup\r\n"), 1);
        EXPECT_NE(discard.Row(20).find("Configuration #  1 Used this session"), std::string::npos);
    }
}

// The destination path exists but is a plain file. The run must end with error 76 before the
// picker opens, and without the "Nothing to do" text that an empty selection gives. The log of
// screens is searched because these texts could have shown on an earlier screen than the last.
TEST_F(Clipper, DestinationThatIsAFileEndsWithItsError) {
    kit::WriteBytes(t / "RECFILE", "not a directory");
    cfg.DestDir = "C:\\RECFILE";
    WriteConfig();
    kit::WriteBytes(t / "M/A.TXT", Text(InMessage(MealMaster("Bean Soup"))));
    auto r = Reap("1 Enter Enter Enter", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.screen_log.find("TAG UTILITY"), std::string::npos);
    EXPECT_EQ(r.screen_log.find("Nothing to do"), std::string::npos);
    EXPECT_NE(r.screen_log.find("76"), std::string::npos);
    EXPECT_NE(r.Row(12).find("Run-time error 76 - no file was read, nothing to recover"),
              std::string::npos)
        << r.screen;
    EXPECT_EQ(kit::ReadBytes(t / "RECFILE"), "not a directory");
}

// REC exists but CFG_2 below it does not, so the path is bad only in its last part. The screen
// must name the whole path and tell how to make it.
TEST_F(Clipper, BadPathSaysHowToMakeTheDirectories) {
    cfg.DestDir = "C:\\REC\\CFG_2";
    WriteConfig();
    auto r = Reap("1 Enter Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Row(1), "              Press anykey **** Bad path = C:\\REC\\CFG_2");
    EXPECT_EQ(r.Row(3), "       Make it with GVSETUP's (M)ake output directories, or with GVPATHS");
}

}  // namespace

namespace {

// The picker's screen at its n-th key wait, as gvreap started it.
std::string PickerScreen(const std::string& log, int n) {
    // The full separator line is searched for, so wait 1 does not match wait 10. The text runs up
    // to the next "----- "; when none follows, the length becomes very large and substr stops at
    // the end of the log.
    const std::string sep = "----- gvpick wait " + std::to_string(n) + " -----\n";
    size_t at = log.find(sep);
    if (at == std::string::npos) return {};
    at += sep.size();
    return log.substr(at, log.find("----- ", at) - at);
}

// The length field is ten columns wide, as in ##,###,###. 200,000,978 needs eleven and gets a
// leading % as BASIC's PRINT USING does, twelve in all. The label therefore starts two columns
// further left, and SpaceBar stays where it is with a blank before it.
TEST_F(Clipper, FileLengthWiderThanItsPictureStaysApartFromTheNextField) {
    const char* kRow23 =
        "║                    File Length = %200,000,978 SpaceBar TAGS up to 600 files  ║";
    {
        // Seeking to offset 200000977 and writing one byte gives a length of 200,000,978 without
        // writing the rest. The block closes the stream, so the file has its full length before
        // gvreap starts.
        std::ofstream big(t / "M/BIG.TXT", std::ios::binary);
        big.seekp(200000977);
        big.put('\n');
    }
    kit::WriteBytes(t / "M/SMALL.TXT", "x\r\n");
    // Down to BIG.TXT, then to SMALL.TXT, then out without a tag.
    auto r = Reap("1 Down Down Esc Enter", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kit::ScreenRow(PickerScreen(r.screen_log, 2), 23), kRow23) << r.screen_log;
    // Going from the wide number back to a narrow one also shows that the two extra columns on the
    // left are blanked again.
    EXPECT_EQ(kit::ScreenRow(PickerScreen(r.screen_log, 3), 23),
              "║                      File Length =          3 SpaceBar TAGS up to 600 files  ║");
}

}  // namespace
