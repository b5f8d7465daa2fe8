#pragma once
// An address opener that only notes what it was asked to open. It never hands the address to a
// shell or a program: the text may come from anywhere, and running it would let it run commands.

#include <string>
#include <vector>

#include "platform/services/address_opener.h"

namespace platform {

class LocalAddressOpener : public AddressOpener {
  public:
    /// Records `url`, writes {"type":"open_url","url":url} and one info line. An empty address is
    /// refused with one warning.
    void open(std::string_view url) override;

    /// Every address asked for so far, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace platform
