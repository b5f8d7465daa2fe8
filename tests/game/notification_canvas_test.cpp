// The notification canvas: resetting closes every open notification; announcing a mission shows
// nothing.

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace dojo::testing {
namespace {

TEST_F(GameTest, ResetNotificationsClosesEveryNotification) {
    EXPECT_EQ(NotificationCanvas::instance.get(), dialog_);
    platform::GameObject& open = scene_.create("Notification", notify_canvas_);
    scene_.create("Detail", &open);
    scene_.create("Notification", notify_canvas_);

    dialog_->clear_notifications();
    frames(1);
    EXPECT_EQ(notify_canvas_->child_count(), 0u);
    // The canvas itself and its sibling stay.
    EXPECT_NE(dialog_->notification_container.get(), nullptr);
    EXPECT_NE(dialog_->notification_object.get(), nullptr);
}

TEST_F(GameTest, PushNotifyShowsNothing) {
    scene_.create("Notification", notify_canvas_);
    const std::size_t objects = scene_.object_count();
    dialog_->announce_mission("Kill 10 enemies");
    frames(1);
    EXPECT_EQ(notify_canvas_->child_count(), 1u);
    EXPECT_EQ(scene_.object_count(), objects);
}

}  // namespace
}  // namespace dojo::testing
