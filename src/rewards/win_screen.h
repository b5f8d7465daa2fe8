#pragma once
// The win screen (main state 7): credits the fight's coins, shows them flying into the total,
// counts the total up, then offers the next stage (or the boss when a belt is due) or the main
// menu.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/text.h"

namespace dojo {

class WinScreen : public platform::Cloneable<WinScreen, platform::Behaviour> {
  public:
    // Authored with the scene.
    platform::Ref<platform::GameObject> timer_canvas;       // hidden by show_main_panel
    platform::Ref<platform::GameObject> main_panel;         // shown by show_main_panel
    float wait_seconds = 5.0f;                              // nothing reads it
    platform::Ref<platform::GameObject> wait_bar;           // no operation uses it
    platform::Ref<platform::GameObject> victory_banner;     // banner of the victory reveal
    platform::Ref<platform::GameObject> coin_block;         // coin block of the victory reveal
    platform::Ref<platform::GameObject> next_fight_button;  // next-fight button
    platform::Ref<platform::GameObject> menu_button;        // main-menu button
    platform::Ref<platform::GameObject> banner_panel;       // panel behind the banner (sized)
    platform::Ref<platform::Text> total_coins_text;         // the player's coin total
    platform::Ref<platform::Text> fight_coins_text;         // the coins gathered in the fight
    platform::Ref<platform::Text> score_text;               // the fight's score; may be absent
    platform::Ref<platform::Text> best_score_text;          // the best kept; may be absent

    /// Hides the menu and next-fight buttons.
    void hide_buttons();
    /// Shows both buttons and makes them interactable.
    void show_buttons();
    /// 1.0 s later: the total label jumps to old total + fight coins, and the buttons open.
    platform::Routine count_up_total();
    /// Next-fight button: the current stage's fight type, or Normal when a belt is due.
    void press_next_fight_button();
    /// Main-menu button.
    void press_menu_button();
    /// Returns to the main menu; the fight counters stay.
    void back_to_main_menu();
    /// Shows main_panel, hides timerCanvas.
    void show_main_panel();
    /// Does nothing: the game has no coin doubling.
    void press_ads_button();
    /// The victory reveal: banner, panel and coin block pop in one after another. No
    /// operation of the game starts it.
    platform::Routine play_victory_reveal();

  protected:
    void on_enabled() override;
};

}  // namespace dojo
