// dojorush: play in a window, run headless, or look after the save store.

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/headless_run.h"
#include "app/output_paths.h"
#include "app/save_path.h"
#include "app/save_tool.h"
#include "app/sound_export.h"
#include "app/window_run.h"
#include "platform/log/log.h"

namespace {

// Returns 2, the code for bad input, so that a check can print its message and leave in one
// statement.
int usage_error(const std::string& what) {
    // The message quotes what was typed, which may hold anything.
    std::cerr << "dojorush: " << platform::printable(what) << " (see dojorush --help)\n";
    return 2;
}

// The longest run --seconds and a script's times may ask for, far beyond any real one; it keeps
// every count of frames well inside a 64-bit integer.
constexpr double kMaxRunSeconds = 1e9;

// A number of seconds from 0 to kMaxRunSeconds.
const CLI::Validator kRunSeconds(
    [](std::string& text) -> std::string {
        char* end = nullptr;
        // strtod also reads "inf" and "nan"; NaN would pass both range comparisons, so isfinite
        // has to reject it. An end pointer still at the start means no number was read, and one
        // short of the terminator means trailing text, as in "5s".
        const double v = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < 0.0 ||
            v > kMaxRunSeconds)
            return "must be a number of seconds from 0 to 1e9";
        // For CLI11 an empty string means the value is accepted; other text is the error to show.
        return "";
    },
    "SECONDS");

// A whole number of at least `least`.
CLI::Validator at_least(long long least) {
    // The bound is captured by value because the validator is used after this call has returned.
    return CLI::Validator(
        [least](std::string& text) -> std::string {
            char* end = nullptr;
            // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE
            // would reject a good number.
            errno = 0;
            const long long v = std::strtoll(text.c_str(), &end, 10);
            // "1.5" stops at the dot and "12x" at the letter, so both are refused. An overflowing
            // number comes back clamped to the largest value, which would pass the lower bound;
            // only ERANGE tells it apart.
            if (end == text.c_str() || *end != '\0' || errno == ERANGE || v < least)
                return "must be at least " + std::to_string(least) + " (a whole number)";
            return "";
        },
        "N");
}

// Declares the options, parses them, then answers the subcommands before any of the checks that
// concern a run. What is left goes to the window or the headless run, each with its own option
// struct. Returns the process exit code, which is 2 for each usage error.
int run(int argc, char** argv) {
    CLI::App cli{
        "Dojo Rush: a sword-fighting game.\n"
        "With no options it plays in a window; --headless runs it with no window."};
    cli.set_help_flag("-h,--help", "Show this help and exit");

    // Plain flags are written straight into this struct even when the window is chosen later; the
    // window branch copies or refuses them.
    app::HeadlessOptions headless;
    bool run_headless = false;
    std::string save;
    std::string script, events;
    std::uint32_t seed = 0;
    std::int64_t frames = 0;
    double seconds = 0.0;

    cli.add_flag("--headless", run_headless, "Run with no window, as fast as the machine allows");
    // The returned pointer is kept because it tests true only when the option was given. That is
    // how an explicit --seed 0 differs from no seed, though the variable holds 0 both ways.
    auto* script_opt = cli.add_option("--script", script,
                                      "Drive the game from a script of timed inputs (JSON lines)");
    auto* seed_opt = cli.add_option("--seed", seed,
                                    "Fix the random generator: the same inputs give the same run");
    std::string assets;
    cli.add_option("--assets", assets,
                   "The data assets folder (default: " + app::default_assets_dir().string() + ")");
    cli.add_option("--save", save,
                   "The save store file (default: " + app::default_save_path().string() + ")");
    auto* events_opt =
        cli.add_option("--events", events, "Write every event as JSON lines to this file");
    std::string record;
    auto* record_opt = cli.add_option(
        "--record", record,
        "Write the session's inputs to this file as a script that replays it headless");
    // Zero is allowed and gives a run that steps no frame.
    auto* frames_opt =
        cli.add_option("--frames", frames, "Run this many frames of 1/60 s")->check(at_least(0));
    auto* seconds_opt =
        cli.add_option("--seconds", seconds, "Run this many simulated seconds")->check(kRunSeconds);
    cli.add_flag("-v,--verbose", headless.verbose, "Also print information lines");
    cli.add_flag("--list-controls", headless.list_controls,
                 "Print every control with its screen, then stop");
    cli.add_flag("--autoplay", headless.autoplay,
                 "A built-in player plays by itself (10 fights unless a length is given)");
    int fights = 0;
    // The lower bound of 1 keeps out 0, which inside the headless run means as many fights as the
    // length allows.
    auto* fights_opt = cli.add_option("--fights", fights, "With --autoplay: stop after N fights")
                           ->check(at_least(1));
    cli.add_flag("--fair", headless.fair,
                 "With --autoplay: act only on what the screen shows, a reaction time late");
    cli.add_flag("--speed", headless.speed,
                 "With --autoplay: report simulated seconds per wall second of each mode");
    bool stats = false;
    cli.add_flag("--stats", stats,
                 "In the window: print the frame's step, render and swap times and draw calls "
                 "once a second");
    // Both set the length of the run, so giving the two together is a parse error.
    frames_opt->excludes(seconds_opt);
    std::string screenshot, size;
    auto* screenshot_opt = cli.add_option(
        "--screenshot", screenshot, "With --headless: draw the last frame offscreen into this PNG");
    std::string audio_out;
    auto* audio_out_opt = cli.add_option(
        "--audio-out", audio_out,
        "With --headless: write the run's sound, mixed on the simulated clock, to this WAV file");
    auto* size_opt = cli.add_option("--size", size,
                                    "Screen size in pixels, WxH (headless default 1920x1080; "
                                    "the window's default 960x540)");

    auto* save_cmd = cli.add_subcommand("save", "Back up, restore or clear the save store as JSON");
    // Exactly one of export, import and reset must follow, so a bare "save" is refused by the
    // parser.
    save_cmd->require_subcommand(1);
    std::string export_file, import_file;
    auto* export_cmd =
        save_cmd->add_subcommand("export", "Write the whole store as one JSON object");
    export_cmd->add_option("FILE", export_file, "Where to write it (- for standard output)")
        ->required();
    auto* import_cmd = save_cmd->add_subcommand("import", "Replace the store with a JSON object");
    import_cmd->add_option("FILE", import_file, "The JSON file (- for standard input)")->required();
    auto* reset_cmd =
        save_cmd->add_subcommand("reset", "Clear the store (a JSON backup is kept beside it)");
    auto* sounds_cmd = cli.add_subcommand(
        "sounds", "Write each of the game's sounds and music pieces to a WAV file, to listen to");
    std::string sounds_folder;
    sounds_cmd->add_option("FOLDER", sounds_folder, "The folder to write them to")->required();
    // --save may come after the subcommand words too.
    for (CLI::App* sub : {save_cmd, export_cmd, import_cmd, reset_cmd}) sub->fallthrough();

    try {
        // Help requests arrive as exceptions too, and their types derive from ParseError. They
        // must be caught before it, or asking for help would be reported as a usage error with
        // code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << cli.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& e) {
        return usage_error(e.what());
    }

    // Exporting sounds needs only the folder, so it is answered before the save path and the
    // console log are set up.
    if (sounds_cmd->parsed()) return app::export_sounds(sounds_folder);

    const std::filesystem::path save_path =
        save.empty() ? app::default_save_path() : std::filesystem::path(save);
    // The save subcommands show information lines even without --verbose; other commands show
    // warnings and errors only.
    auto console = std::make_shared<platform::ConsoleSink>(headless.verbose || save_cmd->parsed()
                                                               ? platform::LogLevel::Info
                                                               : platform::LogLevel::Warning);
    platform::Log::add_sink(console);
    // The note matters only when the default path is in use, and it comes after the sink is added
    // so that it reaches the console.
    if (save.empty())
        if (auto note = app::default_save_path_note(); !note.empty()) platform::Log::warning(note);

    if (save_cmd->parsed()) {
        // The parser has made sure that one of these three was given, so this block returns.
        if (export_cmd->parsed()) return app::save_export(save_path, export_file);
        if (import_cmd->parsed()) return app::save_import(save_path, import_file);
        if (reset_cmd->parsed()) return app::save_reset(save_path);
    }

    int width = 0, height = 0;
    // Width and height stay 0 unless the option was given, so later code tests the option and not
    // the numbers.
    if (*size_opt) {
        char x = 0;
        std::istringstream in(size);
        // Reading the last number up to the end of the text sets eof, so "1080x1920" passes, while
        // "1080x1920px" leaves text behind and fails. The limits are tested after the reads have
        // succeeded.
        if (!(in >> width >> x >> height) || (x != 'x' && x != 'X') || !in.eof() || width < 1 ||
            height < 1 || width > 8192 || height > 8192)
            return usage_error("--size wants WxH in pixels, each 1 to 8192, for example 1080x1920");
    }

    // Checked before anything is opened: an event log is made empty when it opens.
    for (const auto& [option, file] : {std::pair{"--events", std::string(events)},
                                       std::pair{"--screenshot", std::string(screenshot)},
                                       std::pair{"--audio-out", std::string(audio_out)},
                                       std::pair{"--record", std::string(record)}}) {
        // An empty name stands for an option that was not given.
        if (file.empty()) continue;
        if (auto s = app::check_not_the_save(file, save_path, option); !s)
            return usage_error(s.error());
    }
    if (*record_opt) {
        if (headless.list_controls) return usage_error("--record needs a run, not --list-controls");
        // A recording opens empty: it must not be the script it records, nor the event log.
        for (const auto& [option, file] : {std::pair{"--script", std::string(script)},
                                           std::pair{"--events", std::string(events)}})
            if (!file.empty())
                if (auto s = app::check_not_the_same("--record", record, option, file); !s)
                    return usage_error(s.error());
        // Tested here because both kinds of run can record; the other writability checks come
        // later, for the headless run alone.
        if (auto s = app::check_writable(record, "--record"); !s) return usage_error(s.error());
    }
    // The list of controls needs no window: it is the same in both.
    if (headless.list_controls) run_headless = true;

    // Options that only a headless run can honour are refused before the display is looked for, so
    // the user hears about the wrong option first.
    if (!run_headless) {
        if (*screenshot_opt) return usage_error("--screenshot needs --headless");
        if (*audio_out_opt) return usage_error("--audio-out needs --headless");
        if (!app::window_display_available()) {
            std::cerr << "dojorush: no display to open a window on; run it with --headless "
                         "(for example: dojorush --headless --seconds 10)\n";
            return 2;
        }
        app::WindowOptions window;
        window.save = save_path;
        window.assets = assets.empty() ? app::default_assets_dir() : std::filesystem::path(assets);
        // Optional settings are filled in only when given, which leaves the choice of a default to
        // the window run.
        if (*seed_opt) window.seed = seed;
        if (*frames_opt) window.frames = frames;
        // The window run takes its length in frames, so 2.5 s becomes 150. At the limit of 1e9 s
        // the product is 6e10, well within the integer's range.
        if (*seconds_opt) window.frames = std::llround(seconds * 60.0);
        if (*size_opt) {
            window.width = width;
            window.height = height;
        }
        if (*script_opt) window.script = script;
        if (*events_opt) window.events = events;
        if (*record_opt) window.record = record;
        window.autoplay = headless.autoplay;
        window.fair = headless.fair;
        // --fair and --fights change how the built-in player plays, so without it they are refused
        // instead of being silently ignored.
        if (headless.fair && !headless.autoplay) return usage_error("--fair needs --autoplay");
        if (*fights_opt) {
            if (!headless.autoplay) return usage_error("--fights needs --autoplay");
            window.fights = fights;
        }
        if (headless.speed) return usage_error("--speed needs --headless");
        window.stats = stats;
        return app::run_window(window);
    }

    if (stats) return usage_error("--stats is for the window (a headless run draws nothing)");
    // Tried before the run starts, since the picture is written only after the last frame and a
    // bad path would otherwise cost the whole run.
    if (*screenshot_opt)
        if (auto s = app::check_writable(screenshot, "--screenshot"); !s)
            return usage_error(s.error());
    if (*audio_out_opt)
        if (auto s = app::check_writable(audio_out, "--audio-out"); !s)
            return usage_error(s.error());

    headless.save = save_path;
    headless.assets = assets.empty() ? app::default_assets_dir() : std::filesystem::path(assets);
    if (*script_opt) headless.script = script;
    if (*events_opt) headless.events = events;
    if (*record_opt) headless.record = record;
    if (*seed_opt) headless.seed = seed;
    // At most one of frames and seconds is set, as the parser excludes the pair. With neither, the
    // headless run derives its length from the autoplayer or the script.
    if (*frames_opt) headless.frames = frames;
    if (*seconds_opt) headless.seconds = seconds;
    if (*screenshot_opt) headless.screenshot = screenshot;
    if (*audio_out_opt) headless.audio_out = audio_out;
    // Without --size the struct's own 1920x1080 stays in force.
    if (*size_opt) {
        headless.screen_width = width;
        headless.screen_height = height;
    }
    if (*fights_opt) {
        if (!headless.autoplay) return usage_error("--fights needs --autoplay");
        headless.fights = fights;
    }
    if (headless.speed && !headless.autoplay) return usage_error("--speed needs --autoplay");
    if (headless.fair && !headless.autoplay) return usage_error("--fair needs --autoplay");
    return app::run_headless(headless);
}

}  // namespace

// An exception that escapes run ends with code 1, which keeps it apart from the 2 of a usage
// error.
int main(int argc, char** argv) {
    // Anything the run did not handle ends it with one line, not an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dojorush: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "dojorush: unexpected failure\n");
    }
    return 1;
}
