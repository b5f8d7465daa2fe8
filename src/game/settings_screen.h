#pragma once
// The settings screen, opened from the main menu: sound and music volume in steps of ten percent
// and "reduce motion" on or off, each change kept at once.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace dojo {

class PlayerSettings;

class SettingsScreen : public platform::Cloneable<SettingsScreen, platform::Behaviour> {
  public:
    /// Percent a press of a volume's minus or plus moves it.
    static constexpr int kVolumeStep = 10;

    // Authored with the scene.
    platform::Ref<PlayerSettings> settings;
    platform::Ref<platform::Text> sound_value;  // "80%"
    platform::Ref<platform::Text> music_value;
    platform::Ref<platform::Text> motion_value;  // "ON" / "OFF"

    /// Moves the sound volume by `steps` steps (negative: quieter), held to 0..100.
    void change_sound_volume(int steps);
    void change_music_volume(int steps);
    void toggle_reduce_motion();
    /// Shows the values stored now.
    void show_values();

  protected:
    void on_enabled() override;
};

}  // namespace dojo
