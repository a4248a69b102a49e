// The message-text header block: values laid into the template columns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/qwktext.h"

// Cases name only the values they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using gvn::QwkHeaderValues;

std::vector<std::string> Block(const QwkHeaderValues& v) {
    std::vector<std::string> b = {"left over from the message before"};
    gvn::QwkHeaderBlock(b, v);
    return b;
}

TEST(QwkHeaderBlock, EightLinesInOrder) {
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

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class QwkColumns : public ::testing::TestWithParam<LineCase> {};

TEST_P(QwkColumns, ValueStaysInColumns7To34) {
    const LineCase& c = GetParam();
    auto b = Block(c.v);
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ(b[c.line - 1], c.want);
}

const std::string k35 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";  // 35 characters
const std::string k25 = "Twenty-five chars exactly";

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
    EXPECT_EQ(gvn::QwkLayValue("Date:", "x"), "Date: x");  // a short template grows
}

}  // namespace
