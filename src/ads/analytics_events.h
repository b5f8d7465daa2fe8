#pragma once
// Every analytics event the game sends, with its one parameter. Names are case-sensitive and go
// out exactly as written here: the dashboards are keyed on them ("Belt"/"Level" are capitalised,
// the rest lower case with underscores).

#include <array>
#include <string_view>

namespace platform {
class Scene;
}

namespace dojo {

// Parameter names.
inline constexpr std::string_view kParamLevel = "level";
inline constexpr std::string_view kParamModeId = "mode_id";
inline constexpr std::string_view kParamBeltLevel = "Level";
inline constexpr std::string_view kParamItemId = "itemId";

/// An event name with the parameter it is always sent with.
struct AnalyticsEvent {
    std::string_view name;
    std::string_view parameter;
};

// A story fight starts: the current stage (get_stage).
inline constexpr AnalyticsEvent kStartStory{"start_story", kParamLevel};
// A battle-mode fight starts: the mode number.
inline constexpr AnalyticsEvent kStartBattle{"start_battle", kParamModeId};
// A story level's boss is spawned: the current level (get_level).
inline constexpr AnalyticsEvent kStartBossFight{"start_bossfight", kParamLevel};
// A fight is won: get_stage minus 1 (the stage just passed).
inline constexpr AnalyticsEvent kLevelCompleted{"level_completed", kParamLevel};
// A fight is lost: get_stage.
inline constexpr AnalyticsEvent kLevelFailed{"level_failed", kParamLevel};
// A boss is defeated and its belt awarded: get_level after the level-up.
inline constexpr AnalyticsEvent kBeltAwarded{"Belt", kParamBeltLevel};
// The inventory screen is opened: get_stage.
inline constexpr AnalyticsEvent kOpenInventory{"open_inventory", kParamLevel};
// A head item is acquired for the first time: its id.
inline constexpr AnalyticsEvent kSetHeadItem{"set_head_item", kParamItemId};
// A weapon item is acquired for the first time: its id.
inline constexpr AnalyticsEvent kSetWeaponItem{"set_weapon_item", kParamItemId};

/// The whole catalogue, for tools and checks that walk it.
inline constexpr std::array<AnalyticsEvent, 9> kAnalyticsEvents = {
    kStartStory,  kStartBattle,   kStartBossFight, kLevelCompleted, kLevelFailed,
    kBeltAwarded, kOpenInventory, kSetHeadItem,    kSetWeaponItem,
};

/// Sends `event` with `parameter` = `value` through the scene's analytics service and forgets it.
/// A scene without one drops the event; the first such drop of the run logs one error.
void send_event(const platform::Scene& scene, std::string_view event, std::string_view parameter,
                int value);

/// Sends a catalogue event with its own parameter.
void send_event(const platform::Scene& scene, const AnalyticsEvent& event, int value);

}  // namespace dojo
