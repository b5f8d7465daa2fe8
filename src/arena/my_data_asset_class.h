#pragma once
// A data asset of lights to place: where they stand and what colour they shine in. Shared by
// every behaviour that uses it, like an authored asset.

#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace dojo {

struct MyDataAssetClass {
    std::string objectName;                             // a default display name
    bool colorIsRandom = false;                         // each light draws its own colour
    platform::Color thisColor{1.0f, 1.0f, 1.0f, 1.0f};  // the colour when not random
    std::vector<platform::Vec3> spawnPoints;            // world positions in metres, one light each
};

}  // namespace dojo
