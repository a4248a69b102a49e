// The weed lists' one-pass search against a search for each word in turn.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "clipper/wordsearch.h"

namespace gvn::reap {
namespace {

// The yardstick for both tests' subject: one plain find per word, skipping empty words. Places
// come out ascending and once each, so FindAll has to match in order as well as in content.
std::vector<uint32_t> EachWord(const std::vector<std::string>& words, std::string_view text) {
    std::vector<uint32_t> places;
    for (size_t w = 0; w < words.size(); ++w)
        if (!words[w].empty() && text.find(words[w]) != std::string_view::npos)
            places.push_back(uint32_t(w));
    return places;
}

TEST(WordSearch, FindsWhatEachWordsOwnSearchFinds) {
    // Few letters, so words overlap, nest and end inside one another; lists
    // short and long enough for the many-edged nodes.
    std::mt19937 rnd(9);
    const std::string letters = "ABCDEFGHIJ :";
    std::vector<uint32_t> got;
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> words(1 + rnd() % (round % 2 ? 300 : 8));
        for (std::string& w : words) {
            // Lengths run from 0 to 5, so a list can hold empty words, which must never match, and
            // repeats, which must each report their own place.
            w.resize(rnd() % 6);
            for (char& c : w) c = letters[rnd() % letters.size()];
        }
        WordSearch search;
        search.Build(words);
        for (int line = 0; line < 20; ++line) {
            // From 0 to 59 bytes, so some texts are shorter than the shortest word.
            std::string text(rnd() % 60, ' ');
            for (char& c : text) c = letters[rnd() % letters.size()];
            const std::vector<uint32_t> want = EachWord(words, text);
            search.FindAll(text, got);
            ASSERT_EQ(got, want) << text;
            // The lowest place in the list wins, not the leftmost match in the text.
            ASSERT_EQ(search.FindFirst(text), want.empty() ? -1 : int64_t(want[0])) << text;
        }
    }
}

// In USHERS the scan meets SHE (2), then HE (1), then HERS (0); FindAll must still return 0, 1, 2.
TEST(WordSearch, ListOrderAndRepeatedWords) {
    struct Case {
        std::vector<std::string> words;
        std::string_view text;
        std::vector<uint32_t> places;
    } cases[] = {
        {{"HERS", "HE", "SHE", "HIS"}, "USHERS", {0, 1, 2}},
        {{"CAKE", "PANCAKES", "CAKE"}, "MM TITLE: PANCAKES", {0, 1, 2}},
        {{"", "CAKE"}, "CARROT CAKE", {1}},
        {{"CAKE"}, "CARROT CAK", {}},
        {{"\x82T\x82", "\xC4\xC4"}, "PATE \x82T\x82 \xC4\xC4", {0, 1}},
        {{}, "ANY", {}},
    };
    // Shared by all cases, so FindAll must clear what the case before left.
    std::vector<uint32_t> got;
    for (const Case& c : cases) {
        WordSearch search;
        search.Build(c.words);
        search.FindAll(c.text, got);
        EXPECT_EQ(got, c.places) << c.text;
    }
}

}  // namespace
}  // namespace gvn::reap
