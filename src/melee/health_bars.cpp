#include "melee/health_bars.h"

#include "game/game_manager.h"
#include "platform/tween/object_tweens.h"

namespace dojo {

namespace {
constexpr float kBarSeconds = 0.2f;

// value / maximum; a maximum of 0 (nothing set yet) shows an empty bar rather than NaN.
float fraction(int value, int maximum) {
    return maximum == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(maximum);
}
}  // namespace

float HealthBars::health_fraction() const {
    return fraction(hit_controller->health, hit_controller->max_health);
}

// Whatever bar this is, the experience shown is the hero's.
float HealthBars::experience_fraction() const {
    const MeleeHero& hero = *GameManager::instance->hero_fighter;
    return fraction(hero.experience, hero.max_experience);
}

void HealthBars::set_health_bar() {
    const float f = health_fraction();
    trailing_bar->set_fill_amount(f);
    health_bar->set_fill_amount(f);
}

void HealthBars::update_health_bar() {
    const float f = health_fraction();
    platform::tweens::fill_amount(*health_bar, f, kBarSeconds).ease(platform::Ease::OutCubic);
    platform::tweens::fill_amount(*trailing_bar, f, kBarSeconds).ease(platform::Ease::Linear);
}

void HealthBars::set_experience_bar() {
    experience_bar->set_fill_amount(experience_fraction());
}

void HealthBars::update_experience_bar() {
    platform::tweens::fill_amount(*experience_bar, experience_fraction(), kBarSeconds)
        .ease(platform::Ease::OutCubic);
}

}  // namespace dojo
