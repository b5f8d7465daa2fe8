#pragma once
// The boss introduction screen (main state 8): while it is open the hero and a copy of the
// level's boss stand face to face as frozen models; closing it starts the boss fight.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace dojo {

class CameraDirector;

class BossIntroScreen : public platform::Cloneable<BossIntroScreen, platform::Behaviour> {
  public:
    platform::Ref<platform::GameObject> hero_stand;    // where the hero stands; authored
    platform::Ref<platform::GameObject> boss_stand;    // the shown boss goes under it; authored
    platform::Ref<platform::GameObject> hero_root;     // the hero's root; authored
    platform::Vec3 face_off_position{0.0f};            // authored; not read
    platform::Ref<platform::GameObject> hero_at_open;  // the hero's root once opened; not read
    // The hero's behaviours this screen switched off, switched on again when it closes.
    std::vector<platform::Ref<platform::Behaviour>> paused_behaviours;

    /// The screen's back control: resumes the game time and returns to the fight's HUD (state 1)
    /// during a fight, else calls off the pending boss fight and returns to the main menu
    /// (state 0).
    void go_back();

  protected:
    void on_enabled() override;
    void on_disabled() override;

  private:
    // Shows a frozen copy of the boss of `level` under boss_stand.
    void show_boss(int level);
    // The camera director on the main camera.
    CameraDirector& camera_director() const;

    bool backing_out_ = false;  // the screen closes for the menu, not for the fight
};

}  // namespace dojo
