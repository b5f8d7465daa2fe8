/*
 * Turns a won fight into credited coins and a choice of what comes next. When the screen is
 * enabled it hides both buttons, fills the labels and hands the coins over for crediting; then
 * either addCoin raises the total a second later and opens the buttons, or they open at once. The
 * next-fight path settles GameType first, because the arena and the start of the fight depend on
 * it. The victory reveal is a separate chain of tweens that shares only the next-fight button with
 * this flow.
 */
#include "rewards/win_end_game_canvas_controller.h"

#include <string>

#include "arena/environment_manager.h"
#include "game/gamemanager.h"
#include "missions/mission_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/tween/object_tweens.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_preferences.h"
#include "rewards/coin_spawner.h"
#include "rewards/result_screen_steps.h"

namespace dojo {

namespace {
// Seconds the total label keeps its old figure, and the buttons stay hidden, after coins are
// credited.
constexpr float kWinCountUpSeconds = 1.0f;
}  // namespace

// The score labels are passed as pointers because either may be absent; totalCoin and Coin are
// dereferenced, so both must be set in the scene.
void WinEndGameCanvasController::on_enabled() {
    PlayerPreferences& prefs = *PlayerPreferences::instance;
    closeButton();
    result_screen::show_scores(scoreText.get(), bestScoreText.get());
    // A fight resumed after its lose screen brings only the coins gathered since.
    const int coins = Gamemanager::instance->CoinsToCredit();
    // Read before the credit below, so the label starts from the old total. With 120 saved and 15
    // gathered the labels read 120 and 15, and addCoin later brings the first to 135.
    totalCoin->text = std::to_string(prefs.GetTotalCoin());
    Coin->text = std::to_string(coins);
    // On true the buttons stay hidden until addCoin opens them. On false no routine runs, so they
    // must be opened here or the player could not leave the screen.
    if (result_screen::credit_fight_coins(coins, *Coin, *totalCoin))
        start_routine(addCoin());
    else
        openButton();
}

void WinEndGameCanvasController::closeButton() {
    result_screen::show_buttons(*menuButton, *collectButton, false);
}

void WinEndGameCanvasController::openButton() {
    result_screen::show_buttons(*menuButton, *collectButton, true);
}

platform::Routine WinEndGameCanvasController::addCoin() {
    co_await platform::WaitForSeconds{kWinCountUpSeconds};
    result_screen::count_up(*totalCoin, *Coin);
    openButton();
}

void WinEndGameCanvasController::collecttButton() {
    Gamemanager& manager = *Gamemanager::instance;
    MissionManager& missions = *MissionManager::instance;
    // Disabled before anything else, so that a second click cannot run these steps again.
    result_screen::set_interactable(*collectButton, false);

    const int level = PlayerPreferences::instance->GetLevel();
    const int stage = PlayerPreferences::instance->GetMissionLevel();
    if (missions.checkBelt()) {
        manager.GameType = Gamemanager::Normal;
    } else {
        const auto& levels = missions.missions.itemList;
        // The order matters: levels[level] is read only once level is known to be in range. With 3
        // levels, level 3 fails 3 < 3, so the stage is not looked up and the fight falls back to
        // Normal.
        const bool known = level >= 0 && static_cast<std::size_t>(level) < levels.size() &&
                           stage >= 0 &&
                           static_cast<std::size_t>(stage) < levels[level].itemList.size();
        if (known) {
            manager.GameType =
                static_cast<Gamemanager::gameType>(levels[level].itemList[stage].gameType);
        } else {
            // Progress past the end of the catalogue: play on with a plain fight.
            platform::Log::error("WinEndGameCanvasController: level " + std::to_string(level) +
                                 " stage " + std::to_string(stage) +
                                 " is not in the mission catalogue; the next fight is Normal");
            manager.GameType = Gamemanager::Normal;
        }
    }
    // GameType must be final by this point, since the arena is generated from it before the fight
    // starts.
    manager.AdjustCharacter();
    environmentManager::instance->GenerateEnvironment(manager.GameType);
    manager.StartGameByType();
}

void WinEndGameCanvasController::clickMenuButton() {
    result_screen::set_interactable(*menuButton, false);
    BackMainMenu();
}

void WinEndGameCanvasController::BackMainMenu() {
    Gamemanager::instance->MainState->change_state(0);
    result_screen::camera_to_menu(scene(), "WinEndGameCanvasController");
}

void WinEndGameCanvasController::closeEndButton() {
    EndGameCanvas->set_active(true);
    timerCanvas->set_active(false);
}

void WinEndGameCanvasController::ShowAdsButton() {
    // No coin doubling in this game: the button is there for the layout only.
}

// The waits and tweens add up to about 3.2 s: 0.2 pause, 0.2 growth, 0.6 move, then 1.1 for each
// of the two panel openings, delays included.
platform::Routine WinEndGameCanvasController::playAnimation() {
    platform::RectTransform& bg = *bgContent->get_component<platform::RectTransform>();
    // 1.
    victory->set_active(false);
    victory->transform().set_local_scale(platform::vec3::zero);
    victory->transform().set_local_position(platform::vec3::zero);
    coinContent->set_active(false);
    collectButton->set_active(false);
    bgContent->set_active(false);
    bg.set_size_delta({540.0f, 0.0f});
    // 2.
    co_await platform::WaitForSeconds{0.2f};
    // 3. to 7.: each step waits for the one before.
    platform::Ref<WinEndGameCanvasController> self(this);
    victory->set_active(true);
    platform::tweens::scale(*victory, 0.8f, 0.2f).on_complete([self] {
        // Every callback tests self again, because the screen may be destroyed while a tween is
        // running.
        if (!self) return;
        platform::tweens::local_move_axis(*self->victory, 1, 200.0f, 0.5f)
            .delay(0.1f)
            .ease(platform::Ease::OutBounce)
            .on_complete([self] {
                if (!self) return;
                platform::GameObject& panel = *self->bgContent;
                // The panel can be placed only now that the banner has finished moving; earlier it
                // would open at the banner's starting point.
                panel.transform().set_position(self->victory->transform().position());
                panel.set_active(true);
                auto* rect = panel.get_component<platform::RectTransform>();
                platform::tweens::size(*rect, {540.0f, 270.0f}, 1.0f)
                    .delay(0.1f)
                    .ease(platform::Ease::OutBounce)
                    .on_complete([self, rect] {
                        if (!self) return;
                        self->coinContent->set_active(true);
                        platform::tweens::size(*rect, {540.0f, 450.0f}, 1.0f)
                            .delay(0.1f)
                            .ease(platform::Ease::OutBounce)
                            .on_complete([self] {
                                if (self) self->collectButton->set_active(true);
                            });
                    });
            });
    });
}

}  // namespace dojo
