#include "app/headless_run.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "app/engine_modules.h"
#include "app/script.h"
#include "app/script_player.h"
#include "platform/core/scene.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/services/local_push_service.h"
#include "platform/services/services_module.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/interface.h"
#include "scene/game_settings.h"

namespace app {

namespace {

std::int64_t frames_to_run(const HeadlessOptions& o, const Script* script) {
    if (o.frames) return *o.frames;
    double seconds = kDefaultRunSeconds;
    if (o.seconds)
        seconds = *o.seconds;
    else if (script && script->quit_at() >= 0.0)
        seconds = script->quit_at() + kFrameSeconds;
    else if (script && !script->events().empty())
        seconds = script->events().back().at + 1.0;
    return static_cast<std::int64_t>(std::ceil(seconds / kFrameSeconds - 1e-9));
}

void print_controls(const platform::Scene& scene) {
    auto* ui = scene.module<platform::Interface>();
    const auto controls = ui ? ui->list_controls() : std::vector<platform::ControlInfo>{};
    for (const auto& c : controls)
        std::printf("%s\t%s%s%s\n", c.name.c_str(), c.path.c_str(), c.shown ? "" : "\t(hidden)",
                    c.interactable ? "" : "\t(not interactable)");
    std::printf("%zu controls\n", controls.size());
}

// Runs the frames of the run; returns 1 when a script event could not be carried out.
int play(platform::Scene& scene, const HeadlessOptions& options, const Script* script,
         std::uint32_t seed) {
    ScriptPlayer player(scene, script);
    if (auto* services = scene.module<platform::ServicesModule>())
        if (auto push =
                std::dynamic_pointer_cast<platform::LocalPushService>(services->services().push))
            player.set_push_handler([push](const nlohmann::json& fields) {
                platform::PushMessage m;
                m.from = fields.value("from", std::string("script"));
                m.title = fields.value("title", std::string());
                m.body = fields.value("body", std::string());
                push->inject_message(m);
            });
    const std::int64_t frames = frames_to_run(options, script);
    platform::EventLog::write("run", {{"action", "start"}, {"seed", seed}, {"frames", frames}});
    const auto started = std::chrono::steady_clock::now();
    std::int64_t ran = 0;
    for (; ran < frames && !player.quit_requested(); ++ran) {
        player.before_frame(scene.time().unscaled_time() + kFrameSeconds);
        scene.step(kFrameSeconds);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    platform::EventLog::write("run", {{"action", "end"},
                                      {"frames", ran},
                                      {"wall_seconds", wall},
                                      {"failures", player.failures()}});
    platform::Log::info("ran " + std::to_string(ran) + " frames (" +
                        std::to_string(scene.time().unscaled_time()) + " s simulated) in " +
                        std::to_string(wall) + " s, seed " + std::to_string(seed));
    return player.failures() > 0 ? 1 : 0;
}

}  // namespace

std::filesystem::path default_assets_dir() {
    return DOJO_DEFAULT_ASSETS_DIR;
}

int run_headless(const HeadlessOptions& options) {
    auto settings = dojo::load_game_settings_file(options.assets / "settings.json");
    if (!settings) {
        platform::Log::error(settings.error());
        return 2;
    }
    std::optional<Script> script;
    if (options.script) {
        auto loaded = Script::load(*options.script);
        if (!loaded) {
            platform::Log::error(loaded.error());
            return 2;
        }
        script = std::move(*loaded);
    }
    if (options.events) {
        if (platform::Status s = platform::EventLog::open(*options.events); !s) {
            platform::Log::error(s.error());
            return 2;
        }
    }
    auto error_copy = std::make_shared<platform::EventLogErrorSink>();
    platform::Log::add_sink(error_copy);

    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    platform::Random::global().seed(seed);

    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::open(options.save);
    int exit_code = 0;
    {
        platform::Scene scene;
        platform::EventLog::set_clock([&scene] { return scene.time().unscaled_time(); });
        add_engine_modules(scene, *store, *settings);
        if (options.list_controls)
            print_controls(scene);
        else
            exit_code = play(scene, options, script ? &*script : nullptr, seed);
        platform::EventLog::set_clock(nullptr);
    }
    if (platform::Status s = store->flush(); !s) {
        platform::Log::error("the save store could not be written: " + s.error());
        exit_code = 1;
    }
    platform::Log::remove_sink(error_copy);
    platform::EventLog::close();
    return exit_code;
}

}  // namespace app
