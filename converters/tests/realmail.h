// Real recipes wrapped as the converters' inputs: the Meal-Master recipes
// of a file in ../shared/data/recipes, one to a message, each message from
// a poster of its own, as news articles or as GoldEd saves. A file's last
// message ends with its recipe's "MMMMM" line, nothing after it.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "converters/tests/fixture.h"
#include "host/basic.h"

namespace convert_test {

using Recipe = std::vector<std::string>;

// From each "MMMMM----- Recipe via" line to the "MMMMM" that ends it.
inline std::vector<Recipe> SplitRecipes(const std::string& bytes) {
    std::vector<Recipe> out;
    Recipe cur;
    bool in = false;
    for (const std::string& l : Lines(bytes)) {
        std::string s = host::RTrim(l);
        if (s.rfind("MMMMM----- Recipe via", 0) == 0) {
            cur = {l};
            in = true;
        } else if (in) {
            cur.push_back(l);
            if (s == "MMMMM") {
                out.push_back(cur);
                in = false;
            }
        }
    }
    return out;
}

// A name no other message of the run has.
inline std::string PosterName(size_t i) {
    static const char* first[] = {"Ann", "Bill", "Dora", "Frank", "Helen", "Jack", "Lena", "Nick",
                                  "Pat", "Rosa", "Tom", "Vera"};
    static const char* last[] = {"Baker", "Carter", "Evans", "Green", "Irving", "Klein", "Moore",
                                 "Olson", "Quinn", "Stone", "Turner", "Walsh", "Young", "Zeller"};
    return std::string(first[i % 12]) + " " + last[(i / 12) % 14];
}
inline std::string PosterAddress(size_t i) {
    std::string a = host::Lower(PosterName(i));
    a[a.find(' ')] = '.';
    return a + "@example.com";
}

inline const std::vector<std::string> kChatter = {"Here is one I made last weekend.",
                                                  "Someone asked for this a while back.", ""};

// Recipes [from, to) as articles; the posters numbered from `from`.
inline std::vector<std::string> NewsFile(const std::vector<Recipe>& recipes, size_t from, size_t to) {
    std::vector<std::string> f;
    for (size_t i = from; i < to; ++i) {
        auto body = Cat(kChatter, recipes[i]);
        f = Cat(f, Article(NewsHeaders(PosterAddress(i) + " (" + PosterName(i) + ")",
                                       "Recipes " + std::to_string(i + 1)),
                           body, i + 1 < to));
    }
    return f;
}

inline std::vector<std::string> GoldEdFile(const std::vector<Recipe>& recipes, size_t from, size_t to) {
    std::vector<std::string> f;
    for (size_t i = from; i < to; ++i) {
        f = Cat(f, GoldEdHeader("MEALMSTR", PosterName(i), "All", "Recipes", "12 Mar 96",
                                static_cast<int>(i + 1)));
        f = Cat(f, Cat(kChatter, recipes[i]));
        if (i + 1 < to) f = Cat(f, {"", "--- GoldED 2.50", Origin()});
    }
    return f;
}

// The posters of the posted lines of a clipper output, in order.
inline std::vector<std::string> PostedBy(const std::string& bytes) {
    std::vector<std::string> out;
    for (const std::string& l : Lines(bytes)) {
        if (l.rfind(": Posted: ", 0) != 0 && l.rfind(": RePosted: ", 0) != 0) continue;
        size_t by = l.rfind(" by ");
        out.push_back(by == std::string::npos ? "" : l.substr(by + 4));
    }
    return out;
}

// The clipper's totals from its session log: clipped, duplicates, errors.
inline int RecipesFound(const std::string& log) {
    int n = 0;
    for (const char* head : {"Total Recipes Clipped WERE!", "Total Duplicates", "Total errors this batch"})
        for (const std::string& l : Lines(log))
            if (l.rfind(head, 0) == 0) n += static_cast<int>(host::Val(l.substr(std::string(head).size())));
    return n;
}

// Two files of real recipes converted, then clipped by gvreap on
// configuration 2, whose source directory holds the converted file.
class RealMail : public Drive {
protected:
    std::vector<Recipe> recipes = SplitRecipes(kit::ReadBytes(kit::RecipeFile("31000.mmf")));
    size_t half = recipes.size() / 2;

    // Every recipe found (clipped, duplicate or error), the recipe ending
    // each input file clipped, each posted line naming the poster of its
    // own message: in message order in each output, no poster twice.
    void ExpectEveryRecipeClipped() {
        ASSERT_GT(recipes.size(), 100u);
        auto reap = Reap(2);
        ASSERT_EQ(reap.status, 0) << reap.err;
        std::string mm = Read("OUT/MM__1225.26");
        EXPECT_EQ(RecipesFound(Read("OUT/LOG_1225.26")), static_cast<int>(recipes.size()));
        for (size_t last : {half - 1, recipes.size() - 1})
            EXPECT_NE(mm.find("by " + PosterName(last) + "\r\n"), std::string::npos) << PosterName(last);
        std::vector<std::string> all;
        for (const char* f : {"OUT/MM__1225.26", "OUT/ER__1225.26", "OUT/DUP_1225.26", "OUT/CTD_1225.26"}) {
            size_t next = 0;
            for (const std::string& p : PostedBy(Read(f))) {
                while (next < recipes.size() && PosterName(next) != p) ++next;
                ASSERT_LT(next, recipes.size()) << f << ": out of order or by nobody: " << p;
                ++next;
                all.push_back(p);
            }
        }
        std::sort(all.begin(), all.end());
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
        EXPECT_GE(all.size(), PostedBy(mm).size());
    }
};

}  // namespace convert_test
