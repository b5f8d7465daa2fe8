#include "rewards/end_game_controller.h"

#include <string>

#include "arena/environment_manager.h"
#include "game/gamemanager.h"
#include "platform/core/scene.h"
#include "platform/tween/object_tweens.h"
#include "progress/player_preferences.h"
#include "rewards/coin_spawner.h"
#include "rewards/result_screen_steps.h"

namespace dojo {

namespace {
constexpr float kCountUpSeconds = 1.5f;
}  // namespace

void EndGameController::on_created() {
    wait = 5.0f;
}

void EndGameController::on_enabled() {
    PlayerPreferences& prefs = *PlayerPreferences::instance;
    Gamemanager& manager = *Gamemanager::instance;

    // 1. Any slow motion left from the fight's finish ends here.
    mutable_time().set_time_scale(1.0f);
    manager.cam->timeScale = 1.0f;
    manager.cam->targetTimeScale = 1.0f;
    // 2.
    ClickcloseButton();
    // 3.
    if (manager.battleMode) prefs.SetBestScoreByMode(manager.GameType, PlayerPreferences::POINT);
    result_screen::show_scores(scoreText.get(), bestScoreText.get());
    // 4.
    closeButton->set_active(false);
    result_screen::set_interactable(*collectButtonn, true);
    wait = 5.0f;
    EndGameCanvas->set_active(true);
    // 5. A fight resumed after this screen brings only the coins gathered since.
    const int coins = manager.CoinsToCredit();
    totalCoin->text = std::to_string(prefs.GetTotalCoin());
    Coin->text = std::to_string(coins);
    // 6.
    closeButton->transform().set_local_scale(platform::vec3::zero);
    closeButton->set_active(true);
    platform::tweens::scale(*closeButton, platform::vec3::one, 1.0f)
        .delay(1.0f)
        .ease(platform::Ease::OutBounce);
    // 7. and 8.
    if (result_screen::credit_fight_coins(coins, *Coin, *totalCoin))
        start_routine(addCoin());
    else
        openButton();
    // Once per story stage fight, the player may watch a rewarded advert to fight on.
    if (continueButton)
        continueButton->set_active(manager.CanContinueAfterAdvert() && manager.admobManager &&
                                   manager.admobManager->RewardedAdReady());
}

void EndGameController::ContinueButton() {
    Gamemanager& manager = *Gamemanager::instance;
    if (!manager.CanContinueAfterAdvert() || !manager.admobManager) return;
    // Nothing else on the screen takes a press while the advert plays.
    const bool shown = menuButton->active_self();
    result_screen::set_interactable(*continueButton, false);
    result_screen::set_interactable(*menuButton, false);
    result_screen::set_interactable(*collectButtonn, false);
    platform::Ref<EndGameController> self(this);
    const bool showing = manager.admobManager->ShowRewardedAd([self, shown](bool earned) {
        if (!self) return;
        if (earned) {
            self->ResumeFight();
            return;
        }
        // Closed early: the offer stands, the screen is as it was.
        result_screen::set_interactable(*self->continueButton, true);
        if (shown) self->openButton();
    });
    if (!showing) {
        // The advert went away since the screen opened: no offer any more.
        continueButton->set_active(false);
        if (shown) openButton();
    }
}

void EndGameController::ResumeFight() {
    Gamemanager& manager = *Gamemanager::instance;
    continueButton->set_active(false);
    manager.startgameAfterAds();
    // The fight goes on at once on the game screen; the lose screen must not cover it.
    manager.MainState->change_state(1);
}

void EndGameController::ClickcloseButton() {
    result_screen::show_buttons(*menuButton, *collectButtonn, false);
}

void EndGameController::openButton() {
    result_screen::show_buttons(*menuButton, *collectButtonn, true);
}

platform::Routine EndGameController::addCoin() {
    co_await platform::WaitForSeconds{kCountUpSeconds};
    // The total jumps in one step while the coins are still flying.
    result_screen::count_up(*totalCoin, *Coin);
    openButton();
}

void EndGameController::collectButton() {
    Gamemanager& manager = *Gamemanager::instance;
    result_screen::set_interactable(*collectButtonn, false);
    manager.AdjustCharacter();
    environmentManager::instance->GenerateEnvironment(manager.GameType);
    // A lost stage is replayed with the same fight type, a battle mode with the same mode.
    if (manager.battleMode)
        manager.StartGameBattleModeByType(manager.GameType);
    else
        manager.StartGameByType();
}

void EndGameController::clickMenuButton() {
    result_screen::set_interactable(*menuButton, false);
    BackMainMenu();
}

void EndGameController::BackMainMenu() {
    PlayerPreferences::instance->resetMissionfalse();
    Gamemanager::instance->MainState->change_state(0);
    result_screen::camera_to_menu(scene(), "EndGameController");
}

void EndGameController::closeEndButton() {
    EndGameCanvas->set_active(true);
    timerCanvas->set_active(false);
}

void EndGameController::ShowAdsButton() {
    // No coin doubling in this game: the button is there for the layout only.
}

}  // namespace dojo
