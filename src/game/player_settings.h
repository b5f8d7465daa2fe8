#pragma once
// The player's own settings: sound and music volume and "reduce motion". They are kept in the
// save under keys of their own, written only once the player changes one, and the volumes are
// handed to the scene's audio at once.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace platform {
class KeyValueStore;
}

namespace dojo {

class PlayerSettings : public platform::Cloneable<PlayerSettings, platform::Behaviour> {
  public:
    // The one behaviour of the scene; set when it is created.
    static inline platform::Ref<PlayerSettings> instance;

    static constexpr const char* kSoundVolumeKey = "settings_sound_volume";
    static constexpr const char* kMusicVolumeKey = "settings_music_volume";
    static constexpr const char* kReduceMotionKey = "settings_reduce_motion";
    /// Percent a volume has until the player sets it.
    static constexpr int kDefaultVolume = 100;

    /// Volumes in percent, 0 to 100 (a stored value outside is held to that range).
    int sound_volume() const;
    int music_volume() const;
    /// True when the player asked for less motion on screen (camera shake off, for example).
    bool reduce_motion() const;

    void set_sound_volume(int percent);
    void set_music_volume(int percent);
    void set_reduce_motion(bool on);

    /// reduce_motion() of the scene's settings; false while there are none.
    static bool motion_reduced() { return instance && instance->reduce_motion(); }

    /// The linear gain of a volume in percent: squared, so that each step sounds about as big.
    static float volume_gain(int percent);

  protected:
    void on_created() override;

  private:
    platform::KeyValueStore* store() const;
    int read_volume(const char* key) const;
    // Hands both volumes to the scene's audio.
    void apply_volumes() const;
};

}  // namespace dojo
