// Words added through gvwords reach the clipper: gvreap (with the real
// gvpick) run afterwards in the same directory weeds by them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "clipper/tests/gvreap_fixture.h"
#include "host/basic.h"

// Handed to posix_spawnp so the child gets the test's own environment, with the PATH it needs.
extern char** environ;

using reap_test::Count;

namespace {

// Runs a command by its argument vector, its standard output into a file;
// its exit status.
int Spawn(std::vector<std::string> args, const std::string& out_file) {
    // The pointers lead into args, which is the function's own copy and outlives the spawn call.
    // The closing null marks the end for the child.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // -1 stands for a command that could not be started and, below, for one that did not exit
    // normally; a real exit status is 0 to 255.
    if (rc != 0) return -1;
    int ws = 0;
    ::waitpid(pid, &ws, 0);
    return WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
}

// The titles of the records in a clipper output file, upper-cased.
std::vector<std::string> Titles(const std::string& text) {
    std::vector<std::string> out;
    const std::string mark = "\r\n      Title: ";
    // The mark begins with a line end, so only a title line with exactly this indent counts. A
    // last title without a line end runs to the end of the text.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        size_t b = at + mark.size();
        out.push_back(host::Upper(text.substr(b, text.find("\r\n", b) - b)));
    }
    return out;
}

// Appears once per recipe in the clipper's standard output, so counting it counts recipes.
const std::string kHeader = "MMMMM----- Recipe via Meal-Master (tm) v8.xx * Clipped by GVN \r\n";

// Runs gvwords and the clipper on the same directory t, so the lists one writes are the lists the
// other reads.
class WordsReachTheClipper : public reap_test::Clipper {
protected:
    void SetUp() override {
        Clipper::SetUp();
        // Taken away so that the category list has to come from gvwords.
        std::remove((t / "WEEDS/Keys_Out.IDX").c_str());
        cfg.OptSaveDuplicates = 1;
        cfg.OptConvertMealMaster = 0;
        WriteConfig();
    }
    // The drive's root and the working directory are both t, so gvwords works in t/WEEDS and finds
    // the configuration in t itself.
    kit::RunResult Words(const std::string& keys) {
        kit::RunOptions o;
        o.program = "gvwords";
        o.keys = keys;
        o.drives = "C=" + t.path();
        o.cwd = t.path();
        return kit::Run(o);
    }
};

// Generates mail with a fixed seed, adds one word to each list through gvwords, runs the clipper
// and compares its output files with the generator's own recipe count.
TEST_F(WordsReachTheClipper, TitleAndBodyWordsWeedRealRecipes) {
    GVN_NEED_SHARED();
    cfg.OptWeeding = 1;
    WriteConfig();
    kit::MakeDirs(t / "data");
    for (const char* name : {"31000.mmf", "0222-1.TXT"})
        kit::WriteBytes(t / (std::string("data/") + name), kit::ReadBytes(kit::RecipeFile(name)));
    const std::string summary = t / "summary.json";
    ASSERT_EQ(Spawn({"python3", kit::SharedDir() + "/tools/mkmail.py", "--out", t / "M/MAIL.TXT",
                     "--messages", "150", "--seed", "5", "--summary", "--data", t / "data"},
                    summary),
              0);
    const std::string js = kit::ReadBytes(summary);
    const size_t at = js.find("\"recipes\": ");
    ASSERT_NE(at, std::string::npos) << js;
    // 11 is the length of the searched text "recipes": with its quotes, colon and blank, so atoi
    // starts at the first digit.
    const int recipes = std::atoi(js.c_str() + at + 11);
    std::remove(summary.c_str());

    // All three lists start missing or empty, so each goes straight into adding: the word, Enter,
    // N for no more, then Esc back to the menu. The category word only has to make that list
    // non-empty.
    const kit::RunResult w = Words("T \"cookies\" Enter N Esc B \"margarine\" Enter N Esc "
                                   "C \"nosuchcategory\" Enter N Esc Q");
    ASSERT_EQ(w.status, 0) << w.err;
    ASSERT_EQ(kit::ListDir(t / "WEEDS"),
              (std::vector<std::string>{"BODY_OUT.IDX", "GVNLOCK.LCK", "Keys_Out.IDX", "Titl_OUT.IDX"}));

    const kit::RunResult r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string mm = Out("MM__1225.26"), weed = Out("WEED1225.26");
    int in_mm = 0;
    for (const std::string& title : Titles(mm)) in_mm += title.find("COOKIES") != std::string::npos;
    EXPECT_EQ(in_mm, 0);
    int cookies = 0;
    for (const std::string& title : Titles(weed)) cookies += title.find("COOKIES") != std::string::npos;
    // Without this the check above would also pass on mail that held no cookie title at all.
    EXPECT_GT(cookies, 0);
    // The line end right after COOKIES demands that it is the only word named. The MARGARINE check
    // leaves the end open, so further words may follow.
    EXPECT_EQ(Count(weed, "\r\nFound this/these word(s) from the list COOKIES\r\n"), cookies);
    EXPECT_GT(Count(weed, "\r\nFound this/these word(s) from the list MARGARINE"), 0);

    // Each recipe of the mail lands in exactly one output file.
    const int landed = Count(mm, kHeader) + Count(Out("DUP_1225.26"), kHeader) +
                       Count(Out("ER__1225.26"), "-@-Start Error\r\n") +
                       Count(weed, "-@-Start Error\r\n");
    // Recipes weeded out or in error are counted by their start mark, the others by kHeader. A
    // lost or doubled recipe would upset the sum.
    EXPECT_EQ(landed, recipes);
    EXPECT_GT(Count(mm, kHeader), 0);
}

// The same mail is clipped twice. With an empty category list the clipper reports it and clips
// nothing; after one word is added it runs through.
TEST_F(WordsReachTheClipper, AnEmptyCategoryListStopsTheClipperUntilAWordIsAdded) {
    GVN_NEED_SHARED();
    kit::WriteBytes(t / "WEEDS/Keys_Out.IDX", "");
    kit::WriteBytes(t / "M/MAIL.TXT", kit::ReadBytes(kit::RecipeFile("31000.mmf")));
    const kit::RunResult stopped = Reap("1 Ctrl-T End Enter", true);
    ASSERT_EQ(stopped.status, 0) << stopped.err;
    EXPECT_NE(stopped.screen_log.find("The Cat/Keyword delete word file is missing -"),
              std::string::npos);
    EXPECT_EQ(Count(Out("MM__1225.26"), kHeader), 0);
    // Removed so the second run does not meet what the stopped one may have left.
    std::remove((t / "REC/CRASHED").c_str());

    // Shown empty, the list goes straight into adding.
    ASSERT_EQ(Words("C \"nosuchcategory\" Enter N Esc Q").status, 0);
    // 14 letters and 26 blanks make one 40-byte record.
    EXPECT_EQ(kit::ReadBytes(t / "WEEDS/Keys_Out.IDX"), "NOSUCHCATEGORY" + std::string(26, ' '));
    const kit::RunResult r = Reap(Keys(), true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.screen_log.find("The Cat/Keyword delete word file is missing -"), std::string::npos);
    EXPECT_GT(Count(Out("MM__1225.26"), kHeader), 100);
}

}  // namespace
