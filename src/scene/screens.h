#pragma once
// The main screen state machine and every screen's controls and labels. The screens' behaviours
// and the bindings of the controls are added by the scene builder, which knows the game.

#include <vector>

#include "game/screen_states.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/screen_state_machine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dojo::scene {

// A result screen (win or lose).
struct ResultScreen {
    platform::GameObject* panel = nullptr;            // the main panel
    platform::GameObject* countdown_panel = nullptr;  // the count-down panel a close button hides
    platform::GameObject* countdown_bar = nullptr;
    platform::GameObject* banner = nullptr;           // the banner
    platform::GameObject* coin_block = nullptr;       // the coin block
    platform::GameObject* score_block = nullptr;      // the score block
    platform::GameObject* banner_backdrop = nullptr;  // the panel behind the banner
    platform::Text* title = nullptr;
    platform::Text* coin_text = nullptr;        // the fight's coins
    platform::Text* balance_text = nullptr;     // the balance the coins fly into
    platform::Text* score_text = nullptr;       // the fight's score
    platform::Text* best_score_text = nullptr;  // the best kept for that kind of fight
    platform::Button* next_fight_button = nullptr;
    platform::Button* menu_button = nullptr;
    platform::Button* close_button = nullptr;  // pops in on the lose screen
    platform::Button* resume_button =
        nullptr;  // the lose screen's offer to fight on after an advert
};

struct Screens {
    platform::GameObject* canvas = nullptr;
    platform::ScreenStateMachine* main_state = nullptr;
    std::vector<platform::GameObject*> objects;  // by index, kScreenCount of them

    // Main menu.
    platform::Text* menu_coin_text = nullptr;
    platform::Text* belt_text = nullptr;
    platform::Image* unrated_belt = nullptr;
    platform::Image* next_belt = nullptr;
    platform::GameObject* belt_shine = nullptr;
    std::vector<platform::Text*> stage_strip_texts;    // previous, current, next stage
    std::vector<platform::Image*> stage_strip_badges;  // belt badges in the same places
    platform::GameObject* boss_due_mark = nullptr;     // "BOSS" mark while the boss fight is due
    platform::GameObject* title_backdrop = nullptr;
    platform::GameObject* shield = nullptr;
    platform::GameObject* right_sword = nullptr;
    platform::GameObject* left_sword = nullptr;
    platform::GameObject* title_dojo = nullptr;
    platform::GameObject* title_rush = nullptr;
    platform::GameObject* title_tagline = nullptr;
    platform::Button* start_button = nullptr;
    platform::Button* battle_button = nullptr;
    platform::Button* menu_mission_button = nullptr;
    platform::Button* levels_button = nullptr;
    platform::Button* inventory_button = nullptr;
    platform::Button* weapon_button = nullptr;
    platform::Button* rate_button = nullptr;
    platform::Button* settings_button = nullptr;

    // Game screen (HUD).
    platform::Text* score_text = nullptr;
    platform::Text* hud_coin_text = nullptr;
    platform::Text* stage_text = nullptr;
    platform::Button* game_mission_button = nullptr;
    platform::GameObject* boss_health_panel = nullptr;
    platform::Text* boss_health_text = nullptr;
    platform::GameObject* hud_coin_target = nullptr;
    platform::Image* hero_health = nullptr;  // the hero's health bar
    platform::Image* hero_health_white = nullptr;
    platform::Image* hero_experience = nullptr;  // the stage's score as experience
    platform::Image* rage_gauge = nullptr;       // the rage gauge
    platform::Button* rage_button = nullptr;
    platform::Text* rage_timer = nullptr;
    platform::Image* flash = nullptr;
    platform::GameObject* top_panel = nullptr;
    platform::GameObject* rage_overlay = nullptr;  // shown while rage runs
    // Tells the controls of a fight the first time the player meets them (the tap fights', the
    // melee fights').
    platform::GameObject* tap_hint = nullptr;
    platform::Text* tap_hint_text = nullptr;
    platform::GameObject* melee_hint = nullptr;
    platform::Text* melee_hint_text = nullptr;
    // Melee controls: the joystick over the left half, the attack button on the right.
    platform::GameObject* joystick = nullptr;
    platform::GameObject* joystick_ring = nullptr;
    platform::GameObject* joystick_knob = nullptr;
    platform::Button* attack_button = nullptr;

    // Result screens.
    ResultScreen lose;
    ResultScreen win;

    // Mission screen.
    platform::Text* mission_name = nullptr;
    platform::Text* stage_name = nullptr;
    platform::GameObject* mission_content = nullptr;
    platform::Button* mission_back_button = nullptr;

    // Belt award.
    platform::GameObject* award_backdrop = nullptr;
    platform::GameObject* award_shine = nullptr;
    platform::GameObject* award_sparkles = nullptr;
    platform::Button* award_ok_button = nullptr;

    // Boss introduction.
    platform::Text* boss_title = nullptr;
    platform::Button* boss_back_button = nullptr;

    // Battle-mode screen.
    platform::Text* arena_best_score_text = nullptr;
    platform::Text* guard_best_score_text = nullptr;
    platform::Button* arena_mode_button = nullptr;
    platform::Button* guard_mode_button = nullptr;
    platform::Button* battle_back_button = nullptr;

    // Weapon and inventory screens.
    platform::Button* weapon_back_button = nullptr;
    platform::Button* inventory_back_button = nullptr;

    // Level screen.
    platform::GameObject* level_content = nullptr;
    platform::Button* levels_back_button = nullptr;

    // Settings screen.
    platform::Text* sound_volume_text = nullptr;
    platform::Text* music_volume_text = nullptr;
    platform::Text* reduce_motion_text = nullptr;
    platform::Button* sound_down_button = nullptr;
    platform::Button* sound_up_button = nullptr;
    platform::Button* music_down_button = nullptr;
    platform::Button* music_up_button = nullptr;
    platform::Button* reduce_motion_button = nullptr;
    platform::Button* settings_back_button = nullptr;

    // The house advert and notifications sit above the screens.
    platform::GameObject* dialog_canvas = nullptr;
    platform::GameObject* notification_area = nullptr;
};

/// Builds the canvas, the state machine with its screens (all closed) and their controls under
/// `parent`.
Screens build_screens(platform::Scene& scene, platform::GameObject& parent);

/// The card templates of the level screen, "stage_bg_0" ... "stage_bg_<count-1>": a panel with
/// its nine mission-icon slots (first child), its tooltip (second child) and its caption (third
/// child: the level's name, its belt's badge and its progress).
void build_level_cards(platform::Scene& scene, int count);

/// The mission row template "mission": a label with its done mark as first child.
void build_mission_row(platform::Scene& scene);

}  // namespace dojo::scene
