#pragma once
// Small catalogues built in code for the mission tests.

#include "missions/mission_catalogue.h"

namespace dojo::testing {

/// A level of `stages` stages numbered from 1, with no missions yet.
inline InventoryMissionList level_of(int stages) {
    InventoryMissionList level;
    for (int i = 0; i < stages; ++i) {
        InventoryItem stage;
        stage.stageID = i + 1;
        level.itemList.push_back(stage);
    }
    return level;
}

}  // namespace dojo::testing
