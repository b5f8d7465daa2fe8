#pragma once
// One numbered entry of the weapon shop's list.

#include <cstdint>

#include "platform/core/behaviour.h"

namespace dojo {

class WeaponShopEntry : public platform::Cloneable<WeaponShopEntry, platform::Behaviour> {
  public:
    enum EntryKind : std::int32_t {
        None = 0,
        Rate = 1,
        VideoAds = 2,
    };

    int id = 0;
    EntryKind kind = None;
};

}  // namespace dojo
