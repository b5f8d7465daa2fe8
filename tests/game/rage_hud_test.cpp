// The HUD of the game screen: coins, stage label, the rage gauge and button, and rage mode's
// looks switched on by the button and off again by stop_rage_looks.

#include <gtest/gtest.h>

#include "fight_fixture.h"
#include "game/screen_states.h"
#include "platform/render/mesh_renderer.h"

namespace dojo::testing {
namespace {

// Builds a HUD by hand on one of the fixture's screens, gives the manager a rage effect and two
// materials, and checks what the player would see. Tests change the store, the coins or the
// charge, then read the widgets back. Writing to the store alone does not redraw the HUD, so a
// test that sets the charge directly must follow with an add or a show call. The press test
// follows one path through HUD, manager, store and hero mesh; another test calls the manager's
// look methods directly.
class RageHudTest : public FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        platform::GameObject& screen = *screens_[1];
        hud_ = &screen.add_component<Hud>();
        hud_->coin_text = &scene_.create("Coins", &screen).add_component<platform::Text>();
        hud_->rage_gauge = &scene_.create("Gauge", &screen).add_component<platform::Image>();
        hud_->rage_button = &scene_.create("RageButton", &screen);
        // The button, timer and flash start hidden, so a test that finds one active knows that the
        // code under test switched it on.
        hud_->rage_button->set_active(false);
        hud_->rage_timer_text =
            &scene_.create("RageTimer", &screen).add_component<platform::Text>();
        hud_->rage_timer_text->game_object().set_active(false);
        hud_->rage_flash = &scene_.create("Flash", &screen).add_component<platform::Image>();
        hud_->rage_flash->game_object().set_active(false);
        // The placeholder is text that no stored level would produce, so a label still reading it
        // was left untouched.
        hud_->stage_text = &scene_.create("Stage", &screen).add_component<platform::Text>("LV. ?");

        rage_go_ = &scene_.create("RageEffect", hero_);
        rage_go_->set_active(false);
        mesh_ = &scene_.create("MeshMale", hero_)
                     .add_component<platform::MeshRenderer>(platform::MeshShape::Capsule, normal_);
        manager_->rage_effect = rage_go_;
        manager_->rage_material = rage_;
        manager_->normal_material = normal_;
        manager_->hero_mesh = &mesh_->game_object();
        // One frame passes before the test body, so the widgets and references above must be in
        // place by then.
        frames(1);
    }

    void open_game_screen() { main_state_->change_state(kGameScreen); }

    Hud* hud_ = nullptr;
    platform::GameObject* rage_go_ = nullptr;
    platform::MeshRenderer* mesh_ = nullptr;
    platform::MaterialRef rage_ = platform::make_material("rage", {1, 0, 0, 1});
    platform::MaterialRef normal_ = platform::make_material("normal", {1, 1, 1, 1});
};

TEST_F(RageHudTest, OpeningTheGameScreenShowsTheStageAndCoins) {
    store_->set_int("MISSIONLEVEL3", 2);
    // Written straight to the static, with no notification, so the 7 on the counter has to come
    // from opening the screen.
    ProgressStore::fight_coins = 7;
    open_game_screen();
    EXPECT_EQ(Hud::instance.get(), hud_);
    // The label counts from one: a stored 2 reads as 3.
    EXPECT_EQ(hud_->stage_text->text, "LV. 3");
    EXPECT_EQ(hud_->coin_text->text, "7");
    // Coins picked up during the fight reach the counter at once.
    prefs_->add_fight_coins(5);
    EXPECT_EQ(hud_->coin_text->text, "12");
    // The saved balance is a separate number from the coins of the fight. Setting it to 40 must
    // leave the counter at 7 + 5 = 12.
    prefs_->set_coin_balance(40);
    EXPECT_EQ(hud_->coin_text->text, "12");
}

TEST_F(RageHudTest, StageLabelStaysPastTheLastLevel) {
    store_->set_int("LEVEL3", 2);  // the catalogue holds levels 0 and 1
    open_game_screen();
    EXPECT_EQ(hud_->stage_text->text, "LV. ?");
}

TEST_F(RageHudTest, CoinCounterIsOptional) {
    // With no text to write to, the coins must still be counted, and the null pointer must not be
    // followed.
    hud_->coin_text = nullptr;
    open_game_screen();
    prefs_->add_fight_coins(3);
    EXPECT_EQ(ProgressStore::fight_coins, 3);
}

TEST_F(RageHudTest, FullGaugeShowsTheButton) {
    open_game_screen();
    // The gauge fills at 20. Starting from 18, the first add gives 19/20 and keeps the button
    // hidden; the second gives 20/20 and shows it.
    store_->set_float("VORR3", 18.0f);
    prefs_->add_rage_charge();
    EXPECT_FLOAT_EQ(hud_->rage_gauge->fill_amount(), 19.0f / 20.0f);
    EXPECT_FALSE(hud_->rage_button->active_self());
    prefs_->add_rage_charge();
    EXPECT_FLOAT_EQ(hud_->rage_gauge->fill_amount(), 1.0f);
    EXPECT_TRUE(hud_->rage_button->active_self());
}

TEST_F(RageHudTest, ButtonStartsRageAndFlashes) {
    open_game_screen();
    store_->set_float("VORR3", 20.0f);
    // Redraws the gauge and button from the charge just written to the store.
    hud_->show_rage_charge();
    hud_->press_rage_button();
    EXPECT_TRUE(manager_->rage_mode_on);
    EXPECT_TRUE(manager_->rage_spawning);
    // Spending the charge removes the key altogether instead of storing a zero.
    EXPECT_FALSE(store_->has_key("VORR3"));
    // The spent charge shows at once: no second rage from an empty gauge.
    EXPECT_FALSE(hud_->rage_button->active_self());
    EXPECT_FLOAT_EQ(hud_->rage_gauge->fill_amount(), 0.0f);
    EXPECT_TRUE(hud_->rage_timer_text->game_object().active_self());
    EXPECT_TRUE(rage_go_->active_self());
    EXPECT_EQ(mesh_->shared_material(), rage_);
    EXPECT_TRUE(hud_->rage_flash->game_object().active_self());
    // The fade is sampled at 0.75 s, when it is under way, and again at 1.25 s, when it is over.
    // By then the image is hidden and its alpha is back at 1, so the next flash starts opaque.
    frames(3, 0.25f);
    EXPECT_LT(hud_->rage_flash->alpha(), 1.0f);
    frames(2, 0.25f);
    EXPECT_FALSE(hud_->rage_flash->game_object().active_self());
    EXPECT_FLOAT_EQ(hud_->rage_flash->alpha(), 1.0f);
    // A second press adds no time but re-arms the spawn reset.
    manager_->rage_seconds_left = 12.0f;
    // Cleared by hand, so that the value read after the second press can come from that press
    // alone.
    manager_->rage_spawning = false;
    hud_->press_rage_button();
    EXPECT_EQ(manager_->rage_seconds_left, 12.0f);
    EXPECT_TRUE(manager_->rage_spawning);
}

TEST_F(RageHudTest, FlashCutShortByTheFightsEndEndsOpaqueAndHidden) {
    open_game_screen();
    store_->set_float("VORR3", 20.0f);
    hud_->show_rage_charge();
    hud_->press_rage_button();
    frames(2, 0.25f);
    // The fade must be caught halfway, or the checks after the fight's end would pass without
    // proving anything.
    ASSERT_LT(hud_->rage_flash->alpha(), 1.0f);
    manager_->end_fight(false);  // kills every tween, the flash's fade with it
    EXPECT_FALSE(hud_->rage_flash->game_object().active_self());
    EXPECT_FLOAT_EQ(hud_->rage_flash->alpha(), 1.0f);
    open_game_screen();
    // A full second of frames gives a leftover fade or a late activation time to show itself.
    frames(4, 0.25f);
    EXPECT_FALSE(hud_->rage_flash->game_object().active_self()) << "no veil over the next fight";
}

TEST_F(RageHudTest, StopPutsTheNormalLookBack) {
    open_game_screen();
    manager_->start_rage_looks();
    manager_->rage_seconds_left = 4.0f;
    // The text, like the seconds above, is set to something other than its reset value so that the
    // reset can be seen.
    hud_->rage_timer_text->text = "04";
    manager_->stop_rage_looks();
    EXPECT_FALSE(manager_->rage_spawning);
    EXPECT_EQ(manager_->rage_seconds_left, 0.0f);
    EXPECT_EQ(hud_->rage_timer_text->text, "0");
    EXPECT_FALSE(hud_->rage_timer_text->game_object().active_self());
    EXPECT_FALSE(rage_go_->active_self());
    EXPECT_EQ(mesh_->shared_material(), normal_);
}

// Uses the plain fight fixture, which adds no HUD, so the charge and coin calls run with an empty
// instance.
TEST_F(FightTest, GaugeWithoutAHudIsStoredQuietly) {
    frames(1);
    // Also guards against an instance left behind by an earlier test, which would make the rest
    // meaningless.
    ASSERT_FALSE(Hud::instance);
    prefs_->add_rage_charge();
    prefs_->add_fight_coins(2);
    EXPECT_FLOAT_EQ(prefs_->get_rage_charge(), 1.0f);
    EXPECT_EQ(ProgressStore::fight_coins, 2);
}

}  // namespace
}  // namespace dojo::testing
