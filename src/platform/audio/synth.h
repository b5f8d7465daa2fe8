#pragma once
// Turns sound and music descriptions into clips. The same description always gives the same
// samples: noise comes from the synthesiser's own generator, seeded per layer.

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_recipe.h"

namespace platform {

/// Renders a one-shot sound at `sample_rate` (frames a second).
AudioClip synthesize(const SoundRecipe& recipe, int sample_rate = kAudioSampleRate);

/// Renders a music loop at `sample_rate`; the clip is exactly the loop's length and meant to be
/// played looping.
AudioClip compose(const MusicRecipe& recipe, int sample_rate = kAudioSampleRate);

/// Hz of MIDI note `note` (69 is A 440 Hz).
float note_hz(float note);

}  // namespace platform
