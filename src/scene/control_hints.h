#pragma once
// The first time a player meets a fight's controls, the game screen tells them until the player
// first uses them: tapping a side (story fights of the first kind), tapping the enemies (guarding
// the sword), the joystick and the attack button (melee fights). Each hint shows once per
// player: the save remembers it under a key of its own. A hint takes no press and holds nothing
// up: the fight runs under it, and the first touch goes to the fight as well.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace dojo::scene {

/// The ways a fight is played, each with its own hint.
enum class ControlScheme { TapSide, TapEnemy, Melee };

/// The save key that remembers the player has seen the hint of `scheme`.
std::string hint_seen_key(ControlScheme scheme);

class ControlHints : public platform::Cloneable<ControlHints, platform::Behaviour> {
  public:
    platform::Ref<platform::GameObject> tap_hint;  // the hint's panel in the tap fights
    platform::Ref<platform::Text> tap_label;       // its text
    // The melee fights' hint, clear of the joystick's ring; without one, `hint` serves.
    platform::Ref<platform::GameObject> melee_hint;
    platform::Ref<platform::Text> melee_label;

    /// The player has used the controls: the hint goes, and the save remembers it was seen.
    void dismiss();

  protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_update() override;

  private:
    // The panel and label for the running scheme.
    platform::GameObject* scheme_panel() const;
    void show_panel(bool shown);

    bool shown_ = false;
    ControlScheme scheme_ = ControlScheme::TapSide;
};

}  // namespace dojo::scene
