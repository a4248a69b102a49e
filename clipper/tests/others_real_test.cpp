// The real MasterCook II export: every recipe of it is accounted for in the
// Others, error, duplicates or weed file, and every saved one is converted.
#include "clipper/tests/gvreap_fixture.h"

using namespace reap_test;

namespace {

TEST_F(Clipper, MasterCookExportKeepsEveryRecipe) {
    GVN_NEED_SHARED();
    cfg.OptSaveDuplicates = 1;
    cfg.OptConvertQuikBook = 1;
    WriteConfig();
    kit::WriteBytes(t / "M/BBQ-ARC1.MXP", kit::ReadBytes(kit::RecipeFile("BBQ-ARC1.MXP")));
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;

    const std::string start = "\r\n***Start ** MC/MCII to OTHERS ";
    const std::string record = "\r\n-@-Start Error\r\n";
    std::string er = Out("ER__1225.26");
    int clipped = Count(Out("OT__1225.26"), start);
    int records = Count(er, record);
    int conversion = Count(er, "\r\n Conversion error occured in the following recipe - \r\n");
    int dups = Count(Out("DUP_1225.26"), start);
    int weeded = Count(Out("WEED1225.26"), "-@-Start Error\r\n");
    EXPECT_EQ(clipped + (records - conversion) + dups + weeded, 851);
    EXPECT_GT(clipped, 800);
    // Each saved recipe reaches the QuikBook form; the Meal-Master form or
    // a conversion-error record follows it.
    EXPECT_EQ(Count(Out("QBC_1225.26"), "\r\n-End Recipe Export-\r\n"), clipped);
    EXPECT_EQ(Count(Out("MMC_1225.26"), "\r\nMMMMM\r\n") + conversion, clipped);
    std::string log = Out("LOG_1225.26");
    EXPECT_EQ(Count(log, "Generic =  " + std::to_string(clipped) + "  including"), 1);
    EXPECT_EQ(Count(log, "** MasterCook II =  " + std::to_string(clipped) + " \r\n"), 1);
    EXPECT_EQ(Count(log, "Recipes Converted to Qbook!  " + std::to_string(clipped) + "  "), 1);

    // A second run finds every saved title in the index.
    r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(Out("DUP_1225.26"), start), clipped);
    EXPECT_EQ(Count(Out("OT__1225.26"), start), clipped);
}

}  // namespace
