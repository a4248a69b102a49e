/*
 * Passes whole category lines to CategoryNormalize and checks the text, the removed words and the
 * error flags it returns. A table pins the joining and casing of words; the later tests pin
 * removal through a word list and the two error flags. The calls share no state, so their order is
 * free.
 */
#include <gtest/gtest.h>

#include "clipper/categories.h"

using gvn::clip::CategoryNormalize;

namespace {

struct Case {
    const char* line;
    const char* mixed;
    const char* upper;
};

TEST(CategoryNormalize, TableOfLines) {
    const Case cases[] = {
        {"Categories: Main dish, Beef", "Main_dish, Beef", "MAIN_DISH, BEEF"},
        {"Keywords: pies and tarts", "Pies, Tarts", "PIES, TARTS"},
        {"CAT: Desserts, Sugar free", "Desserts, Sugar_free", "DESSERTS, SUGAR_FREE"},
        {"CAT: Low fat, Sugar free", "Low_fat, Sugar, Free", "LOW_FAT, SUGAR, FREE"},
        {"a line without the label words", "To_be_defined", "TO_BE_DEFINED"},
        {"Categories: Main dish Low fat", "Main_dish, Low, Fat", "MAIN_DISH, LOW, FAT"},
        {"Keywords: Turkey, Stuffing", "Turkey, Stuffing", "TURKEY, STUFFING"},
        {"Categories: Quick bread", "Quick, Bread", "QUICK, BREAD"},
        {"Key words - Soups, Stews", "Key, Words, -, Soups, Stews", "KEY, WORDS, -, SOUPS, STEWS"},
    };
    for (const Case& c : cases) {
        auto r = CategoryNormalize(c.line, nullptr, false);
        EXPECT_EQ(r.text, c.mixed) << c.line;
        EXPECT_FALSE(r.error()) << c.line;
        EXPECT_EQ(CategoryNormalize(c.line, nullptr, true).text, c.upper) << c.line;
    }
}

TEST(CategoryNormalize, RemovesListedWordsAndFillsWhenAllGo) {
    std::vector<std::string> words = {"BEEF"};
    auto r = CategoryNormalize("Categories: Beef", &words, false);
    EXPECT_EQ(r.text, "Main_dish");
    ASSERT_EQ(r.removed.size(), 1u);
    EXPECT_EQ(r.removed[0], "BEEF");

    // The empty entry must match nothing. DISH takes out both Main_dish and Side_dish, so a listed
    // word also matches inside a joined one, and only Beef is left.
    std::vector<std::string> dish = {"", "DISH"};
    auto d = CategoryNormalize("Categories: Main dish, Beef, Side dish", &dish, false);
    EXPECT_EQ(d.text, "Beef");
    EXPECT_EQ(d.removed.size(), 2u);
}

TEST(CategoryNormalize, LabelAloneAndShortResultAreErrors) {
    auto label = CategoryNormalize("Categories:", nullptr, false);
    EXPECT_TRUE(label.category_error);
    // Three letters are too few: the flag is set and the marker is appended directly to the text,
    // with no space between.
    auto pie = CategoryNormalize("Categories: Pie", nullptr, false);
    EXPECT_TRUE(pie.length_error);
    EXPECT_EQ(pie.text, "PieERROR HERE");
}

}  // namespace
