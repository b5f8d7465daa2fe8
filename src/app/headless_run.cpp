/*
 * Plays the game without a window, stepping the scene a fixed 1/60 s at a time until the frame
 * count, a script's quit or the autoplayer ends the run. Assets and inputs are opened before the
 * session is built, so bad input ends with code 2 before any frame. In each frame the script
 * player acts first, the autoplayer second and the scene steps last, so the step sees the input of
 * both. After the frames the recording is finished, then the sound, then the screenshot; a failure
 * in one of these gives code 1 but does not skip the next.
 */
#include "app/headless_run.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "app/autoplayer.h"
#include "app/game_session.h"
#include "app/run_inputs.h"
#include "app/script.h"
#include "app/script_player.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/wav_file.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/screen_state_machine.h"
#include "platform/input/input.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/ui/interface.h"
#include "render/screenshot.h"
#include "scene/scene_assets.h"

namespace app {

namespace {

// Fights the autoplayer is to play: 0 = as many as the run's length allows.
int fights_to_play(const HeadlessOptions& o) {
    // An explicit count holds even beside a length, and the run then ends at whichever comes
    // first: 3 fights with 60 seconds stops after 3 fights or 3600 frames.
    if (o.fights) return *o.fights;
    return (o.frames || o.seconds) ? 0 : kDefaultAutoplayFights;
}

// The first rule that applies wins: frames, seconds, autoplay, the script's quit, its last event,
// the default. Autoplay with no count gives 10 * 600 = 6000 s, or 360000 frames. The 0 that stands
// for open-ended fights cannot reach that product, because it needs a length, which is handled
// earlier.
std::int64_t frames_to_run(const HeadlessOptions& o, const Script* script) {
    if (o.frames) return *o.frames;
    double seconds = kDefaultRunSeconds;
    // A quit time gets one frame more so that the frame reaching it is inside the count. Without a
    // quit line the run goes on for 1 s after the last event, which relies on the events being in
    // time order.
    if (o.seconds)
        seconds = *o.seconds;
    else if (o.autoplay)
        seconds = fights_to_play(o) * kAutoplaySecondsPerFight;
    else if (script && script->quit_at() >= 0.0)
        seconds = script->quit_at() + kFrameSeconds;
    else if (script && !script->events().empty())
        seconds = script->events().back().at + 1.0;
    // Rounds up so that a part of a frame still runs, while the 1e-9 keeps rounding noise just
    // above a whole number from adding a frame. 10 s gives about 599.99997, since the float frame
    // length is a little over 1/60, and becomes 600.
    return static_cast<std::int64_t>(std::ceil(seconds / kFrameSeconds - 1e-9));
}

// "screen N Name" for a control inside a state of a screen state machine, else its path.
std::string control_location(const platform::ControlInfo& control) {
    // Climbs from the control towards the root, so the innermost state machine wins. The number is
    // the position, from 0, of the machine's child that holds the control.
    for (const platform::GameObject* o = control.object; o && o->parent(); o = o->parent()) {
        const platform::GameObject& parent = *o->parent();
        if (!parent.get_component<platform::ScreenStateMachine>()) continue;
        for (std::size_t i = 0; i < parent.child_count(); ++i)
            if (&parent.child(i) == o) return "screen " + std::to_string(i) + " " + o->name();
    }
    return control.path;
}

void print_controls(const platform::Scene& scene) {
    auto* ui = scene.module<platform::Interface>();
    // A scene without an interface gives an empty list, and the output is then just "0 controls".
    const auto controls = ui ? ui->list_controls() : std::vector<platform::ControlInfo>{};
    for (const auto& c : controls)
        std::printf("%s\t%s%s\n", c.name.c_str(), control_location(c).c_str(),
                    c.shown ? "" : "\t(hidden)");
    std::printf("%zu controls\n", controls.size());
}

// Runs the frames of the run; returns 1 when a script event could not be carried out.
int play_headless(platform::Scene& scene, const HeadlessOptions& options, const Script* script,
                  std::uint32_t seed) {
    ScriptPlayer player(scene, script);
    player.push_to_local_service();
    std::unique_ptr<Autoplayer> autoplayer;
    if (options.autoplay)
        autoplayer = std::make_unique<Autoplayer>(scene, fights_to_play(options), options.fair);
    const std::int64_t frames = frames_to_run(options, script);
    platform::EventLog::write("run", {{"action", "start"}, {"seed", seed}, {"frames", frames}});
    const auto started = std::chrono::steady_clock::now();
    std::int64_t ran = 0;
    // The quit is looked at between frames, so a frame in which it is asked for is still stepped
    // to its end and counted.
    for (; ran < frames && !player.quit_requested(); ++ran) {
        if (autoplayer && autoplayer->finished()) break;
        // The player gets the time the clock will show after this step, so an event is delivered
        // in the frame that reaches it. With the clock at 2.0 s it is given about 2.0167.
        player.before_frame(scene.time().unscaled_time() + kFrameSeconds);
        if (autoplayer) autoplayer->before_frame();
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
    int exit_code = player.failures() > 0 ? 1 : 0;
    if (autoplayer) {
        std::printf("%s; %.0f simulated seconds in %.2f s\n", autoplayer->summary().c_str(),
                    scene.time().unscaled_time(), wall);
        if (options.speed) std::printf("%s", autoplayer->speed_report().c_str());
        const int wanted = fights_to_play(options);
        // An open-ended run (0 wanted) cannot fall short. With 5 fights wanted and the frames used
        // up after 2, the run counts as failed.
        if (wanted > 0 && !autoplayer->finished()) {
            platform::Log::error("the autoplayer played " +
                                 std::to_string(autoplayer->records().size()) + " of " +
                                 std::to_string(wanted) + " fights before the run's end");
            exit_code = 1;
        }
    }
    return exit_code;
}

}  // namespace

std::filesystem::path default_assets_dir() {
    return DOJO_DEFAULT_ASSETS_DIR;
}

int run_headless(const HeadlessOptions& options) {
    auto assets = dojo::scene::load_scene_assets(options.assets);
    if (!assets) {
        platform::Log::error(assets.error());
        return 2;
    }
    // Declared outside the session callback so that the script, the recorder and the event log
    // outlive the scene that uses them.
    RunInputs inputs;
    if (platform::Status s = inputs.open(options.script, options.events, options.record); !s) {
        platform::Log::error(s.error());
        return 2;
    }

    // A seed drawn here is still logged and handed to the recording, so an unseeded run can be
    // repeated too.
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    // Seeded before the session is built, so random draws made during its start-up follow the seed
    // as well.
    platform::Random::global().seed(seed);

    const int exit_code = run_game_session(
        *assets, options.save, options.screen_width, options.screen_height,
        [&](platform::Scene& scene) {
            if (options.list_controls) {
                scene.step(kFrameSeconds);  // start-up opens the main menu
                print_controls(scene);
                return 0;
            }
            auto* audio = platform::AudioModule::of(scene);
            // The WAV file takes the mixer's own sample rate, and it is set before the first frame
            // so that the sound starts with the run.
            if (options.audio_out && audio) {
                auto wav =
                    platform::WavFileOutput::open(*options.audio_out, audio->mixer().sample_rate());
                if (!wav) {
                    platform::Log::error(wav.error());
                    return 2;
                }
                audio->set_output(std::move(*wav));
            }
            inputs.start_recording(scene, seed);
            // The run's code passes through finish_recording, which turns 0 into 1 on a write
            // failure and leaves any other code alone.
            int code =
                inputs.finish_recording(play_headless(scene, options, inputs.script(), seed));
            if (audio)
                if (platform::Status s = audio->finish_output(); !s) {
                    platform::Log::error(s.error());
                    code = 1;
                }
            // The screen as the run left it: a script's "size" lines may have changed it.
            const platform::Input* input = platform::Input::of(scene);
            const int width = input ? input->screen_width() : options.screen_width;
            const int height = input ? input->screen_height() : options.screen_height;
            if (options.screenshot)
                if (platform::Status s =
                        render::write_screenshot(scene, *options.screenshot, width, height);
                    !s) {
                    platform::Log::error(s.error());
                    code = 1;
                }
            return code;
        });
    return exit_code;
}

}  // namespace app
