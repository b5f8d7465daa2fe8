#pragma once
// The dojo's stone lanterns: a lantern model at each point of the lantern data asset, the
// LightAssetPlacer that puts a light in each, and the keys that play with them (L is "Fire1",
// switching them on and off; K is "Fire2", giving them new colours). A lit lantern's flame glows
// in its light's colour.

#include <memory>
#include <vector>

#include "arena/light_asset.h"
#include "arena/light_asset_placer.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace dojo::scene {

/// Builds the lanterns into `arena` (a template or an object) from `asset`.
void add_lanterns(platform::Scene& scene, platform::GameObject& arena,
                  std::shared_ptr<const LightAsset> asset);

// Shows each light on its lantern: flame i glows in the colour of light i while it shines.
class LanternFlames : public platform::Cloneable<LanternFlames, platform::Behaviour> {
  public:
    platform::Ref<LightAssetPlacer> light_placer;
    std::vector<platform::Ref<platform::MeshRenderer>> flames;  // in spawn point order

  protected:
    void on_after_update() override;
};

}  // namespace dojo::scene
