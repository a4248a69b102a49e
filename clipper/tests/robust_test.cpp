// gvreap under bad input and interruption: damaged input and record files,
// a full disk, a vanished output directory, SIGTERM/SIGHUP and SIGKILL at
// many points of one run.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "clipper/reap.h"
#include "clipper/tests/robust_fixture.h"

using namespace reap_test;

namespace {

// Real Meal-Master files, bare, one after another: about 1.6 MB.
std::string RealMail() {
    static const std::string mail = kit::ReadBytes(kit::RecipeFile("0222-1.TXT")) +
                                    kit::ReadBytes(kit::RecipeFile("31000.mmf")) +
                                    kit::ReadBytes(kit::RecipeFile("ffts1024.txt"));
    return mail;
}

// Titles of the index after its banner record.
std::multiset<std::string> IndexTitles(const std::string& idx) {
    std::multiset<std::string> out;
    // The banner heads an index, and comes again when its first title was
    // not saved.
    const std::string banner = "VN DUPLICATES CHECKER TITLES DATA BASE";
    for (size_t at = 0; at + 61 <= idx.size(); at += 61) {
        std::string title = RTrim(idx.substr(at + 2, 59));
        if (title != banner) out.insert(title);
    }
    return out;
}

// Titles of the Meal-Master file as the index keeps them.
std::multiset<std::string> SavedTitles(const std::string& mm) {
    std::multiset<std::string> out;
    const std::string head = "\r\n      Title: ";
    for (size_t at = mm.find(head); at != std::string::npos; at = mm.find(head, at + 1)) {
        size_t b = at + head.size();
        std::string t = RTrim(Upper(mm.substr(b, mm.find("\r\n", b) - b)));
        out.insert(RTrim(t.substr(0, 56)));
    }
    return out;
}

std::set<std::string> Distinct(const std::multiset<std::string>& m) { return {m.begin(), m.end()}; }

// Every title of the index has its recipe in the output.
void ExpectIndexedTitlesSaved(const std::string& idx, const std::string& mm) {
    std::multiset<std::string> saved = SavedTitles(mm);
    for (const std::string& t : IndexTitles(idx)) EXPECT_TRUE(saved.count(t)) << "indexed, not saved: " << t;
}

// What a clean run makes of the real mail.
struct Reference {
    std::multiset<std::string> titles;
    int64_t mm_size = 0;
};

TEST_F(Robust, SigkillAtManyPointsLeavesWholeRecordsAndAFreshRunCompletesTheWork) {
    GVN_NEED_SHARED();
    kit::WriteBytes(t / "M/MAIL.TXT", RealMail());
    ASSERT_EQ(Reap(Keys()).status, 0);
    Reference ref;
    ref.mm_size = int64_t(Out(kMm).size());
    ref.titles = SavedTitles(Out(kMm));
    ASSERT_GT(ref.titles.size(), 1000u);
    ExpectIndexedTitlesSaved(Out("IMPORTED.IDX"), Out(kMm));
    const std::set<std::string> want = Distinct(ref.titles);
    ASSERT_EQ(Distinct(IndexTitles(Out("IMPORTED.IDX"))), want);

    // Kill points: as soon as started, at the banner, and at every tenth of
    // the output.
    std::vector<int64_t> points = {0, 1};
    for (int k = 1; k <= 9; ++k) points.push_back(ref.mm_size * k / 10);
    for (int64_t at : points) {
        SCOPED_TRACE("killed at " + std::to_string(at) + " bytes of " + kMm);
        ClearOutput();
        {
            Child c;
            Start(c, Keys());
            if (at > 0) WaitForOutput(c, at);
            if (c.pid > 0) {
                ::kill(c.pid, SIGKILL);
                c.Wait();
            }
        }
        // A write of more than a page can be cut by the kill (a record, or
        // the index's new titles); the journal lets the next start take it
        // back.
        ExpectIndexedTitlesSaved(Out("IMPORTED.IDX"), Out(kMm));
        EXPECT_FALSE(Has("CRASHED"));

        // A fresh run with duplicate checking on completes the work.
        ASSERT_EQ(Reap(Keys()).status, 0);
        std::string mm = Out(kMm);
        ExpectWholeRecords(mm);
        ExpectIndexedTitlesSaved(Out("IMPORTED.IDX"), mm);
        EXPECT_EQ(Out("IMPORTED.IDX").size() % 61, 0u);
        EXPECT_EQ(Distinct(SavedTitles(mm)), want);
    }
}

TEST_F(Robust, SigkillWithTheConversionsOnLeavesWholeConvertedRecords) {
    GVN_NEED_SHARED();
    cfg.OptConvertQuikBook = 1;
    WriteConfig();
    kit::WriteBytes(t / "M/MAIL.TXT", RealMail());
    ASSERT_EQ(Reap(Keys()).status, 0);
    const std::string qbc = "QBC_1225.26";
    ExpectWholeExports(Out(qbc));
    const int64_t mm_size = int64_t(Out(kMm).size());
    for (int64_t at : {mm_size / 3, mm_size * 2 / 3}) {
        SCOPED_TRACE("killed at " + std::to_string(at) + " bytes of " + kMm);
        ClearOutput();
        {
            Child c;
            Start(c, Keys());
            WaitForOutput(c, at);
            if (c.pid > 0) {
                ::kill(c.pid, SIGKILL);
                c.Wait();
            }
        }
        // The next start takes back what the kill cut short, then goes on.
        ASSERT_EQ(Reap(Keys()).status, 0);
        ExpectWholeExports(Out(qbc));
        ExpectWholeRecords(Out(kMm));
    }
}

TEST_F(Robust, HangUpOrTerminateTakesTheCrashStepAndTheNextStartOffersToResume) {
    GVN_NEED_SHARED();
    kit::WriteBytes(t / "M/MAIL.TXT", RealMail() + RealMail());  // the second half all duplicates
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        ClearOutput();
        Child c;
        StartWatched(c, Keys());
        // The signal comes while the run stands still at its first records
        // out, with at least the half of duplicates still to read.
        ASSERT_TRUE(StopWhen(c, [&] { return Out(kMm).find("MMMMM----- Recipe via") != std::string::npos; }))
            << "the run ended before the signal";
        ::kill(c.pid, sig);
        ::kill(c.pid, SIGCONT);
        EXPECT_EQ(c.Wait(), 0);
        auto crash = Lines(Out("CRASHED"));
        ASSERT_EQ(crash.size(), 7u) << Out("CRASHED");
        EXPECT_EQ(crash[1], "C:\\M\\MAIL.TXT");
        EXPECT_EQ(crash[2].rfind("LINES ", 0), 0u);
        EXPECT_EQ(Count(Out("LOG_1225.26"), "********************CRASHING by REQUEST*********************"), 1);
        ExpectWholeRecords(Out(kMm));

        // The next start asks; N and Esc keep the recovery file.
        auto r = Reap("1 N Esc", true);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.screen_log.find("Proceed with Crash Recovery routine? (Y/n)"), std::string::npos);
        EXPECT_TRUE(Has("CRASHED"));
    }
}

// A message with one recipe, and the outputs of an earlier session that
// must come through every bad input untouched.
const std::string kPrevMm =
    Text(Cat({"Opened for Append by GVN3.04.87  12-24-2026 09:00:00"}, MealMaster("Earlier Stew")));
const std::string kPrevIdx = gvn::TitleIndexRecord{"-G", "VN DUPLICATES CHECKER TITLES DATA BASE"}.Write() +
                             gvn::TitleIndexRecord{"MM", "EARLIER STEW"}.Write();

std::string GoodMessage(const std::string& title, const std::string& eol = "\r\n") {
    std::string out;
    for (const auto& l : Cat(Cat(QwkHeader("ANN BAKER", "COOKING"), MealMaster(title)), kOrigin)) out += l + eol;
    return out;
}

// A whole batch stays: its journal is emptied once it is written, so a
// kill after it and a run on other mail take nothing of it back.
TEST_F(Robust, AKillAfterAWholeBatchAndARunOnOtherMailTakeNothingBack) {
    GVN_NEED_SHARED();
    kit::WriteBytes(t / "M/MAIL.TXT", RealMail() + RealMail());  // the second half all duplicates
    std::string mm, idx, jnl;
    {
        Child c;
        StartWatched(c, Keys());
        // A journal written and emptied again, with records in the file, is
        // the moment after a batch.
        ASSERT_TRUE(StopWhen(c, [&] {
            jnl = Out("RECORDS.JNL");
            mm = Out(kMm);
            idx = Out("IMPORTED.IDX");
            return !jnl.empty() && !(jnl[0] >= '0' && jnl[0] <= '9') &&
                   mm.find("MMMMM----- Recipe via") != std::string::npos;
        })) << "the run ended and no batch was seen whole";
        EXPECT_EQ(jnl.find_first_not_of(' '), std::string::npos) << jnl.substr(0, 80);
        ::kill(c.pid, SIGKILL);
        c.Wait();
    }
    kit::WriteBytes(t / "M/MAIL.TXT", GoodMessage("Other Mail Soup"));
    ASSERT_EQ(Reap(Keys()).status, 0);
    const std::string mm2 = Out(kMm), idx2 = Out("IMPORTED.IDX");
    EXPECT_EQ(mm2.substr(0, mm.size()), mm);
    EXPECT_EQ(idx2.substr(0, idx.size()), idx);
    EXPECT_NE(mm2.find("      Title: Other Mail Soup\r\n", mm.size()), std::string::npos);
}

TEST_F(Robust, BadInputIsReadThroughAndEarlierOutputStaysWhole) {
    std::mt19937 rnd(5);
    std::string binary(64 * 1024, '\0');
    for (char& c : binary) c = char(rnd());
    std::string nul = GoodMessage("Null Soup");
    nul.insert(nul.find("Soak"), std::string("\0\0x\0", 4));
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> titles;  // recipes that must be clipped
    } cases[] = {
        {"binary bytes, then mail", binary + "\r\n" + GoodMessage("After Binary Soup"), {"After Binary Soup"}},
        {"a 10 MB line with no line end", GoodMessage("Before Long Soup") + std::string(10 << 20, 'x'),
         {"Before Long Soup"}},
        {"a 10 MB line of TABs with no line end", GoodMessage("Before Tabs Soup") + std::string(10 << 20, '\t'),
         {"Before Tabs Soup"}},
        {"NUL bytes in the recipe", nul, {"Null Soup"}},
        {"CR-only line ends", GoodMessage("Cr Soup", "\r"), {"Cr Soup"}},
        {"LF-only line ends", GoodMessage("Lf Soup", "\n"), {"Lf Soup"}},
        {"a Ctrl-Z between messages", GoodMessage("First Soup") + "\x1A\r\n" + GoodMessage("Second Soup"),
         {"First Soup", "Second Soup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearOutput();
        kit::WriteBytes(t / "REC/MM__1225.26", kPrevMm);
        kit::WriteBytes(t / "REC/IMPORTED.IDX", kPrevIdx);
        kit::WriteBytes(t / "M/MAIL.TXT", c.bytes);
        auto r = Reap(Keys());
        ASSERT_EQ(r.status, 0) << r.err;
        std::string mm = Out(kMm);
        EXPECT_EQ(mm.substr(0, kPrevMm.size()), kPrevMm);
        ExpectWholeRecords(mm);
        std::string idx = Out("IMPORTED.IDX");
        EXPECT_EQ(idx.substr(0, kPrevIdx.size()), kPrevIdx);
        ExpectIndexedTitlesSaved(idx, mm);
        for (const std::string& title : c.titles)
            EXPECT_NE(mm.find("      Title: " + title + "\r\n"), std::string::npos) << title;
        EXPECT_EQ(Count(Out("LOG_1225.26"), "Normal completion  STATS"), 1);
    }
}

TEST_F(Robust, RecordCutShortByAKillIsTakenBackAtTheNextStart) {
    // What a kill in the middle of a commit leaves: the journal line of the
    // write and part of its record.
    std::string torn = Text(MealMaster("Torn Stew")).substr(0, 70);
    kit::WriteBytes(t / "REC/MM__1225.26", kPrevMm + torn);
    std::string other = "untouched\r\n";
    kit::WriteBytes(t / "REC/ER__1225.26", other);
    const int64_t prev = int64_t(kPrevMm.size());
    kit::WriteBytes(t / "REC/RECORDS.JNL",
                    gvn::reap::JournalText({{prev, prev + 300, "C:\\REC\\MM__1225.26"},
                                            {0, 5, "C:\\REC\\ER__1225.26"}}) +
                        std::string(3000, ' '));
    kit::WriteBytes(t / "M/MAIL.TXT", GoodMessage("Whole Soup"));
    ASSERT_EQ(Reap(Keys()).status, 0);
    std::string mm = Out(kMm);
    EXPECT_EQ(mm.substr(0, kPrevMm.size() + 2), kPrevMm + "Op") << "the torn part is gone";
    ExpectWholeRecords(mm);
    EXPECT_NE(mm.find("      Title: Whole Soup\r\n"), std::string::npos);
    EXPECT_EQ(Out("ER__1225.26").substr(0, other.size()), other) << "a file grown since stays";
    EXPECT_NE(Out("LOG_1225.26").find("C:\\REC\\MM__1225.26: the last batch of records was cut short by a stop - 70 bytes taken back"),
              std::string::npos);
    EXPECT_FALSE(Has("RECORDS.JNL"));
}

TEST_F(Robust, OverlongRecipeLineIsKeptWholeInPieces) {
    std::string line;
    for (int i = 0; line.size() < 100000; ++i) line += "stir " + std::to_string(i) + " ";
    std::string mail = GoodMessage("Long Line Soup");
    mail.insert(mail.find("  Soak the beans."), line + "\r\n");
    kit::WriteBytes(t / "M/MAIL.TXT", mail);
    ASSERT_EQ(Reap(Keys()).status, 0);
    std::string mm = Out(kMm);
    ExpectWholeRecords(mm);
    std::string joined;
    for (const std::string& l : Lines(mm)) joined += l;
    EXPECT_NE(joined.find(line), std::string::npos) << "every byte of the long line is saved";
    EXPECT_EQ(Count(mm, "      Title: Long Line Soup\r\n"), 1);
}

TEST_F(Robust, FileListWithABrokenLastRecordIsReportedAndItsWholeRecordsRead) {
    // A picker that leaves a list of one and a half records.
    std::string bin = t / "BIN";
    kit::MakeDirs(bin);
    std::filesystem::copy_file(kit::BinDir() + "/gvreap", bin + "/gvreap");
    std::string list = t / "REC/FILES.LST";
    std::string record = "C:\\M\\MAIL.TXT" + std::string(76 - 13, ' ');
    kit::WriteBytes(t / "list.bin", record + "C:\\M\\HALF");
    kit::WriteBytes(bin + "/gvpick", "#!/bin/sh\ncp '" + (t / "list.bin") + "' '" + list + "'\n");
    std::filesystem::permissions(bin + "/gvpick", std::filesystem::perms::owner_all);
    kit::WriteBytes(t / "M/MAIL.TXT", GoodMessage("Listed Soup"));
    Child c;
    Start(c, "1 Y Enter", 0, bin);
    EXPECT_EQ(c.Wait(), 0);
    EXPECT_NE(Out("LOG_1225.26").find("C:\\REC\\FILES.LST ends in a broken record - 1 whole file name(s) taken"),
              std::string::npos)
        << Out("LOG_1225.26");
    EXPECT_NE(Out(kMm).find("      Title: Listed Soup\r\n"), std::string::npos);
    EXPECT_EQ(Count(Out("LOG_1225.26"), "Normal completion  STATS"), 1);
}

TEST_F(Robust, ListedInputThatCannotBeReadAsAFileIsPassedOver) {
    // Root reads every file, so the unreadable input here is a directory
    // listed by a picker stand-in.
    std::string bin = t / "BIN";
    kit::MakeDirs(bin);
    std::filesystem::copy_file(kit::BinDir() + "/gvreap", bin + "/gvreap");
    std::string list = t / "REC/FILES.LST";
    auto record = [](const std::string& p) { return p + std::string(76 - p.size(), ' '); };
    kit::WriteBytes(t / "list.bin", record("C:\\M\\A.TXT") + record("C:\\M\\B.TXT"));
    kit::WriteBytes(bin + "/gvpick", "#!/bin/sh\ncp '" + (t / "list.bin") + "' '" + list + "'\n");
    std::filesystem::permissions(bin + "/gvpick", std::filesystem::perms::owner_all);
    kit::MakeDirs(t / "M/A.TXT");
    kit::WriteBytes(t / "M/B.TXT", GoodMessage("Open Soup"));
    Child c;
    Start(c, "1 Y Enter", 0, bin);
    EXPECT_EQ(c.Wait(), 0);
    EXPECT_NE(Out("LOG_1225.26").find("C:\\M\\A.TXT was not found - not read"), std::string::npos)
        << Out("LOG_1225.26");
    EXPECT_NE(Out(kMm).find("      Title: Open Soup\r\n"), std::string::npos);
}

TEST_F(Robust, ConfigurationFileOfOneHundredBytesIsReportedAndKept) {
    std::string damaged = cfg.Write().substr(0, 100);
    kit::WriteBytes(t / "GVN_CFG.CFG", damaged);
    auto r = Reap("Enter Enter");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen.find("GVN_CFG.CFG is damaged: 100 bytes after the last whole configuration"),
              std::string::npos)
        << r.screen;
    EXPECT_EQ(kit::ReadBytes(t / "GVN_CFG.CFG"), damaged);
}

TEST_F(Robust, BrokenLastIndexRecordIsReportedAndWrittenOver) {
    kit::WriteBytes(t / "REC/IMPORTED.IDX", kPrevIdx + "MMHALF A TITL");
    kit::WriteBytes(t / "M/MAIL.TXT", GoodMessage("Whole Soup") + GoodMessage("Earlier Stew"));
    ASSERT_EQ(Reap(Keys()).status, 0);
    std::string idx = Out("IMPORTED.IDX");
    EXPECT_EQ(idx, kPrevIdx + (gvn::TitleIndexRecord{"MM", "WHOLE SOUP"}.Write()));
    EXPECT_NE(Out("LOG_1225.26").find("C:\\REC\\IMPORTED.IDX ends in a broken record of 13 bytes"),
              std::string::npos);
    EXPECT_EQ(Count(Out(kMm), "      Title: "), 1) << "the earlier title is still a duplicate";
}

TEST_F(Robust, FullDiskStopsWithWholeRecordsAndTheResumedRunLosesNothing) {
    GVN_NEED_SHARED();
    kit::WriteBytes(t / "M/MAIL.TXT", RealMail());
    ASSERT_EQ(Reap(Keys()).status, 0);
    const std::set<std::string> want = Distinct(SavedTitles(Out(kMm)));

    ClearOutput();
    kit::WriteBytes(t / "REC/MM__1225.26", kPrevMm);
    {
        Child c;
        Start(c, Keys("Enter"), 300 * 1000);
        EXPECT_EQ(c.Wait(), 0);
    }
    std::string mm = Out(kMm);
    EXPECT_LE(mm.size(), 300u * 1000);
    EXPECT_EQ(mm.substr(0, kPrevMm.size()), kPrevMm);
    ExpectWholeRecords(mm);
    ExpectIndexedTitlesSaved(Out("IMPORTED.IDX"), mm);
    ASSERT_TRUE(Has("CRASHED"));
    EXPECT_NE(Screen().find("Run-time error 61"), std::string::npos) << Screen();

    // With room again, the session resumes: every title ends up saved.
    std::set<std::string> got = Distinct(SavedTitles(mm));
    kit::WriteBytes(t / "REC/MM__1225.26", "");  // the first part is kept aside
    auto r = Reap("1 Y Y Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& title : SavedTitles(Out(kMm))) got.insert(title);
    std::vector<std::string> missing;
    std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << missing.size() << " lost, first " << missing[0];
    EXPECT_FALSE(Has("CRASHED"));
}

TEST_F(Robust, VanishedOutputDirectoryStopsTheSession) {
    GVN_NEED_SHARED();
    kit::WriteBytes(t / "M/MAIL.TXT", RealMail());
    Child c;
    Start(c, Keys("Enter"));
    ASSERT_TRUE(WaitForOutput(c, 20000)) << "the run ended first";
    std::filesystem::remove_all(t / "REC");
    EXPECT_EQ(c.Wait(), 0);
    EXPECT_NE(Screen().find("Run-time error 76"), std::string::npos) << Screen();
}

TEST_F(Robust, UnreadableInputFileIsPassedOver) {
    GVN_NEED_ORDINARY_USER();
    kit::OrdinaryUser user;
    kit::WriteBytes(t / "M/A.TXT", GoodMessage("Locked Soup"));
    kit::WriteBytes(t / "M/B.TXT", GoodMessage("Open Soup"));
    ::chmod((t / "M/A.TXT").c_str(), 0);
    auto r = Reap(Keys());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Out("LOG_1225.26").find("C:\\M\\A.TXT could not be read"), std::string::npos);
    EXPECT_NE(Out(kMm).find("      Title: Open Soup\r\n"), std::string::npos);
}

}  // namespace
