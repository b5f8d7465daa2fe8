#include "game/hud.h"

#include <string>

#include "game/game_manager.h"
#include "missions/mission_manager.h"
#include "platform/tween/object_tweens.h"
#include "progress/progress_store.h"

namespace dojo {

namespace {
constexpr float kFlashSeconds = 1.0f;
}  // namespace

void Hud::on_created() {
    instance = this;
}

void Hud::on_enabled() {
    const ProgressStore& prefs = *ProgressStore::instance;
    const int level = prefs.get_level();
    const int stage = prefs.get_stage();
    // Past the last level (all finished) the label keeps what it shows.
    const auto& levels = MissionManager::instance->catalogue.levels;
    if (level >= 0 && level < static_cast<int>(levels.size())) {
        const auto& stages = levels[static_cast<std::size_t>(level)].stages;
        if (stage >= 0 && stage < static_cast<int>(stages.size()))
            stage_text->text =
                "LV. " + std::to_string(stages[static_cast<std::size_t>(stage)].stage_number);
    }
    show_coins();
}

void Hud::show_coins() {
    if (coin_text) coin_text->text = std::to_string(ProgressStore::fight_coins);
}

void Hud::show_rage_charge() {
    const float charge = ProgressStore::instance->get_rage_charge();
    const float target = GameManager::instance->rage_charge_target;
    rage_gauge->set_fill_amount(charge / target);
    rage_button->set_active(charge >= target);
}

void Hud::press_rage_button() {
    GameManager::instance->rage_mode_on = true;
    // The gauge shows its charge spent at once, and the button stays away until it is full
    // again: a second press would start rage without a charge.
    ProgressStore::instance->reset_rage_charge();
    show_rage_charge();
    GameManager::instance->start_rage_looks();
    // The flash ends opaque and hidden, ready for the next press.
    rage_flash->game_object().set_active(true);
    platform::Ref<Hud> self(this);
    platform::tweens::fade(*rage_flash, 0.0f, kFlashSeconds).on_complete([self] {
        if (self) self->end_flash();
    });
}

void Hud::on_disabled() {
    // The end of a fight kills every tween, the flash's fade too: whatever closes the game
    // screen, the flash must not stay over the next fight.
    end_flash();
}

void Hud::end_flash() {
    if (!rage_flash) return;
    platform::tweens::kill_object(rage_flash->game_object(), false);
    rage_flash->set_alpha(1.0f);
    rage_flash->game_object().set_active(false);
}

void Hud::ignore_pause_toggle(bool val) {
    (void)val;
}

}  // namespace dojo
