#include "game/hit_feedback.h"

#include "game/player_settings.h"

namespace dojo {

namespace {

// A blow flashes near white, a kill brighter and longer, with more sparks and a harder shake.
constexpr platform::Color kBlowFlash{1.0f, 0.95f, 0.85f, 1.0f};
constexpr platform::Color kKillFlash{1.6f, 1.4f, 1.1f, 1.0f};
constexpr float kBlowFlashSeconds = 0.14f;
constexpr float kKillFlashSeconds = 0.28f;
constexpr platform::Color kSparkColour{1.0f, 0.72f, 0.3f, 1.0f};
constexpr int kBlowSparks = 14;
constexpr int kKillSparks = 32;
constexpr float kBlowShake = 0.35f;
constexpr float kKillShake = 0.6f;

}  // namespace

void HitFeedback::on_created() {
    instance = this;
}

platform::SurfaceGlow& glow_of(platform::GameObject& figure) {
    if (auto* glow = figure.get_component<platform::SurfaceGlow>()) return *glow;
    return figure.add_component<platform::SurfaceGlow>();
}

void HitFeedback::landed_blow(platform::GameObject& struck, platform::Vec3 contact,
                              platform::Vec3 from, bool kill) {
    glow_of(struck).flash(kill ? kKillFlash : kBlowFlash,
                          kill ? kKillFlashSeconds : kBlowFlashSeconds);
    // Sparks fly on the way the blow went, away from the striker.
    platform::Vec3 away = contact - from;
    away.y = 0.0f;
    if (sparks) sparks->burst(contact, kill ? kKillSparks : kBlowSparks, kSparkColour, away);
    if (shake) {
        // The player's "reduce motion" holds the view still; flash and sparks still show.
        shake->reduce_motion = PlayerSettings::motion_reduced();
        shake->kick(kill ? kKillShake : kBlowShake);
    }
}

}  // namespace dojo
