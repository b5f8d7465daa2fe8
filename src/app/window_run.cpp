/*
 * Runs the game in an SDL window, one frame at a time. run_window() makes a WindowRun, whose
 * open() sets up assets, inputs, video, window, renderer and session, each step needing the ones
 * before it, and then hands it to drive_frames(). A frame goes to WindowPlay, which gathers input,
 * steps the scene and draws it, or to MessageScreen when the session gave a reason instead of a
 * scene. Both borrow the window, options and renderer that WindowRun owns, so they have to go
 * first.
 */
#include "app/window_run.h"

#include <SDL.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/autoplayer.h"
#include "app/frame_driver.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "app/run_inputs.h"
#include "app/script_player.h"
#include "app/sdl_input.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/services/system_address_opener.h"
#include "platform/ui/interface.h"
#include "render/frame_renderer.h"
#include "scene/save_banner.h"
#include "scene/scene_assets.h"

namespace app {

namespace {

// SDL's video subsystem for the life of a run.
struct SdlVideo {
    // SDL counts the starts of a subsystem, and only a start that worked may be matched by a quit.
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    ~SdlVideo() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// The context is deleted before the window it was made for. Either may be null, so a window that
// was only half opened is cleaned up too.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~GlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
};

// An OpenGL ES 3.0 window, multisampled when the driver offers it.
bool open_window(GlWindow& w, int width, int height) {
    // SDL reads these attributes when it creates the window, so a second try needs a new window
    // and not just a new context. The first round asks for 4 samples a pixel, the second for none.
    for (int samples : {4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        w.window = SDL_CreateWindow(
            "Dojo Rush", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (w.window) w.context = SDL_GL_CreateContext(w.window);
        if (w.context) return true;
        // Leaves both pointers null when the last round fails too, so the destructor has nothing
        // to destroy twice.
        if (w.window) SDL_DestroyWindow(w.window);
        w.window = nullptr;
    }
    return false;
}

// The size in pixels, at least 1 by 1 so that nothing downstream gets an empty screen. On a
// high-DPI display a window of 960 by 540 units may have 1920 by 1080 pixels here.
platform::Vec2 drawable_size(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w < 1 ? 1 : w), static_cast<float>(h < 1 ? 1 : h)};
}

// The size in screen units, the ones SDL gives mouse positions in; input needs both sizes to get
// from one to the other.
platform::Vec2 window_size(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// F11, or Alt with Enter: the window's own keys, never handed to the game.
bool is_fullscreen_toggle(const SDL_Event& event) {
    // Releases match as well as presses, so the game does not see F11 let go without having seen
    // it pressed.
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    return key == SDLK_F11 ||
           ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT));
}

void toggle_fullscreen(SDL_Window* window) {
    // The desktop flag includes the bit of plain fullscreen, so either mode counts as full and is
    // switched back to a window.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        platform::Log::warning(std::string("fullscreen could not be switched: ") + SDL_GetError());
}

// What the frames of the last second cost, printed once a second with --stats.
class FrameCosts {
  public:
    void add(double step_ms, double render_ms, double swap_ms, int draw_calls) {
        step_ += step_ms;
        render_ += render_ms;
        swap_ += swap_ms;
        draw_calls_ += draw_calls;
        ++frames_;
    }
    // Prints and starts over once a second of wall time has gone by.
    void report_each_second(double now_seconds) {
        // The frame count is also the divisor below, so a report without frames must not get past
        // here.
        if (frames_ == 0 || now_seconds - since_ < 1.0) return;
        // Sums become averages: 60 frames that took 120 ms to step print as 2.00 ms.
        const double n = frames_;
        std::printf("frames %d, step %.2f ms, render %.2f ms, swap %.2f ms, %.1f draw calls\n",
                    frames_, step_ / n, render_ / n, swap_ / n, draw_calls_ / n);
        std::fflush(stdout);
        *this = FrameCosts{};
        // Has to follow the reset, which sets the start of the period back to 0.
        since_ = now_seconds;
    }

  private:
    double step_ = 0.0, render_ = 0.0, swap_ = 0.0, draw_calls_ = 0.0, since_ = 0.0;
    int frames_ = 0;
};

// The counter starts at an arbitrary point, so only the difference between two readings means
// anything.
double seconds_now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The frames of one game in a window: each polls the window's events, plays the script's and
// the built-in player's inputs, steps the scene one fixed step and draws it.
class WindowPlay {
  public:
    WindowPlay(SDL_Window* window, platform::Scene& scene, const WindowOptions& options,
               render::FrameRenderer& renderer, const Script* script)
        : window_(window),
          scene_(scene),
          options_(options),
          renderer_(renderer),
          player_(scene, script) {
        player_.push_to_local_service();
        // Left null without autoplay; each use below checks for that.
        if (options.autoplay)
            autoplayer_ = std::make_unique<Autoplayer>(scene, options.fights, options.fair);
        platform::EventLog::write("run", {{"action", "start"}, {"window", true}});
    }

    // False, with nothing done, once the window closes, the script quits or the frame limit is
    // reached.
    bool frame() {
        // With a limit of 3, the calls that find the count at 0, 1 and 2 run a frame and the next
        // one returns false. A limit of 0 never applies.
        if (options_.frames != 0 && frame_ >= options_.frames) return false;
        SDL_Event event;
        bool quit = false;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) quit = true;
            if (is_fullscreen_toggle(event)) {
                // Repeats are passed over, or holding the key down would flip the mode again and
                // again.
                if (event.type == SDL_KEYDOWN && !event.key.repeat) toggle_fullscreen(window_);
                continue;
            }
            // Both sizes are read anew for each event, since a toggle or resize earlier in the
            // queue may have changed them.
            input_.handle_event(event, scene_, drawable_size(window_), window_size(window_));
        }
        if (quit || player_.quit_requested() || (autoplayer_ && autoplayer_->finished()))
            return false;
        // The script gets the clock as it will stand after the coming step. The recorder stamps
        // its lines with the clock at the end of a frame, so a recorded line falls due in the
        // frame it came from.
        player_.before_frame(scene_.time().unscaled_time() + kFrameSeconds);
        if (autoplayer_) autoplayer_->before_frame();
        input_.before_frame(scene_);
        // Fixed step: one frame of game time per shown frame, as in a headless run.
        const double stepped = seconds_now();
        // Outside input has to be in before this call: SessionRecorder leaves out whatever arrives
        // while the scene is stepping.
        scene_.step(kFrameSeconds);
        const platform::Vec2 size = drawable_size(window_);
        // Framebuffer 0 is the window's own; without this a target left bound by other drawing
        // would stay bound.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const double rendered = seconds_now();
        renderer_.render(scene_, static_cast<int>(size.x), static_cast<int>(size.y));
        const double swapped = seconds_now();
        SDL_GL_SwapWindow(window_);
        if (options_.stats) {
            const double done = seconds_now();
            // Each difference is in seconds and becomes milliseconds, 0.002 giving 2. With vsync
            // the swap may include waiting for the display, so a long swap alone does not mean a
            // heavy frame.
            costs_.add((rendered - stepped) * 1e3, (swapped - rendered) * 1e3,
                       (done - swapped) * 1e3, renderer_.stats().draw_calls);
            costs_.report_each_second(done);
        }
        ++frame_;
        return true;
    }

    // Returns 1 when a script event could not be carried out.
    int finish() {
        platform::EventLog::write(
            "run", {{"action", "end"}, {"frames", frame_}, {"failures", player_.failures()}});
        if (autoplayer_) std::printf("%s\n", autoplayer_->summary().c_str());
        return player_.failures() > 0 ? 1 : 0;
    }

  private:
    SDL_Window* window_;
    platform::Scene& scene_;
    // Refers to the copy inside WindowRun, which outlives this object.
    const WindowOptions& options_;
    render::FrameRenderer& renderer_;
    SdlInput input_;
    ScriptPlayer player_;
    std::unique_ptr<Autoplayer> autoplayer_;
    FrameCosts costs_;
    std::int64_t frame_ = 0;
};

// Shows why the game cannot start until the player closes the window (or the frame limit).
class MessageScreen {
  public:
    MessageScreen(SDL_Window* window, const WindowOptions& options, render::FrameRenderer& renderer,
                  const std::string& message)
        : window_(window), options_(options), renderer_(renderer) {
        // The session had no scene to give, so the message gets one of its own, with input and
        // interface but no game.
        scene_.add_module<platform::Input>(scene_);
        scene_.add_module<platform::Interface>(scene_);
        const platform::Vec2 size = drawable_size(window);
        if (auto* input = platform::Input::of(scene_))
            input->set_screen_size(static_cast<int>(size.x), static_cast<int>(size.y));
        dojo::scene::add_message_screen(scene_, message);
    }

    bool frame() {
        if (options_.frames != 0 && frame_ >= options_.frames) return false;
        SDL_Event event;
        bool quit = false;
        // Everything but a quit is thrown away here, so the fullscreen keys do nothing on this
        // screen.
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) quit = true;
        if (quit) return false;
        const platform::Vec2 now = drawable_size(window_);
        // Window events do not reach the scene on this screen, so the size is set every frame to
        // follow a resize.
        if (auto* input = platform::Input::of(scene_))
            input->set_screen_size(static_cast<int>(now.x), static_cast<int>(now.y));
        scene_.step(kFrameSeconds);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer_.render(scene_, static_cast<int>(now.x), static_cast<int>(now.y));
        SDL_GL_SwapWindow(window_);
#ifndef __EMSCRIPTEN__
        SDL_Delay(30);  // nothing moves: no need for sixty frames a second
#endif
        ++frame_;
        return true;
    }

  private:
    SDL_Window* window_;
    const WindowOptions& options_;
    render::FrameRenderer& renderer_;
    platform::Scene scene_;
    std::int64_t frame_ = 0;
};

// The scene's mix goes to the sound device; without one the game plays on, silently.
void start_sound_output(platform::Scene& scene) {
    auto* audio = platform::AudioModule::of(scene);
    if (audio == nullptr) return;
    // The device is opened at the mixer's own rate. A failure is logged as information and leaves
    // the exit code alone.
    auto device = platform::SdlAudioOutput::open(audio->mixer().sample_rate());
    if (!device) {
        platform::Log::info("audio: no output device (" + device.error() + "); playing silently");
        return;
    }
    audio->set_output(std::move(*device));
}

}  // namespace

bool window_display_available() {
    // With no desktop session SDL falls back to its offscreen driver, which would "open" a
    // window nobody sees; only an explicit SDL_VIDEODRIVER asks for such a driver.
    const bool requested = std::getenv("SDL_VIDEODRIVER") != nullptr;
    // With neither a desktop nor a driver asked for, the answer is no without starting SDL.
    if (!requested && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    SdlVideo video;
    if (!video.ok || SDL_GetNumVideoDisplays() < 1) return false;
    // SDL returns null when no driver is running, and a std::string must not be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A driver asked for by name counts whatever it is, once it has started and reports a display:
    // dummy gives true when requested and false when SDL picked it by itself.
    return requested || (driver != "offscreen" && driver != "dummy" && driver != "evdev");
}

namespace {

// Everything a game in a window holds, made in this order by open() and torn down in reverse.
class WindowRun final : public FramedRun {
  public:
    // The options are copied because the run is handed on to drive_frames(), while the screens
    // keep references to them.
    explicit WindowRun(const WindowOptions& options) : options_(options) {}

    // Returns -1 when the frames can start, else the exit code of a run that cannot.
    int open() {
        // Assets and input files come before SDL, so a bad path ends the run without a window
        // flashing up.
        auto assets = dojo::scene::load_scene_assets(options_.assets);
        if (!assets) {
            platform::Log::error(assets.error());
            return 2;
        }
        assets_ = std::move(*assets);
        if (platform::Status s = inputs_.open(options_.script, options_.events, options_.record);
            !s) {
            platform::Log::error(s.error());
            return 2;
        }
        video_ = std::make_unique<SdlVideo>();
        if (!video_->ok) {
            platform::Log::error(std::string("no display to open a window on: ") + SDL_GetError());
            return kNoDisplayExitCode;
        }
        if (!open_window(window_, options_.width, options_.height)) {
            platform::Log::error(std::string("no OpenGL ES 3 window: ") + SDL_GetError());
            return kNoDisplayExitCode;
        }
        // Vsync is wanted but not required; without it the run goes on.
        if (SDL_GL_SetSwapInterval(1) != 0)
            platform::Log::info(std::string("no vsync: ") + SDL_GetError());

        renderer_ = std::make_unique<render::FrameRenderer>();
        // Comes after open_window(), which leaves the new GL context current for the renderer to
        // use.
        if (platform::Status s = renderer_->init(); !s) {
            platform::Log::error("the renderer cannot start: " + s.error());
            return 1;
        }

        // Drawn once and kept, so the recording's heading can name the very seed the generator
        // got. Seeding comes before the session is made, so random numbers drawn while it is set
        // up follow the seed too.
        const std::uint32_t seed = options_.seed ? *options_.seed : std::random_device{}();
        platform::Random::global().seed(seed);
        const platform::Vec2 size = drawable_size(window_.window);
        std::string refusal;
        session_ = std::make_unique<GameSession>(
            *assets_, options_.save, static_cast<int>(size.x), static_cast<int>(size.y),
            [&](const std::string& why) { refusal = why; },
            std::make_shared<platform::SystemAddressOpener>());
        platform::Scene* scene = session_->scene();
        // Without a scene, a reason leads to the message screen and frames still run; with no
        // reason the run ends here, with the code the session makes of 0.
        if (scene == nullptr) {
            if (refusal.empty()) return session_->finish(0);
            message_ =
                std::make_unique<MessageScreen>(window_.window, options_, *renderer_, refusal);
            return -1;
        }
        start_sound_output(*scene);
        // Started before WindowPlay exists, so the recorder is in place before the script or the
        // built-in player can act.
        inputs_.start_recording(*scene, seed);
        play_ = std::make_unique<WindowPlay>(window_.window, *scene, options_, *renderer_,
                                             inputs_.script());
        return -1;
    }

    // Whenever open() returns -1 it has made exactly one of the two.
    bool frame() override { return message_ ? message_->frame() : play_->frame(); }

    int finish() override {
        if (message_) {
            message_.reset();
            return session_->finish(0);
        }
        // The play's result passes through finish_recording() while the scene still exists, as the
        // recorder needs its clock for the quit line. The play is then dropped before the session
        // ends, because it refers to the session's scene.
        const int played = inputs_.finish_recording(play_->finish());
        play_.reset();
        return session_->finish(played);
    }

    platform::Status copy_recording(const std::filesystem::path& to) override {
        return inputs_.copy_recording(to);
    }

  private:
    // The order of these members matters, as they are destroyed from the bottom up: the play
    // before the session whose scene it uses, the renderer before the window that holds its GL
    // context, and the window before SDL's video.
    WindowOptions options_;
    std::optional<dojo::scene::SceneAssets> assets_;
    RunInputs inputs_;
    std::unique_ptr<SdlVideo> video_;
    GlWindow window_;
    std::unique_ptr<render::FrameRenderer> renderer_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<WindowPlay> play_;
    std::unique_ptr<MessageScreen> message_;
};

}  // namespace

// A code of 0 or more from open() ends the run at once. Otherwise ownership passes to
// drive_frames(), and the run must not be touched here again.
int run_window(const WindowOptions& options) {
    auto run = std::make_unique<WindowRun>(options);
    if (const int exit_code = run->open(); exit_code >= 0) return exit_code;
    return drive_frames(std::move(run));
}

}  // namespace app
