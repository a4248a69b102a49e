// The gathering's text rules and the address book's keys, as tables.
#include <gtest/gtest.h>

#include "common/textviewer.h"
#include "taglines/motto.h"

namespace {

using namespace gvmotto;

// A hyphen or an opening parenthesis starts a new word but an apostrophe does not, so O'NEIL-SMITH
// becomes O'neil-Smith. Outer blanks go, while the three blanks inside "  ann   baker  " stay.
TEST(ProperCaseName, CapitalisesWordsHyphensParensAndMc) {
    const struct { const char* in; const char* out; } cases[] = {
        {"JOHN O'NEIL-SMITH", "John O'neil-Smith"},
        {"MARY MCDONALD", "Mary McDonald"},
        {"BOB (THE COOK)", "Bob (The Cook)"},
        {"JOHN Q", "John Q"},
        {"  ann   baker  ", "Ann   Baker"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ProperCaseName(c.in), c.out) << c.in;
}

// The split falls after a period when more of the name follows, with or without a blank, as in
// "J.Smith". A period that ends the name does not count, so "John Q." breaks at its blank.
TEST(SplitName, FirstAndLastName) {
    const struct { const char* in; const char* first; const char* last; } cases[] = {
        {"John Smith", "John", "Smith"},
        {"Mary Ann Baker", "Mary", "Ann Baker"},
        {"John Q. Public", "John Q.", "Public"},
        {"J.Smith", "J.", "Smith"},
        {"John Q.", "John", "Q."},
        // One word: the first name alone, never the previous poster's names.
        {"Cher", "Cher", ""},
        {"J.", "J.", ""},
    };
    for (const auto& c : cases) {
        const NameParts p = SplitName(c.in);
        EXPECT_EQ(p.first, c.first) << c.in;
        EXPECT_EQ(p.last, c.last) << c.in;
    }
}

// The address needs one digit before the colon, a closing parenthesis and some text in front, so a
// bare (1:234/567) leaves both strings empty. It is cut to 20 characters, and the text keeps its
// last blank.
TEST(SplitOriginAddress, OneDigitZoneBetweenTheLastParentheses) {
    const struct { const char* in; bool has; const char* address; const char* text; } cases[] = {
        {"Cook's Corner (1:234/567)", true, "1:234/567", "Cook's Corner "},
        {"A (B) Board (2:50/1.3)", true, "2:50/1.3", "A (B) Board "},
        {"Some Board (21:100/200)", false, "", ""},
        {"No address here", false, "", ""},
        {"(1:234/567)", false, "", ""},
        {"Board (1:2/3", false, "", ""},
        {"Board (1:234/567@fidonet.org.very.long)", true, "1:234/567@fidonet.or", "Board "},
    };
    for (const auto& c : cases) {
        const OriginParts p = SplitOriginAddress(c.in);
        EXPECT_EQ(p.has_address, c.has) << c.in;
        EXPECT_EQ(p.address, c.address) << c.in;
        EXPECT_EQ(p.text, c.text) << c.in;
    }
}

// A match upper-cases the whole text and swaps the name, with a mark right after it, for a code
// between two blanks. Without a match the text keeps its own case, and an empty last name matches
// nothing.
TEST(PlaceRecipient, WholeWordsOnlyFullNameThenLastThenFirst) {
    const struct { const char* text; const char* first; const char* last; const char* out; } cases[] = {
        {"Thanks John Smith, see you", "JOHN", "SMITH", "THANKS  @N@  SEE YOU"},
        {"Bye Smith!", "JOHN", "SMITH", "BYE  @LN@ "},
        {"john, take care", "JOHN", "SMITH", " @FN@  TAKE CARE"},
        {"Really good", "AL", "", "Really good"},
        {"Hi Al.", "AL", "", "HI  @FN@ "},
        {"Johnny be good", "JOHN", "SMITH", "Johnny be good"},
        {"Smithers and John", "JOHN", "SMITH", "SMITHERS AND  @FN@ "},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceRecipient(c.text, c.first, c.last), c.out) << c.text;
}

// John Smith gives three letters of each name, johsmi, and Li goes whole into johli. With the
// two-letter Al the key is one letter and two, asm.
TEST(QuickKeys, KeysFromTheNames) {
    const struct {
        const char* first; const char* last; bool ok; const char* k212; const char* k220;
    } cases[] = {
        {"John", "Smith", true, "js", "johsmi"},
        {"Al", "Smith", true, "as", "asm"},
        {"John", "Li", true, "jl", "johli"},
        {"", "Smith", false, "", ""},
    };
    for (const auto& c : cases) {
        const Keys k = QuickKeys(std::string(c.last) + ", " + c.first, c.first, c.last);
        EXPECT_EQ(k.ok, c.ok) << c.first;
        EXPECT_EQ(k.key212, c.k212) << c.first;
        EXPECT_EQ(k.key220, c.k220) << c.first;
        if (c.ok) {
            const std::string name = std::string(c.first) + " " + c.last;
            // The full key is padded to 30 characters: John Smith is 10, so 20 blanks follow. A
            // longer table name would wrap the unsigned subtraction.
            EXPECT_EQ(k.full, name + std::string(30 - name.size(), ' '));
        }
    }
    EXPECT_FALSE(QuickKeys("Smith,John", "John", "Smith").ok);
}

TEST(OriginRecord, KeepsOnlyCompleteRecords) {
    auto rec = [](const char* first, const char* last, const char* address) {
        OriginRecord r;
        // The fields have fixed widths, 15, 15 and 20, so a value passed in must not be longer
        // than its field.
        r.first = std::string(first) + std::string(15 - std::string(first).size(), ' ');
        r.last = std::string(last) + std::string(15 - std::string(last).size(), ' ');
        r.address = std::string(address) + std::string(20 - std::string(address).size(), ' ');
        return r;
    };
    EXPECT_TRUE(KeepOrigin(rec("John", "Smith", "1:2/3")));  // blank origin text is kept
    EXPECT_FALSE(KeepOrigin(rec("Error", "Smith", "1:2/3")));
    // The word is found inside a longer name and in mixed case.
    EXPECT_FALSE(KeepOrigin(rec("mYerRoRs", "Smith", "1:2/3")));
    EXPECT_FALSE(KeepOrigin(rec("John", " Smith", "1:2/3")));
    EXPECT_FALSE(KeepOrigin(rec("John", "", "1:2/3")));
    EXPECT_FALSE(KeepOrigin(rec("", "Smith", "1:2/3")));
    EXPECT_FALSE(KeepOrigin(rec("John", "Smith", " 1:2/3")));
    OriginRecord nul = rec("John", "Smith", "1:2/3");
    nul.first[0] = '\0';
    EXPECT_FALSE(KeepOrigin(nul));
}

// The width is a minimum: 10000 takes six characters in a width of 5 rather than lose a digit.
TEST(CountText, GroupedRightAlignedAndWholeWhenTooWide) {
    const struct { int64_t v; size_t width; const char* out; } cases[] = {
        {5, 5, "    5"}, {0, 5, "    0"}, {1234, 5, "1,234"}, {10000, 5, "10,000"},
        {1234567, 5, "1,234,567"}, {999, 10, "       999"}, {12345678, 10, "12,345,678"},
        {123456789, 10, "123,456,789"},
    };
    for (const auto& c : cases) EXPECT_EQ(CountText(c.v, c.width), c.out) << c.v;
}

// The blanks before the tear text go with it.
TEST(TearTextCut, KeepsTheTaglineBeforeTheTearText) {
    EXPECT_EQ(TearTextCut("Cookies rule  ___ Blue Wave/QWK v2.12"), "Cookies rule");
    EXPECT_EQ(TearTextCut("Nothing torn"), "Nothing torn");
}

}  // namespace
