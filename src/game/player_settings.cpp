/*
 * Keeps the player's settings in the scene's key-value store and turns the volumes into gains for
 * the audio module. Reads go to the store on every call, so there is no cached copy to keep in
 * step. Volume setters write first and then call apply_volumes, which reads the values back; the
 * reverse order would send the old gain.
 */
#include "game/player_settings.h"

#include <algorithm>

#include "platform/audio/audio_module.h"
#include "platform/core/scene.h"
#include "platform/store/store_module.h"

namespace dojo {

void PlayerSettings::on_created() {
    instance = this;
    apply_volumes();
}

platform::KeyValueStore* PlayerSettings::store() const {
    auto* module = scene().module<platform::StoreModule>();
    return module ? &module->store() : nullptr;
}

// The clamp also covers values already stored: 150 reads as 100, and a missing store gives
// kDefaultVolume.
int PlayerSettings::read_volume(const char* key) const {
    const platform::KeyValueStore* s = store();
    return std::clamp(s ? s->get_int(key, kDefaultVolume) : kDefaultVolume, 0, 100);
}

int PlayerSettings::sound_volume() const {
    return read_volume(kSoundVolumeKey);
}

int PlayerSettings::music_volume() const {
    return read_volume(kMusicVolumeKey);
}

bool PlayerSettings::reduce_motion() const {
    const platform::KeyValueStore* s = store();
    return s && s->get_int(kReduceMotionKey, 0) != 0;
}

void PlayerSettings::set_sound_volume(int percent) {
    if (platform::KeyValueStore* s = store())
        s->set_int(kSoundVolumeKey, std::clamp(percent, 0, 100));
    apply_volumes();
}

void PlayerSettings::set_music_volume(int percent) {
    if (platform::KeyValueStore* s = store())
        s->set_int(kMusicVolumeKey, std::clamp(percent, 0, 100));
    apply_volumes();
}

void PlayerSettings::set_reduce_motion(bool on) {
    if (platform::KeyValueStore* s = store()) s->set_int(kReduceMotionKey, on ? 1 : 0);
}

// For example, 50 percent gives 0.5 * 0.5 = 0.25, while 0 and 100 stay at 0 and 1.
float PlayerSettings::volume_gain(int percent) {
    const float share = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    return share * share;
}

void PlayerSettings::apply_volumes() const {
    auto* audio = platform::AudioModule::of(scene());
    if (audio == nullptr) return;
    audio->set_volume(platform::AudioBus::Sound, volume_gain(sound_volume()));
    audio->set_volume(platform::AudioBus::Music, volume_gain(music_volume()));
}

}  // namespace dojo
