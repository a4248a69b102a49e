// The real Meal-Master files, bare and wrapped into mail: every recipe is
// found and lands whole in exactly one of the clip, error, duplicates and
// weed files, and the session log's counts agree with the files.
#include <cstdio>
#include <cstdlib>

#include "clipper/tests/gvreap_fixture.h"
#include "host/basic.h"

using namespace reap_test;

namespace {

const std::string kHeader = "MMMMM----- Recipe via Meal-Master (tm) v8.xx * Clipped by GVN \r\n";

struct Tally {
    int clipped = 0, errors = 0, dups = 0, weeded = 0;
    int total() const { return clipped + errors + dups + weeded; }
};

class RealFiles : public Clipper {
protected:
    void SetUp() override {
        Clipper::SetUp();
        cfg.OptSaveDuplicates = 1;
        WriteConfig();
    }
    Tally Files() {
        Tally n;
        n.clipped = Count(Out("MM__1225.26"), kHeader);
        n.errors = Count(Out("ER__1225.26"), "-@-Start Error\r\n");
        n.dups = Count(Out("DUP_1225.26"), kHeader);
        n.weeded = Count(Out("WEED1225.26"), "-@-Start Error\r\n");
        return n;
    }
    // Every record is whole: as many end lines as headers, one title each.
    void Whole(const std::string& file, int records) {
        std::string text = Out(file);
        EXPECT_EQ(Count(text, "\r\nMMMMM\r\n"), records) << file;
        EXPECT_EQ(Count(text, "\r\n      Title: "), records) << file;
    }
    void Check(int recipes) {
        Tally n = Files();
        EXPECT_EQ(n.total(), recipes);
        Whole("MM__1225.26", n.clipped);
        Whole("DUP_1225.26", n.dups);
        std::string log = Out("LOG_1225.26");
        EXPECT_EQ(Count(log, "** Meal-Master= " + std::to_string(n.clipped) + " **"), 1);
        EXPECT_EQ(Count(log, "Total Duplicates  " + std::to_string(n.dups) + " \r\n"), 1);
        EXPECT_EQ(Count(log, "Total errors this batch  " + std::to_string(n.errors) + " \r\n"), 1);
        // A clipped title is in the index once; a duplicate's is not added.
        EXPECT_EQ(kit::ReadBytes(t / "REC/IMPORTED.IDX").size(), size_t(61 * (1 + n.clipped)));
    }
};

struct RealCase {
    const char* name;
    int recipes;
    std::vector<std::string> record;  // one clipped record as it must read
};

// The record of the Meal-Master file whose title line is `title_line`.
std::string RecordOf(const std::string& mm, const std::string& title_line) {
    size_t at = mm.find("\r\n" + title_line + "\r\n");
    if (at == std::string::npos) return "<none>";
    const size_t from = mm.rfind(kHeader, at), to = mm.find("\r\nMMMMM\r\n", at);
    return from == std::string::npos || to == std::string::npos ? "<torn>" : mm.substr(from, to + 9 - from);
}

TEST_F(RealFiles, BareFilesKeepEveryRecipe) {
    GVN_NEED_SHARED();
    // Runs of empty lines inside a recipe come out as one.
    const std::vector<std::string> breadcrumbs = {
        kHeader.substr(0, kHeader.size() - 2), "", "      Title: Seasoned Breadcrumb Mix",
        " Categories: Master, Mix", "   Servings: 1", "", "      2 c  Fine Dry Breadcrumbs (4 sl)", "",
        "MMMMM"};
    const RealCase cases[] = {
        {"ffts1024.txt", 1024, breadcrumbs},
        {"31000.mmf", 132,
         {kHeader.substr(0, kHeader.size() - 2), "", "      Title: Hot Tomato Pan Bread", " Categories: Breads",
          "      Yield: 10 Servings", "", "        2 c  self-rising flour", "      3/4 c  skim milk",
          "      1/4 c  olive oil", "        4 oz egg substitute, liquid",
          "       10 oz tomatoes with green chilis", "  :          diced", "  :          vegetable cooking spray",
          "", "  In a large bowl, combine all ingredients; mix until well-blended. Pour",
          "  batter into a preheated 9-inch cake pan coated with vegetable spray.",
          "  Bake at 350 degrees F for 30 minutes, or until bread tests done with",
          "  toothpick. Remove from pan; cool on a wire rack. Serve warm.", "",
          "  Recipe By     : Farmers & Consumers Market Bulletin, Georgia Dept. of", "  Agri.", "", "MMMMM"}},
        {"0222-1.TXT", 110, breadcrumbs},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.name);
        kit::WriteBytes(t / (std::string("M/") + c.name), kit::ReadBytes(kit::RecipeFile(c.name)));
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        Check(c.recipes);
        EXPECT_EQ(RecordOf(Out("MM__1225.26"), c.record[2]), Text(c.record));
        for (const auto& f : kit::ListDir(t / "REC")) std::remove((t / ("REC/" + f)).c_str());
        std::remove((t / (std::string("M/") + c.name)).c_str());
    }
}

TEST_F(RealFiles, MailOfAllThreeFilesKeepsEveryRecipe) {
    GVN_NEED_SHARED();
    if (kit::RunTool({"python3", "--version"}) != 0) GTEST_SKIP() << "no python3";
    kit::MakeDirs(t / "data");
    for (const char* name : {"ffts1024.txt", "31000.mmf", "0222-1.TXT"})
        kit::WriteBytes(t / (std::string("data/") + name), kit::ReadBytes(kit::RecipeFile(name)));
    std::string summary = t / "summary.json";
    ASSERT_EQ(kit::RunTool({"python3", kit::SharedDir() + "/tools/mkmail.py", "--out", t / "M/MAIL.TXT",
                            "--messages", "700", "--summary", "--data", t / "data"},
                           {}, summary),
              0);
    std::string js = kit::ReadBytes(summary);
    size_t at = js.find("\"recipes\": ");
    ASSERT_NE(at, std::string::npos) << js;
    int recipes = std::atoi(js.c_str() + at + 11);
    ASSERT_GT(recipes, 500);
    std::remove(summary.c_str());

    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    Check(recipes);
    // Recipes from mail carry their posted line.
    std::string mm = Out("MM__1225.26");
    EXPECT_EQ(Count(mm, "\r\n: Posted: ") + Count(mm, "\r\n: RePosted: "), Files().clipped);
    // The end screen's counters show every line and byte read, as the log
    // counts them, though the run draws them only now and then.
    std::string log = Out("LOG_1225.26");
    size_t at_lines = log.find("**Total line count -->=");
    ASSERT_NE(at_lines, std::string::npos);
    std::string counted;
    for (size_t i = at_lines + 23; i < log.size() && log[i] != 'L'; ++i)
        if (log[i] >= '0' && log[i] <= '9') counted += log[i];
    ASSERT_FALSE(counted.empty());
    EXPECT_EQ(r.Row(22).substr(r.Row(22).find("LineCount:") + 16, 10),
              host::Using("##,###,###", std::atof(counted.c_str())));
}

}  // namespace
