#pragma once
// The one seedable random generator of the engine. Fixing the seed makes a whole run repeatable,
// on every build: std::mt19937's sequence is fixed by the C++ standard, and every range is drawn
// from it with the engine's own code and its portable maths, never <random>'s distributions
// (whose algorithms each standard library chooses).

#include <cstdint>
#include <random>

#include "platform/math/vec.h"

namespace platform {

class Random {
  public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}

    /// The process-wide generator that the game draws from.
    static Random& global();

    /// Restarts the sequence from `seed`.
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    /// An integer in [min, max): max is excluded; min when max <= min.
    int range(int min, int max);
    /// A real in [min, max]: both ends included.
    float range(float min, float max);
    /// A real in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    /// A point inside the unit sphere (uniform in volume).
    Vec3 inside_unit_sphere();
    /// A point inside the unit circle (uniform in area).
    Vec2 inside_unit_circle();
    /// A point on the unit sphere.
    Vec3 on_unit_sphere();
    /// A uniformly distributed rotation.
    Quat rotation();
    /// Raw 32-bit draw, for code that needs its own distribution.
    std::uint32_t next() { return static_cast<std::uint32_t>(engine_()); }

  private:
    // A whole number in [0, width), width > 0, drawn without bias.
    std::uint32_t below(std::uint32_t width);

    std::mt19937 engine_;
};

}  // namespace platform
