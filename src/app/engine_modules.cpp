#include "app/engine_modules.h"

#include "platform/anim/animation_system.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/services/services_module.h"
#include "platform/store/store_module.h"
#include "platform/ui/interface.h"

namespace app {

void add_engine_modules(platform::Scene& scene, platform::KeyValueStore& store) {
    scene.add_module<platform::Input>(scene);
    scene.add_module<platform::Interface>(scene);
    scene.add_module<platform::AnimationSystem>(scene);
    scene.add_module<platform::ServicesModule>(platform::Services::local(scene));
    scene.add_module<platform::StoreModule>(store);
}

}  // namespace app
