// The progress counters drawn digit by digit against the picture they
// stand for.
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
    // Steps of a line's length, runs of single lines, jumps, a clear of the
    // row and a change of colour, across commas and past eight digits.
    std::mt19937 rnd(3);
    Session::CounterText c;
    int epoch = 0;
    uint8_t attr = 0x1F;
    host::PutText(21, 66, std::string(15, ' '), attr);
    int64_t v = 0;
    const int64_t starts[] = {0, 990, 99'990, 9'999'000, 99'998'000, 999'990'000};
    for (int64_t start : starts) {
        v = start;
        for (int i = 0; i < 3000; ++i) {
            switch (rnd() % 50) {
                case 0: v += 150000; break;
                case 1:
                    host::PutText(21, 66, std::string(15, ' '), attr);
                    ++epoch;
                    break;
                case 2: attr ^= 0x01; break;
                default: v += rnd() % 3 ? 1 : int64_t(rnd() % 90);
            }
            ShowCounter(21, c, v, epoch, attr);
            std::string want(host::Using("##,###,###", double(v)));
            ASSERT_EQ(Shown(21), want) << v;
            ASSERT_EQ(host::ScreenAttr(21, 75), attr);
        }
    }
}

}  // namespace
}  // namespace gvn::reap
