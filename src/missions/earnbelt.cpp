#include "missions/earnbelt.h"

#include <string>

#include "camera/kamera_script.h"
#include "game/gamemanager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/object_tweens.h"
#include "progress/player_preferences.h"

namespace dojo {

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
    // 4.
    const Gamemanager& manager = *Gamemanager::instance;
    const platform::Transform& view = cam->transform();
    platform::GameObject& copy =
        scene().spawn(*manager.belt, view.position() + view.forward() * test,
                      platform::math::euler(-90.0f, 0.0f, -270.0f));
    beltGo = &copy;
    const int material = level - 1;
    if (material >= 0 && material < static_cast<int>(manager.beltmaterials.size())) {
        if (auto* renderer = copy.get_component_in_children<platform::MeshRenderer>(true))
            renderer->set_shared_material(manager.beltmaterials[material]);
    } else {
        platform::Log::error("earnbelt: no belt material for level " + std::to_string(level) +
                             " (beltmaterials holds " +
                             std::to_string(manager.beltmaterials.size()) + ")");
    }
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
    platform::tweens::move(*belt, waist->transform().position(), 1.0f)
        .ease(platform::Ease::Linear)
        .on_complete([this, belt, waist] {
            belt->set_parent(waist.get(), true);
            start_routine(showAd(), "showAd");
        });
}

platform::Routine earnbelt::showAd() {
    co_await platform::WaitForSeconds{1.0f};
    director().SetMenu();
    Gamemanager::instance->MainState->change_state(0);
}

}  // namespace dojo
