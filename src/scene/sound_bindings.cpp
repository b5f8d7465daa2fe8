/*
 * Ties sounds to the interface and the main state: one listener clicks for buttons, the other
 * looks up each new state's music and plays it or stops what is playing.
 */
#include "scene/sound_bindings.h"

#include "game/screen_states.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "platform/core/ref.h"
#include "platform/ui/interface.h"
#include "scene/game_scene.h"

namespace dojo::scene {

const char* music_for_screen(int state) {
    switch (state) {
        case kGameScreen:
            return sounds::kFightMusic;
        // Their own fanfare, sting or drums fill the moment.
        case kWinScreen:
        case kLoseScreen:
        case kBeltAward:
        case kBossIntroduction:
        case -1:
            return "";
        default:
            return sounds::kMenuMusic;
    }
}

void bind_sounds(platform::Scene& scene, GameScene& g) {
    // Without an interface there is no click sound, but the music below is still bound.
    if (auto* ui = platform::Interface::of(scene))
        ui->add_click_listener(
            [&scene](const platform::Button&) { play_sound(scene, sounds::kClick); });
    // The scene is captured by reference, so it must outlive this listener.
    g.screens.main_state->add_listener([&scene](int state) {
        const char* piece = music_for_screen(state);
        if (*piece)
            play_music(scene, piece);
        else
            stop_music(scene);
    });
}

}  // namespace dojo::scene
