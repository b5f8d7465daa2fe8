// The save on a small disk: its journal never grows far past its data, and when the disk is
// full a frame's writes wait, the player is told, and nothing is lost once there is room again.

#include <gtest/gtest.h>

#include "platform/log/event_log.h"
#include "platform/store/key_value_store.h"
#include "small_file_system.h"
#include "store_test_support.h"

namespace platform {
namespace {

using store_test::LogCapture;
using store_test::open_store;
using store_test::SmallFileSystem;
using store_test::TempDir;

std::uintmax_t size_of(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

// One fight's writes, roughly: counters, a stage mark, the coin balance, the owned lists.
void write_a_fight(KeyValueStore& store, int fight) {
    store.set_int("TUTORIAL3", fight * 7);
    store.set_int("TOTAL_GAME3", fight);
    store.set_int("COIN3", 130 + fight * 40);
    // A few levels of stages, as the catalogue has.
    store.set_int(
        "MISSION_COMPLETED3-" + std::to_string(fight / 5 % 8) + "-" + std::to_string(fight % 5),
        fight);
    store.set_string("HEADList", "{\"myItemIds\":[0," + std::to_string(fight % 9) + "]}");
    store.end_frame();
}

TEST(FullDisk, TheJournalStaysASmallMultipleOfTheData) {
    // A temporary folder anywhere, and a disk that five fights' worth of journal used to fill.
    SmallFileSystem disk(384 * 1024);
    TempDir dir;
    std::vector<std::filesystem::path> folders{dir.path()};
    if (disk.available())
        folders.push_back(disk.path());
    else
        std::printf("only in a temporary folder: %s\n", disk.why().c_str());
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.string());
        const auto file = folder / "save.db";
        auto wal = file;
        wal += "-wal";
        LogCapture log;
        auto store = open_store(file);
        ASSERT_TRUE(store);
        std::uintmax_t largest_wal = 0;
        for (int fight = 1; fight <= 3000; ++fight) {
            write_a_fight(*store, fight);
            // A fight has several commits: kills, then the end.
            store->set_int("TUTORIAL3", fight * 7 + 3);
            store->end_frame();
            largest_wal = std::max(largest_wal, size_of(wal));
            ASSERT_FALSE(store->has_pending()) << "fight " << fight << " was not saved";
        }
        const std::uintmax_t data = size_of(file);
        EXPECT_LE(largest_wal, 2 * data + 64 * 1024) << "data " << data << " bytes";
        EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
    }
}

TEST(FullDisk, WritesWaitWhileTheDiskIsFullAndNoneIsLostOnceThereIsRoom) {
    SmallFileSystem disk(512 * 1024);
    if (!disk.available()) GTEST_SKIP() << disk.why();
    const auto file = disk / "save.db";
    EventLog::capture_in_memory();
    LogCapture log;
    auto store = open_store(file);
    ASSERT_TRUE(store);
    for (int fight = 1; fight <= 20; ++fight) write_a_fight(*store, fight);
    ASSERT_FALSE(store->has_pending());
    EXPECT_TRUE(store->saving_problem().empty());

    disk.fill();
    // More than the journal's room: the commit has to grow a file.
    const std::string big(96 * 1024, 'x');
    store->set_string("notes", big);
    store->set_int("COIN3", 9999);
    store->end_frame();
    ASSERT_TRUE(store->has_pending()) << "the commit found room after all";
    EXPECT_NE(store->saving_problem().find("not being saved"), std::string::npos);
    for (int frame = 0; frame < 30; ++frame) {
        store->set_int("TUTORIAL3", 5000 + frame);
        store->end_frame();
    }
    EXPECT_TRUE(store->has_pending());
    auto errors = log.lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "one line, not one a frame";
    EXPECT_NE(errors[0].find("could not save"), std::string::npos) << errors[0];
    auto events = EventLog::lines("save");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["action"], "failing");

    disk.free_space();
    store->end_frame();
    EXPECT_FALSE(store->has_pending());
    EXPECT_TRUE(store->saving_problem().empty());
    events = EventLog::lines("save");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["action"], "saved");
    EventLog::close();
    store.reset();

    auto reopened = open_store(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->get_string("notes"), big);
    EXPECT_EQ(reopened->get_int("COIN3"), 9999);
    EXPECT_EQ(reopened->get_int("TUTORIAL3"), 5029);
    EXPECT_EQ(reopened->get_int("TOTAL_GAME3"), 20);
}

}  // namespace
}  // namespace platform
