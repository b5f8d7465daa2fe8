#pragma once
// Push messages: the device token the messaging service hands out, and the messages it delivers.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace platform {

struct PushMessage {
    std::string from;
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
};

/// Names one subscription for unsubscribe(); 0 is never a valid one.
using PushSubscription = std::uint64_t;

class PushService {
  public:
    virtual ~PushService() = default;
    /// Calls `handler` with each device token received from now on. Returns 0 for an empty handler.
    virtual PushSubscription subscribe_token(std::function<void(std::string token)> handler) = 0;
    /// Calls `handler` with each message received from now on. Returns 0 for an empty handler.
    virtual PushSubscription subscribe_message(
        std::function<void(const PushMessage& message)> handler) = 0;
    /// Ends a subscription of either kind; false when `id` names none.
    virtual bool unsubscribe(PushSubscription id) = 0;
};

}  // namespace platform
