#pragma once
// Puts the save store in the scene: behaviours reach it through scene().module<StoreModule>(),
// and every frame's writes are committed together after everything else in that frame.

#include "platform/core/scene_module.h"
#include "platform/store/key_value_store.h"

namespace platform {

class StoreModule : public SceneModule {
  public:
    explicit StoreModule(KeyValueStore& store) : store_(store) {}
    KeyValueStore& store() const { return store_; }
    void end_frame() override { store_.end_frame(); }

  private:
    KeyValueStore& store_;
};

}  // namespace platform
