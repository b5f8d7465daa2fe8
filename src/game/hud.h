#pragma once
// The HUD of the game screen: the fight's coin counter, the stage number, and the rage gauge
// with its button, countdown label and the flash played when rage mode starts.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dojo {

class Hud : public platform::Cloneable<Hud, platform::Behaviour> {
  public:
    // The HUD; set when it is created.
    static inline platform::Ref<Hud> instance;

    platform::Ref<platform::Text> coin_text;           // the fight's coins; may be absent
    platform::Ref<platform::Image> rage_gauge;         // the rage gauge, filled by its charge
    platform::Ref<platform::GameObject> rage_button;   // shown only while the gauge is full
    platform::Ref<platform::Text> rage_timer_text;     // rage seconds left, shown during rage
    platform::Ref<platform::Image> rage_flash;         // full-screen flash at the start of rage
    platform::Ref<platform::Text> stage_text;          // "LV. <stageID>"
    platform::Ref<platform::GameObject> pause_button;  // authored; not driven by the game
    platform::Ref<platform::GameObject> top_panel;     // authored; not driven by the game

    /// Shows the fight's coins, when the HUD has a coin counter.
    void show_coins();
    /// Fills the gauge with the stored charge and shows the button once the charge reaches the
    /// manager's target.
    void show_rage_charge();
    /// The rage button: empties the gauge, starts rage mode and plays the flash.
    void press_rage_button();
    /// Kept for the pause button's binding; it does nothing.
    void ignore_pause_toggle(bool val);

  protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

  private:
    // The flash ends fully opaque and hidden, ready for the next press.
    void end_flash();
};

}  // namespace dojo
