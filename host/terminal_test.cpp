// The terminal backend on a real pseudo-terminal: resizing, the signals a
// terminal user sends, Ctrl-C and Ctrl-Z.
#include <signal.h>

#include <gtest/gtest.h>

#include "tests/kit/kit.h"
#include "tests/kit/pty.h"

namespace {

// Terminal sequences that leave and enter the alternate screen; finding them in the output shows
// when the program gave the terminal back or took it.
constexpr const char* kLeave = "\x1b[?1049l";
constexpr const char* kEnter = "\x1b[?1049h";

// hostprobe paints rows of A, B, C ... and waits for keys.
struct Terminal : ::testing::Test {
    kit::TempDir t;
    std::unique_ptr<kit::PtyProgram> p;
    void Start(const std::string& tail = "paint key key") {
        std::vector<std::string> args;
        std::string rest = tail;
        // Cuts the tail at single blanks, one argument each: "paint key key" becomes three.
        while (!rest.empty()) {
            auto sp = rest.find(' ');
            args.push_back(rest.substr(0, sp));
            rest = sp == std::string::npos ? "" : rest.substr(sp + 1);
        }
        p = std::make_unique<kit::PtyProgram>("hostprobe", args, t.path());
        // Y is the 25th letter and so the bottom row of the 25; once it shows, the page has been
        // painted.
        ASSERT_TRUE(p->WaitFor(std::string(80, 'Y'))) << p->Output();
    }
};

TEST_F(Terminal, ResizeRepaintsAndASmallWindowShowsANotice) {
    Start();
    p->Mark();
    // Fewer than 80 columns and 25 rows cannot hold the page, so a notice naming both sizes is
    // expected in its place.
    p->Resize(70, 20);
    ASSERT_TRUE(p->WaitFor("80x25")) << p->Recent();
    EXPECT_NE(p->Recent().find("70x20"), std::string::npos);
    EXPECT_EQ(p->Recent().find(std::string(70, 'A')), std::string::npos);  // no cut page
    p->Mark();
    p->Resize(100, 30);
    ASSERT_TRUE(p->WaitFor(std::string(80, 'Y'))) << p->Recent();  // the whole page again
    EXPECT_NE(p->Recent().find(std::string(80, 'A')), std::string::npos);
    // Keys still arrive after both resizes; x is character 120.
    p->Type("x");
    EXPECT_TRUE(p->WaitFor("key 120"));
}

TEST_F(Terminal, FatalSignalsRestoreTheTerminal) {
    // Each signal needs a program of its own, since it ends the one it is sent to.
    for (int sig : {SIGQUIT, SIGTERM, SIGHUP}) {
        Start();
        p->Signal(sig);
        EXPECT_EQ(p->WaitExit(), 128 + sig) << sig;
        if (sig != SIGHUP) {  // a hung-up terminal gets nothing more written
            EXPECT_NE(p->Output().rfind(kLeave), std::string::npos) << sig;
        }
        // Line mode has to be back even after SIGHUP, where no leave sequence is looked for.
        EXPECT_TRUE(p->Canonical()) << sig;
        p.reset();
    }
}

TEST_F(Terminal, CtrlCEndsAProgramWithTheTerminalRestored) {
    Start();
    p->Type("\x03");
    // 130 is 128 plus SIGINT (2).
    EXPECT_EQ(p->WaitExit(), 130);
    EXPECT_NE(p->Output().rfind(kLeave), std::string::npos);
    EXPECT_TRUE(p->Canonical());
    // Ctrl-C is character 3; it must not also have been delivered as a key.
    EXPECT_EQ(p->Output().find("key 3"), std::string::npos);
}

TEST_F(Terminal, CtrlZStopsWithTheTerminalRestoredAndContinueRepaints) {
    Start();
    p->Mark();
    p->Type("\x1a");
    // The process must be stopped, not ended, with line mode back for the shell.
    ASSERT_TRUE(p->WaitStopped());
    EXPECT_NE(p->Recent().find(kLeave), std::string::npos);
    EXPECT_TRUE(p->Canonical());
    p->Mark();
    p->Signal(SIGCONT);
    ASSERT_TRUE(p->WaitFor(std::string(80, 'Y'))) << p->Recent();
    // Continuing enters the alternate screen again and turns line mode off, besides repainting.
    EXPECT_NE(p->Recent().find(kEnter), std::string::npos);
    EXPECT_FALSE(p->Canonical());
    p->Type("x");
    EXPECT_TRUE(p->WaitFor("key 120"));
    // A stop sent from outside acts the same.
    p->Mark();
    p->Signal(SIGTSTP);
    ASSERT_TRUE(p->WaitStopped());
    EXPECT_TRUE(p->Canonical());
    p->Signal(SIGCONT);
    ASSERT_TRUE(p->WaitFor(std::string(80, 'Y')));
    p->Type("y");
    EXPECT_TRUE(p->WaitFor("key 121"));
    // The default tail waits for two keys; x was the first and y the second, so the program now
    // ends by itself.
    EXPECT_EQ(p->WaitExit(), 0);
}

}  // namespace
