// JSON text and the small integer-list records the game saves ({"myItemIds":[0,3]}).

#include <vector>

#include "fuzz_support.h"
#include "platform/json/json_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silence_log();
    const std::string_view text = fuzz::as_text(data, size);
    if (auto parsed = platform::parse_json(text); !parsed && parsed.error().empty())
        fuzz::broken("parse_json refused with no reason");

    for (std::string_view field : {"myItemIds", "", "x"}) {
        auto values = platform::read_int_list_record(text, field);
        if (!values) continue;
        // What was read must be written back and read again unchanged.
        const std::string again = platform::write_int_list_record(field, *values);
        auto reread = platform::read_int_list_record(again, field);
        if (!reread || *reread != *values) fuzz::broken("record does not round-trip: " + again);
    }

    // Any list of integers the game writes must read back as it was.
    std::vector<int> ints;
    for (std::size_t i = 0; i + 4 <= size && ints.size() < 64; i += 4) {
        std::uint32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= std::uint32_t(data[i + b]) << (8 * b);
        ints.push_back(static_cast<int>(v));
    }
    auto back = platform::read_int_list_record(platform::write_int_list_record("ids", ints), "ids");
    if (!back || *back != ints) fuzz::broken("written integers do not read back");
    return 0;
}
