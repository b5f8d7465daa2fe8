#pragma once
// The game scene of the game tests with a main camera carrying the director, which follows the
// hero. A probe after it records the game time scale at the end of every physics step.

#include <algorithm>
#include <vector>

#include "../game/game_fixture.h"
#include "../shipped_camera_spots.h"
#include "camera/camera_director.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"

namespace dojo::testing {

// Records the game time scale in every physics step, after the director has set it.
class TimeScaleProbe : public platform::Cloneable<TimeScaleProbe, platform::Behaviour> {
  public:
    std::vector<float> scales;

  protected:
    void on_physics_step() override { scales.push_back(time().time_scale()); }
};

class CameraTest : public GameTest {
  protected:
    // One physics step per frame at time scale 1.
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        GameTest::SetUp();
        camera_ = &scene_.create("Main Camera");
        camera_->set_tag("MainCamera");
        camera_->add_component<platform::Camera>();
        director_ = &camera_->add_component<CameraDirector>();
        director_->spots = shipped_director_spots();
        director_->follow_target = hero_;
        probe_ = &scene_.create("Probe").add_component<TimeScaleProbe>();
        manager_->camera_director = director_;
    }

    // Frames of one physics step each (at time scale 1).
    void steps(int n) { frames(n, kStep); }
    // Runs frames until `n` more physics steps have run; in slow motion the frames are longer,
    // so that each still holds about one step.
    void physics_steps(int n) {
        const std::size_t until = probe_->scales.size() + static_cast<std::size_t>(n);
        while (probe_->scales.size() < until)
            scene_.step(kStep / std::max(scene_.time().time_scale(), 0.06f));
    }

    platform::Transform& view() { return camera_->transform(); }

    platform::GameObject* camera_ = nullptr;
    CameraDirector* director_ = nullptr;
    TimeScaleProbe* probe_ = nullptr;
};

// Vectors and rotations equal within `tolerance`.
inline void expect_near(platform::Vec3 actual, platform::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
inline void expect_same_rotation(platform::Quat actual, platform::Quat expected,
                                 float degrees = 0.01f) {
    EXPECT_LE(platform::math::quat_angle(actual, expected), degrees);
}

}  // namespace dojo::testing
