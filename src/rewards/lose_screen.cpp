#include "rewards/lose_screen.h"

#include <string>

#include "arena/arena_generator.h"
#include "game/game_manager.h"
#include "game/screen_states.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "platform/core/scene.h"
#include "platform/tween/object_tweens.h"
#include "progress/progress_store.h"
#include "rewards/coin_spawner.h"
#include "rewards/result_screen_steps.h"

namespace dojo {

namespace {
constexpr float kCountUpSeconds = 1.5f;
}  // namespace

void LoseScreen::on_created() {
    wait_seconds = 5.0f;
}

void LoseScreen::on_enabled() {
    play_sound(scene(), sounds::kLose);
    ProgressStore& prefs = *ProgressStore::instance;
    GameManager& manager = *GameManager::instance;

    // Any slow motion left from the fight's finish ends here.
    mutable_time().set_time_scale(1.0f);
    manager.camera_director->time_scale = 1.0f;
    manager.camera_director->target_time_scale = 1.0f;
    hide_buttons();
    if (manager.battle_mode)
        prefs.record_battle_best_score(manager.fight_type, ProgressStore::fight_points);
    result_screen::show_scores(score_text.get(), best_score_text.get());
    close_button->set_active(false);
    result_screen::set_interactable(*next_fight_button, true);
    wait_seconds = 5.0f;
    main_panel->set_active(true);
    // A fight resumed after this screen brings only the coins gathered since.
    const int coins = manager.coins_to_credit();
    total_coins_text->text = std::to_string(prefs.get_coin_balance());
    fight_coins_text->text = std::to_string(coins);
    close_button->transform().set_local_scale(platform::vec3::zero);
    close_button->set_active(true);
    platform::tweens::scale(*close_button, platform::vec3::one, 1.0f)
        .delay(1.0f)
        .ease(platform::Ease::OutBounce);
    if (result_screen::credit_fight_coins(coins, *fight_coins_text, *total_coins_text))
        start_routine(count_up_total());
    else
        show_buttons();
    // Once per story stage fight, the player may watch a rewarded advert to fight on.
    if (continue_button)
        continue_button->set_active(manager.can_resume_after_advert() && manager.advert_manager &&
                                    manager.advert_manager->rewarded_ready());
}

void LoseScreen::press_continue_button() {
    GameManager& manager = *GameManager::instance;
    if (!manager.can_resume_after_advert() || !manager.advert_manager) return;
    // Nothing else on the screen takes a press while the advert plays.
    const bool shown = menu_button->active_self();
    result_screen::set_interactable(*continue_button, false);
    result_screen::set_interactable(*menu_button, false);
    result_screen::set_interactable(*next_fight_button, false);
    platform::Ref<LoseScreen> self(this);
    const bool showing = manager.advert_manager->show_rewarded([self, shown](bool earned) {
        if (!self) return;
        if (earned) {
            self->resume_fight();
            return;
        }
        // Closed early: the offer stands, the screen is as it was.
        result_screen::set_interactable(*self->continue_button, true);
        if (shown) self->show_buttons();
    });
    if (!showing) {
        // The advert went away since the screen opened: no offer any more.
        continue_button->set_active(false);
        if (shown) show_buttons();
    }
}

void LoseScreen::resume_fight() {
    GameManager& manager = *GameManager::instance;
    continue_button->set_active(false);
    manager.resume_after_advert();
    // The fight goes on at once on the game screen; the lose screen must not cover it.
    manager.screens->change_state(kGameScreen);
}

void LoseScreen::hide_buttons() {
    result_screen::show_buttons(*menu_button, *next_fight_button, false);
}

void LoseScreen::show_buttons() {
    result_screen::show_buttons(*menu_button, *next_fight_button, true);
}

platform::Routine LoseScreen::count_up_total() {
    co_await platform::WaitForSeconds{kCountUpSeconds};
    // The total jumps in one step while the coins are still flying.
    result_screen::count_up(*total_coins_text, *fight_coins_text);
    show_buttons();
}

void LoseScreen::press_next_fight_button() {
    GameManager& manager = *GameManager::instance;
    result_screen::set_interactable(*next_fight_button, false);
    manager.reset_hero_position();
    ArenaGenerator::instance->generate_arena(manager.fight_type);
    // A lost stage is replayed with the same fight type, a battle mode with the same mode.
    if (manager.battle_mode)
        manager.start_battle(manager.fight_type);
    else
        manager.start_story_fight();
}

void LoseScreen::press_menu_button() {
    result_screen::set_interactable(*menu_button, false);
    back_to_main_menu();
}

void LoseScreen::back_to_main_menu() {
    ProgressStore::instance->reset_fight_counters();
    GameManager::instance->screens->change_state(kMainMenu);
    result_screen::camera_to_menu(scene(), "EndGameController");
}

void LoseScreen::show_main_panel() {
    main_panel->set_active(true);
    timer_canvas->set_active(false);
}

void LoseScreen::press_ads_button() {
    // No coin doubling in this game: the button is there for the layout only.
}

}  // namespace dojo
