// Labels that shrink to fit their rectangles, measured by the interface's text measure.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/ui/text_measure.h"
#include "ui_fixture.h"

namespace platform::testing {
namespace {

// Every character half an em wide, every line one em tall; no wrapping.
class MonospaceMeasure : public TextMeasure {
  public:
    Vec2 measure(const Text& text, float scale, Vec2) const override {
        // Widths are counted in ems and scaled at the end. The line count starts at 1, so an empty
        // text is still one line tall.
        float widest = 0.0f, line = 0.0f, lines = 1.0f;
        for (char c : text.text) {
            if (c == '\n') {
                lines += 1.0f, line = 0.0f;
                continue;
            }
            line += 0.5f;
            widest = std::max(widest, line);
        }
        const float em = text.font_size * scale;
        return {widest * em, lines * em};
    }
};

class TextFitTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        ui_.set_text_measure(std::make_shared<MonospaceMeasure>());
        GameObject& canvas = make_canvas();
        GameObject& o = scene_.create("label", &canvas);
        rect_ = &make_rect(o, {500.0f, 500.0f}, {100.0f, 60.0f});
        label_ = &o.add_component<Text>("ABCD");
        label_->font_size = 40.0f;
        label_->shrink_to_fit = true;
        label_->min_font_size = 4.0f;
        frame();
    }
    RectTransform* rect_ = nullptr;
    Text* label_ = nullptr;
};

TEST_F(TextFitTest, ALabelShrinksToTheLargestSizeThatFitsAndNoFurther) {
    EXPECT_FLOAT_EQ(label_->fit_scale(), 1.0f) << "4 characters of 20 fit 100 units";

    struct Case {
        const char* text;
        // The fit may fall slightly short of the exact scale but must not exceed it, since a
        // larger scale would overflow the rectangle.
        float most, least;  // the scale the fit must land in
    };
    // Too wide (10 characters need 200 units), too tall (3 lines need 120), both.
    for (const Case& c : {Case{"ABCDEFGHIJ", 0.5f, 0.499f}, Case{"AB\nCD\nEF", 0.5f, 0.499f},
                          Case{"ABCDEFGHIJKLMNOPQRST\nA", 0.25f, 0.249f}}) {
        // In the last case 20 characters need 400 units, which asks for 0.25, while two lines need
        // 80, which asks for 0.75. The smaller scale wins.
        SCOPED_TRACE(c.text);
        label_->text = c.text;
        const float scale = label_->fit_scale();
        EXPECT_LE(scale, c.most);
        EXPECT_GE(scale, c.least) << "no smaller than it has to be";
    }
}

TEST_F(TextFitTest, TheFitFollowsTheTextAndTheRectangle) {
    label_->text = "ABCDEFGHIJ";
    EXPECT_LE(label_->fit_scale(), 0.5f);
    // Ten characters need 200 units, so they fit the new width of 400 at full size.
    rect_->set_size_delta({400.0f, 60.0f});
    frame();
    EXPECT_FLOAT_EQ(label_->fit_scale(), 1.0f) << "the rectangle grew";
    // 40 characters need 800 units against 400, hence 0.5. Halving the font size below makes them
    // exactly 400 wide, and an exact fit does not shrink.
    label_->text = std::string(40, 'A');
    EXPECT_LE(label_->fit_scale(), 0.5f) << "the text grew";
    label_->font_size = 20.0f;
    EXPECT_FLOAT_EQ(label_->fit_scale(), 1.0f) << "the authored size fell";
}

TEST_F(TextFitTest, ShrinkingStopsAtTheSmallestSizeAndNeedsAMeasureAndTheFlag) {
    label_->text = std::string(40, 'A');
    // The text would need 100 / 800 = 0.125 to fit, but the floor is reached first at 30 / 40 =
    // 0.75.
    label_->min_font_size = 30.0f;
    EXPECT_FLOAT_EQ(label_->fit_scale(), 0.75f) << "held at 30 of 40, though it does not fit";
    label_->shrink_to_fit = false;
    EXPECT_FLOAT_EQ(label_->fit_scale(), 1.0f);
    label_->shrink_to_fit = true;
    // Without a measure the label stays at full size even though the flag is set again.
    ui_.set_text_measure(nullptr);
    EXPECT_FLOAT_EQ(label_->fit_scale(), 1.0f) << "nothing to measure with";
}

}  // namespace
}  // namespace platform::testing
