// Animator controller descriptions (assets/anim/*.json).

#include "platform/anim/controller_json.h"
#include "fuzz_support.h"

// Feeds arbitrary text to the controller reader and aborts when a refusal has no reason or omits
// "hero.json".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silence_log();
    auto desc = platform::load_controller_json(fuzz::as_text(data, size), "hero.json");
    if (!desc) fuzz::expect_named(desc.error(), "hero.json");
    return 0;
}
