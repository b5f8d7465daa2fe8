/*
 * Makes the folder if needed, then goes through the game's clips, writing and listing one after
 * another; a clip that fails is logged and skipped, and the rest are still written.
 */
#include "app/sound_export.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "game/sound_library.h"
#include "platform/audio/wav_file.h"
#include "platform/log/log.h"

namespace app {

int export_sounds(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        platform::Log::error("cannot make the folder " + folder.string() + " (" + ec.message() +
                             ")");
        return 1;
    }
    int code = 0;
    for (const dojo::NamedClip& c : dojo::game_clips()) {
        const auto file = folder / (c.name + ".wav");
        if (platform::Status s = platform::write_wav_file(file, *c.clip); !s) {
            platform::Log::error(s.error());
            code = 1;
            continue;
        }
        const float peak = c.clip->peak();
        // A silent clip has a peak of 0, which has no logarithm, so it prints as minus infinity; a
        // peak of 0.5 prints as -6.0.
        std::printf("%-12s %6.2f s  peak %6.1f dBFS%s  %s\n", c.name.c_str(), c.clip->seconds(),
                    peak > 0.0f ? 20.0 * std::log10(peak) : -INFINITY, c.music ? " (loop)" : "",
                    file.c_str());
    }
    return code;
}

}  // namespace app
