/*
 * Keeps one run's store and scene together from opening to write-out. The constructor opens the
 * store, then fills a new scene, and leaves any failure in exit_code_, which makes scene() return
 * null. finish() takes both down again and settles the exit code. A non-null store_ marks a
 * session still to be finished, which the destructor sees to if nobody else has.
 */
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

GameSession::GameSession(const dojo::scene::SceneAssets& assets, const std::filesystem::path& save,
                         int width, int height, const StoreRefusedHandler& refused,
                         std::shared_ptr<platform::AddressOpener> opener)
    : save_(save) {
    platform::StoreOpening opening = platform::KeyValueStore::open(save);
    if (!opening) {
        platform::Log::error(opening.error);
        if (refused) refused(opening.error);
        exit_code_ = opening.refusal == platform::StoreRefusal::InUse ? 2 : 1;
        // store_ stays null here, so finish() has nothing to write and just returns exit_code_.
        return;
    }
    store_ = std::move(opening.store);
    scene_ = std::make_unique<platform::Scene>();
    platform::Scene& scene = *scene_;
    // The clock holds a reference to the scene, so it must be cleared before the scene is
    // destroyed.
    platform::EventLog::set_clock([&scene] { return scene.time().unscaled_time(); });
    add_engine_modules(scene, *store_, assets.settings, std::move(opener));
    if (auto* input = platform::Input::of(scene))
        if (platform::Status s = input->set_screen_size(width, height); !s)
            platform::Log::error(s.error());
    auto built = dojo::scene::build_game_scene(scene, assets);
    if (!built) {
        platform::Log::error(built.error());
        exit_code_ = 2;
    } else {
        dojo::scene::add_save_banner(scene);
    }
}

GameSession::~GameSession() {
    if (store_) finish(exit_code_);
}

platform::Scene* GameSession::scene() {
    return exit_code_ == 0 ? scene_.get() : nullptr;
}

int GameSession::finish(int play_exit_code) {
    if (!store_) return exit_code_;
    // A failed start outranks the play's code: 2 from the build and 0 from the play give 2. A
    // failed write below turns either into 1.
    int exit_code = exit_code_ != 0 ? exit_code_ : play_exit_code;
    platform::EventLog::set_clock(nullptr);
    // The scene's modules were handed the store by reference, so the scene goes first.
    scene_.reset();
    if (platform::Status s = store_->flush(); !s) {
        platform::Log::error("the save store could not be written: " + s.error());
        exit_code = 1;
    } else if (!store_->persistent()) {
        platform::Log::error("the save store " + save_.string() +
                             " could not be written; nothing of this run is saved");
        exit_code = 1;
    }
    // A later finish(), such as the destructor's, now returns early.
    store_.reset();
    return exit_code;
}

int run_game_session(const dojo::scene::SceneAssets& assets, const std::filesystem::path& save,
                     int width, int height, const std::function<int(platform::Scene&)>& play,
                     const StoreRefusedHandler& refused,
                     std::shared_ptr<platform::AddressOpener> opener) {
    GameSession session(assets, save, width, height, refused, std::move(opener));
    platform::Scene* scene = session.scene();
    if (scene == nullptr) return session.finish(0);
    return session.finish(play(*scene));
}

}  // namespace app
