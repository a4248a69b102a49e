/*
 * Runs the menu and the demo maker as whole programs on a temporary drive C:, then checks exit
 * status, captured screen text and files made. Keys are scripted ahead, and one script feeds both
 * the menu and the program it starts, so their order must follow the control passing between them.
 */
#include <gtest/gtest.h>

#include "tests/kit/kit.h"

namespace {

// A run of `program` in C:\GVN of a fresh drive.
kit::RunOptions InHome(const kit::TempDir& c, const std::string& program) {
    kit::MakeDirs(c / "GVN");
    kit::RunOptions o;
    o.program = program;
    o.drives = "C=" + c.path();
    o.cwd = c / "GVN";
    return o;
}

TEST(Gvn, ListsTheProgramsAndStartsTheChosenOne) {
    kit::TempDir c;
    kit::RunOptions o = InHome(c, "gvn");
    o.keys = "h x Esc";  // GVFAULT, its key, leave
    o.screen_log = true;
    auto r = kit::Run(o);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("(A) GVREAP"), std::string::npos);
    // The three blanks are the menu's padding of a seven-letter name to 10 columns.
    EXPECT_NE(r.screen_log.find("(H) GVFAULT   Show the text of a run-time error number"), std::string::npos);
    EXPECT_NE(r.screen_log.find("Type GVFAULT and the Tarnic Error number"), std::string::npos);
    EXPECT_NE(r.screen_log.find("Home: C:\\GVN"), std::string::npos);
    EXPECT_NE(r.screen_log.find("╔═══"), std::string::npos);
}

TEST(Gvn, DemoConfigurationIsMade) {
    kit::TempDir c;
    auto r = kit::Run(InHome(c, "gvndemo"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kit::ReadBytes(c / "GVN/GVN_CFG.CFG").size(), 388u);
    EXPECT_TRUE(kit::PathExists(c / "REC/CFG_1"));
    EXPECT_TRUE(kit::PathExists(c / "MAIL"));
    // The demo maker writes two words into this list, 80 bytes together.
    EXPECT_EQ(kit::ReadBytes(c / "GVN/WEEDS/Keys_Out.IDX").size(), 80u);
    // The import tools' demo: a title list and a QuikBook archive.
    EXPECT_NE(kit::ReadBytes(c / "MM/TLINDEX.TXT").find("        Lentil Soup ....."), std::string::npos);
    EXPECT_TRUE(kit::PathExists(c / "QBOOK/archive/QBDEMO.ZIP"));
}

TEST(Gvn, TitleItemStartsGvtitleOnConfiguration1) {
    kit::TempDir c;
    // The configuration must exist on the same drive before the menu runs, since the expected
    // prompt names its destination directory.
    ASSERT_EQ(kit::Run(InHome(c, "gvndemo")).status, 0);
    kit::RunOptions o = InHome(c, "gvn");
    o.keys = "i n Esc Esc";  // GVTITLE, keep the index, leave it, leave
    o.screen_log = true;
    auto r = kit::Run(o);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen_log.find("Kill fileC:\\REC\\CFG_1\\IMPORTED.IDX? Y / anykey"), std::string::npos);
}

}  // namespace
