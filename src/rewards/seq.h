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

class Seq : public platform::Cloneable<Seq, platform::Behaviour> {
  public:
    enum AnimType : std::int32_t {
        SINGLE = 0,  // interface coin flying straight to its destination
        PILE = 1,    // interface coin of a pile: scatter, gather, fly to the hero
        SPRITE = 2,  // world coin: gather, fly to the hero, always facing the camera
    };

    // Declared for the scene; no motion reads them.
    platform::Ref<platform::GameObject> target;
    float scaleMultiple = 1.0f;
    float random_x = 0.0f;
    float random_y = 0.0f;
    platform::Ref<platform::GameObject> destroyer;

    platform::Vec3 firstDestination{0.0f};  // gathering point of a pile (world)
    platform::Vec3 finalDestination{0.0f};  // destination of a SINGLE flight (world)
    float random_x1 = 0.0f;                 // scatter offset, drawn on the first frame
    float random_y1 = 0.0f;
    AnimType type = SINGLE;
    float firstDestSpeed = 0.25f;                   // seconds of a pile's scatter step
    float secondDestSpeed = 0.6f;                   // seconds of the move to the gathering point
    float thirdDestSpeed = 0.6f;                    // seconds of the flight to the hero
    platform::Ease ease1 = platform::Ease::Linear;  // scatter step
    platform::Ease ease2 = platform::Ease::Linear;  // move to the gathering point
    platform::Ease ease3 = platform::Ease::Linear;  // declared; no motion reads it
    platform::Ease ease4 = platform::Ease::Linear;  // flight to the hero

    /// Jumps aside, hangs, then is sucked into finalDestination; destroyed 1.8 s after start.
    void StartSingleAnimation();
    /// Moves the coin's parent: scatter, then to the gathering point; then FindTarget.
    void StartPileAnimation();
    /// Moves the coin to the gathering point; then FindTarget.
    void StartPileAnimationSprite();
    /// As StartSingleAnimation, on the plain transform.
    void StartPileAnimationSpriter();
    /// Flies to where the hero is now (0.5 above it), then destroys the coin.
    void FindTarget();

  protected:
    void on_created() override;
    void on_first_frame() override;
    void on_update() override;

  private:
    platform::Ref<platform::GameObject> cam;  // the "MainCamera", looked up when created
};

}  // namespace dojo
