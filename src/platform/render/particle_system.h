#pragma once
// What the effects need of a particle emitter: how long it emits, how long each particle lives,
// and whether it is still showing anything.

#include "platform/core/component.h"

namespace platform {

class ParticleSystem : public Cloneable<ParticleSystem, Component> {
  public:
    float duration = 5.0f;        // seconds of one emission cycle
    float start_lifetime = 5.0f;  // seconds each particle lives
    bool loop = true;             // emits cycle after cycle until stopped
    bool play_on_awake = true;    // starts emitting when created

    /// Starts (or restarts) emitting now.
    void play();
    /// Stops emitting; the particles already out live on for their lifetime.
    void stop();
    bool is_playing() const;
    /// True while it emits or while particles it emitted still live.
    bool is_alive() const;

  protected:
    void on_created() override;

  private:
    double now() const;
    double played_at_ = -1.0;   // game time of Play, < 0 when never played
    double stopped_at_ = -1.0;  // game time of Stop, < 0 when not stopped
};

}  // namespace platform
