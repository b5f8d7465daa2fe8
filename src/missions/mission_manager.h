#pragma once
// The mission manager: holds the mission catalogue, answers whether the current stage's
// missions are all met and whether the current level's boss fight is due, draws the mission list
// (where the missions are evaluated) and passes the stage when its last mission is met.

#include <string>

#include "missions/mission_catalogue.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/text.h"

namespace dojo {

class MissionManager : public platform::Cloneable<MissionManager, platform::Behaviour> {
  public:
    // The one behaviour of the scene; set when it is created.
    static inline platform::Ref<MissionManager> instance;

    // Authored with the scene.
    platform::Ref<platform::GameObject> confetti_template;  // spawned beside the hero at a pass
    MissionCatalogue catalogue;                             // the catalogue
    platform::Ref<platform::GameObject> row_container;      // container of the mission rows
    platform::Ref<platform::Text> heading_text;             // heading of the mission list
    platform::Ref<platform::Text> stage_caption;            // stage caption
    float row_height = 120.0f;  // canvas units between the tops of two mission rows

    /// True when every mission of the current stage is flagged (a stage without missions too);
    /// false when the stored level or stage is not in the catalogue.
    bool stage_missions_met() const;
    /// True when the last stage of the current level has been passed, so its boss fight is due.
    bool boss_fight_due() const;
    /// Starts the stage pass when every mission of the current stage is met during a running
    /// fight.
    void pass_stage_if_met();
    /// Destroys every live enemy (the children of the game manager's enemy container).
    void destroy_enemies();
    /// The stage pass: clears the fight, records the stage, and 2.2 s of game time later ends
    /// the fight as won.
    platform::Routine run_stage_pass();
    /// Redraws the mission list of the current stage and sets the flag of each newly met
    /// mission.
    void refresh_mission_list();

  protected:
    void on_created() override;

  private:
    // A copy of the row template "mission" placed as row `index` of the list.
    // nullptr (said once in the log) when the scene has no such template.
    platform::GameObject* make_row(int index, const std::string& text);
    bool missing_row_reported_ = false;
};

}  // namespace dojo
