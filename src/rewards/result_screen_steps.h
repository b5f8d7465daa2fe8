#pragma once
// Small steps both result screens take with their labels and buttons.

#include <algorithm>
#include <charconv>
#include <string>

#include "camera/camera_director.h"
#include "game/game_manager.h"
#include "game/tags.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/math/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/progress_store.h"
#include "rewards/coin_spawner.h"

namespace dojo::result_screen {

/// The label's world position, with the interface layout brought up to date first.
inline platform::Vec3 world_position(const platform::Text& label) {
    const platform::GameObject& object = label.game_object();
    if (auto* rect = object.get_component<platform::RectTransform>()) return rect->position();
    return object.transform().position();
}

/// The integer a label shows; the screens write plain decimal integers, anything else reads 0.
inline int read_int(const platform::Text& label) {
    int value = 0;
    const std::string& s = label.text;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

/// Shows or hides a button's object.
inline void show(platform::GameObject& button_object, bool shown) {
    button_object.set_active(shown);
}

/// Makes the button on `button_object` take presses or refuse them.
inline void set_interactable(platform::GameObject& button_object, bool on) {
    if (auto* button = button_object.get_component<platform::Button>())
        button->set_interactable(on);
}

/// Coins that fly from the fight's label to the total when a result screen opens.
inline constexpr int kFlyingCoins = 15;

/// Credits `coins` of the fight to the total at once (leaving the screen early loses nothing)
/// and, when the fight's label shows any, flies them from it to the total's label. True when
/// coins fly: the screen then counts its total up; false: it opens its buttons at once.
inline bool credit_fight_coins(int coins, const platform::Text& coin, const platform::Text& total) {
    ProgressStore& prefs = *ProgressStore::instance;
    prefs.set_coin_balance(platform::math::saturating_add(prefs.get_coin_balance(), coins));
    if (coin.text == "0") return false;
    CoinSpawner::instance->fly_interface_coins(world_position(coin), world_position(total),
                                               kFlyingCoins);
    return true;
}

/// The total label jumps to the sum of both labels in one step.
inline void count_up(platform::Text& total, const platform::Text& coin) {
    total.text = std::to_string(platform::math::saturating_add(read_int(total), read_int(coin)));
}

/// Writes the score of the fight just ended and the best the game keeps for that kind of fight
/// (the battle mode's own, or the story's) into the labels a screen has for them.
inline void show_scores(platform::Text* score, platform::Text* best) {
    GameManager& manager = *GameManager::instance;
    const int points = manager.last_fight_points();
    if (score) score->text = std::to_string(points);
    if (!best) return;
    // A battle's best is booked by the lose screen before it shows it; the story's is booked by
    // the fight's end just after the screen opens, so it is shown with this fight counted.
    best->text = std::to_string(
        manager.battle_mode ? ProgressStore::instance->get_battle_best_score(manager.fight_type)
                            : std::max(manager.best_story_score(), points));
}

/// Shows (and makes pressable) or hides the menu and next-fight buttons together.
inline void show_buttons(platform::GameObject& menu, platform::GameObject& next, bool shown) {
    show(menu, shown);
    show(next, shown);
    if (!shown) return;
    set_interactable(menu, true);
    set_interactable(next, true);
}

/// Puts the camera director on the object tagged "MainCamera" into its menu mode.
inline void camera_to_menu(const platform::Scene& scene, const char* screen) {
    platform::GameObject* camera = scene.find_with_tag(kMainCameraTag);
    CameraDirector* director = camera ? camera->get_component<CameraDirector>() : nullptr;
    if (director == nullptr) {
        platform::Log::error(std::string(screen) +
                             ": no camera director on a \"MainCamera\" object; the camera stays");
        return;
    }
    director->enter_menu_mode();
}

}  // namespace dojo::result_screen
