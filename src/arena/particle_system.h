#pragma once
// What the effects need of a particle emitter: how long it emits, how long each particle lives,
// and whether it is still showing anything.

#include "platform/core/component.h"

namespace dojo {

class ParticleSystem : public platform::Cloneable<ParticleSystem, platform::Component> {
  public:
    float duration = 5.0f;       // seconds of one emission cycle
    float startLifetime = 5.0f;  // seconds each particle lives
    bool loop = true;            // emits cycle after cycle until stopped
    bool playOnAwake = true;     // starts emitting when created

    /// Starts (or restarts) emitting now.
    void Play();
    /// Stops emitting; the particles already out live on for their lifetime.
    void Stop();
    bool isPlaying() const;
    /// True while it emits or while particles it emitted still live.
    bool IsAlive() const;

  protected:
    void on_created() override;

  private:
    double now() const;
    double played_at_ = -1.0;   // game time of Play, < 0 when never played
    double stopped_at_ = -1.0;  // game time of Stop, < 0 when not stopped
};

}  // namespace dojo
