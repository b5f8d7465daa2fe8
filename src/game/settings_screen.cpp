/*
 * Turns presses into changes of PlayerSettings and then rereads the stored values into the text
 * fields, so the screen shows what was kept and not what was asked for.
 */
#include "game/settings_screen.h"

#include <string>

#include "game/player_settings.h"

namespace dojo {

void SettingsScreen::on_enabled() {
    show_values();
}

void SettingsScreen::change_sound_volume(int steps) {
    // The setter does the clamping: at 95 percent one step up asks for 105 and stores 100.
    settings->set_sound_volume(settings->sound_volume() + steps * kVolumeStep);
    show_values();
}

void SettingsScreen::change_music_volume(int steps) {
    settings->set_music_volume(settings->music_volume() + steps * kVolumeStep);
    show_values();
}

void SettingsScreen::toggle_reduce_motion() {
    settings->set_reduce_motion(!settings->reduce_motion());
    show_values();
}

void SettingsScreen::show_values() {
    if (!settings) return;
    if (sound_value) sound_value->text = std::to_string(settings->sound_volume()) + "%";
    if (music_value) music_value->text = std::to_string(settings->music_volume()) + "%";
    if (motion_value) motion_value->text = settings->reduce_motion() ? "ON" : "OFF";
}

}  // namespace dojo
