#pragma once
// The game scene of the game tests with the mission manager added: a catalogue built by each
// test, the row template "mission" (a text label with its done mark, shown in the template), the
// list container and labels, a confetti template, and the mission screen as main state 3.

#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "catalogue_builders.h"
#include "game/screen_states.h"
#include "missions/mission_manager.h"
#include "missions/mission_screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace dojo::testing {

class MissionsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        platform::GameObject& row = scene_.create_template("mission");
        row.add_component<platform::RectTransform>();
        row.add_component<platform::Text>("row template");
        scene_.create("Done", &row);

        confetti_ = &scene_.create_template("Confetti");
        content_rows_ = &scene_.create("MissionContent");

        missions_ = &scene_.create("MissionManager").add_component<MissionManager>();
        missions_->confetti_template = confetti_;
        missions_->row_container = content_rows_;
        missions_->heading_text = &scene_.create("MissionName").add_component<platform::Text>();
        missions_->stage_caption = &scene_.create("StageName").add_component<platform::Text>();
        // Level 0 has three stages, level 1 two; each test sets the thresholds it needs.
        missions_->catalogue.levels = {level_of(3), level_of(2)};

        screen_ = &screens_[3]->add_component<MissionScreen>();
        screen_->mission_manager = missions_;
        frames(1);  // start-up: the menu is open
    }

    StageEntry& stage(int level, int index) {
        return missions_->catalogue.levels[level].stages[index];
    }
    void play(int level, int stage_index) {
        store_->set_int("LEVEL3", level);
        store_->set_int("MISSIONLEVEL3", stage_index);
    }
    // A running fight on the game screen with `enemies` live enemies.
    void start_fight(int enemies) {
        main_state_->change_state(kGameScreen);
        GameManager::fight_running = true;
        manager_->beside_hero_spawner_on = true;
        for (int i = 0; i < enemies; ++i) scene_.create("Enemy" + std::to_string(i), enemies_);
    }
    // What the kill handling does: count the kill, then refresh the list.
    void kill() {
        prefs_->add_fight_kill();
        prefs_->add_lifetime_kill();
        missions_->refresh_mission_list();
    }

    struct Row {
        std::string text;
        bool done;
    };
    std::vector<Row> rows() const {
        std::vector<Row> out;
        for (platform::GameObject* row : live_children(*content_rows_))
            out.push_back(
                {row->get_component<platform::Text>()->text, row->child(0).active_self()});
        return out;
    }
    static std::vector<std::string> texts(const std::vector<Row>& rows) {
        std::vector<std::string> out;
        for (const Row& r : rows) out.push_back(r.text);
        return out;
    }
    std::size_t fights_ended() const { return platform::EventLog::lines("fight").size(); }

    platform::GameObject* confetti_ = nullptr;
    platform::GameObject* content_rows_ = nullptr;
    MissionManager* missions_ = nullptr;
    MissionScreen* screen_ = nullptr;
};

}  // namespace dojo::testing
