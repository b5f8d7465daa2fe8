/*
 * Spawns short-lived text labels and animates each until it destroys itself. A spawn copies the
 * template or builds a plain label, sets its text and colour, and makes sure it has a
 * FloatingText. The first update of that behaviour records position, alpha and character size as
 * the baseline, so the colour has to be set before then. The service keeps handles to its labels
 * and drops the ended ones on each spawn or count.
 */
#include "platform/ui/damage_numbers.h"

#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"
#include "platform/math/portable_math.h"
#include "platform/ui/text.h"

namespace platform {

float FloatingText::pop_size(float seconds) const {
    // Also keeps a pop time of zero out of the division below.
    if (pop_seconds <= 0.0f || seconds >= pop_seconds) return 1.0f;
    // Shrinks from the pop's size past the text's own and settles back: a little spring.
    const float k = seconds / pop_seconds;
    const float settle = 1.0f - k;
    // With a pop_scale of 1.8 the size is 1.8 at k = 0, about 0.9 at k = 0.5 and exactly 1 once
    // the pop is over.
    return 1.0f + (pop_scale - 1.0f) * settle * settle * math::cos(k * 4.2f);
}

void FloatingText::on_update() {
    Transform& t = game_object().transform();
    Text* text = game_object().get_component_in_children<Text>(true);
    // Each later frame is worked out from this baseline and the elapsed time, never from the last
    // frame's values, so the fade and the pop don't compound.
    if (!placed_) {
        placed_ = true;
        start_ = t.position();
        base_alpha_ = text ? text->color.a : 1.0f;
        base_character_size_ = text ? text->character_size : 0.0f;
    }
    elapsed_ += time().delta_time();
    const float life = std::max(lifetime, 1e-4f);
    const float k = math::clamp01(elapsed_ / life);
    // Fast at first, then slowing: at half the lifetime the label has made 0.75 of its rise.
    const float eased = 1.0f - (1.0f - k) * (1.0f - k);
    t.set_position(start_ + vec3::up * (rise * eased));
    if (text) {
        // The clamp holds full alpha until k = 0.5; at k = 0.75 half of it is left.
        text->color.a = base_alpha_ * math::clamp01(2.0f * (1.0f - k));
        text->character_size = base_character_size_ * pop_size(elapsed_);
    }
    if (elapsed_ >= life && !game_object().destroy_pending()) scene().destroy(game_object());
}

std::string DamageNumbers::format_value(double value) {
    char buf[48];
    const double rounded = std::round(value);
    // Values within 1e-4 of a whole number print as whole. A small negative such as -0.00001
    // rounds to negative zero, which is swapped for plain zero so that it doesn't print as "-0".
    if (std::fabs(value - rounded) < 1e-4)
        std::snprintf(buf, sizeof buf, "%.0f", rounded == 0.0 ? 0.0 : rounded);
    else
        std::snprintf(buf, sizeof buf, "%.1f", value);
    return buf;
}

GameObject& DamageNumbers::spawn(double value, Vec3 world_position, Color colour) {
    return spawn(format_value(value), world_position, colour);
}

GameObject& DamageNumbers::spawn(std::string_view text, Vec3 world_position, Color colour) {
    Scene& s = scene();
    GameObject* label = nullptr;
    if (const GameObject* original = label_template.get()) {
        label = &s.spawn(*original, world_position, identity_rotation());
        label->set_name("DamageNumber");
    } else {
        label = &s.create("DamageNumber");
        label->transform().set_position(world_position);
        Text& t = label->add_component<Text>();
        t.font_size = font_size;
        t.character_size = character_size;
        t.alignment = TextAlignment::MiddleCenter;
        t.raycast_target = false;
    }
    if (Text* t = label->get_component_in_children<Text>(true)) {
        t->text = std::string(text);
        t->color = colour;
    }
    // A template may bring its own FloatingText: its pop settings are kept, while lifetime and
    // rise are overwritten by the service's.
    FloatingText* floater = label->get_component<FloatingText>();
    if (!floater) floater = &label->add_component<FloatingText>();
    floater->lifetime = lifetime;
    floater->rise = rise;
    // Ended labels go as new ones come: a handle keeps its label's bookkeeping alive.
    std::erase_if(live_, [](const Ref<GameObject>& r) { return !r || r->destroy_pending(); });
    live_.emplace_back(label);
    return *label;
}

int DamageNumbers::live_count() const {
    // Prunes before counting, which a const method can do because live_ is mutable.
    std::erase_if(live_, [](const Ref<GameObject>& r) { return !r || r->destroy_pending(); });
    return static_cast<int>(live_.size());
}

}  // namespace platform
