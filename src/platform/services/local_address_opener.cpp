/*
 * Records each non-empty address in opened_, then reports it to the event log and the info log; an
 * empty one only logs a warning.
 */
#include "platform/services/local_address_opener.h"

#include "platform/log/event_log.h"
#include "platform/log/log.h"

namespace platform {

void LocalAddressOpener::open(std::string_view url) {
    if (url.empty()) {
        Log::warning("open url: nothing opened: the address is empty");
        return;
    }
    opened_.emplace_back(url);
    EventLog::write("open_url", {{"url", std::string(url)}});
    Log::info("open url: " + std::string(url));
}

}  // namespace platform
