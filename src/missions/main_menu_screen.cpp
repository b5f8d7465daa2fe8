/*
 * Prepares the next fight and draws the saved progress each time the menu is enabled. on_enabled
 * takes the level and stage from ProgressStore, looks the stage up in the catalogue, stores the
 * fight type in GameManager and then has the arena generated for it; start_fight later relies on
 * that prepared type. The saved level is the index of the level being played, so the belt already
 * held is level - 1 and the belt played for is level. The title animation stands apart: it is a
 * chain of tweens whose later steps start when earlier ones complete.
 */
#include "missions/main_menu_screen.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "arena/arena_generator.h"
#include "game/game_manager.h"
#include "missions/mission_manager.h"
#include "platform/log/log.h"
#include "platform/tween/object_tweens.h"
#include "progress/progress_store.h"

namespace dojo {
namespace {

// The stage (level, stage) of the catalogue, or nullptr when the save points past it.
const StageEntry* find_stage(int level, int stage) {
    const auto& levels = MissionManager::instance->catalogue.levels;
    if (level < 0 || level >= static_cast<int>(levels.size())) return nullptr;
    const auto& stages = levels[level].stages;
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return nullptr;
    return &stages[stage];
}

int level_count() {
    return static_cast<int>(MissionManager::instance->catalogue.levels.size());
}

}  // namespace

void MainMenuScreen::start_fight() {
    if (controls) {
        if (!controls->interactable) return;
        // The lock is set before the fight starts, so a second press returns above; on_enabled
        // lifts it. Without a controls group nothing is locked.
        controls->interactable = false;
    }
    game_manager->start_story_fight();
}

void MainMenuScreen::on_enabled() {
    const ProgressStore& prefs = *ProgressStore::instance;
    GameManager& manager = *GameManager::instance;
    if (controls) controls->interactable = true;
    coin_text->text = std::to_string(prefs.get_coin_balance());
    // The boss fight is always Normal; so is whatever follows the last level, which has no
    // stage to take a type from.
    const int level = prefs.get_level();
    const int stage = prefs.get_stage();
    const StageEntry* current = find_stage(level, stage);
    // The null test has to stay in this condition, because the other branch reads fight_type
    // through current.
    if (MissionManager::instance->boss_fight_due() || current == nullptr)
        manager.fight_type = GameManager::Normal;
    else
        manager.fight_type = static_cast<GameManager::FightType>(current->fight_type);
    show_belt_rank(level, level_count());
    manager.reset_hero_position();
    ArenaGenerator::instance->generate_arena(manager.fight_type);
    fill_stage_strip();
    game_manager->reset_for_menu();
}

void MainMenuScreen::show_belt_rank(int level, int levels) {
    const auto& colours = GameManager::instance->belt_colors;
    if (level >= static_cast<int>(colours.size()) || level >= levels) {
        // No belt left to play for: the rank is the highest belt won.
        belt_shine->set_active(false);
        next_belt_badge->game_object().set_active(false);
        // The level is capped first, so a save past the catalogue still names an existing belt:
        // with 5 levels, level 7 gives min(7, 5) - 1 = 4. A level of 0 gives -1, and the text
        // stays as it was.
        const int won = std::min(level, levels) - 1;
        if (won >= 0) {
            unrated_badge->game_object().set_active(false);
            belt_text->text = MissionManager::instance->catalogue.levels[won].name;
        }
        return;
    }
    belt_shine->set_active(true);
    next_belt_badge->game_object().set_active(true);
    if (level < 1) {
        unrated_badge->game_object().set_active(true);
        belt_text->text = "UNRATED";
        next_belt_badge->game_object().set_active(false);
        return;
    }
    unrated_badge->game_object().set_active(false);
    belt_text->text = MissionManager::instance->catalogue.levels[level - 1].name;
    // At level 3 the text names belt 2, the last one won, while the badge takes colour 3, the one
    // played for.
    next_belt_badge->color = colours[level];
}

// The badge is switched on before the belt is checked, so a belt without a colour is logged and
// shows in the tint it had. The text in the same place is left alone; callers hide it themselves.
void MainMenuScreen::show_badge(int place, int belt) {
    platform::Image& badge = *strip_badges[place];
    badge.game_object().set_active(true);
    const auto& colours = GameManager::instance->belt_colors;
    if (belt >= 0 && belt < static_cast<int>(colours.size()))
        badge.color = colours[belt];
    else
        platform::Log::error("MainMenuScreen: no colour for belt " + std::to_string(belt) +
                             " (beltsColor holds " + std::to_string(colours.size()) + ")");
}

void MainMenuScreen::show_text(int place, const std::string& text) {
    platform::Text& label = *strip_texts[place];
    label.game_object().set_active(true);
    label.text = text;
}

void MainMenuScreen::hide_text(int place) {
    strip_texts[place]->game_object().set_active(false);
}

void MainMenuScreen::fill_stage_strip() {
    const ProgressStore& prefs = *ProgressStore::instance;
    const int level = prefs.get_level();
    const int stage = prefs.get_stage();
    const int levels = level_count();
    // Clearing all badges first lets each branch below switch on only those it needs.
    for (int place = 0; place < 3; ++place) strip_badges[place]->game_object().set_active(false);

    // The finished case must come before find_stage: at level == levels no stage exists, and the
    // lookup would end in the error below.
    const bool boss_due = MissionManager::instance->boss_fight_due();
    // All levels finished (the boss is never due past the last level).
    if (!boss_due && level == levels) {
        hide_text(0);
        show_badge(0, level - 1);
        show_text(1, "END");
        show_text(2, "-");
        boss_fight_mark->set_active(false);
        return;
    }
    const StageEntry* current = find_stage(level, stage);
    if (current == nullptr) {
        platform::Log::error("MainMenuScreen: no stage " + std::to_string(stage) + " of level " +
                             std::to_string(level) + " in the catalogue");
        return;
    }
    const int stages =
        static_cast<int>(MissionManager::instance->catalogue.levels[level].stages.size());
    // The neighbours' numbers are worked out from this one rather than looked up, so the strip
    // depends on the catalogue numbering its stages in step.
    const int id = current->stage_number;
    // The boss fight is due: the belt fought for stands in the middle.
    if (boss_due) {
        show_text(0, std::to_string(id));
        hide_text(1);
        show_badge(1, level);
        const bool last_of_all = level + 1 == levels && stage + 1 == stages;
        // The boss fight takes up id + 1, so with id 4 the strip reads 4, the badge, 6.
        show_text(2, last_of_all ? "-" : std::to_string(id + 2));
        boss_fight_mark->set_active(true);
        return;
    }
    // Place 0: the previous stage, or the belt just earned.
    if (stage != 0) {
        show_text(0, std::to_string(id - 1));
    } else if (level != 0) {
        hide_text(0);
        show_badge(0, level - 1);
    } else {
        show_text(0, "-");
    }
    // Place 2: the next stage, or the belt that comes after the level's last.
    if (stage + 1 == stages) {
        hide_text(2);
        show_badge(2, level);
    } else {
        show_text(2, std::to_string(id + 1));
    }
    // Place 1.
    show_text(1, std::to_string(id));
    boss_fight_mark->set_active(false);
}

void MainMenuScreen::play_title_animation() {
    // Stops the endless turn of an earlier run, which would otherwise keep overwriting the
    // rotation reset on the next line.
    platform::tweens::kill_object(*shield);
    shield->transform().set_local_rotation(platform::identity_rotation());
    for (auto* piece : {&title_background, &shield, &right_sword, &left_sword, &title_left_word,
                        &title_right_word, &tagline})
        (*piece)->set_active(false);
    for (auto* piece : {&title_background, &title_left_word, &title_right_word, &shield})
        (*piece)->set_active(true);

    if (auto* image = shield->get_component<platform::Image>()) {
        image->set_alpha(0.0f);
        platform::tweens::fade(*image, 1.0f, 1.0f).delay(0.1f);
    }
    platform::tweens::punch_scale(*shield, {0.3f, 0.3f, 0.3f}, 1.0f, 0, 0.0f)
        .delay(0.1f)
        .on_complete([this] {
            right_sword->transform().set_local_position({373.0f, 403.0f, 0.0f});
            left_sword->transform().set_local_position({-373.0f, 403.0f, 0.0f});
            right_sword->set_active(true);
            left_sword->set_active(true);
            // Each bump falls 0.2 s into a sword's flight: the right one moves from 0 to 0.5 s and
            // the left starts when it is done, so the second bump comes at 0.7 - 0.5 = 0.2.
            for (float wait : {0.2f, 0.7f})
                platform::tweens::punch_position(*shield, {0.0f, -10.0f, 0.0f}, 0.2f, 0, 0.0f)
                    .delay(wait);
            platform::tweens::local_move(*right_sword, {0.0f, -240.0f, 0.0f}, 0.5f)
                .ease(platform::Ease::OutExpo)
                .on_complete([this] {
                    platform::tweens::local_move(*left_sword, {0.0f, -240.0f, 0.0f}, 0.5f)
                        .ease(platform::Ease::OutExpo);
                    tagline->set_active(true);
                    platform::GameObject& turning = *shield;
                    // The turn starts from the angle 0 set at the top and ends at 360, the same
                    // pose, so a restart shows no jump. At 10 s a round it makes 36 degrees a
                    // second, without end.
                    platform::tweens::value(
                        turning, [&turning] { return turning.transform().local_euler_angles().z; },
                        [&turning](float z) {
                            turning.transform().set_local_euler_angles({0.0f, 0.0f, z});
                        },
                        360.0f, 10.0f)
                        .ease(platform::Ease::Linear)
                        .loops(-1, platform::LoopType::Restart)
                        .delay(0.4f);
                });
        });
}

}  // namespace dojo
