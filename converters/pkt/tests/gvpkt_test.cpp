// GVPKT end to end: GoldEd saves written in the test, the real gvpick
// tagging them, Gold2qwk.cvt compared byte for byte.
#include <filesystem>
#include <string>
#include <vector>

#include "converters/pkt/pkt.h"
#include "converters/tests/fixture.h"

using namespace convert_test;

namespace {

// The block GVPKT writes for one message, its end line included.
std::vector<std::string> Block(const std::string& board, int number, const std::string& from,
                               const std::string& to, const std::string& subject,
                               const std::string& conf, const std::vector<std::string>& body,
                               const std::string& date = "12 Mar 96") {
    // The number follows a literal 0, so message 1 reads "01" and message 32770 "032770". `conf`
    // is passed with a blank at its end, as BoxConference returns it. The first empty string
    // closes the header and the one pushed last is the line EndMessage prints.
    std::vector<std::string> b = {
        std::string(75, '='), " BBS: " + board,
        Lay("Date:                              Number: 0", date) + std::to_string(number),
        Lay("From:                              Refer#: 0000", from),
        Lay("  To: ALL                           Recvd: YES", to),
        Lay("Subj:                                Conf: ", subject) + conf, std::string(75, '-'), ""};
    b.insert(b.end(), body.begin(), body.end());
    b.push_back("");
    return b;
}

// A GoldEd message: its box, body lines and (unless empty) its origin line.
std::vector<std::string> Message(const std::string& conf, const std::string& from,
                                 const std::vector<std::string>& body,
                                 const std::string& origin = Origin(), int msg = 1) {
    // Addressee, subject and date are fixed, which is why the tests expect "All", "Bean soup" and
    // Block's default date. `msg` only fills the box's Msg line: GVPKT numbers messages by its own
    // count.
    auto m = Cat(GoldEdHeader(conf, from, "All", "Bean soup", "12 Mar 96", msg), body);
    if (!origin.empty()) m.push_back(origin);
    return m;
}

// Runs the whole program on a drive of its own. Record 1 sends the picker to C:\M, and the output
// is looked for in C:\WORK. Keys are used up in the order of the screens, so a test must pass them
// in that order.
class GvPkt : public Drive {
protected:
    void SetUp() override {
        Drive::SetUp();
        WriteConfigs({Config("C:\\M", "C:\\REC"), Config("C:\\WORK", "C:\\OUT")});
    }
    // The board's name, the picker tagging every file, `pauses` for the
    // messages that wait, the end screen's key.
    kit::RunResult Pkt(const std::string& board_keys = "Enter", bool log = false,
                       const std::string& pauses = "") {
        return RunProgram("gvpkt", board_keys + " Ctrl-T End " + pauses + " Enter", log);
    }
    std::string Cvt() { return Read("WORK/Gold2qwk.cvt"); }
};

TEST_F(GvPkt, ConvertsMessagesByteForByte) {
    // Begins like a box top, but is only 25 characters long, so HasBoxColumns fails and the line
    // stays in the body.
    std::string not_a_header = Box(1) + " NOT A HEADER " + Box(10);
    // The first line ends in blanks that must go. The third holds "Origin: " one column too far
    // right for IsOrigin, so the message runs on past it.
    std::vector<std::string> body1 = {"Here is the soup.   ", not_a_header, "  * Origin: indented, not an end",
                                      "--- GoldED 2.50"};
    std::vector<std::string> body2 = {"Second one."};
    kit::WriteBytes(t / "M/SAVE.TXT",
                    Text(Cat(Cat({"Chatter before any header is passed over."},
                                 Message("COOKING", "Ann Baker", body1)),
                             Message("RECIPES", "Bill Carter", body2, " * ORIGIN: shouting board", 7))));
    // The second message says 7 in its box and has its origin line in capitals. It must still come
    // out as number 2 and end at that line.
    auto r = Pkt("\"Kitchen Table\" Enter");
    ASSERT_EQ(r.status, 0) << r.err;
    // The same body with the trailing blanks gone and the origin line kept as the message's last
    // line.
    std::vector<std::string> kept1 = {"Here is the soup.", not_a_header, "  * Origin: indented, not an end",
                                      "--- GoldED 2.50", Origin()};
    EXPECT_EQ(Cvt(), Text(Cat(Block("Kitchen Table", 1, "Ann Baker", "All", "Bean soup", "COOKING ", kept1),
                              Block("Kitchen Table", 2, "Bill Carter", "All", "Bean soup", "RECIPES ",
                                    {"Second one.", " * ORIGIN: shouting board"}))));
    EXPECT_FALSE(Has("WORK/FILES.LST"));
    // Row 5 is not redrawn after the last header, so the end screen still shows what StartMessage
    // put there.
    EXPECT_EQ(r.Row(5), "║          Found GoldEd Header - This must be a GoldEd Mail Packet             ║");
    EXPECT_EQ(r.Row(20), "║   See fileName C:\\WORK\\Gold2qwk.cvt for the converted text.                  ║");
    EXPECT_EQ(r.Row(24), "╚════════════════════════════Press a key to EXIT═══════════════════════════════╝");
}

TEST_F(GvPkt, NumbersRestartPerFileAndRunsAppend) {
    kit::WriteBytes(t / "M/A.TXT", Text(Cat(Message("COOKING", "Ann", {"a1"}), Message("COOKING", "Bill", {"a2"}))));
    kit::WriteBytes(t / "M/B.TXT", Text(Message("BBQ", "Dora", {"b1"})));
    auto r = Pkt();
    ASSERT_EQ(r.status, 0) << r.err;
    // Ann and Bill are 1 and 2 in A.TXT, and Dora is 1 again because FileLoop clears the count for
    // each file.
    std::vector<std::string> first =
        Cat(Cat(Block(pkt::kDefaultBoard, 1, "Ann", "All", "Bean soup", "COOKING ", {"a1", Origin()}),
                Block(pkt::kDefaultBoard, 2, "Bill", "All", "Bean soup", "COOKING ", {"a2", Origin()})),
            Block(pkt::kDefaultBoard, 1, "Dora", "All", "Bean soup", "BBQ ", {"b1", Origin()}));
    EXPECT_EQ(Cvt(), Text(first));
    // A second run adds to what the first converted.
    kit::WriteBytes(t / "M/A.TXT", Text(Message("COOKING", "Frank", {"c1"})));
    // Without this the second run would tag B.TXT again and append Dora's message twice.
    std::remove((t / "M/B.TXT").c_str());
    auto again = Pkt();
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Cvt(), Text(Cat(first, Block(pkt::kDefaultBoard, 1, "Frank", "All", "Bean soup", "COOKING ",
                                           {"c1", Origin()}))));
}

// Covers both other ends of a message: Ann's is closed by Bill's header, through StartMessage, and
// Bill's by the end of the file. "MMMMM" is plain body text here.
TEST_F(GvPkt, MessagesWithoutOriginLineAreKept) {
    kit::WriteBytes(t / "M/SAVE.TXT",
                    Text(Cat(Message("COOKING", "Ann", {"no origin here"}, ""),
                             Message("COOKING", "Bill", {"nor here", "MMMMM"}, ""))));
    auto r = Pkt();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Cvt(), Text(Cat(Block(pkt::kDefaultBoard, 1, "Ann", "All", "Bean soup", "COOKING ", {"no origin here"}),
                              Block(pkt::kDefaultBoard, 2, "Bill", "All", "Bean soup", "COOKING ",
                                    {"nor here", "MMMMM"}))));
}

// The same broken header comes twice, first with no message open and then inside Ann's. The first
// is dropped with the line after it. The second is written back from st.box, and "still Ann's",
// the line that did not match, follows as body text.
TEST_F(GvPkt, BrokenHeaderStaysInTheMessageInHand) {
    std::vector<std::string> broken = GoldEdHeader("COOKING", "Mallory", "All", "Broken");
    broken.resize(3);  // box top, Msg and From, then a line that is no " To   :"
    std::vector<std::string> in = Cat(broken, {"dropped: nothing is being collected"});
    in = Cat(in, Message("COOKING", "Ann", Cat({"first"}, Cat(broken, {"still Ann's"})), Origin()));
    in = Cat(in, Message("COOKING", "Bill", {"Bill's own"}));
    kit::WriteBytes(t / "M/SAVE.TXT", Text(in));
    auto r = Pkt();
    ASSERT_EQ(r.status, 0) << r.err;
    // Each Msg line counts, a broken header's too.
    EXPECT_EQ(Cvt(), Text(Cat(Block(pkt::kDefaultBoard, 2, "Ann", "All", "Bean soup", "COOKING ",
                                    Cat(Cat({"first"}, broken), {"still Ann's", Origin()})),
                              Block(pkt::kDefaultBoard, 4, "Bill", "All", "Bean soup", "COOKING ",
                                    {"Bill's own", Origin()}))));
}

TEST_F(GvPkt, OutputFileAmongTheInputsIsPassedOver) {
    // The picker now lists the work directory itself, so the output file is tagged along with
    // SAVE.TXT.
    WriteConfigs({Config("C:\\WORK", "C:\\REC")});
    kit::WriteBytes(t / "WORK/Gold2qwk.cvt", "converted before\r\n");
    kit::WriteBytes(t / "WORK/SAVE.TXT", Text(Message("COOKING", "Ann", {"a1"})));
    // "Space" answers the wait in PassOver. The log is needed because the next file's frame clears
    // that message from the final screen.
    auto r = Pkt("Enter", true, "Space");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Cvt(), "converted before\r\n" +
                         Text(Block(pkt::kDefaultBoard, 1, "Ann", "All", "Bean soup", "COOKING ", {"a1", Origin()})));
    EXPECT_NE(r.screen_log.find("Passing over C:\\WORK\\Gold2qwk.cvt - it is the output file"), std::string::npos);
}

TEST(GoldEdLines, BoxAndOriginTests) {
    std::string top = BoxTop("COOKING");
    EXPECT_TRUE(pkt::IsBoxTop(top));
    EXPECT_TRUE(pkt::IsBoxTop("\f" + top));
    EXPECT_FALSE(pkt::IsBoxTop(" " + top));
    EXPECT_TRUE(pkt::HasBoxColumns(top));
    std::string gap = top;
    // Index 47 is column 48, inside the columns 40 to 54 that must all be box characters.
    gap[47] = ' ';
    EXPECT_FALSE(pkt::HasBoxColumns(gap));
    EXPECT_TRUE(pkt::HasBoxColumns(top.substr(0, 54)));  // the shortest that holds them
    EXPECT_FALSE(pkt::HasBoxColumns(top.substr(0, 53)));
    EXPECT_TRUE(pkt::IsBoxTop(Box(1) + " "));
    // A lone box character is too short: the blank after it is part of the test.
    EXPECT_FALSE(pkt::IsBoxTop(Box(1)));
    // The blank that ends the name is kept, and without a second blank, as in the next check,
    // there is no name at all.
    EXPECT_EQ(pkt::BoxConference(top), "COOKING ");
    EXPECT_EQ(pkt::BoxConference(Box(1) + " LONELY"), "");
    EXPECT_TRUE(pkt::IsOrigin(" * Origin: x"));
    EXPECT_TRUE(pkt::IsOrigin(" * oRiGiN: x"));
    // The first three characters are not looked at, only columns 4 to 11.
    EXPECT_TRUE(pkt::IsOrigin("---Origin: x"));
    EXPECT_FALSE(pkt::IsOrigin("  * Origin: x"));
    // Eleven characters, so long enough, but the last one compared is "x" and not the blank after
    // the colon.
    EXPECT_FALSE(pkt::IsOrigin(" * Origin:x"));
}


// Three messages more than a signed 16-bit count can hold (32767). All must be found, and the last
// numbered without wrapping.
TEST_F(GvPkt, NumbersPast16Bits) {
    std::vector<std::string> in;
    for (int i = 0; i < 32770; ++i)
        for (const std::string& l : Message("COOKING", "Ann", {"x"})) in.push_back(l);
    kit::WriteBytes(t / "M/MANY.TXT", Text(in));
    auto r = Pkt();
    ASSERT_EQ(r.status, 0) << r.err;
    std::string cvt = Cvt();
    EXPECT_EQ(Count(cvt, " BBS: GoldEd Mail Save\r\n"), 32770);
    EXPECT_NE(cvt.find("Date: 12 Mar 96                    Number: 032770\r\n"), std::string::npos);
}

TEST_F(GvPkt, FullDiskGivesTheOutputBackAsItWas) {
    std::vector<std::string> in;
    // 40 lines of 44 bytes, line ends included, in 2000 messages give about 3.5 million bytes,
    // well over the limit set below.
    std::vector<std::string> body(40, "Some chatter about the soup, a line of it.");
    for (int i = 0; i < 2000; ++i)
        for (const std::string& l : Message("COOKING", "Ann", body)) in.push_back(l);
    kit::WriteBytes(t / "M/SAVE.TXT", Text(in));
    kit::WriteBytes(t / "WORK/Gold2qwk.cvt", "converted before\r\n");
    kit::RunResult r;
    {
        // In a block of its own so that it holds for the run alone: SAVE.TXT is itself bigger than
        // the limit and has to be written before it.
        FileSizeLimit full(1500 * 1000);  // fills after the first of the big writes
        r = Pkt();
    }
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.Row(25).substr(0, 8), "Error 61");
    // Nothing of this run may stay, not even the messages written before the limit was met.
    EXPECT_EQ(Cvt(), "converted before\r\n");
}

// A link planted at the output is never written through (as in GVNEWS).
TEST_F(GvPkt, ALinkAtTheOutputIsNotWrittenThrough) {
    kit::WriteBytes(t / "M/SAVE.TXT", Text(Message("COOKING", "Ann Baker", {"Here is the soup."})));
    kit::WriteBytes(t / "OUTSIDE.TXT", "not the converter's\r\n");
    // The link's target exists and has known content, so a single byte appended through it would
    // show.
    std::filesystem::create_symlink(t / "OUTSIDE.TXT", t / "WORK/Gold2qwk.cvt");
    auto r = Pkt();
    EXPECT_EQ(kit::ReadBytes(t / "OUTSIDE.TXT"), "not the converter's\r\n");
    // The link itself must survive too: the run stops with the error and neither replaces nor
    // removes it.
    EXPECT_TRUE(std::filesystem::is_symlink(t / "WORK/Gold2qwk.cvt"));
    EXPECT_EQ(r.Row(25).substr(0, 8), "Error 75") << r.screen;
}

}  // namespace
