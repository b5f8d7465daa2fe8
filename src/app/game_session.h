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
class KeyValueStore;
class Scene;
}  // namespace platform

namespace dojo::scene {
struct SceneAssets;
}

namespace app {

/// Called with the one line that says why the save store cannot be used, when it is refused.
using StoreRefusedHandler = std::function<void(const std::string& why)>;

/// One game on a save store, held open for as long as the mode plays: the store is opened and
/// the scene built when it is made, and finish() writes the store out.
class GameSession {
  public:
    /// Opens the store at `save` and builds the game scene for a `width` x `height` screen;
    /// `refused` is told why when the store cannot be used.
    GameSession(const dojo::scene::SceneAssets& assets, const std::filesystem::path& save,
                int width, int height, const StoreRefusedHandler& refused = {},
                std::shared_ptr<platform::AddressOpener> opener = nullptr);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// The scene to play, or null when the session could not start (see exit_code()).
    platform::Scene* scene();
    /// Why the session could not start: 2 when the scene cannot be built or the store is in
    /// use, 1 when the store cannot be opened; 0 when it started.
    int exit_code() const { return exit_code_; }
    /// Ends the session after a play that ended with `play_exit_code`: destroys the scene and
    /// writes the store out; returns the run's exit code (1 when its progress could not all be
    /// written).
    int finish(int play_exit_code);

  private:
    std::filesystem::path save_;
    std::unique_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<platform::Scene> scene_;
    int exit_code_ = 0;
};

/// Builds the game scene for a `width` x `height` screen on the store at `save` and runs
/// `play` on it; returns play's exit code, 2 when the scene cannot be built or the store is in
/// use, 1 when the store cannot be opened (`refused` is told why, and nothing runs) or when
/// the run's progress could not all be written.
int run_game_session(const dojo::scene::SceneAssets& assets, const std::filesystem::path& save,
                     int width, int height, const std::function<int(platform::Scene&)>& play,
                     const StoreRefusedHandler& refused = {},
                     std::shared_ptr<platform::AddressOpener> opener = nullptr);

}  // namespace app
