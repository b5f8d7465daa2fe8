#include "missions/mission_manager.h"

#include <string>

#include "game/dialog_canvas_controller.h"
#include "game/gamemanager.h"
#include "missions/mission_kinds.h"
#include "missions/mission_texts.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/vec.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_preferences.h"

namespace dojo {
namespace {

// The engine has no layout group: row `index` of a column starts `index` rows below the top.
void place_in_column(platform::GameObject& row, int index, float height) {
    const float y = -static_cast<float>(index) * height;
    if (auto* rect = row.get_component<platform::RectTransform>()) {
        rect->set_anchored_position({rect->anchored_position().x, y});
    } else {
        platform::Vec3 p = row.transform().local_position();
        row.transform().set_local_position({p.x, y, p.z});
    }
}

}  // namespace

void MissionManager::on_created() {
    instance = this;
}

bool MissionManager::checkMission() const {
    const PlayerPreferences& prefs = *PlayerPreferences::instance;
    // 1. The stage being played.
    const int level = prefs.GetLevel();
    const int stage = prefs.GetMissionLevel();
    // 2. Past the catalogue (endless play) there is nothing to meet.
    if (level < 0 || level >= static_cast<int>(missions.itemList.size())) return false;
    const auto& stages = missions.itemList[level].itemList;
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return false;
    // 3. Every mission the stage sets must be flagged; a stage that sets none is met.
    const InventoryItem& current = stages[stage];
    for (const MissionKind& kind : kMissionKinds)
        if (current.*kind.threshold > 0 && !(prefs.*kind.completed)()) return false;
    return true;
}

bool MissionManager::checkBelt() const {
    const PlayerPreferences& prefs = *PlayerPreferences::instance;
    // 1. Past the catalogue there is no boss left.
    const int level = prefs.GetLevel();
    if (level < 0 || level >= static_cast<int>(missions.itemList.size())) return false;
    // 2. The boss is due once the level's last stage is recorded. A level without stages asks
    // for stage -1, which is never recorded.
    const int stages = static_cast<int>(missions.itemList[level].itemList.size());
    return prefs.GetMissionCompleted(level, stages - 1);
}

void MissionManager::checkMissionPass() {
    // 1.
    if (!checkMission()) return;
    // 2. Cleared before the pass starts: the pass's own refresh finds the stage met again and
    // must not start a second pass. 3. No fight running (or already decided): nothing.
    if (Gamemanager::start) {
        Gamemanager::start = false;
        start_routine(endWait(), "endWait");
    }
}

void MissionManager::DestroyEnemies() {
    for (platform::GameObject* enemy : Gamemanager::instance->enemiesGo->children())
        if (enemy != &game_object()) scene().destroy(*enemy);
}

platform::Routine MissionManager::endWait() {
    Gamemanager& manager = *Gamemanager::instance;
    PlayerPreferences& prefs = *PlayerPreferences::instance;
    const int level = prefs.GetLevel();
    const int stage = prefs.GetMissionLevel();
    // The fight's end books the score and the stage as they are now: the reset below zeroes
    // the score, and the last stage of a level keeps its index.
    manager.KeepDecidedScore();
    manager.KeepPassedStage(stage);
    manager.timerStarted = false;
    manager.timerStarted2 = false;
    DestroyEnemies();
    prefs.resetMission();
    // checkMission() was true, so the indices are in the catalogue.
    const int stages = static_cast<int>(missions.itemList[level].itemList.size());
    if (stages != stage + 1) prefs.SetMissionLevel();
    // The last stage is recorded too, with the index kept on it: the boss fight is due.
    prefs.SetMissionCompleted(level, stage);
    updateGUI();
    platform::Ref<platform::GameObject> confetti = &scene().spawn(
        *confettiParticle, manager.myCharacter->transform().position() + platform::Vec3(-3, 0, 0),
        confettiParticle->transform().rotation());
    co_await platform::WaitForSeconds{0.2f};
    // 2.
    co_await platform::WaitForSeconds{2.0f};
    // 3.
    if (confetti) scene().destroy(*confetti);
    Gamemanager::instance->End(true);
}

void MissionManager::updateGUI() {
    PlayerPreferences& prefs = *PlayerPreferences::instance;
    // 1. The old rows go whether or not the list is shown: kept under a hidden list they would
    // pile up, one set per kill.
    for (platform::GameObject* row : missionContent->children())
        if (!row->destroy_pending()) scene().destroy(*row);
    // 2.
    const int level = prefs.GetLevel();
    const int stage = prefs.GetMissionLevel();
    // 3.
    if (level < 0 || level >= static_cast<int>(missions.itemList.size())) {
        missionName->text = "-";
        stageName->text = "ENDLESS MODE";
        return;
    }
    // 4.
    missionName->text = "MISSIONS";
    // 5.
    if (checkBelt()) {
        stageName->text = "Boss Fight";
        make_row(0, "Defeat The Boss!");
        return;
    }
    // 6. A stored stage outside the level (a hand-edited save) shows no rows.
    const auto& stages = missions.itemList[level].itemList;
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return;
    const InventoryItem& current = stages[stage];
    stageName->text = "Stage " + std::to_string(current.stageID);
    int rows = 0;
    for (std::size_t k = 0; k < kMissionKinds.size(); ++k) {
        const MissionKind& kind = kMissionKinds[k];
        const int threshold = current.*kind.threshold;
        if (threshold <= 0) continue;
        // 6.1.
        const int counter = (prefs.*kind.counter)();
        const std::string text = mission_text(k, threshold, counter);
        platform::GameObject* row = make_row(rows++, text);
        // 6.2.
        bool done = false;
        if ((prefs.*kind.completed)()) {
            done = true;
        } else if (counter >= threshold) {
            dialogCanvasController::instance->pushNotify(text);
            (prefs.*kind.set_completed)();
            const bool fight_running = Gamemanager::start;
            checkMissionPass();
            if (fight_running && !Gamemanager::start) {
                // The stage was passed and its pass has drawn the next stage's rows; the rest of
                // this stage's rows would set flags that now belong to the next stage.
                return;
            }
            done = true;
        }
        // 6.3.
        if (row != nullptr && row->child_count() > 0) row->child(0).set_active(done);
    }
}

platform::GameObject* MissionManager::make_row(int index, const std::string& text) {
    platform::GameObject* row_template = scene().load_template("mission");
    if (row_template == nullptr) {
        if (!missing_row_reported_)
            platform::Log::error("MissionManager: the scene has no row template \"mission\"");
        missing_row_reported_ = true;
        return nullptr;
    }
    platform::GameObject& row = scene().spawn(*row_template, missionContent.get());
    row.transform().set_local_scale(platform::vec3::one);
    place_in_column(row, index, rowHeight);
    if (auto* label = row.get_component<platform::Text>()) label->text = text;
    return &row;
}

}  // namespace dojo
