#pragma once
// A push service fed by tests and scripts. Tokens and messages are delivered at once, inside the
// inject call, to the handlers subscribed at that moment, in the order they subscribed. Call it on
// the main thread (from a hook or between frames), as the game's handlers expect.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/push_service.h"

namespace platform {

class LocalPushService : public PushService {
  public:
    PushSubscription subscribe_token(std::function<void(std::string token)> handler) override;
    PushSubscription subscribe_message(
        std::function<void(const PushMessage& message)> handler) override;
    bool unsubscribe(PushSubscription id) override;

    /// Hands `token` to every token handler. A handler subscribed during delivery gets the next
    /// one.
    void inject_token(const std::string& token);
    /// Hands `message` to every message handler. A handler unsubscribed during delivery is skipped.
    void inject_message(const PushMessage& message);

    /// The last token injected, empty before the first.
    const std::string& last_token() const { return last_token_; }
    /// Subscriptions of both kinds that are live now.
    std::size_t subscription_count() const {
        return token_handlers_.size() + message_handlers_.size();
    }

  private:
    template <typename H>
    struct Entry {
        PushSubscription id;
        H handler;
    };
    using TokenHandler = std::function<void(std::string)>;
    using MessageHandler = std::function<void(const PushMessage&)>;

    std::vector<Entry<TokenHandler>> token_handlers_;
    std::vector<Entry<MessageHandler>> message_handlers_;
    PushSubscription next_id_ = 1;
    std::string last_token_;
};

}  // namespace platform
