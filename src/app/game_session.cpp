#include "app/game_session.h"

#include <memory>

#include "app/engine_modules.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "scene/game_scene.h"
#include "scene/save_banner.h"
#include "scene/scene_assets.h"

namespace app {

int run_game_session(const dojo::scene::SceneAssets& assets, const std::filesystem::path& save,
                     int width, int height, const std::function<int(platform::Scene&)>& play,
                     const StoreRefusedHandler& refused,
                     std::shared_ptr<platform::AddressOpener> opener) {
    platform::StoreOpening opening = platform::KeyValueStore::open(save);
    if (!opening) {
        platform::Log::error(opening.error);
        if (refused) refused(opening.error);
        return opening.refusal == platform::StoreRefusal::InUse ? 2 : 1;
    }
    std::unique_ptr<platform::KeyValueStore> store = std::move(opening.store);
    int exit_code = 0;
    {
        platform::Scene scene;
        platform::EventLog::set_clock([&scene] { return scene.time().unscaled_time(); });
        add_engine_modules(scene, *store, assets.settings, std::move(opener));
        if (auto* input = platform::Input::of(scene))
            if (platform::Status s = input->set_screen_size(width, height); !s)
                platform::Log::error(s.error());
        auto built = dojo::scene::build_game_scene(scene, assets);
        if (!built) {
            platform::Log::error(built.error());
            exit_code = 2;
        } else {
            dojo::scene::add_save_banner(scene);
            exit_code = play(scene);
        }
        platform::EventLog::set_clock(nullptr);
    }
    if (platform::Status s = store->flush(); !s) {
        platform::Log::error("the save store could not be written: " + s.error());
        exit_code = 1;
    } else if (!store->persistent()) {
        platform::Log::error("the save store " + save.string() +
                             " could not be written; nothing of this run is saved");
        exit_code = 1;
    }
    return exit_code;
}

}  // namespace app
