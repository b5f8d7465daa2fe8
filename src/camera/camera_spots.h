#pragma once
// Where the cameras stand, as authored data: the main camera's start, the director's offset in
// each of its modes, the screens' own cameras and the boss introduction's stage. Read from
// assets/cameras.json.

#include <optional>

#include "platform/math/vec.h"

namespace dojo {

// The director's offset from its target in one mode: the camera stands at target x + side,
// y + height, z - distance (metres).
struct CameraModeSpot {
    float distance = 0.0f;
    float height = 0.0f;
    float side = 0.0f;
    std::optional<float> aim_height;  // above the target, metres; unset: left as it was
};

struct DirectorSpots {
    float start_aim_height = 0.0f;  // metres, before any mode sets one
    CameraModeSpot menu, follow, guard_sword, hero_reached, sword_reached, belt_award, shop,
        far_low, tutorial, hold;
    platform::Vec3 menu_position{0.0f};  // where the menu puts the camera at once, metres
    platform::Vec3 menu_angles{0.0f};    // and how it turns it, degrees
    float slow_motion_time_scale = 1.0f;
    float slow_motion_distance = 0.0f;  // the offset it closes in to, metres
    float slow_motion_height = 0.0f;
    float front_of_hero_distance = 0.0f;  // metres in front of the hero
};

// A camera placed and turned (euler angles in degrees).
struct CameraPose {
    platform::Vec3 position{0.0f};
    platform::Vec3 angles{0.0f};
};

// A figure's spot on a stage: where it stands and its turn about up (degrees).
struct StageSpot {
    platform::Vec3 position{0.0f};
    float yaw = 0.0f;
};

struct CameraSpots {
    CameraPose main;
    float main_field_of_view = 0.0f;                 // degrees high
    float main_min_horizontal_field_of_view = 0.0f;  // degrees across at least
    DirectorSpots director;
    // The main menu's close view: where it stands and the way it looks.
    platform::Vec3 menu_position{0.0f};
    platform::Vec3 menu_look{0.0f};
    CameraPose level;                  // circles the hero
    float level_angular_speed = 0.0f;  // degrees per second
    CameraPose victory;                // keeps its offset from the hero
    // The weapon shop's orbit about the hero.
    platform::Vec3 shop_position{0.0f};
    float shop_turn_speed = 0.0f;  // degrees per frame
    float shop_distance = 0.0f;    // metres behind
    float shop_height = 0.0f;      // metres above
    float shop_smoothing = 0.0f;   // fraction of the way per second
    // The boss introduction: its view framing the two, and where each stands.
    platform::Vec3 boss_intro_angles{0.0f};
    platform::Vec3 boss_intro_center{0.0f};
    platform::Vec2 boss_intro_half_size{0.0f};
    StageSpot boss_stage_hero;
    StageSpot boss_stage_boss;
    // The items screen's view of the hero on his stand.
    platform::Vec3 stand_position{0.0f};
    float stand_field_of_view = 0.0f;
    platform::Vec3 stand_facing{0.0f};
    float stand_figure_height = 0.0f;
    platform::Vec2 stand_landscape_spot{0.0f};
    float stand_landscape_share = 0.0f;
    platform::Vec2 stand_portrait_spot{0.0f};
    float stand_portrait_share = 0.0f;
};

}  // namespace dojo
