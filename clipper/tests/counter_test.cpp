// The progress counters against the picture they stand for.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "clipper/reap.h"
#include "host/basic.h"
#include "host/video.h"

namespace gvn::reap {
namespace {

std::string Shown(int row) {
    std::string out;
    for (int col = 66; col <= 80; ++col) out += char(host::ScreenChar(row, col));
    return std::string(host::RTrimmed(out));
}

TEST(ShowCounter, AlwaysShowsWhatThePictureWould) {
    // Steps of a line's length and runs of single lines, across commas and
    // past eight digits, in two colours.
    std::mt19937 rnd(3);
    host::PutText(21, 66, std::string(15, ' '), 0x1F);
    const int64_t starts[] = {0, 990, 99'990, 9'999'000, 99'998'000, 999'990'000};
    for (int64_t v : starts) {
        for (int i = 0; i < 3000; ++i) {
            v += rnd() % 3 ? 1 : int64_t(rnd() % 90);
            const uint8_t attr = i % 2 ? 0x1F : 0x1E;
            ShowCounter(21, v, attr);
            ASSERT_EQ(Shown(21), host::Using("##,###,###", double(v))) << v;
            ASSERT_EQ(host::ScreenAttr(21, 75), attr);
        }
    }
}

}  // namespace
}  // namespace gvn::reap
