// A store killed with SIGKILL at arbitrary moments must reopen undamaged, holding whole frames
// only: both counters written in a frame agree, and no committed frame is lost.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using store_test::LogCapture;
using store_test::open_store;
using store_test::RawDb;
using store_test::TempDir;

// Runs in the forked child: counts frames on from what the store holds until killed. Filler
// texts make the journal grow so that checkpoints happen while the kills land.
[[noreturn]] void write_frames_until_killed(const std::filesystem::path& file) {
    auto store = open_store(file);
    int n = store->get_int("a");
    const std::string filler(300, 'x');
    auto give_up = std::chrono::steady_clock::now() + 30s;  // the parent kills long before
    while (std::chrono::steady_clock::now() < give_up) {
        ++n;
        store->set_int("a", n);
        for (int k = 0; k < 20; ++k)
            store->set_string("filler" + std::to_string(k), filler + std::to_string(n));
        store->set_int("b", n);
        store->end_frame();
    }
    _exit(0);
}

// The counter the child has committed so far, as another connection sees it.
int committed_counter(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return 0;  // leave making the file to the child
    RawDb raw(file);
    auto rows = raw.rows("SELECT value FROM prefs WHERE key = 'a'");
    return rows.empty() ? 0 : std::stoi(rows[0]);
}

TEST(KeyValueStoreCrash, KillAtAnyMomentKeepsWholeFramesOnly) {
    TempDir dir;
    const auto file = dir / "save.db";
    int last = 0;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t child = fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) write_frames_until_killed(file);

        // Wait for the child to get going, then kill it a little later each round.
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (committed_counter(file) <= last && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(2ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + round * 37));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended early";

        LogCapture log;
        auto store = open_store(file);
        EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
        EXPECT_EQ(log.sink().count(LogLevel::Warning), 0);
        ASSERT_TRUE(store->persistent());
        int a = store->get_int("a", -1);
        EXPECT_EQ(store->get_int("b", -2), a);
        EXPECT_GT(a, last);
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(store->get_string("filler" + std::to_string(k)),
                      std::string(300, 'x') + std::to_string(a));
        last = a;
    }
    RawDb raw(file);
    EXPECT_EQ(raw.rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

}  // namespace
}  // namespace platform
