#pragma once
// The scene's clock. Game time is scaled by the time scale; real time is not.

#include <algorithm>
#include <cstdint>

namespace platform {

class Time {
  public:
    /// Scaled frame time in seconds; inside a physics step or a contact hook, the step length.
    float delta_time() const { return in_physics_step_ ? fixed_delta_time_ : delta_time_; }
    /// Real frame time in seconds, not scaled.
    float unscaled_delta_time() const { return unscaled_delta_time_; }
    /// Scaled seconds since the scene started.
    double time() const { return time_; }
    /// Real seconds since the scene started.
    double unscaled_time() const { return unscaled_time_; }
    /// Global factor on game time, never below 0.
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = std::max(0.0f, scale); }
    /// Length of one physics step in game seconds.
    float fixed_delta_time() const { return fixed_delta_time_; }
    void set_fixed_delta_time(float seconds) { fixed_delta_time_ = std::max(0.0001f, seconds); }
    /// Frames begun since the scene started (the first frame is 1).
    std::int64_t frame_count() const { return frame_count_; }
    bool in_physics_step() const { return in_physics_step_; }

    /// Real frame time is capped at this before scaling, so a stall does not jump the game.
    static constexpr float kMaxFrameTime = 0.3333f;

  private:
    friend class Scene;
    float delta_time_ = 0.0f;
    float unscaled_delta_time_ = 0.0f;
    double time_ = 0.0;
    double unscaled_time_ = 0.0;
    float time_scale_ = 1.0f;
    float fixed_delta_time_ = 0.02f;
    double physics_accumulator_ = 0.0;
    std::int64_t frame_count_ = 0;
    bool in_physics_step_ = false;
};

}  // namespace platform
