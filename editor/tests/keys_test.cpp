// The editing keys through gvamend: a small record, a key script, Alt-S,
// the saved record compared byte for byte.
#include "editor/tests/amend_fixture.h"
#include "host/basic.h"

using namespace amend_test;

namespace {

// Records read under this name are saved to ER_SAVE.GVN, the file Edit reads back.
const std::string kErr = "ER__1225.26";
// Buffer lines: 1 footer, 2 start, 3 title, 4 empty, 5 flour, 6 water,
// 7 directions, 8 end, 9 status, 10 empty, 11 end of the source record.
const std::vector<std::string> kRecipe = {"***START OF RECIPE", "Title: Stew", "", "2 cups flour",
                                          "1 cup water", "Mix well and bake.", "***END OF RECIPE"};

// Many edits store the changed line filled with blanks to column 80, while an untouched line keeps
// its stored length. An expected line wrapped in P therefore also says that the editor rewrote it:
// "2 cups flour" is saved as 12 characters until something is inserted into it.
std::string P(const std::string& s, size_t width = 80) { return host::Pad(s, width); }
std::string Down(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "Down ";
    return out;
}
// One line goes in front and three behind, so the 7 lines of kRecipe make the 11 buffer lines
// counted above.
std::vector<std::string> Saved(const std::vector<std::string>& body) {
    return Cat(Cat({"FOOTER:***END"}, body), {" Generic recipe edit/convert ", "", "***END SOURCE RECORD"});
}
// The saved record with its first lines (footer line included) replaced.
std::vector<std::string> Saved(const std::vector<std::string>& head,
                               std::vector<std::string>::const_iterator rest) {
    // The copy runs to kRecipe.end(), so rest must be an iterator into kRecipe itself; one taken
    // from a copy of it would give an invalid range.
    return Cat(Cat(head, std::vector<std::string>(rest, kRecipe.end())),
               {" Generic recipe edit/convert ", "", "***END SOURCE RECORD"});
}
// kRecipe with its buffer lines from..to (2-based as above) replaced.
std::vector<std::string> With(int from, int to, const std::vector<std::string>& lines) {
    std::vector<std::string> b = kRecipe;
    b.erase(b.begin() + (from - 2), b.begin() + (to - 1));
    b.insert(b.begin() + (from - 2), lines.begin(), lines.end());
    return Saved(b);
}

// Lines that, inserted whole, would pass column 80: a poster line read
// before the record, and a title on buffer line 3.
const std::string kLongPoster =
    ": Posted: INTERNATIONAL_COOKING_AND_BAKING_EXCHANGE on 12-24-26 by Ann Marie Baker-Smithson";
// The poster line stands before the start line, so it is remembered for the keys that insert it
// but takes no buffer line: Down(4) still reaches the flour. It has 91 characters, and wrapping
// leaves 76 on the first line and Baker-Smithson on the second.
const std::vector<std::string> kLongPosterRecipe = Cat({kLongPoster}, kRecipe);
// By itself the title has 75 characters and fits; with "Title: " in front it has 82, which forces
// the wrap before Garlic.
const std::string kLongTitle = "slow cooked beef and bean chili with roasted red peppers, onions and garlic";
const std::vector<std::string> kLongTitleRecipe = Cat({kRecipe[0], kLongTitle}, {kRecipe.begin() + 2, kRecipe.end()});

// A case that names no record runs on kRecipe. The saved field is the whole file, footer and end
// lines included.
struct KeyCase {
    const char* what;
    std::string keys;
    std::vector<std::string> saved;
    std::vector<std::string> record = kRecipe;
};

class Keys : public Amend {
protected:
    std::string Edit(const std::vector<std::string>& record, const std::string& keys,
                     const std::string& length = "Enter", const std::string& margin = "Enter") {
        // Without this, a run that saved nothing would hand back the file of the run before and
        // could pass by accident.
        std::remove((t / "REC/ER_SAVE.GVN").c_str());
        Input(kErr, record);
        // Pick has to begin with the five characters of Enter, the answer to the margin question;
        // the replacement below overwrites exactly those. The length argument answers the line
        // length question, so "60" with Enter sets lines of 60 characters.
        std::string pick = Pick(kErr, length);
        pick.replace(0, 5, margin);  // the margin answer
        auto r = Run(pick + keys + " Alt-S N");
        EXPECT_EQ(r.status, 0) << r.err;
        // Each call overwrites the log, so a test must look at it before its next Edit.
        last_log = r.screen_log;
        return Out("REC/ER_SAVE.GVN");
    }
    std::string last_log;
};

}  // namespace

// Besides the single keys, the table holds one rule across many of them: the last buffer line,
// ***END SOURCE RECORD, survives deletion, typing, joining, cutting and a marked range that
// reaches it. Keys that work on a paragraph stop at an empty line, not at the recipe's end, so
// Alt-L also lowers ***END OF RECIPE and the status line, which follow without a gap.
TEST_F(Keys, EachKeyOnASmallRecord) {
    const KeyCase cases[] = {
        {"nothing", "", Saved(kRecipe)},
        {"Alt-R reloads the record as collected", Down(4) + "End \"x\" Down F10 Alt-R", Saved(kRecipe)},
        {"Ctrl-F10 and Tab change nothing", Down(4) + "Ctrl-F10 Tab", Saved(kRecipe)},
        {"typing at the end", Down(4) + "End \" sifted\"", With(5, 5, {P("2 cups flour sifted")})},
        {"typing inside", Down(4) + "Right Right \"big \"", With(5, 5, {P("2 big cups flour")})},
        {"overwrite", Down(4) + "Ins X", With(5, 5, {"X cups flour"})},
        {"overwrite past the stored end pads", Down(4) + "Ctrl-Right Ins \"!\"", With(5, 5, {"2 cups flour!"})},
        {"Del on a character", Down(4) + "Del", With(5, 5, {P(" cups flour")})},
        {"Del at the end joins", Down(4) + "End Del", With(5, 6, {P("2 cups flour 1 cup water")})},
        {"Del on a blank line deletes it", Down(3) + "Del", With(4, 4, {})},
        {"Backspace", Down(4) + "Right Right Bksp", With(5, 5, {P("2cups flour")})},
        {"Backspace in column 1 joins", Down(5) + "Bksp", With(5, 6, {P("2 cups flour 1 cup water")})},
        {"Backspace on the first line", "Bksp", Saved(kRecipe)},
        {"Backspace at the start of line 2 joins it to line 1", Down(1) + "Bksp",
         Saved({P("FOOTER:***END ***START OF RECIPE")}, kRecipe.begin() + 1)},
        // The cursor stays in column 80, so the next character wraps there.
        {"a blank typed in column 80", Down(4) + "End \"" + std::string(68, ' ') + "x\"",
         With(5, 5, {P("2 cups flour"), P("x")})},
        {"Enter splits", Down(4) + "Right Right Enter", With(5, 5, {"2 " + std::string(77, ' '), P("cups flour")})},
        {"F10", Down(4) + "F10", With(5, 5, {})},
        {"Alt-D", Down(4) + "Alt-D", With(5, 5, {})},
        {"Ctrl-Y", Down(4) + "Ctrl-Y", With(5, 5, {})},
        {"F4 F5 Alt-F5 pastes exactly the lines copied", Down(4) + "F4 Down F5 Alt-F5",
         Saved({"***START OF RECIPE", "Title: Stew", "", "Mix well and bake.", "2 cups flour", "1 cup water",
                "***END OF RECIPE"})},
        {"F5 from a column cuts the tails", Down(4) + "Right Right F4 Down F5 Alt-F5",
         With(5, 6, {"2 ", "cups flour", "cup water", "1 "})},
        {"one line cannot be copied", Down(4) + "F4 F5 x", Saved(kRecipe)},
        {"F8 deletes the range", Down(4) + "F4 Down F8", With(5, 6, {})},
        {"Backspace with a mark deletes the range", Down(4) + "F4 Down Right Right Bksp", With(5, 6, {})},
        {"Del with a mark deletes the range", Down(4) + "F4 Down Del", With(5, 6, {})},
        {"Esc clears the mark", Down(4) + "F4 Esc Down F8", Saved(kRecipe)},
        {"Alt-E then Ctrl-F5", Down(4) + "Right Right Alt-E Down Ctrl-F5",
         With(5, 6, {P("2"), P("1 cups flourcup water")})},
        {"Alt-E in column 1 deletes the line", Down(4) + "Alt-E", With(5, 5, {})},
        {"Ctrl-F4 then Ctrl-F5", Down(4) + "Right Right Ctrl-F4 x Down Down Ctrl-F5",
         With(7, 7, {P("Mi cups flourx well and bake.")})},
        {"Alt-I T", Down(4) + "Alt-I t", With(5, 5, {"Text/Info:", "2 cups flour"})},
        {"Alt-I Y", Down(4) + "Alt-I y", With(5, 5, {"Yield:  Servings", "2 cups flour"})},
        {"Alt-I Q inserts nothing", Down(4) + "Alt-I x q", Saved(kRecipe)},
        {"Alt-I R and another key inserts nothing", Down(4) + "Alt-I r x", Saved(kRecipe)},
        {"Alt-I R M", Down(4) + "Alt-I r m",
         With(5, 5, {"MMMMM----- Meal-Master * Recipe via GVNED2MM * 12-25-2026 10:00:00", "2 cups flour"})},
        {"Alt-I P pastes the cut text within 80 columns", Down(2) + "Right Right Alt-E Down Down Alt-I p",
         With(3, 5, {P("Ti"), "", "", P("tle: Stew"), "2 cups flour"})},
        // Inserted lines over 80 columns wrap at the line length as typed text does.
        {"Ctrl-F6 with a poster line over 80 columns", Down(4) + "Ctrl-F6",
         With(5, 5, {": Posted: INTERNATIONAL_COOKING_AND_BAKING_EXCHANGE on 12-24-26 by Ann Marie",
                     "Baker-Smithson", "2 cups flour"}),
         kLongPosterRecipe},
        {"Alt-I F with a poster line over 80 columns", Down(4) + "Alt-I f",
         With(5, 5, {": Posted: INTERNATIONAL_COOKING_AND_BAKING_EXCHANGE on 12-24-26 by Ann Marie",
                     "Baker-Smithson", "", "-End Recipe Export-", "", "2 cups flour"}),
         kLongPosterRecipe},
        {"Alt-I H with a title and keywords over 80 columns",
         Down(2) + "Alt-I h \"1,2,3,4,5,6,7,8,9,10,11,12\" Enter",
         Saved({"***START OF RECIPE", "-Begin Recipe Export- GVNEDIT2QB * Manual 12-25-2026 10:00:00", "",
                "Title: Slow Cooked Beef And Bean Chili With Roasted Red Peppers, Onions And",
                "Garlic", "Keywords: Beans, Beef, Bread, Cake, Casserole, Ethnic, Egg/Cheese, Fish, Main",
                "Dish, Pasta, Pork, Poultry", "", "Yield:  Servings", "", "2 cups flour", "1 cup water",
                "Mix well and bake.", "***END OF RECIPE"}),
         kLongTitleRecipe},
        {"Alt-P", Down(5) + "Right Right Right Right Alt-P Alt-P", With(5, 6, {"    2 cups flour:", "    1 cup water:"})},
        {"Alt-L", Down(4) + "Alt-L",
         Cat(Cat({"FOOTER:***END"}, std::vector<std::string>(kRecipe.begin(), kRecipe.begin() + 3)),
             {"2 cups flour", "1 cup water", "mix well and bake.", "***end of recipe", " generic recipe edit/convert",
              "", "***END SOURCE RECORD"})},
        // The record's end line stays as it is.
        {"Alt-L on a paragraph running into the end line", "Ctrl-End Ctrl-End Up Del Up Up Up Alt-L",
         Cat(Cat({"FOOTER:***END"}, std::vector<std::string>(kRecipe.begin(), kRecipe.begin() + 5)),
             {"Mix well and bake.", "***end of recipe", " generic recipe edit/convert", "***END SOURCE RECORD"})},
        {"F10 on the end line", "Ctrl-End Ctrl-End F10", Saved(kRecipe)},
        {"typing into the end line", "Ctrl-End Ctrl-End \"zz\" Ins \"yy\"", Saved(kRecipe)},
        {"Backspace on the end line", "Ctrl-End Ctrl-End Bksp", Saved(kRecipe)},
        {"Alt-E on the end line", "Ctrl-End Ctrl-End Right Alt-E", Saved(kRecipe)},
        {"Del joins no end line", "Ctrl-End Ctrl-End Up \"x\" End Del",
         Cat(Cat({"FOOTER:***END"}, kRecipe), {" Generic recipe edit/convert ", P("x"), "***END SOURCE RECORD"})},
        {"a range stops before the end line", Down(6) + "F4 Ctrl-End Ctrl-End F8",
         Cat(Cat({"FOOTER:***END"}, std::vector<std::string>(kRecipe.begin(), kRecipe.begin() + 5)),
             {"***END SOURCE RECORD"})},
    };
    // Each case writes its input again and runs the program from the start, so no mark, cut text
    // or insert mode carries over and the order of the cases is free.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The comparison includes trailing blanks, so a line stored with its padding gained or
        // lost fails even if its words are right.
        EXPECT_EQ(Edit(c.record, c.keys), Text(c.saved));
    }
}

TEST_F(Keys, PosterLineAndUniformMargin) {
    auto rec = Cat({": Posted: COOKING on 12-24-26 by Ann Baker"}, kRecipe);
    EXPECT_EQ(Edit(rec, Down(4) + "Ctrl-F6"), Text(With(5, 5, {": Posted: COOKING on 12-24-26 by Ann Baker", "2 cups flour"})));
    // The footer is four lines: the poster line, an empty one, the end line of the export and
    // another empty one.
    EXPECT_EQ(Edit(rec, Down(4) + "Alt-I f"),
              Text(With(5, 5, {": Posted: COOKING on 12-24-26 by Ann Baker", "", "-End Recipe Export-", "", "2 cups flour"})));
    // Ctrl-R: the lines down to the next empty one get the margin of 3; a
    // line longer than 75 characters is left as it is.
    auto wide = kRecipe;
    // With 76 characters this line is one over the limit and must pass through unindented, yet the
    // lines after it are still done.
    wide[4] = std::string(76, 'w');
    // The margin replaces the blanks a line already has: the status line goes from one leading
    // blank to three, not four.
    EXPECT_EQ(Edit(wide, Down(4) + "Ctrl-R", "Enter", "3"),
              Text(Cat(Cat({"FOOTER:***END"}, std::vector<std::string>(kRecipe.begin(), kRecipe.begin() + 3)),
                       {"   2 cups flour", std::string(76, 'w'), "   Mix well and bake.", "   ***END OF RECIPE",
                        "   Generic recipe edit/convert", "", "***END SOURCE RECORD"})));
}

TEST_F(Keys, AltIFOnRow19LeavesTheCursorOnRow20) {
    std::vector<std::string> rec = {"***START"};
    // The fillers make the record longer than the edit window, so that the window can scroll.
    for (int i = 0; i < 30; ++i) rec.push_back("line " + std::to_string(i));
    rec.push_back("***END");
    Edit(rec, Down(18) + "Alt-I f");
    std::string edit = DumpWith(last_log, "Col ");
    EXPECT_NE(kit::ScreenRow(edit, 24).find("Line  22 "), std::string::npos) << kit::ScreenRow(edit, 24);
    EXPECT_EQ(kit::ScreenRow(edit, 22), "");  // row 20 of the window: the empty line after the footer
    EXPECT_EQ(kit::ScreenRow(edit, 21), "-End Recipe Export-");
}

TEST_F(Keys, AltIHBuildsTheHeaderWithThePickedKeywords) {
    auto rec = kRecipe;
    // The title ends before Yield: and gets capitals, but the 6 is not carried over: the new yield
    // line stays open for the user.
    rec[1] = "CHILI CON CARNE  Yield: 6";
    // Entry 2 is Beef and 17 is Soup; 99 is not on the page and must be passed over without
    // spoiling the other picks.
    std::string saved = Edit(rec, Down(2) + "Alt-I h \"2,17,99\" Enter");
    auto lines = reap_test::Lines(saved);
    ASSERT_GE(lines.size(), 10u);
    // The 53 characters compared end after the date, so the time of day is left out of this check.
    EXPECT_EQ(lines[2].substr(0, 53), "-Begin Recipe Export- GVNEDIT2QB * Manual 12-25-2026 ");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 9),
              (std::vector<std::string>{"", "Title: Chili Con Carne", "Keywords: Beef, Soup", "", "Yield:  Servings", ""}));
    EXPECT_EQ(lines[9], "2 cups flour");
    // The picker's page: entry 24 on row 17 at column 40.
    std::string page = DumpWith(last_log, "Select a Keyword.");
    // Positions in substr count from 0, so 39 is column 40, and 11 in the next check is column 12.
    // The second check needs a length because other entries follow on the same row.
    EXPECT_EQ(kit::ScreenRow(page, 17).substr(39), " 24 . Spare");
    EXPECT_EQ(kit::ScreenRow(page, 6).substr(11, 10), " 1 . Beans");
}

TEST_F(Keys, ReflowKeys) {
    // The long line has 70 characters and is stored unbroken although the line length is 60; a
    // reflow key is needed to fill it. Up to "until the" it is 55 characters, and with dough it
    // would be 61, so dough starts the next line.
    std::vector<std::string> rec = {"***START OF RECIPE", "Title: Stew", "",
                                    "Mix the flour with the water and stir it well until the dough is soft.",
                                    "Then bake.", ": Posted: COOKING on 12-24-26 by Ann", "***END OF RECIPE"};
    auto saved = [&](std::vector<std::string> body) { return Text(Saved(body)); };
    // Ctrl-B into the poster line: the paragraph filled, an empty line
    // after it, the poster line kept.
    EXPECT_EQ(Edit(rec, Down(4) + "Ctrl-B", "\"60\" Enter"),
              saved({"***START OF RECIPE", "Title: Stew", "", "Mix the flour with the water and stir it well until the",
                     "dough is soft. Then bake.", "", ": Posted: COOKING on 12-24-26 by Ann", "***END OF RECIPE"}));
    // F6 stops at the poster line and leaves the paragraph running into it.
    EXPECT_EQ(Edit(rec, Down(4) + "F6", "\"60\" Enter"), saved(rec));
    // F6 from the top reflows the paragraphs before it.
    EXPECT_EQ(Edit(rec, Down(1) + "F6", "\"60\" Enter"),
              saved({"***START OF RECIPE Title: Stew", "", "Mix the flour with the water and stir it well until the dough is soft.",
                     "Then bake.", ": Posted: COOKING on 12-24-26 by Ann", "***END OF RECIPE"}));
    // On a blank line: the notice.
    EXPECT_EQ(Edit(rec, Down(3) + "F6 x", "\"60\" Enter"), saved(rec));
    // The x in the key script answers this notice and does not reach the record, which is why the
    // record was expected unchanged.
    EXPECT_NE(last_log.find(" Select a line with data please..."), std::string::npos);
}

// Both edits go over the line length, first by a typed letter in the first part and then by
// joining the second part with the water line, so each must wrap again.
TEST_F(Keys, LongLinesTypedIntoAndJoinedLoseNoText) {
    std::string words;
    for (int i = 0; i < 15; ++i) words += "word" + std::to_string(i) + " ";
    auto rec = kRecipe;
    rec[3] = host::RTrim(words);  // 104 characters, split at load
    std::string saved = Edit(rec, Down(4) + "Right \"X\" Down End Del", "\"60\" Enter");
    // The saved lines are trimmed and joined with single blanks, so the search is for the words in
    // their order, wherever the breaks fall. The length limit is checked line by line beside it.
    std::string flat;
    for (const auto& l : reap_test::Lines(saved)) {
        EXPECT_LE(host::RTrim(l).size(), 60u) << l;
        flat += host::Trim(l) + " ";
    }
    EXPECT_NE(flat.find("wXord0 word1 word2 word3 word4 word5 word6 word7 word8 word9 word10 word11 word12 "
                        "word13 word14 1 cup water "),
              std::string::npos)
        << flat;
}

TEST_F(Keys, AFullRecordRefusesInsertions) {
    std::vector<std::string> rec = {"***START"};
    for (int i = 0; i < 293; ++i) rec.push_back("line " + std::to_string(i));
    rec.push_back("***END");
    // 1 + 295 + 3 = 299 lines: one more would push a line out.
    std::string before = Edit(rec, "");
    // The closing x answers the notice of refusal. The third script first cuts the tails of two
    // lines, which is allowed because both lines stay and the count does not change; it is the
    // paste that would need new lines.
    for (const char* keys : {"Down Enter x", "Down Ctrl-F6 x", "Down Right F4 Down F5 Alt-F5 x"}) {
        SCOPED_TRACE(keys);
        std::string after = Edit(rec, keys);
        EXPECT_NE(last_log.find("The record is full (300 lines) - nothing was inserted"), std::string::npos);
        EXPECT_EQ(reap_test::Lines(after).size(), 299u);
        EXPECT_EQ(reap_test::Lines(after).back(), "***END SOURCE RECORD");
        // The cut in the third script remains after the refused paste, so its text differs from
        // the unedited record; for that one the line count and the end line have to do.
        if (std::string(keys).find("F5") == std::string::npos) {
            EXPECT_EQ(after, before);
        }
    }
    // Alt-I keeps its own limit of 250 lines.
    Edit(rec, "Down Alt-I t x");
    EXPECT_NE(last_log.find("TOO LONG ** Sorry - Charlie, Youve used over 250 lines already"), std::string::npos);
}

TEST_F(Keys, DuplicateDialog) {
    auto qb = std::vector<std::string>{"-Begin Recipe Export- QuikBook 1.00", "Title: Hot Soup", "Keywords: Soups",
                                       "", "2 c water", "-End Recipe Export-"};
    // The matching record carries MM and the record in hand will be entered as QB, so a duplicate
    // is found by the title and not by the form in front of it.
    const std::string other = gvn::TitleIndexRecord{"MM", "OTHER"}.Write();
    const std::string match = gvn::TitleIndexRecord{"MM", "HOT SOUP"}.Write();
    const std::string own = gvn::TitleIndexRecord{"QB", "HOT SOUP"}.Write();
    auto run = [&](const std::string& index, const std::string& keys) {
        // The index lies in the same folder, so it must be written after the clearing, not before.
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        kit::WriteBytes(t / "REC/IMPORTED.IDX", index);
        Input("QB__1225.26", qb);
        auto r = Run(Pick("QB__1225.26") + "Down Down " + keys + " N");
        EXPECT_EQ(r.status, 0) << r.err;
        last_log = r.screen_log;
    };
    // No duplicate: the notice; the record saved and indexed after the others.
    run(other, "Alt-C x Alt-S");
    EXPECT_NE(last_log.find("NOT A DUPLICATE TITLE - press any key to exit delay"), std::string::npos);
    EXPECT_EQ(Out("REC/IMPORTED.IDX"), other + own);
    // A duplicate with Y: the matched record is written over at the save.
    run(other + match, "Alt-C z y Alt-S");
    EXPECT_NE(last_log.find("Data base shows MMHOT SOUP ARE EXACT duplicate."), std::string::npos);
    EXPECT_NE(last_log.find("Answer 'N' to skip! 'Y' to proceed *** any other key LOOPS HERE!!!"), std::string::npos);
    EXPECT_EQ(Out("REC/IMPORTED.IDX"), other + own);
    EXPECT_EQ(Out("REC/QBCONVRT.GVN"), Text(qb));
    // With N: written nowhere.
    run(other + match, "Alt-C n");
    EXPECT_EQ(Out("REC/IMPORTED.IDX"), other + match);
    EXPECT_FALSE(Has("REC/QBCONVRT.GVN"));
}

TEST_F(Keys, DelOnRow20JoinsAndRewrapsWithoutLosingOrRepeating) {
    std::vector<std::string> rec = {"***START"};
    for (int i = 0; i < 17; ++i) rec.push_back("line " + std::to_string(i));
    rec.push_back("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda");  // buffer line 20
    rec.push_back("mu nu xi omicron pi rho sigma tau upsilon phi chi psi omega");
    rec.push_back("***END");
    // The two lines have 63 and 59 characters, 123 with the blank between them, so at 60 a line
    // the text needs at least three lines, more than the two it came from, starting on row 20.
    std::string saved = Edit(rec, Down(19) + "End Del", "\"60\" Enter");
    auto lines = reap_test::Lines(saved);
    ASSERT_GE(lines.size(), 23u);
    std::string joined;
    for (size_t i = 19; i < lines.size() && lines[i] != "***END"; ++i) {
        EXPECT_LE(host::RTrim(lines[i]).size(), 60u);
        joined += host::Trim(lines[i]) + " ";
    }
    // Equality over the whole text finds a word lost at a break as well as one written twice.
    EXPECT_EQ(joined, rec[18] + " " + rec[19] + " ");
}

TEST_F(Keys, AltF5AfterThreeCopiedLinesPastesThree) {
    std::string saved = Edit(kRecipe, Down(3) + "F4 Down Down F5 Up Alt-F5");
    // Lines 4-6 cut; the cursor, moved up onto the end line of the recipe,
    // gets the three lines back above it, and no empty fourth one.
    EXPECT_EQ(saved, Text(Saved({"***START OF RECIPE", "Title: Stew", "Mix well and bake.", "", "2 cups flour",
                                 "1 cup water", "***END OF RECIPE"})));
}

TEST_F(Keys, AHeaderRuleLineRefusesInsertTypingOnly) {
    auto rec = kRecipe;
    // The blank behind the last \xC4 also ends the hex escape; a letter from a to f or a digit
    // there would be read as part of it.
    rec[2] = "\xC4\xC4\xC4\xC4 rule";
    // The x is refused and brings up the notice, and the y answers it, so neither may show in the
    // saved record.
    EXPECT_EQ(Edit(rec, Down(3) + "x y"), Text(Saved(rec)));
    EXPECT_NE(last_log.find("This is part of the message header - can not edit this!"), std::string::npos);
    auto typed = rec;
    typed[2] = "z\xC4\xC4\xC4 rule";
    // Overwriting is let through and changes one character; the line keeps its stored length, with
    // no padding to 80.
    EXPECT_EQ(Edit(rec, Down(3) + "Ins z"), Text(Saved(typed)));
}
