#pragma once
// Floating damage numbers: short-lived labels in the world that rise and fade, then destroy
// themselves. A DamageNumbers component is the service that spawns them; each label carries a
// FloatingText behaviour that moves it (game time, so they freeze while the game is paused).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace platform {

class GameObject;

/// Rises `rise` metres (easing out) over `lifetime` seconds, holds its alpha for the first half
/// and fades to nothing over the second, then destroys its object. It pops in: its text starts
/// `pop_scale` times its size and springs back within `pop_seconds`.
class FloatingText : public Cloneable<FloatingText, Behaviour> {
  public:
    /// Seconds of game time from spawn to removal.
    float lifetime = 1.0f;
    /// Metres risen over the lifetime.
    float rise = 1.0f;
    /// Size at the pop's start, as a multiple of the text's own, and the pop's seconds.
    float pop_scale = 1.8f;
    float pop_seconds = 0.18f;

    /// Seconds of game time since the label first moved.
    float elapsed() const { return elapsed_; }
    /// The text's size `seconds` after the spawn, as a multiple of its own.
    float pop_size(float seconds) const;

  protected:
    void on_update() override;

  private:
    bool placed_ = false;
    Vec3 start_{0.0f};
    float base_alpha_ = 1.0f;
    float base_character_size_ = 0.0f;
    float elapsed_ = 0.0f;
};

class DamageNumbers : public Cloneable<DamageNumbers, Component> {
  public:
    /// Optional template to copy for each label (its first Text, searched depth first, gets the
    /// text and colour); without one a plain world label is made.
    Ref<GameObject> label_template;
    float lifetime = 1.0f;
    /// Metres risen over the lifetime.
    float rise = 1.0f;
    /// Font size and metres per font unit of labels made without a template.
    float font_size = 36.0f;
    float character_size = 0.01f;

    /// A label showing `text` at `world_position` (metres), tinted `colour`. It is a new root
    /// object named "DamageNumber".
    GameObject& spawn(std::string_view text, Vec3 world_position, Color colour);
    /// The same showing a number: whole values without decimals ("12"), others with one ("2.5").
    GameObject& spawn(double value, Vec3 world_position, Color colour);
    /// Labels spawned by this service that are still showing (not yet destroyed).
    int live_count() const;
    /// Handles on labels the service holds: the showing ones and, until the next spawn, those
    /// that ended since. It never grows with the numbers shown over a long play.
    std::size_t handle_count() const { return live_.size(); }

    /// The text spawn(value) shows for `value`.
    static std::string format_value(double value);

  private:
    mutable std::vector<Ref<GameObject>> live_;
};

}  // namespace platform
