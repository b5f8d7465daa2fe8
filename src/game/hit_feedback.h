#pragma once
// What the player sees of a blow that lands, in the tap fights and the melee alike: the struck
// figure flashes, sparks burst at the contact and the view shakes, harder for a kill. All of it
// is presentation: it draws no game random number, moves no object the game reads and changes
// no game state, so a seeded run plays the same with it or without it.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/render/camera_shake.h"
#include "platform/render/spark_bursts.h"
#include "platform/render/surface_glow.h"

namespace dojo {

class HitFeedback : public platform::Cloneable<HitFeedback, platform::Behaviour> {
  public:
    // The one feedback of the scene; set when it is created.
    static inline platform::Ref<HitFeedback> instance;

    platform::Ref<platform::SparkBursts> sparks;  // the scene's sparks; authored
    platform::Ref<platform::CameraShake> shake;   // the fight camera's shake; authored

    /// A blow landed on `struck` (a figure's root) at `contact` (metres, world), coming from
    /// `from` (metres, world: the striker); `kill` when it felled the figure.
    void landed_blow(platform::GameObject& struck, platform::Vec3 contact, platform::Vec3 from,
                     bool kill);

  protected:
    void on_created() override;
};

/// The glow of `figure` (a figure's root), added on first use.
platform::SurfaceGlow& glow_of(platform::GameObject& figure);

}  // namespace dojo
