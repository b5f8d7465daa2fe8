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

class EndGameController : public platform::Cloneable<EndGameController, platform::Behaviour> {
  public:
    // Authored with the scene.
    platform::Ref<platform::GameObject> timerCanvas;     // hidden by closeEndButton
    platform::Ref<platform::GameObject> EndGameCanvas;   // the screen's main panel
    platform::Ref<platform::GameObject> closeButton;     // pops in a second after opening
    float wait = 5.0f;                                   // nothing reads it
    platform::Ref<platform::GameObject> waitBar;         // no operation uses it
    platform::Ref<platform::Text> totalCoin;             // the player's coin total
    platform::Ref<platform::Text> Coin;                  // the coins gathered in the fight
    platform::Ref<platform::GameObject> collectButtonn;  // next-fight button
    platform::Ref<platform::GameObject> menuButton;      // main-menu button
    platform::Ref<platform::GameObject> continueButton;  // resume after a rewarded advert
    platform::Ref<platform::Text> scoreText;             // the fight's score; may be absent
    platform::Ref<platform::Text> bestScoreText;         // the best kept; may be absent

    /// Hides the menu and next-fight buttons.
    void ClickcloseButton();
    /// Shows both buttons and makes them interactable.
    void openButton();
    /// 1.5 s later: the total label jumps to old total + fight coins, and the buttons open.
    platform::Routine addCoin();
    /// Next-fight button: replays the lost stage type, or the same battle mode.
    void collectButton();
    /// Main-menu button.
    void clickMenuButton();
    /// Clears the fight counters and returns to the main menu.
    void BackMainMenu();
    /// Shows EndGameCanvas, hides timerCanvas.
    void closeEndButton();
    /// Does nothing: the game has no coin doubling.
    void ShowAdsButton();
    /// The continue control: plays the rewarded advert and, when it was watched to its end,
    /// resumes the lost fight with its score and coins.
    void ContinueButton();

  protected:
    void on_created() override;
    void on_enabled() override;

  private:
    void ResumeFight();
};

}  // namespace dojo
