#pragma once
// Puts a light at each spawn point of its data asset on its first frame, switched off, and lets
// the player play with them: the "Fire1" button switches every light on or off, "Fire2" gives
// every light a new random colour. The lights are children of its object, so they go with it.

#include <memory>
#include <vector>

#include "arena/light_asset.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/point_light.h"

namespace dojo {

class LightAssetPlacer : public platform::Cloneable<LightAssetPlacer, platform::Behaviour> {
  public:
    std::shared_ptr<const LightAsset> asset;  // authored

    /// The lights made on the first frame, in the order of the asset's spawn points.
    const std::vector<platform::Ref<platform::PointLight>>& lights() const {
        return placed_lights_;
    }

  protected:
    void on_first_frame() override;
    void on_update() override;

  private:
    std::vector<platform::Ref<platform::PointLight>> placed_lights_;
};

}  // namespace dojo
