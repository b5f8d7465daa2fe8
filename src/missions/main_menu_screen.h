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

class GameManager;

class MainMenuScreen : public platform::Cloneable<MainMenuScreen, platform::Behaviour> {
  public:
    // Authored with the scene.
    platform::Ref<platform::Text> coin_text;         // coin balance
    platform::Ref<platform::Text> belt_text;         // name of the belt rank reached
    platform::Ref<platform::Image> unrated_badge;    // badge before the first belt
    platform::Ref<platform::Image> next_belt_badge;  // tinted with the belt played for
    platform::Ref<platform::GameObject> belt_shine;  // shine around the belt badge
    std::vector<platform::Ref<platform::Text>>
        strip_texts;  // stage numbers: previous, current, next
    std::vector<platform::Ref<platform::Image>> strip_badges;  // badges in the same places
    platform::Ref<platform::GameObject> boss_fight_mark;  // shown only while the boss fight is due
    // Pieces of the title animation.
    platform::Ref<platform::GameObject> title_background;
    platform::Ref<platform::GameObject> shield;
    platform::Ref<platform::GameObject> right_sword;
    platform::Ref<platform::GameObject> left_sword;
    platform::Ref<platform::GameObject> title_left_word;
    platform::Ref<platform::GameObject> title_right_word;
    platform::Ref<platform::GameObject> tagline;
    platform::Ref<GameManager> game_manager;  // the game manager
    // Every control of the menu: locked once a fight is starting, until the menu opens again.
    platform::Ref<platform::CanvasGroup> controls;
    // Not read.
    platform::Ref<platform::GameObject> title;
    platform::Ref<platform::GameObject> start_button;
    platform::Ref<platform::GameObject> mission_button;

    /// Fills the stage strip: previous, current and next stage, or belt badges in their place.
    void fill_stage_strip();
    /// Plays the title animation: the shield fades and swells in, the swords cross over it.
    void play_title_animation();
    /// The start control: starts the story fight of the type the menu prepared. The menu then
    /// takes no further press (a second start, another screen) while the fight starts behind it.
    void start_fight();

  protected:
    void on_enabled() override;

  private:
    // Shows the belt rank reached and the belt played for.
    void show_belt_rank(int level, int levels);
    // Shows badge `place` of the strip tinted with belt `belt`'s colour.
    void show_badge(int place, int belt);
    void show_text(int place, const std::string& text);
    void hide_text(int place);
};

}  // namespace dojo
