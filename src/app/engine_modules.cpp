#include "app/engine_modules.h"

#include "game/sound_library.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_module.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/services/services_module.h"
#include "platform/store/store_module.h"
#include "platform/ui/interface.h"
#include "render/blade_trail_sampler.h"
#include "render/ui/font_text_measure.h"
#include "render/ui/ui_renderer.h"
#include "scene/game_settings.h"

namespace app {

void add_engine_modules(platform::Scene& scene, platform::KeyValueStore& store,
                        const dojo::GameSettings& settings,
                        std::shared_ptr<platform::AddressOpener> opener) {
    scene.time().set_fixed_delta_time(settings.physics_step);
    scene.add_module<platform::Input>(scene);
    auto& ui = scene.add_module<platform::Interface>(scene);
    // Labels shrink to fit with the font they are drawn in, with or without a window.
    if (auto measure = render::FontTextMeasure::load(render::default_font_path()))
        ui.set_text_measure(std::move(*measure));
    else
        platform::Log::error("labels keep their sizes, unmeasured: " + measure.error());
    scene.add_module<platform::AnimationSystem>(scene);
    // After the animation, so that a ragdoll blending back starts from the freshly posed bones.
    scene.add_module<platform::PhysicsWorld>(scene);
    // After the animation too: blade trails follow the blades as they are posed for drawing.
    scene.add_module<render::BladeTrailSampler>(scene);
    platform::LocalAdvertSettings adverts;
    adverts.fail_loads = settings.adverts_fail_loads;
    platform::Services services = platform::Services::local(scene, adverts);
    if (opener) services.opener = std::move(opener);
    scene.add_module<platform::ServicesModule>(std::move(services));
    scene.add_module<platform::StoreModule>(store);
    // Sound plays on the scene's clock; where it goes (a device, a file, nowhere) is the run's
    // choice.
    dojo::add_game_clips(scene.add_module<platform::AudioModule>(scene).mixer());
}

}  // namespace app
