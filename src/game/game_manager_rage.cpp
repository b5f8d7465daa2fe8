// Rage mode's looks: the HUD's countdown label, the rage effect object, the hero's body
// material and his glow. The countdown itself runs in the hero's fighter driver.

#include <string>

#include "game/game_manager.h"
#include "game/hud.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/surface_glow.h"

namespace dojo {

namespace {

// The hero burns from within while rage lasts.
constexpr platform::Color kRageGlow{0.45f, 0.12f, 0.0f, 1.0f};
constexpr platform::Color kNoGlow{0.0f, 0.0f, 0.0f, 1.0f};

void set_hero_glow(platform::GameObject& hero, platform::Color colour) {
    if (auto* glow = hero.get_component<platform::SurfaceGlow>()) glow->set_steady(colour);
}

void set_body_material(platform::GameObject& mesh_male, const platform::MaterialRef& material) {
    if (auto* renderer = mesh_male.get_component<platform::MeshRenderer>())
        renderer->set_shared_material(material);
    else
        platform::Log::error(std::string("GameManager: ")
                                 .append(mesh_male.name())
                                 .append(" has no mesh renderer; the hero's look is not changed"));
}

}  // namespace

void GameManager::start_rage_looks() {
    platform::EventLog::write("rage", {{"action", "start"}});
    play_sound(scene(), sounds::kRageStart);
    rage_spawning = true;
    // The label lives on the HUD; the rest of rage mode does not need it.
    if (Hud::instance) Hud::instance->rage_timer_text->game_object().set_active(true);
    rage_effect->set_active(true);
    set_body_material(*hero_mesh, rage_material);
    if (hero_root) set_hero_glow(*hero_root, kRageGlow);
}

void GameManager::stop_rage_looks() {
    platform::EventLog::write("rage", {{"action", "end"}});
    play_sound(scene(), sounds::kRageEnd);
    rage_spawning = false;
    rage_seconds_left = 0.0f;
    if (Hud::instance) {
        platform::Text& timer = *Hud::instance->rage_timer_text;
        timer.text = std::to_string(0);
        timer.game_object().set_active(false);
    }
    rage_effect->set_active(false);
    set_body_material(*hero_mesh, normal_material);
    if (hero_root) set_hero_glow(*hero_root, kNoGlow);
}

}  // namespace dojo
