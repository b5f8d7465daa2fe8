// The window's address opener: secure web addresses go to the system, nothing else does.

#include "platform/services/system_address_opener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/event_log.h"
#include "platform/log/log.h"

namespace platform {
namespace {

// Uses plain TEST without a fixture, so the log sink and the event log capture are set up and
// undone by hand.
TEST(SystemAddressOpener, HandsOnlySecureWebAddressesToTheSystem) {
    auto log = std::make_shared<MemorySink>();
    Log::add_sink(log);
    EventLog::capture_in_memory();
    std::vector<std::string> launched;
    // The launcher only records the address and reports success, so nothing is really opened.
    SystemAddressOpener opener([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    // The refused addresses have another scheme, no host after the slashes, a space or line break
    // inside, or no text at all.
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.dojorush.game", true},
        {"https://example.com", true},
        {"http://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        launched.clear();
        log->clear();
        opener.open(c.url);
        EXPECT_EQ(launched.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(log->count(LogLevel::Warning), c.opens ? 0 : 1);
        // The event log is not cleared between cases, so the last line belongs to this ask;
        // refused addresses are recorded too.
        EXPECT_EQ(EventLog::lines("open_url").back()["url"], c.url) << "every ask is in the log";
    }
    // Both captures are global and would otherwise carry over into later tests.
    EventLog::close();
    Log::remove_sink(log);
}

}  // namespace
}  // namespace platform
