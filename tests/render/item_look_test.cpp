// What the player buys is what the hero wears: every item's model is drawn in the colour of its
// picture in the inventory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene/scene_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "render/ui/ui_batch.h"
#include "render/ui/ui_icons.h"

namespace dojo::testing {
namespace {

// The colours a picture is drawn with.
std::vector<platform::Color> picture_colours(const std::string& sprite) {
    render::UiBatch batch;
    render::draw_icon(batch, sprite, render::OrientedRect::from_rect({{0, 0}, {100, 100}}),
                      {1, 1, 1, 1}, 0.0f);
    std::vector<platform::Color> out;
    for (const render::UiVertex& v : batch.vertices())
        out.push_back({v.rgba[0] / 255.0f, v.rgba[1] / 255.0f, v.rgba[2] / 255.0f, 1.0f});
    return out;
}

bool among(const platform::Color& c, const std::vector<platform::Color>& colours) {
    for (const platform::Color& p : colours)
        if (glm::length(platform::Vec3(p) - platform::Vec3(c)) < 0.01f) return true;
    return false;
}

TEST_F(SceneTest, EveryItemsModelHasTheColourOfItsPicture) {
    build();
    int items = 0;
    for (const ItemCatalogue* catalogue : {&assets_.heads, &assets_.weapons})
        for (const ItemEntry& item : catalogue->items) {
            if (item.model_template.empty()) continue;  // nothing worn
            SCOPED_TRACE(item.name);
            const platform::GameObject* model = scene_.load_template(item.model_template);
            ASSERT_NE(model, nullptr);
            const auto* mesh = model->get_component_in_children<platform::MeshRenderer>(true);
            ASSERT_NE(mesh, nullptr);
            EXPECT_TRUE(among(mesh->shared_material()->color, picture_colours(item.sprite)));
            ++items;
        }
    EXPECT_GE(items, 10);
}

}  // namespace
}  // namespace dojo::testing
