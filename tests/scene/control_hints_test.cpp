// The hints that tell a player the controls of a fight the first time they meet them: shown
// until the first input, once per player, taking no press and holding nothing up.

#include <string>
#include <vector>

#include "app/autoplayer.h"
#include "hero/hero_strike.h"
#include "platform/ui/rect_transform.h"
#include "scene/control_hints.h"
#include "scene/screens.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

using scene::ControlScheme;

class ControlHintsTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        build();
        frames(2);
    }
    // Opens a fight of `scheme` from the menu and waits until it takes input.
    void start_fight(ControlScheme scheme) {
        game_.screens.main_state->change_state(kMainMenu);
        frames(1);
        if (scheme == ControlScheme::TapSide) {
            press("StartButton");
        } else {
            press("BattleButton");
            press(scheme == ControlScheme::Melee ? "BattleMode0Button" : "BattleMode1Button");
        }
        for (int i = 0; i < 300 && !(GameManager::fight_running && state() == kGameScreen); ++i)
            frames(1);
        ASSERT_TRUE(GameManager::fight_running);
        ASSERT_EQ(state(), kGameScreen);
    }
    platform::GameObject& panel(ControlScheme scheme) const {
        return scheme == ControlScheme::Melee ? *game_.screens.melee_hint : *game_.screens.tap_hint;
    }
    const std::string& text(ControlScheme scheme) const {
        return scheme == ControlScheme::Melee ? game_.screens.melee_hint_text->text
                                              : game_.screens.tap_hint_text->text;
    }
    platform::Vec2 centre_of(const platform::GameObject& o) const {
        return o.get_component<platform::RectTransform>()->screen_rect().center();
    }
    void end_fight() {
        GameManager::instance->end_fight(false);
        frames(2);
    }
};

struct SchemeCase {
    ControlScheme scheme;
    const char* key;
    const char* says;  // a word the hint must say
};

TEST_F(ControlHintsTest, EachSchemesHintShowsOnItsFirstFightUntilTheFirstInputOnly) {
    const SchemeCase cases[] = {{ControlScheme::TapSide, "hint_tap_side_seen", "LEFT OR RIGHT"},
                                {ControlScheme::TapEnemy, "hint_tap_enemy_seen", "ENEMY"},
                                {ControlScheme::Melee, "hint_melee_seen", "ATTACK"}};
    for (const SchemeCase& c : cases) {
        SCOPED_TRACE(c.key);
        start_fight(c.scheme);
        platform::GameObject& hint = panel(c.scheme);
        ASSERT_TRUE(hint.active_in_hierarchy());
        EXPECT_NE(text(c.scheme).find(c.says), std::string::npos) << text(c.scheme);
        // It waits for the player, and the fight runs under it.
        run_for(2.0f);
        EXPECT_TRUE(hint.active_in_hierarchy());
        EXPECT_EQ(scene_.time().time_scale(), 1.0f);
        EXPECT_TRUE(GameManager::fight_running);
        EXPECT_EQ(store_->get_int(c.key), 0);
        // The first finger down, anywhere, and it goes for good.
        ASSERT_TRUE(platform::Input::of(scene_)->script_tap({0.5f, 0.5f}));
        frames(2);
        EXPECT_FALSE(hint.active_in_hierarchy());
        EXPECT_EQ(store_->get_int(c.key), 1);
        end_fight();
        start_fight(c.scheme);
        run_for(1.0f);
        EXPECT_FALSE(game_.screens.tap_hint->active_in_hierarchy());
        EXPECT_FALSE(game_.screens.melee_hint->active_in_hierarchy()) << "seen once is enough";
        end_fight();
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(ControlHintsTest, AHintTakesNoPressTheTapUnderItStrikes) {
    start_fight(ControlScheme::TapSide);
    const platform::GameObject& hint = panel(ControlScheme::TapSide);
    ASSERT_TRUE(hint.active_in_hierarchy());
    const platform::Vec2 centre = centre_of(hint);
    const platform::InterfaceHit hit = platform::Interface::of(scene_)->hit_test(centre);
    EXPECT_FALSE(hit.claims_press());
    EXPECT_EQ(hit.graphic, nullptr) << "nothing of the hint stops a press";
    // A tap on it is the fight's: the hero strikes.
    auto& hero = *GameManager::instance->hero_contacts;
    ASSERT_EQ(hero.strike_state, HeroStrike::State::Idle);
    platform::Input& input = *platform::Input::of(scene_);
    ASSERT_TRUE(input.script_tap({centre.x / static_cast<float>(input.screen_width()),
                                  1.0f - centre.y / static_cast<float>(input.screen_height())}));
    bool struck = false;
    for (int i = 0; i < 5 && !struck; ++i) {
        frames(1);
        struck = hero.strike_state == HeroStrike::State::Striking;
    }
    EXPECT_TRUE(struck);
    EXPECT_FALSE(hint.active_in_hierarchy());
}

TEST_F(ControlHintsTest, AFightLeftBeforeAnyInputShowsItsHintAgain) {
    start_fight(ControlScheme::Melee);
    ASSERT_TRUE(panel(ControlScheme::Melee).active_in_hierarchy());
    // Presses by name bring no finger down: the mission screen and back is no use of the
    // controls, an attack is.
    press("MissionButton");
    frames(2);
    press("MissionBackButton");
    frames(2);
    EXPECT_TRUE(panel(ControlScheme::Melee).active_in_hierarchy());
    EXPECT_EQ(store_->get_int("hint_melee_seen"), 0);
    press("AttackButton");
    frames(1);
    EXPECT_FALSE(panel(ControlScheme::Melee).active_in_hierarchy());
    EXPECT_EQ(store_->get_int("hint_melee_seen"), 1);
}

// The same fights played by the built-in player from a fresh save and from one that has seen
// every hint.
std::vector<nlohmann::json> fights_played(bool hints_seen) {
    platform::EventLog::capture_in_memory();
    ProgressStore::reset_for_new_program();
    GameManager::fight_running = false;
    platform::Random::global().seed(11u);
    auto assets = scene::load_scene_assets(std::string(DOJO_SOURCE_DIR) + "/assets");
    EXPECT_TRUE(assets) << assets.error();
    auto store = platform::KeyValueStore::in_memory();
    if (hints_seen)
        for (ControlScheme s :
             {ControlScheme::TapSide, ControlScheme::TapEnemy, ControlScheme::Melee})
            store->set_int(scene::hint_seen_key(s), 1);
    std::vector<nlohmann::json> fights;
    {
        platform::Scene scene;
        app::add_engine_modules(scene, *store, assets->settings);
        EXPECT_TRUE(platform::Input::of(scene)->set_screen_size(1920, 1080));
        auto built = scene::build_game_scene(scene, *assets);
        EXPECT_TRUE(built) << built.error();
        // Story fights of both tap kinds and a melee battle.
        app::Autoplayer player(scene, 4);
        for (int i = 0; i < 60 * 60 * 10 && !player.finished(); ++i) {
            player.before_frame();
            scene.step(1.0f / 60.0f);
        }
        EXPECT_TRUE(player.finished());
        fights = platform::EventLog::lines("fight");
        for (nlohmann::json& f : fights) f.erase("t");
    }
    platform::EventLog::close();
    return fights;
}

TEST(ControlHints, HintsChangeNoFightsOutcome) {
    const std::vector<nlohmann::json> fresh = fights_played(false);
    const std::vector<nlohmann::json> seen = fights_played(true);
    ASSERT_GE(fresh.size(), 4u);
    EXPECT_EQ(fresh, seen);
}

}  // namespace
}  // namespace dojo::testing
