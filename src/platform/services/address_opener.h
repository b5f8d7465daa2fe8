#pragma once
// Opens a web address outside the game (a store page, a privacy notice).

#include <string_view>

namespace platform {

class AddressOpener {
  public:
    virtual ~AddressOpener() = default;
    /// Asks the system to open `url`.
    virtual void open(std::string_view url) = 0;
};

}  // namespace platform
