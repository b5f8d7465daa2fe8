#pragma once
// Tolerant comparisons for vectors and rotations, with readable failure messages.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/math/math.h"

namespace platform::math::testing_support {

inline std::string show(Vec3 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

/// Every component within `tolerance`.
inline ::testing::AssertionResult vec_near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    const Vec3 d = glm::abs(actual - expected);
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << show(actual) << " is not within " << tolerance << " of " << show(expected);
}

/// Two quaternions describe the same rotation (q and -q are equal), within `degrees`.
inline ::testing::AssertionResult same_rotation(Quat actual, Quat expected, float degrees = 1e-3f) {
    const float apart = quat_angle(actual, expected);
    if (apart <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rotations differ by " << apart << " degrees (euler " << show(euler_angles(actual))
           << " vs " << show(euler_angles(expected)) << ")";
}

}  // namespace platform::math::testing_support
