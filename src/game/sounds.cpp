/*
 * Passes each request to the scene's audio module, if it has one; when the module turns down a
 * name, a warning is logged and the game carries on.
 */
#include "game/sounds.h"

#include <string>

#include "platform/audio/audio_module.h"
#include "platform/log/log.h"

namespace dojo {

namespace {

void report_unknown(std::string_view name) {
    platform::Log::warning("sound: no sound named \"" + std::string(name) + "\"");
}

}  // namespace

void play_sound(const platform::Scene& scene, std::string_view name) {
    // The null test must come first, since && then skips play when there is no module.
    if (auto* audio = platform::AudioModule::of(scene); audio && !audio->play(name))
        report_unknown(name);
}

void play_music(const platform::Scene& scene, std::string_view name) {
    if (auto* audio = platform::AudioModule::of(scene); audio && !audio->play_music(name))
        report_unknown(name);
}

void stop_music(const platform::Scene& scene) {
    if (auto* audio = platform::AudioModule::of(scene)) audio->stop_music();
}

}  // namespace dojo
