// A seeded run must not depend on the C library's elementary functions, whose last bits differ
// between glibc, musl and the others: the same autoplayed run, once as it is and once with every
// result of those functions moved by one ulp (the physics' calls included), writes the same log.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "program_fixture.h"

namespace dojo::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The event log without what measures the machine rather than the game.
std::string game_events(const std::string& file) {
    std::ifstream in(file);
    std::string out, line;
    while (std::getline(in, line)) {
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded()) return "unreadable line: " + line;
        event.erase("wall_seconds");
        event.erase("rss_kb");
        out += event.dump() + "\n";
    }
    return out;
}

class PortableReplay : public ProgramFolderTest {};

TEST_F(PortableReplay, MovingTheCLibrarysElementaryFunctionsByAnUlpLeavesTheRunAlone) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers' runtime must be loaded before any other";
    const std::string run = "--headless --autoplay --fights 20 --seed 1 --save ";
    const Outcome plain = run_program(run + path("plain.db") + " --events " + path("plain.jsonl"));
    ASSERT_EQ(plain.code, 0) << plain.output;
    // Every call, wherever it is made from.
    const Outcome nudged = run_command(std::string("env -u DOJO_NUDGE_CALLS_FROM LD_PRELOAD=") +
                                       DOJO_LIBM_NUDGE + " " + DOJO_BINARY + " " + run +
                                       path("nudged.db") + " --events " + path("nudged.jsonl"));
    ASSERT_EQ(nudged.code, 0) << nudged.output;
    const std::string expected = game_events(path("plain.jsonl"));
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_EQ(game_events(path("nudged.jsonl")), expected);
    // The summaries, but for the wall time.
    const std::regex wall(" in [0-9.]+ s");
    EXPECT_EQ(std::regex_replace(nudged.output, wall, ""),
              std::regex_replace(plain.output, wall, ""));
}

}  // namespace
}  // namespace dojo::testing
