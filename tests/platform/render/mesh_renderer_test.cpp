#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace platform {
namespace {

TEST(MeshRenderer, CopiesShareTheMaterialUntilOneAsksForItsOwn) {
    Scene scene;
    GameObject& tmpl = scene.create_template("enemy");
    auto grey = make_material("grey", {0.5f, 0.5f, 0.5f, 1.0f});
    tmpl.add_component<MeshRenderer>(MeshShape::Capsule, grey);

    auto* a = scene.spawn(tmpl).get_component<MeshRenderer>();
    auto* b = scene.spawn(tmpl).get_component<MeshRenderer>();
    EXPECT_EQ(a->shared_material(), grey);
    EXPECT_EQ(a->shape, MeshShape::Capsule);

    a->material().color = {1.0f, 0.0f, 0.0f, 1.0f};  // only a turns red
    EXPECT_FLOAT_EQ(a->shared_material()->color.r, 1.0f);
    EXPECT_FLOAT_EQ(b->shared_material()->color.r, 0.5f);
    EXPECT_FLOAT_EQ(grey->color.r, 0.5f);

    // A copy of a renderer with its own material starts out sharing that one, not owning it.
    GameObject& c = scene.spawn(a->game_object());
    auto* cr = c.get_component<MeshRenderer>();
    EXPECT_EQ(cr->shared_material(), a->shared_material());
    cr->material().color.g = 1.0f;
    EXPECT_FLOAT_EQ(a->shared_material()->color.g, 0.0f);
}

}  // namespace
}  // namespace platform
