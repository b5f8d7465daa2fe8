#pragma once
// Puts the outside services in the scene, so behaviours reach them through
// scene().module<ServicesModule>()->services().

#include "platform/core/scene_module.h"
#include "platform/services/services.h"

namespace platform {

class ServicesModule : public SceneModule {
  public:
    explicit ServicesModule(Services services) : services_(std::move(services)) {}
    const Services& services() const { return services_; }

  private:
    Services services_;
};

}  // namespace platform
