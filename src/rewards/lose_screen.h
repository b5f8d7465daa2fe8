#pragma once
// The lose screen (main state 2): credits the fight's coins, shows them flying into the total,
// counts the total up, then offers the next fight (the same stage again, or the same battle
// mode) or the main menu. A lost battle-mode fight also books its best score here.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/text.h"

namespace dojo {

class LoseScreen : public platform::Cloneable<LoseScreen, platform::Behaviour> {
  public:
    // Authored with the scene.
    platform::Ref<platform::GameObject> timer_canvas;       // hidden by show_main_panel
    platform::Ref<platform::GameObject> main_panel;         // the screen's main panel
    platform::Ref<platform::GameObject> close_button;       // pops in a second after opening
    float wait_seconds = 5.0f;                              // nothing reads it
    platform::Ref<platform::GameObject> wait_bar;           // no operation uses it
    platform::Ref<platform::Text> total_coins_text;         // the player's coin total
    platform::Ref<platform::Text> fight_coins_text;         // the coins gathered in the fight
    platform::Ref<platform::GameObject> next_fight_button;  // next-fight button
    platform::Ref<platform::GameObject> menu_button;        // main-menu button
    platform::Ref<platform::GameObject> continue_button;    // resume after a rewarded advert
    platform::Ref<platform::Text> score_text;               // the fight's score; may be absent
    platform::Ref<platform::Text> best_score_text;          // the best kept; may be absent

    /// Hides the menu and next-fight buttons.
    void hide_buttons();
    /// Shows both buttons and makes them interactable.
    void show_buttons();
    /// 1.5 s later: the total label jumps to old total + fight coins, and the buttons open.
    platform::Routine count_up_total();
    /// Next-fight button: replays the lost stage type, or the same battle mode.
    void press_next_fight_button();
    /// Main-menu button.
    void press_menu_button();
    /// Clears the fight counters and returns to the main menu.
    void back_to_main_menu();
    /// Shows main_panel, hides timerCanvas.
    void show_main_panel();
    /// Does nothing: the game has no coin doubling.
    void press_ads_button();
    /// The continue control: plays the rewarded advert and, when it was watched to its end,
    /// resumes the lost fight with its score and coins.
    void press_continue_button();

  protected:
    void on_created() override;
    void on_enabled() override;

  private:
    void resume_fight();
};

}  // namespace dojo
