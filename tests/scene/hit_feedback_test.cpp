// What a landed blow shows in the real scene, played by the built-in player: the struck figure
// flashes for the flash's length and clears, sparks burst where the blade met it, the view
// shakes while the camera object stays put, the sword's trail follows the posed blade and fades,
// and none of it changes a seeded run's events.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/hit_feedback.h"
#include "game/player_settings.h"
#include "melee/hit_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/blade_trail.h"
#include "platform/render/camera_shake.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/spark_bursts.h"
#include "platform/render/surface_glow.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

using platform::Vec3;

float brightest_glow(const platform::GameObject& figure) {
    float most = 0.0f;
    for (const platform::MeshRenderer* r :
         figure.get_components_in_children<platform::MeshRenderer>(true))
        most = std::max({most, r->glow.r, r->glow.g, r->glow.b});
    return most;
}

class HitFeedbackTest : public SceneTest {
  protected:
    platform::SparkBursts& sparks() {
        return *game_.camera->get_component<platform::SparkBursts>();
    }
    platform::CameraShake& shake() { return *game_.camera->get_component<platform::CameraShake>(); }

    // The ragdoll a kill of this frame left, flashing; nullptr when there is none.
    platform::GameObject* flashing_ragdoll() {
        for (platform::GameObject* o : scene_.roots()) {
            if (o->name().find("Ragdoll") == std::string::npos) continue;
            auto* glow = o->get_component<platform::SurfaceGlow>();
            if (glow && glow->flashing()) return o;
        }
        return nullptr;
    }
};

TEST_F(HitFeedbackTest, ATapFightKillFlashesTheBodyThrowsSparksAtTheBladeAndShakesTheView) {
    build();
    frames(2);
    press("StartButton");
    app::Autoplayer player(scene_, 0);
    ASSERT_TRUE(
        autoplay_until(*this, player, 30.0f, [] { return ProgressStore::fight_kills > 0; }));

    platform::GameObject* body = flashing_ragdoll();
    ASSERT_NE(body, nullptr) << "the killed enemy's ragdoll flashes";
    EXPECT_GT(brightest_glow(*body), 0.5f);
    // Chest high on the enemy, where the sword met it; the sparks have flown one frame.
    const Vec3 chest = body->transform().position() + Vec3(0.0f, 1.15f, 0.0f);
    ASSERT_GE(sparks().sparks().size(), 20u);
    for (const platform::Spark& s : sparks().sparks())
        EXPECT_LT(glm::distance(s.position, chest), 0.8f);
    EXPECT_GT(shake().trauma(), 0.0f);

    run_for(0.3f);  // longer than a kill's flash
    EXPECT_FALSE(body->get_component<platform::SurfaceGlow>()->flashing());
    EXPECT_EQ(brightest_glow(*body), 0.0f) << "the flash clears";
    run_for(0.5f);
    EXPECT_TRUE(sparks().sparks().empty()) << "the sparks die out";
    EXPECT_EQ(shake().trauma(), 0.0f);
}

TEST_F(HitFeedbackTest, WithReduceMotionSetAKillStillFlashesButTheViewStaysStill) {
    build();
    frames(2);
    press("SettingsButton");
    frames(2);
    press("ReduceMotionButton");
    frames(2);
    ASSERT_TRUE(PlayerSettings::motion_reduced());
    press("SettingsBackButton");
    frames(2);
    press("StartButton");
    app::Autoplayer player(scene_, 0);
    ASSERT_TRUE(
        autoplay_until(*this, player, 30.0f, [] { return ProgressStore::fight_kills > 0; }));
    EXPECT_NE(flashing_ragdoll(), nullptr) << "the flash is not motion";
    EXPECT_EQ(shake().offset(), Vec3(0.0f));
}

TEST_F(HitFeedbackTest, AMeleeBlowFlashesTheStruckFighterAndSparksAtTheContact) {
    build();
    start_battle("BattleMode0Button");
    app::Autoplayer player(scene_, 0);
    HitController* struck = nullptr;
    ASSERT_TRUE(autoplay_until(*this, player, 40.0f, [&] {
        for (HitController* h : scene_.find_objects_of_type<HitController>())
            if (!h->game_object().compare_tag("Player") && h->health < h->max_health) struck = h;
        return struck != nullptr;
    }));
    platform::GameObject& fighter = struck->game_object();
    auto* glow = fighter.get_component<platform::SurfaceGlow>();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->flashing());
    EXPECT_GT(brightest_glow(fighter), 0.5f);
    ASSERT_FALSE(sparks().sparks().empty());
    // Somewhere on the struck body.
    const Vec3 middle = fighter.transform().position() + Vec3(0.0f, 1.0f, 0.0f);
    for (const platform::Spark& s : sparks().sparks())
        EXPECT_LT(glm::distance(s.position, middle), 1.6f);
    run_for(0.2f);  // longer than a blow's flash
    EXPECT_FALSE(glow->flashing());
    EXPECT_EQ(brightest_glow(fighter), 0.0f);
}

TEST_F(HitFeedbackTest, TheSwordsTrailFollowsThePosedBladeThroughACutAndFades) {
    build();
    frames(2);
    press("StartButton");
    app::Autoplayer player(scene_, 0);
    platform::BladeTrail& trail = *game_.hero.sword_trail;
    // Metres the tip travelled along the samples kept.
    const auto swept = [&] {
        float sum = 0.0f;
        const auto& s = trail.samples();
        for (std::size_t i = 1; i < s.size(); ++i) sum += glm::distance(s[i].tip, s[i - 1].tip);
        return sum;
    };
    // A cut sweeps the tip well over a metre within the trail's life (a kick hardly moves it).
    ASSERT_TRUE(autoplay_until(*this, player, 30.0f, [&] { return swept() > 1.5f; }));
    const auto samples = trail.samples();
    const double now = scene_.time().time();
    const Vec3 unposed =
        Vec3(trail.game_object().transform().local_to_world() * platform::Vec4(trail.tip, 1.0f));
    float furthest = 0.0f;
    for (const platform::TrailSample& s : samples) {
        EXPECT_NEAR(glm::distance(s.tip, s.base), 0.9f, 1e-3f) << "the blade's own length";
        EXPECT_LT(trail.age_share(s, now), 1.0f);
        furthest = std::max(furthest, glm::distance(s.tip, unposed));
    }
    EXPECT_GT(furthest, 0.3f) << "the path is the posed blade's, not the unposed arm's";
    EXPECT_GT(trail.age_share(samples.front(), now), trail.age_share(samples.back(), now))
        << "the older end is further faded";
    // The strike's trail second ends, and a trail's life later nothing of it is left.
    run_for(1.0f);
    EXPECT_FALSE(trail.emitting);
    run_for(trail.lifetime);
    EXPECT_TRUE(trail.samples().empty());
}

// One seeded fight of the built-in player from a fresh scene: its events and, each frame, the
// camera object's pose and the view drawn.
struct SeededFight {
    std::vector<nlohmann::json> events;
    std::vector<platform::Mat4> camera_poses;
    int shaken_frames = 0;
};

SeededFight play_seeded_fight(bool effects) {
    SeededFight out;
    platform::EventLog::capture_in_memory();
    ProgressStore::reset_for_new_program();
    GameManager::fight_running = false;
    platform::Random::global().seed(7u);
    auto store = platform::KeyValueStore::in_memory();
    auto assets = scene::load_scene_assets(std::string(DOJO_SOURCE_DIR) + "/assets");
    EXPECT_TRUE(assets) << assets.error();
    if (!assets) return out;
    platform::Scene scene;
    app::add_engine_modules(scene, *store, assets->settings);
    auto game = scene::build_game_scene(scene, *assets);
    EXPECT_TRUE(game) << game.error();
    if (!game) return out;
    auto& shake = *game->camera->get_component<platform::CameraShake>();
    if (!effects) {
        HitFeedback::instance = {};
        shake.reduce_motion = true;
    }
    const auto events_before = platform::EventLog::lines().size();
    app::Autoplayer player(scene, 3);
    const platform::Camera& camera = *game->camera->get_component<platform::Camera>();
    for (int frame = 0; frame < 60 * 90 && !player.finished(); ++frame) {
        player.before_frame();
        scene.step(1.0f / 60.0f);
        out.camera_poses.push_back(camera.game_object().transform().local_to_world());
        if (platform::CameraShake::shaken_view(camera) != camera.view_matrix())
            out.shaken_frames += 1;
    }
    const auto lines = platform::EventLog::lines();
    out.events.assign(lines.begin() + static_cast<std::ptrdiff_t>(events_before), lines.end());
    for (nlohmann::json& line : out.events)
        for (const char* field : {"wall_seconds", "rss_kb", "objects", "menu_objects"})
            line.erase(field);
    std::erase_if(out.events, [](const nlohmann::json& l) { return l["type"] == "sound"; });
    return out;
}

TEST_F(HitFeedbackTest, ASeededFightsEventsAndCameraAreTheSameWithAndWithoutTheEffects) {
    const SeededFight with = play_seeded_fight(true);
    const SeededFight without = play_seeded_fight(false);
    ASSERT_GT(with.events.size(), 20u);
    EXPECT_EQ(with.events, without.events);
    EXPECT_EQ(with.camera_poses, without.camera_poses) << "the shake never moves the camera";
    EXPECT_GT(with.shaken_frames, 10) << "the drawn view shook";
    EXPECT_EQ(without.shaken_frames, 0) << "reduced motion keeps the view still";
}

}  // namespace
}  // namespace dojo::testing
