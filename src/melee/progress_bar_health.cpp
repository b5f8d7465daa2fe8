#include "melee/progress_bar_health.h"

#include "game/gamemanager.h"
#include "platform/tween/object_tweens.h"

namespace dojo {

namespace {
constexpr float kBarSeconds = 0.2f;

// value / maximum; a maximum of 0 (nothing set yet) shows an empty bar rather than NaN.
float Fraction(int value, int maximum) {
    return maximum == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(maximum);
}
}  // namespace

float ProgressBarHealth::HealthFraction() const {
    return Fraction(enemyMovement->health, enemyMovement->totalHealth);
}

// Whatever bar this is, the experience shown is the hero's.
float ProgressBarHealth::ExpFraction() const {
    const FighterController& hero = *Gamemanager::instance->fighterController;
    return Fraction(hero.exp, hero.totalExp);
}

void ProgressBarHealth::SetHealthBar() {
    const float f = HealthFraction();
    whiteSlider->set_fill_amount(f);
    slider->set_fill_amount(f);
}

void ProgressBarHealth::UpdateHealthBar() {
    const float f = HealthFraction();
    platform::tweens::fill_amount(*slider, f, kBarSeconds).ease(platform::Ease::OutCubic);
    platform::tweens::fill_amount(*whiteSlider, f, kBarSeconds).ease(platform::Ease::Linear);
}

void ProgressBarHealth::SetExpBar() {
    expSlider->set_fill_amount(ExpFraction());
}

void ProgressBarHealth::UpdateExpBar() {
    platform::tweens::fill_amount(*expSlider, ExpFraction(), kBarSeconds)
        .ease(platform::Ease::OutCubic);
}

}  // namespace dojo
