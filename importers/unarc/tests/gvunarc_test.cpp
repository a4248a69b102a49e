// GVUNARC end to end: archives made here with the real zip, extracted by
// pkunzip (Info-ZIP unzip), the directory maker run for real.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/config.h"
#include "tests/kit/kit.h"
#include "tests/kit/pty.h"

namespace fs = std::filesystem;

namespace {

std::string Text(const std::vector<std::string>& lines) { return kit::CrLfText(lines); }

// One export block as written at the fixed clock.
std::string Block(const std::vector<std::string>& lines, const std::string& time = "10:00:00") {
    std::vector<std::string> all = {"-Begin Recipe Export- On 12-31-2026 @ " + time, ""};
    all.insert(all.end(), lines.begin(), lines.end());
    all.push_back("");
    all.push_back("-End Recipe Export-");
    return Text(all);
}

int Count(const std::string& hay, const std::string& needle) { return kit::CountOf(hay, needle); }

using Files = std::map<std::string, std::string>;  // name -> bytes, in name order

// "RECIP007.TXT": the number in three digits at least.
std::string RecipName(size_t i, const std::string& ext = ".TXT") {
    const std::string n = std::to_string(i);
    return "RECIP" + std::string(n.size() < 3 ? 3 - n.size() : 0, '0') + n + ext;
}

// Ten small recipe files RECIP<from>.. as one archive's contents.
Files Recipes(int from, int n = 10) {
    Files f;
    for (int i = from; i < from + n; ++i)
        f[RecipName(size_t(i))] = Text({"Recipe " + std::to_string(i), "1 cup water"});
    return f;
}

std::string Blocks(const Files& f, const std::string& time) {
    std::string out;
    for (const auto& [name, bytes] : f) out += Block({bytes.substr(0, bytes.find("\r\n")), "1 cup water"}, time);
    return out;
}

class GvUnarc : public ::testing::Test {
protected:
    kit::TempDir tmp;
    std::string c = tmp / "c";
    std::string arc = c + "/QBOOK/archive";

    void SetUp() override {
        kit::MakeDirs(c + "/GVN");
        kit::MakeDirs(arc);
        kit::MakeDirs(c + "/WORK");
        gvn::ConfigRecord r;
        r.WorkDir = "C:\\WORK";
        r.QBookDir = "C:\\QBOOK";
        r.DestDir = "C:\\REC";
        kit::WriteBytes(c + "/GVN/GVN_CFG.CFG", r.Write());
    }
    // An archive made by the real zip from the files given.
    void Zip(const std::string& name, const Files& files, const std::vector<std::string>& flags = {}) {
        const std::string stage = tmp / ("stage_" + name);
        kit::MakeDirs(stage);
        std::vector<std::string> cmd = {"zip", "-q"};
        cmd.insert(cmd.end(), flags.begin(), flags.end());
        cmd.push_back(arc + "/" + name);
        for (const auto& [n, bytes] : files) {
            kit::WriteBytes(stage + "/" + n, bytes);
            cmd.push_back(n);
        }
        ASSERT_EQ(kit::RunTool(cmd, stage), 0) << name;
    }
    // An archive made by a Python script run in the archive directory,
    // with `zipfile` imported.
    void Python(const std::string& script) {
        const std::string file = tmp / "make.py";
        kit::WriteBytes(file, "import zipfile, os, warnings\nwarnings.simplefilter('ignore')\n"
                              "os.chdir('" + arc + "')\n" + script);
        ASSERT_EQ(kit::RunTool({"python3", file}), 0) << script;
    }
    // `file_limit` > 0: no file grows past it (a full disk).
    kit::RunResult Run(const std::string& keys, const std::map<std::string, std::string>& env = {},
                       long long file_limit = 0) {
        kit::RunOptions o;
        o.file_limit = file_limit;
        o.program = "gvunarc";
        o.keys = keys;
        o.drives = "C=" + c;
        o.cwd = c + "/GVN";
        o.clock = "2026-12-31 10:00:00";
        o.env = env;
        o.screen_log = true;
        return kit::Run(o);
    }
    std::string Export() {
        const std::string p = c + "/WORK/DATA/QBEXPORT.TXT";
        return kit::PathExists(p) ? kit::ReadBytes(p) : "";
    }
    std::string LogFile() {
        const std::string p = c + "/WORK/DATA/LOGFILE.LOG";
        return kit::PathExists(p) ? kit::ReadBytes(p) : "";
    }
};

TEST_F(GvUnarc, DefaultDirectoryEachArchivesFilesExportedOnceAndASecondRunAppendsAgain) {
    // A: the edge-case recipe, a file not named RECIP*, eight more recipes.
    Files a = Recipes(2, 8);
    a["RECIP001.TXT"] = Text({"Apple Pie", "2 c flour", "1 c sugar", "-   ", "", "", ""});
    a["NOTE.TXT"] = Text({"A note"});
    // An error record kept in the data base is not exported.
    a["RECIP000.TXT"] = Text({"-@-Start Error", "Bad Soup", "-@-End Error"});
    Zip("A.ZIP", a);
    // B: a recipe run into the next one, and a block of 700 lines.
    Files b = Recipes(12, 8);
    b["RECIP010.TXT"] = Text({"First Part", "Posted On: 12-01-96", "junk", "-begin recipe export- x",
                              "dropped", "Second Part", "more"});
    std::vector<std::string> big;
    for (int i = 1; i <= 700; ++i) big.push_back("line " + std::to_string(i));
    b["RECIP011.TXT"] = Text(big);
    // Marks before a recipe run into the next: that block end writes
    // nothing and its lines go out with the next block.
    b["RECIP020.TXT"] = Text({"-@-Start Error", "Bad Part", "-@-End Error", "posted on: x", "junk",
                              "-Begin Recipe Export-", "dropped", "Good Part", "  ", ""});
    // Lines longer than any read: one that starts as a "-" line, and a "-"
    // line; a "posted on:" across two reads.
    const std::string dashed = "-" + std::string(70000, ' ') + "tail";
    const std::string posted = std::string(65530, 'a') + "posted on:" + std::string(10, 'b');
    b["RECIP021.TXT"] = "Long Soup\r" + dashed + "\n-" + std::string(70000, ' ') + "\r\n" + posted +
                        "\r\n-begin recipe export-\r\ndropped\r\nLast";
    Zip("b.zip", b);

    auto r = Run("Enter Enter Enter");
    ASSERT_EQ(r.status, 0) << r.err << r.screen;
    std::string want = Block({"A note"}) + Block({"Apple Pie", "2 c flour", "1 c sugar"});
    for (int i = 2; i <= 9; ++i) want += Block({"Recipe " + std::to_string(i), "1 cup water"});
    want += Block({"First Part", "Posted On: 12-01-96"}) + Block({"Second Part", "more"}) + Block(big);
    for (int i = 12; i <= 19; ++i) want += Block({"Recipe " + std::to_string(i), "1 cup water"});
    want += Block({"-@-Start Error", "Bad Part", "-@-End Error", "posted on: x",
                   "-Begin Recipe Export- On 12-31-2026 @ 10:00:00", "", "Good Part"});
    want += Block({"Long Soup", dashed, posted}) + Block({"Last"});
    EXPECT_EQ(Export(), want);
    EXPECT_EQ(LogFile(), Text({"#   1  UNZIPPING C:\\QBOOK\\archive\\A.ZIP",
                               "#   2  UNZIPPING C:\\QBOOK\\archive\\b.zip"}));
    EXPECT_TRUE(kit::ListDir(c + "/WORK/TMP").empty());
    EXPECT_FALSE(kit::PathExists(c + "/WORK/ZIPS.lst"));
    EXPECT_FALSE(kit::PathExists(c + "/WORK/Files.lst"));
    EXPECT_NE(r.screen.find("The whole QBook data base has been exported to"), std::string::npos) << r.screen;
    EXPECT_NE(r.screen.find("See logfile C:\\WORK\\DATA\\LOGFILE.LOG for names of  2 zips processed"),
              std::string::npos);
    EXPECT_NE(r.screen_log.find("As DEFAULT: C:\\QBOOK\\archive"), std::string::npos);

    r = Run("Enter Enter Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Export(), want + want);
}

TEST_F(GvUnarc, ANineFileArchiveEndsTheRunAfterItsLogLine) {
    Zip("A.ZIP", Recipes(1, 9));
    Zip("B.ZIP", Recipes(20));
    auto r = Run("Enter Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen.find(" 9 OR  No files in the input directory"), std::string::npos) << r.screen;
    EXPECT_EQ(LogFile(), Text({"#   1  UNZIPPING C:\\QBOOK\\archive\\A.ZIP"}));
    EXPECT_EQ(Export(), "");
    EXPECT_TRUE(kit::ListDir(c + "/WORK/TMP").empty());
}

TEST_F(GvUnarc, BadArchivesAreLoggedShownAndPassedOverAndTheRestIsExported) {
    // Entries that point outside the directory, made by hand.
    const char* bad_names[] = {"../../EVIL.TXT", "/EVIL.TXT", "C:\\EVIL.TXT", "..\\EVIL.TXT"};
    for (int i = 0; i < 4; ++i) {
        Files f = Recipes(1);
        Zip("BAD" + std::to_string(i) + ".ZIP", f);
        const std::string py = "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1], 'a'); "
                               "z.writestr(sys.argv[2], 'x'); z.close()";
        ASSERT_EQ(kit::RunTool({"python3", "-c", py, arc + "/BAD" + std::to_string(i) + ".ZIP", bad_names[i]}), 0);
    }
    // A link, stored as a link.
    const std::string stage = tmp / "stage_link";
    kit::MakeDirs(stage);
    fs::create_symlink(c + "/EVIL.TXT", stage + "/LINK.TXT");
    Zip("BAD4.ZIP", Recipes(1));
    ASSERT_EQ(kit::RunTool({"zip", "-q", "-y", arc + "/BAD4.ZIP", "LINK.TXT"}, stage), 0);
    // A damaged archive, and one whose name holds a blank.
    Zip("GOOD.ZIP", Recipes(1));
    kit::WriteBytes(arc + "/TRUNC.ZIP", kit::ReadBytes(arc + "/GOOD.ZIP").substr(0, 300));
    fs::copy_file(arc + "/GOOD.ZIP", arc + "/MY ARC.ZIP");

    auto r = Run("Enter Enter Pause:5 Pause:5 Pause:5 Pause:5 Pause:5 Pause:5 Enter");
    ASSERT_EQ(r.status, 0) << r.err << r.screen;
    EXPECT_EQ(Export(), Blocks(Recipes(1), "10:00:25"));  // after five failures, 5 seconds each
    for (const auto& e : fs::recursive_directory_iterator(tmp.path()))
        EXPECT_EQ(e.path().filename().string().find("EVIL"), std::string::npos) << e.path();
    const std::string log = LogFile();
    EXPECT_NE(log.find("Passed over C:\\QBOOK\\archive\\MY ARC.ZIP - its path is too long or holds a blank"),
              std::string::npos) << log;
    for (const char* n : {"BAD0", "BAD1", "BAD2", "BAD3", "BAD4", "TRUNC"})
        EXPECT_NE(log.find(std::string(" FAILED C:\\QBOOK\\archive\\") + n + ".ZIP - archiver status"),
                  std::string::npos) << n << "\n" << log;
    EXPECT_NE(r.screen_log.find("refused: the entry ../../EVIL.TXT points outside C:\\WORK\\TMP"),
              std::string::npos);
    // The archiver's page speaks DOS names, the damaged archive's too.
    EXPECT_NE(r.screen_log.find("C:\\QBOOK\\archive\\TRUNC.ZIP"), std::string::npos) << r.screen_log;
    EXPECT_EQ(r.screen_log.find(tmp.path()), std::string::npos) << r.screen_log;
    EXPECT_NE(r.screen.find("7 archive(s) FAILED and were not exported - the rest went to"), std::string::npos)
        << r.screen;
}

TEST_F(GvUnarc, UnzipMissingFromThePathFailsTheArchive) {
    Zip("A.ZIP", Recipes(1));
    auto r = Run("Enter Enter Pause:5 Enter", {{"PATH", "/nonexistent"}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Export(), "");
    EXPECT_NE(LogFile().find("FAILED C:\\QBOOK\\archive\\A.ZIP - archiver status 127 - nothing exported"),
              std::string::npos) << LogFile();
    EXPECT_NE(r.screen_log.find("unzip: cannot be started"), std::string::npos);
    EXPECT_NE(r.screen.find("1 archive(s) FAILED"), std::string::npos);
}

TEST_F(GvUnarc, EarlyEndsLeaveNothingBehind) {
    struct Case {
        const char* keys;
        const char* shown;
    };
    const Case cases[] = {
        {"x", "EARLY EXIT REQUESTED!!!"},
        {"Enter Enter", "Data Base does not exist OR  0 OR  No files in the QBOOK DATA BASE"},
        {"Enter \"C:\\NOPE\" Enter", "Data Base does not exist OR  0 OR  No files in the QBOOK DATA BASE"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.keys);
        auto r = Run(k.keys);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.screen.find(k.shown), std::string::npos) << r.screen;
        EXPECT_EQ(Export(), "");
    }
    // No configuration file: an empty one is made, and the end.
    fs::remove(c + "/GVN/GVN_CFG.CFG");
    auto r = Run("");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kit::ReadBytes(c + "/GVN/GVN_CFG.CFG"), "");
}

// Names that meet once the paths are dropped, differ only in case, or
// differ only in control bytes: each entry is exported once, and a file
// left in TMP before the run is neither read, replaced nor deleted.
TEST_F(GvUnarc, EntriesWhoseNamesMeetAreEachExportedOnce) {
    Python(R"(z = zipfile.ZipFile('MEET.ZIP', 'w')
for name, title in [('a/DUP.TXT', 'Dup A'), ('b/DUP.TXT', 'Dup B'), ('CASE.TXT', 'Upper Case'),
                    ('case.txt', 'Lower Case'), ('A\x01B.TXT', 'Control One'), ('A\nB.TXT', 'Line Feed'),
                    ('RECIP001.TXT', 'One'), ('RECIP002.TXT', 'Two'), ('RECIP003.TXT', 'Three'),
                    ('RECIP004.TXT', 'Four')]:
    z.writestr(name, title + '\r\n1 cup water\r\n')
z.close()
)");
    kit::MakeDirs(c + "/WORK/TMP");
    kit::WriteBytes(c + "/WORK/TMP/dup.txt", "Left here\r\n");
    auto r = Run("Enter Enter Enter");
    ASSERT_EQ(r.status, 0) << r.err << r.screen;
    const std::string out = Export();
    for (const char* title : {"Dup A", "Dup B", "Upper Case", "Lower Case", "Control One", "Line Feed", "One", "Two",
                              "Three", "Four"})
        EXPECT_EQ(Count(out, Block({title, "1 cup water"})), 1) << title << "\n" << out;
    EXPECT_EQ(Count(out, "-End Recipe Export-"), 10);
    EXPECT_EQ(kit::ListDir(c + "/WORK/TMP"), std::vector<std::string>{"dup.txt"});
    EXPECT_EQ(kit::ReadBytes(c + "/WORK/TMP/dup.txt"), "Left here\r\n");
    EXPECT_NE(r.screen.find("The whole QBook data base has been exported to"), std::string::npos) << r.screen;
}

// Each kind of archive that cannot be exported whole is refused before a
// file of it reaches TMP, and the run goes on with the next.
TEST_F(GvUnarc, HostileArchivesAreRefusedWholeAndNothingOutsideIsTouched) {
    kit::WriteBytes(c + "/OUTSIDE.TXT", "Secret Outside\r\n");
    Zip("ENC.ZIP", Recipes(1), {"-P", "secret"});
    // One entry just past what any recipe file could be, deflated small.
    Python(R"(z = zipfile.ZipFile('BIG.ZIP', 'w', zipfile.ZIP_DEFLATED)
for i in range(1, 11):
    z.writestr('RECIP%03d.TXT' % i, 'Recipe\r\n')
with z.open('HUGE.TXT', 'w', force_zip64=True) as f:
    for i in range(64):
        f.write(b'\r\n' * (1 << 19))
    f.write(b'x')
z.close()
)");
    // A listing past a megabyte with a link to a file outside at its end.
    Python(R"(z = zipfile.ZipFile('LONG.ZIP', 'w')
for i in range(16000):
    z.writestr('RECIP%05d.TXT' % i, 'Recipe\r\n')
link = zipfile.ZipInfo('ZLINK.TXT')
link.create_system = 3
link.external_attr = 0o120777 << 16
z.writestr(link, ')" + c + R"(/OUTSIDE.TXT')
z.close()
)");
    // A name too long for a record of the file list: no entry of it goes
    // out. A FIFO entry.
    Python(R"(for name, odd in [('NAMES.ZIP', 'N' * 46 + '.TXT'), ('PIPE.ZIP', 'PIPE')]:
    z = zipfile.ZipFile(name, 'w')
    for i in range(1, 11):
        z.writestr('RECIP%03d.TXT' % i, 'Recipe\r\n')
    entry = zipfile.ZipInfo(odd)
    entry.create_system = 3
    entry.external_attr = (0o010644 if odd == 'PIPE' else 0o100644) << 16
    z.writestr(entry, 'Odd\r\n')
    z.close()
)");
    Python(R"(z = zipfile.ZipFile('TWICE.ZIP', 'w')
for i in range(1, 11):
    z.writestr('RECIP%03d.TXT' % i, 'Recipe\r\n')
z.writestr('DUP.TXT', 'First\r\n')
z.writestr('DUP.TXT', 'Second\r\n')
z.close()
)");
    Zip("GOOD.ZIP", Recipes(1));

    auto r = Run("Enter Enter Pause:5 Pause:5 Pause:5 Pause:5 Pause:5 Pause:5 Enter");
    ASSERT_EQ(r.status, 0) << r.err << r.screen;
    EXPECT_EQ(Export(), Blocks(Recipes(1), "10:00:10"));  // after two failures, 5 seconds each
    EXPECT_EQ(kit::ReadBytes(c + "/OUTSIDE.TXT"), "Secret Outside\r\n");
    EXPECT_TRUE(kit::ListDir(c + "/WORK/TMP").empty());
    const std::string log = LogFile();
    for (const char* n : {"BIG", "ENC", "LONG", "PIPE", "TWICE"})
        EXPECT_NE(log.find(std::string(" FAILED C:\\QBOOK\\archive\\") + n + ".ZIP - archiver status 3"),
                  std::string::npos) << n << "\n" << log;
    EXPECT_NE(log.find(" FAILED C:\\QBOOK\\archive\\NAMES.ZIP - the path C:\\WORK\\TMP\\" + std::string(46, 'N') +
                       ".TXT is too long for the file list - nothing exported"),
              std::string::npos) << log;
    for (const char* why : {"the entry HUGE.TXT unpacks to 67108865 bytes", "the entry RECIP001.TXT is encrypted",
                            "the entry ZLINK.TXT is a link", "the entry PIPE is no plain file",
                            "12 files listed, 11 extracted"})
        EXPECT_NE(r.screen_log.find(why), std::string::npos) << why;
    EXPECT_NE(r.screen.find("6 archive(s) FAILED and were not exported - the rest went to"), std::string::npos)
        << r.screen;
}

// TMP is emptied of what each archive put there: it must be the work
// directory's own, and no place of the archives.
TEST_F(GvUnarc, ATmpThatIsNoDirectoryOfItsOwnOrHoldsTheArchivesIsRefused) {
    struct Case {
        const char* name;
        void (*make)(const std::string& c);
        const char* keys;
        const char* shown;
    };
    const Case cases[] = {
        {"link", [](const std::string& c) { fs::create_symlink(c + "/ELSE", c + "/WORK/TMP"); }, "Enter Enter",
         "C:\\WORK\\TMP is a link or no directory of C:\\WORK - nothing was exported"},
        {"file", [](const std::string& c) { kit::WriteBytes(c + "/WORK/TMP", "a file\r\n"); }, "Enter Enter",
         "C:\\WORK\\TMP is a link or no directory of C:\\WORK - nothing was exported"},
        {"archives", [](const std::string& c) { fs::copy(c + "/QBOOK/archive", c + "/WORK/TMP"); },
         "Enter \"C:\\WORK\\TMP\" Enter", "C:\\WORK\\TMP is where the archives are extracted - keep them elsewhere"},
    };
    Zip("A.ZIP", Recipes(1));
    const std::string zip = kit::ReadBytes(arc + "/A.ZIP");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fs::remove_all(c + "/WORK");
        fs::remove_all(c + "/ELSE");
        kit::MakeDirs(c + "/WORK");
        kit::MakeDirs(c + "/ELSE");
        kit::WriteBytes(c + "/ELSE/KEEP.TXT", "Kept\r\n");
        k.make(c);
        auto r = Run(k.keys);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.screen.find(k.shown), std::string::npos) << r.screen;
        EXPECT_EQ(kit::ListDir(c + "/ELSE"), std::vector<std::string>{"KEEP.TXT"});
        EXPECT_EQ(Export(), "");
        if (fs::is_directory(fs::symlink_status(c + "/WORK/TMP"))) {
            EXPECT_EQ(kit::ListDir(c + "/WORK/TMP"), std::vector<std::string>{"A.ZIP"});
        }
    }
    EXPECT_EQ(kit::ReadBytes(c + "/WORK/TMP/A.ZIP"), zip);
}

// unzip's status 1 (leading bytes before the archive) with every entry
// extracted: exported, the warning logged.
TEST_F(GvUnarc, AWarningWithEveryEntryExtractedIsLoggedAndTheArchiveExported) {
    Zip("PLAIN.ZIP", Recipes(1));
    kit::WriteBytes(arc + "/LEAD.ZIP", "LEADING BYTES" + kit::ReadBytes(arc + "/PLAIN.ZIP"));
    fs::remove(arc + "/PLAIN.ZIP");
    auto r = Run("Enter Enter Enter");
    ASSERT_EQ(r.status, 0) << r.err << r.screen;
    EXPECT_EQ(Export(), Blocks(Recipes(1), "10:00:00"));
    EXPECT_EQ(LogFile(),
              Text({"#   1  UNZIPPING C:\\QBOOK\\archive\\LEAD.ZIP",
                    "#   1  WARNED C:\\QBOOK\\archive\\LEAD.ZIP - archiver status 1 - every entry extracted"}));
    EXPECT_NE(r.screen.find("The whole QBook data base has been exported to"), std::string::npos) << r.screen;
}

TEST_F(GvUnarc, ASecondSessionOnTheWorkDirectoryIsRefusedAndTouchesNothing) {
    Zip("A.ZIP", Recipes(1));
    const int held = ::open((c + "/WORK/GVNLOCK.LCK").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    auto r = Run("Enter Enter Enter");
    ::close(held);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.screen.find("Another session is using C:\\WORK - end it first"), std::string::npos) << r.screen;
    EXPECT_EQ(kit::ListDir(c + "/WORK"), std::vector<std::string>{"GVNLOCK.LCK"});
    EXPECT_EQ(kit::ListDir(arc), std::vector<std::string>{"A.ZIP"});
}

// On a terminal: the archiver is never left asking for a password there.
TEST_F(GvUnarc, AnEncryptedArchiveNeverWaitsOnTheTerminal) {
    Zip("ENC.ZIP", Recipes(1), {"-P", "secret"});
    kit::PtyProgram p("gvunarc", {}, c + "/GVN", 80, 25, "C=" + c);
    ASSERT_TRUE(p.WaitFor("ENTER TO CONTINUE")) << p.Output();
    p.Type("\r");
    ASSERT_TRUE(p.WaitFor("ZIPPED")) << p.Output();
    p.Mark();
    p.Type("\r");
    ASSERT_TRUE(p.WaitFor("encrypted")) << p.Recent();
    p.Type(" ");
    ASSERT_TRUE(p.WaitFor("FAILED")) << p.Recent();
    p.Type("\r");
    EXPECT_EQ(p.WaitExit(), 0);
    EXPECT_NE(LogFile().find("FAILED C:\\QBOOK\\archive\\ENC.ZIP - archiver status 3"), std::string::npos);
}

// Real data: the recipes of a Meal-Master file in QuikBook form (the
// clipper's own conversion), zipped ten to an archive, exported and clipped
// again: every exported recipe is clipped as a QuikBook recipe.
TEST_F(GvUnarc, ExportOfRealRecipesIsClippedWhole) {
    GVN_NEED_SHARED();
    if (!kit::PathExists(kit::BinDir() + "/gvreap")) GTEST_SKIP() << "gvreap is not built";
    for (const char* d : {"M", "REC", "GVN/WEEDS"}) kit::MakeDirs(c + "/" + d);
    kit::WriteBytes(c + "/GVN/WEEDS/Keys_Out.IDX", "NOSUCHCATEGORY" + std::string(26, ' '));
    fs::create_symlink(kit::RecipeFile("31000.mmf"), c + "/M/31000.mmf");
    gvn::ConfigRecord r;
    r.SourceDir = "C:\\M";
    r.DestDir = "C:\\REC";
    r.WorkDir = "C:\\WORK";
    r.QBookDir = "C:\\QBOOK";
    r.OptConvertQuikBook = 1;
    r.OptConvertMealMaster = 0;
    kit::WriteBytes(c + "/GVN/GVN_CFG.CFG", r.Write());
    auto reap = [&](const std::string& keys) {
        kit::RunOptions o;
        o.program = "gvreap";
        o.keys = keys;
        o.drives = "C=" + c;
        o.cwd = c + "/GVN";
        o.clock = "2026-12-25 10:00:00";
        return kit::Run(o);
    };
    ASSERT_EQ(reap("1 Ctrl-T End N Enter").status, 0);
    const std::string qbc = kit::ReadBytes(c + "/REC/QBC_1225.26");
    // Each converted recipe without its export lines becomes a recipe file.
    std::vector<std::string> recipes;
    for (size_t at = qbc.find("-Begin Recipe Export"); at != std::string::npos;
         at = qbc.find("-Begin Recipe Export", at + 1)) {
        size_t body = qbc.find("\r\n", at) + 2;
        size_t end = qbc.find("-End Recipe Export-", body);
        ASSERT_NE(end, std::string::npos);
        recipes.push_back(qbc.substr(body, end - body));
    }
    ASSERT_GT(recipes.size(), 100u);
    for (size_t i = 0; i < recipes.size(); i += 10) {
        Files f;
        for (size_t j = i; j < i + 10; ++j) {
            f[RecipName(j % 1000, ".QBK")] = recipes[j % recipes.size()];  // the last archive filled up to ten
        }
        Zip("Q" + std::to_string(i / 10) + ".ZIP", f);
    }
    auto u = Run("Enter Enter Enter");
    ASSERT_EQ(u.status, 0) << u.err << u.screen;
    const size_t exported = size_t(Count(Export(), "-End Recipe Export-"));
    EXPECT_EQ(exported, (recipes.size() + 9) / 10 * 10);

    // The export alone is the next clip's input.
    fs::remove(c + "/M/31000.mmf");
    fs::copy_file(c + "/WORK/DATA/QBEXPORT.TXT", c + "/M/QBEXPORT.TXT");
    r.OptConvertQuikBook = 0;
    kit::WriteBytes(c + "/GVN/GVN_CFG.CFG", r.Write());
    ASSERT_EQ(reap("1 Ctrl-T End N Enter").status, 0);
    EXPECT_EQ(size_t(Count(kit::ReadBytes(c + "/REC/QB__1225.26"), "-End Recipe Export-")), exported);
}

}  // namespace

// The disk fills in the middle of an archive's recipes: the export ends
// with the last whole archive, never with half a recipe block.
TEST_F(GvUnarc, AFullDiskLeavesTheExportEndingWithTheLastWholeArchive) {
    Zip("A.ZIP", Recipes(1, 10));
    Files b;
    std::vector<std::string> big = {"Soup"};
    for (int i = 1; i <= 3000; ++i) big.push_back("line of recipe text " + std::to_string(i));
    for (int i = 1; i <= 12; ++i) b["RECIP" + std::to_string(100 + i) + ".TXT"] = Text(big);
    Zip("B.ZIP", b);
    kit::MakeDirs(c + "/WORK/DATA");
    kit::WriteBytes(c + "/WORK/DATA/QBEXPORT.TXT", "OLD\r\n");
    auto r = Run("Enter Enter Enter", {}, 300000);
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string want = "OLD\r\n" + Blocks(Recipes(1, 10), "10:00:00");
    EXPECT_TRUE(Export() == want) << Export().size() << " bytes, not " << want.size();
    EXPECT_NE(r.screen.find("error 61"), std::string::npos) << r.screen;
}
