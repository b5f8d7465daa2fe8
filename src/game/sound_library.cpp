/*
 * Describes sounds as lists of layered tones and music as step patterns, then renders them into
 * named clips. The recipe functions only build data; game_clips passes their results to synthesize
 * or compose and keeps the clips in one static list, which add_game_clips registers with a mixer.
 * Times are in seconds and notes are semitone numbers, so adding 12 raises a note by an octave.
 * Fields named in braces must follow their declaration order, as C++20 requires.
 */
#include "game/sound_library.h"

#include "game/sound_names.h"
#include "platform/audio/mixer.h"
#include "platform/audio/synth.h"

namespace dojo {

namespace {

using platform::MusicRecipe;
using platform::MusicTrack;
using platform::SoundRecipe;
using platform::Tone;
using platform::Waveform;

constexpr int kRest = MusicTrack::kRest;
// The one-shot sounds are scaled below their authored peaks, leaving room for the coins, the
// blows and the music that so often sound together.
constexpr float kSoundHeadroom = 0.7f;

// A struck bell: a fundamental and two inharmonic partials that die away faster.
void add_bell(SoundRecipe& r, float note, float delay, float gain) {
    // Each partial is derived from this one frequency and starts at the same delay, so the three
    // fuse into one strike. Equal start and end frequencies keep the pitch from sliding.
    const float hz = platform::note_hz(note);
    r.tones.push_back({.start_hz = hz,
                       .end_hz = hz,
                       .delay = delay,
                       .attack = 0.002f,
                       .decay = 1.4f,
                       .gain = gain});
    // The factors 2.76 and 5.4 are not whole numbers, which makes the tone metallic; whole
    // multiples would blend into a plain harmonic note. With a gain of 0.8 the partials get 0.8,
    // 0.28 and 0.12.
    r.tones.push_back({.start_hz = hz * 2.76f,
                       .end_hz = hz * 2.76f,
                       .delay = delay,
                       .attack = 0.002f,
                       .decay = 0.6f,
                       .gain = gain * 0.35f});
    r.tones.push_back({.start_hz = hz * 5.4f,
                       .end_hz = hz * 5.4f,
                       .delay = delay,
                       .attack = 0.001f,
                       .decay = 0.3f,
                       .gain = gain * 0.15f});
}

// A drum hit: a falling sine body and a short burst of dull noise.
void add_drum(SoundRecipe& r, float delay, float gain, float decay) {
    // The fast drop from 105 to 38 Hz is heard as a thump and not as a note, so the drum fits
    // under any key.
    r.tones.push_back({.start_hz = 105.0f,
                       .end_hz = 38.0f,
                       .delay = delay,
                       .attack = 0.002f,
                       .decay = decay,
                       .gain = gain});
    // The noise scales with the body, so a longer drum keeps its character: a decay of 0.6 gives
    // 0.18 seconds of noise, and 0.25 gives 0.075. It runs at half the body's gain.
    r.tones.push_back({.wave = Waveform::Noise,
                       .delay = delay,
                       .attack = 0.001f,
                       .decay = decay * 0.3f,
                       .gain = gain * 0.5f,
                       .lowpass_start_hz = 1400.0f,
                       .lowpass_end_hz = 200.0f});
}

// A bright note of a fanfare: a square softened by a low-pass, doubled by a triangle.
void add_brass(SoundRecipe& r, float note, float delay, float hold, float decay, float gain) {
    // Both layers share the pitch, delay, hold and decay, so they are heard as one instrument.
    const float hz = platform::note_hz(note);
    // The square has half the gain of the triangle and adds the edge. Vibrato starts only above a
    // hold of 0.3 seconds: win's short notes hold for 0.08 and stay steady, while its closing
    // chord holds for 0.5 and wavers.
    r.tones.push_back({.wave = Waveform::Square,
                       .start_hz = hz,
                       .end_hz = hz,
                       .delay = delay,
                       .attack = 0.012f,
                       .hold = hold,
                       .decay = decay,
                       .gain = gain * 0.5f,
                       .lowpass_start_hz = 3200.0f,
                       .lowpass_end_hz = 1800.0f,
                       .vibrato_semitones = hold > 0.3f ? 0.15f : 0.0f,
                       .vibrato_hz = 5.5f});
    r.tones.push_back({.wave = Waveform::Triangle,
                       .start_hz = hz,
                       .end_hz = hz,
                       .delay = delay,
                       .attack = 0.01f,
                       .hold = hold,
                       .decay = decay,
                       .gain = gain});
}

// The second burst enters at 0.04 seconds, just before the first reaches its peak at 0.05, and its
// filter falls while the first one's rises. The opposite pans carry the sound from left to right.
// The closing number is the recipe's peak, which game_clips scales down: 0.35 becomes about 0.245.
SoundRecipe swing() {
    // Air rushing past: noise whose brightness rises and falls.
    return {{{.wave = Waveform::Noise,
              .attack = 0.05f,
              .decay = 0.14f,
              .lowpass_start_hz = 700.0f,
              .lowpass_end_hz = 3500.0f,
              .highpass_hz = 300.0f,
              .pan = -0.2f},
             {.wave = Waveform::Noise,
              .delay = 0.04f,
              .attack = 0.02f,
              .decay = 0.1f,
              .gain = 0.6f,
              .lowpass_start_hz = 2500.0f,
              .lowpass_end_hz = 900.0f,
              .highpass_hz = 300.0f,
              .pan = 0.2f}},
            0.35f};
}

// Its noise opens only to 1600 Hz where swing reaches 3500, and the quiet low sine adds weight.
// Keep that distance in brightness when tuning either sound.
SoundRecipe enemy_swing() {
    // An enemy's blow coming in: darker and slower than the hero's, so the two are told apart
    // without looking.
    return {{{.wave = Waveform::Noise,
              .attack = 0.08f,
              .decay = 0.18f,
              .lowpass_start_hz = 400.0f,
              .lowpass_end_hz = 1600.0f,
              .highpass_hz = 150.0f},
             {.start_hz = 90.0f, .end_hz = 70.0f, .attack = 0.06f, .decay = 0.12f, .gain = 0.3f}},
            0.3f};
}

// Three layers start together: a falling sine for the weight, a very short noise burst for the
// slap and a falling triangle for the knock. The upper two fade within about 0.06 seconds and
// leave the body to ring out alone.
SoundRecipe hit() {
    return {{{.start_hz = 150.0f, .end_hz = 50.0f, .attack = 0.002f, .decay = 0.14f},
             {.wave = Waveform::Noise,
              .attack = 0.001f,
              .decay = 0.05f,
              .gain = 0.6f,
              .lowpass_start_hz = 1800.0f,
              .lowpass_end_hz = 400.0f},
             {.wave = Waveform::Triangle,
              .start_hz = 300.0f,
              .end_hz = 120.0f,
              .attack = 0.001f,
              .decay = 0.06f,
              .gain = 0.4f}},
            0.55f};
}

// The body decays over 0.35 seconds against 0.14 in hit. The ring starts 0.02 seconds late and at
// a gain of 0.15, so it follows the impact instead of masking it.
SoundRecipe kill() {
    // Heavier than a hit: a deeper, longer body, a buzzing crunch and a short metallic ring.
    return {{{.start_hz = 120.0f, .end_hz = 38.0f, .attack = 0.002f, .hold = 0.02f, .decay = 0.35f},
             {.wave = Waveform::Square,
              .start_hz = 240.0f,
              .end_hz = 70.0f,
              .attack = 0.002f,
              .decay = 0.18f,
              .gain = 0.5f,
              .lowpass_start_hz = 1200.0f,
              .lowpass_end_hz = 200.0f},
             {.wave = Waveform::Noise,
              .attack = 0.001f,
              .decay = 0.12f,
              .gain = 0.7f,
              .lowpass_start_hz = 3000.0f,
              .lowpass_end_hz = 300.0f},
             {.start_hz = 880.0f,
              .end_hz = 440.0f,
              .delay = 0.02f,
              .attack = 0.002f,
              .decay = 0.12f,
              .gain = 0.15f}},
            0.7f};
}

// The low-pass falls to 2500 Hz but stays above the 1800 Hz high-pass, so a band of noise remains
// to the end. If the two crossed, little would be left to hear.
SoundRecipe miss() {
    // A thin, quick swish: only the high part of the air.
    return {{{.wave = Waveform::Noise,
              .attack = 0.04f,
              .decay = 0.12f,
              .lowpass_start_hz = 7000.0f,
              .lowpass_end_hz = 2500.0f,
              .highpass_hz = 1800.0f}},
            0.25f};
}

// Two notes seven semitones apart, a fifth: the second starts at 0.06 seconds while the first is
// still fading, so they join into one chime. Note 100 is an octave above note 88 and adds a brief
// glint to the attack.
SoundRecipe coin() {
    return {{{.wave = Waveform::Triangle,
              .start_hz = platform::note_hz(88),
              .end_hz = platform::note_hz(88),
              .attack = 0.002f,
              .decay = 0.08f},
             {.wave = Waveform::Triangle,
              .start_hz = platform::note_hz(95),
              .end_hz = platform::note_hz(95),
              .delay = 0.06f,
              .attack = 0.002f,
              .decay = 0.22f},
             {.start_hz = platform::note_hz(100),
              .end_hz = platform::note_hz(100),
              .attack = 0.001f,
              .decay = 0.05f,
              .gain = 0.3f}},
            0.3f};
}

// Both layers are over within about 0.03 seconds, short enough that quick presses do not blur
// together.
SoundRecipe click() {
    return {{{.start_hz = 1600.0f, .end_hz = 1200.0f, .attack = 0.001f, .decay = 0.03f},
             {.wave = Waveform::Noise,
              .attack = 0.001f,
              .decay = 0.012f,
              .gain = 0.4f,
              .highpass_hz = 4000.0f}},
            0.3f};
}

SoundRecipe rage_start() {
    // A rising, opening growl.
    return {{{.wave = Waveform::Saw,
              .start_hz = 110.0f,
              .end_hz = 440.0f,
              .attack = 0.05f,
              .hold = 0.3f,
              .decay = 0.35f,
              .lowpass_start_hz = 500.0f,
              .lowpass_end_hz = 5000.0f,
              .pan = -0.3f},
             {.wave = Waveform::Saw,
              .start_hz = 111.0f,
              .end_hz = 444.0f,
              .attack = 0.05f,
              .hold = 0.3f,
              .decay = 0.35f,
              .lowpass_start_hz = 500.0f,
              .lowpass_end_hz = 5000.0f,
              .pan = 0.3f},
             {.wave = Waveform::Noise,
              .attack = 0.4f,
              .decay = 0.3f,
              .gain = 0.3f,
              .lowpass_start_hz = 400.0f,
              .lowpass_end_hz = 6000.0f,
              .highpass_hz = 1000.0f}},
            0.45f};
}

// The sine starts and ends an octave below the saw, 220 to 55 Hz against 440 to 110, and so keeps
// the fall full while the low-pass closes over the saw.
SoundRecipe rage_end() {
    // The same growl closing and falling away.
    return {{{.wave = Waveform::Saw,
              .start_hz = 440.0f,
              .end_hz = 110.0f,
              .attack = 0.02f,
              .hold = 0.15f,
              .decay = 0.4f,
              .lowpass_start_hz = 4000.0f,
              .lowpass_end_hz = 300.0f},
             {.start_hz = 220.0f, .end_hz = 55.0f, .attack = 0.02f, .decay = 0.5f, .gain = 0.6f}},
            0.4f};
}

SoundRecipe crumble() {
    // Pieces falling apart: a low thump and bursts of duller and duller grit.
    SoundRecipe r{
        {{.start_hz = 90.0f, .end_hz = 40.0f, .attack = 0.002f, .decay = 0.25f, .gain = 0.8f}},
        0.55f};
    // The gaps widen from 0.05 to 0.11 seconds, so the pieces seem to come to rest. The loop below
    // counts to five by hand; change it together with this list.
    const float delays[] = {0.0f, 0.05f, 0.11f, 0.19f, 0.3f};
    // From the first burst to the last, the decay grows from 0.08 to 0.16, the gain falls from 1.0
    // to 0.4 and the low-pass starts at 1600 down to 800 Hz. The pan alternates, beginning on the
    // left.
    for (int i = 0; i < 5; ++i)
        r.tones.push_back({.wave = Waveform::Noise,
                           .delay = delays[i],
                           .attack = 0.002f,
                           .decay = 0.08f + 0.02f * static_cast<float>(i),
                           .gain = 1.0f - 0.15f * static_cast<float>(i),
                           .lowpass_start_hz = 1600.0f - 200.0f * static_cast<float>(i),
                           .lowpass_end_hz = 250.0f,
                           .pan = i % 2 ? 0.3f : -0.3f});
    return r;
}

SoundRecipe heal() {
    // A rising arpeggio with a shimmer of air.
    SoundRecipe r{{{.wave = Waveform::Noise,
                    .attack = 0.1f,
                    .decay = 0.4f,
                    .gain = 0.15f,
                    .highpass_hz = 6000.0f}},
                  0.4f};
    // A major chord climbing to its octave: 96 is 12 above 84. The loop's count of four must
    // match.
    const float notes[] = {84, 88, 91, 96};
    // Notes start 0.07 seconds apart but decay over 0.35, so they overlap into a chord. The pan
    // moves with them from -0.3 to 0.3 in steps of 0.2.
    for (int i = 0; i < 4; ++i)
        r.tones.push_back({.wave = Waveform::Triangle,
                           .start_hz = platform::note_hz(notes[i]),
                           .end_hz = platform::note_hz(notes[i]),
                           .delay = 0.07f * static_cast<float>(i),
                           .attack = 0.004f,
                           .decay = 0.35f,
                           .gain = 0.8f,
                           .pan = -0.3f + 0.2f * static_cast<float>(i),
                           .vibrato_semitones = 0.1f,
                           .vibrato_hz = 7.0f});
    return r;
}

// Three short notes climb at intervals of 0.15 seconds, and the closing chord lands on the next
// one, at 0.45. Its top note 84 has full gain and the two inner notes half, so the melody stays on
// top.
SoundRecipe win() {
    SoundRecipe r{{}, 0.5f};
    add_brass(r, 72, 0.0f, 0.08f, 0.08f, 0.8f);
    add_brass(r, 76, 0.15f, 0.08f, 0.08f, 0.8f);
    add_brass(r, 79, 0.3f, 0.08f, 0.08f, 0.8f);
    add_brass(r, 84, 0.45f, 0.5f, 0.6f, 1.0f);
    add_brass(r, 76, 0.45f, 0.5f, 0.6f, 0.5f);
    add_brass(r, 79, 0.45f, 0.5f, 0.6f, 0.5f);
    // Note 48 lies three octaves under the chord's top note and shares its delay, hold and decay,
    // so both end together.
    r.tones.push_back({.start_hz = platform::note_hz(48),
                       .end_hz = platform::note_hz(48),
                       .delay = 0.45f,
                       .attack = 0.01f,
                       .hold = 0.5f,
                       .decay = 0.6f,
                       .gain = 0.8f});
    return r;
}

SoundRecipe lose() {
    // Four falling steps, the last one drooping.
    SoundRecipe r{{}, 0.45f};
    // Each of these notes lasts 0.01 + 0.14 + 0.12 = 0.27 seconds, just under the 0.28 between
    // starts, so the steps stay separate.
    const float notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        const float hz = platform::note_hz(notes[i]);
        r.tones.push_back({.wave = Waveform::Saw,
                           .start_hz = hz,
                           .end_hz = hz,
                           .delay = 0.28f * static_cast<float>(i),
                           .attack = 0.01f,
                           .hold = 0.14f,
                           .decay = 0.12f,
                           .lowpass_start_hz = 1800.0f,
                           .lowpass_end_hz = 1200.0f});
    }
    // The delay 0.84 is 3 * 0.28, the slot after the loop's last note; a change of that spacing
    // must be carried over here and to the bass below. The droop is the slide from note 64 to 63.
    r.tones.push_back({.wave = Waveform::Saw,
                       .start_hz = platform::note_hz(64),
                       .end_hz = platform::note_hz(63),
                       .delay = 0.84f,
                       .attack = 0.01f,
                       .hold = 0.5f,
                       .decay = 0.7f,
                       .lowpass_start_hz = 1800.0f,
                       .lowpass_end_hz = 500.0f,
                       .vibrato_semitones = 0.25f,
                       .vibrato_hz = 5.0f});
    r.tones.push_back({.start_hz = platform::note_hz(40),
                       .end_hz = platform::note_hz(40),
                       .delay = 0.84f,
                       .attack = 0.01f,
                       .hold = 0.5f,
                       .decay = 0.7f,
                       .gain = 0.7f});
    return r;
}

SoundRecipe boss_intro() {
    // Drums quickening towards one big hit and a low horn.
    SoundRecipe r{{}, 0.65f};
    // The gaps shrink from 0.4 to 0.25 seconds. The final hit then comes 0.3 after the last of
    // these, a slight hold before it lands.
    for (float at : {0.0f, 0.4f, 0.8f, 1.05f, 1.3f}) add_drum(r, at, 0.7f, 0.25f);
    add_drum(r, 1.6f, 1.0f, 0.6f);
    // The horn starts with the final drum but swells over 0.06 seconds, so the drum's attack is
    // heard first.
    r.tones.push_back({.wave = Waveform::Saw,
                       .start_hz = platform::note_hz(40),
                       .end_hz = platform::note_hz(40),
                       .delay = 1.6f,
                       .attack = 0.06f,
                       .hold = 0.6f,
                       .decay = 0.8f,
                       .gain = 0.6f,
                       .lowpass_start_hz = 700.0f,
                       .lowpass_end_hz = 300.0f});
    return r;
}

// Four bells rise 0.18 seconds apart, and two more strike together at 0.72, the next slot of 4 *
// 0.18. The fundamentals decay over 1.4 seconds, so the earlier bells still ring under the last
// pair.
SoundRecipe belt_award() {
    SoundRecipe r{{}, 0.45f};
    const float notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i) add_bell(r, notes[i], 0.18f * static_cast<float>(i), 0.8f);
    add_bell(r, 84, 0.72f, 0.6f);
    add_bell(r, 88, 0.72f, 0.6f);
    return r;
}

MusicRecipe menu_music() {
    // Calm A minor pentatonic over four bars: a triangle melody, a round bass, a soft beat.
    MusicRecipe m;
    // Two steps per beat make 32 steps equal to 16 beats, or four bars of four. At 92 beats per
    // minute the loop lasts 16 * 60 / 92, about 10.4 seconds. A changed length must be matched in
    // the melody and bass lists, which hold 32 entries each.
    m.beats_per_minute = 92.0f;
    m.steps_per_beat = 2;
    m.steps = 32;
    m.peak = 0.28f;
    m.tracks.push_back(
        {{.wave = Waveform::Triangle,
          .attack = 0.01f,
          .hold = 0.05f,
          .decay = 0.45f,
          .gain = 0.5f,
          .lowpass_start_hz = 3500.0f,
          .lowpass_end_hz = 2500.0f},
         {69, kRest, 72, kRest, 74, kRest, 76, 74, 72, kRest, 69, kRest, 67, kRest, 69,    kRest,
          69, kRest, 72, kRest, 76, kRest, 79, 76, 74, kRest, 72, kRest, 69, kRest, kRest, kRest}});
    // Every bar plays its root twice and then the fifth, seven semitones up: 45, 45, 52 in the
    // first. The roots are 45, 41, 43 and 40.
    m.tracks.push_back({{.attack = 0.01f, .hold = 0.3f, .decay = 0.6f, .gain = 0.7f},
                        {45, kRest, kRest, kRest, 45, kRest, 52,    kRest, 41, kRest, kRest, kRest,
                         41, kRest, 48,    kRest, 43, kRest, kRest, kRest, 43, kRest, 50,    kRest,
                         40, kRest, kRest, kRest, 40, kRest, 47,    kRest}});
    // Eight steps are one bar, with hits on its first and third beats.
    m.tracks.push_back({{.attack = 0.002f, .decay = 0.25f, .gain = 0.6f},
                        {48, kRest, kRest, kRest, 48, kRest, kRest, kRest},
                        -19.0f});
    // The noise sits on the second of two steps, halfway between beats.
    m.tracks.push_back({{.wave = Waveform::Noise,
                         .attack = 0.001f,
                         .decay = 0.04f,
                         .gain = 0.12f,
                         .highpass_hz = 7000.0f},
                        {kRest, 60}});
    return m;
}

MusicRecipe fight_music() {
    // Driving E minor in sixteenths: a square lead, a pulsing saw bass, kick, snare and hats.
    MusicRecipe m;
    // Four steps per beat make 64 steps equal to four bars. At 132 beats per minute a step lasts
    // about 0.114 seconds and the whole loop about 7.3.
    m.beats_per_minute = 132.0f;
    m.steps_per_beat = 4;
    m.steps = 64;
    m.peak = 0.26f;
    // Here r is a rest, not a recipe as in the functions above; the short name keeps the patterns
    // readable.
    const int r = kRest;
    const std::vector<int> bar1 = {76, r, r, r, 79, r, 76, r, 74, r, 71, r, 74, r, 76, r};
    const std::vector<int> bar2 = {76, r, r, r, 79, r, 81, r, 83, r, 81, r, 79, r, 76, r};
    const std::vector<int> bar4 = {74, r, r, r, 71, r, 74, r, 76, r, r, r, r, r, r, r};
    std::vector<int> lead;
    // The third bar repeats the first. Each bar holds 16 entries, so the lead comes to exactly 64
    // steps; a bar of another length would shift all that follows it against the drums. The list
    // holds pointers, which avoids copying the bars.
    for (const auto* bar : {&bar1, &bar2, &bar1, &bar4})
        lead.insert(lead.end(), bar->begin(), bar->end());
    m.tracks.push_back({{.wave = Waveform::Square,
                         .attack = 0.005f,
                         .hold = 0.05f,
                         .decay = 0.18f,
                         .gain = 0.35f,
                         .lowpass_start_hz = 2200.0f,
                         .lowpass_end_hz = 1400.0f},
                        lead});
    std::vector<int> bass;
    for (int root : {40, 36, 40, 38})
        for (int i = 0; i < 8; ++i) {
            // Each root fills one bar with eight notes, each followed by a rest, giving 4 * 8 * 2
            // = 64 steps. The third and seventh notes jump an octave: root 40 gives 40, 40, 52,
            // 40, 40, 40, 52, 40. Those jumps fall on the second and fourth beats.
            bass.push_back(i == 2 || i == 6 ? root + 12 : root);
            bass.push_back(r);
        }
    m.tracks.push_back({{.wave = Waveform::Saw,
                         .attack = 0.004f,
                         .hold = 0.04f,
                         .decay = 0.12f,
                         .gain = 0.6f,
                         .lowpass_start_hz = 700.0f,
                         .lowpass_end_hz = 350.0f},
                        bass});
    m.tracks.push_back({{.attack = 0.002f, .decay = 0.22f, .gain = 0.8f}, {48, r, r, r}, -19.0f});
    // The snare is built from two tracks, this noise and the triangle after it. Both sound on step
    // 4 of eight, the second beat of two, and must be moved together.
    m.tracks.push_back({{.wave = Waveform::Noise,
                         .attack = 0.001f,
                         .decay = 0.12f,
                         .gain = 0.4f,
                         .lowpass_start_hz = 5000.0f,
                         .lowpass_end_hz = 2000.0f,
                         .highpass_hz = 400.0f},
                        {r, r, r, r, 60, r, r, r}});
    m.tracks.push_back(
        {{.wave = Waveform::Triangle, .attack = 0.001f, .decay = 0.06f, .gain = 0.3f},
         {r, r, r, r, 55, r, r, r},
         -5.0f});
    // The hat falls on the third sixteenth of the beat, midway between two kicks.
    m.tracks.push_back({{.wave = Waveform::Noise,
                         .attack = 0.001f,
                         .decay = 0.03f,
                         .gain = 0.12f,
                         .highpass_hz = 8000.0f},
                        {r, r, 60, r}});
    return m;
}

}  // namespace

// The static list is built by the lambda on the first call, and C++ guarantees that this happens
// once even if threads race. That call pays for rendering every clip, so make it where a pause
// does no harm. Later calls return the same list.
const std::vector<NamedClip>& game_clips() {
    static const std::vector<NamedClip> clips = [] {
        // The recipe is taken by value because its peak is changed here: win's 0.5 becomes 0.35.
        auto sound = [](const char* name, SoundRecipe recipe) {
            recipe.peak *= kSoundHeadroom;
            return NamedClip{
                name, std::make_shared<const platform::AudioClip>(platform::synthesize(recipe))};
        };
        // Music skips the headroom factor, so its peaks of 0.28 and 0.26 are used as written. The
        // closing true sets the music flag.
        auto music = [](const char* name, const MusicRecipe& recipe) {
            return NamedClip{
                name, std::make_shared<const platform::AudioClip>(platform::compose(recipe)), true};
        };
        return std::vector<NamedClip>{
            sound(sounds::kSwing, swing()),
            sound(sounds::kEnemySwing, enemy_swing()),
            sound(sounds::kHit, hit()),
            sound(sounds::kKill, kill()),
            sound(sounds::kMiss, miss()),
            sound(sounds::kCoin, coin()),
            sound(sounds::kClick, click()),
            sound(sounds::kRageStart, rage_start()),
            sound(sounds::kRageEnd, rage_end()),
            sound(sounds::kCrumble, crumble()),
            sound(sounds::kHeal, heal()),
            sound(sounds::kWin, win()),
            sound(sounds::kLose, lose()),
            sound(sounds::kBossIntro, boss_intro()),
            sound(sounds::kBeltAward, belt_award()),
            music(sounds::kMenuMusic, menu_music()),
            music(sounds::kFightMusic, fight_music()),
        };
    }();
    return clips;
}

// The mixer receives only the name and the clip, not the music flag. The first use also triggers
// the rendering in game_clips.
void add_game_clips(platform::Mixer& mixer) {
    for (const NamedClip& c : game_clips()) mixer.add_clip(c.name, c.clip);
}

}  // namespace dojo
