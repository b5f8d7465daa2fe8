// Rage mode's looks: the HUD's countdown label, the rage effect object and the hero's body
// material. The countdown itself runs in the hero's fighter driver.

#include <string>

#include "game/game_controller.h"
#include "game/gamemanager.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"

namespace dojo {

namespace {

void SetBodyMaterial(platform::GameObject& meshMale, const platform::MaterialRef& material) {
    if (auto* renderer = meshMale.get_component<platform::MeshRenderer>())
        renderer->set_shared_material(material);
    else
        platform::Log::error(std::string("Gamemanager: ")
                                 .append(meshMale.name())
                                 .append(" has no mesh renderer; the hero's look is not changed"));
}

}  // namespace

void Gamemanager::StartVorrMode() {
    platform::EventLog::write("rage", {{"action", "start"}});
    // 1.
    vorrSpawn = true;
    // 2. The label lives on the HUD; the rest of rage mode does not need it.
    if (gameController::instance)
        gameController::instance->vorrTimer->game_object().set_active(true);
    vorrModeGo->set_active(true);
    // 3.
    SetBodyMaterial(*meshMale, vorrmode);
}

void Gamemanager::StopVorrMode() {
    platform::EventLog::write("rage", {{"action", "end"}});
    // 1.
    vorrSpawn = false;
    vorrModeTime = 0.0f;
    // 2.
    if (gameController::instance) {
        platform::Text& timer = *gameController::instance->vorrTimer;
        timer.text = std::to_string(0);
        timer.game_object().set_active(false);
    }
    vorrModeGo->set_active(false);
    // 3.
    SetBodyMaterial(*meshMale, normalmode);
}

}  // namespace dojo
