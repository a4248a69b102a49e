// gvreap on hand-made mail that once lost, garbled or doubled recipes,
// through its binary and the real gvpick.
#include <algorithm>

#include "clipper/tests/gvreap_fixture.h"

using namespace reap_test;

namespace {

const std::string kPosted = ": Posted: COOKING on 05-12-97 10:11 by Ann Baker";

std::vector<std::string> InMessage(const std::vector<std::string>& body,
                                   const std::string& from = "ANN BAKER") {
    return Cat(Cat(QwkHeader(from, "COOKING"), body), kOrigin);
}

// The lines of the one record of an error file, from its recipe on.
std::vector<std::string> RecordBody(const std::string& er) {
    auto lines = Lines(er);
    auto from = std::find(lines.begin(), lines.end(),
                          ">>>>>>>>>>>>>>>>>>>>> Recipe or Message is as follows <<<<<<<<<<<<<<<<<<<<<");
    auto to = std::find(lines.begin(), lines.end(),
                        "---------------<<<<INPUT FILE INFORMATION>>>>--------------------");
    if (from == lines.end() || to == lines.end() || to < from) return {};
    return {from + 1, to};
}

struct FinishCase {
    const char* name;
    std::vector<std::string> recipe;
    bool in_mail;
    const char* explanation;
    std::vector<std::string> kept;  // the record's recipe as it must read
};

TEST_F(Clipper, RecipeIsJudgedByItsOwnLinesAndItsErrorRecordEndsOnce) {
    const std::vector<std::string> tiny = {"    ****************************************",
                                           "    ***** Tiny Pie *****",
                                           "    ****************************************",
                                           "    *** Recipe Via Compu-Chef"};
    const std::string cc_end = "    *** Recipe Via Compu-Chef";
    const std::string over = "End of Message or other OVER-RUN ERROR!!!!!";
    auto no_yield = MealMaster("No Yield Soup", "Soups", "");
    const FinishCase cases[] = {
        {"short in mail", tiny, true, "Recipe is less than 15 lines long - It may be an error",
         {tiny[0], tiny[1], tiny[2], "  ", kPosted, "", cc_end, over}},
        {"short bare", tiny, false, "Recipe is less than 15 lines long - It may be an error",
         {tiny[0], tiny[1], tiny[2], "", cc_end, over}},
        {"no yield in mail", no_yield, true, "<<==There was a problem with servings/Yield==>>",
         {"MMMMM----- Recipe via Meal-Master (tm) v8.xx * Clipped by GVN ", "",
          "      Title: No Yield Soup", " Categories: Soups", "", "      2 c  Water",
          "      1 lb Beans; dry", "", "  Soak the beans.", "  Cook until tender.", "  ", kPosted,
          "", "MMMMM", over}},
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        kit::WriteBytes(t / "M/MAIL.TXT", Text(c.in_mail ? InMessage(c.recipe) : c.recipe));
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        std::string er = Out("ER__1225.26");
        EXPECT_EQ(Count(er, "-@-Start Error"), 1) << er;
        EXPECT_EQ(Count(er, std::string(c.explanation) + "\r\n"), 1) << er;
        EXPECT_EQ(RecordBody(er), c.kept) << er;
        EXPECT_EQ(Count(Out("CC__1225.26") + Out("MM__1225.26"), "Title: "), 0);
    }
}

TEST_F(Clipper, IndentedPosterLineIsRewrittenFromTheTextItWasFoundIn) {
    struct Case {
        const char* line;
        const char* rewritten;
    } cases[] = {
        {"  Submitted by: Jane Doe", "   : As Posted by: Jane Doe"},
        {"     Posted by Jane Doe", "   : As Posted by Jane Doe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        auto recipe = MealMaster("Bean Soup");
        recipe.insert(recipe.end() - 1, {c.line, ""});
        kit::WriteBytes(t / "M/MAIL.TXT", Text(InMessage(recipe)));
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        std::string mm = Out("MM__1225.26");
        EXPECT_EQ(Count(mm, std::string("\r\n") + c.rewritten + "\r\n"), 1) << mm;
        EXPECT_EQ(Count(mm, "\r\n: RePosted: COOKING on 05-12-97 10:11 by Ann Baker\r\n"), 1) << mm;
    }
}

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
    EXPECT_EQ(Out("IMPORTED.IDX").substr(61), found);
    EXPECT_EQ(Count(Out("LOG_1225.26"), "** Meal-Master= 1 ** QuikBook= 0 ** Compu - Chef =  0 \r\n"), 1);
}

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
