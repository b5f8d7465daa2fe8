#pragma once
// The main menu (main state 0): the coin balance, the belt rank reached and the strip of stages
// around the current one; opening it prepares the arena and the hero for the next fight.

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dojo {

class Gamemanager;

class mainmenucontroller : public platform::Cloneable<mainmenucontroller, platform::Behaviour> {
  public:
    // Authored with the scene.
    platform::Ref<platform::Text> coinText;                 // coin balance
    platform::Ref<platform::Text> beltText;                 // name of the belt rank reached
    platform::Ref<platform::Image> unratedBelt;             // badge before the first belt
    platform::Ref<platform::Image> nextBelt;                // tinted with the belt played for
    platform::Ref<platform::GameObject> beltshineparticle;  // shine around the belt badge
    std::vector<platform::Ref<platform::Text>> missions;  // stage numbers: previous, current, next
    std::vector<platform::Ref<platform::Image>> beltImageMission;  // badges in the same places
    platform::Ref<platform::GameObject> beltObj;  // shown only while the boss fight is due
    // Pieces of the title animation.
    platform::Ref<platform::GameObject> bg;
    platform::Ref<platform::GameObject> shield;
    platform::Ref<platform::GameObject> kilic1;
    platform::Ref<platform::GameObject> kilic2;
    platform::Ref<platform::GameObject> tavikText;
    platform::Ref<platform::GameObject> fightText;
    platform::Ref<platform::GameObject> middleText;
    platform::Ref<Gamemanager> gmmanager;  // the game manager
    // Every control of the menu: locked once a fight is starting, until the menu opens again.
    platform::Ref<platform::CanvasGroup> controls;
    // Not read.
    platform::Ref<platform::GameObject> title;
    platform::Ref<platform::GameObject> startButton;
    platform::Ref<platform::GameObject> mssion;

    /// Fills the stage strip: previous, current and next stage, or belt badges in their place.
    void Belt();
    /// Plays the title animation: the shield fades and swells in, the swords cross over it.
    void titleAnim();
    /// The start control: starts the story fight of the type the menu prepared. The menu then
    /// takes no further press (a second start, another screen) while the fight starts behind it.
    void StartFight();

  protected:
    void on_enabled() override;

  private:
    // Shows the belt rank reached and the belt played for.
    void showBeltRank(int level, int levels);
    // Shows badge `place` of the strip tinted with belt `belt`'s colour.
    void showBadge(int place, int belt);
    void showText(int place, const std::string& text);
    void hideText(int place);
};

}  // namespace dojo
