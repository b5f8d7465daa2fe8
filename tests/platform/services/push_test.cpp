/*
 * Drives the local push service by injecting tokens and messages and recording which handlers run.
 * Handlers are subscribed per kind and get an id that ends the subscription, and an injection
 * calls the handlers of its kind in the order they subscribed. The tests also cover the awkward
 * cases: handlers that change subscriptions while a message is being delivered, handlers that
 * throw, empty handlers and unknown ids.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/local_push_service.h"
#include "services_fixture.h"

namespace platform::services_test {
namespace {

using PushTest = ServicesTest;

PushMessage sample_message() {
    return {"dojo-news", "New belt", "A new belt awaits", {{"screen", "shop"}, {"item", "3"}}};
}

TEST_F(PushTest, MessageReachesSubscribedHandlersAndNotUnsubscribedOnes) {
    LocalPushService push;
    PushService& service = push;
    std::vector<PushMessage> kept, dropped;
    const PushSubscription keep_id =
        service.subscribe_message([&](const PushMessage& m) { kept.push_back(m); });
    const PushSubscription drop_id =
        service.subscribe_message([&](const PushMessage& m) { dropped.push_back(m); });
    // 0 is what a refused subscription returns, so a real id must differ from it.
    EXPECT_NE(keep_id, 0u);
    EXPECT_NE(keep_id, drop_id);
    EXPECT_TRUE(service.unsubscribe(drop_id));
    EXPECT_FALSE(service.unsubscribe(drop_id)) << "a subscription ends once";

    push.inject_message(sample_message());

    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].from, "dojo-news");
    EXPECT_EQ(kept[0].title, "New belt");
    EXPECT_EQ(kept[0].body, "A new belt awaits");
    EXPECT_EQ(kept[0].data.at("screen"), "shop");
    EXPECT_EQ(kept[0].data.at("item"), "3");
    EXPECT_TRUE(dropped.empty());
}

TEST_F(PushTest, TokensAndMessagesGoOnlyToTheirOwnKindInSubscriptionOrder) {
    LocalPushService push;
    std::vector<std::string> journal;
    push.subscribe_token([&](std::string t) { journal.push_back("token-a:" + t); });
    push.subscribe_message([&](const PushMessage& m) { journal.push_back("message:" + m.title); });
    // The message handler sits between the two token handlers, so the journal shows both that
    // kinds are kept apart and that order holds within a kind.
    push.subscribe_token([&](std::string t) { journal.push_back("token-b:" + t); });

    push.inject_token("tok-1");
    push.inject_message(sample_message());

    EXPECT_EQ(journal,
              (std::vector<std::string>{"token-a:tok-1", "token-b:tok-1", "message:New belt"}));
    EXPECT_EQ(push.last_token(), "tok-1");
}

TEST_F(PushTest, HandlersChangingSubscriptionsDuringDeliveryAreSafe) {
    LocalPushService push;
    std::vector<std::string> journal;
    // Both ids are captured by reference and read only on delivery, when the two subscribe calls
    // have already filled them in. Capturing by value would hand the handler ids that are not set
    // yet.
    PushSubscription second = 0;
    PushSubscription first = push.subscribe_message([&](const PushMessage&) {
        journal.push_back("first");
        push.unsubscribe(first);   // itself
        push.unsubscribe(second);  // one not yet called
        push.subscribe_message([&](const PushMessage&) { journal.push_back("late"); });
    });
    second = push.subscribe_message([&](const PushMessage&) { journal.push_back("second"); });

    push.inject_message(sample_message());
    EXPECT_EQ(journal, std::vector<std::string>{"first"})
        << "an unsubscribed handler is skipped and a new one waits for the next message";
    // By now the first handler has removed itself, so only the late one runs and no further
    // handler is added. That leaves exactly one subscription.
    push.inject_message(sample_message());
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "late"}));
    EXPECT_EQ(push.subscription_count(), 1u);
}

TEST_F(PushTest, ThrowingHandlerIsLoggedAndTheOthersStillGetTheMessage) {
    LocalPushService push;
    int reached = 0;
    // The throwing handler is subscribed first, so the second is reached only if the exception is
    // caught around each handler and not around the whole delivery.
    push.subscribe_message([](const PushMessage&) { throw std::runtime_error("bad handler"); });
    push.subscribe_message([&](const PushMessage&) { ++reached; });
    push.inject_message(sample_message());
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(errors("bad handler"), 1);
}

TEST_F(PushTest, EmptyHandlersAndUnknownIdsAreRefused) {
    LocalPushService push;
    EXPECT_EQ(push.subscribe_token(nullptr), 0u);
    EXPECT_EQ(push.subscribe_message(nullptr), 0u);
    EXPECT_EQ(warnings("handler is empty"), 2);
    EXPECT_FALSE(push.unsubscribe(0));
    // An id that was never handed out is refused just like 0, the id of no subscription.
    EXPECT_FALSE(push.unsubscribe(42));
    EXPECT_EQ(push.subscription_count(), 0u);
    push.inject_token("tok");  // nobody listens: nothing to do, nothing breaks
    EXPECT_EQ(push.last_token(), "tok");
}

}  // namespace
}  // namespace platform::services_test
