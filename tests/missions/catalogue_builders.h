#pragma once
// Small catalogues built in code for the mission tests.

#include "missions/mission_catalogue.h"

namespace dojo::testing {

/// A level of `stages` stages numbered from 1, with no missions yet.
inline LevelEntry level_of(int stages) {
    LevelEntry level;
    for (int i = 0; i < stages; ++i) {
        StageEntry stage;
        stage.stage_number = i + 1;
        level.stages.push_back(stage);
    }
    return level;
}

}  // namespace dojo::testing
