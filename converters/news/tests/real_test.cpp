// Real recipes in news articles: converted by gvnews, clipped by gvreap.
#include "converters/tests/realmail.h"

using namespace convert_test;

namespace {

TEST_F(RealMail, NewsArticlesEveryRecipeClippedUnderItsOwnPoster) {
    GVN_NEED_SHARED();
    kit::WriteBytes(t / "M/NEWS1.TXT", Text(NewsFile(recipes, 0, half)));
    kit::WriteBytes(t / "M/NEWS2.TXT", Text(NewsFile(recipes, half, recipes.size())));
    WriteConfigs({Config("C:\\M", "C:\\REC"), Config("C:\\REC", "C:\\OUT")});
    auto news = RunProgram("gvnews", "1 Ctrl-T End");
    ASSERT_EQ(news.status, 0) << news.err;
    ExpectEveryRecipeClipped();
}

}  // namespace
