#pragma once
// The game's scene drawn offscreen: the authored scene of a real run (SceneTest), a small
// portrait framebuffer and the frame renderer. Skips when this machine cannot make an EGL
// context.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../scene/scene_fixture.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"
#include "render/frame_renderer.h"
#include "render/gl_context.h"
#include "render/screenshot.h"

namespace dojo::testing {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    /// The pixel at screen pixels (origin bottom-left, as the interface's rectangles count).
    platform::Vec4 at(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(x)) *
            4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
    }
    /// Calls fn(x, y) for each pixel inside `r` (screen pixels), clipped to the picture.
    void each(const platform::Rect& r, const std::function<void(int, int)>& fn) const {
        const int x0 = std::max(0, static_cast<int>(r.min.x)),
                  y0 = std::max(0, static_cast<int>(r.min.y));
        const int x1 = std::min(width, static_cast<int>(r.max.x)),
                  y1 = std::min(height, static_cast<int>(r.max.y));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) fn(x, y);
    }
    platform::Rect whole() const {
        return {{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}};
    }
};

inline bool differs(platform::Vec4 a, platform::Vec4 b, float by = 0.06f) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > by;
}

/// Pixels of `r` that differ between two pictures of the same size.
inline int changed_pixels(const Picture& a, const Picture& b, const platform::Rect& r) {
    int n = 0;
    a.each(r, [&](int x, int y) { n += differs(a.at(x, y), b.at(x, y)) ? 1 : 0; });
    return n;
}

class RenderTest : public SceneTest {
  protected:
    static constexpr int kWidth = 360, kHeight = 640;

    void SetUp() override {
        SceneTest::SetUp();
        auto context = render::GlContext::create_offscreen(kWidth, kHeight);
        if (!context) GTEST_SKIP() << "no offscreen OpenGL ES context: " << context.error();
        context_ = std::move(*context);
        auto ok = renderer_.init();
        ASSERT_TRUE(ok) << ok.error();
        ASSERT_TRUE(platform::Input::of(scene_)->set_screen_size(kWidth, kHeight));
    }

    Picture shoot() {
        context_->make_current();
        renderer_.render(scene_, kWidth, kHeight);
        Picture p{kWidth, kHeight, context_->read_pixels()};
        // For a look at what a test saw: DOJO_TEST_PICTURES=folder keeps every picture.
        if (const char* dir = std::getenv("DOJO_TEST_PICTURES"))
            (void)render::write_png(
                std::string(dir) + "/" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                    std::to_string(shots_++) + ".png",
                kWidth, kHeight, p.rgba);
        return p;
    }

    /// Pixels of `r` that change when `object` is hidden (drawn again afterwards).
    int pixels_of(platform::GameObject& object, const platform::Rect& r) {
        const Picture with = shoot();
        const bool was = object.active_self();
        object.set_active(false);
        const Picture without = shoot();
        object.set_active(was);
        return changed_pixels(with, without, r);
    }

    /// The screen rectangle of the named interface object.
    platform::Rect rect_of(const char* name) {
        platform::GameObject* o = scene_.find(name);
        EXPECT_NE(o, nullptr) << name;
        auto* rect = o ? o->get_component<platform::RectTransform>() : nullptr;
        EXPECT_NE(rect, nullptr) << name;
        return rect ? rect->screen_rect() : platform::Rect{};
    }

    std::unique_ptr<render::GlContext> context_;
    render::FrameRenderer renderer_;
    int shots_ = 0;
};

}  // namespace dojo::testing
