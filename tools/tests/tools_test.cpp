// The stand-ins for outside programs: the record sort utility and the
// directory viewer, run as binaries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <string>
#include <vector>

#include "tests/kit/kit.h"
#include "tests/kit/pty.h"

namespace {

// Runs the record sort, the directory viewer and the archiver commands as real programs and judges
// them by exit status, screen text and the files they leave. RunTool makes a temporary directory
// the drive C:, so C:\IN.IDX on a command line is IN.IDX in that directory. Recs builds the sort
// files: each text is padded with blanks, or cut, to 61 bytes and joined without a separator, so
// four records make 244 bytes. The pager and unzip cap tests set up their own runs, which need a
// terminal or limits that RunTool does not offer.
std::string Recs(const std::vector<std::string>& texts, size_t len = 61) {
    std::string out;
    for (std::string t : texts) {
        t.resize(len, ' ');
        out += t;
    }
    return out;
}

kit::RunResult RunTool(const kit::TempDir& tmp, const std::string& program, const std::string& tail,
                       const std::string& keys = "") {
    kit::RunOptions o;
    o.program = program;
    o.tail = tail;
    o.keys = keys;
    o.drives = "C=" + tmp.path();
    o.cwd = tmp.path();
    return kit::Run(o);
}

TEST(Rpsort, SortsFixedRecordsOnTheKeyColumns) {
    // The key /+3:59 runs from column 3 to column 61 and leaves out the first two letters, so
    // QBAPPLE and CCAPPLE have equal keys. With /+1:2 only those two letters count, which gives
    // CC, GN, MM, QB.
    const std::string in = Recs({"MMZEBRA", "QBAPPLE", "GNMANGO", "CCAPPLE"});
    struct Case {
        const char* switches;
        std::string out;
    } cases[] = {
        {"/Q/D /f61 /+3:59", Recs({"QBAPPLE", "CCAPPLE", "GNMANGO", "MMZEBRA"})},  // stable
        {"/Q /f61 /+3:59", Recs({"QBAPPLE", "GNMANGO", "MMZEBRA"})},  // first of equal keys only
        {"/Q/D/R /F61 /+3:59", Recs({"MMZEBRA", "GNMANGO", "QBAPPLE", "CCAPPLE"})},
        {"/Q/D /f61 /+1:2", Recs({"CCAPPLE", "GNMANGO", "MMZEBRA", "QBAPPLE"})},
    };
    // Under /R equal keys still keep their input order, QBAPPLE before CCAPPLE: the comparison is
    // turned round, not the finished list.
    for (const Case& c : cases) {
        kit::TempDir tmp;
        kit::WriteBytes(tmp / "IN.IDX", in);
        // The blanks after the output name must not count as a third file name.
        const kit::RunResult r =
            RunTool(tmp, "rpsort", std::string(" ") + c.switches + " C:\\IN.IDX C:\\OUT.SRT  ");
        EXPECT_EQ(r.status, 0) << c.switches;
        EXPECT_EQ(kit::ReadBytes(tmp / "OUT.SRT"), c.out) << c.switches;
        EXPECT_EQ(kit::ReadBytes(tmp / "IN.IDX"), in);
    }
}

// The partial record makes 61 + 2 = 63 bytes, and 63 % 61 leaves 2, so it is refused before
// sorting. Key column 0 is refused because columns count from 1.
TEST(Rpsort, RefusesBadInputAndWritesNothing) {
    struct Case {
        const char* name;
        std::string input;  // empty: no input file
        const char* switches;
    } cases[] = {
        {"partial record", Recs({"QBAPPLE"}) + "QB", "/Q/D /f61 /+3:59"},
        {"missing input", "", "/Q/D /f61 /+3:59"},
        {"unknown switch", Recs({"QBAPPLE"}), "/Q/X /f61"},
        {"bad key", Recs({"QBAPPLE"}), "/Q /f61 /+0:5"},
    };
    for (const Case& c : cases) {
        kit::TempDir tmp;
        if (!c.input.empty()) kit::WriteBytes(tmp / "IN.IDX", c.input);
        const kit::RunResult r =
            RunTool(tmp, "rpsort", std::string(" ") + c.switches + " C:\\IN.IDX C:\\OUT.SRT");
        EXPECT_NE(r.status, 0) << c.name;
        EXPECT_FALSE(kit::PathExists(tmp / "OUT.SRT")) << c.name;
        // Failures are printed even under /Q, which silences only the report of a finished sort.
        EXPECT_NE(r.screen.find("RPSORT: "), std::string::npos) << c.name;
    }
}

TEST(List, HeadlessShowsTheDirectoryInItsOwnPagedView) {
    kit::TempDir tmp;
    kit::MakeDirs(tmp / "REC/SUB");
    kit::WriteBytes(tmp / "REC/IMPORTED.IDX", std::string(122, 'x'));
    // Counting from 100 keeps the names at three digits, F100 to F129, so they sort in number
    // order and come before IMPORTED.IDX, which falls on the second page.
    for (int i = 0; i < 30; ++i) kit::WriteBytes(tmp / ("REC/F" + std::to_string(100 + i) + ".TXT"), "y");
    kit::RunResult r = RunTool(tmp, "list", " C:\\REC", "Esc");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Row(1), " Directory of C:\\REC");
    EXPECT_NE(r.screen.find("F100.TXT"), std::string::npos);
    EXPECT_NE(r.Row(24).find("LIST C:\\REC"), std::string::npos);

    r = RunTool(tmp, "list", " C:\\REC", "PgDn Esc");  // the rest on the next page
    EXPECT_NE(r.screen.find("IMPORTED.IDX"), std::string::npos);
    // The 30 small files and IMPORTED.IDX make 31, and 30 * 1 + 122 = 152 bytes; the subdirectory
    // adds to neither number.
    EXPECT_NE(r.screen.find("31 file(s) 152 bytes"), std::string::npos);
    EXPECT_EQ(r.screen.find("F100.TXT"), std::string::npos);
}

TEST(List, MissingDirectoryIsSaid) {
    kit::TempDir tmp;
    const kit::RunResult r = RunTool(tmp, "list", " C:\\NOWHERE");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.screen.find("LIST: directory not found - C:\\NOWHERE"), std::string::npos);
}

}  // namespace

// In a terminal the listing goes to less, whose prompt names the DOS
// directory and the way out, never the temporary file behind it.
TEST(List, PagerGetsTheDosNameAsItsPrompt) {
    kit::TempDir tmp;
    kit::MakeDirs(tmp / "REC");
    kit::MakeDirs(tmp / "fake");
    // This script takes the place of less and writes each argument it gets on a line of its own to
    // the file args beside itself.
    kit::WriteBytes(tmp / "fake/less", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n");
    std::filesystem::permissions(tmp / "fake/less", std::filesystem::perms::owner_all);
    // Copied into a string before setenv, since the pointer from getenv may not survive the
    // change; the copy also restores PATH afterwards.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    ::setenv("PATH", (tmp / "fake" + ":" + path).c_str(), 1);
    ::unsetenv("PAGER");
    {
        kit::PtyProgram p("list", {"C:\\REC"}, tmp.path());
        EXPECT_EQ(p.WaitExit(), 0);
    }
    ::setenv("PATH", path.c_str(), 1);
    const std::string args = kit::ReadBytes(tmp / "fake/args");
    EXPECT_EQ(args.substr(0, args.rfind("-P")), "-c\n-~\n");
    // Colon and backslash have meanings of their own in a less prompt, so C:\REC has to arrive as
    // C\:\\REC.
    EXPECT_NE(args.find("-P LIST C\\:\\\\REC - Space next page, b back, q to return \n"), std::string::npos) << args;
    EXPECT_EQ(args.find(tmp.path() + "\n-P"), std::string::npos);
}

namespace {

// The archiver commands: paths mapped, names without directories, an
// archive that exists refused, the real status returned.
TEST(Archivers, PkzipMakesATestedArchiveOnceAndPkunzipExtractsItFlat) {
    kit::TempDir tmp;
    kit::MakeDirs(tmp / "W");
    kit::WriteBytes(tmp / "W/VOL.001", "volume\r\n");
    kit::WriteBytes(tmp / "W/PIECE", "piece\r\n");
    auto r = RunTool(tmp, "pkzip", " C:\\Z.ZIP C:\\W\\VOL.001 C:\\W\\PIECE");
    ASSERT_EQ(r.status, 0) << r.screen;
    EXPECT_NE(r.screen.find("Tested OK: C:\\Z.ZIP"), std::string::npos) << r.screen;
    const std::string made = kit::ReadBytes(tmp / "Z.ZIP");

    // Never added to: the archive stays as it was.
    kit::WriteBytes(tmp / "W/OTHER", "other\r\n");
    r = RunTool(tmp, "pkzip", " C:\\Z.ZIP C:\\W\\OTHER");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.screen.find("C:\\Z.ZIP exists already - not added to"), std::string::npos) << r.screen;
    EXPECT_EQ(kit::ReadBytes(tmp / "Z.ZIP"), made);
    // PKZIP looks for its input files before it starts zip, so a missing one leaves no archive
    // behind.
    EXPECT_NE(RunTool(tmp, "pkzip", " C:\\Y.ZIP C:\\W\\MISSING").status, 0);
    EXPECT_FALSE(kit::PathExists(tmp / "Y.ZIP"));

    r = RunTool(tmp, "pkunzip", "  C:\\Z.ZIP C:\\OUT");
    ASSERT_EQ(r.status, 0) << r.screen;
    EXPECT_EQ(kit::ListDir(tmp / "OUT"), (std::vector<std::string>{"PIECE", "VOL.001"}));
    EXPECT_EQ(kit::ReadBytes(tmp / "OUT/PIECE"), "piece\r\n");
    EXPECT_EQ(RunTool(tmp, "pkunzip", " C:\\Z.ZIP").status, 2);  // a directory is needed
}

}  // namespace

namespace {

// An entry whose headers claim 10 bytes and that unpacks to 5000, on a disk
// that is full at 3000 bytes a file: unzip is stopped at the cap of 1000,
// before the disk fills, and the archive is refused whole.
TEST(Archivers, PkunzipStopsAnEntryThatUnpacksPastItsListingAtTheCap) {
    kit::TempDir tmp;
    // The script writes 10 over the unpacked size of LIAR.TXT in both places a ZIP keeps it, the
    // local header and the central directory. The name is compared first, so RECIPE.TXT keeps its
    // true size.
    kit::WriteBytes(tmp / "make.py", R"(import struct, zipfile
z = zipfile.ZipFile('LIE.ZIP', 'w', zipfile.ZIP_DEFLATED)
z.writestr('RECIPE.TXT', 'Recipe\r\n')
z.writestr('LIAR.TXT', b'x' * 5000)
z.close()
b = bytearray(open('LIE.ZIP', 'rb').read())
for sig, size_at, name_at in ((b'PK\x03\x04', 22, 30), (b'PK\x01\x02', 24, 46)):
    at = b.find(sig)
    while at >= 0:
        if b[at + name_at:at + name_at + 8] == b'LIAR.TXT':
            struct.pack_into('<I', b, at + size_at, 10)
        at = b.find(sig, at + 4)
open('LIE.ZIP', 'wb').write(b)
)");
    ASSERT_EQ(kit::RunTool({"python3", tmp / "make.py"}, tmp.path()), 0);
    kit::RunOptions o;
    o.program = "pkunzip";
    o.tail = " C:\\LIE.ZIP C:\\OUT";
    o.drives = "C=" + tmp.path();
    o.cwd = tmp.path();
    // The cap has to lie below the file limit, 1000 < 3000 < 5000, or the limit would stop the
    // write first and the cap would go untested.
    o.env = {{"GVN_UNZIP_MAX", "1000"}};
    o.file_limit = 3000;
    const kit::RunResult r = kit::Run(o);
    EXPECT_EQ(r.status, 3) << r.screen;
    EXPECT_NE(r.screen.find("PKUNZIP: refused: an entry unpacked to more than its listing said"), std::string::npos)
        << r.screen;
    // RECIPE.TXT has a true size and still must not be left behind.
    EXPECT_EQ(kit::ListDir(tmp / "OUT"), std::vector<std::string>{});
}

}  // namespace
