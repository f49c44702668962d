/*
 * Tests a lock that lets one holder at a time use a data folder. Each test makes its own temporary
 * folder and calls take, which hands back the lock or an empty result and reports through the
 * outcome and the message. They cover a rival holder in the same process, a holder in a forked
 * child that gets killed, and a symbolic link lying at the lock file's name.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "TempFolder.h"
#include "platform/system/DataFolderLock.h"

using platform::DataFolderLock;

namespace {

TEST(DataFolderLockTest, OneHolderAtATimeAndTheNextOneIsToldWho) {
    TempFolder folder;
    DataFolderLock::Outcome outcome{};
    std::string message;
    auto first = DataFolderLock::take(folder.path(), outcome, message);
    ASSERT_TRUE(first) << message;
    EXPECT_EQ(outcome, DataFolderLock::Outcome::Taken);

    // Each take opens the file afresh, so a second holder in this process is refused as another
    // copy of the game would be.
    EXPECT_FALSE(DataFolderLock::take(folder.path(), outcome, message));
    EXPECT_EQ(outcome, DataFolderLock::Outcome::InUse);
    // The holder is this very process, so the refusal has to name our own pid.
    EXPECT_NE(message.find("in use by another copy of the game (process " +
                           std::to_string(::getpid()) + ")"),
              std::string::npos)
        << message;

    first.reset();
    EXPECT_TRUE(DataFolderLock::take(folder.path(), outcome, message)) << message;
}

// However its holder ends, kill -9 included, the folder is free again.
TEST(DataFolderLockTest, ALockGoesWithItsProcess) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child takes the lock after the fork, so the parent has no share in it. It then sleeps
    // until killed and must not return into the test runner.
    if (child == 0) {
        DataFolderLock::Outcome outcome{};
        std::string message;
        const auto lock = DataFolderLock::take(folder.path(), outcome, message);
        const char taken = lock ? 'y' : 'n';
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    // This read blocks until the child has tried the lock, so the attempt below cannot come too
    // early.
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    DataFolderLock::Outcome outcome{};
    std::string message;
    EXPECT_FALSE(DataFolderLock::take(folder.path(), outcome, message));
    EXPECT_EQ(outcome, DataFolderLock::Outcome::InUse);

    ::kill(child, SIGKILL);
    // Reaping the child makes sure it has ended, and its descriptors are closed, before the folder
    // is tried again.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(DataFolderLock::take(folder.path(), outcome, message)) << message;
}

// A link planted at the lock's name is not followed.
TEST(DataFolderLockTest, ALinkAtTheLocksNameIsNotFollowed) {
    TempFolder folder;
    TempFolder::write(folder / "victim", "precious");
    std::filesystem::create_symlink(folder / "victim", folder / DataFolderLock::kFileName);
    DataFolderLock::Outcome outcome{};
    std::string message;
    EXPECT_FALSE(DataFolderLock::take(folder.path(), outcome, message));
    EXPECT_EQ(outcome, DataFolderLock::Outcome::Failed);
    EXPECT_EQ(TempFolder::read(folder / "victim"), "precious");
}

}  // namespace
