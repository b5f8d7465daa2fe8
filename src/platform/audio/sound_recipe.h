#pragma once
// Descriptions of sounds made from code: a one-shot sound is a few tones (an oscillator or noise
// with a pitch glide, an envelope and simple filters); a music loop is a few bars of note steps
// played by such tones. synthesize() and compose() turn them into clips.

#include <string>
#include <vector>

namespace platform {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

/// One layer of a sound.
struct Tone {
    Waveform wave = Waveform::Sine;
    /// Pitch at the start and at the end of the layer (Hz); it glides exponentially between.
    /// Noise ignores it.
    float start_hz = 440.0f;
    float end_hz = 440.0f;
    /// Seconds of silence before the layer starts.
    float delay = 0.0f;
    /// Seconds to rise to full level, then seconds at full level, then seconds to fade out
    /// (exponentially, ending at exact silence).
    float attack = 0.005f;
    float hold = 0.0f;
    float decay = 0.2f;
    /// Linear level of the layer before the sound is scaled to its peak.
    float gain = 1.0f;
    /// One-pole low-pass cutoff gliding from start to end (Hz); 0 leaves the layer unfiltered.
    float lowpass_start_hz = 0.0f;
    float lowpass_end_hz = 0.0f;
    /// One-pole high-pass cutoff (Hz); 0 for none.
    float highpass_hz = 0.0f;
    /// -1 full left, 0 centre, 1 full right.
    float pan = 0.0f;
    /// Pitch wobble: depth in semitones and rate in Hz (0 for none).
    float vibrato_semitones = 0.0f;
    float vibrato_hz = 0.0f;
};

/// A one-shot sound: its layers mixed, then scaled so that its loudest sample is `peak`.
struct SoundRecipe {
    std::vector<Tone> tones;
    float peak = 0.5f;
};

/// One voice of a music loop: a tone played at each step's note.
struct MusicTrack {
    /// The sound of one note; its pitch fields are replaced by the note's (start and end the
    /// same unless `glide_semitones` bends it).
    Tone tone;
    /// One entry per step: a MIDI note number (60 is middle C), or kRest.
    std::vector<int> notes;
    /// Bend over each note in semitones (a kick drum falls, for example).
    float glide_semitones = 0.0f;
    static constexpr int kRest = -1;
};

/// A loop of steps at a tempo; every track's steps repeat to fill the loop. Notes ringing past
/// the loop's end wrap around to its start, so the loop joins without a seam.
struct MusicRecipe {
    float beats_per_minute = 120.0f;
    int steps_per_beat = 2;
    int steps = 32;
    std::vector<MusicTrack> tracks;
    float peak = 0.3f;

    /// Length of the loop in seconds.
    double seconds() const { return 60.0 * steps / (beats_per_minute * steps_per_beat); }
};

}  // namespace platform
