// End-to-end tests of gvwords: the binary runs headless on a temporary C:
// drive; the list files are compared byte for byte and the page rows read
// from the screen log.
#include <cstdio>
#include <filesystem>

#include "weedwords/tests/gvwords_fixture.h"

using namespace words_test;

namespace {

const std::string kBody = "BODY_OUT.IDX";

// The record number shown on a page row, 0 when the row shows none.
int RecordOn(const std::string& row) {
    size_t at = row.find_first_of("0123456789");
    // In "║     1. ABCD" the bar takes bytes 0 to 2 and the number starts at byte 8. A first digit
    // beyond byte 12 belongs to other text, not to a record number.
    if (at == std::string::npos || at > 12) return 0;
    size_t dot = row.find(". ", at);
    return dot == std::string::npos ? 0 : std::stoi(row.substr(at, dot - at));
}

// Zero means not found: no record rows on the page, or no edit question to show the cursor.
struct Page {
    int first = 0, last = 0, cursor = 0;
    std::string message;  // row 2, its frame bars removed and trimmed
};

// The page of a dump; the cursor is the row E put its question on.
Page PageOf(const std::string& dump) {
    Page p;
    // Rows 3 to 22 hold the 20 records of a page. Rows without a number are skipped, so a short
    // page ends at its last record.
    for (int r = 3; r <= 22; ++r) {
        const std::string row = kit::ScreenRow(dump, r);
        const int n = RecordOn(row);
        if (n == 0) continue;
        if (p.first == 0) p.first = n;
        p.last = n;
        if (row.find("Edit This WeedWord?? ** Y or N") != std::string::npos) p.cursor = n;
    }
    std::string m = kit::ScreenRow(dump, 2);
    // One character on the screen but three bytes in the dump, so it is cut off by its own size.
    const std::string bar = "║";
    if (m.rfind(bar, 0) == 0) m = m.substr(bar.size());
    if (m.size() >= bar.size() && m.compare(m.size() - bar.size(), bar.size(), bar) == 0)
        m.resize(m.size() - bar.size());
    size_t b = m.find_first_not_of(' '), e = m.find_last_not_of(' ');
    p.message = b == std::string::npos ? "" : m.substr(b, e - b + 1);
    return p;
}

// Leaves a blank after the last key too, so another key name can be joined on directly.
std::string Repeat(const std::string& key, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += key + " ";
    return out;
}

TEST_F(Words, EachListFromTheMenuGrowsByATypedWord) {
    struct Case {
        std::string key, file;
    } cases[] = {{"c", "Keys_Out.IDX"}, {"B", kBody}, {"t", "Titl_OUT.IDX"}, {"T", "Titl_OUT.IDX"}};
    for (const Case& k : cases) {
        // Called again by hand for each case, as all cases share one temporary drive; it writes a
        // fresh configuration but does not clear the lists.
        SetUp();
        // Planted for the check below that a normal quit removes it.
        kit::WriteBytes(c / "GVN/FILES.LST", std::string(76, ' '));
        std::remove((c / ("GVN/WEEDS/" + k.file)).c_str());
        // A missing list goes straight into adding.
        const kit::RunResult r = Run(k.key + " \"  lard bits\" Enter N Esc Q");
        ASSERT_EQ(r.status, 0) << k.key << r.err;
        // The leading blanks stay and count: 11 characters and 29 blanks fill the 40-byte record.
        // WriteWord trims on the right only.
        EXPECT_EQ(List(k.file), "  LARD BITS" + std::string(29, ' ')) << k.key;
        EXPECT_FALSE(kit::PathExists(c / "GVN/FILES.LST"));
    }
}

// The file on disk is spelt Titl_Out.IDX, the program's table says Titl_OUT.IDX. The directory
// listing proves that the existing file was used and no second one was made.
TEST_F(Words, TheTitleListOfOneWordIsGrownFirstUnderItsOwnName) {
    SetList("Titl_Out.IDX", Records({"CAKE"}));
    // With one word in the list, OpenWordList asks for more before the page is shown, so "pie" is
    // typed without Ins. Y asks for another word, N ends the adding.
    const kit::RunResult r = Run("T \"pie\" Enter Y \"tart\" Enter N Esc Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kit::ListDir(c / "GVN/WEEDS"), (std::vector<std::string>{"GVNLOCK.LCK", "Titl_Out.IDX"}));
    EXPECT_EQ(List("Titl_Out.IDX"), Records({"CAKE", "PIE", "TART"}));
    const Page p = PageOf(LastDumpWith(r.screen_log, "3. TART"));
    EXPECT_EQ(p.first, 1);
    EXPECT_EQ(p.last, 3);
    EXPECT_EQ(p.message, "TYPE E TO EDIT THE HI-LIGHTED RECORD");
}

TEST_F(Words, AnEmptyListGoesIntoAddingAndAnEmptyPageTakesOnlyInsAndEsc) {
    SetList(kBody, "");
    // Leaving the adding with Esc and N must store no blank record.
    ASSERT_EQ(Run("B Esc N Esc Q").status, 0);
    EXPECT_EQ(List(kBody), "");
    // The keys between the first N and Ins would edit, tag, delete, move, pack or clear tags; on
    // an empty page they must do nothing.
    const kit::RunResult r = Run("B Esc N E Space Alt-D Down Alt-M Alt-C Ins \"lard\" Enter N Esc Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(List(kBody), Records({"LARD"}));
    const std::string empty = LastDumpWith(r.screen_log, "No words in this list");
    ASSERT_FALSE(empty.empty());
    // 0 shows that no row of the page carried a record number.
    EXPECT_EQ(PageOf(empty).first, 0);
    EXPECT_NE(empty.find("RECORDS*Insert key to ADD NEW"), std::string::npos);
    EXPECT_EQ(empty.find("Edit This WeedWord"), std::string::npos);
}

// Each case starts from ONE, TWO, THREE with the cursor on ONE. For example End, Bksp and "elve"
// turn TWO into TW and then TWELVE. An Alt-M pack drops blank records even when they are not
// tagged.
TEST_F(Words, EditAnswers) {
    struct Case {
        std::string keys;
        std::vector<std::string> list;
    } cases[] = {
        {"Down E N", {"ONE", "TWO", "THREE"}},
        {"Down E y Esc", {"ONE", "TWO", "THREE"}},
        {"Down E Y End Bksp \"elve\" Enter", {"ONE", "TWELVE", "THREE"}},
        {"Down E Y Ctrl-F3 \"  deux\" Enter", {"ONE", "  DEUX", "THREE"}},
        // An emptied word stays a blank record until the next pack.
        {"E Y Ctrl-F3 Enter", {"", "TWO", "THREE"}},
        {"E Y Ctrl-F3 Enter Alt-M", {"TWO", "THREE"}},
        // No Ctrl-Y or Ctrl-R in this build.
        {"E Y Ctrl-Y Ctrl-R Enter", {"ONE", "TWO", "THREE"}},
    };
    for (const Case& k : cases) {
        SetList(kBody, Records({"ONE", "TWO", "THREE"}));
        const kit::RunResult r = Run("B " + k.keys + " Esc Q");
        ASSERT_EQ(r.status, 0) << k.keys << r.err;
        EXPECT_EQ(List(kBody), Records(k.list)) << k.keys;
    }
}

// The question is 30 characters long and starts four columns after the word, but no further right
// than column 50, from where it ends in column 79, just before the frame. Words start in column
// 10: SHORT puts it in column 19, 36 letters in column 50, and 37 or 40 letters leave it there,
// over the word's end.
TEST_F(Words, TheEditQuestionStaysInsideTheFrame) {
    const std::string w36(36, 'K'), w37(37, 'L'), w40(40, 'M');
    SetList(kBody, Records({"SHORT", w36, w37, w40}));
    const kit::RunResult r = Run("B E N Down E N Down E N Down E N Esc Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string q = "Edit This WeedWord?? ** Y or N";
    // Byte offset of column c in a dump row: the side bar takes 3 bytes.
    struct Case {
        int screen_row;
        size_t offset;
    } cases[] = {{3, 19 + 1}, {4, 50 + 1}, {5, 50 + 1}, {6, 50 + 1}};
    for (const Case& k : cases) {
        // Record n stands on screen row n + 2, so row 3 is looked up as "     1. ".
        const std::string word_row = "     " + std::to_string(k.screen_row - 2) + ". ";
        std::string row;
        // Takes the first logged line that holds both the question and this record's number, since
        // the log has the question for all four words.
        for (size_t at = r.screen_log.find(q); at != std::string::npos && row.empty();
             at = r.screen_log.find(q, at + 1)) {
            size_t b = r.screen_log.rfind('\n', at) + 1;
            std::string line = r.screen_log.substr(b, r.screen_log.find('\n', at) - b);
            if (line.find(word_row) == 3) row = line;
        }
        ASSERT_FALSE(row.empty()) << k.screen_row;
        // find gives bytes, so the expected value is the column plus 1.
        EXPECT_EQ(row.find(q), k.offset) << row;
        // The bar must still end the row, so the question has not run over the frame.
        EXPECT_EQ(row.substr(row.size() - 3), "║") << row;
    }
}

// Space tags the record and moves down one. Alt-D removes only the cursor's record, at once on
// Space or when the wait runs out, and the tags of the others move with their records. Alt-M drops
// the tagged ones, Alt-C clears the tags.
TEST_F(Words, TagsAndDeletions) {
    const std::vector<std::string> six = Numbered(6);
    struct Case {
        std::string keys;
        std::vector<std::string> list;
    } cases[] = {
        // W1 and W2 tagged, the cursor then on W5 for Alt-D.
        {"Space Space Down Down Alt-D Esc", six},                    // cancelled: nothing goes
        {"Space Space Down Down Alt-D Esc Alt-M", {"W3", "W4", "W5", "W6"}},  // the tags stayed
        {"Space Space Down Down Alt-D Space", {"W1", "W2", "W3", "W4", "W6"}},
        {"Space Space Down Down Alt-D Pause:9", {"W1", "W2", "W3", "W4", "W6"}},
        {"Space Space Down Down Alt-D Space Alt-M", {"W3", "W4", "W6"}},  // carried over
        {"Space Space Alt-M", {"W3", "W4", "W5", "W6"}},
        {"Space Space Up Up Space Alt-M", {"W1", "W3", "W4", "W5", "W6"}},  // Space again untags
        {"Space Space Alt-C", six},
        {"Space Space Alt-C Alt-M", six},
        {"Space Space Ins \"new word\" Enter N", {"W1", "W2", "W3", "W4", "W5", "W6", "NEW WORD"}},
        {"Ins Esc N", six},
    };
    for (const Case& k : cases) {
        // Laid down anew for each case, as the one before may have changed it.
        SetList(kBody, Records(six));
        const kit::RunResult r = Run("B " + k.keys + " Esc Q");
        ASSERT_EQ(r.status, 0) << k.keys << r.err;
        EXPECT_EQ(List(kBody), Records(k.list)) << k.keys;
    }
}

TEST_F(Words, TagMarksAndTheDeleteQuestion) {
    // The words have 12 and 13 letters, the two sides of the limit at which the delete question
    // changes to its shorter text.
    SetList(kBody, Records({"ABCDEFGHIJKL", "ABCDEFGHIJKLM", "W3"}));
    const kit::RunResult r = Run("B Alt-D Esc Down Alt-D Esc Space Space Alt-D Esc Esc Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("     1. ABCDEFGHIJKL" + std::string(13, ' ') + "Esc to ABORT *** Space=IMEDIATE"),
              std::string::npos);
    EXPECT_NE(r.screen_log.find("     2. ABCDEFGHIJKLM" + std::string(13, ' ') + "Escape to ABORT "),
              std::string::npos);
    // Esc kept the tags of W2 and W3 (the cursor came back to record 1).
    const std::string last = LastDumpWith(r.screen_log, "3. W3*");
    EXPECT_NE(last.find("     2. ABCDEFGHIJKLM*"), std::string::npos) << last;
    // Three questions were each answered with Esc, so the file must be unchanged even though two
    // records were tagged.
    EXPECT_EQ(List(kBody), Records({"ABCDEFGHIJKL", "ABCDEFGHIJKLM", "W3"}));
}

// With 50 records the last page starts at 50 - 20 + 1 = 31, so a second PgDn shows 31 to 50 and
// not 41 onwards. A third moves only the cursor, to 50. PgDn keeps the cursor's row: from record 5
// it goes to 25, then 35. On a list of 5, moving past the end returns to record 1.
TEST_F(Words, PagingAsTheCursorMoves) {
    struct Case {
        int count;
        std::string keys;
        int first, last, cursor;
        // The usual message of row 2; a case names its own where a move leaves another one, and ""
        // means the row is blank.
        std::string message = "TYPE E TO EDIT THE HI-LIGHTED RECORD";
    } cases[] = {
        {50, Repeat("Down", 19), 21, 40, 21},
        {50, Repeat("Down", 19) + "Up", 20, 39, 20},
        {50, "Up", 1, 20, 1, "Top line - any DOWN keys now OR EDIT THIS record"},
        {50, "PgDn PgDn", 31, 50, 31},
        {50, "PgDn PgDn PgDn", 31, 50, 50, ""},  // with a beep
        {50, Repeat("Down", 4) + "PgDn", 21, 40, 25},
        {50, Repeat("Down", 4) + "PgDn PgDn", 31, 50, 35},
        {50, "PgDn PgUp", 1, 20, 1},
        {50, "PgUp", 1, 20, 1, "Top line - any DOWN keys now OR EDIT THIS record"},
        {50, "End", 21, 40, 21},  // row 20 with more to follow turns the page
        {50, "End End", 31, 50, 31},
        {50, "End End End", 31, 50, 50},
        {50, "PgDn " + Repeat("Down", 6) + "Home", 21, 40, 21},
        {50, "PgDn " + Repeat("Down", 6) + "Home Home", 1, 20, 1,
         "Top line - any DOWN keys now OR EDIT THIS record"},
        {50, "A S Right Left Ctrl-X Down", 1, 20, 2},
        {5, Repeat("Down", 5), 1, 5, 1, ""},
        {5, "End", 1, 5, 1, ""},
        {5, "PgDn", 1, 5, 1, ""},
        {5, "Down Space", 1, 5, 3},
    };
    for (const Case& k : cases) {
        SetList(kBody, Records(Numbered(k.count)));
        // E puts its question on the cursor's row, which is how PageOf finds the cursor; N then
        // leaves the word alone.
        const kit::RunResult r = Run("B " + k.keys + " E N Esc Q", true);
        ASSERT_EQ(r.status, 0) << k.keys << r.err;
        const Page p = PageOf(LastDumpWith(r.screen_log, "Edit This WeedWord"));
        const std::string what = std::to_string(k.count) + ": " + k.keys;
        EXPECT_EQ(p.first, k.first) << what;
        EXPECT_EQ(p.last, k.last) << what;
        EXPECT_EQ(p.cursor, k.cursor) << what;
        EXPECT_EQ(p.message, k.message) << what;
    }
}

// The file has 2 * 40 + 20 = 100 bytes, which is two whole records. The pack keeps 80 bytes and,
// as the size differs, rewrites the file though no word was dropped.
TEST_F(Words, APartialRecordIsShownAsNoneAndDroppedByThePack) {
    SetList(kBody, Records({"LARD", "SUET"}) + std::string(20, 'X'));
    const kit::RunResult r = Run("B E N Alt-M Esc Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    const Page p = PageOf(LastDumpWith(r.screen_log, "Edit This WeedWord"));
    EXPECT_EQ(p.last, 2);
    EXPECT_EQ(List(kBody), Records({"LARD", "SUET"}));
}

TEST_F(Words, ARecordIsShownUpToItsNul) {
    // The length 8 is given because the text would otherwise end at its NUL; with 32 blanks it
    // fills one record.
    SetList(kBody, std::string("ABCD\0FGH", 8) + std::string(32, ' '));
    const kit::RunResult r = Run("B Esc Q", true);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string page = LastDumpWith(r.screen_log, "1. ABCD");
    // The letters after the NUL show as blanks: 12 characters and 66 blanks fill the 78 columns
    // between the bars.
    EXPECT_EQ(kit::ScreenRow(page, 3), "║     1. ABCD" + std::string(66, ' ') + "║");
}

// The keys are never reached. The empty listing shows that not even the lock file was made before
// the configuration was looked for.
TEST_F(Words, WithoutTheConfigurationItSaysSo) {
    std::remove((c / "GVN/GVN_CFG.CFG").c_str());
    const kit::RunResult r = Run("B \"lard\" Enter N Esc Q");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.screen.find("C:\\GVN\\GVN_CFG.CFG"), std::string::npos) << r.screen;
    EXPECT_EQ(kit::ListDir(c / "GVN/WEEDS"), std::vector<std::string>{});
}

TEST_F(Words, AMissingWeedsDirectoryIsMade) {
    std::filesystem::remove_all(c / "GVN/WEEDS");
    const kit::RunResult r = Run("B \"lard\" Enter N Esc Q");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(List(kBody), Records({"LARD"}));
}

TEST_F(Words, FailuresNameTheFileAndLoseNothing) {
    // WEEDS is a file: the list cannot be opened.
    std::filesystem::remove_all(c / "GVN/WEEDS");
    // main finds no directory of that name, so the run fails before the menu. The file's content
    // must survive.
    kit::WriteBytes(c / "GVN/WEEDS", "not a directory");
    kit::RunResult r = Run("B \"lard\" Enter N Esc Q");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.screen.find("GVWORDS stopped: run-time error"), std::string::npos) << r.screen;
    EXPECT_NE(r.screen.find("C:\\GVN\\WEEDS"), std::string::npos) << r.screen;
    EXPECT_EQ(kit::ReadBytes(c / "GVN/WEEDS"), "not a directory");

    // The disk fills while the pack writes beside the list: the list stays
    // as it was.
    std::filesystem::remove(c / "GVN/WEEDS");
    SetList(kBody, Records(Numbered(1000)));
    // Space tags W1, so the pack has to write 999 records, 39960 bytes, well above the limit set
    // below.
    kit::RunOptions o = Options("B Space Alt-M Esc Q");
    o.file_limit = 12000;  // the screen dump fits, the packed list does not
    r = kit::Run(o);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.screen.find("C:\\GVN\\WEEDS\\BODY_OUT.IDX"), std::string::npos) << r.screen;
    // PackWordList adds this sentence to the error it passes on, and Stop prints it.
    EXPECT_NE(r.screen.find("The list was not packed: it is as it was."), std::string::npos) << r.screen;
    EXPECT_EQ(List(kBody), Records(Numbered(1000)));
    // The listing also shows that no half-written copy stays beside the list.
    EXPECT_EQ(kit::ListDir(c / "GVN/WEEDS"), (std::vector<std::string>{"BODY_OUT.IDX", "GVNLOCK.LCK"}));
}

}  // namespace
