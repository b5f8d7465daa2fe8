/*
 * Drives the win screen through its buttons and two coin labels. Enabling it plays the win sound,
 * hides the buttons, writes the labels and credits the coins; the buttons come back either
 * straight away or at the end of count_up_total. From there one button chooses a fight type,
 * builds the arena and starts the fight, while the other changes the main state and moves the
 * camera to the menu. The victory reveal runs on its own, as nested tween callbacks that each
 * start the next step.
 */
#include "rewards/win_screen.h"

#include <string>

#include "arena/arena_generator.h"
#include "game/game_manager.h"
#include "game/screen_states.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "missions/mission_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/tween/object_tweens.h"
#include "platform/ui/rect_transform.h"
#include "progress/progress_store.h"
#include "rewards/coin_spawner.h"
#include "rewards/result_screen_steps.h"

namespace dojo {

namespace {
// Delay between crediting the coins and raising the total label, in seconds.
constexpr float kWinCountUpSeconds = 1.0f;
}  // namespace

// Both coin labels are dereferenced here and must be set, while the two score labels may be absent
// and so go over as pointers.
void WinScreen::on_enabled() {
    play_sound(scene(), sounds::kWin);
    ProgressStore& prefs = *ProgressStore::instance;
    hide_buttons();
    result_screen::show_scores(score_text.get(), best_score_text.get());
    // A fight resumed after its lose screen brings only the coins gathered since.
    const int coins = GameManager::instance->coins_to_credit();
    // The balance is taken before credit_fight_coins is called, so the label shows the old amount
    // first. A balance of 200 with 30 new coins reads 200 here and 230 after count_up_total.
    total_coins_text->text = std::to_string(prefs.get_coin_balance());
    fight_coins_text->text = std::to_string(coins);
    // Exactly one of the two branches brings the buttons back: the routine after its wait, or the
    // direct call when there is nothing to count.
    if (result_screen::credit_fight_coins(coins, *fight_coins_text, *total_coins_text))
        start_routine(count_up_total());
    else
        show_buttons();
}

void WinScreen::hide_buttons() {
    result_screen::show_buttons(*menu_button, *next_fight_button, false);
}

void WinScreen::show_buttons() {
    result_screen::show_buttons(*menu_button, *next_fight_button, true);
}

// The buttons are shown last, so the player cannot move on before the total label has been raised.
platform::Routine WinScreen::count_up_total() {
    co_await platform::WaitForSeconds{kWinCountUpSeconds};
    result_screen::count_up(*total_coins_text, *fight_coins_text);
    show_buttons();
}

void WinScreen::press_next_fight_button() {
    GameManager& manager = *GameManager::instance;
    MissionManager& missions = *MissionManager::instance;
    // Blocks a second click before the arena is rebuilt and the fight started.
    result_screen::set_interactable(*next_fight_button, false);

    const int level = ProgressStore::instance->get_level();
    const int stage = ProgressStore::instance->get_stage();
    if (missions.boss_fight_due()) {
        manager.fight_type = GameManager::Normal;
    } else {
        const auto& levels = missions.catalogue.levels;
        // Each index is checked for a negative value before the cast to an unsigned type, and
        // level is checked before it is used to reach the stages. In a level of 4 stages, stages 0
        // to 3 are known; stage 4 takes the fallback.
        const bool known = level >= 0 && static_cast<std::size_t>(level) < levels.size() &&
                           stage >= 0 &&
                           static_cast<std::size_t>(stage) < levels[level].stages.size();
        if (known) {
            // The catalogue's value is used directly as a FightType, so the two numberings have to
            // agree.
            manager.fight_type =
                static_cast<GameManager::FightType>(levels[level].stages[stage].fight_type);
        } else {
            // Progress past the end of the catalogue: play on with a plain fight.
            platform::Log::error("WinScreen: level " + std::to_string(level) + " stage " +
                                 std::to_string(stage) +
                                 " is not in the mission catalogue; the next fight is Normal");
            manager.fight_type = GameManager::Normal;
        }
    }
    // These three calls come after the choice of fight_type: the arena is generated from it, and
    // the fight starts once the arena has been requested.
    manager.reset_hero_position();
    ArenaGenerator::instance->generate_arena(manager.fight_type);
    manager.start_story_fight();
}

void WinScreen::press_menu_button() {
    result_screen::set_interactable(*menu_button, false);
    back_to_main_menu();
}

void WinScreen::back_to_main_menu() {
    GameManager::instance->screens->change_state(kMainMenu);
    result_screen::camera_to_menu(scene(), "WinEndGameCanvasController");
}

void WinScreen::show_main_panel() {
    main_panel->set_active(true);
    timer_canvas->set_active(false);
}

void WinScreen::press_ads_button() {
    // No coin doubling in this game: the button is there for the layout only.
}

// Everything is hidden and reset first, so the reveal can be played again from the start. The
// width stays at 540 throughout, while the height goes from 0 to 270 for the panel and then to 450
// once the coin block is shown.
platform::Routine WinScreen::play_victory_reveal() {
    platform::RectTransform& bg = *banner_panel->get_component<platform::RectTransform>();
    victory_banner->set_active(false);
    victory_banner->transform().set_local_scale(platform::vec3::zero);
    victory_banner->transform().set_local_position(platform::vec3::zero);
    coin_block->set_active(false);
    next_fight_button->set_active(false);
    banner_panel->set_active(false);
    bg.set_size_delta({540.0f, 0.0f});
    co_await platform::WaitForSeconds{0.2f};
    // The banner grows, drops into place, then its panel opens, then the coins and the button
    // show: each step waits for the one before.
    platform::Ref<WinScreen> self(this);
    victory_banner->set_active(true);
    platform::tweens::scale(*victory_banner, 0.8f, 0.2f).on_complete([self] {
        // The screen may be gone by the time a tween ends, so each callback checks self before
        // using its fields.
        if (!self) return;
        platform::tweens::local_move_axis(*self->victory_banner, 1, 200.0f, 0.5f)
            .delay(0.1f)
            .ease(platform::Ease::OutBounce)
            .on_complete([self] {
                if (!self) return;
                platform::GameObject& panel = *self->banner_panel;
                // Copied after the banner's move has ended, so the panel opens where the banner
                // came to rest.
                panel.transform().set_position(self->victory_banner->transform().position());
                panel.set_active(true);
                auto* rect = panel.get_component<platform::RectTransform>();
                platform::tweens::size(*rect, {540.0f, 270.0f}, 1.0f)
                    .delay(0.1f)
                    .ease(platform::Ease::OutBounce)
                    .on_complete([self, rect] {
                        if (!self) return;
                        self->coin_block->set_active(true);
                        platform::tweens::size(*rect, {540.0f, 450.0f}, 1.0f)
                            .delay(0.1f)
                            .ease(platform::Ease::OutBounce)
                            .on_complete([self] {
                                if (self) self->next_fight_button->set_active(true);
                            });
                    });
            });
    });
}

}  // namespace dojo
