#pragma once
// A data asset of lights to place: where they stand and what colour they shine in. Shared by
// every behaviour that uses it, like an authored asset.

#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace dojo {

struct LightAsset {
    std::string object_name;                        // a default display name
    bool random_color = false;                      // each light draws its own colour
    platform::Color color{1.0f, 1.0f, 1.0f, 1.0f};  // the colour when not random
    std::vector<platform::Vec3> spawn_points;       // world positions in metres, one light each
};

}  // namespace dojo
