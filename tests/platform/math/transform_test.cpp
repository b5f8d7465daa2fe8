// Composing and splitting position / rotation / scale matrices.

#include <gtest/gtest.h>

#include "../../table_case.h"
#include "math_expect.h"
#include "platform/math/math.h"

namespace platform::math {
namespace {

using testing_support::same_rotation;
using testing_support::vec_near;

// The w of 1 is what lets the matrix's translation act on the point; converting back to Vec3 drops
// w.
Vec3 apply(const Mat4& m, Vec3 point) {
    return Vec3(m * Vec4(point, 1.0f));
}

::testing::AssertionResult same_matrix(const Mat4& a, const Mat4& b, float tolerance = 1e-4f) {
    // Matrices are indexed column first, then row. The first entry out of tolerance ends the
    // comparison and is the one reported.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (std::abs(a[c][r] - b[c][r]) > tolerance) {
                return ::testing::AssertionFailure() << "entry column " << c << " row " << r << ": "
                                                     << a[c][r] << " vs " << b[c][r];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(MathTrs, ScalesThenRotatesThenTranslates) {
    const Mat4 m = trs({1, 2, 3}, euler(0, 90, 0), {2, 3, 4});
    // (0, 0, 1) → scaled (0, 0, 4) → yawed (4, 0, 0) → moved.
    EXPECT_TRUE(vec_near(apply(m, vec3::forward), {5, 2, 3}));
    // Up is scaled to (0, 3, 0), a yaw leaves it alone, and the translation gives (1, 5, 3).
    EXPECT_TRUE(vec_near(apply(m, vec3::up), {1, 5, 3}));
    EXPECT_TRUE(vec_near(apply(m, vec3::zero), {1, 2, 3}));
}

struct TrsCase : test_tables::Named {
    Vec3 position;
    Vec3 euler_degrees;
    Vec3 scale;
};

class MathDecompose : public ::testing::TestWithParam<TrsCase> {};

// Rotations are compared as rotations, not as Euler angles, since different angle triples can
// describe the same one.
TEST_P(MathDecompose, RecoversTheParts) {
    const TrsCase& c = GetParam();
    Vec3 p, s;
    Quat r;
    decompose(trs(c.position, euler(c.euler_degrees), c.scale), p, r, s);
    EXPECT_TRUE(vec_near(p, c.position));
    EXPECT_TRUE(same_rotation(r, euler(c.euler_degrees), 1e-2f));
    EXPECT_TRUE(vec_near(s, c.scale));
}

// A matrix shows that it is mirrored but not along which axis, so the mirrored row puts its sign
// on x, where decompose reports it. A scale of 0 leaves a zero column, whose direction has to come
// from the other two.
INSTANTIATE_TEST_SUITE_P(
    Table, MathDecompose,
    ::testing::Values(TrsCase{"Identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                      TrsCase{"Mixed", {1, -2, 3}, {10, 20, 30}, {1, 2, 3}},
                      TrsCase{"Halved", {5, 0, 0}, {90, 45, 0}, {0.5f, 0.5f, 0.5f}},
                      TrsCase{"Mirrored", {0, 1, 0}, {-30, 200, 15}, {-1, 1, 1}},
                      // A squashed axis keeps the rotation of the others.
                      TrsCase{"SquashedAxis", {0, 0, 0}, {0, 60, 20}, {1, 0, 1}},
                      TrsCase{"SquashedTiltedAxis", {0, 0, 0}, {15, 60, 20}, {2, 3, 0}}),
    ::testing::PrintToStringParamName());

// The mirror goes in on y and comes out on x, with a different rotation to match. The parts
// therefore differ from the inputs, and only the rebuilt matrix can be compared.
TEST(MathDecompose, MirroredMatrixRebuildsTheSameMatrix) {
    const Mat4 m = trs({1, 2, 3}, euler(20, 40, 60), {1, -2, 1});
    Vec3 p, s;
    Quat r;
    decompose(m, p, r, s);
    EXPECT_LT(s.x, 0.0f);
    EXPECT_TRUE(same_matrix(trs(p, r, s), m));
}

TEST(MathDecompose, ReparentingKeepsTheWorldPose) {
    const Mat4 parent = trs({10, 0, -4}, euler(0, 90, 0), {2, 2, 2});
    const Mat4 world = trs({3, 1, 2}, euler(0, 45, 10), {1, 1, 1});
    Vec3 p, s;
    Quat r;
    // The parent's inverse times the world matrix is the local matrix: scale 1 / 2 = 0.5, yaw 45 -
    // 90 = -45, roll still 10. The parent is scaled evenly on purpose, as an uneven scale under a
    // rotation can produce shear, which position, rotation and scale cannot hold.
    decompose(glm::inverse(parent) * world, p, r, s);
    EXPECT_TRUE(vec_near(s, {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(same_rotation(r, euler(0, -45, 10), 1e-2f));
    EXPECT_TRUE(same_matrix(parent * trs(p, r, s), world));
}

}  // namespace
}  // namespace platform::math
