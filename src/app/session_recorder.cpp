/*
 * Turns what the input, interface and push callbacks report into script text in two stages:
 * attach() hooks them up so that each event is formatted and queued, and the end of the frame
 * stamps the queue with the scene's clock and writes it out. The scene pointer, the file handle
 * and the first write error are shared by all of it: once finish() has cleared the scene nothing
 * more is queued, and once a write has failed nothing more is written. The order is open(),
 * attach(), the frames with copies in between as wanted, then finish().
 */
#include "app/session_recorder.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "app/script.h"
#include "platform/core/scene.h"
#include "platform/core/scene_module.h"
#include "platform/input/input.h"
#include "platform/input/key.h"
#include "platform/log/log.h"
#include "platform/services/push_service.h"
#include "platform/services/services_module.h"
#include "platform/ui/interface.h"

namespace app {

namespace {

using platform::InputEvent;

// The shortest decimal that reads back as exactly `v`: the replay must see the very number the
// session saw, or a touch lands a hair elsewhere and the run drifts apart.
std::string exact_number(double v) {
    char text[40];
    // Seventeen significant digits bring any finite double back, so the loop ends on a right text
    // even when no shorter one matches; 0.1 already stops at one digit.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        if (std::strtod(text, nullptr) == v) break;
    }
    return text;
}

// The same for a float, read back as the script reader does: as a double, then a float.
std::string exact_number(float v) {
    char text[40];
    // Whole pixels, as a mouse gives them, read best without an exponent.
    if (v == std::trunc(v) && std::abs(v) < 1e7f) {
        // For 540 the loop below would stop at two digits with 5.4e+02, which reads back equal;
        // this prints 540.
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(v));
        return text;
    }
    // Nine significant digits are enough to tell any finite float from its neighbours.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (static_cast<float>(std::strtod(text, nullptr)) == v) break;
    }
    return text;
}

// dump() adds the surrounding quotes and the escapes. With the replace handler, bytes that are not
// valid UTF-8 become the replacement character; the default handler would throw from inside an
// observer.
std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// add_input() asks this only for down, move and up; it writes a cancel itself, without a position.
const char* touch_action(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::TouchDown:
            return "down";
        case InputEvent::Kind::TouchMove:
            return "move";
        case InputEvent::Kind::TouchUp:
            return "up";
        default:
            return "cancel";
    }
}

}  // namespace

// Tells the recorder when each frame has ended: modules end the frame last, after every hook.
class SessionRecorder::FrameEnd : public platform::SceneModule {
  public:
    explicit FrameEnd(SessionRecorder* recorder) : recorder_(recorder) {}
    void end_frame() override {
        if (recorder_) recorder_->frame_ended();
    }
    // finish() leaves the module in the scene, so it clears this pointer instead; later frames
    // then end without reaching a recorder that may be gone.
    void let_go() { recorder_ = nullptr; }

  private:
    SessionRecorder* recorder_;
};

platform::Result<std::unique_ptr<SessionRecorder>> SessionRecorder::open(
    const std::filesystem::path& file) {
    using R = platform::Result<std::unique_ptr<SessionRecorder>>;
    // A path that cannot be examined counts as no folder and goes on to fopen(), whose errno then
    // gives the reason.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return R::fail("--record " + file.string() + " is a folder");
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f)
        return R::fail("--record " + file.string() + " cannot be written (" + std::strerror(errno) +
                       ")");
    // The constructor is private, out of reach of make_unique, hence the plain new. From here on
    // the recorder owns the open file.
    return R::ok(std::unique_ptr<SessionRecorder>(new SessionRecorder(f, file)));
}

SessionRecorder::SessionRecorder(std::FILE* file, std::filesystem::path path)
    : file_(file), path_(std::move(path)) {}

SessionRecorder::~SessionRecorder() {
    if (file_) std::fclose(file_);
}

void SessionRecorder::attach(platform::Scene& scene, std::uint32_t seed) {
    scene_ = &scene;
    auto* input = platform::Input::of(scene);
    const int width = input ? input->screen_width() : 0;
    const int height = input ? input->screen_height() : 0;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Without an Input module the heading says 0x0 and the size line after it is left out.
    write("# dojorush session, seed " + std::to_string(seed) + ", screen " + size +
          ". Replay it on the save as it was when the session started:\n"
          "#   dojorush --headless --seed " +
          std::to_string(seed) + " --size " + size + " --script <this file>\n");
    if (input) {
        write("{\"at\": " + exact_number(scene.time().unscaled_time()) + ", \"size\": [" +
              std::to_string(width) + ", " + std::to_string(height) + "]}\n");
        // The observers and the push subscription capture this recorder, so finish() has to take
        // them off before it goes.
        input->set_feed_observer([this](const InputEvent& e) { add_input(e); });
    }
    if (auto* ui = platform::Interface::of(scene))
        ui->set_press_observer([this](std::string_view control) {
            add("\"press\": " + quoted(std::string(control)));
        });
    // With no push service push_subscription_ stays 0, which finish() reads as nothing to undo.
    if (auto* services = scene.module<platform::ServicesModule>())
        if (const auto& push = services->services().push)
            push_subscription_ = push->subscribe_message([this](const platform::PushMessage& m) {
                add("\"push\": {\"from\": " + quoted(m.from) + ", \"title\": " + quoted(m.title) +
                    ", \"body\": " + quoted(m.body) + "}");
            });
    frame_end_ = &scene.add_module<FrameEnd>(this);
    // Puts the heading and the starting size on file even if the run dies in its first frame.
    flush();
}

void SessionRecorder::add(std::string fields) {
    if (!scene_ || scene_->stepping()) return;
    // The line is kept without its time, because the clock it must carry is the one at the end of
    // the frame.
    pending_.push_back(std::move(fields));
}

void SessionRecorder::add_input(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::TouchDown:
        case InputEvent::Kind::TouchMove:
        case InputEvent::Kind::TouchUp: {
            // JSON has no NaN, and a script keeps touches within reach of the screen.
            if (!(std::abs(e.position.x) <= kMaxScriptPixels) ||
                !(std::abs(e.position.y) <= kMaxScriptPixels)) {
                // Logged once per recorder, since a stray touch can move many times. The test
                // above is a negated comparison so that NaN, which compares false with everything,
                // ends up here too.
                if (!unrecordable_reported_)
                    platform::Log::error("--record " + path_.string() +
                                         ": a touch far off the screen cannot be recorded; "
                                         "the replay will miss it");
                unrecordable_reported_ = true;
                return;
            }
            add("\"touch\": \"" + std::string(touch_action(e.kind)) +
                "\", \"id\": " + std::to_string(e.id) + ", \"pixels\": [" +
                exact_number(e.position.x) + ", " + exact_number(e.position.y) + "]");
            return;
        }
        // Written by id alone, so it skips the range check: a touch that strayed too far can still
        // be ended in the script.
        case InputEvent::Kind::TouchCancel:
            add("\"touch\": \"cancel\", \"id\": " + std::to_string(e.id));
            return;
        case InputEvent::Kind::Key:
            add("\"key\": " +
                quoted(std::string(platform::key_name(static_cast<platform::Key>(e.id)))) +
                ", \"down\": " + (e.down ? "true" : "false"));
            return;
        case InputEvent::Kind::Button:
            add("\"button\": " + quoted(e.name) + ", \"down\": " + (e.down ? "true" : "false"));
            return;
        case InputEvent::Kind::Focus:
            add(std::string("\"focus\": ") + (e.down ? "\"gained\"" : "\"lost\""));
            return;
        // The new width and height travel in the position; the casts drop any fraction.
        case InputEvent::Kind::ScreenSize:
            add("\"size\": [" + std::to_string(static_cast<int>(e.position.x)) + ", " +
                std::to_string(static_cast<int>(e.position.y)) + "]");
            return;
    }
}

void SessionRecorder::frame_ended() {
    if (pending_.empty() || !scene_) return;
    // All lines of a frame share one stamp and keep the order they arrived in: two touches in a
    // frame that ends at 0.5 both begin with "at": 0.5.
    const std::string at = "{\"at\": " + exact_number(scene_->time().unscaled_time()) + ", ";
    std::string lines;
    for (const std::string& fields : pending_) lines += at + fields + "}\n";
    pending_.clear();
    write(lines);
    flush();
}

void SessionRecorder::write(const std::string& text) {
    // Stopping at the first failure keeps later lines from following a gap, and keeps the earliest
    // reason for finish().
    if (!file_ || !write_error_.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        write_error_ = std::strerror(errno);
}

void SessionRecorder::flush() {
    // stdio buffers the text, so a full disk may show up here rather than in write().
    if (file_ && write_error_.empty() && std::fflush(file_) != 0)
        write_error_ = std::strerror(errno);
}

// Needs a scene; both callers check for one first.
std::string SessionRecorder::quit_line() const {
    return "{\"at\": " + exact_number(scene_->time().unscaled_time()) + ", \"quit\": true}\n";
}

platform::Status SessionRecorder::write_copy(const std::filesystem::path& to) {
    const auto fail = [&](const std::string& why) {
        return platform::Status::fail("the copy of --record " + path_.string() + " to " +
                                      to.string() + " " + why);
    };
    if (!scene_) return fail("cannot be made: the recording has ended");
    std::error_code ec;
    // Compares the files themselves, not the spelling of their paths, so a link to the recording
    // is caught as well; opening that for the copy would empty it. A target that does not exist
    // yet compares false.
    if (std::filesystem::equivalent(to, path_, ec))
        return fail("cannot be made: it would write over the recording");
    // The copy is read through a stream of its own, which sees only what has left the stdio
    // buffer.
    flush();
    if (!write_error_.empty()) return fail("is incomplete (" + write_error_ + ")");
    std::ifstream in(path_, std::ios::binary);
    std::string recorded{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) return fail("cannot be made: the recording cannot be read back");
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    // The quit line goes into the copy alone, so the recording can go on. Inputs still waiting for
    // their frame to end are not in the copy.
    out << recorded << quit_line();
    // Closing before the check lets a failure of the last flush count.
    out.close();
    if (!out) return fail("cannot be written (" + std::string(std::strerror(errno)) + ")");
    return platform::Status::ok();
}

// Without attach() this only closes the file. A second call skips both blocks and returns the same
// result again.
platform::Status SessionRecorder::finish() {
    if (scene_) {
        // Inputs that came after the last frame never reached the game: the replay ends there.
        pending_.clear();
        write(quit_line());
        if (auto* input = platform::Input::of(*scene_)) input->set_feed_observer({});
        if (auto* ui = platform::Interface::of(*scene_)) ui->set_press_observer({});
        if (auto* services = scene_->module<platform::ServicesModule>())
            if (const auto& push = services->services().push; push && push_subscription_)
                push->unsubscribe(push_subscription_);
        if (frame_end_) frame_end_->let_go();
        frame_end_ = nullptr;
        scene_ = nullptr;
    }
    if (file_) {
        // Closing writes out what is still buffered, the quit line included, so a failure here
        // spoils the script too. Clearing the handle keeps the destructor from closing it twice.
        if (std::fclose(file_) != 0 && write_error_.empty()) write_error_ = std::strerror(errno);
        file_ = nullptr;
    }
    if (!write_error_.empty())
        return platform::Status::fail("--record " + path_.string() + " could not be written (" +
                                      write_error_ + ")");
    return platform::Status::ok();
}

}  // namespace app
