// The banner over the screens that tells the player their progress is not being saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/text.h"
#include "scene/save_banner.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

// Runs the scene on a store opened beneath a regular file, so that the folder meant to hold
// save.db cannot be made. The base fixture is reused whole; only its store is exchanged.
class SaveBannerTest : public SceneTest {
  protected:
    void SetUp() override {
        // A save whose folder cannot be made: the game runs, and nothing reaches the disk.
        std::string pattern = std::filesystem::temp_directory_path() / "dojo-banner-XXXXXX";
        // mkdtemp overwrites the X characters of pattern in place, so dir_ can take the real
        // folder name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::ofstream(dir_ / "blocker") << "a file where a folder should be";
        auto opening = platform::KeyValueStore::open(dir_ / "blocker" / "save.db");
        ASSERT_TRUE(opening) << opening.error;
        store_ = std::move(opening.store);
        // Must come last: the base SetUp hands *store_ to the engine modules, and exchanging the
        // store afterwards would destroy the one they were given.
        SceneTest::SetUp();
    }
    void TearDown() override {
        SceneTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    const platform::GameObject* banner() const { return scene_.find("SaveBanner"); }
    std::filesystem::path dir_;
};

TEST_F(SaveBannerTest, ShowsWhyProgressIsNotSavedOverEveryScreen) {
    build();
    scene::add_save_banner(scene_);
    frames(3);
    const platform::GameObject* strip = banner();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->active_in_hierarchy());
    const auto* text = scene_.find("SaveBannerText")->get_component<platform::Text>();
    EXPECT_NE(text->text.find("Progress is not being saved"), std::string::npos) << text->text;
    EXPECT_NE(text->text.find("cannot be created"), std::string::npos) << text->text;
}

// The counterpart on the plain fixture, whose in-memory store stays in place.
TEST_F(SceneTest, NoBannerWhileProgressIsSaved) {
    build();
    scene::add_save_banner(scene_);
    frames(3);
    EXPECT_EQ(scene_.find("SaveBanner"), nullptr);
}

}  // namespace
}  // namespace dojo::testing
