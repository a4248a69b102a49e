// Real recipes in GoldEd saves: converted by gvpkt, clipped by gvreap.
#include "converters/tests/realmail.h"

using namespace convert_test;

namespace {

TEST_F(RealMail, GoldEdSavesEveryRecipeClippedUnderItsOwnPoster) {
    GVN_NEED_SHARED();
    kit::WriteBytes(t / "M/SAVE1.TXT", Text(GoldEdFile(recipes, 0, half)));
    kit::WriteBytes(t / "M/SAVE2.TXT", Text(GoldEdFile(recipes, half, recipes.size())));
    WriteConfigs({Config("C:\\M", "C:\\REC"), Config("C:\\WORK", "C:\\OUT")});
    auto pkt = RunProgram("gvpkt", "Enter Ctrl-T End Enter");
    ASSERT_EQ(pkt.status, 0) << pkt.err;
    ExpectEveryRecipeClipped();
}

}  // namespace
