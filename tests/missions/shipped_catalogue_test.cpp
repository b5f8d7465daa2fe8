// The mission catalogue the game ships with loads cleanly and gives a real story to play.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "missions/mission_catalogue_loader.h"
#include "missions/mission_kinds.h"

namespace dojo::testing {
namespace {

TEST(ShippedMissionCatalogue, LoadsWithLevelsOfThreeToFiveStagesUsingEveryKindAndType) {
    auto loaded =
        load_mission_catalogue_file(std::string(DOJO_SOURCE_DIR) + "/assets/missions.json");
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_GE(loaded->itemList.size(), 3u);

    std::set<int> types;
    std::set<std::string_view> kinds;
    std::set<std::string> names;
    for (std::size_t l = 0; l < loaded->itemList.size(); ++l) {
        const InventoryMissionList& level = loaded->itemList[l];
        SCOPED_TRACE("level " + std::to_string(l) + " " + level.Name);
        EXPECT_TRUE(names.insert(level.Name).second) << "belt names tell the levels apart";
        EXPECT_GE(level.itemList.size(), 3u);
        EXPECT_LE(level.itemList.size(), 5u);
        for (std::size_t s = 0; s < level.itemList.size(); ++s) {
            const InventoryItem& stage = level.itemList[s];
            EXPECT_EQ(stage.stageID, static_cast<int>(s) + 1) << "stages count from 1";
            EXPECT_FALSE(stage.imageBG.empty()) << "stage " << s << " has a card picture";
            types.insert(stage.gameType);
            int missions = 0;
            for (const MissionKind& kind : kMissionKinds) {
                if (stage.*kind.threshold > 0) {
                    kinds.insert(kind.field);
                    ++missions;
                }
            }
            EXPECT_GT(missions, 0) << "stage " << s << " sets something to do";
        }
    }
    EXPECT_EQ(types, (std::set<int>{0, 1})) << "both fight types are played";
    EXPECT_EQ(kinds.size(), kMissionKinds.size()) << "every mission kind is used";
}

}  // namespace
}  // namespace dojo::testing
