#pragma once
// The level screen: one card per level of the catalogue, with an icon per mission of the stage
// the card describes and a tooltip telling the mission and its progress. A card may carry a
// caption too (its third child): the level's name, its belt's colour and the player's progress
// in it (stages passed, boss beaten).

#include <array>
#include <string>

#include "missions/mission_catalogue.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace dojo {

class LevelScreen : public platform::Cloneable<LevelScreen, platform::Behaviour> {
  public:
    // Authored with the scene.
    platform::Ref<platform::GameObject> card_container;     // container of the level cards
    platform::Ref<platform::GameObject> mission_container;  // not read
    platform::Ref<platform::GameObject> background;         // not read
    platform::Ref<platform::Image> coin_image;              // not read
    // The picture of each icon kind (0 coins … 8 fights since start); an empty name leaves the
    // slot's own.
    std::array<std::string, 9> icon_sprites;

    /// Rebuilds the level cards.
    void rebuild_cards();
    /// Adds one mission icon of icon kind `id` (0 coins … 8 fights since start) with its tooltip
    /// to the card `go` of level `count`.
    void add_mission_icon(platform::GameObject& go, int id, int count);
    /// Shows the tooltip panel `go` with `text` on the label of its first child.
    void show_tooltip(const std::string& text, platform::GameObject& go);
    /// Bound to a control of the scene; does nothing.
    void ignore_start_press();

  protected:
    void on_enabled() override;
    void on_disabled() override;

  private:
    // The stage the card of `level` describes, or nullptr when the level has no stages.
    const StageEntry* card_stage(int level) const;
    // Fills the caption of the card of `level`, when it has one.
    void describe_level(platform::GameObject& card, int level) const;
};

}  // namespace dojo
