#pragma once
// One run of the game on a save store, shared by the window and headless modes: the engine
// modules, the screen size and the authored scene are set up, the mode plays, and the store is
// written out at the end.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class AddressOpener;
class Scene;
}  // namespace platform

namespace dojo::scene {
struct SceneAssets;
}

namespace app {

/// Called with the one line that says why the save store cannot be used, when it is refused.
using StoreRefusedHandler = std::function<void(const std::string& why)>;

/// Builds the game scene for a `width` x `height` screen on the store at `save` and runs
/// `play` on it; returns play's exit code, 2 when the scene cannot be built or the store is in
/// use, 1 when the store cannot be opened (`refused` is told why, and nothing runs) or when
/// the run's progress could not all be written.
int run_game_session(const dojo::scene::SceneAssets& assets, const std::filesystem::path& save,
                     int width, int height, const std::function<int(platform::Scene&)>& play,
                     const StoreRefusedHandler& refused = {},
                     std::shared_ptr<platform::AddressOpener> opener = nullptr);

}  // namespace app
