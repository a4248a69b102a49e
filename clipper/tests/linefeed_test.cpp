// The line feed: lines made by the readers, batch after batch, come in file
// order and made as the dispatcher expects; a pipe, read on the calling
// thread, gives the very same lines.
#include "clipper/linefeed.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "clipper/scan.h"
#include "host/errors.h"
#include "tests/kit/kit.h"

namespace host::detail {
void InitDos();
}

namespace {

using gvn::reap::FedLine;
using gvn::reap::LineFeed;

struct Made {
    std::string raw, up;
    uint32_t marks, facts;
    bool operator==(const Made&) const = default;
};

// A C: drive in a temporary directory.
class LineFeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("GVN_DRIVES", ("C=" + dir.path()).c_str(), 1);
        std::filesystem::current_path(dir.path());
        host::detail::InitDos();
    }
    void TearDown() override { std::filesystem::current_path("/"); }
    kit::TempDir dir;
};

std::vector<Made> Feed(const std::string& dos_path) {
    LineFeed feed(dos_path);
    std::vector<Made> lines;
    FedLine l;
    while (feed.Next(l))
        lines.push_back({std::string(l.raw), std::string(l.up), l.marks, l.facts});
    return lines;
}

TEST_F(LineFeedTest, ReadersGiveTheLinesInOrderAndAPipeGivesTheSame) {
    // Several megabytes, so that many batches are made side by side; each
    // line says where it stands.
    std::string text;
    for (int i = 0; i < 60000; ++i) {
        text += "\tline " + std::to_string(i) + "  \t ";
        text += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r";
        if (i % 997 == 0) text += std::string(70000, 'x') + "\r\n";
        if (i % 1001 == 0) text += "___-- 1 cup flour, Title: x*y  \r\n   -- rule\r\n\r\n";
    }
    std::ofstream(dir / "MAIL.TXT", std::ios::binary) << text;
    const std::vector<Made> lines = Feed("C:\\MAIL.TXT");

    ASSERT_EQ(lines[0].raw, "        line 0");
    EXPECT_EQ(lines[0].up, "LINE 0");
    EXPECT_EQ(lines[1].raw, std::string(32767, 'x')) << "an overlong line comes in pieces";
    EXPECT_EQ(lines[3].raw, std::string(70000 - 2 * 32767, 'x'));
    EXPECT_EQ(lines[4].raw, "----- 1 cup flour, Title: x*y");
    EXPECT_EQ(lines[4].up, "----- 1 CUP FLOUR, TITLE: X*Y");
    EXPECT_EQ(lines[4].facts, gvn::reap::LineFactsOf(lines[4].up, lines[4].marks));
    EXPECT_NE(lines[4].facts, 0u) << "it holds \"TITLE:\"";
    EXPECT_EQ(lines[4].marks, gvn::reap::RareMarksOf(lines[4].up));
    EXPECT_EQ(lines[5].raw, "----- rule");
    EXPECT_EQ(lines[6].raw, "");
    size_t at = 0;
    for (int i = 0; i < 60000; ++i) {
        while (lines[at].raw.find("line ") == std::string::npos) ++at;
        ASSERT_EQ(lines[at++].raw, "        line " + std::to_string(i));
    }

    // The same bytes through a pipe.
    const std::string fifo = dir / "PIPE.TXT";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << text; });
    const std::vector<Made> piped = Feed("C:\\PIPE.TXT");
    writer.join();
    EXPECT_TRUE(piped == lines);
}

TEST_F(LineFeedTest, StoppedEarlyItEndsItsReaders) {
    std::ofstream(dir / "MAIL.TXT", std::ios::binary) << std::string(4 << 20, 'a') + "\r\n";
    LineFeed feed("C:\\MAIL.TXT");
    FedLine l;
    ASSERT_TRUE(feed.Next(l));
    EXPECT_EQ(l.raw.size(), 32767u);
    feed.Close();  // returns with the readers gone, though lines were left
}

}  // namespace

TEST_F(LineFeedTest, AReadErrorComesAfterTheLinesBeforeIt) {
    // A plain file whose reads fail: the readers' error is thrown by Next.
    ::setenv("GVN_DRIVES", ("C=" + dir.path() + ";D=/proc/self").c_str(), 1);
    host::detail::InitDos();
    LineFeed feed("D:\\MEM");
    FedLine l;
    EXPECT_THROW(
        {
            while (feed.Next(l)) {
            }
        },
        host::RuntimeError);
    EXPECT_FALSE(feed.Next(l)) << "once thrown, the feed is at its end";
}
