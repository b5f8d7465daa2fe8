#pragma once
// Feeds a script's events into the running scene at their times.

#include <cstddef>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/script.h"
#include "platform/core/result.h"

namespace platform {
class Scene;
}

namespace app {

class ScriptPlayer {
  public:
    /// `script` may be null: then the player only counts frames.
    ScriptPlayer(platform::Scene& scene, const Script* script) : scene_(scene), script_(script) {}

    /// Applies every event due at or before `frame_time` (the clock at the end of the next frame).
    void before_frame(double frame_time);
    bool quit_requested() const { return quit_; }
    /// Where "push" lines go (the push-message service of the run).
    void set_push_handler(std::function<void(const nlohmann::json&)> handler) {
        push_ = std::move(handler);
    }
    /// Sends "push" lines to the scene's local push-message service, when it has one.
    void push_to_local_service();
    /// Events that could not be carried out (each logged with its line).
    int failures() const { return failures_; }

  private:
    platform::Status apply(const ScriptEvent& e);

    platform::Scene& scene_;
    const Script* script_;
    std::size_t next_ = 0;
    bool quit_ = false;
    int failures_ = 0;
    std::function<void(const nlohmann::json&)> push_;
};

}  // namespace app
