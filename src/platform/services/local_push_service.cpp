#include "platform/services/local_push_service.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/services/handler_guard.h"

namespace platform {

namespace {

// Calls each handler live at the start, in order. Handlers may subscribe or unsubscribe while
// this runs, so each is looked up again by id and copied before the call: the entry it came from
// can be erased by the call itself.
template <typename Entries, typename Call>
void deliver(Entries& entries, const char* what, Call call) {
    std::vector<PushSubscription> ids;
    ids.reserve(entries.size());
    for (auto& e : entries) ids.push_back(e.id);
    for (PushSubscription id : ids) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.id == id; });
        if (it == entries.end()) continue;
        auto handler = it->handler;
        call_handler(what, [&] { call(handler); });
    }
}

}  // namespace

PushSubscription LocalPushService::subscribe_token(std::function<void(std::string token)> handler) {
    if (!handler) {
        Log::warning("push: token subscription refused: the handler is empty");
        return 0;
    }
    token_handlers_.push_back({next_id_, std::move(handler)});
    return next_id_++;
}

PushSubscription LocalPushService::subscribe_message(
    std::function<void(const PushMessage& message)> handler) {
    if (!handler) {
        Log::warning("push: message subscription refused: the handler is empty");
        return 0;
    }
    message_handlers_.push_back({next_id_, std::move(handler)});
    return next_id_++;
}

bool LocalPushService::unsubscribe(PushSubscription id) {
    auto drop = [id](auto& entries) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.id == id; });
        if (it == entries.end()) return false;
        entries.erase(it);
        return true;
    };
    return drop(token_handlers_) || drop(message_handlers_);
}

void LocalPushService::inject_token(const std::string& token) {
    last_token_ = token;
    Log::info("push: token received");
    deliver(token_handlers_, "push token handler", [&](auto& h) { h(token); });
}

void LocalPushService::inject_message(const PushMessage& message) {
    Log::info("push: message from " +
              (message.from.empty() ? std::string("(unknown)") : message.from) + ": " +
              message.title);
    deliver(message_handlers_, "push message handler", [&](auto& h) { h(message); });
}

}  // namespace platform
