#include "camera/kamera_script.h"

#include "game/gamemanager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"

namespace dojo {
namespace {

// The slow motion removes this fraction of the gap to the target scale every physics step.
constexpr float kTimeEase = 0.1f;

}  // namespace

void KameraScript::set_mode(Direction mode, float distance, float height, float side) {
    tr = &game_object();
    myDirection = mode;
    mesafe = distance;
    yukseklik = height;
    yon = side;
}

void KameraScript::reset_time_scale() {
    mutable_time().set_time_scale(1.0f);
    timeScale = 1.0f;
    targetTimeScale = 1.0f;
}

// The menu and the fight share their framing, so that a fight opens in place: from behind and
// well above, looking down at about 38 degrees, the hero in the middle with room on both sides
// for where the walkers start and the ring's enemies wait.
void KameraScript::SetMenu() {
    set_mode(Direction::menu, -14.0f, 10.5f, 0.0f);
    heightY = -0.5f;
    reset_time_scale();
    tr->transform().set_position({0.0f, 3.4f, 29.5f});
    tr->transform().set_euler_angles({6.7f, -180.0f, 0.0f});
}

void KameraScript::followCamera() {
    set_mode(Direction::follow, -14.0f, 10.5f, 0.0f);
    heightY = -0.5f;
    reset_time_scale();
}

// High over the sword, to take in the landing places 14 to 17 m out on either side.
void KameraScript::ProtectToSwordCamera() {
    set_mode(Direction::ProtectToSword, -31.0f, 30.0f, 0.0f);
    heightY = -2.0f;
}

// Drawn back from the fight's framing rather than closed in, so that the next fight's view
// glides in from wider and shows its first walker whole.
void KameraScript::DeathCamera() {
    set_mode(Direction::Death, -17.0f, 13.0f, 0.0f);
    heightY = 1.0f;
}

void KameraScript::DeathProtectCamera() {
    set_mode(Direction::DeathProtect, -8.0f, 3.95f, 0.0f);
    heightY = 1.0f;
}

void KameraScript::EarnCamera() {
    set_mode(Direction::Earn, -3.51f, 3.39f, 4.36f);
}

void KameraScript::ShopCamera() {
    set_mode(Direction::Shop, -7.5f, 1.83f, 0.0f);
}

void KameraScript::Game2dCamera() {
    set_mode(Direction::Game2d, -15.0f, 3.0f, 0.0f);
}

void KameraScript::tutorialCamera() {
    set_mode(Direction::Tutorial, -2.8f, 1.3f, 13.79f);
}

void KameraScript::turncamera() {
    if (!araba) platform::Log::error("Please assign a camera target in the editor.");
    set_mode(Direction::turn, 0.0f, 3.39f, 0.0f);
}

void KameraScript::FrontCharacter() {
    const platform::Transform& hero = Gamemanager::instance->myCharacter->transform();
    frontcharacter = hero.position() + hero.forward() * 2.0f;
    // The front point's axes go into the offset fields as they are: x the distance, z the side.
    set_mode(Direction::FrontCharacter, frontcharacter.x, frontcharacter.y, frontcharacter.z);
}

void KameraScript::SetEnd() {
    targetTimeScale = 0.05f;
    mesafe = -3.0f;
    yukseklik = 1.0f;
}

void KameraScript::SetTime() {
    reset_time_scale();
}

void KameraScript::on_first_frame() {
    SetMenu();
}

platform::Vec3 KameraScript::offset_point(platform::Vec3 target) const {
    return target + platform::Vec3(yon, yukseklik, -mesafe);
}

void KameraScript::move_to(platform::Vec3 aim, float t) {
    platform::Transform& camera = tr->transform();
    camera.set_position(platform::math::slerp(camera.position(), aim, t));
}

void KameraScript::turn_to(platform::Quat rotation, float t) {
    platform::Transform& camera = tr->transform();
    camera.set_rotation(platform::math::slerp(camera.rotation(), rotation, t));
}

void KameraScript::turn_towards(platform::Vec3 point, float t) {
    turn_to(platform::math::look_rotation(point - tr->transform().position()), t);
}

void KameraScript::on_physics_step() {
    // 1. The time scale eases towards its target, kept within [0, 1].
    if (targetTimeScale != 1.0f) {
        timeScale += (platform::math::clamp01(targetTimeScale) - timeScale) * kTimeEase;
        mutable_time().set_time_scale(timeScale);
    }

    // 2. The camera's motion by mode. Mode operations set `tr`; the first frame always runs one.
    if (!tr) tr = &game_object();
    const float dt = time().delta_time();
    const float real_dt = time().unscaled_delta_time();
    const platform::Vec3 lift(0.0f, heightY, 0.0f);
    switch (myDirection) {
        case Direction::follow: {
            // Real time, so the fight view keeps its pace in slow motion.
            const platform::Vec3 target = araba->transform().position();
            move_to(offset_point(target), 6.0f * real_dt);
            turn_towards(target + lift, 10.0f * real_dt);
            break;
        }
        case Direction::Death:
        case Direction::Earn:
        case Direction::FrontCharacter: {
            const platform::Vec3 target = araba->transform().position();
            move_to(offset_point(target), 0.06f);
            turn_towards(target, 10.0f * dt);
            break;
        }
        case Direction::DeathProtect: {
            const platform::Vec3 sword = Gamemanager::instance->Sword->transform().position();
            move_to(offset_point(sword), 0.06f);
            turn_towards(sword, 10.0f * dt);
            break;
        }
        case Direction::Tutorial: {
            const platform::Vec3 target = araba->transform().position();
            move_to(offset_point(target), 0.06f);
            turn_to(platform::math::euler(0.0f, -90.0f, 0.0f), 3.0f * dt);
            break;
        }
        case Direction::Shop: {
            const platform::Vec3 target = araba->transform().position();
            move_to(offset_point(target), 0.1f);
            turn_towards(target, 100.0f * dt);
            break;
        }
        case Direction::Game2d: {
            const platform::Vec3 target = araba->transform().position();
            move_to(offset_point(target), 0.1f);
            turn_towards(target, 10.0f * dt);
            break;
        }
        case Direction::menu: {
            const platform::Vec3 target = araba->transform().position();
            move_to(offset_point(target), 0.06f);
            turn_towards(target + lift, 10.0f * dt);
            break;
        }
        case Direction::ProtectToSword: {
            // The sword appears a moment after the fight starts; until then the camera waits.
            const platform::Ref<platform::GameObject>& sword = Gamemanager::instance->Sword;
            if (!sword) break;
            const platform::Vec3 target = sword->transform().position();
            move_to(offset_point(target), 0.1f);
            turn_towards(target + lift, 10.0f * dt);
            break;
        }
        case Direction::turn:
        default:
            break;  // the camera stays where it is
    }
}

}  // namespace dojo
