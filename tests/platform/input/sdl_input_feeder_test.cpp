/*
 * Checks the translation of SDL events into Input's keys, touches and focus. Hand-made events go
 * through the feeder into the fixture's Input, and the next frame shows what the probe or Input
 * makes of them. Mouse and fingers end up in one touch list, with Y turned round to count from the
 * bottom.
 */
#include "platform/input/sdl_input_feeder.h"

#include "input_fixture.h"

namespace platform::testing {
namespace {

// Position is in window pixels with Y counted down from the top, as SDL gives it. `which` tells a
// real mouse from the mouse events SDL makes out of touches.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels, and also count from the
// top left.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlFeederTest : public InputTest {
  protected:
    // The size scales finger fractions to pixels and gives the height that Y is flipped against.
    void feed(const SDL_Event& e) { feeder_.handle(e, input_, {1080.0f, 1920.0f}); }
    SdlInputFeeder feeder_;
};

TEST_F(SdlFeederTest, MouseIsTouchZeroWithTheOriginAtTheBottomLeft) {
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 1900));
    // Refers into the probe's growing vector, so it must be read before the next frame() adds to
    // it.
    const PointerView& down = frame();
    EXPECT_TRUE(down.pressed);
    ASSERT_EQ(down.touches.size(), 1u);
    EXPECT_EQ(down.touches[0].id, 0);
    EXPECT_FLOAT_EQ(down.position.x, 100.0f);
    // 1920 - 1900 = 20.
    EXPECT_FLOAT_EQ(down.position.y, 20.0f);
    feed(mouse_button(SDL_MOUSEBUTTONUP, 100, 1900));
    EXPECT_TRUE(frame().released);
    EXPECT_TRUE(frame().touches.empty());
}

TEST_F(SdlFeederTest, FingersAreTouchesAndTheirMouseCopiesAreDropped) {
    feed(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    // The same spot as the first finger, 0.25 * 1080 = 270 and 0.5 * 1920 = 960. If it were let
    // through, a third touch with the mouse's id 0 would be listed.
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 270, 960, SDL_TOUCH_MOUSEID));
    feed(finger(SDL_FINGERDOWN, 78, 0.75f, 0.25f));
    const PointerView& v = frame();
    ASSERT_EQ(v.touches.size(), 2u);
    EXPECT_NE(v.touches[0].id, 0);
    EXPECT_NE(v.touches[0].id, v.touches[1].id);
    EXPECT_FLOAT_EQ(v.touches[1].position.x, 810.0f);
    // (1 - 0.25) * 1920 = 1440, as the finger's Y is flipped too.
    EXPECT_FLOAT_EQ(v.touches[1].position.y, 1440.0f);
    feed(finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
    // Finger 77 is still listed in this frame, as ended; the frame after has finger 78 alone.
    frame();
    EXPECT_EQ(frame().touches.size(), 1u);
}

TEST_F(SdlFeederTest, KeysKeepTheirNamesAndRepeatsAddNothing) {
    feed(key(SDL_KEYDOWN, SDLK_SPACE));
    frame();
    EXPECT_TRUE(input_.key_down(Key::Space));
    feed(key(SDL_KEYDOWN, SDLK_SPACE, true));
    frame();
    EXPECT_FALSE(input_.key_down(Key::Space));
    EXPECT_TRUE(input_.key(Key::Space));
    feed(key(SDL_KEYUP, SDLK_SPACE));
    frame();
    EXPECT_TRUE(input_.key_up(Key::Space));
    EXPECT_EQ(SdlInputFeeder::key_for(SDLK_d), Key::D);
    EXPECT_EQ(SdlInputFeeder::key_for(SDLK_LEFT), Key::Left);
    // A key code with no matching Key gives an empty result.
    EXPECT_FALSE(SdlInputFeeder::key_for(SDLK_F12));
}

TEST_F(SdlFeederTest, LosingFocusCancelsWhatIsHeld) {
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10));
    frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(focus);
    const PointerView& v = frame();
    ASSERT_EQ(v.touches.size(), 1u);
    EXPECT_EQ(v.touches[0].phase, TouchPhase::Canceled);
    EXPECT_FALSE(input_.has_focus());
    EXPECT_TRUE(input_.focus_lost_this_frame());
    EXPECT_TRUE(frame().touches.empty());
    EXPECT_FALSE(input_.focus_lost_this_frame()) << "lost in one frame only";
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    feed(focus);
    frame();
    EXPECT_TRUE(input_.has_focus());
}

}  // namespace
}  // namespace platform::testing
