// ListFiles: names of a DOS pattern's entries; nothing found keeps the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/dirlist.h"
#include "tests/kit/kit.h"

namespace host::detail {
void InitDos();
}

namespace {

// A C: drive with two archives of different case, a text file and a sub-directory in A, next to a
// directory with nothing in it.
class ListFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::MakeDirs(c / "A/SUB");
        kit::MakeDirs(c / "EMPTY");
        kit::WriteBytes(c / "A/ONE.ZIP", "1");
        kit::WriteBytes(c / "A/two.zip", "2");
        kit::WriteBytes(c / "A/NOTE.TXT", "3");
        ::setenv("GVN_DRIVES", ("C=" + c.path()).c_str(), 1);
        std::filesystem::current_path(c.path());
        // Comes last, when the drive map and the current directory are already set.
        host::detail::InitDos();
    }
    // Leaves the temporary directory before `c` is destroyed.
    void TearDown() override { std::filesystem::current_path("/"); }
    kit::TempDir c;
};

TEST_F(ListFilesTest, NamesByAttributeAndTheOldListKeptWhenNothingMatches) {
    struct Case {
        const char* pattern;
        int attribute;
        std::vector<std::string> want;
    };
    // Serves both as the starting list and as the expected result of a search that finds nothing,
    // so a list cleared too early fails the test.
    const std::vector<std::string> old{"OLD1", "OLD2"};
    // "two.zip" matches *.ZIP and keeps its spelling. The same pattern gives only files with 32
    // and only SUB with 16.
    const Case cases[] = {
        {"C:\\A\\*.ZIP", 32, {"ONE.ZIP", "two.zip"}},
        {"C:\\A\\*.*", 32, {"NOTE.TXT", "ONE.ZIP", "two.zip"}},
        {"C:\\A\\*.*", 16, {"SUB"}},
        {"C:\\A\\*.*", 7, old},            // an attribute that takes nothing
        {"C:\\A\\*.DOC", 32, old},         // no match: the list as it was
        {"C:\\EMPTY\\*.*", 32, old},
        {"C:\\EMPTY\\*.*", 16, old},       // only "." and ".."
        {"C:\\MISSING\\*.*", 32, old},
    };
    for (const Case& k : cases) {
        // Each case starts from a fresh copy, so no result carries over.
        std::vector<std::string> names = old;
        gvn::ListFiles(k.pattern, names, k.attribute);
        EXPECT_EQ(names, k.want) << k.pattern << " " << k.attribute;
    }
}

}  // namespace
