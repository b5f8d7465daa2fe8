#pragma once
// One numbered entry of the weapon shop's list.

#include <cstdint>

#include "platform/core/behaviour.h"

namespace dojo {

class ShopItem : public platform::Cloneable<ShopItem, platform::Behaviour> {
  public:
    enum ParametersType : std::int32_t {
        Null = 0,
        Rate = 1,
        VideoAds = 2,
    };

    int id = 0;
    ParametersType type = Null;
};

}  // namespace dojo
