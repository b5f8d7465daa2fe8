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

class WinEndGameCanvasController
    : public platform::Cloneable<WinEndGameCanvasController, platform::Behaviour> {
  public:
    // Authored with the scene.
    platform::Ref<platform::GameObject> timerCanvas;    // hidden by closeEndButton
    platform::Ref<platform::GameObject> EndGameCanvas;  // shown by closeEndButton
    float wait = 5.0f;                                  // nothing reads it
    platform::Ref<platform::GameObject> waitBar;        // no operation uses it
    platform::Ref<platform::GameObject> victory;        // banner of the victory reveal
    platform::Ref<platform::GameObject> coinContent;    // coin block of the victory reveal
    platform::Ref<platform::GameObject> collectButton;  // next-fight button
    platform::Ref<platform::GameObject> menuButton;     // main-menu button
    platform::Ref<platform::GameObject> bgContent;      // panel behind the banner (sized)
    platform::Ref<platform::Text> totalCoin;            // the player's coin total
    platform::Ref<platform::Text> Coin;                 // the coins gathered in the fight
    platform::Ref<platform::Text> scoreText;            // the fight's score; may be absent
    platform::Ref<platform::Text> bestScoreText;        // the best kept; may be absent

    /// Hides the menu and next-fight buttons.
    void closeButton();
    /// Shows both buttons and makes them interactable.
    void openButton();
    /// 1.0 s later: the total label jumps to old total + fight coins, and the buttons open.
    platform::Routine addCoin();
    /// Next-fight button: the current stage's fight type, or Normal when a belt is due.
    void collecttButton();
    /// Main-menu button.
    void clickMenuButton();
    /// Returns to the main menu; the fight counters stay.
    void BackMainMenu();
    /// Shows EndGameCanvas, hides timerCanvas.
    void closeEndButton();
    /// Does nothing: the game has no coin doubling.
    void ShowAdsButton();
    /// The victory reveal: banner, panel and coin block pop in one after another. No
    /// operation of the game starts it.
    platform::Routine playAnimation();

  protected:
    void on_enabled() override;
};

}  // namespace dojo
