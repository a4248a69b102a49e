/*
 * Runs the error display as a separate program and compares whole screen rows with the expected
 * text. A helper starts it with a command tail and a key to end its wait; the last test starts it
 * through a probe program instead, to see it draw over a painted screen. Expected rows carry their
 * leading blanks but no trailing ones, because rows come back right-trimmed.
 */
#include <gtest/gtest.h>

#include "tests/kit/kit.h"

namespace {

kit::RunResult Fault(const std::string& tail, const std::string& keys = "x") {
    kit::RunOptions o;
    o.program = "gvfault";
    o.tail = tail;
    o.keys = keys;
    return kit::Run(o);
}

// The printed text ends with a blank in column 80, which the trimmed row lacks.
const std::string kUsage1 = "    A Tarnic ERROR occured.Type GVFAULT and the Tarnic Error number. An example";
const std::string kUsage2 = "                   C:\\> GVFAULT 16Press any key to continue";

TEST(Gvfault, ShowsTheTextOfTheRoundedNumber) {
    // Covers both directions of rounding a half, two gaps in the table and its last entry.
    struct Case { const char* tail; const char* row23; } cases[] = {
        {" 53", "    A Tarnic ERROR occured. Error #  53  is A File not found"},
        {"2.5", "    A Tarnic ERROR occured. Error #  2  is A Syntax error"},
        {"3.5", "    A Tarnic ERROR occured. Error #  4  is A Out of data"},
        {"15", "    A Tarnic ERROR occured. Error #  15  is A *** Undocumented error"},
        {"60", "    A Tarnic ERROR occured. Error #  60  is A *** Undocumented error"},
        {"76", "    A Tarnic ERROR occured. Error #  76  is A path file name"},
    };
    for (const auto& c : cases) {
        auto r = Fault(c.tail);
        EXPECT_EQ(r.status, 0) << c.tail << r.err;
        EXPECT_EQ(r.Row(23), c.row23) << c.tail;
        EXPECT_EQ(r.Row(24), std::string(34, ' ') + "Press any key to continue") << c.tail;
    }
}

TEST(Gvfault, AboveTheTableTheLongTextWrapsAndScrolls) {
    auto r = Fault("77");
    // Row 22 instead of 23, because the wrapped text and its newline scrolled the screen once.
    EXPECT_EQ(r.Row(22), "    A Tarnic ERROR occured. Error #  77  is A Undocumented error ** ABOVE legal");
    EXPECT_EQ(r.Row(23), "range");
    EXPECT_EQ(r.Row(24), std::string(34, ' ') + "Press any key to continue");
}

TEST(Gvfault, NoNumberGivesTheUsageLines) {
    // The last tail fails the 16-bit check; the others give zero or a negative number.
    for (const char* tail : {"", "0", "abc", "-1", "99999999"}) {
        auto r = Fault(tail);
        EXPECT_EQ(r.status, 0) << tail;
        EXPECT_EQ(r.Row(23), kUsage1) << tail;
        EXPECT_EQ(r.Row(24), kUsage2) << tail;
    }
}

TEST(Gvfault, WritesOverTheCallersScreenAndWaitsForAKey) {
    kit::RunOptions o;
    o.program = "hostprobe";
    o.tail = "paint run gvfault  61";
    o.keys = "";
    auto r = kit::Run(o);
    EXPECT_EQ(r.out, "run status 3\n");  // its wait found no key
    EXPECT_EQ(r.Row(1), std::string(80, 'A'));
    // Columns 1-4 and the rest of the row keep the caller's letters, since nothing clears the
    // screen or the line.
    EXPECT_EQ(r.Row(23), "WWWWA Tarnic ERROR occured. Error #  61  is A Disk FullWWWWWWWWWWWWWWWWWWWWWWWWW");
    EXPECT_EQ(r.Row(24), "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXPress any key to continueXXXXXXXXXXXXXXXXXXXXX");

    o.keys = "Enter";
    r = kit::Run(o);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "run status 0\n");
}

}  // namespace
