#pragma once
// Short-lived sparks thrown out from a point, for impacts: each flies off, falls, slows and
// fades over its life. The sparks are presentation only: they touch no object of the scene, and
// their directions come from the emitter's own generator, never from the game's, so a seeded run
// plays the same with or without them. The renderer draws all of them in one batch.

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/random.h"
#include "platform/math/vec.h"

namespace platform {

struct Spark {
    Vec3 position{0.0f};  // metres, world
    Vec3 velocity{0.0f};  // metres per second
    Color colour{1.0f};
    float age = 0.0f;       // seconds lived
    float lifetime = 0.3f;  // seconds it lives
    float length = 0.1f;    // metres of its streak at full speed
};

class SparkBursts : public Cloneable<SparkBursts, Behaviour> {
  public:
    /// Metres per second of a spark's launch speed, least and most.
    float min_speed = 3.0f;
    float max_speed = 8.0f;
    /// Seconds a spark lives, least and most.
    float min_lifetime = 0.18f;
    float max_lifetime = 0.4f;
    /// Metres per second squared pulling sparks down.
    float gravity = 9.0f;
    /// The share of speed a spark keeps each second (air drag).
    float speed_kept_per_second = 0.05f;
    /// The most sparks alive at once; the oldest go first past it.
    std::size_t max_sparks = 256;

    /// Throws `count` sparks of `colour` out of `point` (metres, world), all round it but
    /// leaning towards `towards` (a direction; zero for none).
    void burst(Vec3 point, int count, Color colour, Vec3 towards = Vec3(0.0f));
    /// The sparks alive now.
    const std::vector<Spark>& sparks() const { return sparks_; }
    /// Puts every spark out at once.
    void clear() { sparks_.clear(); }
    /// Restarts this emitter's own generator, so that its bursts repeat.
    void seed(std::uint32_t seed) { random_.seed(seed); }

  protected:
    void on_update() override;

  private:
    std::vector<Spark> sparks_;
    Random random_{0x5eed5u};  // its own: never the game's
};

}  // namespace platform
