// The demo's saved news file and GoldEd save, converted as a new user
// would: configuration 1, every file of its mail directory tagged.
#include "converters/tests/fixture.h"

using namespace convert_test;

namespace {

kit::RunResult InDemo(const kit::TempDir& c, const std::string& program, const std::string& keys) {
    kit::RunOptions o;
    o.program = program;
    o.keys = keys;
    o.drives = "C=" + c.path();
    o.cwd = c / "GVN";
    return kit::Run(o);
}

TEST(Demo, SavedNewsAndGoldEdSaveConvert) {
    kit::TempDir c;
    kit::MakeDirs(c / "GVN");
    ASSERT_EQ(InDemo(c, "gvndemo", "").status, 0);
    // The GoldEd save beside the news file holds no path line: reported,
    // and nothing is written from it.
    auto news = InDemo(c, "gvnews", "1 Ctrl-T End");
    ASSERT_EQ(news.status, 0) << news.err;
    std::string fix = kit::ReadBytes(c / "REC/CFG_1/inet_fix.fix");
    EXPECT_EQ(Count(fix, " BBS: INTERNET ** \r\n"), 2);
    EXPECT_NE(fix.find("From: Dora Evans                   Refer#: 0000\r\n"), std::string::npos);
    EXPECT_NE(fix.find(" * Origin: *** INTERNET ***(<frank@demo.example>)\r\n"), std::string::npos);
    auto pkt = InDemo(c, "gvpkt", "\"Demo Honey Point\" Enter Ctrl-T End Enter");
    ASSERT_EQ(pkt.status, 0) << pkt.err;
    std::string cvt = kit::ReadBytes(c / "GVN_OUT/Gold2qwk.cvt");
    EXPECT_EQ(Count(cvt, " BBS: Demo Honey Point\r\n"), 1);
    EXPECT_NE(cvt.find("From: Helen Irving                 Refer#: 0000\r\n"), std::string::npos);
    EXPECT_NE(cvt.find("MMMMM\r\n\r\n--- GoldED 2.50\r\n * Origin: Demo Honey Point (2:250/100)\r\n\r\n"),
              std::string::npos);
}

}  // namespace
