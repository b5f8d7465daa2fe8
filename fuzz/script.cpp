// Script text of timed inputs, as --script reads it.

#include "app/script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silence_log();
    auto script = app::Script::parse(fuzz::as_text(data, size), "fuzz.jsonl");
    if (!script) {
        fuzz::expect_named(script.error(), "fuzz.jsonl");
        return 0;
    }
    // The player walks the events in order; an unsorted list would fire inputs late.
    const auto& events = script->events();
    for (std::size_t i = 1; i < events.size(); ++i)
        if (events[i].at < events[i - 1].at) fuzz::broken("events out of time order");
    (void)script->quit_at();
    return 0;
}
