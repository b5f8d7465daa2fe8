/*
 * Shows the player's standing on the menu and sets up the fight that the start control will
 * launch. on_enabled is the main path: it unlocks the controls, sets GameType on Gamemanager from
 * the saved stage, and only then generates the environment for that type, fills the strip and
 * resets the game. StartFight chooses no type itself and relies on this having run. Belt fills
 * three places with texts or badges through showText, hideText and showBadge. titleAnim is
 * independent of the progress data and runs as nested tween callbacks.
 */
#include "missions/mainmenucontroller.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "arena/environment_manager.h"
#include "game/gamemanager.h"
#include "missions/mission_manager.h"
#include "platform/log/log.h"
#include "platform/tween/object_tweens.h"
#include "progress/player_preferences.h"

namespace dojo {
namespace {

// The stage (level, stage) of the catalogue, or nullptr when the save points past it.
const InventoryItem* find_stage(int level, int stage) {
    const auto& levels = MissionManager::instance->missions.itemList;
    // Both indices come from the save, so they are checked against the catalogue: with 5 levels,
    // level 5 means that all are finished and gives nullptr.
    if (level < 0 || level >= static_cast<int>(levels.size())) return nullptr;
    const auto& stages = levels[level].itemList;
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return nullptr;
    return &stages[stage];
}

int level_count() {
    return static_cast<int>(MissionManager::instance->missions.itemList.size());
}

}  // namespace

void mainmenucontroller::StartFight() {
    if (controls) {
        // With a controls group, a press while it is locked returns here, so StartGameByType is
        // not called twice for one opening of the menu.
        if (!controls->interactable) return;
        controls->interactable = false;
    }
    gmmanager->StartGameByType();
}

void mainmenucontroller::on_enabled() {
    const PlayerPreferences& prefs = *PlayerPreferences::instance;
    Gamemanager& manager = *Gamemanager::instance;
    if (controls) controls->interactable = true;
    // 1.
    coinText->text = std::to_string(prefs.GetTotalCoin());
    // 2. The boss fight is always Normal; so is whatever follows the last level, which has no
    // stage to take a type from.
    const int level = prefs.GetLevel();
    const int stage = prefs.GetMissionLevel();
    const InventoryItem* current = find_stage(level, stage);
    // A due boss decides first: the fight is then Normal even when the saved stage names another
    // type.
    if (MissionManager::instance->checkBelt() || current == nullptr)
        manager.GameType = Gamemanager::Normal;
    else
        manager.GameType = static_cast<Gamemanager::gameType>(current->gameType);
    // 3.
    showBeltRank(level, level_count());
    // 4.
    manager.AdjustCharacter();
    environmentManager::instance->GenerateEnvironment(manager.GameType);
    Belt();
    gmmanager->resetGame();
}

void mainmenucontroller::showBeltRank(int level, int levels) {
    const auto& colours = Gamemanager::instance->beltsColor;
    // Either limit ends the ladder. The last line of this method reads colours[level], so a level
    // beyond the colours has to leave here even if the catalogue still holds it.
    if (level >= static_cast<int>(colours.size()) || level >= levels) {
        // No belt left to play for: the rank is the highest belt won.
        beltshineparticle->set_active(false);
        nextBelt->game_object().set_active(false);
        const int won = std::min(level, levels) - 1;
        if (won >= 0) {
            unratedBelt->game_object().set_active(false);
            beltText->text = MissionManager::instance->missions.itemList[won].Name;
        }
        return;
    }
    beltshineparticle->set_active(true);
    nextBelt->game_object().set_active(true);
    if (level < 1) {
        unratedBelt->game_object().set_active(true);
        beltText->text = "UNRATED";
        // Before the first belt the badge switched on above goes off again, leaving the shine with
        // the unrated badge.
        nextBelt->game_object().set_active(false);
        return;
    }
    unratedBelt->game_object().set_active(false);
    beltText->text = MissionManager::instance->missions.itemList[level - 1].Name;
    nextBelt->color = colours[level];
}

// The place indexes beltImageMission unchecked, and Belt passes 0 to 2. The text in that place is
// not touched, which is why Belt pairs this call with hideText.
void mainmenucontroller::showBadge(int place, int belt) {
    platform::Image& badge = *beltImageMission[place];
    badge.game_object().set_active(true);
    const auto& colours = Gamemanager::instance->beltsColor;
    if (belt >= 0 && belt < static_cast<int>(colours.size()))
        badge.color = colours[belt];
    else
        platform::Log::error("mainmenucontroller: no colour for belt " + std::to_string(belt) +
                             " (beltsColor holds " + std::to_string(colours.size()) + ")");
}

void mainmenucontroller::showText(int place, const std::string& text) {
    platform::Text& label = *missions[place];
    label.game_object().set_active(true);
    label.text = text;
}

void mainmenucontroller::hideText(int place) {
    missions[place]->game_object().set_active(false);
}

void mainmenucontroller::Belt() {
    const PlayerPreferences& prefs = *PlayerPreferences::instance;
    const int level = prefs.GetLevel();
    const int stage = prefs.GetMissionLevel();
    const int levels = level_count();
    // 1.
    for (int place = 0; place < 3; ++place)
        beltImageMission[place]->game_object().set_active(false);

    const bool boss_due = MissionManager::instance->checkBelt();
    // 3. All levels finished (the boss is never due past the last level).
    if (!boss_due && level == levels) {
        hideText(0);
        showBadge(0, level - 1);
        showText(1, "END");
        showText(2, "-");
        beltObj->set_active(false);
        return;
    }
    const InventoryItem* current = find_stage(level, stage);
    if (current == nullptr) {
        // By this point only the badges have been cleared; the texts and beltObj keep what the
        // last fill gave them.
        platform::Log::error("mainmenucontroller: no stage " + std::to_string(stage) +
                             " of level " + std::to_string(level) + " in the catalogue");
        return;
    }
    const int stages =
        static_cast<int>(MissionManager::instance->missions.itemList[level].itemList.size());
    const int id = current->stageID;
    // 2. The boss fight is due: the belt fought for stands in the middle.
    if (boss_due) {
        showText(0, std::to_string(id));
        hideText(1);
        showBadge(1, level);
        // Only the last stage of the last level has nothing after its boss. Elsewhere id + 1 is
        // left to the boss fight, so id 9 is followed by 11.
        const bool last_of_all = level + 1 == levels && stage + 1 == stages;
        showText(2, last_of_all ? "-" : std::to_string(id + 2));
        beltObj->set_active(true);
        return;
    }
    // 4. Place 0: the previous stage, or the belt just earned.
    if (stage != 0) {
        // On the second of 4 stages, numbered 6, the strip reads 5, 6, 7; on the fourth, numbered
        // 8, it reads 7, 8 and the badge of this level.
        showText(0, std::to_string(id - 1));
    } else if (level != 0) {
        hideText(0);
        showBadge(0, level - 1);
    } else {
        showText(0, "-");
    }
    // Place 2: the next stage, or the belt that comes after the level's last.
    if (stage + 1 == stages) {
        hideText(2);
        showBadge(2, level);
    } else {
        showText(2, std::to_string(id + 1));
    }
    // Place 1.
    showText(1, std::to_string(id));
    beltObj->set_active(false);
}

void mainmenucontroller::titleAnim() {
    // 1.
    platform::tweens::kill_object(*shield);
    shield->transform().set_local_rotation(platform::identity_rotation());
    for (auto* piece : {&bg, &shield, &kilic1, &kilic2, &tavikText, &fightText, &middleText})
        (*piece)->set_active(false);
    for (auto* piece : {&bg, &tavikText, &fightText, &shield}) (*piece)->set_active(true);

    // 2.
    if (auto* image = shield->get_component<platform::Image>()) {
        // Set at once, since the fade waits 0.1 s and the shield would show at its old alpha until
        // then.
        image->set_alpha(0.0f);
        platform::tweens::fade(*image, 1.0f, 1.0f).delay(0.1f);
    }
    platform::tweens::punch_scale(*shield, {0.3f, 0.3f, 0.3f}, 1.0f, 0, 0.0f)
        .delay(0.1f)
        .on_complete([this] {
            // 3.
            kilic1->transform().set_local_position({373.0f, 403.0f, 0.0f});
            kilic2->transform().set_local_position({-373.0f, 403.0f, 0.0f});
            kilic1->set_active(true);
            kilic2->set_active(true);
            for (float wait : {0.2f, 0.7f})
                platform::tweens::punch_position(*shield, {0.0f, -10.0f, 0.0f}, 0.2f, 0, 0.0f)
                    .delay(wait);
            // The move of kilic2 starts only when kilic1 has arrived, and middleText appears at
            // that same moment rather than after kilic2's own 0.5 s.
            platform::tweens::local_move(*kilic1, {0.0f, -240.0f, 0.0f}, 0.5f)
                .ease(platform::Ease::OutExpo)
                .on_complete([this] {
                    // 4.
                    platform::tweens::local_move(*kilic2, {0.0f, -240.0f, 0.0f}, 0.5f)
                        .ease(platform::Ease::OutExpo);
                    middleText->set_active(true);
                    // The lambdas refer to the shield object itself, not to a local copy, so they
                    // stay usable after this callback returns; the object has to live as long as
                    // the tween.
                    platform::GameObject& turning = *shield;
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
