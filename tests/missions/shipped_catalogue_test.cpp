// The mission catalogue the game ships with loads cleanly and gives a real story to play.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "missions/mission_catalogue_loader.h"
#include "missions/mission_kinds.h"

namespace dojo::testing {
namespace {

// Checks the real data file rather than a built catalogue, so an edit to the missions can fail
// here without any code change.
TEST(ShippedMissionCatalogue, LoadsWithLevelsOfThreeToFiveStagesUsingEveryKindAndType) {
    auto loaded =
        load_mission_catalogue_file(std::string(DOJO_SOURCE_DIR) + "/assets/missions.json");
    ASSERT_TRUE(loaded) << loaded.error();
    // These two checks are fatal because the code below dereferences the loaded catalogue.
    ASSERT_GE(loaded->levels.size(), 3u);

    // The three sets gather over the whole catalogue, while the mission count further down starts
    // again for each stage.
    std::set<int> types;
    std::set<std::string_view> kinds;
    std::set<std::string> names;
    for (std::size_t l = 0; l < loaded->levels.size(); ++l) {
        const LevelEntry& level = loaded->levels[l];
        SCOPED_TRACE("level " + std::to_string(l) + " " + level.name);
        // insert reports false in second when the name is already present, which is how a repeated
        // level name is caught.
        EXPECT_TRUE(names.insert(level.name).second) << "belt names tell the levels apart";
        EXPECT_GE(level.stages.size(), 3u);
        EXPECT_LE(level.stages.size(), 5u);
        for (std::size_t s = 0; s < level.stages.size(); ++s) {
            const StageEntry& stage = level.stages[s];
            EXPECT_EQ(stage.stage_number, static_cast<int>(s) + 1) << "stages count from 1";
            EXPECT_FALSE(stage.card_template.empty()) << "stage " << s << " has a card picture";
            types.insert(stage.fight_type);
            int missions = 0;
            for (const MissionKind& kind : kMissionKinds) {
                // Only a threshold above 0 counts as a mission, so zero and negative values add
                // neither to the stage nor to the kinds used.
                if (stage.*kind.threshold > 0) {
                    kinds.insert(kind.catalogue_field);
                    ++missions;
                }
            }
            EXPECT_GT(missions, 0) << "stage " << s << " sets something to do";
        }
    }
    // The comparison is exact: a fight type other than 0 and 1 fails it just as a missing one
    // does.
    EXPECT_EQ(types, (std::set<int>{0, 1})) << "both fight types are played";
    EXPECT_EQ(kinds.size(), kMissionKinds.size()) << "every mission kind is used";
}

}  // namespace
}  // namespace dojo::testing
