// The scene's authored data assets (assets/arenas.json, enemies.json, belts.json,
// cameras.json): the first byte picks the reader, the rest is its text.

#include "arena/arena_catalogue_loader.h"
#include "camera/camera_spots_loader.h"
#include "enemies/enemy_kinds_loader.h"
#include "fuzz_support.h"
#include "missions/belt_colors_loader.h"

// Spreads inputs over four readers that share one rule: a refusal must carry the source name
// passed in, or the run aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silence_log();
    // Without a first byte there is nothing to pick by, and size - 1 would wrap to a huge length.
    if (size == 0) return 0;
    const std::string_view text = fuzz::as_text(data + 1, size - 1);
    // The remainder gives each reader 64 of the 256 byte values; byte 6 gives 2, the belt colours.
    switch (data[0] % 4) {
        case 0:
            if (auto r = dojo::load_arena_catalogue(text, "arenas.json"); !r)
                fuzz::expect_named(r.error(), "arenas.json");
            break;
        case 1:
            if (auto r = dojo::load_enemy_kinds(text, "enemies.json"); !r)
                fuzz::expect_named(r.error(), "enemies.json");
            break;
        case 2:
            if (auto r = dojo::load_belt_colors(text, "belts.json"); !r)
                fuzz::expect_named(r.error(), "belts.json");
            break;
        // Takes remainder 3, such as byte 7.
        default:
            if (auto r = dojo::load_camera_spots(text, "cameras.json"); !r)
                fuzz::expect_named(r.error(), "cameras.json");
            break;
    }
    return 0;
}
