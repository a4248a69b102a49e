// GVNEWS end to end: saved articles written in the test, the real gvpick
// tagging them, inet_fix.fix compared byte for byte and clipped by gvreap.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "converters/tests/fixture.h"

using namespace convert_test;

namespace {

// The block GVNEWS writes for one article.
std::vector<std::string> Block(int number, const std::string& from, const std::string& subject,
                               const std::string& conf, const std::string& date,
                               const std::vector<std::string>& body, const std::string& address) {
    // The number follows a fixed 0 and is not padded to a width: message 1 shows as 01 and message
    // 32770 as 032770.
    std::vector<std::string> b = {
        std::string(75, '='), " BBS: INTERNET ** ",
        Lay("Date:                              Number: 0", date) + std::to_string(number),
        Lay("From:                              Refer#: 0000", from),
        "  To: ALL                           Recvd: YES",
        Lay("Subj:                                Conf: ", subject) + conf, std::string(75, '-'), ""};
    b.insert(b.end(), body.begin(), body.end());
    return Cat(b, {"", " * Origin: *** INTERNET ***(" + address + ")", ""});
}

// The date as the output shows it, without the weekday: in the first test "Wed, 13 Mar 1996
// 08:00:00 GMT" comes out as "13 Mar 1996 08:00:00 GMT".
const std::string kDate = "12 Mar 1996 10:11:12 GMT";

// Lines enough to pass the 500-byte rule.
std::vector<std::string> Filler(int n = 8) {
    std::vector<std::string> f;
    // Each line carries its own number, so a line lost, doubled or out of order shows up when the
    // output is compared.
    for (int i = 0; i < n; ++i) f.push_back("Some chatter about the soup, line " + std::to_string(i + 1) + ".");
    return f;
}

// Articles go into M, and the list and the output into REC, as the first configuration names them.
// Each test compares the output with blocks built by Block, so a stray byte anywhere in the file
// fails it.
class GvNews : public Drive {
protected:
    void SetUp() override {
        Drive::SetUp();
        // Two records, so that key 1 is a choice among several. A test that needs other
        // directories writes its own over these.
        WriteConfigs({Config("C:\\M", "C:\\REC"), Config("C:\\REC", "C:\\OUT")});
    }
    // The default keys take configuration 1, then tag every file in the picker and leave it. The
    // log is needed for texts that later screens overwrite, since r.screen and r.Row show only how
    // the run ended.
    kit::RunResult News(const std::string& keys = "1 Ctrl-T End", bool log = false) {
        return RunProgram("gvnews", keys, log);
    }
    std::string Fix() { return Read("REC/inet_fix.fix"); }
};

TEST_F(GvNews, ConvertsArticlesAndAppends) {
    // The trailing blanks and the form feed are there to be changed: the expected block has the
    // first line trimmed and a blank where the form feed stood. The empty line inside the body
    // must survive.
    std::vector<std::string> body1 = {"Here is the soup.   ", "\fPage two", "", "Enjoy."};
    std::vector<std::string> body2 = Cat(Filler(), {"MMMMM"});
    kit::WriteBytes(t / "M/NEWS.TXT",
                    Text(Cat(Article(NewsHeaders("ann@example.com (Ann Baker)", "Bean soup"), body1),
                             Article(NewsHeaders("\"Bill Carter\" <bill@example.com>", "Re: Bean soup",
                                                 "alt.cooking", "Wed, 13 Mar 1996 08:00:00 GMT"),
                                     body2, false))));
    // Text from before the run has to stay in front of the new blocks, which shows that the output
    // is appended to and not replaced.
    kit::WriteBytes(t / "REC/inet_fix.fix", "kept from an earlier run\r\n");
    auto r = News();
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> want = {"kept from an earlier run"};
    want = Cat(want, Block(1, "Ann Baker", "Bean soup", "rec.food.recipes", kDate,
                           {"Here is the soup.", " Page two", "", "Enjoy."}, "ann@example.com"));
    // The file's last line is written although no separator follows it.
    want = Cat(want, Block(2, "Bill Carter", "Re: Bean soup", "alt.cooking",
                           "13 Mar 1996 08:00:00 GMT", body2, "<bill@example.com>"));
    EXPECT_EQ(Fix(), Text(want));
    EXPECT_FALSE(Has("REC/FILES.LST"));
    EXPECT_EQ(r.Row(23), "      This conversion deed ALL DONE Folks!, Now get some recipes clipped");
    // The sender of the last message is still on row 22 because FileLoop returns straight after
    // the last converted file, without clearing the screen.
    EXPECT_EQ(r.Row(22), "                       InterNet Post From: Bill Carter");
    EXPECT_EQ(r.Row(1), "          GVN Internet message to QWK packet converter vsn.  3.00.08");
}

TEST_F(GvNews, SenderFormsAndABrokenOne) {
    struct Form { std::string from, name, address; };
    // The last two are broken. Without a closing parenthesis the name runs to the end of the
    // value. With a single quote the backward search finds only the opening one, which SenderName
    // refuses as an end, so the name runs on into the address and is cut; the block shows 29
    // characters of it.
    std::vector<Form> forms = {
        {"ann@example.com (Ann Baker)", "Ann Baker", "ann@example.com"},
        {"\"Bill Carter\" <bill@example.com>", "Bill Carter", "<bill@example.com>"},
        {"Dora Evans <dora@example.com>", "Dora Evans", "<dora@example.com>"},
        {"frank@example.com (Frank Green", "Frank Green", "frank@example.com"},
        {"\"Helen Irving <helen@example.com>", "Helen Irving <helen@example.c", "<helen@example.com>"},
    };
    std::vector<std::string> in, want;
    int n = 0;
    for (const Form& f : forms) {
        in = Cat(in, Article(NewsHeaders(f.from, "Soup"), Filler(2)));
        want = Cat(want, Block(++n, f.name, "Soup", "rec.food.recipes", kDate, Filler(2), f.address));
    }
    kit::WriteBytes(t / "M/NEWS.TXT", Text(in));
    auto r = News();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Fix(), Text(want));
}

TEST_F(GvNews, HeaderRules) {
    // Of the 90 x only 19 reach the Subj: field. In the note below, "X-Note: " and 75 y make 83
    // characters, so the group name begins past the limit of 80.
    std::string long_subject = "Subject: " + std::string(90, 'x');
    // Cut to 80 before it is looked at, this line no longer names a group.
    std::string long_note = "X-Note: " + std::string(75, 'y') + " Newsgroups: alt.never";
    // Five messages go in and three come out. The recipe request and the administrivia are skipped
    // by their subjects. The third has Reply-To: before From: and must still take Bill from From:,
    // while the last has only Reply-To: and takes Replier. The group line in capitals must be
    // recognised too.
    std::vector<std::string> in = Cat(
        Cat(Article(NewsHeaders("ann@example.com (Ann Baker)", "Recipe REQUEST: bean soup"),
                    {"Who has one?"}),
            // No From:, no Date:, no Newsgroups: nothing is taken from the message before.
            Article({"Subject: Beans", "Lines: 3"}, Filler(4))),
        Cat(Article({"Reply-To: reply@example.com (Replier)", "From: bill@example.com (Bill)",
                     "NEWSGROUPS: rec.food.cooking", long_subject, long_note, "Lines: 3"},
                    {"A body line with " + kSeparator + " in it ends the message", "never written"}),
            Article({"From: dora@example.com (Dora)", "Subject: Administrivia", "Lines: 1"},
                    {"skipped"})));
    in = Cat(in, Article({"Reply-To: reply@example.com (Replier)", "Subject: Late", "Lines: 1"},
                         Filler(1)));
    kit::WriteBytes(t / "M/NEWS.TXT", Text(in));
    auto r = News();
    ASSERT_EQ(r.status, 0) << r.err;
    // The numbers are 2, 3 and 5: a skipped message still uses up its number, here 1 and 4.
    std::vector<std::string> want = Block(2, "", "Beans", "", "", Filler(4), "");
    // The body is empty because the line holding the separator ends the message and is itself left
    // out, along with the line after it.
    want = Cat(want, Block(3, "Bill", std::string(19, 'x'), "rec.food.cooking", "", {}, "bill@example.com"));
    want = Cat(want, Block(5, "Replier", "Late", "", "", Filler(1), "reply@example.com"));
    EXPECT_EQ(Fix(), Text(want));
}

TEST_F(GvNews, ArticleWithoutLinesLineAndInputEndingInTheHeader) {
    // With no Lines: line, the empty line is what ends this header. The second article stops
    // inside its header, with neither an empty line nor a separator after it, and must still give
    // a block with an empty body.
    std::vector<std::string> a = {"Path: a!b", "From: ann@example.com (Ann)", "Subject: Soup", ""};
    // Fourteen filler lines alone pass the 500 bytes a file needs; the usual eight come to about
    // 300.
    a = Cat(a, Cat(Filler(14), {kSeparator, "Path: c!d", "From: bill@example.com (Bill)"}));
    kit::WriteBytes(t / "M/NEWS.TXT", Text(a));
    auto r = News();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Fix(), Text(Cat(Block(1, "Ann", "Soup", "", "", Filler(14), "ann@example.com"),
                              Block(2, "Bill", "", "", "", {}, "bill@example.com"))));
}

TEST_F(GvNews, OddArticleWithoutPathLineDoesNotLoseTheRest) {
    // 120 lines are more than kPathSearchLimit, so the search for a path line gives up once before
    // the article is reached. The article must still be found, and as number 1.
    std::vector<std::string> in = Filler(120);
    in = Cat(in, Article(NewsHeaders("ann@example.com (Ann)", "Soup"), {"After the gap."}));
    kit::WriteBytes(t / "M/NEWS.TXT", Text(in));
    // 250 lines pass the search limit twice over with no article at all, so a report for each
    // stretch searched would raise the counts below.
    kit::WriteBytes(t / "M/NOPATH.TXT", Text(Filler(250)));
    auto r = News("1 Ctrl-T End", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Fix(), Text(Block(1, "Ann", "Soup", "rec.food.recipes", kDate, {"After the gap."},
                                "ann@example.com")));
    // Reported once in each file, not once for every 99 lines.
    EXPECT_EQ(Count(r.screen_log, "Skipping InterNet Path information not found in"), 2);
    EXPECT_EQ(Count(r.screen_log, "The File is C:\\M\\NOPATH.TXT"), 1);
}

TEST_F(GvNews, SmallAndUnreadableFilesArePassedOver) {
    kit::WriteBytes(t / "M/A_SMALL.TXT", Text(Article(NewsHeaders("a@b.c (A)", "Soup"), {"tiny"})));
    // This file must convert although the other one is passed over, and its message is number 1
    // because the count is kept per file.
    kit::WriteBytes(t / "M/B_NEWS.TXT", Text(Article(NewsHeaders("ann@example.com (Ann)", "Soup"), Filler())));
    auto r = News("1 Ctrl-T End", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Fix(), Text(Block(1, "Ann", "Soup", "rec.food.recipes", kDate, Filler(), "ann@example.com")));
    EXPECT_NE(r.screen_log.find("The File  C:\\M\\A_SMALL.TXT was less than 500 bytes long"),
              std::string::npos);
}

TEST_F(GvNews, MessageOver450LinesIsWrittenWhole) {
    std::vector<std::string> body = Filler(600);
    kit::WriteBytes(t / "M/NEWS.TXT", Text(Article(NewsHeaders("ann@example.com (Ann)", "Soup"), body)));
    auto r = News();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Fix(), Text(Block(1, "Ann", "Soup", "rec.food.recipes", kDate, body, "ann@example.com")));
}

TEST_F(GvNews, ThreeConfigurationsAcceptOnlyOneToThree) {
    // Only the third configuration has M as its source, so the article is converted only if key 3
    // picks the third record.
    WriteConfigs({Config("C:\\X", "C:\\OUT"), Config("C:\\Y", "C:\\OUT"), Config("C:\\M", "C:\\REC")});
    kit::WriteBytes(t / "M/NEWS.TXT", Text(Article(NewsHeaders("ann@example.com (Ann)", "Soup"), Filler())));
    auto r = News("4 0 x 3 Ctrl-T End", true);
    ASSERT_EQ(r.status, 0) << r.err;
    // The keys 4, 0 and x are refused once each: above the count, below 1, and not a number.
    EXPECT_EQ(Count(r.screen_log, "Please select again:"), 3);
    // Text at column 12 has 11 blanks before it and text at column 15 has 14. NumItem puts a blank
    // on both sides of the number, so the listed lines begin with 15 blanks and "There are" is
    // followed by two. The empty line before the prompt comes from its row + 1.
    EXPECT_NE(r.screen_log.find(std::string(11, ' ') + "There are  3  configs in the Configuration file\n" +
                                std::string(15, ' ') + "1 . From C:\\X output to C:\\OUT\n" +
                                std::string(15, ' ') + "2 . From C:\\Y output to C:\\OUT\n" +
                                std::string(15, ' ') + "3 . From C:\\M output to C:\\REC\n\n" +
                                std::string(14, ' ') + "Please select your configuration number -"),
              std::string::npos);
    EXPECT_EQ(Fix(), Text(Block(1, "Ann", "Soup", "rec.food.recipes", kDate, Filler(), "ann@example.com")));
}

TEST_F(GvNews, EmptyConfigurationFileEndsWithAMessage) {
    // An empty file still counts as present, so main goes into ChooseConfig, which finds no
    // records. No keys are given: the message has to end by itself.
    kit::WriteBytes(t / "GVN_CFG.CFG", "");
    auto r = News("");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen.find("No configuration to select - Please run configuration utilities"),
              std::string::npos);
}

TEST_F(GvNews, BadSourcePathAndNothingTagged) {
    WriteConfigs({Config("C:\\NOSUCH", "C:\\REC")});
    // The source is checked before the picker starts, so the second key answers the bad path
    // screen and not the picker.
    auto bad = News("1 Enter");  // the configuration, then any key
    ASSERT_EQ(bad.status, 0) << bad.err;
    EXPECT_EQ(bad.Row(1), "              Press anykey **** Bad path = C:\\NOSUCH");
    WriteConfigs({Config("C:\\M", "C:\\REC")});
    auto none = News("1 Esc");
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.Row(1), "Nothing to do - Zero files to process - Ending PROGRAM");
    // Neither run may leave an output behind, since both end before it is opened.
    EXPECT_FALSE(Has("REC/inet_fix.fix"));
}


TEST_F(GvNews, NumbersPast16Bits) {
    std::vector<std::string> in;
    // 32770 is three more than the largest signed 16-bit number, 32767, so a count kept in 16 bits
    // would turn negative in the last messages.
    for (int i = 0; i < 32770; ++i)
        for (const std::string& l : {std::string("Path: a!b"), std::string("From: a@b.c (A)"),
                                     std::string("Lines: 1"), std::string(), std::string("x"), kSeparator})
            in.push_back(l);
    kit::WriteBytes(t / "M/MANY.TXT", Text(in));
    auto r = News();
    ASSERT_EQ(r.status, 0) << r.err;
    std::string fix = Fix();
    EXPECT_EQ(Count(fix, " BBS: INTERNET ** \r\n"), 32770);
    EXPECT_NE(fix.find("Date:                              Number: 032770\r\n"), std::string::npos);
}

TEST_F(GvNews, FullDiskGivesTheOutputBackAsItWas) {
    std::vector<std::string> in;
    // About 3 MB converted: the disk fills after the first of the big writes.
    for (int i = 0; i < 2000; ++i)
        for (const std::string& l : Article(NewsHeaders("ann@example.com (Ann)", "Soup"), Filler(40)))
            in.push_back(l);
    kit::WriteBytes(t / "M/NEWS.TXT", Text(in));
    kit::WriteBytes(t / "REC/inet_fix.fix", "converted before\r\n");
    kit::RunResult r;
    {
        // The limit of 1.5 MB is about half of what would be written, so the write fails midway.
        // It covers only the run and is lifted before the output is read back; r is declared
        // outside so that the result outlives it.
        FileSizeLimit full(1500 * 1000);
        r = News();
    }
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.Row(25).substr(0, 8), "Error 61");
    // Not even the blocks that were written before the disk filled may remain, only the text from
    // before the run.
    EXPECT_EQ(Fix(), "converted before\r\n");
}

// A link planted at the output is never written through: the file it
// points at stays as it was, the link stays a link, the run stops with 75.
TEST_F(GvNews, ALinkAtTheOutputIsNotWrittenThrough) {
    kit::WriteBytes(t / "M/NEWS.TXT", Text(Article(NewsHeaders("ann@example.com (Ann Baker)", "Soup"), Filler())));
    kit::WriteBytes(t / "OUTSIDE.TXT", "not the converter's\r\n");
    std::filesystem::create_symlink(t / "OUTSIDE.TXT", t / "REC/inet_fix.fix");
    auto r = News();
    EXPECT_EQ(kit::ReadBytes(t / "OUTSIDE.TXT"), "not the converter's\r\n");
    // is_symlink looks at the link itself. Reading the target alone would not show a link that had
    // been replaced by an ordinary file.
    EXPECT_TRUE(std::filesystem::is_symlink(t / "REC/inet_fix.fix"));
    EXPECT_EQ(r.Row(25).substr(0, 8), "Error 75") << r.screen;
}

// As an ordinary user an output without write permission stops the run
// with 70 and is left as it was.
TEST_F(GvNews, AnOutputWithoutWritePermissionStopsTheRunWithError70) {
    // The superuser may write to a file whatever its mode says, so the refusal can be seen only as
    // an ordinary user.
    GVN_NEED_ORDINARY_USER();
    kit::WriteBytes(t / "M/NEWS.TXT", Text(Article(NewsHeaders("ann@example.com (Ann Baker)", "Soup"), Filler())));
    kit::WriteBytes(t / "REC/inet_fix.fix", "converted before\r\n");
    ::chmod((t / "REC/inet_fix.fix").c_str(), 0444);
    // Taken on after the files are written and the mode is set. It lasts to the end of the test,
    // and mode 0444 still lets Fix read the output.
    kit::OrdinaryUser user;
    auto r = News();
    EXPECT_EQ(r.Row(25).substr(0, 8), "Error 70") << r.screen;
    EXPECT_EQ(Fix(), "converted before\r\n");
}

}  // namespace
