// The editor's pure routines on tables of cases: the group scan and its
// paths, the load split of long lines, the area of a message header.
#include <gtest/gtest.h>

#include "editor/amend.h"

using namespace gvn::amend;

// One path and what GroupScan must derive from it. The directory keeps its closing backslash, and
// the recovery path is the input's own name, case kept, with .RCV in place of its extension.
struct GroupCase {
    const char* input;
    Group group;
    const char* dir;
    // Outside kOther this is a fixed name in the input's directory, so inputs of one group share a
    // save file; kErrors and kConvert even share ER_SAVE.GVN. A kOther input keeps its own name
    // with .SAV.
    const char* save;
    const char* recovery;
};

// Case counts in the scan: OT__0312.95 is in kOthers and collects in OTCONVRT.GVN, while
// ot__0312.95 falls to kOther and gets its own .SAV.
TEST(GroupScan, GroupsAndPaths) {
    const GroupCase cases[] = {
        {"C:\\REC\\CFG_1\\ER__0312.95", Group::kErrors, "C:\\REC\\CFG_1\\", "C:\\REC\\CFG_1\\ER_SAVE.GVN",
         "C:\\REC\\CFG_1\\ER__0312.RCV"},
        {"C:\\REC\\CFG_1\\name0312.95", Group::kNames, "C:\\REC\\CFG_1\\", "C:\\REC\\CFG_1\\NAMESAVE.GVN",
         "C:\\REC\\CFG_1\\name0312.RCV"},
        {"C:\\REC\\CFG_1\\ot__0312.95", Group::kOther, "C:\\REC\\CFG_1\\", "C:\\REC\\CFG_1\\ot__0312.SAV",
         "C:\\REC\\CFG_1\\ot__0312.RCV"},
        {"C:\\REC\\CFG_1\\OT__0312.95", Group::kOthers, "C:\\REC\\CFG_1\\", "C:\\REC\\CFG_1\\OTCONVRT.GVN",
         "C:\\REC\\CFG_1\\OT__0312.RCV"},
        {"C:\\MAIL\\MYFILE.TXT", Group::kOther, "C:\\MAIL\\", "C:\\MAIL\\MYFILE.SAV", "C:\\MAIL\\MYFILE.RCV"},
        {"C:\\REC\\QBCONVRT.SAV", Group::kQuikBook, "C:\\REC\\", "C:\\REC\\QBCONVRT.SAV", "C:\\REC\\QBCONVRT.RCV"},
        {"C:\\REC\\WEEDSAVE.GVN", Group::kWeed, "C:\\REC\\", "C:\\REC\\WEEDSAVE.GVN", "C:\\REC\\WEEDSAVE.RCV"},
        {"C:\\REC\\CVER0312.95", Group::kConvert, "C:\\REC\\", "C:\\REC\\ER_SAVE.GVN", "C:\\REC\\CVER0312.RCV"},
        {"C:\\REC\\Free1225.26", Group::kFree, "C:\\REC\\", "C:\\REC\\FREESAVE.GVN", "C:\\REC\\Free1225.RCV"},
        // A group word inside a name: the outputs stay in the file's own directory.
        {"C:\\MAIL\\MYQBFILE.TXT", Group::kQuikBook, "C:\\MAIL\\", "C:\\MAIL\\QBCONVRT.SAV",
         "C:\\MAIL\\MYQBFILE.RCV"},
        // Short names stay in their directory; a dotless name gets its extension.
        {"C:\\REC\\AB.TXT", Group::kOther, "C:\\REC\\", "C:\\REC\\AB.SAV", "C:\\REC\\AB.RCV"},
        {"C:\\REC\\A", Group::kOther, "C:\\REC\\", "C:\\REC\\A.SAV", "C:\\REC\\A.RCV"},
        {"C:\\REC\\ER__LIST", Group::kErrors, "C:\\REC\\", "C:\\REC\\ER_SAVE.GVN", "C:\\REC\\ER__LIST.RCV"},
        // A "." in a directory name is not the name's extension.
        {"C:\\R.X\\MYFILE", Group::kOther, "C:\\R.X\\", "C:\\R.X\\MYFILE.SAV", "C:\\R.X\\MYFILE.RCV"},
        // The group word nearest the end wins.
        {"C:\\REC\\OTWEED1225.26", Group::kWeed, "C:\\REC\\", "C:\\REC\\WEEDSAVE.GVN",
         "C:\\REC\\OTWEED1225.RCV"},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.input);
        InputNames n = GroupScan(c.input);
        // Compared as ints so that a failure prints the group's number.
        EXPECT_EQ(int(n.group), int(c.group));
        EXPECT_EQ(n.input_dir, c.dir);
        EXPECT_EQ(n.save, c.save);
        EXPECT_EQ(n.recovery, c.recovery);
    }
}

TEST(SplitAtLoad, LongLinesAreCutWithoutLosingText) {
    // At length 78 the first piece ends after "xi", column 72, because "omicron" would reach 80.
    // At 60 it ends after "kappa", column 56, because "lambda" would reach 63. The blank at the
    // cut belongs to neither piece.
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
                              "omicron pi rho sigma";  // 92 characters
    struct Case {
        std::string line;
        int length;
        std::vector<std::string> out;
    };
    // A line of 80 characters stays whole even though the length is 78. Without a blank to cut at,
    // the pieces are 80 wide, not 78: 200 gives 80, 80 and 40.
    const Case cases[] = {
        {"short line", 78, {"short line"}},
        {std::string(80, 'x'), 78, {std::string(80, 'x')}},
        {std::string(200, 'x'), 78, {std::string(80, 'x'), std::string(80, 'x'), std::string(40, 'x')}},
        {words, 78,
         {"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi",
          "omicron pi rho sigma"}},
        {words, 60,
         {"alpha beta gamma delta epsilon zeta eta theta iota kappa",
          "lambda mu nu xi omicron pi rho sigma"}},
        // Rules of box characters over 80 columns become blanks.
        {"Area: COOKING " + std::string(80, '\xC4'), 78, {"Area: COOKING"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitAtLoad(c.line, c.length), c.out);
    }
}

TEST(AreaOfLine, AreaEndsAtFiveBlanksARuleOrTheLineEnd) {
    // The blank after the colon is part of the area, and the two blanks inside "A B C  D" do not
    // end it. With nothing but that blank behind the colon the area is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"  Area: COOKING          (1:2/3)", " COOKING"},
        {"  Area: COOKING \xC4\xC4\xC4 x", " COOKING"},
        {"  Area: COOKING", " COOKING"},          // neither: to the end of the line
        {"  Area: A B C  D", " A B C  D"},
        {"  Area: ", ""},
    };
    for (const auto& [line, area] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(AreaOfLine(line), area);
    }
}

TEST(CleanLine, TabsDoubleCommasAndRuns) {
    // A leading run, tab included, shrinks to one blank and a trailing run goes, yet a line of one
    // blank stays as it is. In ",,," the first two commas become ", " and the third follows
    // unchanged, so the result is ", ,".
    const std::pair<const char*, const char*> cases[] = {
        {"  \tsalt,,pepper   and   oil  ", " salt, pepper and oil"},
        {"a", "a"},
        {" ", " "},
        {",,,", ", ,"},
        {"no change", "no change"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CleanLine(in), out) << in;
}

TEST(SplitLongLine, LastBlankWithinTheLengthElseHard) {
    struct Case {
        std::string text;
        // `col` counts from 1 and is the column of the blank to cut after, or the length itself
        // when no blank serves. A text shorter than the length gives the length too.
        int length, keep, col;
    };
    // In "aaa bbb ccc..." the last blank within 60 is at column 8, hence 8. In the last row the
    // blanks stand at columns 1 to 3; `keep` 4 rules them out, since a cut there would leave a
    // first line of margin only.
    const Case cases[] = {
        {"short", 60, 0, 60},
        {std::string(59, 'a') + " bbb", 60, 0, 60},         // the blank is at the length
        {"aaa bbb " + std::string(70, 'c'), 60, 0, 8},
        {std::string(100, 'x'), 60, 0, 60},                 // no blank: hard at the length
        {"   " + std::string(100, 'x'), 60, 4, 60},         // blanks of the margin do not count
    };
    for (const Case& c : cases) EXPECT_EQ(SplitLongLine(c.text, c.length, c.keep), c.col) << c.text;
}

TEST(WrapText, CarriesTheRestOverAsManyLinesAsItNeeds) {
    // Pieces come back padded, so they pass through CleanLine before they are compared by their
    // words.
    auto texts = [](const std::vector<WrapPiece>& p) {
        std::vector<std::string> out;
        for (const auto& w : p) out.push_back(gvn::amend::CleanLine(w.text));
        return out;
    };
    // Under the length: one line, padded to 80.
    auto one = WrapText("a short line", 60, false);
    // An ASSERT, because the next line reads one[0], which an empty result does not have.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].text, "a short line" + std::string(68, ' '));
    // Exactly the length: one line when joined, split otherwise.
    std::string exact = std::string(30, 'a') + " " + std::string(29, 'b');
    // 30 + 1 + 29 characters make exactly 60. The last argument decides: true lets the line fill
    // the length, false cuts it at the blank in column 31.
    EXPECT_EQ(WrapText(exact, 60, true).size(), 1u);
    EXPECT_EQ(texts(WrapText(exact, 60, false)), (std::vector<std::string>{std::string(30, 'a'), std::string(29, 'b')}));
    // A long joined line: every word kept, no line past the length.
    std::string words;
    for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i) + " ";
    auto many = WrapText(words, 60, false);
    std::string back;
    for (const auto& w : many) {
        // The padding must not count, so the last non-blank column is measured, not the size of
        // the text.
        EXPECT_LE(gvn::amend::LastNonBlank(w.text), 60);
        back += gvn::amend::CleanLine(w.text) + " ";
        // `start` is the piece's offset in the source text, from 0, and must point at the first
        // letter of a word, not at the blank before it.
        EXPECT_EQ(words.substr(w.start, 4), "word");
    }
    // `words` ends in a blank, as `back` does, so equality proves that no word was dropped,
    // doubled or moved.
    EXPECT_EQ(back, words);
    // No blank at all: cut hard at the length, nothing lost.
    auto hard = WrapText(std::string(150, 'x'), 60, false);
    EXPECT_EQ(texts(hard), (std::vector<std::string>{std::string(60, 'x'), std::string(60, 'x'), std::string(30, 'x')}));
}

TEST(FillParagraph, JoinsAndFillsAfterTheMargin) {
    std::vector<std::string> lines = {"The quick brown fox jumps", " over the lazy dog and runs far away into the",
                                      "woods.", ""};
    // The margin counts in the width: 2 + 25 characters fill 27 of 30, and "over" would make it
    // 32. The blank that opens the second source line leaves no gap.
    EXPECT_EQ(FillParagraph(lines, 30, "  "),
              (std::vector<std::string>{"  The quick brown fox jumps", "  over the lazy dog and runs", "  far away into the woods."}));
    // Blank lines alone give no line at all, not one empty line.
    EXPECT_EQ(FillParagraph({"", " "}, 60, ""), std::vector<std::string>{});
}

// The second argument is the number of blanks put before the header. Runs inside it shrink to one
// blank, and its letters keep their case.
TEST(PrepareIngredientHeader, MarksBecomeBlanksAndAColonFollows) {
    EXPECT_EQ(PrepareIngredientHeader("-*- Sauce -*-", 4), "    Sauce:");
    EXPECT_EQ(PrepareIngredientHeader("****FILLING****", 0), "FILLING:");
    EXPECT_EQ(PrepareIngredientHeader("== For  the   crust ==", 2), "  For the crust:");
}

TEST(TitleLineCase, WordsCapitalisedOrAllUpper) {
    struct Case {
        const char* in;
        bool upper;
        const char* out;
    };
    // A capital follows a blank, a hyphen or an opening bracket, but not an apostrophe or a slash:
    // "Mom's", "Apple-Pie", "Cups/day". Double commas and runs of blanks are tidied on the way.
    const Case cases[] = {
        {"MOM'S APPLE-PIE (BEST)", false, "Mom's Apple-Pie (Best)"},
        {"2 cups/day", false, "2 Cups/day"},
        {"  chili,,con   carne ", false, "Chili, Con Carne"},
        {"Mom's pie", true, "MOM'S PIE"},
    };
    for (const Case& c : cases) {
        // TitleLineCase rewrites its argument in place, so it works on a copy of the case.
        std::string t = c.in;
        EXPECT_TRUE(TitleLineCase(t, c.upper));
        EXPECT_EQ(t, c.out) << c.in;
    }
    // A line of blanks returns false and must come back untouched, not trimmed to nothing.
    std::string empty = "   ";
    EXPECT_FALSE(TitleLineCase(empty, false));
    EXPECT_EQ(empty, "   ");
}

TEST(SentenceCase, CapitalAtTheStartAndAfterFullStops) {
    // Indexes run to 300, so the last line passed below, 299, lies inside the vector.
    std::vector<std::string> b(301);
    b[5] = "THE OVEN. BAKE IT.";
    b[6] = "STIR.  THEN SERVE. 2 MORE.";
    b[7] = "";
    b[8] = "NOT THIS ONE.";
    // The blank line b[7] ends the paragraph: its index is returned and b[8] stays as it was.
    EXPECT_EQ(SentenceCase(b, 5, 299, "  "), 7);
    EXPECT_EQ(b[5], "  The oven. Bake it.");
    // The full stop that closes b[5] does not reach over to this line, so "stir" stays small.
    // After "serve." the digit takes the place of the capital, and "more" stays small too.
    EXPECT_EQ(b[6], "  stir. Then serve. 2 more.");
    EXPECT_EQ(b[8], "NOT THIS ONE.");
}

TEST(KeywordAnswer, NumbersKeywordsOrTheAnswerItself) {
    // Numbers pick from the keyword list, counted from 1, and those outside it are dropped: "1,99"
    // leaves "Beans". When nothing is left, or the answer is blank, the result is "Misc". Words
    // pass through as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"2", "Beef"},        {"1,3,5", "Beans, Bread, Casserole"}, {"1,3,", "Beans, Bread"},
        {"1,99", "Beans"},    {"0", "Misc"},                        {"99", "Misc"},
        {"", "Misc"},         {"  ", "Misc"},                       {"24", "Spare"},
        {"Cookies, Holiday", "Cookies, Holiday"},
        {"1,99999999999,-99999999999,1E300", "Beans"},  // no number too large for the list
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(KeywordAnswer(in), out) << in;
}

TEST(HeaderCategoryNormalize, LabelsDroppedCategoriesJoinedCompoundsKept) {
    struct Case {
        const char* in;
        bool upper;
        // The value returned. The text is rewritten even when it is false: "Pi" comes back as
        // "PI", and a bare label as "".
        bool ok;
        const char* out;
    };
    // Blanks part categories as commas do, so "Soups x" gives two, but known compounds hold
    // together: "Main dish" stays one and "sugarfree" becomes "Sugar-Free". Three letters are
    // enough to be accepted, as "Pie" shows, while "Pi" is refused.
    const Case cases[] = {
        {"Categories: Beef, Main dish, Soup", false, true, "Beef, Main Dish, Soup"},
        {"Categories: Beef, Main dish, Soup", true, true, "BEEF, MAIN DISH, SOUP"},
        {"Keywords: Beef AND Pork", false, true, "Beef, Pork"},
        {"low fat sugarfree desserts", false, true, "Low-Fat, Sugar-Free, Desserts"},
        {"Pasta, Turkey", false, true, "Pasta, Turkey"},
        {"Pie", false, true, "Pie"},
        {"Soups x", false, true, "Soups, X"},
        {"Pi", false, false, "PI"},
        {"Categories:", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::string t = c.in;
        EXPECT_EQ(HeaderCategoryNormalize(t, c.upper), c.ok);
        EXPECT_EQ(t, c.out);
    }
    // A long list keeps every category, past 80 columns too.
    std::string many, joined;
    for (int i = 0; i < 12; ++i) {
        many += "category" + std::to_string(i) + " ";
        joined += (i ? ", Category" : "Category") + std::to_string(i);
    }
    EXPECT_TRUE(HeaderCategoryNormalize(many, false));
    EXPECT_EQ(many, joined);
    // Checks the case itself: the twelve names and their separators come to 132 characters, so the
    // list really runs past 80.
    EXPECT_GT(many.size(), 80u);
}
