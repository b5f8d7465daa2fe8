// The mission catalogue asset (assets/missions.json).

#include "fuzz_support.h"
#include "missions/mission_catalogue_loader.h"

// Passes arbitrary text to the mission reader; acceptance ends the run, while a refusal must name
// "missions.json" or the process aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silence_log();
    auto catalogue = dojo::load_mission_catalogue(fuzz::as_text(data, size), "missions.json");
    if (!catalogue) fuzz::expect_named(catalogue.error(), "missions.json");
    return 0;
}
