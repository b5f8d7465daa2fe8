#pragma once
// An address opener that hands secure web addresses to the system's browser (through SDL, which
// starts the desktop's opener with the address as one argument, never through a shell). Anything
// but an "https://" address with a host, or one with spaces or control characters in it, is
// refused with one warning: the address may come from a file a player can edit.

#include <functional>
#include <string>
#include <string_view>

#include "platform/services/address_opener.h"

namespace platform {

class SystemAddressOpener : public AddressOpener {
  public:
    /// Hands the address to the system and says whether that worked.
    using Launcher = std::function<bool(const std::string& url)>;

    /// Opens addresses with SDL's URL opener.
    SystemAddressOpener();
    /// Opens addresses with `launch` (tests give one that only notes them).
    explicit SystemAddressOpener(Launcher launch);

    /// Writes {"type":"open_url","url":url}, then opens `url` when it is a secure web address;
    /// a refused or failed address is one warning.
    void open(std::string_view url) override;

    /// True for "https://" followed by a host and printable characters without spaces.
    static bool openable(std::string_view url);

  private:
    Launcher launch_;
};

}  // namespace platform
