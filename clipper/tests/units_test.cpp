// Every recipe exactly once in the files, whatever stops a session: a kill
// at many points and a full disk, each followed by another run; two
// sessions on one destination; journals that name files not the session's.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "clipper/reap.h"
#include "clipper/tests/robust_fixture.h"

using namespace reap_test;

namespace {

// The files a recipe reaches with both conversions on (errors go to their
// own file, which holds no title of the index and is not counted).
const char* const kOutputs[] = {"MM__1225.26", "OT__1225.26", "MMC_1225.26", "QBC_1225.26"};

// Runs a program by argument vector, its output thrown away; its status.
int Spawn(const std::vector<std::string>& args) {
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // Standard output alone is redirected, so the error text of a failing program still shows
        // in the test's own output.
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        // The pointers reach into the strings of `args`, which the child has its own copy of after
        // the fork. execvp wants the list closed by a null pointer.
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int ws = 0;
    ::waitpid(pid, &ws, 0);
    // A program that could not be started gives 127, one ended by a signal gives -1, so a caller
    // that expects 0 fails on both.
    return WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
}

// The numbers the mail maker ends every title with (" #12"), as often as a
// file holds them: once for each recipe it saved.
std::multiset<std::string> RecipeNumbers(const std::string& bytes) {
    std::multiset<std::string> out;
    for (const std::string& line : Lines(bytes)) {
        size_t hash = line.rfind(" #");
        // A title needs a non-blank before the mark and something after it: "Pea Soup #12" goes on
        // to the digit test, while a line that is blank up to the mark, or that ends in " #", is
        // passed over.
        if (hash == std::string::npos || hash == 0 || line[hash - 1] == ' ' || hash + 2 >= line.size())
            continue;
        // Digits must fill the line to its end: "Soup #12" counts as 12, "Soup #12a" does not
        // count.
        if (line.find_first_not_of("0123456789", hash + 2) == std::string::npos) out.insert(line.substr(hash + 2));
    }
    return out;
}

std::multiset<std::string> IndexRecords(const std::string& idx) {
    std::multiset<std::string> out;
    // Takes whole records and leaves a shorter tail out: 130 bytes give two records and 8 bytes
    // unread. ExpectAsClean tests the size for such a tail separately.
    for (size_t at = 0; at + 61 <= idx.size(); at += 61) out.insert(idx.substr(at, 61));
    return out;
}

// What the outputs hold, recipe by recipe.
struct Holdings {
    // Keyed by output name. A multiset keeps repeats, so a recipe saved twice shows up as a count
    // of 2 instead of vanishing into a set.
    std::map<std::string, std::multiset<std::string>> files;
    std::multiset<std::string> index;
};

// "3 twice (first #12), 1 missing (first #40)", or "" when the same.
std::string Difference(const std::multiset<std::string>& want, const std::multiset<std::string>& got) {
    int twice = 0, missing = 0;
    std::string first_twice, first_missing;
    // The keys of both sides are joined, so a recipe found on one side alone is still compared.
    std::set<std::string> keys(want.begin(), want.end());
    keys.insert(got.begin(), got.end());
    for (const std::string& k : keys) {
        size_t w = want.count(k), g = got.count(k);
        // The counter moves only when the left test holds, and its old value 0 marks the first
        // such key. It counts keys, not copies: a recipe held three times where one is wanted adds
        // 1. First means first in string order, so "10" comes before "9".
        if (g > w && twice++ == 0) first_twice = k;
        if (g < w && missing++ == 0) first_missing = k;
    }
    if (twice == 0 && missing == 0) return {};
    return std::to_string(twice) + " twice (first " + first_twice + "), " + std::to_string(missing) +
           " missing (first " + first_missing + ")";
}

// Measures an interrupted session against a clean one. Reference makes the mail and returns what a
// clean run saves from it; a test then clears the outputs, disturbs a run, lets another finish,
// and calls ExpectAsClean with that result.
class Units : public Robust {
protected:
    void SetUp() override {
        Robust::SetUp();
        cfg.OptConvertQuikBook = 1;
        cfg.OptConvertMealMaster = 1;
        // The started program learns of the two options through the configuration file, so this
        // must follow both settings.
        WriteConfig();
    }

    Holdings Take() {
        // Everything is copied out as strings, so the result stays good after ClearOutput has
        // removed the files.
        Holdings h;
        for (const char* f : kOutputs) h.files[f] = RecipeNumbers(Out(f));
        h.index = IndexRecords(Out("IMPORTED.IDX"));
        return h;
    }

    // The outputs hold what a clean run made of the same mail, each record whole.
    void ExpectAsClean(const Holdings& want) {
        Holdings got = Take();
        // Take makes an entry for each name in kOutputs, so at() finds it. These are EXPECTs, so
        // one run reports the differences of every output.
        for (const char* f : kOutputs) EXPECT_EQ(Difference(want.files.at(f), got.files[f]), "") << f;
        EXPECT_EQ(Difference(want.index, got.index), "") << "IMPORTED.IDX";
        // IndexRecords drops a torn last record without a word; the remainder shows it.
        EXPECT_EQ(Out("IMPORTED.IDX").size() % 61, 0u);
        ExpectWholeRecords(Out(kMm));
        ExpectWholeExports(Out("QBC_1225.26"));
        EXPECT_FALSE(Has("RECORDS.JNL")) << "a run that ends clears its journal";
    }

    // A clean run over `mb` of mail of unique titles (Meal-Master and
    // MasterCook recipes): what it makes, and how long it takes once its
    // outputs are open.
    Holdings Reference(const std::string& mb, std::chrono::microseconds* clipping = nullptr) {
        // The mail stays in M/MAIL.TXT, and ClearOutput empties REC alone, so the later runs of a
        // test read the same mail. The fixed seed is handed to the mail maker.
        EXPECT_EQ(Spawn({"python3", kit::SharedDir() + "/tools/mkmail.py", "--unique", "--out", t / "M/MAIL.TXT",
                         "--mb", mb, "--seed", "11"}),
                  0);
        Child c;
        Start(c, Keys());
        EXPECT_TRUE(WaitForOutput(c, 1));
        // The clock starts at the first byte of output, leaving start-up out. The kill test sleeps
        // from the same event, so its tenths fall on the same stretch of the run.
        auto from = std::chrono::steady_clock::now();
        EXPECT_EQ(c.Wait(), 0);
        if (clipping) *clipping = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - from);
        Holdings h = Take();
        // These floors keep the comparisons meaningful: against an empty reference, a run that
        // saved nothing would pass as equal.
        EXPECT_GT(h.files[kMm].size(), 100u);
        EXPECT_GT(h.files["QBC_1225.26"].size(), 100u);
        EXPECT_GT(h.files["MMC_1225.26"].size(), 20u);
        return h;
    }

    // Waits until a commit is under way (the journal names its files);
    // false when the run ended first.
    bool WaitForCommit(Child& c) {
        const std::string jnl = t / "REC/RECORDS.JNL";
        // There is no sleep between looks, since a commit may be over quickly. WaitForOutput, by
        // contrast, pauses 50 microseconds each time.
        for (int i = 0; i < 400000; ++i) {
            char first = 0;
            int fd = ::open(jnl.c_str(), O_RDONLY);
            if (fd >= 0) {
                // One byte is enough: a journal in force begins with the digits of a length, an
                // emptied one with a blank. An empty file reads as 0 bytes and counts as no
                // commit.
                bool got = ::read(fd, &first, 1) == 1;
                ::close(fd);
                if (got && first >= '0' && first <= '9') return true;
            }
            int ws = 0;
            if (::waitpid(c.pid, &ws, WNOHANG) == c.pid) {
                // waitpid has collected the child, so its number may be given to another process.
                // Clearing it keeps the destructor and the caller from signalling it.
                c.pid = -1;
                return false;
            }
        }
        // Also false when the looks run out with the child still going; `pid` is then kept, and
        // the caller can still kill it.
        return false;
    }
};

TEST_F(Units, AKillAtAnyMomentAndAnotherRunLeaveEveryRecipeOnce) {
    GVN_NEED_SHARED();
    std::chrono::microseconds clipping{};
    const Holdings want = Reference("1", &clipping);
    // Kills through the clipping, and in the middle of commits.
    struct Point {
        int tenths;  // of the clean run's clipping time; -1 while a commit is under way
        int commit;  // which commit
        // In microseconds, counted from the moment the test saw the journal.
        int after_us;  // how long after its journal was written
    };
    std::vector<Point> points;
    // Tenths 0 to 9: the first kill comes as soon as output is seen, the last at nine tenths of
    // the clean time.
    for (int k = 0; k < 10; ++k) points.push_back({k, 0, 0});
    for (Point p : {Point{-1, 1, 0}, Point{-1, 2, 100}, Point{-1, 3, 300}, Point{-1, 4, 600}}) points.push_back(p);
    for (const Point& p : points) {
        SCOPED_TRACE(p.tenths >= 0 ? "killed at " + std::to_string(p.tenths) + "/10 of the run"
                                   : "killed in commit " + std::to_string(p.commit) + ", " +
                                         std::to_string(p.after_us) + " us in");
        // Without this, the outputs of the reference or of the previous point would satisfy
        // WaitForOutput at once, and their index would make the whole mail duplicates.
        ClearOutput();
        {
            Child c;
            Start(c, Keys());
            bool running = WaitForOutput(c, 1);
            if (running && p.tenths >= 0) {
                // Multiplied before it is divided, to keep the whole microseconds: with a clean
                // time of 50,000 and tenths 3, the sleep is 15,000.
                std::this_thread::sleep_for(clipping * p.tenths / 10);
            } else if (running) {
                // For commit 3 this waits for a commit and pauses 2 ms, does so again, then waits
                // once more. The last has no pause, so that `after_us` counts from its sighting.
                for (int n = 1; n <= p.commit && running; ++n) {
                    running = WaitForCommit(c);
                    // Past this commit before the next is waited for.
                    if (running && n < p.commit) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                std::this_thread::sleep_for(std::chrono::microseconds(p.after_us));
            }
            // A run that ended early has left `pid` at -1, and kill with -1 would signal every
            // process this user may signal.
            if (c.pid > 0) {
                ::kill(c.pid, SIGKILL);
                // Waits until the killed process is gone, so the next session does not meet it on
                // the same destination.
                c.Wait();
            }
        }
        // The outputs are left as the kill left them: this run has to take back what was cut short
        // and save the rest without repeating what was whole.
        ASSERT_EQ(Reap(Keys()).status, 0);
        ExpectAsClean(want);
    }
}

TEST_F(Units, AFullDiskAndTheResumeLeaveEveryRecipeOnce) {
    GVN_NEED_SHARED();
    const Holdings want = Reference("1");
    // Read while the reference's outputs are still there; ClearOutput removes them below.
    const int64_t largest = int64_t(Out("QBC_1225.26").size());
    for (int k = 1; k <= 4; ++k) {
        // One to four fifths of the size this file reaches in a clean run, so it cannot be
        // completed under the cap: 1,000,000 bytes give caps of 200,000 up to 800,000.
        const int64_t limit = largest * k / 5;
        SCOPED_TRACE("files capped at " + std::to_string(limit) + " bytes");
        ClearOutput();
        {
            Child c;
            Start(c, Keys("Enter"), rlim_t(limit));
            // Writing past the cap raises SIGXFSZ, which by default ends the process, and Wait
            // would then return 128 plus the signal's number. Expecting 0 demands an ordinary
            // exit.
            EXPECT_EQ(c.Wait(), 0);
        }
        ExpectWholeRecords(Out(kMm));
        ASSERT_TRUE(Has("CRASHED")) << "the full disk stopped the run";
        // With room again the session resumes and completes the work.
        auto r = Reap("1 Y Y Enter");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(Has("CRASHED"));
        // The outputs were not cleared before the resume, so what was saved before the stop and
        // after it must add up to the clean run.
        ExpectAsClean(want);
    }
}

TEST_F(Units, ASecondSessionOnTheDestinationIsRefusedAndNothingIsSavedTwice) {
    GVN_NEED_SHARED();
    const Holdings want = Reference("1");
    ClearOutput();
    Child first;
    Start(first, Keys());
    // An ASSERT, because `pid` is -1 after an ended run and must not reach the kill below.
    ASSERT_TRUE(WaitForOutput(first, 1)) << "the first session ended before the second began";
    // Held still while the second tries, so a loaded machine cannot let the
    // first finish before the second asks for the lock.
    ::kill(first.pid, SIGSTOP);
    auto second = Reap(Keys());
    ::kill(first.pid, SIGCONT);
    // A refused session also ends with status 0, so the refusal has to be read from its screen.
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.screen.find("Another session is using C:\\REC - end it first"), std::string::npos)
        << second.screen;
    EXPECT_EQ(first.Wait(), 0);
    ExpectAsClean(want);
    EXPECT_EQ(Count(Out("LOG_1225.26"), "*==========Open=========*"), 1) << "one session wrote the log";

    // Once the first has ended, the destination is free again.
    auto third = Reap(Keys());
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.screen.find("Another session is using"), std::string::npos);
    // The third session reads the same mail again; its titles are already in the index, so nothing
    // may be added.
    ExpectAsClean(want);
}

TEST_F(Units, AJournalNamingFilesNotTheSessionsOutputsIsReportedAndChangesNothing) {
    const std::string mail = Text(Cat(Cat(QwkHeader("ANN BAKER", "COOKING"), MealMaster("Kept Soup")), kOrigin));
    kit::WriteBytes(t / "M/MAIL.TXT", mail);
    const std::string cfg_bytes = kit::ReadBytes(t / "GVN_CFG.CFG");
    // An output that ends in a torn record: a journal taken for true would cut it.
    const std::string earlier = Text({"Opened for Append by GVN3.04.87  12-24-2026 09:00:00"}) +
                                Text(MealMaster("Earlier Stew")).substr(0, 70);
    // Each length pair for the mail ends 50 bytes past its real size, which is how a torn write
    // looks. If such an entry were obeyed, a mail of 400 bytes with the pair 0 and 450 would be
    // cut back to 0.
    const int64_t whole = 53, size = int64_t(mail.size());
    using E = gvn::reap::JournalEntry;
    struct Case {
        const char* name;
        std::string journal;
        const char* log;  // what the log says
    } cases[] = {
        {"the mail file", gvn::reap::JournalText({E{0, size + 50, "C:\\M\\MAIL.TXT"}}),
         "C:\\REC\\RECORDS.JNL names C:\\M\\MAIL.TXT, not an output file here - ignored, no file changed"},
        {"the configuration", gvn::reap::JournalText({E{0, 4000, "C:\\GVN_CFG.CFG"}}),
         "C:\\REC\\RECORDS.JNL names C:\\GVN_CFG.CFG, not an output file here - ignored, no file changed"},
        {"an output and the mail file",
         gvn::reap::JournalText({E{whole, whole + 300, "C:\\REC\\MM__1225.26"}, E{0, size + 50, "C:\\M\\MAIL.TXT"}}),
         "not an output file here - ignored, no file changed"},
        {"a way out of the destination", gvn::reap::JournalText({E{0, size + 50, "C:\\REC\\..\\M\\MAIL.TXT"}}),
         "not an output file here - ignored, no file changed"},
        {"a check value that does not match",
         gvn::reap::JournalText({E{whole, whole + 300, "C:\\REC\\MM__1225.26"}}).replace(0, 2, "40"),
         "C:\\REC\\RECORDS.JNL fails its check - ignored, no file changed"},
        {"lengths too long to be a file's",
         "99999999999999999999 999999999999999999999 C:\\REC\\MM__1225.26\r\nCHECK " +
             gvn::reap::JournalCheck("99999999999999999999 999999999999999999999 C:\\REC\\MM__1225.26\r\n") +
             "\r\n",
         "C:\\REC\\RECORDS.JNL fails its check - ignored, no file changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearOutput();
        kit::WriteBytes(t / "REC/MM__1225.26", earlier);
        // Blanks after the check line are part of a good journal, so the padding is not what gets
        // these refused.
        kit::WriteBytes(t / "REC/RECORDS.JNL", c.journal + std::string(2000, ' '));
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(kit::ReadBytes(t / "M/MAIL.TXT"), mail);
        EXPECT_EQ(kit::ReadBytes(t / "GVN_CFG.CFG"), cfg_bytes);
        // The torn record must still be there. The comparison stops at the old length because the
        // run appends its own records after it.
        EXPECT_EQ(Out(kMm).substr(0, earlier.size()), earlier);
        EXPECT_NE(Out("LOG_1225.26").find(c.log), std::string::npos) << Out("LOG_1225.26");
        // Ignoring the journal must not stop the session: the mail is still clipped.
        EXPECT_EQ(Count(Out(kMm), "      Title: Kept Soup\r\n"), 1);
        EXPECT_FALSE(Has("RECORDS.JNL"));
    }
}

TEST_F(Units, ARecoveryLineCountNoFileReachesResumesFromTheStart) {
    const std::string mail = Text(Cat(Cat(QwkHeader("ANN BAKER", "COOKING"), MealMaster("First Soup")), kOrigin)) +
                             Text(Cat(Cat(QwkHeader("ANN BAKER", "COOKING"), MealMaster("Second Soup")), kOrigin));
    kit::WriteBytes(t / "M/MAIL.TXT", mail);
    // 1e30 and the row of nines lie above the 64-bit range, which ends near 9.2e18, and -1e300
    // lies below it, so none can simply be converted to an integer. An ordered comparison with nan
    // is false, so a plain range test can miss it.
    for (const char* lines : {"1e30", "-1e300", "1D999", "99999999999999999999", "nan"}) {
        SCOPED_TRACE(lines);
        ClearOutput();
        // Laid out as the crash step leaves it: the input file on the second line and the count of
        // lines read on the third.
        kit::WriteBytes(t / "REC/CRASHED", Text({"CRASH RECOVERING 1 FILE from >> 12-25-2026 09:00:00",
                                                 "C:\\M\\MAIL.TXT", std::string("LINES ") + lines,
                                                 "SelectedConfig 1", "", "END", ""}));
        auto r = Reap("1 Y Y Enter");
        ASSERT_EQ(r.status, 0) << r.err;
        // First Soup opens the mail, so finding it shows that no recipe was skipped; a count of
        // exactly 1 shows that none was read twice.
        EXPECT_EQ(Count(Out(kMm), "      Title: First Soup\r\n"), 1);
        EXPECT_EQ(Count(Out(kMm), "      Title: Second Soup\r\n"), 1);
        EXPECT_FALSE(Has("CRASHED"));
    }
}

TEST(Journal, ItsTextIsTakenOnlyWholeAndWithItsCheckValue) {
    using E = gvn::reap::JournalEntry;
    const std::vector<E> two = {E{54, 1200, "C:\\REC\\MM__1225.26"}, E{0, 61, "C:\\REC\\IMPORTED.IDX"}};
    const std::string good = gvn::reap::JournalText(two);
    struct Case {
        const char* name;
        std::string text;
        // Kept apart from the number of entries, because a blank journal is good and yet holds
        // none, as a refused one does.
        bool taken;
        size_t entries;
    } cases[] = {
        {"blank: no commit under way", std::string(4096, ' '), true, 0},
        {"as written, padded", good + std::string(3000, ' '), true, 2},
        {"a length changed", std::string(good).replace(0, 2, "55"), false, 0},
        {"a path changed", std::string(good).replace(good.find("MM__"), 4, "OT__"), false, 0},
        {"cut before its last line end", good.substr(0, good.size() - 1), false, 0},
        {"bytes after the check", good + "x", false, 0},
        {"no check line", good.substr(0, good.find("CHECK")), false, 0},
        {"after before before", gvn::reap::JournalText({E{10, 5, "C:\\REC\\MM__1225.26"}}), false, 0},
        {"a length of 16 digits", gvn::reap::JournalText({E{0, 1000000000000000, "C:\\REC\\MM__1225.26"}}), false, 0},
        {"no path", gvn::reap::JournalText({E{0, 5, ""}}), false, 0},
    };
    // The last three cases carry a check value made for their own text and are refused all the
    // same: an end below its beginning (10 and 5), a length of 16 digits, and an empty path.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<E> got;
        EXPECT_EQ(gvn::reap::ReadJournal(c.text, got), c.taken);
        // An ASSERT, since the entries are indexed below. For a refused text it also demands that
        // nothing was left in `got`.
        ASSERT_EQ(got.size(), c.entries);
        if (c.entries == 2) {
            EXPECT_EQ(got[0].path, two[0].path);
            EXPECT_EQ(got[0].before, 54);
            EXPECT_EQ(got[1].after, 61);
        }
    }
}

TEST(Journal, NamesOnlyTheSessionsOwnOutputsInItsDestination) {
    auto s = std::make_unique<gvn::reap::Session>();
    // No file is made here, so the answers rest on the path and the destination alone.
    s->dest_dir = "C:\\REC";
    struct Case {
        const char* path;
        bool own;
    } cases[] = {
        {"C:\\REC\\MM__1225.26", true},      {"c:\\rec\\mmc_0101.27", true},
        {"C:\\REC\\IMPORTED.IDX", true},     {"C:\\REC\\QBC_1224.26", true},
        {"C:\\REC\\GVN_CFG.CFG", false},     {"C:\\GVN_CFG.CFG", false},
        {"C:\\M\\MAIL.TXT", false},          {"C:\\REC\\..\\M\\MAIL.TXT", false},
        {"C:\\REC\\SUB\\MM__1225.26", false}, {"C:\\REC\\MM__1225.2X", false},
        {"C:\\REC\\XX__1225.26", false},     {"C:\\REC\\RECORDS.JNL", false},
        {"C:\\REC\\CRASHED", false},         {"C:\\REC\\FILES.LST", false},
        {"C:\\RECX\\MM__1225.26", false},
    };
    // Letter case does not count, and dates other than 1225.26 are taken. C:\RECX begins with the
    // same characters as the destination, so comparing the beginning alone would let it in.
    // RECORDS.JNL, CRASHED and FILES.LST lie in the destination but are not outputs.
    for (const Case& c : cases) EXPECT_EQ(gvn::reap::IsOwnOutput(*s, c.path), c.own) << c.path;
}

}  // namespace
