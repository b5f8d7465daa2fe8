// Draw-time poses of the characters: what each state does to the limbs, on the hero's real rig.

#include <gtest/gtest.h>

#include <SDL.h>

#include "../scene/scene_fixture.h"
#include "app/sdl_input.h"
#include "melee/touch_joystick.h"
#include "platform/anim/animator.h"
#include "platform/physics/ragdoll_blender.h"
#include "render/character_pose.h"

namespace dojo::testing {
namespace {

using platform::Vec3;

// The far end of a limb (its hand or foot) where it is drawn, in world space.
Vec3 drawn_end(const platform::GameObject& limb, const render::PoseDeltas& deltas) {
    const float half = limb.get_component<platform::MeshRenderer>()->size.y * 0.5f;
    return Vec3(render::posed_world_matrix(limb, deltas) * platform::Vec4(0, -half, 0, 1));
}

TEST_F(SceneTest, PosesMoveTheLimbsTheWayTheStateSays) {
    build();
    frames(2);
    const platform::GameObject& root = *game_.hero.root;
    const platform::GameObject& rig = *render::find_rig(root);
    const Vec3 forward = root.transform().forward();
    struct Case {
        const char* state;
        float time;
        const char* limb;
        float forward_at_least;  // metres the limb's end moves along the hero's forward
        float up_at_least;       // metres it rises
    };
    const Case cases[] = {
        {"Walk", 0.25f, "LeftArm", 0.15f, 0.0f},
        {"Walk", 0.25f, "RightLeg", 0.15f, 0.0f},
        {"Walk", 0.75f, "RightArm", 0.15f, 0.0f},
        {"Attack1", 0.0f, "RightArm", -1.0f, 0.6f},
        {"AttackKick1", 0.5f, "RightLeg", 0.4f, 0.3f},
        {"Block", 0.5f, "LeftArm", 0.3f, 0.3f},
        {"WeaponSwitch", 0.5f, "RightArm", -1.0f, 0.6f},
        {"WeaponSwitch", 1.0f, "RightArm", 0.2f, 0.05f},
    };
    render::PoseDeltas rest;
    render::pose_rig(rig, render::pose_for_state("Default", 0.0f), rest);
    for (const Case& c : cases) {
        render::PoseDeltas posed;
        render::pose_rig(rig, render::pose_for_state(c.state, c.time), posed);
        const platform::GameObject& limb = *rig.find_child(c.limb);
        const Vec3 move = drawn_end(limb, posed) - drawn_end(limb, rest);
        EXPECT_GE(glm::dot(move, forward), c.forward_at_least) << c.state << " " << c.limb;
        EXPECT_GE(move.y, c.up_at_least) << c.state << " " << c.limb;
    }
    // Lying dead: the head comes down near the floor; what hangs on the arm goes with it.
    render::PoseDeltas dead;
    render::pose_rig(rig, render::pose_for_state("dead", 1.0f), dead);
    EXPECT_LT(Vec3(render::posed_world_matrix(*rig.find_child("Head"), dead)[3]).y, 0.6f);
    const platform::GameObject& katana = *rig.find_child("RightArm")->find_child("Katana");
    EXPECT_NE(render::posed_world_matrix(katana, dead), katana.transform().local_to_world());
}

TEST_F(SceneTest, ALimpRagdollIsDrawnWherePhysicsHasIt) {
    build();
    frames(2);
    render::PoseDeltas deltas;
    render::pose_characters(scene_, deltas);
    const platform::GameObject& arm = *game_.hero.right_hand;
    ASSERT_TRUE(deltas.count(&arm)) << "the standing hero is posed";
    game_.hero.root->get_component<platform::RagdollBlender>()->blend_to("dead");
    deltas.clear();
    render::pose_characters(scene_, deltas);
    EXPECT_FALSE(deltas.count(&arm));
    EXPECT_EQ(render::posed_world_matrix(arm, deltas), arm.transform().local_to_world());
}

// A blade's trail is sampled by posing only the limb that holds it: the matrix must be the one the
// whole pose draws it with, for every part, for what no part holds, and for a limp body.
TEST_F(SceneTest, OneLimbPosedAloneMatchesTheWholePose) {
    build();
    frames(2);
    const platform::GameObject& root = *game_.hero.root;
    const auto& animator = *root.get_component<platform::Animator>();
    const platform::GameObject& rig = *render::find_rig(root);
    std::vector<const platform::GameObject*> objects = {&root, &rig};
    for (const char* part : {"Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
        objects.push_back(rig.find_child(part));
        for (const platform::GameObject* held : objects.back()->children()) objects.push_back(held);
    }
    const auto check = [&](const char* when) {
        render::PoseDeltas whole;
        render::pose_character(animator, whole);
        for (const platform::GameObject* o : objects) {
            platform::Mat4 alone = o->transform().local_to_world();
            if (const auto delta = render::posed_delta_at(animator, *o)) alone = *delta * alone;
            EXPECT_EQ(alone, render::posed_world_matrix(*o, whole)) << o->name() << ", " << when;
            EXPECT_EQ(render::posed_delta_at(animator, *o).has_value(),
                      o != &root && o != &rig && !whole.empty())
                << o->name() << ", " << when;
        }
    };
    check("standing");
    press("BattleButton");
    frames(2);
    press("BattleMode0Button");
    run_for(2.0f);
    check("fighting");
    root.get_component<platform::RagdollBlender>()->blend_to("dead");
    check("limp");
}

// Keys become a player's touches: the steering keys hold a thumb on the melee joystick.
TEST_F(SceneTest, SteeringKeysDriveTheMeleeJoystickAndEscapeGoesBack) {
    build();
    frames(2);
    app::SdlInput keys;
    const platform::Vec2 size(1080.0f, 1920.0f);
    auto key = [&](SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        keys.handle_event(e, scene_, size, size);
    };
    auto frame = [&] {
        keys.before_frame(scene_);
        step_frame();
    };
    press("BattleButton");
    frames(2);
    press("BattleMode0Button");
    for (int i = 0; i < 120; ++i) frame();
    auto* stick = scene_.find_object_of_type<TouchJoystick>();
    ASSERT_NE(stick, nullptr) << "no joystick in battle mode 0";
    key(SDLK_d, true);
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_GT(stick->horizontal, 0.5f);
    EXPECT_NEAR(stick->vertical, 0.0f, 0.05f);
    key(SDLK_d, false);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(stick->horizontal, 0.0f);

    // In the menus Escape taps the shown back button.
    for (int i = 0; i < 60 * 60 && state() == kGameScreen; ++i) frame();
    // The lose screen counts up the fight's coins, if it earned any, before its buttons show.
    auto menu_shown = [&] {
        for (const auto& c : platform::Interface::of(scene_)->list_controls())
            if (c.name == "MenuButton" && c.shown) return true;
        return false;
    };
    for (int i = 0; i < 60 * 5 && !menu_shown(); ++i) frame();
    press("MenuButton");
    frames(2);
    press("InventoryButton");
    frames(2);
    ASSERT_EQ(state(), kInventoryScreen);
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(state(), kMainMenu);
}

}  // namespace
}  // namespace dojo::testing
