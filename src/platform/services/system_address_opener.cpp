/*
 * Filters an address and passes what survives to a launcher, which is SDL's unless the caller
 * supplied one. The event-log line is written before the filter runs, so refused addresses appear
 * there too.
 */
#include "platform/services/system_address_opener.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/log/event_log.h"
#include "platform/log/log.h"

namespace platform {

namespace {

constexpr std::string_view kSecureScheme = "https://";

bool sdl_open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::warning(std::string("open url: the system could not open it: ") + SDL_GetError());
    return false;
}

}  // namespace

SystemAddressOpener::SystemAddressOpener() : launch_(sdl_open) {}

SystemAddressOpener::SystemAddressOpener(Launcher launch) : launch_(std::move(launch)) {}

bool SystemAddressOpener::openable(std::string_view url) {
    if (!url.starts_with(kSecureScheme) || url.size() == kSecureScheme.size()) return false;
    if (url[kSecureScheme.size()] == '/') return false;  // no host
    return std::all_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would fail the
        // comparison without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7f;
    });
}

void SystemAddressOpener::open(std::string_view url) {
    const std::string address(url);
    EventLog::write("open_url", {{"url", address}});
    if (!openable(url)) {
        Log::warning(
            "open url: not opened: only an \"https://\" address with a host, without "
            "spaces or control characters, is opened");
        return;
    }
    if (launch_ && launch_(address)) Log::info("open url: " + address);
}

}  // namespace platform
