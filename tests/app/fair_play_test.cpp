// The fair built-in player through the real program: from a fresh save it passes the first
// level's stages and beats its boss within 30 fights, on each of ten seeds. The ten runs go at
// once, one process each.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "program_fixture.h"

namespace dojo::testing {
namespace {

constexpr int kSeeds = 10;
constexpr int kFightsAllowed = 30;

// What one run's event log tells of the first level.
struct FirstLevel {
    std::set<int> stages_passed;  // before the boss fell
    int boss_beaten_in = 0;       // the fight, counted from 1, whose boss fell; 0 for none
    int errors = 0;
};

FirstLevel read_events(const std::string& path) {
    FirstLevel out;
    std::ifstream events(path);
    std::string line;
    int fights = 0;
    bool boss_spawned = false;
    while (std::getline(events, line)) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        if (j.value("type", "") == "error") ++out.errors;
        if (j.value("type", "") != "analytics" || out.boss_beaten_in > 0) continue;
        const std::string name = j.value("name", "");
        if (name == "start_story" || name == "start_battle") {
            ++fights;
            boss_spawned = false;
        }
        if (name == "start_bossfight") boss_spawned = true;
        if (name == "level_completed") out.stages_passed.insert(j.value("value", -1));
        // The belt of a boss that came into the fight and fell there.
        if (name == "Belt" && j.value("value", 0) == 1 && boss_spawned) out.boss_beaten_in = fights;
    }
    return out;
}

class FairPlayRuns : public ProgramFolderTest {};

TEST_F(FairPlayRuns, TenSeedsFromAFreshSavePassTheFirstLevelAndItsBossWithinThirtyFights) {
    std::array<FILE*, kSeeds> runs{};
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const std::string s = std::to_string(seed);
        const std::string command =
            std::string(DOJO_BINARY) + " --headless --autoplay --fair --fights " +
            std::to_string(kFightsAllowed) + " --seed " + s + " --save " +
            path("save" + s + ".db") + " --events " + path("events" + s + ".jsonl") + " 2>&1";
        runs[seed - 1] = popen(command.c_str(), "r");
        ASSERT_NE(runs[seed - 1], nullptr);
    }
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::string output;
        std::array<char, 4096> buffer{};
        while (fgets(buffer.data(), buffer.size(), runs[seed - 1])) output += buffer.data();
        const int status = pclose(runs[seed - 1]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

        const FirstLevel level = read_events(path("events" + std::to_string(seed) + ".jsonl"));
        EXPECT_EQ(level.errors, 0) << output;
        EXPECT_EQ(level.stages_passed, (std::set<int>{0, 1, 2, 3})) << output;
        EXPECT_GE(level.boss_beaten_in, 1) << output;
        EXPECT_LE(level.boss_beaten_in, kFightsAllowed) << output;
    }
}

}  // namespace
}  // namespace dojo::testing
