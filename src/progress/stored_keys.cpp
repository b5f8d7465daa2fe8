#include "progress/stored_keys.h"

#include <array>

#include "game/player_settings.h"
#include "inventory/inventory_enums.h"
#include "progress/progress_store.h"

namespace dojo {

namespace {

using platform::StoreKind;
using Progress = ProgressStore;

// A number as the composed keys write it: decimal, "-" in front when negative.
bool is_decimal(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// `key` is `prefix` followed by a number.
bool prefix_then_number(std::string_view key, std::string_view prefix) {
    return key.starts_with(prefix) && is_decimal(key.substr(prefix.size()));
}

// "MISSION_COMPLETED3-<level>-<stage>".
bool is_stage_mark(std::string_view key) {
    const std::string_view prefix = Progress::kStagePassed;
    if (!key.starts_with(prefix) || key.substr(prefix.size(), 1) != "-") return false;
    key.remove_prefix(prefix.size() + 1);
    // The level may be negative itself, so its separator is the first "-" after its first sign.
    const auto split = key.find('-', 1);
    return split != std::string_view::npos && is_decimal(key.substr(0, split)) &&
           is_decimal(key.substr(split + 1));
}

}  // namespace

std::optional<StoreKind> stored_key_kind(std::string_view key) {
    static constexpr std::array k_whole_numbers = {
        Progress::kLevel, Progress::kStage, Progress::kLifetimeKills, Progress::kLifetimeFights,
        Progress::kCoinBalance, Progress::kSelectedWeapon, Progress::kLifetimeKillsMissionMet,
        Progress::kLifetimeFightsMissionMet, Progress::kFightKillsMissionMet,
        Progress::kFightNormalKillsMissionMet, Progress::kFightGreenKillsMissionMet,
        Progress::kFightRedKillsMissionMet, Progress::kSessionFightsMissionMet,
        Progress::kFightPointsMissionMet, Progress::kFightCoinsMissionMet,
        // The highest fight score, kept by the fight end.
        "totalscore3"};
    for (std::string_view name : k_whole_numbers)
        if (key == name) return StoreKind::Int;
    if (key == Progress::kRageCharge) return StoreKind::Float;
    // The player's settings: two volumes in percent and a flag.
    for (std::string_view name : {PlayerSettings::kSoundVolumeKey, PlayerSettings::kMusicVolumeKey,
                                  PlayerSettings::kReduceMotionKey})
        if (key == name) return StoreKind::Int;
    if (prefix_then_number(key, Progress::kLevelFinished) ||
        prefix_then_number(key, Progress::kOwnedWeapon) || is_stage_mark(key))
        return StoreKind::Int;
    // "<mode>BEST_SCORE3".
    const std::string_view best = Progress::kBattleBestScore;
    if (key.ends_with(best) && is_decimal(key.substr(0, key.size() - best.size())))
        return StoreKind::Int;
    for (auto type : {inventory_enums::Head, inventory_enums::Weapon}) {
        const std::string_view name = inventory_enums::item_kind_name(type);
        if (key.starts_with("CURRENT_") && key.substr(8) == name) return StoreKind::Int;
        if (key.ends_with("List") && key.substr(0, key.size() - 4) == name) return StoreKind::Text;
    }
    return std::nullopt;
}

}  // namespace dojo
