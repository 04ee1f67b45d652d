/*
 * Checks that a data folder has one holder at a time and that a refused caller learns which
 * process has it. The lock lives in glumhop.lock, which also carries the holder's process id. One
 * test competes within this process, one with a forked child, and one starts with something other
 * than a regular file under the lock's name.
 */
#include "platform/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ScratchDirTest.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ScratchDirTest {};

TEST_F(DataFolderLockTest, SecondHolderIsRefusedAndToldWhoHoldsIt) {
    std::string error;
    auto first = DataFolderLock::Acquire(dir, &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(Trimmed(ReadText(dir / "glumhop.lock")), std::to_string(::getpid()));

    // A second open of the lock file conflicts like another process would.
    EXPECT_FALSE(DataFolderLock::Acquire(dir, &error));
    EXPECT_NE(error.find("process " + std::to_string(::getpid())), std::string::npos) << error;
    EXPECT_NE(error.find(dir.string()), std::string::npos) << error;

    // Dropping the returned object gives the lock up, so it must live as long as the folder is in
    // use.
    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(dir, &error)) << error;
}

TEST_F(DataFolderLockTest, AnotherProcessHoldingTheLockIsNamed) {
    // The ready pipe brings the child's result to the parent; the release pipe keeps the child
    // alive, and so the lock held, until the parent has made its attempt.
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it never runs the rest of the tests and never destroys
    // its lock object.
    if (child == 0) {
        std::string childError;
        auto lock = DataFolderLock::Acquire(dir, &childError);
        const char ok = lock ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        char c;
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');

    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire(dir, &error));
    EXPECT_NE(error.find("process " + std::to_string(child)), std::string::npos) << error;

    // The lock goes with the process, however it ends.
    ASSERT_EQ(::write(release[1], "x", 1), 1);
    int status = 0;
    // Waiting for the child comes first: until it has ended, the lock may still be held and the
    // next Acquire could fail.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(DataFolderLock::Acquire(dir, &error)) << error;
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST_F(DataFolderLockTest, LockFileThatIsNotARegularFileIsMovedAside) {
    MakeFifo(dir / "glumhop.lock");
    std::string error;
    bool got = false;
    EXPECT_TRUE(ReturnsWithoutBlockingOn(
        dir / "glumhop.lock", [&] { got = DataFolderLock::Acquire(dir, &error) != nullptr; }));
    EXPECT_TRUE(got) << error;
    // The FIFO is renamed, not deleted, and a new regular file takes its place.
    const auto aside = NamesStartingWith("glumhop.lock.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(fs::is_fifo(dir / aside[0]));
    EXPECT_TRUE(fs::is_regular_file(dir / "glumhop.lock"));
}

}  // namespace
}  // namespace platform
