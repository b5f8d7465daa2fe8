/*
 * Keeps a list of voices and advances them together, one block at a time. play() and stop() only
 * set up a voice's delay and fade; the work happens in advance(), which mix() calls with a buffer
 * and skip() without one. Both therefore move positions, fades and bus gains and drop ended
 * voices, and mix() then turns the float sum into 16-bit samples.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kLimiterKnee = 0.85f;

}  // namespace

std::int16_t to_pcm16(float sample) {
    const float size = std::abs(sample);
    float shaped = size;
    if (size > kLimiterKnee) {
        const float room = 1.0f - kLimiterKnee;
        // A size of 1.0 gives 0.85 + 0.15 * tanh(1), about 0.964. The curve leaves the knee with
        // slope 1, so there is no kink where it starts.
        shaped = kLimiterKnee + room * std::tanh((size - kLimiterKnee) / room);
    }
    const float scaled = std::copysign(shaped, sample) * 32767.0f;
    return static_cast<std::int16_t>(std::lround(std::clamp(scaled, -32767.0f, 32767.0f)));
}

void Mixer::add_clip(std::string name, std::shared_ptr<const AudioClip> clip) {
    clips_[std::move(name)] = std::move(clip);
}

const AudioClip* Mixer::clip(std::string_view name) const {
    const auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second.get();
}

Mixer::VoiceId Mixer::play(std::string_view name, AudioBus bus, bool loop,
                           std::int64_t delay_frames, float fade_in_seconds) {
    const auto found = clips_.find(name);
    if (found == clips_.end() || found->second->frames() == 0) return 0;
    Voice v{next_id_++, found->second, bus, loop, std::max<std::int64_t>(delay_frames, 0)};
    if (fade_in_seconds > 0.0f) {
        v.fade = 0.0f;
        // A fade of 0.5 seconds at 48000 frames a second rises by 1/24000 per frame.
        v.fade_step = 1.0f / (fade_in_seconds * static_cast<float>(sample_rate_));
    }
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void Mixer::stop(VoiceId voice, float fade_seconds) {
    for (Voice& v : voices_) {
        if (v.id != voice) continue;
        v.stopping = true;
        // A step of -2 is larger than the whole 0..1 range, so the voice ends on its next played
        // frame. An unknown id matches nothing and is ignored.
        v.fade_step =
            fade_seconds > 0.0f ? -1.0f / (fade_seconds * static_cast<float>(sample_rate_)) : -2.0f;
    }
}

bool Mixer::playing(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::set_bus_gain(AudioBus bus, float gain) {
    bus_target_[index(bus)] = std::clamp(gain, 0.0f, 1.0f);
}

bool Mixer::run_voice(Voice& v, std::size_t frames, float* acc, float gain_from, float gain_step) {
    std::size_t i = 0;
    if (v.wait > 0) {
        // With a wait of 480 and a block of 800, the voice starts at frame 480 of the block; a
        // longer wait uses up the block and carries the rest over.
        const auto waited = std::min<std::int64_t>(v.wait, static_cast<std::int64_t>(frames));
        v.wait -= waited;
        i = static_cast<std::size_t>(waited);
    }
    const std::size_t length = v.clip->frames();
    // Moving on unheard at a steady level needs no walk through the samples (a run with no
    // audio output skips every frame).
    if (!acc && v.fade_step == 0.0f && length > 0) {
        const std::size_t left = frames - i;
        if (v.loop) {
            // At frame 900 of a 1000-frame clip, moving on 300 lands on frame 200.
            v.at = (v.at + left) % length;
            return true;
        }
        v.at = std::min(v.at + left, length);
        return v.at < length;
    }
    const float* samples = v.clip->samples.data();
    for (; i < frames; ++i) {
        if (v.at >= length) {
            if (!v.loop) return false;
            v.at = 0;
        }
        if (v.fade_step != 0.0f) {
            v.fade = std::clamp(v.fade + v.fade_step, 0.0f, 1.0f);
            // The stopping test keeps a voice at level 0 alive unless it is being stopped.
            if (v.fade <= 0.0f && v.stopping) return false;
            if (v.fade >= 1.0f && v.fade_step > 0.0f) v.fade_step = 0.0f;
        }
        if (acc) {
            const float level = v.fade * (gain_from + gain_step * static_cast<float>(i));
            acc[2 * i] += samples[2 * v.at] * level;
            acc[2 * i + 1] += samples[2 * v.at + 1] * level;
        }
        ++v.at;
    }
    return v.loop || v.at < length;
}

void Mixer::advance(std::size_t frames, float* acc) {
    std::array<float, 2> from = bus_gain_, step{};
    for (std::size_t b = 0; b < 2; ++b) {
        // Going from 1 to 0 over 800 frames changes the gain by -0.00125 per frame.
        step[b] = frames > 0 ? (bus_target_[b] - from[b]) / static_cast<float>(frames) : 0.0f;
        bus_gain_[b] = bus_target_[b];
    }
    std::erase_if(voices_, [&](Voice& v) {
        const std::size_t b = index(v.bus);
        // A silent bus adds nothing; its voices only move on.
        const bool silent = from[b] == 0.0f && bus_target_[b] == 0.0f;
        return !run_voice(v, frames, silent ? nullptr : acc, from[b], step[b]);
    });
}

void Mixer::mix(std::size_t frames, std::vector<std::int16_t>& out) {
    scratch_.assign(2 * frames, 0.0f);
    advance(frames, scratch_.data());
    out.reserve(out.size() + scratch_.size());
    for (float s : scratch_) out.push_back(to_pcm16(s));
}

void Mixer::skip(std::size_t frames) {
    advance(frames, nullptr);
}

}  // namespace platform
