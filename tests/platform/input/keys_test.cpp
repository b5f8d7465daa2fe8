/*
 * Checks the keyboard side of Input: key names, press and release edges, named buttons, keys bound
 * to buttons, and raw axes. The fixture-based tests queue events, step a frame and then read Input
 * directly, since what a frame sampled stays readable until the next step. An edge such as
 * key_down holds for one frame, while key stays true until the release is taken in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "input_fixture.h"

namespace platform::testing {
namespace {

TEST(KeyNames, RoundTripAndAcceptEitherCaseForLetters) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        // Covers the whole enum range, so a key with no usable name, or with a name that reads
        // back as another key, fails here.
        EXPECT_EQ(key_from_name(key_name(k)), k) << key_name(k);
    }
    EXPECT_EQ(key_from_name("q"), Key::Q);
    EXPECT_EQ(key_from_name("7"), Key::Alpha7);
    EXPECT_EQ(key_from_name("Enter"), Key::Return);
    // A button name is not a key name, so it yields nullopt just as an empty or unknown string
    // does.
    EXPECT_EQ(key_from_name("Fire1"), std::nullopt);
    EXPECT_EQ(key_from_name(""), std::nullopt);
    EXPECT_EQ(key_from_name("?"), std::nullopt);
}

TEST_F(InputTest, KeyDownHeldAndUpEachReadInTheirFrame) {
    ASSERT_TRUE(input_.queue_key("F", true));
    frame();
    EXPECT_TRUE(input_.key_down(Key::F));
    EXPECT_TRUE(input_.key("F"));
    EXPECT_FALSE(input_.key_up("F"));
    input_.queue_key(Key::F, true);  // a repeat while held is not a new press
    frame();
    EXPECT_FALSE(input_.key_down("F"));
    EXPECT_TRUE(input_.key("f"));
    input_.queue_key(Key::F, false);
    frame();
    EXPECT_TRUE(input_.key_up(Key::F));
    EXPECT_FALSE(input_.key(Key::F));
    frame();
    EXPECT_FALSE(input_.key_up(Key::F));
}

TEST_F(InputTest, KeyTappedWithinOneFrameIsDownInOneAndUpInTheNext) {
    input_.queue_key(Key::Q, true);
    // This release would undo the press in the same frame, so it waits for the next one. E is
    // queued behind it and still goes down at once: the wait holds back one key, not the whole
    // queue.
    input_.queue_key(Key::Q, false);
    input_.queue_key(Key::E, true);
    frame();
    EXPECT_TRUE(input_.key_down(Key::Q));
    EXPECT_TRUE(input_.key_down(Key::E)) << "another key is not held back";
    frame();
    EXPECT_TRUE(input_.key_up(Key::Q));
    EXPECT_FALSE(input_.key(Key::Q));
    EXPECT_TRUE(input_.key(Key::E));
}

TEST_F(InputTest, NamedButtonsFollowTheSameFrames) {
    ASSERT_TRUE(input_.queue_button("Fire1", true));
    ASSERT_TRUE(input_.queue_button("Fire1", false));
    frame();
    EXPECT_TRUE(input_.button_down("Fire1"));
    EXPECT_TRUE(input_.button("Fire1"));
    EXPECT_FALSE(input_.button_down("Fire2"));
    frame();
    EXPECT_FALSE(input_.button_down("Fire1"));
    EXPECT_TRUE(input_.button_up("Fire1"));
    EXPECT_FALSE(input_.button("Fire1"));
    EXPECT_FALSE(input_.queue_button("", true));
}

TEST_F(InputTest, KeysBoundToAButtonPressIt) {
    ASSERT_TRUE(input_.bind_button("Fire1", Key::L));
    // Adds a second key to the button and leaves the first binding in force; both keys are tried
    // below.
    ASSERT_TRUE(input_.bind_button("Fire1", Key::Return));
    input_.queue_key(Key::L, true);
    input_.queue_key(Key::L, false);
    frame();
    EXPECT_TRUE(input_.button_down("Fire1"));
    EXPECT_TRUE(input_.button("Fire1"));
    EXPECT_FALSE(input_.button_down("Fire2")) << "only the bound button";
    frame();
    EXPECT_TRUE(input_.button_up("Fire1"));
    EXPECT_FALSE(input_.button("Fire1"));
    // Its other key, by name as a script sends it.
    ASSERT_TRUE(input_.queue_key("Return", true));
    frame();
    EXPECT_TRUE(input_.button_down("Fire1"));
    EXPECT_FALSE(input_.bind_button("", Key::K));
}

TEST_F(InputTest, UnknownKeyNamesAreRefusedOrReadFalseWithOneError) {
    // The refusal comes back through the Status, with the bad name quoted. The two reads further
    // down ask for the same unknown name and log one error line between them.
    const Status s = input_.queue_key("Jump", true);
    ASSERT_FALSE(s);
    EXPECT_THAT(s.error(), ::testing::HasSubstr("\"Jump\""));
    frame();
    EXPECT_FALSE(input_.key("Jump"));
    EXPECT_FALSE(input_.key_down("Jump"));
    EXPECT_EQ(errors("Jump"), 1) << "one line, not one per frame";
}

TEST_F(InputTest, RawAxesFromHeldKeys) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    // Opposite directions cancel, even across the letter and arrow keys: A gives -1, Right gives
    // +1, the sum is 0. W with D reads 1 on both axes, so a diagonal is not scaled down.
    const std::vector<Case> cases = {
        {{}, 0.0f, 0.0f},
        {{Key::D}, 1.0f, 0.0f},
        {{Key::Left}, -1.0f, 0.0f},
        {{Key::A, Key::Right}, 0.0f, 0.0f},
        {{Key::W, Key::D}, 1.0f, 1.0f},
        {{Key::Down}, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        for (Key k : c.held) input_.queue_key(k, true);
        frame();
        EXPECT_EQ(input_.axis_raw("Horizontal"), c.horizontal) << c.held.size();
        EXPECT_EQ(input_.axis_raw("Vertical"), c.vertical) << c.held.size();
        // Let go and step once more, or the next case would start with these keys still held.
        for (Key k : c.held) input_.queue_key(k, false);
        frame();
    }
    // An unknown axis reads the same as one with no key held; the error line is what tells them
    // apart.
    EXPECT_EQ(input_.axis_raw("Sideways"), 0.0f);
    EXPECT_EQ(errors("Sideways"), 1);
}

}  // namespace
}  // namespace platform::testing
