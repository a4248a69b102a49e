// GVSLOTS end to end: configuration files and destination directories
// written in the test, the binary run headless.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "common/config.h"
#include "tests/kit/kit.h"

namespace {

// Runs gvslots on a temporary drive C and compares the rows of its final screen. A SlotCase gives
// the number of configurations and the destinations that hold a log, hold a crash file or are
// absent; the parameterised test turns it into a configuration file and directories, then presses
// one key. A separate test leaves the configuration file out and expects the early end.
struct SlotCase {
    const char* name;
    int records;
    std::set<int> logs;     // destinations holding a session log
    std::set<int> crashes;  // destinations holding CRASHED
    std::set<int> missing;  // destinations that do not exist
    const char* free_row;   // row 10 from column 32
    const char* crash_row;  // row 18 from column 32
};

class GvSlots : public ::testing::TestWithParam<SlotCase> {
protected:
    kit::TempDir tmp;
    // tmp must stay declared above c, since members are initialised in that order and c is built
    // from it.
    std::string c = tmp / "c";

    kit::RunResult Run(const std::string& keys) {
        kit::RunOptions o;
        o.program = "gvslots";
        o.keys = keys;
        o.drives = "C=" + c;
        o.cwd = c + "/GVN";
        return kit::Run(o);
    }
};

void PrintTo(const SlotCase& sc, std::ostream* os) { *os << sc.name; }

// A row holding `text` from column `col`.
std::string At(int col, const std::string& text) { return std::string(col - 1, ' ') + text; }

// A row that ends before the column gives an empty string, which is how an empty list is expected.
std::string From(const std::string& row, size_t col) {
    return row.size() >= col ? row.substr(col - 1) : "";
}

TEST_P(GvSlots, ListsFreeAndCrashedConfigurations) {
    const SlotCase& sc = GetParam();
    kit::MakeDirs(c + "/GVN");
    std::string cfg;
    for (int r = 1; r <= sc.records; ++r) {
        gvn::ConfigRecord rec;
        rec.DestDir = "C:\\REC\\CFG_" + std::to_string(r);
        cfg += rec.Write();
        // The record is already in the configuration file; just its directory is left out.
        if (sc.missing.count(r)) continue;
        std::string d = c + "/REC/CFG_" + std::to_string(r);
        kit::MakeDirs(d);
        kit::WriteBytes(d + "/MM__1225.26", "other dated files do not count\r\n");
        if (sc.logs.count(r)) kit::WriteBytes(d + "/LOG_1225.26", "\r\n");
        if (sc.crashes.count(r)) kit::WriteBytes(d + "/CRASHED", "CRASH RECOVERING  1\r\n");
    }
    kit::WriteBytes(c + "/GVN/GVN_CFG.CFG", cfg);

    auto r = Run("Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Row(2), At(15, " FREE CONFIGURATIONS / CRASH FILE FINDING UTILITY..."));
    // The program prints a blank after the dash, but the row is compared without trailing blanks.
    EXPECT_EQ(r.Row(9), At(12, "Open configurations (no log file ) ARE #(s) -"));
    EXPECT_EQ(r.Row(17), At(12, "Configurations with CRASH recovery files are #(s) -"));
    EXPECT_EQ(From(r.Row(10), 32), sc.free_row);
    EXPECT_EQ(From(r.Row(18), 32), sc.crash_row);
    EXPECT_EQ(r.Row(23), At(25, "Press ANY key to continue"));
}

// In NineRecords, 5 has no directory and is free, 9 has CRASHED but no log and is in both lists,
// and 1 has both files and is in the crash list alone. TwelveRecords checks two-digit numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, GvSlots,
    ::testing::Values(
        SlotCase{"ThreeRecords", 3, {2}, {3}, {}, " 1,  3", " 3"},
        SlotCase{"NineRecords", 9, {1, 2, 3, 4, 6, 7, 8}, {1, 9}, {5}, " 5,  9", " 1,  9"},
        SlotCase{"TwelveRecords", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12}, {},
                 " 10,  11,  12", " 10,  11,  12"},
        SlotCase{"EmptyFile", 0, {}, {}, {}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GvSlotsNoConfig, ShowsTheTitlesAndEndsWithoutAKey) {
    kit::TempDir tmp;
    kit::MakeDirs(tmp / "c/GVN");
    kit::RunOptions o;
    o.program = "gvslots";
    o.keys = "";  // a key wait would end with status 3
    o.drives = "C=" + (tmp / "c");
    o.cwd = tmp / "c/GVN";
    auto r = kit::Run(o);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.Row(2).find("FREE CONFIGURATIONS / CRASH FILE FINDING UTILITY..."), std::string::npos);
    EXPECT_NE(r.Row(6).find("Checking FOR"), std::string::npos);
    EXPECT_EQ(r.Row(8), At(12, "No GVN_CFG.CFG in C:\\GVN"));
    // An empty row 23 shows that ShowSlots, which writes the key prompt there, was not reached.
    EXPECT_EQ(r.Row(23), "");
}

}  // namespace
