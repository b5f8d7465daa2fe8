#include "camera/camera_director.h"

#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"

namespace dojo {
namespace {

// The slow motion removes this fraction of the gap to the target scale every physics step.
constexpr float kTimeEase = 0.1f;

}  // namespace

void CameraDirector::set_mode(Mode mode, float distance, float height, float side) {
    camera_object_ = &game_object();
    current_mode = mode;
    offset_distance = distance;
    offset_height = height;
    offset_side = side;
}

void CameraDirector::set_mode(Mode mode, const CameraModeSpot& spot) {
    set_mode(mode, spot.distance, spot.height, spot.side);
    if (spot.aim_height) aim_height = *spot.aim_height;
}

void CameraDirector::reset_time_scale() {
    mutable_time().set_time_scale(1.0f);
    time_scale = 1.0f;
    target_time_scale = 1.0f;
}

// The menu and the fight share their framing, so that a fight opens in place: from behind and
// well above, looking down at about 38 degrees, the hero in the middle with room on both sides
// for where the walkers start and the ring's enemies wait.
void CameraDirector::enter_menu_mode() {
    set_mode(Mode::Menu, spots.menu);
    reset_time_scale();
    camera_object_->transform().set_position(spots.menu_position);
    camera_object_->transform().set_euler_angles(spots.menu_angles);
}

void CameraDirector::enter_follow_mode() {
    set_mode(Mode::Follow, spots.follow);
    reset_time_scale();
}

// High over the sword, to take in the landing places 14 to 17 m out on either side.
void CameraDirector::enter_guard_sword_mode() {
    set_mode(Mode::GuardSword, spots.guard_sword);
}

// Drawn back from the fight's framing rather than closed in, so that the next fight's view
// glides in from wider and shows its first walker whole.
void CameraDirector::enter_hero_reached_mode() {
    set_mode(Mode::HeroReached, spots.hero_reached);
}

void CameraDirector::enter_sword_reached_mode() {
    set_mode(Mode::SwordReached, spots.sword_reached);
}

void CameraDirector::enter_belt_award_mode() {
    set_mode(Mode::BeltAward, spots.belt_award);
}

void CameraDirector::enter_shop_mode() {
    set_mode(Mode::Shop, spots.shop);
}

void CameraDirector::enter_far_low_mode() {
    set_mode(Mode::FarLow, spots.far_low);
}

void CameraDirector::enter_tutorial_mode() {
    set_mode(Mode::Tutorial, spots.tutorial);
}

void CameraDirector::enter_hold_mode() {
    if (!follow_target) platform::Log::error("Please assign a camera target in the editor.");
    set_mode(Mode::Hold, spots.hold);
}

void CameraDirector::enter_front_of_hero_mode() {
    const platform::Transform& hero = GameManager::instance->hero_root->transform();
    front_point = hero.position() + hero.forward() * spots.front_of_hero_distance;
    // The front point's axes go into the offset fields as they are: x the distance, z the side.
    set_mode(Mode::FrontOfHero, front_point.x, front_point.y, front_point.z);
}

void CameraDirector::start_slow_motion() {
    target_time_scale = spots.slow_motion_time_scale;
    offset_distance = spots.slow_motion_distance;
    offset_height = spots.slow_motion_height;
}

void CameraDirector::end_slow_motion() {
    reset_time_scale();
}

void CameraDirector::on_first_frame() {
    enter_menu_mode();
}

platform::Vec3 CameraDirector::offset_point(platform::Vec3 target) const {
    return target + platform::Vec3(offset_side, offset_height, -offset_distance);
}

void CameraDirector::move_to(platform::Vec3 aim, float t) {
    platform::Transform& camera = camera_object_->transform();
    camera.set_position(platform::math::slerp(camera.position(), aim, t));
}

void CameraDirector::turn_to(platform::Quat rotation, float t) {
    platform::Transform& camera = camera_object_->transform();
    camera.set_rotation(platform::math::slerp(camera.rotation(), rotation, t));
}

void CameraDirector::turn_towards(platform::Vec3 point, float t) {
    turn_to(platform::math::look_rotation(point - camera_object_->transform().position()), t);
}

void CameraDirector::on_physics_step() {
    // The time scale eases towards its target, kept within [0, 1].
    if (target_time_scale != 1.0f) {
        time_scale += (platform::math::clamp01(target_time_scale) - time_scale) * kTimeEase;
        mutable_time().set_time_scale(time_scale);
    }

    // The camera's motion by mode. Mode operations set `tr`; the first frame always runs one.
    if (!camera_object_) camera_object_ = &game_object();
    const float dt = time().delta_time();
    const float real_dt = time().unscaled_delta_time();
    const platform::Vec3 lift(0.0f, aim_height, 0.0f);
    switch (current_mode) {
        case Mode::Follow: {
            // Real time, so the fight view keeps its pace in slow motion.
            const platform::Vec3 target = follow_target->transform().position();
            move_to(offset_point(target), 6.0f * real_dt);
            turn_towards(target + lift, 10.0f * real_dt);
            break;
        }
        case Mode::HeroReached:
        case Mode::BeltAward:
        case Mode::FrontOfHero: {
            const platform::Vec3 target = follow_target->transform().position();
            move_to(offset_point(target), 0.06f);
            turn_towards(target, 10.0f * dt);
            break;
        }
        case Mode::SwordReached: {
            const platform::Vec3 sword =
                GameManager::instance->guarded_sword->transform().position();
            move_to(offset_point(sword), 0.06f);
            turn_towards(sword, 10.0f * dt);
            break;
        }
        case Mode::Tutorial: {
            const platform::Vec3 target = follow_target->transform().position();
            move_to(offset_point(target), 0.06f);
            turn_to(platform::math::euler(0.0f, -90.0f, 0.0f), 3.0f * dt);
            break;
        }
        case Mode::Shop: {
            const platform::Vec3 target = follow_target->transform().position();
            move_to(offset_point(target), 0.1f);
            turn_towards(target, 100.0f * dt);
            break;
        }
        case Mode::FarLow: {
            const platform::Vec3 target = follow_target->transform().position();
            move_to(offset_point(target), 0.1f);
            turn_towards(target, 10.0f * dt);
            break;
        }
        case Mode::Menu: {
            const platform::Vec3 target = follow_target->transform().position();
            move_to(offset_point(target), 0.06f);
            turn_towards(target + lift, 10.0f * dt);
            break;
        }
        case Mode::GuardSword: {
            // The sword appears a moment after the fight starts; until then the camera waits.
            const platform::Ref<platform::GameObject>& sword = GameManager::instance->guarded_sword;
            if (!sword) break;
            const platform::Vec3 target = sword->transform().position();
            move_to(offset_point(target), 0.1f);
            turn_towards(target + lift, 10.0f * dt);
            break;
        }
        case Mode::Hold:
        default:
            break;  // the camera stays where it is
    }
}

}  // namespace dojo
