// The directory lock: one holder at a time, gone with its process.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/errors.h"
#include "host/lock.h"
#include "tests/kit/kit.h"

namespace host::detail {
void InitDos();
}

namespace {

// Gives each test a fresh directory as drive C: with REC inside. The drive variable and the
// current directory are set before InitDos runs.
class Lock : public ::testing::Test {
protected:
    kit::TempDir c;
    void SetUp() override {
        kit::MakeDirs(c / "REC");
        ::setenv("GVN_DRIVES", ("C=" + c.path()).c_str(), 1);
        std::filesystem::current_path(c.path());
        host::detail::InitDos();
    }
    // Runs before the fixture's members are destroyed, so the process has left the directory by
    // the time c goes.
    void TearDown() override { std::filesystem::current_path("/"); }
};

TEST_F(Lock, OneHolderAtATime) {
    host::DirectoryLock a, b;
    ASSERT_TRUE(a.TryLock("C:\\REC"));
    EXPECT_TRUE(a.held());
    // flock locks belong to the open file, not the process, so a second open conflicts even within
    // one process.
    EXPECT_FALSE(b.TryLock("c:\\rec\\")) << "the same directory, however spelled";
    EXPECT_FALSE(b.held());
    host::DirectoryLock other;
    EXPECT_TRUE(other.TryLock("C:\\")) << "another directory is free";
    a.Unlock();
    EXPECT_TRUE(b.TryLock("C:\\REC"));
}

TEST_F(Lock, AKilledHolderLeavesNoLock) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Made after the fork, so parent and child share no open lock file.
        host::DirectoryLock l;
        char ok = l.TryLock("C:\\REC") ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    // Blocks until the child has tried for the lock, so the check below cannot run too early.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    host::DirectoryLock l;
    EXPECT_FALSE(l.TryLock("C:\\REC")) << "held by the other process";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // waitpid has returned, so the child's descriptors are closed and its lock is gone.
    EXPECT_TRUE(l.TryLock("C:\\REC"));
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(Lock, NeverThroughAPlantedLinkAndAMissingDirectoryIsAnError) {
    kit::TempDir outside;
    kit::WriteBytes(outside / "victim.txt", "keep me");
    std::filesystem::create_symlink(outside / "victim.txt",
                                    c / (std::string("REC/") + host::DirectoryLock::kFileName));
    host::DirectoryLock l;
    // O_NOFOLLOW makes the open fail on the link, and that error is not one TryLock retries
    // read-only.
    EXPECT_THROW(l.TryLock("C:\\REC"), host::RuntimeError);
    EXPECT_EQ(kit::ReadBytes(outside / "victim.txt"), "keep me");
    EXPECT_THROW(l.TryLock("C:\\GONE"), host::RuntimeError);
    EXPECT_FALSE(l.held());
}

}  // namespace
