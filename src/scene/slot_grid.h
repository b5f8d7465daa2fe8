#pragma once
// Lays the children of a list out in a grid, in child order, and names them "Slot0", "Slot1", …
// so that scripts can press them. Runs after each frame's work, when a page may have been rebuilt.

#include <string>

#include "platform/core/behaviour.h"

namespace dojo::scene {

class SlotGrid : public platform::Cloneable<SlotGrid, platform::Behaviour> {
  public:
    int columns = 3;
    float row_height = 0.3f;  // fraction of the list's height per row
    std::string name_prefix = "Slot";

  protected:
    void on_after_update() override;
};

}  // namespace dojo::scene
