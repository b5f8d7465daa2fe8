#pragma once
// The root behaviour of each arena template: its centre piece sinks into the ground at the end of
// a lost GuardSword fight.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace dojo {

class Arena : public platform::Cloneable<Arena, platform::Behaviour> {
  public:
    // Authored with the arena template.
    platform::Ref<platform::GameObject> center_piece;         // the centre piece
    platform::Ref<platform::GameObject> ground;               // the floor under all of it
    std::vector<platform::Ref<platform::GameObject>> pieces;  // not read

    /// Takes `character` onto the centre piece (keeping its world pose) and sinks the piece to
    /// world height -5 m in 1 s.
    void sink_center_piece_with(platform::GameObject& character);

  protected:
    void on_first_frame() override;
};

}  // namespace dojo
