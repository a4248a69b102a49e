// The editor's pure routines on tables of cases: the group scan and its
// paths, the load split of long lines, the area of a message header.
#include <gtest/gtest.h>

#include "editor/amend.h"

using namespace gvn::amend;

struct GroupCase {
    const char* input;
    Group group;
    const char* dir;
    const char* save;
    const char* recovery;
};

TEST(GroupScan, GroupsAndPaths) {
    const GroupCase cases[] = {
        {"C:\\REC\\CFG_1\\ER__0312.95", Group::kErrors, "C:\\REC\\CFG_1\\", "C:\\REC\\CFG_1\\ER_SAVE.GVN",
         "C:\\REC\\CFG_1\\ER__0312.RCV"},
        {"C:\\REC\\CFG_1\\name0312.95", Group::kNames, "C:\\REC\\CFG_1\\", "C:\\REC\\CFG_1\\NAMESAVE.GVN",
         "C:\\REC\\CFG_1\\name0312.RCV"},
        {"C:\\REC\\CFG_1\\ot__0312.95", Group::kOther, "C:\\REC\\CFG_1\\", "C:\\REC\\CFG_1\\ot__0312.SAV",
         "C:\\REC\\CFG_1\\ot__0312.RCV"},
        {"C:\\REC\\CFG_1\\OT__0312.95", Group::kOthers, "C:\\REC\\CFG_1\\", "C:\\REC\\CFG_1\\OTCONVRT.GVN",
         "C:\\REC\\CFG_1\\OT__0312.RCV"},
        {"C:\\MAIL\\MYFILE.TXT", Group::kOther, "C:\\MAIL\\", "C:\\MAIL\\MYFILE.SAV", "C:\\MAIL\\MYFILE.RCV"},
        {"C:\\REC\\QBCONVRT.SAV", Group::kQuikBook, "C:\\REC\\", "C:\\REC\\QBCONVRT.SAV", "C:\\REC\\QBCONVRT.RCV"},
        {"C:\\REC\\WEEDSAVE.GVN", Group::kWeed, "C:\\REC\\", "C:\\REC\\WEEDSAVE.GVN", "C:\\REC\\WEEDSAVE.RCV"},
        {"C:\\REC\\CVER0312.95", Group::kConvert, "C:\\REC\\", "C:\\REC\\ER_SAVE.GVN", "C:\\REC\\CVER0312.RCV"},
        {"C:\\REC\\Free1225.26", Group::kFree, "C:\\REC\\", "C:\\REC\\FREESAVE.GVN", "C:\\REC\\Free1225.RCV"},
        // A group word inside a name: the outputs stay in the file's own directory.
        {"C:\\MAIL\\MYQBFILE.TXT", Group::kQuikBook, "C:\\MAIL\\", "C:\\MAIL\\QBCONVRT.SAV",
         "C:\\MAIL\\MYQBFILE.RCV"},
        // Short names stay in their directory; a dotless name gets its extension.
        {"C:\\REC\\AB.TXT", Group::kOther, "C:\\REC\\", "C:\\REC\\AB.SAV", "C:\\REC\\AB.RCV"},
        {"C:\\REC\\A", Group::kOther, "C:\\REC\\", "C:\\REC\\A.SAV", "C:\\REC\\A.RCV"},
        {"C:\\REC\\ER__LIST", Group::kErrors, "C:\\REC\\", "C:\\REC\\ER_SAVE.GVN", "C:\\REC\\ER__LIST.RCV"},
        // A "." in a directory name is not the name's extension.
        {"C:\\R.X\\MYFILE", Group::kOther, "C:\\R.X\\", "C:\\R.X\\MYFILE.SAV", "C:\\R.X\\MYFILE.RCV"},
        // The group word nearest the end wins.
        {"C:\\REC\\OTWEED1225.26", Group::kWeed, "C:\\REC\\", "C:\\REC\\WEEDSAVE.GVN",
         "C:\\REC\\OTWEED1225.RCV"},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.input);
        InputNames n = GroupScan(c.input);
        EXPECT_EQ(int(n.group), int(c.group));
        EXPECT_EQ(n.input_dir, c.dir);
        EXPECT_EQ(n.save, c.save);
        EXPECT_EQ(n.recovery, c.recovery);
    }
}

TEST(SplitAtLoad, LongLinesAreCutWithoutLosingText) {
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
                              "omicron pi rho sigma";  // 92 characters
    struct Case {
        std::string line;
        int length;
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {"short line", 78, {"short line"}},
        {std::string(80, 'x'), 78, {std::string(80, 'x')}},
        {std::string(200, 'x'), 78, {std::string(80, 'x'), std::string(80, 'x'), std::string(40, 'x')}},
        {words, 78,
         {"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi",
          "omicron pi rho sigma"}},
        {words, 60,
         {"alpha beta gamma delta epsilon zeta eta theta iota kappa",
          "lambda mu nu xi omicron pi rho sigma"}},
        // Rules of box characters over 80 columns become blanks.
        {"Area: COOKING " + std::string(80, '\xC4'), 78, {"Area: COOKING"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitAtLoad(c.line, c.length), c.out);
    }
}

TEST(AreaOfLine, AreaEndsAtFiveBlanksARuleOrTheLineEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"  Area: COOKING          (1:2/3)", " COOKING"},
        {"  Area: COOKING \xC4\xC4\xC4 x", " COOKING"},
        {"  Area: COOKING", " COOKING"},          // neither: to the end of the line
        {"  Area: A B C  D", " A B C  D"},
        {"  Area: ", ""},
    };
    for (const auto& [line, area] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(AreaOfLine(line), area);
    }
}
