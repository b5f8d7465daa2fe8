// The HUD of the game screen: coins, stage label, the rage gauge and button, and rage mode's
// looks switched on by the button and off again by StopVorrMode.

#include <gtest/gtest.h>

#include "fight_fixture.h"
#include "platform/render/mesh_renderer.h"

namespace dojo::testing {
namespace {

class RageHudTest : public FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        platform::GameObject& screen = *screens_[1];
        hud_ = &screen.add_component<gameController>();
        hud_->coinText = &scene_.create("Coins", &screen).add_component<platform::Text>();
        hud_->VorrImage = &scene_.create("Gauge", &screen).add_component<platform::Image>();
        hud_->vorrButton = &scene_.create("RageButton", &screen);
        hud_->vorrButton->set_active(false);
        hud_->vorrTimer = &scene_.create("RageTimer", &screen).add_component<platform::Text>();
        hud_->vorrTimer->game_object().set_active(false);
        hud_->flash = &scene_.create("Flash", &screen).add_component<platform::Image>();
        hud_->flash->game_object().set_active(false);
        hud_->stageText = &scene_.create("Stage", &screen).add_component<platform::Text>("LV. ?");

        rage_go_ = &scene_.create("RageEffect", hero_);
        rage_go_->set_active(false);
        mesh_ = &scene_.create("MeshMale", hero_)
                     .add_component<platform::MeshRenderer>(platform::MeshShape::Capsule, normal_);
        manager_->vorrModeGo = rage_go_;
        manager_->vorrmode = rage_;
        manager_->normalmode = normal_;
        manager_->meshMale = &mesh_->game_object();
        frames(1);
    }

    void OpenGameScreen() { main_state_->change_state(1); }

    gameController* hud_ = nullptr;
    platform::GameObject* rage_go_ = nullptr;
    platform::MeshRenderer* mesh_ = nullptr;
    platform::MaterialRef rage_ = platform::make_material("rage", {1, 0, 0, 1});
    platform::MaterialRef normal_ = platform::make_material("normal", {1, 1, 1, 1});
};

TEST_F(RageHudTest, OpeningTheGameScreenShowsTheStageAndCoins) {
    store_->set_int("MISSIONLEVEL3", 2);
    PlayerPreferences::COIN = 7;
    OpenGameScreen();
    EXPECT_EQ(gameController::instance.get(), hud_);
    EXPECT_EQ(hud_->stageText->text, "LV. 3");
    EXPECT_EQ(hud_->coinText->text, "7");
    // Coins picked up during the fight reach the counter at once.
    prefs_->SetCoin(5);
    EXPECT_EQ(hud_->coinText->text, "12");
    prefs_->SetTotalCoin(40);
    EXPECT_EQ(hud_->coinText->text, "12");
}

TEST_F(RageHudTest, StageLabelStaysPastTheLastLevel) {
    store_->set_int("LEVEL3", 2);  // the catalogue holds levels 0 and 1
    OpenGameScreen();
    EXPECT_EQ(hud_->stageText->text, "LV. ?");
}

TEST_F(RageHudTest, CoinCounterIsOptional) {
    hud_->coinText = nullptr;
    OpenGameScreen();
    prefs_->SetCoin(3);
    EXPECT_EQ(PlayerPreferences::COIN, 3);
}

TEST_F(RageHudTest, FullGaugeShowsTheButton) {
    OpenGameScreen();
    store_->set_float("VORR3", 18.0f);
    prefs_->SetVorr();
    EXPECT_FLOAT_EQ(hud_->VorrImage->fill_amount(), 19.0f / 20.0f);
    EXPECT_FALSE(hud_->vorrButton->active_self());
    prefs_->SetVorr();
    EXPECT_FLOAT_EQ(hud_->VorrImage->fill_amount(), 1.0f);
    EXPECT_TRUE(hud_->vorrButton->active_self());
}

TEST_F(RageHudTest, ButtonStartsRageAndFlashes) {
    OpenGameScreen();
    store_->set_float("VORR3", 20.0f);
    hud_->UpdateVorr();
    hud_->OnClickVorrButton();
    EXPECT_TRUE(manager_->vorrMode);
    EXPECT_TRUE(manager_->vorrSpawn);
    EXPECT_FALSE(store_->has_key("VORR3"));
    // The spent charge shows at once: no second rage from an empty gauge.
    EXPECT_FALSE(hud_->vorrButton->active_self());
    EXPECT_FLOAT_EQ(hud_->VorrImage->fill_amount(), 0.0f);
    EXPECT_TRUE(hud_->vorrTimer->game_object().active_self());
    EXPECT_TRUE(rage_go_->active_self());
    EXPECT_EQ(mesh_->shared_material(), rage_);
    EXPECT_TRUE(hud_->flash->game_object().active_self());
    frames(3, 0.25f);
    EXPECT_LT(hud_->flash->alpha(), 1.0f);
    frames(2, 0.25f);
    EXPECT_FALSE(hud_->flash->game_object().active_self());
    EXPECT_FLOAT_EQ(hud_->flash->alpha(), 1.0f);
    // A second press adds no time but re-arms the spawn reset.
    manager_->vorrModeTime = 12.0f;
    manager_->vorrSpawn = false;
    hud_->OnClickVorrButton();
    EXPECT_EQ(manager_->vorrModeTime, 12.0f);
    EXPECT_TRUE(manager_->vorrSpawn);
}

TEST_F(RageHudTest, FlashCutShortByTheFightsEndEndsOpaqueAndHidden) {
    OpenGameScreen();
    store_->set_float("VORR3", 20.0f);
    hud_->UpdateVorr();
    hud_->OnClickVorrButton();
    frames(2, 0.25f);
    ASSERT_LT(hud_->flash->alpha(), 1.0f);
    manager_->End(false);  // kills every tween, the flash's fade with it
    EXPECT_FALSE(hud_->flash->game_object().active_self());
    EXPECT_FLOAT_EQ(hud_->flash->alpha(), 1.0f);
    OpenGameScreen();
    frames(4, 0.25f);
    EXPECT_FALSE(hud_->flash->game_object().active_self()) << "no veil over the next fight";
}

TEST_F(RageHudTest, StopPutsTheNormalLookBack) {
    OpenGameScreen();
    manager_->StartVorrMode();
    manager_->vorrModeTime = 4.0f;
    hud_->vorrTimer->text = "04";
    manager_->StopVorrMode();
    EXPECT_FALSE(manager_->vorrSpawn);
    EXPECT_EQ(manager_->vorrModeTime, 0.0f);
    EXPECT_EQ(hud_->vorrTimer->text, "0");
    EXPECT_FALSE(hud_->vorrTimer->game_object().active_self());
    EXPECT_FALSE(rage_go_->active_self());
    EXPECT_EQ(mesh_->shared_material(), normal_);
}

TEST_F(FightTest, GaugeWithoutAHudIsStoredQuietly) {
    frames(1);
    ASSERT_FALSE(gameController::instance);
    prefs_->SetVorr();
    prefs_->SetCoin(2);
    EXPECT_FLOAT_EQ(prefs_->GetVorr(), 1.0f);
    EXPECT_EQ(PlayerPreferences::COIN, 2);
}

}  // namespace
}  // namespace dojo::testing
