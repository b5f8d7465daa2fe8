#pragma once
// How a force given to a rigid body turns into a change of velocity.

namespace platform {

enum class ForceMode {
    Force,           ///< newtons over one physics step: Δv = F / m × step
    Acceleration,    ///< metres per second² over one step, mass ignored: Δv = a × step
    Impulse,         ///< newton-seconds, at once: Δv = F / m
    VelocityChange,  ///< metres per second, at once, mass ignored: Δv = F
};

}  // namespace platform
