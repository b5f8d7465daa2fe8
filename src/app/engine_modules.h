#pragma once
// The engine parts every run of the game has, in their turn order within a frame.

#include <memory>

namespace platform {
class AddressOpener;
class Scene;
class KeyValueStore;
}  // namespace platform

namespace dojo {
struct GameSettings;
}

namespace app {

/// Adds physics, input, interface (with the renderer's font to measure labels), animation, the
/// blade trails' sampler, the local outside services, the save store (committed at the end of
/// each frame) and the audio module with the game's sounds (playing unheard until given an
/// output). `opener`, when given, opens web addresses in place of the local one that only notes
/// them.
void add_engine_modules(platform::Scene& scene, platform::KeyValueStore& store,
                        const dojo::GameSettings& settings,
                        std::shared_ptr<platform::AddressOpener> opener = nullptr);

}  // namespace app
