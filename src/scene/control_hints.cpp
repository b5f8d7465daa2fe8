#include "scene/control_hints.h"

#include <array>

#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/store/store_module.h"
#include "scene/melee_fight.h"

namespace dojo::scene {

namespace {

ControlScheme running_scheme() {
    if (is_melee_fight()) return ControlScheme::Melee;
    const GameManager* manager = GameManager::instance.get();
    if (manager && manager->fight_type == GameManager::GuardSword) return ControlScheme::TapEnemy;
    return ControlScheme::TapSide;
}

// What each scheme's hint says, and the save key that remembers it was seen, in the order of
// ControlScheme.
struct SchemeHint {
    const char* key;
    const char* text;
};
constexpr std::array<SchemeHint, 3> kHints = {{
    {"hint_tap_side_seen", "TAP LEFT OR RIGHT TO STRIKE ON THAT SIDE"},
    {"hint_tap_enemy_seen", "TAP AN ENEMY TO STRIKE IT: KEEP THEM OFF THE SWORD"},
    {"hint_melee_seen", "DRAG ON THE LEFT TO MOVE, PRESS ATTACK TO STRIKE"},
}};

const SchemeHint& hint_of(ControlScheme scheme) {
    return kHints[static_cast<std::size_t>(scheme)];
}

platform::KeyValueStore* store_of(const platform::Scene& scene) {
    auto* module = scene.module<platform::StoreModule>();
    return module ? &module->store() : nullptr;
}

}  // namespace

std::string hint_seen_key(ControlScheme scheme) {
    return hint_of(scheme).key;
}

platform::GameObject* ControlHints::scheme_panel() const {
    if (scheme_ == ControlScheme::Melee && melee_hint) return melee_hint.get();
    return tap_hint.get();
}

void ControlHints::show_panel(bool shown) {
    if (tap_hint) tap_hint->set_active(false);
    if (melee_hint) melee_hint->set_active(false);
    if (platform::GameObject* p = scheme_panel()) p->set_active(shown);
}

void ControlHints::on_enabled() {
    scheme_ = running_scheme();
    const platform::KeyValueStore* store = store_of(scene());
    // Without a save there is nothing to remember it by: the hint shows every fight.
    shown_ = !store || store->get_int(hint_seen_key(scheme_)) == 0;
    platform::Text* text =
        scheme_ == ControlScheme::Melee && melee_hint ? melee_label.get() : tap_label.get();
    if (text) text->text = hint_of(scheme_).text;
    show_panel(shown_);
}

void ControlHints::on_disabled() {
    // Left before any input (the menu, the mission screen): it shows again next time.
    shown_ = false;
    show_panel(false);
}

void ControlHints::on_update() {
    if (!shown_) return;
    const platform::Input* input = platform::Input::of(scene());
    if (!input) return;
    // Any finger that comes down counts, on the fight or on one of its controls.
    for (const platform::Touch& touch : input->touches())
        if (touch.phase == platform::TouchPhase::Began) return dismiss();
}

void ControlHints::dismiss() {
    if (!shown_) return;
    shown_ = false;
    show_panel(false);
    if (platform::KeyValueStore* store = store_of(scene()))
        store->set_int(hint_seen_key(scheme_), 1);
}

}  // namespace dojo::scene
