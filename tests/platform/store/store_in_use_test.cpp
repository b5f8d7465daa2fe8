// One program at a time on a save: a second one is refused while the first has it open, and a
// first one killed with SIGKILL leaves nothing behind that keeps the next out.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace platform {
namespace {

using store_test::LogCapture;
using store_test::open_store;
using store_test::TempDir;

// A child process that opens the store, commits coins = 7 and waits to be killed.
pid_t hold_store_in_child(const std::filesystem::path& file) {
    // The pipe is the ready signal: the parent blocks in read() until the child has opened the
    // store and committed, so later opens cannot run ahead of it.
    int ready[2];
    if (pipe(ready) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        StoreOpening opening = KeyValueStore::open(file);
        // _exit() ends the forked copy without running the test program's exit handlers or
        // flushing its copied output buffers.
        if (!opening) _exit(3);
        opening.store->set_int("COIN3", 7);
        opening.store->end_frame();
        char done = 'r';
        if (write(ready[1], &done, 1) != 1) _exit(4);
        // Never leaves this scope, so the store's destructor does not run and only a signal ends
        // the child.
        for (;;) pause();
    }
    // Must be closed before the read: if the child exits early, the last write end is then gone
    // and read() returns 0 instead of waiting for ever.
    close(ready[1]);
    char got = 0;
    const bool started = child > 0 && read(ready[0], &got, 1) == 1;
    close(ready[0]);
    if (!started && child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

TEST(StoreInUse, ASecondProgramIsRefusedUntilTheFirstIsGoneEvenByAKill) {
    TempDir dir;
    const auto file = dir / "save.db";
    const pid_t holder = hold_store_in_child(file);
    ASSERT_GT(holder, 0) << "the first program could not open the store";

    // The holder has the store open for Play, which shuts out every kind of access, reading
    // included.
    for (StoreAccess access : {StoreAccess::Play, StoreAccess::Write, StoreAccess::Read}) {
        StoreOpening opening = KeyValueStore::open(file, access);
        EXPECT_FALSE(opening);
        EXPECT_EQ(opening.refusal, StoreRefusal::InUse);
        EXPECT_NE(opening.error.find("save store " + file.string() +
                                     " is in use by another "
                                     "program (process " +
                                     std::to_string(holder) + ")"),
                  std::string::npos)
            << opening.error;
    }

    kill(holder, SIGKILL);
    // Waits until the process is really gone; kill() only sends the signal, and an open right
    // after it could still be refused.
    ASSERT_EQ(waitpid(holder, nullptr, 0), holder);
    LogCapture log;
    auto store = open_store(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->get_int("COIN3"), 7);
    EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
}

TEST(StoreInUse, ReadersShareTheSaveButNotWithAWriter) {
    TempDir dir;
    const auto file = dir / "save.db";
    // Creates the save and closes it again, because Read access does not make a missing file.
    open_store(file).reset();
    {
        auto first = open_store(file, StoreAccess::Read);
        auto second = open_store(file, StoreAccess::Read);
        EXPECT_TRUE(first && second);
        // The rule also holds between stores of one process, and two readers are enough to keep a
        // non-reader out. Both close at the end of this block, which lets the writer in.
        EXPECT_EQ(KeyValueStore::open(file).refusal, StoreRefusal::InUse);
    }
    auto writer = open_store(file, StoreAccess::Write);
    ASSERT_TRUE(writer);
    EXPECT_EQ(KeyValueStore::open(file, StoreAccess::Read).refusal, StoreRefusal::InUse);
}

}  // namespace
}  // namespace platform
