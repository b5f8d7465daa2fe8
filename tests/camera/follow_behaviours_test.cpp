// The small follow cameras: SmoothFollowCamera, OrbitCamera, KeyboardOrbitCamera and
// FixedOffsetCamera, each on its own camera in a bare headless scene.

#include <gtest/gtest.h>

#include <memory>

#include "camera/fixed_offset_camera.h"
#include "camera/keyboard_orbit_camera.h"
#include "camera/orbit_camera.h"
#include "camera/smooth_follow_camera.h"
#include "camera_fixture.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"

namespace dojo::testing {
namespace {

using platform::Vec3;
namespace math = platform::math;

// Steps a scene holding one target and one camera, and checks where a follow behaviour puts the
// camera. Each test adds its behaviour to camera_, sets the fields and the starting positions,
// runs frames and compares the pose with one worked out by hand. Frames last 0.1 s unless a test
// says otherwise, so speeds per second become round amounts per frame. Errors are counted in an
// in-memory log sink, and keys are queued on the scene's input module and take effect in the next
// frame.
class FollowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::add_sink(log_);
        // The generator is shared by the whole process, so seeding it gives each test the same
        // sequence whatever ran before.
        platform::Random::global().seed(7u);
        input_ = &scene_.add_module<platform::Input>(scene_);
        target_ = &scene_.create("Target");
        camera_ = &scene_.create("Camera");
        camera_->add_component<platform::Camera>();
    }
    // Sinks are registered with the process-wide log, so one left behind would go on collecting
    // from later tests.
    void TearDown() override { platform::Log::remove_sink(log_); }

    void frames(int n, float seconds = 0.1f) {
        for (int i = 0; i < n; ++i) scene_.step(seconds);
    }
    // A key pressed for one frame and released in the next.
    void tap(platform::Key key) {
        input_->queue_key(key, true);
        frames(1);
        // The release is only queued and is seen by the next frame that runs. Step at least one
        // frame before tapping the same key again, or the release and the new press fall into one
        // frame.
        input_->queue_key(key, false);
    }
    // The camera's forward points at `point`.
    void expect_looking_at(Vec3 point) {
        // `point` must differ from the camera's position, as the direction between them is
        // normalized.
        const platform::Transform& t = camera_->transform();
        expect_near(t.forward(), math::normalized(point - t.position()), 1e-4f);
    }

    std::shared_ptr<platform::MemorySink> log_ = std::make_shared<platform::MemorySink>();
    platform::Scene scene_;
    // The raw pointers here and below refer to things owned by scene_ and are valid only as long
    // as it lives.
    platform::Input* input_ = nullptr;
    platform::GameObject* target_ = nullptr;
    platform::GameObject* camera_ = nullptr;
};

TEST_F(FollowTest, SmoothFollowBringsTheTargetToTheViewportPoint) {
    auto& follow = camera_->add_component<SmoothFollowCamera>();
    follow.target = target_;
    // The middle of the view, 10 units in front of the camera.
    follow.viewport_point = {0.5f, 0.5f, 10.0f};
    target_->transform().set_position({0.0f, 0.0f, 10.0f});
    camera_->transform().set_position({3.0f, 2.0f, 0.0f});

    frames(1, 1.0f / 60.0f);
    const Vec3 first = camera_->transform().position();
    EXPECT_GT(math::distance(first, {3.0f, 2.0f, 0.0f}), 1e-3f) << "it starts gliding";
    EXPECT_LT(math::distance(first, {3.0f, 2.0f, 0.0f}), 1.0f) << "but does not jump";
    expect_looking_at({0.0f, 0.0f, 10.0f});

    frames(300, 1.0f / 60.0f);
    const platform::Camera& camera = *camera_->get_component<platform::Camera>();
    // After 5 s of gliding the target must appear at the requested point; the third number is its
    // depth, so this checks the distance as well as the centring.
    expect_near(camera.world_to_viewport_point({0.0f, 0.0f, 10.0f}), {0.5f, 0.5f, 10.0f}, 1e-2f);
}

TEST_F(FollowTest, SmoothFollowWithoutATargetStaysStill) {
    camera_->add_component<SmoothFollowCamera>();
    camera_->transform().set_position({3.0f, 2.0f, 0.0f});
    frames(5);
    expect_near(camera_->transform().position(), {3.0f, 2.0f, 0.0f}, 0.0f);
    // Having no target is accepted silently here, unlike in OrbitCamera, which logs an error.
    EXPECT_EQ(log_->count(platform::LogLevel::Error), 0);
}

TEST_F(FollowTest, YenicameraKeepsItsOffsetAndOrbitsAtItsAngularSpeed) {
    auto& orbit = camera_->add_component<OrbitCamera>();
    orbit.target = target_;
    orbit.angular_speed = 90.0f;  // 9 degrees per 0.1 s frame
    camera_->transform().set_position({0.0f, 1.0f, -4.0f});
    frames(1);
    const Vec3 offset(0.0f, 1.0f, -4.0f);
    expect_near(camera_->transform().position(),
                math::rotate(math::angle_axis(9.0f, platform::vec3::up), offset));

    // The target moves while the angle carries on: with the frame above, these nine make ten
    // frames of 9 degrees, so the first offset is turned by 90 degrees about the new position.
    // That puts the camera at (2, 0, 1) + (-4, 1, 0) = (-2, 1, 1).
    target_->transform().set_position({2.0f, 0.0f, 1.0f});
    frames(9);
    expect_near(
        camera_->transform().position(),
        Vec3(2.0f, 0.0f, 1.0f) + math::rotate(math::angle_axis(90.0f, platform::vec3::up), offset),
        1e-3f);
    EXPECT_NEAR(math::euler_angles(camera_->transform().rotation()).y, 90.0f, 1e-2f)
        << "the camera turns with its orbit";

    // With no speed the offset reached so far must be kept, not the one from the first frame: (-4,
    // 1, 0) from the target, so the camera ends at (-5, 1, 0).
    orbit.angular_speed = 0.0f;
    const Vec3 held = camera_->transform().position() - Vec3(2.0f, 0.0f, 1.0f);
    target_->transform().set_position({-1.0f, 0.0f, 0.0f});
    frames(3);
    expect_near(camera_->transform().position(), Vec3(-1.0f, 0.0f, 0.0f) + held, 1e-4f);
}

TEST_F(FollowTest, YenicameraWithoutATargetAsksForOneOnce) {
    camera_->add_component<OrbitCamera>().angular_speed = 30.0f;
    camera_->transform().set_position({0.0f, 1.0f, -4.0f});
    frames(5);
    // Five frames, one error: the complaint isn't repeated each frame. The second count shows that
    // this single error is the one about the target.
    EXPECT_EQ(log_->count(platform::LogLevel::Error), 1);
    EXPECT_EQ(log_->count(platform::LogLevel::Error, "camera target"), 1);
    expect_near(camera_->transform().position(), {0.0f, 1.0f, -4.0f}, 0.0f);
}

class CameraControllerTest : public FollowTest {
  protected:
    void SetUp() override {
        FollowTest::SetUp();
        // The controller is given no target object; the tag is set before its first frame so that
        // it can find the player.
        target_->set_tag("Player");
        controller_ = &camera_->add_component<KeyboardOrbitCamera>();
        controller_->offset_height = 2.0f;
        controller_->offset_distance = 5.0f;
        controller_->smoothing = 5.0f;  // half the way in a 0.1 s frame
        controller_->turn_speed = 90.0f;
        frames(1);
    }
    KeyboardOrbitCamera* controller_ = nullptr;
};

TEST_F(CameraControllerTest, GlidesBehindThePlayer) {
    // The frame run in SetUp put the camera straight at its offset. A glide of half the way from
    // the origin would have left it at (0, 1, -2.5).
    expect_near(camera_->transform().position(), {0.0f, 2.0f, -5.0f});
    target_->transform().set_position({4.0f, 0.0f, 0.0f});
    frames(1);
    expect_near(camera_->transform().position(), {2.0f, 2.0f, -5.0f});
    expect_looking_at({4.0f, 0.0f, 0.0f});
    // Each frame starts from where the last one left the camera: half the rest of the way.
    frames(1);
    expect_near(camera_->transform().position(), {3.0f, 2.0f, -5.0f});
    frames(1);
    expect_near(camera_->transform().position(), {3.5f, 2.0f, -5.0f});
}

TEST_F(CameraControllerTest, FrozenByFStillTurnsToThePlayer) {
    tap(platform::Key::F);
    const Vec3 frozen = camera_->transform().position();
    for (Vec3 at : {Vec3(4.0f, 0.0f, 0.0f), Vec3(8.0f, 0.0f, 3.0f)}) {
        target_->transform().set_position(at);
        // The first of these frames also takes in the release queued by tap(), which must not
        // switch following back on.
        frames(2);
        expect_near(camera_->transform().position(), frozen, 0.0f);
        expect_looking_at(at);
    }
    tap(platform::Key::F);  // following again
    // Following resumes in the very frame of the press: the aim is (8, 0, 3) + (0, 2, -5) = (8, 2,
    // -2), and half the way there from (0, 2, -5) is (4, 2, -3.5).
    expect_near(camera_->transform().position(),
                frozen + (Vec3(8.0f, 2.0f, -2.0f) - frozen) * 0.5f);
}

TEST_F(CameraControllerTest, QAndETurnTheOffsetAboutThePlayer) {
    // 100 times 0.1 s gives 10, which has to be limited to 1 or the camera would shoot past its
    // aim.
    controller_->smoothing = 100.0f;  // all the way each frame
    input_->queue_key(platform::Key::Q, true);
    // One 0.1 s frame turns the full 90, so turn_speed counts degrees per frame while the key is
    // held, not per second. The offset becomes (5, 2, 0).
    frames(1);
    const Vec3 offset(0.0f, 2.0f, -5.0f);
    expect_near(camera_->transform().position(),
                math::rotate(math::angle_axis(-90.0f, platform::vec3::up), offset));
    input_->queue_key(platform::Key::Q, false);
    frames(1);  // released: no more turning
    expect_near(camera_->transform().position(),
                math::rotate(math::angle_axis(-90.0f, platform::vec3::up), offset));
    input_->queue_key(platform::Key::E, true);
    // Two held frames add 180 degrees to the -90 from Q, which leaves the offset at +90, or (-5,
    // 2, 0).
    frames(2);
    expect_near(camera_->transform().position(),
                math::rotate(math::angle_axis(90.0f, platform::vec3::up), offset));
}

TEST_F(FollowTest, CameraControlKeepsItsFirstOffset) {
    auto& control = camera_->add_component<FixedOffsetCamera>();
    control.target = target_;
    target_->transform().set_position({1.0f, 0.0f, 1.0f});
    camera_->transform().set_position({1.0f, 3.0f, -6.0f});
    // The offset is taken in this frame, so both objects must be in place before it: (1, 3, -6) -
    // (1, 0, 1) = (0, 3, -7). After the target's move the camera reaches (-2, 0.5, 4) plus that
    // offset within one frame, without a glide.
    frames(1);
    target_->transform().set_position({-2.0f, 0.5f, 4.0f});
    frames(1);
    expect_near(camera_->transform().position(), {-2.0f, 3.5f, -3.0f});
}

}  // namespace
}  // namespace dojo::testing
