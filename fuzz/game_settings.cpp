// The deployment settings asset (assets/settings.json).

#include <cmath>

#include "fuzz_support.h"
#include "scene/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silence_log();
    auto settings = dojo::load_game_settings(fuzz::as_text(data, size), "settings.json");
    if (!settings) {
        fuzz::expect_named(settings.error(), "settings.json");
        return 0;
    }
    // The physics step divides the frame: anything outside (0, 0.1] would stall or explode it.
    const float step = settings->physics_step;
    if (!(step > 0.0f && step <= 0.1f) || !std::isfinite(step))
        fuzz::broken("accepted physics step " + std::to_string(step));
    return 0;
}
