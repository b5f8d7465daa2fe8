#include "missions/belt_award_screen.h"

#include "camera/camera_director.h"
#include "game/game_manager.h"
#include "game/screen_states.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "game/tags.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"
#include "platform/tween/object_tweens.h"
#include "progress/progress_store.h"

namespace dojo {

namespace {
// Degrees the presented belt's top is tipped towards the camera.
constexpr float kPresentedTilt = 25.0f;
}  // namespace

void BeltAwardScreen::on_enabled() {
    // A boss fight ends here rather than on a result screen, so its coins (the level bonus
    // included) are credited to the balance here.
    ProgressStore& prefs = *ProgressStore::instance;
    prefs.set_coin_balance(
        platform::math::saturating_add(prefs.get_coin_balance(), ProgressStore::fight_coins));
    prefs.reset_fight_coins();

    ok_button->set_active(false);
    background->set_active(false);
    shine->set_active(false);
    // The award is held at the arena's centre, where the camera's award view looks over the
    // hero, whichever corner of the arena the boss fell in.
    GameManager::instance->reset_hero_position();
}

CameraDirector& BeltAwardScreen::camera_director() const {
    // A camera without its director reads as a missing reference, which the engine reports.
    return *platform::Ref<CameraDirector>(camera_->get_component<CameraDirector>());
}

void BeltAwardScreen::present_belt() {
    camera_ = scene().find_with_tag(kMainCameraTag);
    start_routine(show_belt_after(0.5f), "insBelt");
}

platform::Routine BeltAwardScreen::show_belt_after(float wait_time) {
    co_await platform::WaitForSeconds{0.5f};
    camera_director().enter_belt_award_mode();
    co_await platform::WaitForSeconds{3.0f};
    // The boss's death has already raised the level: it counts the levels finished.
    const int level = ProgressStore::instance->get_level();
    co_await platform::WaitForSeconds{wait_time};
    // The belt faces the lens, its top tipped towards it, so that the band reads as a ring
    // with its knot in front.
    const platform::Transform& view = camera_->transform();
    platform::GameObject& copy = GameManager::instance->spawn_belt(level);
    copy.transform().set_position(view.position() + view.forward() * belt_distance);
    copy.transform().set_rotation(view.rotation() *
                                  platform::math::euler(kPresentedTilt, 180.0f, 0.0f));
    presented_belt = &copy;
    play_sound(scene(), sounds::kBeltAward);
    background->set_active(true);
    shine->set_active(true);
    ok_button->set_active(true);
}

void BeltAwardScreen::confirm_belt() {
    // The effect goes with the first award; later awards find it gone.
    background->set_active(false);
    shine->set_active(false);
    ok_button->set_active(false);
    if (award_effect) scene().destroy(*award_effect);
    // The belt worn so far.
    for (platform::GameObject* worn : pelvis->children()) scene().destroy(*worn);
    platform::Ref<platform::GameObject> belt = presented_belt;
    platform::Ref<platform::GameObject> waist = pelvis;
    // It turns as it flies, to sit round the waist as the hero's worn belt does.
    platform::tweens::rotate(*belt, waist->transform().euler_angles(), 1.0f)
        .ease(platform::Ease::Linear);
    platform::tweens::move(*belt, waist->transform().position(), 1.0f)
        .ease(platform::Ease::Linear)
        .on_complete([this, belt, waist] {
            belt->set_parent(waist.get(), true);
            platform::Transform& worn = belt->transform();
            worn.set_local_position(platform::Vec3(0.0f));
            worn.set_local_rotation(platform::identity_rotation());
            worn.set_local_scale(platform::Vec3(1.0f));
            start_routine(return_to_menu(), "showAd");
        });
}

platform::Routine BeltAwardScreen::return_to_menu() {
    co_await platform::WaitForSeconds{1.0f};
    camera_director().enter_menu_mode();
    GameManager::instance->screens->change_state(kMainMenu);
}

}  // namespace dojo
