#pragma once
// The mission manager: holds the mission catalogue and answers whether the current stage's
// missions are all met and whether the current level's boss fight is due.

#include "missions/mission_catalogue.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace dojo {

class MissionManager : public platform::Cloneable<MissionManager, platform::Behaviour> {
  public:
    // The one behaviour of the scene; set when it is created.
    static inline platform::Ref<MissionManager> instance;

    // Authored with the scene.
    platform::Ref<platform::GameObject> confettiParticle;  // spawned beside the hero at a pass
    InventoryItemList missions;                            // the catalogue
    platform::Ref<platform::GameObject> missionContent;    // container of the mission rows
    platform::Ref<platform::Text> missionName;             // heading of the mission list
    platform::Ref<platform::Text> stageName;               // stage caption

    /// True when every mission of the current stage is flagged (a stage without missions too);
    /// false when the stored level or stage is not in the catalogue.
    bool checkMission() const;
    /// True when the last stage of the current level has been passed, so its boss fight is due.
    bool checkBelt() const;

  protected:
    void on_created() override;
};

}  // namespace dojo
