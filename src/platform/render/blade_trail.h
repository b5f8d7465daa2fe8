#pragma once
// The streak a swung blade leaves behind. It sits on the blade's object; while `emitting` is on,
// the renderer's trail sampler records, each frame, where the blade's tip and base are as drawn
// (limbs posed by their animation). The renderer draws the recorded path as a band along the
// tip's path, reaching towards the base, that narrows to the tip's line and fades as it ages. It is
// presentation only: nothing of the game reads it.

#include <cstddef>
#include <deque>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

struct TrailSample {
    Vec3 tip{0.0f};     // metres, world
    Vec3 base{0.0f};    // metres, world
    double time = 0.0;  // game time of the sample, seconds
};

class BladeTrail : public Cloneable<BladeTrail, Component> {
  public:
    /// The blade's tip and the inner end of the band, in the object's own space (metres).
    Vec3 tip{0.0f, 0.0f, 1.0f};
    Vec3 base{0.0f};
    /// Seconds a sample of the path stays visible.
    float lifetime = 0.3f;
    /// The band's colour; its alpha is the opacity of the newest part.
    Color colour{0.9f, 0.95f, 1.0f, 0.85f};
    /// Records the path while true (the game switches it on for a swing).
    bool emitting = false;
    /// The most samples kept.
    std::size_t max_samples = 48;
    /// Metres the tip or base must have moved for a new sample to count: a blade at rest
    /// leaves nothing, and its last streak fades.
    float min_step = 0.01f;

    /// Records where the tip and base are at game time `time`, unless neither has moved
    /// `min_step` since the newest sample; samples older than the lifetime are dropped, and a
    /// second sample of the same instant replaces the first.
    void add_sample(Vec3 tip_world, Vec3 base_world, double time);
    /// Drops the samples older than the lifetime at game time `now`.
    void expire(double now);
    /// The path, oldest first.
    const std::deque<TrailSample>& samples() const { return samples_; }
    /// How faded a sample is at game time `now`: 0 new, 1 gone.
    float age_share(const TrailSample& s, double now) const;

  private:
    std::deque<TrailSample> samples_;
};

}  // namespace platform
