/*
 * Checks the title clean-up on small strings: trimming, case changing and the search for the last
 * separator. The first two rewrite their text in place.
 */
#include <gtest/gtest.h>

#include "common/waitorkey.h"

using gvn::TitleCase;
using gvn::TrimTitle;

TEST(TrimTitle, ShortTextIsMarkedAndLongerKept) {
    std::string sep = "^";
    std::string three = "MMA";
    EXPECT_TRUE(TrimTitle(three, sep));
    EXPECT_EQ(three, "MMAERROR HERE");
    // Four characters are enough to be kept; three get the error mark.
    for (std::string t : {"MMAB", "MMABC"}) {
        std::string w = t;
        EXPECT_FALSE(TrimTitle(w, sep));
        EXPECT_EQ(w, t);
    }
}

TEST(TrimTitle, BlanksOutMarksAndSqueezes) {
    std::string sep = ",";
    std::string w = "  Apple++pie ** , ^x  ";
    EXPECT_FALSE(TrimTitle(w, sep));
    EXPECT_EQ(w, "Apple pie x");
    // The separator is changed too: passed in as a comma, it comes back as a caret.
    EXPECT_EQ(sep, "^");
}

TEST(TitleCase, MixedAndUpper) {
    struct { const char* in; const char* out; } cases[] = {
        {"TWO-BEAN chili (hot)", "Two-Bean Chili (Hot)"},
        {"mom's apple pie", "Mom's Apple Pie"},
        {"(easy) soup", "(Easy) Soup"},
        {"  carrot   cake ", "Carrot Cake"},
    };
    for (auto& c : cases) {
        std::string sep = "^", w = c.in;
        TitleCase(w, sep, false);
        EXPECT_EQ(w, c.out);
    }
    std::string sep = "^", w = "Carrot  cake";
    TitleCase(w, sep, true);
    EXPECT_EQ(w, "CARROT CAKE");
}

TEST(LastSeparator, FindsLastOrNothing) {
    // Positions count from 1 (the last blank is at index 3), which leaves 0 for none.
    EXPECT_EQ(gvn::LastSeparator("a b c", ' '), 4);
    EXPECT_EQ(gvn::LastSeparator("abc", ' '), 0);
}
