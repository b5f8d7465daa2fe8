#pragma once
// The game's sounds and music, described in code and synthesised once per program.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {
class Mixer;
}

namespace dojo {

/// A named, synthesised clip; `music` pieces loop.
struct NamedClip {
    std::string name;
    std::shared_ptr<const platform::AudioClip> clip;
    bool music = false;
};

/// Every sound and music piece of the game, synthesised at 48 kHz on the first call.
const std::vector<NamedClip>& game_clips();

/// Makes every clip of game_clips() playable on `mixer`.
void add_game_clips(platform::Mixer& mixer);

}  // namespace dojo
