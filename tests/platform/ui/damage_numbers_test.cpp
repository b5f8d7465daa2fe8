/*
 * Spawns floating damage labels and steps the scene by fixed amounts to check their rise, fade,
 * opening pop, removal and text. Time passes only through scene_.step(), so each loop count stands
 * for an exact age of the label. Labels are held through Ref, which turns false once the object is
 * destroyed, while live_count() and handle_count() show what the component itself still tracks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/damage_numbers.h"
#include "ui_fixture.h"

namespace platform::testing {
namespace {

TEST_F(UiTest, DamageNumbersRiseFadeAndAreRemovedAfterTheirLife) {
    DamageNumbers& numbers = scene_.create("Damage").add_component<DamageNumbers>();
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    Ref<GameObject> label = numbers.spawn(12.0, {2.0f, 1.0f, 3.0f}, red);
    ASSERT_TRUE(label);
    // This reference points into the label, so it must not be read after the steps that destroy
    // it.
    const Text& text = *label->get_component<Text>();
    EXPECT_EQ(text.text, "12");
    EXPECT_EQ(text.color, red);
    EXPECT_TRUE(text.in_world());
    EXPECT_EQ(numbers.live_count(), 1);

    float last_y = 1.0f;
    float last_alpha = 1.0f;
    for (int i = 0; i < 10; ++i) {  // 0.5 s
        scene_.step(0.05f);
        EXPECT_GT(label->transform().position().y, last_y);
        last_y = label->transform().position().y;
    }
    EXPECT_EQ(label->transform().position().x, 2.0f);
    for (int i = 0; i < 8; ++i) {  // 0.9 s: fading
        scene_.step(0.05f);
        // Alpha must drop on every step from 0.55 s on, so the fade has begun by then.
        EXPECT_LT(text.color.a, last_alpha);
        last_alpha = text.color.a;
    }
    EXPECT_TRUE(label);
    EXPECT_EQ(numbers.live_count(), 1);
    // Three more steps bring the age to 21 x 0.05 = 1.05 s, just past the one-second life.
    for (int i = 0; i < 3; ++i) scene_.step(0.05f);
    EXPECT_FALSE(label) << "destroyed once a second has passed";
    EXPECT_EQ(numbers.live_count(), 0);
    // last_y was last written at 0.5 s, so it holds the height at half life: 1 + 0.75 = 1.75.
    EXPECT_NEAR(last_y, 1.0f + 0.75f, 1e-3f) << "eased: three quarters of the rise at half life";
}

TEST_F(UiTest, DamageNumbersPopInLargeAndSettleAtTheirOwnSize) {
    DamageNumbers& numbers = scene_.create("Damage").add_component<DamageNumbers>();
    Ref<GameObject> label = numbers.spawn(7.0, {0.0f, 1.0f, 0.0f}, {1, 1, 1, 1});
    const Text& text = *label->get_component<Text>();
    // Read before the first step, while the label still has its settled size; the pop only changes
    // it once time passes.
    const float own = text.character_size;
    scene_.step(0.02f);
    EXPECT_GT(text.character_size, own * 1.5f) << "the pop starts large";
    for (int i = 0; i < 10; ++i) scene_.step(0.02f);  // past the pop
    EXPECT_FLOAT_EQ(text.character_size, own);
}

TEST_F(UiTest, DamageNumbersLetGoOfTheNumbersThatEnded) {
    DamageNumbers& numbers = scene_.create("Damage").add_component<DamageNumbers>();
    numbers.lifetime = 0.1f;
    for (int hit = 0; hit < 3000; ++hit) {
        numbers.spawn(hit, {0.0f, 1.0f, 0.0f}, Color{1.0f});
        scene_.step(0.05f);
    }
    // With a life of 0.1 s and steps of 0.05 s, a number lasts two or three steps, so few overlap.
    // A list that kept its ended handles would hold 3000 here.
    EXPECT_LE(numbers.handle_count(), 4u) << "one per number ever shown";
    EXPECT_LE(numbers.live_count(), 3);
}

TEST_F(UiTest, DamageNumbersCopyATemplateWhenGivenOne) {
    GameObject& tmpl = scene_.create_template("damagePro");
    // The Text sits on a child and not on the template's root, so spawn has to look below the root
    // to set the words.
    GameObject& label = scene_.create("Label", &tmpl);
    label.add_component<Text>().font_size = 80.0f;
    DamageNumbers& numbers = scene_.create("Damage").add_component<DamageNumbers>();
    numbers.label_template = tmpl;
    numbers.lifetime = 0.5f;

    GameObject& a = numbers.spawn("MISS", {0.0f, 2.0f, 0.0f}, Color(1.0f));
    numbers.spawn(2.5, {1.0f, 2.0f, 0.0f}, Color(1.0f));
    EXPECT_EQ(a.name(), "DamageNumber");
    const Text* text = a.find_child("Label")->get_component<Text>();
    EXPECT_EQ(text->text, "MISS");
    EXPECT_EQ(text->font_size, 80.0f);
    EXPECT_EQ(tmpl.find_child("Label")->get_component<Text>()->text, "") << "template untouched";
    EXPECT_EQ(numbers.live_count(), 2);
    for (int i = 0; i < 12; ++i) scene_.step(0.05f);
    EXPECT_EQ(numbers.live_count(), 0);
}

TEST(DamageNumberText, WholeValuesHaveNoDecimals) {
    // Tiny values round to zero, and a negative one must lose its sign too: -0.00001 gives "0",
    // not "-0", while -0.2 keeps both sign and decimal.
    const std::pair<double, const char*> cases[] = {
        {12.0, "12"}, {2.5, "2.5"}, {-3.0, "-3"}, {0.00001, "0"}, {-0.2, "-0.2"}, {-0.00001, "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(DamageNumbers::format_value(value), text);
}

}  // namespace
}  // namespace platform::testing
