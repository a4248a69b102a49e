/*
 * Checks WithExtension against a table of DOS paths, comparing each result with a literal name.
 */
#include <gtest/gtest.h>

#include "common/extname.h"

namespace {

TEST(WithExtension, ReplacesOrAddsTheExtensionOfTheFilesOwnName) {
    struct Case { const char* path; const char* ext; const char* want; };
    // The rows include dots in directories, names that begin or end with a dot, and a drive
    // without a directory.
    const Case cases[] = {
        {"C:\\MAIL\\NEWS.TXT", "BAD", "C:\\MAIL\\NEWS.BAD"},
        {"C:\\MAIL.OLD\\NEWS.TXT", "BAD", "C:\\MAIL.OLD\\NEWS.BAD"},
        {"C:\\MAIL.OLD\\NEWS", "BAD", "C:\\MAIL.OLD\\NEWS.BAD"},
        {"C:\\MY.DIR\\BIG", "SPL", "C:\\MY.DIR\\BIG.SPL"},
        {"C:\\MAIL\\BIG.TXT", "SPL", "C:\\MAIL\\BIG.SPL"},
        {"C:\\MAIL\\OLD.SPL", "SPL", "C:\\MAIL\\OLD.SPL"},
        {"C:\\MAIL\\my file.txt", "BAD", "C:\\MAIL\\my file.BAD"},
        {"C:\\MAIL\\.HIDDEN", "BAD", "C:\\MAIL\\.HIDDEN.BAD"},
        {"C:\\MAIL\\NAME.", "BAD", "C:\\MAIL\\NAME.BAD"},
        {"C:NEWS.TXT", "BAD", "C:NEWS.BAD"},
        {"NEWS", "SPL", "NEWS.SPL"},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the path printed tells which row
    // failed.
    for (const Case& c : cases) EXPECT_EQ(gvn::WithExtension(c.path, c.ext), c.want) << c.path;
}

}  // namespace
