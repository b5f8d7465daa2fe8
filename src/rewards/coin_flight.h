#pragma once
// The flight of one coin copy, played with tweens from the coin's first frame; the coin destroys
// itself at the end. The spawner sets the type and destinations right after making the copy.

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/tween/ease.h"

namespace dojo {

class CoinFlight : public platform::Cloneable<CoinFlight, platform::Behaviour> {
  public:
    enum FlightKind : std::int32_t {
        Single = 0,  // interface coin flying straight to its destination
        Pile = 1,    // interface coin of a pile: scatter, gather, fly to the hero
        World = 2,   // world coin: gather, fly to the hero, always facing the camera
    };

    // Declared for the scene; no motion reads them.
    platform::Ref<platform::GameObject> target;
    float scale_multiple = 1.0f;
    float random_x = 0.0f;
    float random_y = 0.0f;
    platform::Ref<platform::GameObject> destroyer;

    platform::Vec3 gather_point{0.0f};  // gathering point of a pile (world)
    platform::Vec3 destination{0.0f};   // destination of a SINGLE flight (world)
    float scatter_x = 0.0f;             // scatter offset, drawn on the first frame
    float scatter_y = 0.0f;
    FlightKind kind = Single;
    float scatter_seconds = 0.25f;  // seconds of a pile's scatter step
    float gather_seconds = 0.6f;    // seconds of the move to the gathering point
    float to_hero_seconds = 0.6f;   // seconds of the flight to the hero
    platform::Ease scatter_ease = platform::Ease::Linear;  // scatter step
    platform::Ease gather_ease = platform::Ease::Linear;   // move to the gathering point
    platform::Ease spare_ease = platform::Ease::Linear;    // declared; no motion reads it
    platform::Ease to_hero_ease = platform::Ease::Linear;  // flight to the hero

    /// Jumps aside, hangs, then is sucked into destination; destroyed 1.8 s after start.
    void start_single_flight();
    /// Moves the coin's parent: scatter, then to the gathering point; then FindTarget.
    void start_pile_flight();
    /// Moves the coin to the gathering point; then FindTarget.
    void start_world_flight();
    /// As start_single_flight, on the plain transform.
    void start_plain_single_flight();
    /// Flies to where the hero is now (0.5 above it), then destroys the coin.
    void fly_to_hero();

  protected:
    void on_created() override;
    void on_first_frame() override;
    void on_update() override;

  private:
    platform::Ref<platform::GameObject> camera_;  // the "MainCamera", looked up when created
};

}  // namespace dojo
