// What every program owes the user whatever program it is: a second session
// on a directory refused, Ctrl-C ending the configuration choice, a FIFO in
// a kept file's place never waited on. Each
// program runs headless on one small drive: C:\GVN the home (where most
// look for GVN_CFG.CFG; the clipper looks in its start directory C:\),
// C:\M the source, C:\REC the destination, C:\WORK the work directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "common/config.h"
#include "tests/kit/kit.h"
#include "tests/kit/pty.h"

namespace {

class Suite : public ::testing::Test {
protected:
    kit::TempDir t;

    void SetUp() override {
        for (const char* d : {"GVN/WEEDS", "M", "REC", "WORK/TAG_ORG", "WORK/SPLIT", "WEEDS"})
            kit::MakeDirs(t / d);
        // The clipper's category list, beside its start directory.
        kit::WriteBytes(t / "WEEDS/Keys_Out.IDX", std::string(40, ' '));
        gvn::ConfigRecord cfg;
        cfg.SourceDir = "C:\\M";
        cfg.DestDir = "C:\\REC";
        cfg.WorkDir = "C:\\WORK";
        cfg.QBookDir = "C:\\M";
        cfg.MealMasterDir = "C:\\M";
        const std::string two = cfg.Write() + cfg.Write();
        kit::WriteBytes(t / "GVN_CFG.CFG", two);
        kit::WriteBytes(t / "GVN/GVN_CFG.CFG", two);
        kit::WriteBytes(t / "M/MAIL.TXT", kit::CrLfText({"From: Ann", "Hello"}));
    }
    kit::RunResult Run(const std::string& program, const std::string& cwd, const std::string& keys,
                       const std::string& tail = "", bool log = false) {
        kit::RunOptions o;
        o.screen_log = log;
        o.program = program;
        o.tail = tail;
        o.keys = keys;
        o.drives = "C=" + t.path();
        o.cwd = t / cwd;
        o.timeout_seconds = 20;
        return kit::Run(o);
    }
};

// Another session's lock on a directory, as any program of the suite
// holds it, for as long as this lives.
class HeldLock {
public:
    explicit HeldLock(const std::string& host_dir) {
        fd_ = ::open((host_dir + "/GVNLOCK.LCK").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
private:
    int fd_ = -1;
};

struct LockCase {
    const char* program;
    const char* cwd;       // below the drive
    const char* tail;
    const char* keys;      // up to where the program would start its work
    const char* locked;    // the directory another session holds, below the drive
    const char* dos_dir;   // as the refusal names it
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.program; }

class SecondSession : public Suite, public ::testing::WithParamInterface<LockCase> {};

// The refusal comes before any file of the directory is read or written:
// the directory holds nothing but the other session's lock afterwards.
TEST_P(SecondSession, IsRefusedAndTouchesNothing) {
    const LockCase& c = GetParam();
    HeldLock other(t / c.locked);
    const auto before = kit::ListDir(t / c.locked);
    auto r = Run(c.program, c.cwd, std::string(c.keys) + " Enter", c.tail);
    EXPECT_EQ(r.status, 1) << r.screen;
    EXPECT_NE(r.screen.find("Another session is using " + std::string(c.dos_dir) + " - end it first"),
              std::string::npos)
        << r.screen;
    EXPECT_EQ(kit::ListDir(t / c.locked), before);
}

const LockCase kLockCases[] = {
    {"gvmend", "GVN", "", "1", "REC", "C:\\REC"},
    {"gvnews", "GVN", "", "1", "REC", "C:\\REC"},
    {"gvscrub", "GVN", "", "", "REC", "C:\\REC"},
    {"gvtitle", "GVN", "/1", "", "REC", "C:\\REC"},
    {"gvchop", "GVN", "", "", "WORK", "C:\\WORK"},
    {"gvpkt", "GVN", "", "", "WORK", "C:\\WORK"},
    {"gvmotto", "GVN", "", "", "WORK/TAG_ORG", "C:\\WORK\\TAG_ORG"},
    {"gvwords", "GVN", "", "", "GVN/WEEDS", "C:\\GVN\\WEEDS"},
    {"gvsetup", "GVN", "", "", "GVN", "C:\\GVN"},
};
INSTANTIATE_TEST_SUITE_P(Programs, SecondSession, ::testing::ValuesIn(kLockCases),
                         [](const auto& info) { return std::string(info.param.program); });

// GVSETUP's titles menu would replace the index a running clipper appends
// to: while the destination is held it is refused, and the index is as it
// was.
TEST_F(Suite, TitlesMenuIsRefusedWhileTheDestinationIsHeld) {
    const std::string idx = "QBSOUP" + std::string(55, ' ');
    kit::WriteBytes(t / "REC/IMPORTED.IDX", idx);
    kit::WriteBytes(t / "M/Titles.Qbk", kit::CrLfText({"QBOOK VER 1.00", "BEAN STEW"}));
    HeldLock clipper(t / "REC");
    auto r = Run("gvsetup", "GVN", "R 1 M Q Y", "", true);
    EXPECT_NE(r.screen_log.find("Another session is using C:\\REC - end it first"), std::string::npos)
        << r.screen_log;
    EXPECT_EQ(kit::ReadBytes(t / "REC/IMPORTED.IDX"), idx);
}

struct ChoiceCase {
    const char* program;
    const char* cwd;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.program; }

class CtrlCOnTheChoice : public Suite, public ::testing::WithParamInterface<ChoiceCase> {};

// Ctrl-C on the configuration selection screen ends the program as SIGTERM
// does; it is no wrong choice to be asked again.
TEST_P(CtrlCOnTheChoice, EndsTheProgram) {
    const ChoiceCase& c = GetParam();
    auto r = Run(c.program, c.cwd, "Ctrl-C 1");
    EXPECT_EQ(r.status, 128 + 2) << r.screen;
    EXPECT_EQ(r.screen.find("Please select again"), std::string::npos) << r.screen;
    EXPECT_NE(r.screen.find("configuration number"), std::string::npos) << r.screen;
}

const ChoiceCase kChoiceCases[] = {
    {"gvreap", ""},
    {"gvmend", ""},
    {"gvnews", ""},
};
// The same typed on a terminal.
TEST_P(CtrlCOnTheChoice, TypedOnATerminalEndsTheProgram) {
    const ChoiceCase& c = GetParam();
    kit::PtyProgram p(c.program, {}, t / c.cwd);
    ASSERT_TRUE(p.WaitFor("configuration number")) << p.Output();
    p.Mark();
    p.Type("\x03");
    EXPECT_EQ(p.WaitExit(), 128 + 2);
    EXPECT_EQ(p.Recent().find("Please select again"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Programs, CtrlCOnTheChoice, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.program); });

struct FifoCase {
    const char* program;
    const char* cwd;
    const char* fifo;  // the kept file's place, below the drive
    const char* keys;
    const char* said;  // how the program reports a file it cannot use
};

void PrintTo(const FifoCase& c, std::ostream* os) { *os << c.program; }

class FifoAsAKeptFile : public Suite, public ::testing::WithParamInterface<FifoCase> {};

// Nobody ever writes to the FIFO: a program that opened it as it opens a
// plain file would wait for ever (here: until the kit's time-out).
TEST_P(FifoAsAKeptFile, IsReportedAsItsBadFileIsWithoutWaiting) {
    const FifoCase& c = GetParam();
    ASSERT_EQ(::mkfifo((t / c.fifo).c_str(), 0666), 0);
    auto r = Run(c.program, c.cwd, c.keys, "", true);
    EXPECT_NE(r.status, 128 + 9) << "waited on the FIFO";
    EXPECT_NE(r.screen_log.find(c.said), std::string::npos) << r.screen_log;
}

const FifoCase kFifoCases[] = {
    {"gvreap", "", "REC/CRASHED", "1 Esc", "The Crash Recovery FILE of this configuration is damaged:"},
    // The journal is passed over as unreadable; the session's first batch
    // cannot note itself in a FIFO and stops there.
    {"gvreap", "", "REC/RECORDS.JNL", "1 Ctrl-T End Y Enter", "Error #  75  is A Path/file access error"},
    {"gvwords", "GVN", "GVN/WEEDS/Keys_Out.IDX", "C Esc Q", "GVWORDS stopped: run-time error 75"},
};
INSTANTIATE_TEST_SUITE_P(Programs, FifoAsAKeptFile, ::testing::ValuesIn(kFifoCases),
                         [](const auto& info) {
                             return kit::CaseName(info.index, info.param.fifo);
                         });

}  // namespace
