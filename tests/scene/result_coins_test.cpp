// The coins a won fight pays fly on the stage-clear screen from the fight's coin figure to the
// balance, on every shape of screen.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/autoplayer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/coin_flight.h"
#include "scene/screens.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

struct ScreenShape {
    int width, height;
};

class ResultCoinsTest : public SceneTest, public ::testing::WithParamInterface<ScreenShape> {};

platform::Vec2 centre_on_screen(const platform::GameObject& object) {
    const platform::Rect r = object.get_component<platform::RectTransform>()->screen_rect();
    return (r.min + r.max) * 0.5f;
}

TEST_P(ResultCoinsTest, CoinsLeaveFromTheFightsCoinFigure) {
    ASSERT_TRUE(platform::Input::of(scene_)->set_screen_size(GetParam().width, GetParam().height));
    build();
    app::Autoplayer player(scene_, 0);
    ASSERT_TRUE(autoplay_until(*this, player, 60.0f, [&] { return state() == kWinScreen; }));
    const platform::Text* figure = game_.screens.win.coin_text;
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->text, "0") << "the first fight pays coins";
    const platform::Vec2 from = centre_on_screen(figure->game_object());

    // The first coins, a few frames old: still near the figure, before their jump aside and
    // the flight to the balance. The jump reaches at most 85 x 55 interface units.
    frames(6);
    std::vector<platform::Vec2> coins;
    for (const platform::GameObject* c : scene_.find("DialogCanvas")->children())
        if (c->get_component_in_children<CoinFlight>(true)) coins.push_back(centre_on_screen(*c));
    ASSERT_FALSE(coins.empty()) << "no coin flies";
    const float scale =
        figure->game_object().get_component<platform::RectTransform>()->canvas()->scale_factor();
    for (const platform::Vec2 c : coins) {
        EXPECT_LE(std::abs(c.x - from.x), 90.0f * scale) << "at " << c.x << "," << c.y;
        EXPECT_LE(std::abs(c.y - from.y), 60.0f * scale) << "at " << c.x << "," << c.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultCoinsTest,
                         ::testing::Values(ScreenShape{960, 540}, ScreenShape{540, 960}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace dojo::testing
