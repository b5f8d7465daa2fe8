#pragma once
// The camera director's spots as the game ships them, for the fixtures that put a director on a
// camera of their own: their cameras take the game's offsets in every mode.

#include <gtest/gtest.h>

#include <string>

#include "camera/camera_spots_loader.h"

namespace dojo::testing {

inline DirectorSpots shipped_director_spots() {
    auto loaded = load_camera_spots_file(std::string(DOJO_SOURCE_DIR) + "/assets/cameras.json");
    if (!loaded) {
        ADD_FAILURE() << loaded.error();
        return {};
    }
    return loaded->director;
}

}  // namespace dojo::testing
