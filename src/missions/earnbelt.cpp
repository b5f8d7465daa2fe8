#include "missions/earnbelt.h"

#include "camera/kamera_script.h"
#include "game/gamemanager.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"
#include "platform/tween/object_tweens.h"
#include "progress/player_preferences.h"

namespace dojo {

namespace {
// Degrees the presented belt's top is tipped towards the camera.
constexpr float kPresentedTilt = 25.0f;
}  // namespace

void earnbelt::on_enabled() {
    // A boss fight ends here rather than on a result screen, so its coins (the level bonus
    // included) are credited to the balance here.
    PlayerPreferences& prefs = *PlayerPreferences::instance;
    prefs.SetTotalCoin(
        platform::math::saturating_add(prefs.GetTotalCoin(), PlayerPreferences::COIN));
    prefs.ResetCoin();

    Okbutton->set_active(false);
    bg->set_active(false);
    shine->set_active(false);
    // The award is held at the arena's centre, where the camera's award view looks over the
    // hero, whichever corner of the arena the boss fell in.
    Gamemanager::instance->AdjustCharacter();
}

KameraScript& earnbelt::director() const {
    // A camera without its director reads as a missing reference, which the engine reports.
    return *platform::Ref<KameraScript>(cam->get_component<KameraScript>());
}

void earnbelt::giveBelt() {
    cam = scene().find_with_tag("MainCamera");
    start_routine(insBelt(0.5f), "insBelt");
}

platform::Routine earnbelt::insBelt(float waitTime) {
    // 1.
    co_await platform::WaitForSeconds{0.5f};
    // 2.
    director().EarnCamera();
    co_await platform::WaitForSeconds{3.0f};
    // 3. The boss's death has already raised the level: it counts the levels finished.
    const int level = PlayerPreferences::instance->GetLevel();
    co_await platform::WaitForSeconds{waitTime};
    // 4. The belt faces the lens, its top tipped towards it, so that the band reads as a ring
    // with its knot in front.
    const platform::Transform& view = cam->transform();
    platform::GameObject& copy = Gamemanager::instance->SpawnBelt(level);
    copy.transform().set_position(view.position() + view.forward() * test);
    copy.transform().set_rotation(view.rotation() *
                                  platform::math::euler(kPresentedTilt, 180.0f, 0.0f));
    beltGo = &copy;
    bg->set_active(true);
    shine->set_active(true);
    Okbutton->set_active(true);
}

void earnbelt::clickbelt() {
    // 1. The effect goes with the first award; later awards find it gone.
    bg->set_active(false);
    shine->set_active(false);
    Okbutton->set_active(false);
    if (anim2) scene().destroy(*anim2);
    // 2. The belt worn so far.
    for (platform::GameObject* worn : pelvis->children()) scene().destroy(*worn);
    // 3.
    platform::Ref<platform::GameObject> belt = beltGo;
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
            start_routine(showAd(), "showAd");
        });
}

platform::Routine earnbelt::showAd() {
    co_await platform::WaitForSeconds{1.0f};
    director().SetMenu();
    Gamemanager::instance->MainState->change_state(0);
}

}  // namespace dojo
