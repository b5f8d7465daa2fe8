#include "game/game_controller.h"

#include <string>

#include "game/gamemanager.h"
#include "missions/mission_manager.h"
#include "platform/tween/object_tweens.h"
#include "progress/player_preferences.h"

namespace dojo {

namespace {
constexpr float kFlashSeconds = 1.0f;
}  // namespace

void gameController::on_created() {
    instance = this;
}

void gameController::on_enabled() {
    const PlayerPreferences& prefs = *PlayerPreferences::instance;
    // 1.
    const int level = prefs.GetLevel();
    const int stage = prefs.GetMissionLevel();
    // 2. Past the last level (all finished) the label keeps what it shows.
    const auto& levels = MissionManager::instance->missions.itemList;
    if (level >= 0 && level < static_cast<int>(levels.size())) {
        const auto& stages = levels[static_cast<std::size_t>(level)].itemList;
        if (stage >= 0 && stage < static_cast<int>(stages.size()))
            stageText->text =
                "LV. " + std::to_string(stages[static_cast<std::size_t>(stage)].stageID);
    }
    // 3.
    UpdateCoin();
}

void gameController::UpdateCoin() {
    if (coinText) coinText->text = std::to_string(PlayerPreferences::COIN);
}

void gameController::UpdateVorr() {
    const float charge = PlayerPreferences::instance->GetVorr();
    const float target = Gamemanager::instance->vorrModeTarget;
    // 1.
    VorrImage->set_fill_amount(charge / target);
    // 2.
    vorrButton->set_active(charge >= target);
}

void gameController::OnClickVorrButton() {
    // 1.
    Gamemanager::instance->vorrMode = true;
    // 2. The gauge shows its charge spent at once, and the button stays away until it is full
    // again: a second press would start rage without a charge.
    PlayerPreferences::instance->resetVorr();
    UpdateVorr();
    // 3.
    Gamemanager::instance->StartVorrMode();
    // 4. The flash ends opaque and hidden, ready for the next press.
    flash->game_object().set_active(true);
    platform::Ref<gameController> self(this);
    platform::tweens::fade(*flash, 0.0f, kFlashSeconds).on_complete([self] {
        if (self) self->EndFlash();
    });
}

void gameController::on_disabled() {
    // The end of a fight kills every tween, the flash's fade too: whatever closes the game
    // screen, the flash must not stay over the next fight.
    EndFlash();
}

void gameController::EndFlash() {
    if (!flash) return;
    platform::tweens::kill_object(flash->game_object(), false);
    flash->set_alpha(1.0f);
    flash->game_object().set_active(false);
}

void gameController::hideandshowpausebutton(bool val) {
    (void)val;
}

}  // namespace dojo
