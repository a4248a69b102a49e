// Real Meal-Master files: every recipe to the QuikBook form and back to the
// Meal-Master form, with no ingredient text lost on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <tuple>

#include "clipper/convert/convert.h"
#include "host/basic.h"
#include "tests/kit/kit.h"

namespace gvn::convert {
namespace {

using Lines = std::vector<std::string>;

// Carriage returns are dropped wherever they stand, so CRLF and LF files read alike. Blank lines
// stay as empty strings, and a last line without a newline is still kept: "a\r\n\r\nb" gives "a",
// "" and "b".
Lines SplitLines(const std::string& bytes) {
    Lines r;
    std::string cur;
    for (char c : bytes) {
        if (c == '\n') {
            r.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    if (!cur.empty()) r.push_back(cur);
    return r;
}

// A group heading such as "MMMMM-----Sauce" must not end the recipe, so the M form has to be the
// whole trimmed line. The dash form needs five or more dashes and nothing else; "----" is still
// body text.
bool IsEndLine(const std::string& l) {
    std::string t = host::Trim(l);
    if (t == "MMMMM") return true;
    return t.size() >= 5 && t.find_first_not_of('-') == std::string::npos;
}

struct Recipe {
    Lines buffer;  // as the Meal-Master clip leaves it
    Lines body;    // the source lines after the yield line
};

// The recipes of a file, each in the form the clipper buffers it.
std::vector<Recipe> MealMasterRecipes(const std::string& file) {
    Lines lines = SplitLines(kit::ReadBytes(kit::RecipeFile(file)));
    std::vector<Recipe> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Both words must be on the header line, in this case. Any other line is passed over,
        // which also skips text between recipes.
        if (lines[i].find("Meal-Master") == std::string::npos || lines[i].find("Recipe") == std::string::npos) continue;
        size_t t = i + 1;
        while (t < lines.size() && lines[t].find("Title:") == std::string::npos) ++t;
        // The categories must come right after the title and a yield line must follow. On a miss
        // the scan goes on from the line after this header, not from the title.
        if (t + 2 >= lines.size() || lines[t + 1].find("Categories:") == std::string::npos) continue;
        const std::string& y = lines[t + 2];
        Recipe r;
        // The source header is replaced by a fixed one, so the converters see the same first line
        // for each recipe. The order matters to the tests: index 2 is the title they print on a
        // failure, and the body begins at index 5.
        r.buffer = {"MMMMM----- Recipe via Meal-Master (tm) v8.xx * Clipped by GVN ", "",
                    "      Title: " + host::Trim(lines[t].substr(lines[t].find("Title:") + 6)),
                    " Categories: " + host::Trim(lines[t + 1].substr(lines[t + 1].find("Categories:") + 11))};
        // The label found here is kept, so a Servings: recipe is not turned into a Yield: one.
        // Only the left side of the value is trimmed; blanks at its end reach the converter.
        if (y.find("Servings:") != std::string::npos) {
            r.buffer.push_back("   Servings: " + host::LTrim(y.substr(y.find("Servings:") + 9)));
        } else if (y.find("Yield:") != std::string::npos) {
            r.buffer.push_back("      Yield: " + host::LTrim(y.substr(y.find("Yield:") + 6)));
        } else {
            continue;
        }
        size_t k = t + 3;
        // The end line itself stays out of the body. When the file stops without one, k ends at
        // lines.size() and the body is what was left.
        for (; k < lines.size() && !IsEndLine(lines[k]); ++k) r.body.push_back(lines[k]);
        // k - t counts the title, categories and yield lines as well as the body, so a body of 187
        // lines passes (190) and one of 188 is left out.
        if (k - t > 190) continue;  // longer than the clip takes
        r.buffer.insert(r.buffer.end(), r.body.begin(), r.body.end());
        r.buffer.insert(r.buffer.end(), {"", "MMMMM"});
        out.push_back(std::move(r));
        // The loop's own ++i then steps over the end line, so the search resumes with the text
        // after this recipe.
        i = k;
    }
    return out;
}

// The words of a text, lower case, letters only.
Lines Words(const std::string& s) {
    Lines r;
    std::string w;
    // The added blank closes a word that runs to the end of the text. Digits and signs split words
    // too: "1 1/2 ts Salt" gives "ts" and "salt".
    for (char c : s + " ") {
        // The cast is needed because isalpha is undefined for negative values, which bytes above
        // 127 become where char is signed.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!w.empty()) {
            r.push_back(w);
            w.clear();
        }
    }
    return r;
}

// A Meal-Master clip's context, both conversions on.
ConvertContext SessionContext() {
    ConvertContext ctx;
    // Date and time are fixed because the QuikBook header carries them; RealRecipe compares that
    // line as "12-31-2026@10:00:00".
    ctx.date = "12-31-2026";
    ctx.time = "10:00:00";
    ctx.layout_name = "Meal-Master";
    return ctx;
}
const ConvertOptions both{true, true, false};

// The parameter is the recipe file's name. Each TEST_P below runs once for each file listed at the
// end.
class RealFile : public ::testing::TestWithParam<const char*> {};

TEST_P(RealFile, NoIngredientTextIsLost) {
    GVN_NEED_SHARED();
    std::vector<Recipe> recipes = MealMasterRecipes(GetParam());
    // Without this floor, a file from which no recipes were read would pass the loop below
    // unchecked.
    ASSERT_GT(recipes.size(), 100u);
    const ConvertContext ctx = SessionContext();
    size_t round_trips = 0;
    for (const Recipe& r : recipes) {
        Conversion qb = MealMasterToQuikBook(r.buffer, both, ctx);
        ASSERT_FALSE(qb.failed()) << r.buffer[2];
        // every body line is in the QuikBook form, in order (headings rewritten)
        size_t at = 0;
        // The line is a copy because a heading is rewritten before the search: "MMMMM-----Sauce"
        // is looked for as "----------Sauce", at the same length.
        for (std::string line : r.body) {
            if (line.rfind("MMMMM-----", 0) == 0) line.replace(0, 5, "-----");
            while (at < qb.quikbook.size() && qb.quikbook[at] != line) ++at;
            // The search only moves forward, so reaching the end means the line is missing or out
            // of order. Extra lines between two matches are allowed.
            ASSERT_LT(at, qb.quikbook.size()) << r.buffer[2] << ": " << line;
            // Stepping past the match makes two equal body lines need two lines in the output, not
            // the same one twice.
            ++at;
        }

        Conversion mm = MealMasterConverter(qb.quikbook, both, "QBook");
        // A recipe may fail on the way back; it is then left out of the word check and counts
        // against the share required after the loop.
        if (mm.failed()) continue;
        ++round_trips;
        // every word of the recipe but its unit words is in the Meal-Master form
        std::string joined;
        // Letters are joined without blanks or line breaks, because IngredientLayout wraps long
        // text behind a "-" and may cut a long word in two. "finely" and "-chopped" become
        // "finelychopped", where both words are still found.
        for (const std::string& l : mm.mealmaster) {
            for (char c : l) {
                if (std::isalpha(static_cast<unsigned char>(c))) joined += static_cast<char>(std::tolower(c));
            }
        }
        for (const std::string& line : r.body) {
            for (const std::string& w : Words(line)) {
                // Unit words are skipped wherever they stand, in the directions too: "cup" may be
                // written as "c", and "can" counts as a unit even in a sentence.
                if (!UnitCode(w).empty()) continue;  // a unit word becomes its code
                ASSERT_NE(joined.find(w), std::string::npos) << r.buffer[2] << ": " << line << " [" << w << "]";
            }
        }
    }
    // most recipes make the round trip; the rest are reported, not lost
    EXPECT_GT(round_trips * 2, recipes.size());
    std::printf("%s: %zu recipes, %zu back in Meal-Master form\n", GetParam(), recipes.size(), round_trips);
}

// The checks are EXPECTs, so one call reports differences in lines and flags together. They do not
// stop the caller, which has to look at HasFailure() itself.
void ExpectSame(const Conversion& fresh, const Converted& kept, const std::string& title) {
    EXPECT_EQ(fresh.quikbook, kept.quikbook.ToVector()) << title;
    EXPECT_EQ(fresh.mealmaster, kept.mealmaster.ToVector()) << title;
    // The two tie lists must name the same fields in the same order. A flag added to ConvertFlags
    // is compared only once it stands in both.
    const ConvertFlags &f = fresh.flags, &k = kept.flags;
    EXPECT_EQ(std::tie(f.error_state, f.conversion, f.read_past_end, f.servings_yield, f.keyword_category,
                       f.word_line_length, f.ingredients_over_150, f.ingredients_error, f.ingredients_detail,
                       f.error_keyword, f.error_line, f.ingredients_header),
              std::tie(k.error_state, k.conversion, k.read_past_end, k.servings_yield, k.keyword_category,
                       k.word_line_length, k.ingredients_over_150, k.ingredients_error, k.ingredients_detail,
                       k.error_keyword, k.error_line, k.ingredients_header))
        << title;
}

// The clipper keeps one Converter for a whole session: nothing of one
// recipe (lines, a second column, flags of a failure) may reach the next.
// The recipes go through it longest and shortest in turn. (What the lines
// must be, RealRecipe says; this compares the kept converter with fresh ones.)
TEST_P(RealFile, OneConverterGivesWhatFreshOnesGive) {
    GVN_NEED_SHARED();
    std::vector<Recipe> recipes = MealMasterRecipes(GetParam());
    std::sort(recipes.begin(), recipes.end(),
              [](const Recipe& a, const Recipe& b) { return a.buffer.size() > b.buffer.size(); });
    const ConvertContext ctx = SessionContext();
    Converter kept;
    std::vector<Lines> quikbook;  // each recipe's QuikBook form, in turn
    for (size_t lo = 0, hi = recipes.size(); lo < hi;) {
        // lo + size - hi is the number of recipes already taken: even takes from the long end, odd
        // from the short end. Five sorted recipes go in the order 0, 4, 1, 3, 2, so lines left
        // over from a long recipe would show in the short one after it.
        const Recipe& r = (lo + recipes.size() - hi) % 2 == 0 ? recipes[lo++] : recipes[--hi];
        Conversion qb = MealMasterToQuikBook(r.buffer, both, ctx);
        // The kept converter's result is compared at once, before its next conversion can reuse
        // the room that result stands in.
        ExpectSame(qb, kept.MealMasterToQuikBook(r.buffer, both, ctx), r.buffer[2]);
        // Stopping at the first recipe that differs keeps one leftover from being reported again
        // for those after it.
        if (HasFailure()) return;
        quikbook.push_back(qb.quikbook);
    }
    size_t failed = 0;
    // The way back uses the same kept converter after all the conversions above, so remains of the
    // other direction would show here as well.
    for (const Lines& qb : quikbook) {
        Conversion mm = MealMasterConverter(qb, both, "QBook");
        failed += mm.failed();
        // Index 2 of the QuikBook form is its "Title:" line, after the header and a blank line.
        ExpectSame(mm, kept.MealMasterConverter(qb, both, "QBook"), qb[2]);
        if (HasFailure()) return;
    }
    // If each recipe converted, nothing would show that a failure's flags are cleared before the
    // next one, so such a file fails the test.
    EXPECT_GT(failed, 0u);  // failures between sound conversions
}

// Recipes of a real file in both forms, line for line.
TEST(RealRecipe, ConvertsToTheseLines) {
    GVN_NEED_SHARED();
    struct Case {
        const char* file;
        // Counted from 0 among the recipes MealMasterRecipes keeps, so 1 is the second one kept;
        // those it skips do not count.
        size_t recipe;  // its place in the file
        // The celery line shows the wrap: its text has 28 characters, over the limit of 26, so it
        // breaks at the blank after "finely" and goes on as "-chopped". The 22 characters of the
        // onions line stay whole.
        Lines quikbook, mealmaster;
    } cases[] = {
        {"ffts1024.txt", 1,
            {
             "-Begin Recipe Export- MM 2 QBook via GVN3.04.87  * 12-31-2026@10:00:00",
             "",
             "Title:  Weisse Bohnensuppe (White Bean Soup)",
             "Keywords: German Soups ",
             "",
             "  Servings:  8",
             "",
             "      1 lb Navy Beans; Dry",
             "      3 qt Water",
             "      1 ea Ham Bone Or Hock; Smoked",
             "      2 T  Parsley; Chopped",
             "      1 c  Onions; Finely Chopped",
             "      1 ea Garlic; Clove, Minced",
             "      2 c  Celery &Tops; Finely Chopped",
             "  1 1/2 t  Salt",
             "    1/2 t  Pepper",
             "",
             "  Cover beans with water in large pot or soup kettle and soak overnight.",
             "  Rinse beans well and return to pot with ham bone and 3 quarts of water.",
             "  Simmer, uncovered, for 2 hours.  Add parsley, onions, garlic, celery and",
             "  tops, salt and pepper.  Simmer, uncovered, for 1 hour or until vegetables",
             "  are tender.  Remove ham bone, dice the meat, and add meat to soup.  Serve",
             "  hot.",
             "",
             "",
             "-End Recipe Export-",
            },
            {
             "MMMMM----- Recipe via Meal-Master (tm) v8.xx Cvt From QBook by GVN ",
             "",
             "      Title: Weisse Bohnensuppe (White Bean Soup)",
             " Categories: German Soups ",
             "      Yield: 8 Servings ",
             "",
             "      1 lb Navy beans; dry",
             "      3 qt Water",
             "      1 ea Ham bone or hock; smoked",
             "      2 tb Parsley; chopped",
             "      1 c  Onions; finely chopped",
             "      1 ea Garlic; clove, minced",
             "      2 c  Celery &tops; finely",
             "           -chopped",
             "  1 1/2 ts Salt",
             "    1/2 ts Pepper",
             "",
             "Cover beans with water in large pot or soup kettle and soak overnight.",
             "Rinse beans well and return to pot with ham bone and 3 quarts of water.",
             "Simmer, uncovered, for 2 hours.  Add parsley, onions, garlic, celery and",
             "tops, salt and pepper.  Simmer, uncovered, for 1 hour or until vegetables",
             "are tender.  Remove ham bone, dice the meat, and add meat to soup.  Serve",
             "hot.",
             "",
             "MMMMM",
            }},
    };
    const ConvertContext ctx = SessionContext();
    for (const Case& c : cases) {
        const std::vector<Recipe> recipes = MealMasterRecipes(c.file);
        ASSERT_LT(c.recipe, recipes.size()) << c.file;
        const Conversion qb = MealMasterToQuikBook(recipes[c.recipe].buffer, both, ctx);
        EXPECT_EQ(qb.quikbook, c.quikbook) << c.file << " " << c.recipe;
        // The input is the QuikBook form just made, not the expected lines, so a fault in the
        // first conversion can show up in both comparisons.
        const Conversion mm = MealMasterConverter(qb.quikbook, both, "QBook");
        EXPECT_EQ(mm.mealmaster, c.mealmaster) << c.file << " " << c.recipe;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RealFile, ::testing::Values("ffts1024.txt", "31000.mmf", "0222-1.TXT"),
                         [](const auto& info) {
                             std::string n;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must differ: "0222-1.TXT" becomes "0222_1_TXT".
                             for (char c : std::string(info.param)) n += std::isalnum(c) ? c : '_';
                             return n;
                         });

}  // namespace
}  // namespace gvn::convert
