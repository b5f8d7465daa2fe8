#include "missions/mission_manager.h"

#include <string>

#include "game/game_manager.h"
#include "game/notification_canvas.h"
#include "missions/mission_kinds.h"
#include "missions/mission_texts.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/vec.h"
#include "platform/ui/rect_transform.h"
#include "progress/progress_store.h"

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

bool MissionManager::stage_missions_met() const {
    const ProgressStore& prefs = *ProgressStore::instance;
    // The stage being played.
    const int level = prefs.get_level();
    const int stage = prefs.get_stage();
    // Past the catalogue (endless play) there is nothing to meet.
    if (level < 0 || level >= static_cast<int>(catalogue.levels.size())) return false;
    const auto& stages = catalogue.levels[level].stages;
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return false;
    // Every mission the stage sets must be flagged; a stage that sets none is met.
    const StageEntry& current = stages[stage];
    for (const MissionKind& kind : kMissionKinds)
        if (current.*kind.threshold > 0 && !(prefs.*kind.met)()) return false;
    return true;
}

bool MissionManager::boss_fight_due() const {
    const ProgressStore& prefs = *ProgressStore::instance;
    // Past the catalogue there is no boss left.
    const int level = prefs.get_level();
    if (level < 0 || level >= static_cast<int>(catalogue.levels.size())) return false;
    // The boss is due once the level's last stage is recorded. A level without stages asks
    // for stage -1, which is never recorded.
    const int stages = static_cast<int>(catalogue.levels[level].stages.size());
    return prefs.is_stage_passed(level, stages - 1);
}

void MissionManager::pass_stage_if_met() {
    if (!stage_missions_met()) return;
    // Cleared before the pass starts: the pass's own refresh finds the stage met again and
    // must not start a second pass. 3. No fight running (or already decided): nothing.
    if (GameManager::fight_running) {
        GameManager::fight_running = false;
        start_routine(run_stage_pass(), "endWait");
    }
}

void MissionManager::destroy_enemies() {
    for (platform::GameObject* enemy : GameManager::instance->enemy_container->children())
        if (enemy != &game_object()) scene().destroy(*enemy);
}

platform::Routine MissionManager::run_stage_pass() {
    GameManager& manager = *GameManager::instance;
    ProgressStore& prefs = *ProgressStore::instance;
    const int level = prefs.get_level();
    const int stage = prefs.get_stage();
    // The fight's end books the score and the stage as they are now: the reset below zeroes
    // the score, and the last stage of a level keeps its index.
    manager.keep_decided_score();
    manager.keep_passed_stage(stage);
    manager.beside_hero_spawner_on = false;
    manager.drop_in_spawner_on = false;
    destroy_enemies();
    prefs.clear_stage_missions();
    // stage_missions_met() was true, so the indices are in the catalogue.
    const int stages = static_cast<int>(catalogue.levels[level].stages.size());
    if (stages != stage + 1) prefs.pass_stage();
    // The last stage is recorded too, with the index kept on it: the boss fight is due.
    prefs.mark_stage_passed(level, stage);
    refresh_mission_list();
    platform::Ref<platform::GameObject> confetti = &scene().spawn(
        *confetti_template, manager.hero_root->transform().position() + platform::Vec3(-3, 0, 0),
        confetti_template->transform().rotation());
    co_await platform::WaitForSeconds{0.2f};
    co_await platform::WaitForSeconds{2.0f};
    if (confetti) scene().destroy(*confetti);
    GameManager::instance->end_fight(true);
}

void MissionManager::refresh_mission_list() {
    ProgressStore& prefs = *ProgressStore::instance;
    // The old rows go whether or not the list is shown: kept under a hidden list they would
    // pile up, one set per kill.
    for (platform::GameObject* row : row_container->children())
        if (!row->destroy_pending()) scene().destroy(*row);
    const int level = prefs.get_level();
    const int stage = prefs.get_stage();
    if (level < 0 || level >= static_cast<int>(catalogue.levels.size())) {
        heading_text->text = "-";
        stage_caption->text = "ENDLESS MODE";
        return;
    }
    heading_text->text = "MISSIONS";
    if (boss_fight_due()) {
        stage_caption->text = "Boss Fight";
        make_row(0, "Defeat The Boss!");
        return;
    }
    // A stored stage outside the level (a hand-edited save) shows no rows.
    const auto& stages = catalogue.levels[level].stages;
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return;
    const StageEntry& current = stages[stage];
    stage_caption->text = "Stage " + std::to_string(current.stage_number);
    int rows = 0;
    for (std::size_t k = 0; k < kMissionKinds.size(); ++k) {
        const MissionKind& kind = kMissionKinds[k];
        const int threshold = current.*kind.threshold;
        if (threshold <= 0) continue;
        const int counter = (prefs.*kind.counter)();
        const std::string text = mission_text(k, threshold, counter);
        platform::GameObject* row = make_row(rows++, text);
        bool done = false;
        if ((prefs.*kind.met)()) {
            done = true;
        } else if (counter >= threshold) {
            NotificationCanvas::instance->announce_mission(text);
            (prefs.*kind.mark_met)();
            const bool fight_running = GameManager::fight_running;
            pass_stage_if_met();
            if (fight_running && !GameManager::fight_running) {
                // The stage was passed and its pass has drawn the next stage's rows; the rest of
                // this stage's rows would set flags that now belong to the next stage.
                return;
            }
            done = true;
        }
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
    platform::GameObject& row = scene().spawn(*row_template, row_container.get());
    row.transform().set_local_scale(platform::vec3::one);
    place_in_column(row, index, row_height);
    if (auto* label = row.get_component<platform::Text>()) label->text = text;
    return &row;
}

}  // namespace dojo
