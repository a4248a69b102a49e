// The pure helpers behind the listing: positions, entry order, the
// directory an entry leads to, the command line.
#include <gtest/gtest.h>

#include "common/dirlist.h"
#include "picker/picker.h"

TEST(LastIndexOf, Positions) {
    struct { char ch; const char* text; int want; } cases[] = {
        {'\\', "C:\\M\\X.TXT", 5}, {'.', "NODOTS", 0}, {'.', "", 0}, {'A', "A", 1}, {'.', "A.B.C", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(gvn::LastIndexOf(c.ch, c.text), c.want) << c.text;
}

TEST(EntryLess, ComparesAsBlankPaddedBytes) {
    EXPECT_TRUE(gvn::EntryLess("C:\\M\\ ..", "C:\\M\\A .."));   // the parent first
    EXPECT_TRUE(gvn::EntryLess("C:\\M\\A ..", "C:\\M\\A.TXT"));
    EXPECT_TRUE(gvn::EntryLess("C:\\M\\Z.TXT", "C:\\M\\a.txt"));  // byte order, not case-blind
    EXPECT_FALSE(gvn::EntryLess("C:\\M", "C:\\M "));             // trailing blanks do not count
}

TEST(ChangeDirectory, SubdirectoryAndParentEntries) {
    struct { gvn::ListingEntry e; const char* want; } cases[] = {
        {{"C:\\M\\SUB ..", true, false}, "C:\\M\\SUB"},
        {{"C:\\M\\J\\ ..", true, true}, "C:\\M"},
        {{"C:\\M\\ ..", true, true}, "C:"},
        {{"C:\\ ..", true, true}, "C:"},
    };
    for (const auto& c : cases) EXPECT_EQ(gvpick::ChangeDirectory(c.e), c.want) << c.e.path;
}

TEST(ReadCommandLine, FieldsAndSwitchOrder) {
    struct { const char* tail; long long limit, config; const char* sw; } cases[] = {
        {"", 120, 1, "/I"},
        {"/80 /1 /IS", 80, 1, "/IS"},
        {"/1 /2 /ED", 1, 2, "/ED"},
        {"/ 80  /1  /OS", 80, 1, "/OS"},
        {"/80 /0 /ZI ", 80, 1, "/ZI"},
        {"/80 /1 /w", 80, 1, "/W"},
        {"/0 /1 /I", 0, 1, "/I"},
        {"/80 /1", 80, 1, nullptr},
        {"/E", 0, 1, nullptr},  // a switch in the first place is no switch
    };
    for (const auto& c : cases) {
        gvpick::CommandLine cl = gvpick::ReadCommandLine(c.tail);
        EXPECT_EQ(cl.limit, c.limit) << c.tail;
        EXPECT_EQ(cl.config, c.config) << c.tail;
        EXPECT_STREQ(cl.mode ? cl.mode->text : nullptr, c.sw) << c.tail;
    }
}
