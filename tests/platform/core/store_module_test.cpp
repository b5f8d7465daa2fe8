/*
 * Checks that values set during a frame are in the database file once the frame ends. Writer bumps
 * a counter through the scene's StoreModule in its update hook; the test runs three frames, closes
 * the store and opens the file again to read the result from disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/store_module.h"
#include "scene_fixture.h"

namespace platform::testing {
namespace {

// Writes one key in every frame.
class Writer : public Cloneable<Writer, Behaviour> {
  protected:
    void on_update() override {
        KeyValueStore& s = scene().module<StoreModule>()->store();
        s.set_int("COIN3", s.get_int("COIN3") + 1);
        // Reads the value set just above, so the copy equals the counter only if reads see writes
        // that are not committed yet.
        s.set_int("COIN_COPY3", s.get_int("COIN3"));
    }
};

TEST_F(SceneTest, FrameWritesReachTheFileAtTheEndOfTheFrame) {
    // The process id keeps test programs that run side by side from sharing one file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("dojorush-store-module-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    auto store = std::move(KeyValueStore::open(file).store);
    ASSERT_TRUE(store);
    scene_.add_module<StoreModule>(*store);
    scene_.create("writer").add_component<Writer>();
    frames(3);
    EXPECT_FALSE(store->has_pending()) << "the frame's writes were committed when it ended";
    // One program at a time: with nothing pending, closing it writes nothing more.
    store.reset();
    auto reopened = std::move(KeyValueStore::open(file).store);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->get_int("COIN3"), 3);
    EXPECT_EQ(reopened->get_int("COIN_COPY3"), 3);
    reopened.reset();
    for (const char* ext : {"", "-wal", "-shm", "-lock"})
        std::filesystem::remove(file.string() + ext);
}

}  // namespace
}  // namespace platform::testing
