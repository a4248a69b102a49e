// The poster's name and address from the From: forms, broken ones included.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "converters/news/news.h"

namespace {

// One From: value as it stands behind the colon, with its leading blank, and the two strings
// expected from it. The blanks that end want_name and want_address are part of the expectation.
struct SenderCase {
    const char* name;
    std::string value;
    std::string want_name;
    std::string want_address;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in SenderCase's namespace.
// A failure then prints the case's name.
void PrintTo(const SenderCase& c, std::ostream* os) { *os << c.name; }

class Senders : public ::testing::TestWithParam<SenderCase> {};

TEST_P(Senders, NameAndAddress) {
    const SenderCase& c = GetParam();
    news::Sender s = news::SenderName(c.value);
    EXPECT_EQ(s.name, c.want_name);
    EXPECT_EQ(s.address, c.want_address);
}

const std::string b20(20, ' ');

// The case names become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Forms, Senders,
    ::testing::Values(
        SenderCase{"AddressThenNameInParens", " ann@example.com (Ann Baker)", "Ann Baker",
                   "ann@example.com "},
        SenderCase{"QuotedNameThenAddress", " \"Ann Baker\" <ann@example.com>", "Ann Baker",
                   "<ann@example.com>"},
        SenderCase{"BareNameThenAddress", " Ann Baker <ann@example.com>", "Ann Baker ",
                   "<ann@example.com>" + b20},
        SenderCase{"BracketsFirstNameInParens", " <ann@example.com> (Ann)", "Ann",
                   "<ann@example.com> (Ann)" + b20},
        SenderCase{"QuotedWithParensEndsAtLastParen", " \"Ann\" <a@b.c> (Ann B)", "Ann\" <a@b.c> ",
                   "<a@b.c>"},
        SenderCase{"PlainAddressOnly", " ann@example.com", "ann@example.com" + b20.substr(0, 15),
                   "ann@example.com"},
        SenderCase{"LongNameCutTo30", " a@b.c (" + std::string(40, 'N') + ")", std::string(30, 'N'),
                   "a@b.c "},
        // Broken values: the rest of the value stands in for what is missing.
        SenderCase{"NoClosingParen", " ann@example.com (Ann Baker", "Ann Baker" + b20.substr(0, 20),
                   "ann@example.com "},
        SenderCase{"ClosingParenBeforeOpening", " a) b (Ann", "Ann" + b20, "a) b "},
        SenderCase{"NoClosingAngle", " \"Ann\" <ann@example.com", "Ann", "<ann@example.com" + b20},
        SenderCase{"NoSecondQuote", " \"Ann Baker <ann@example.com>",
                   "Ann Baker <ann@example.com>   ", "<ann@example.com>"},
        SenderCase{"EmptyValue", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Separator, FiftyEqualsAnywhere) {
    EXPECT_TRUE(news::HoldsSeparator(std::string(50, '=')));
    EXPECT_TRUE(news::HoldsSeparator("text " + std::string(60, '=') + " more"));
    // 98 equals signs in all, but the blank leaves no unbroken run of fifty.
    EXPECT_FALSE(news::HoldsSeparator(std::string(49, '=') + " " + std::string(49, '=')));
    EXPECT_FALSE(news::HoldsSeparator(""));
}

}  // namespace
