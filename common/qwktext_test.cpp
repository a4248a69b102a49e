// The message-text header block: values laid into the template columns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/qwktext.h"

// Cases name only the values they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using gvn::QwkHeaderValues;

// The buffer starts with one stale line, so each caller also checks that the builder overwrites
// old content and grows the buffer to eight lines.
std::vector<std::string> Block(const QwkHeaderValues& v) {
    std::vector<std::string> b = {"left over from the message before"};
    gvn::QwkHeaderBlock(b, v);
    return b;
}

TEST(QwkHeaderBlock, EightLinesInOrder) {
    // The values follow the field order of the struct. The date has 24 characters and fills
    // columns 7-30, so the template's blanks in 31-35 remain before "Number:". The subject and the
    // conference lose their leading blank, while the board keeps its trailing one.
    QwkHeaderValues v{"INTERNET ** ", "12 Mar 1996 10:11:12 GMT", 1, "Ann Baker", std::nullopt,
                      " Bean soup", " rec.food.recipes"};
    EXPECT_EQ(Block(v),
              (std::vector<std::string>{
                  std::string(75, '='), " BBS: INTERNET ** ",
                  "Date: 12 Mar 1996 10:11:12 GMT     Number: 01",
                  "From: Ann Baker                    Refer#: 0000",
                  "  To: ALL                           Recvd: YES",
                  "Subj: Bean soup                      Conf: rec.food.recipes",
                  std::string(75, '-'), ""}));
}

struct LineCase {
    const char* name;
    QwkHeaderValues v;
    int line;  // 1-based line of the block
    std::string want;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class QwkColumns : public ::testing::TestWithParam<LineCase> {};

TEST_P(QwkColumns, ValueStaysInColumns7To34) {
    const LineCase& c = GetParam();
    auto b = Block(c.v);
    // An ASSERT, since the next line would index past the end of a shorter block.
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ(b[c.line - 1], c.want);
}

// The first 28 characters are the 26 letters and "12", which is where the cut cases end.
const std::string k35 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";  // 35 characters
const std::string k25 = "Twenty-five chars exactly";

// The template's own "0" stands before the digits, so number 0 reads "00" and 12 reads "012". "Al"
// covers two letters of "ALL" and leaves the last one: "AlL". The long subject starts with three
// blanks that must go before the cut to 28, or three of its characters would be lost. Case names
// become part of the test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, QwkColumns,
    ::testing::Values(
        LineCase{"EmptyDate", {}, 3, "Date:" + std::string(30, ' ') + "Number: 00"},
        LineCase{"EmptySender", {}, 4, "From:                              Refer#: 0000"},
        LineCase{"EmptySubjectAndConference", {}, 6, "Subj:                                Conf: "},
        LineCase{"NoAddresseeKeepsAll", {}, 5, "  To: ALL                           Recvd: YES"},
        LineCase{"LongDateCutTo28", {.date = k35, .number = 7}, 3,
                 "Date: ABCDEFGHIJKLMNOPQRSTUVWXYZ12 Number: 07"},
        LineCase{"LongSenderCutTo28", {.sender = k35}, 4,
                 "From: ABCDEFGHIJKLMNOPQRSTUVWXYZ12 Refer#: 0000"},
        LineCase{"Exactly28", {.sender = k35.substr(0, 28)}, 4,
                 "From: ABCDEFGHIJKLMNOPQRSTUVWXYZ12 Refer#: 0000"},
        LineCase{"Addressee25", {.addressee = k25}, 5,
                 "  To: " + k25 + std::string(5, ' ') + "Recvd: YES"},
        LineCase{"ShortAddresseeCoversAll", {.addressee = "Al"}, 5,
                 "  To: AlL                           Recvd: YES"},
        LineCase{"LongSubjectAndConference", {.subject = "   " + k35, .conference = "  COOKING"},
                 6, "Subj: " + k35.substr(0, 28) + "   Conf: COOKING"},
        LineCase{"NumberTwelve", {.number = 12}, 3, "Date:" + std::string(30, ' ') + "Number: 012"},
        LineCase{"NumberPast16Bits", {.number = 70000}, 3,
                 "Date:" + std::string(30, ' ') + "Number: 070000"},
        LineCase{"BoardAsGiven", {.board = "GoldEd Mail Save"}, 2, " BBS: GoldEd Mail Save"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QwkLayValue, KeepsTemplateCharactersAfterAShortValue) {
    EXPECT_EQ(gvn::QwkLayValue("  To: ALL   X", "B"), "  To: BLL   X");
    // "Date:" has 5 characters; it is filled with blanks to 7 so that the value can stand in
    // column 7.
    EXPECT_EQ(gvn::QwkLayValue("Date:", "x"), "Date: x");  // a short template grows
}

}  // namespace

namespace {

// What QwkCopyLines must give, line by line: the bytes taken and the text
// handed out.
std::pair<size_t, std::string> CopyReference(std::string_view s, std::string_view look) {
    size_t at = 0;
    std::string out;
    for (;;) {
        // The run ends at the start of the current line when no line end is left, when a bare LF
        // comes first, or when a CR has no LF after it, as at the very end of the input.
        size_t cr = s.find_first_of("\r\n", at);
        if (cr == std::string_view::npos || s[cr] != '\r' || cr + 1 >= s.size() || s[cr + 1] != '\n')
            return {at, out};
        std::string_view line = s.substr(at, cr - at);
        if (line.find_first_of(look) != std::string_view::npos) return {at, out};
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        out.append(line).append("\r\n");
        // Counts the source bytes, trimmed blanks included: "abc  \r\n" adds 7 here but only 5
        // characters to `out`.
        at = cr + 2;
    }
}

// Joins the pieces, so the tests fix the text but not how it is divided among calls of `put`.
// `sse2` calls the fallback directly, which tests it even on a CPU where QwkCopyLines would choose
// AVX2.
std::pair<size_t, std::string> Copy(std::string_view s, std::string_view look, bool sse2 = false) {
    std::string out;
    gvn::QwkPiece put = [&](std::string_view piece) { out.append(piece); };
    size_t n = sse2 ? gvn::detail::CopyRunSse2(s, look, put) : gvn::QwkCopyLines(s, look, put);
    return {n, out};
}

TEST(QwkCopyLines, Cases) {
    struct Case { std::string bytes; size_t taken; std::string out; };
    // Longer than the 64-byte step of the scan, so its line end falls in a later step than its
    // start. In the case that uses it, 73 + 72 = 145 bytes are taken before the line with "=".
    const std::string long_line(70, 'L');
    const Case cases[] = {
        {"", 0, ""},
        {"abc\r\n", 5, "abc\r\n"},
        {"abc\r\ndef", 5, "abc\r\n"},
        {"abc  \r\ndef\r\n", 12, "abc\r\ndef\r\n"},
        {"   \r\n \r\n", 8, "\r\n\r\n"},
        {"abc\ndef\r\n", 0, ""},
        {"abc\r\nd\rf\r\n", 5, "abc\r\n"},
        {"one\r\n\r\ntwo = three\r\n", 7, "one\r\n\r\n"},
        {"a form\ffeed\r\n", 0, ""},
        {long_line + " \r\n" + long_line + "\r\nthen =\r\n", 145, long_line + "\r\n" + long_line + "\r\n"},
        {"tail \r", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Copy(c.bytes, "\f="), std::make_pair(c.taken, c.out)) << c.bytes;
        EXPECT_EQ(Copy(c.bytes, "\f=", true), std::make_pair(c.taken, c.out)) << c.bytes;
    }
}

TEST(QwkCopyLines, MatchesLineByLineOnMixedText) {
    const char alphabet[] = {'a', 'b', ' ', ' ', '\r', '\n', '\r', '\n', '=', '\f', 'x', 'y', 'z'};
    // With a fixed seed every run builds the same texts, so the round number in a failure is
    // enough to find its input again.
    unsigned seed = 7;
    for (int round = 0; round < 3000; ++round) {
        std::string s;
        // Counts the parts added below, not bytes; a part can be up to 72 bytes long.
        size_t len = 1 + (round % 97);
        for (size_t i = 0; i < len; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Mostly whole lines, some with trailing blanks, so runs reach
            // past a step and blanks stand at step edges.
            unsigned r = (seed >> 16) % 8;
            // Of the eight values, four add a plain line, two a line of 1 to 70 blanks and two a
            // single character. A blank run over 64 makes the trimming reach back across a whole
            // step.
            s += r < 4   ? std::string("word ok\r\n")
                 : r < 6 ? std::string(1 + (seed >> 8) % 70, ' ') + "\r\n"
                         : std::string(1, alphabet[(seed >> 8) % 13]);
        }
        ASSERT_EQ(Copy(s, "\f="), CopyReference(s, "\f=")) << round;
        // A list of three stop bytes, one of them above 127, checks the filling up to four and the
        // comparison of bytes with the high bit set.
        ASSERT_EQ(Copy(s, "\f\xC4:", true), CopyReference(s, "\f\xC4:")) << round;
    }
}

}  // namespace
