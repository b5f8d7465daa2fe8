/*
 * Turns the mission catalogue and the saved progress into a set of cards, built when the screen is
 * enabled and destroyed when it is disabled. For each level card_stage picks the stage to
 * describe; rebuild_cards then spawns that stage's template, fills the caption and adds an icon
 * for each mission whose threshold is above zero. Parts of a card are found by child position: 0
 * holds the icon slots, 1 the tooltip panel, 2 the optional caption. Counters are read during the
 * build, so a card shows the progress of that moment.
 */
#include "missions/level_screen.h"

#include <array>
#include <cstddef>

#include "game/game_manager.h"
#include "missions/mission_kinds.h"
#include "missions/mission_manager.h"
#include "missions/mission_texts.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progress/progress_store.h"

namespace dojo {
namespace {

// Icon kind (the card's order: coins, score, kills in one fight, lifetime fights, the three kind
// kills, lifetime kills, fights since start) to its index in kMissionKinds.
constexpr std::array<std::size_t, 9> kIconKinds = {8, 7, 1, 3, 4, 5, 6, 0, 2};

}  // namespace

void LevelScreen::on_enabled() {
    rebuild_cards();
}

void LevelScreen::on_disabled() {
    for (platform::GameObject* card : card_container->children()) scene().destroy(*card);
}

// The level must be a valid index of the catalogue, since it is not checked here; a level without
// stages gives nullptr, which callers have to test.
const StageEntry* LevelScreen::card_stage(int level) const {
    const auto& levels = MissionManager::instance->catalogue.levels;
    const auto& stages = levels[level].stages;
    if (stages.empty()) return nullptr;
    // Each card describes what is left to do in its level: the current stage of the current
    // level, the first stage of every other (picking stage i of level i left most levels
    // without a card).
    int stage = 0;
    if (level == ProgressStore::instance->get_level()) {
        // A saved stage outside the list falls back to the first: with 4 stages, 2 is used as it
        // is, while 4 or -1 gives stage 0.
        const int current = ProgressStore::instance->get_stage();
        if (current >= 0 && current < static_cast<int>(stages.size())) stage = current;
    }
    return &stages[stage];
}

void LevelScreen::rebuild_cards() {
    // Cards already pending destruction, for instance from on_disabled, may still be children of
    // the container, so they are skipped rather than destroyed twice.
    if (card_container->active_in_hierarchy())
        for (platform::GameObject* card : card_container->children())
            if (!card->destroy_pending()) scene().destroy(*card);
    const auto& levels = MissionManager::instance->catalogue.levels;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const StageEntry* stage = card_stage(i);
        if (stage == nullptr) continue;
        platform::GameObject* card_template = scene().load_template(stage->card_template);
        if (card_template == nullptr) {
            platform::Log::error("LevelScreen: level " + std::to_string(i) +
                                 " has no card template \"" + stage->card_template + "\"");
            continue;
        }
        platform::GameObject& card = scene().spawn(*card_template, card_container.get());
        card.transform().set_local_rotation(platform::identity_rotation());
        card.transform().set_local_position(platform::vec3::zero);
        card.transform().set_local_scale(platform::vec3::one);
        describe_level(card, i);
        // The loop runs in the card's order and kIconKinds translates it: icon 0 looks at
        // kMissionKinds[8], icon 2 at kMissionKinds[1]. Each icon takes the first free slot, so
        // this order also decides where it lands.
        for (int icon = 0; icon < static_cast<int>(kIconKinds.size()); ++icon)
            if (stage->*kMissionKinds[kIconKinds[icon]].threshold > 0)
                add_mission_icon(card, icon, i);
    }
}

void LevelScreen::describe_level(platform::GameObject& card, int level) const {
    if (card.child_count() < 3) return;
    platform::GameObject& caption = card.child(2);
    if (caption.child_count() < 3) return;
    const ProgressStore& prefs = *ProgressStore::instance;
    const LevelEntry& entry = MissionManager::instance->catalogue.levels[level];
    if (auto* name = caption.child(0).get_component<platform::Text>()) name->text = entry.name;
    // A level past the end of belt_colors keeps the colour the template gave its badge.
    if (auto* belt = caption.child(1).get_component<platform::Image>()) {
        const auto& colours = GameManager::instance->belt_colors;
        if (level < static_cast<int>(colours.size())) belt->color = colours[level];
    }
    auto* progress = caption.child(2).get_component<platform::Text>();
    if (!progress) return;
    // What the save records: each stage passed, and the boss beaten.
    const int stages = static_cast<int>(entry.stages.size());
    int passed = 0;
    for (int stage = 0; stage < stages; ++stage)
        if (prefs.is_stage_passed(level, stage)) ++passed;
    // A beaten boss is tested first. Otherwise, with the saved level at 2, level 3 reads LOCKED
    // and levels up to 2 read BOSS AHEAD.
    const char* boss = prefs.is_level_finished(level) ? "BOSS BEATEN"
                       : level > prefs.get_level()    ? "LOCKED"
                                                      : "BOSS AHEAD";
    progress->text =
        "STAGES " + std::to_string(passed) + "/" + std::to_string(stages) + "\n" + boss;
}

void LevelScreen::add_mission_icon(platform::GameObject& go, int id, int count) {
    if (id < 0 || id >= static_cast<int>(kIconKinds.size())) {
        platform::Log::error("LevelScreen: no mission icon kind " + std::to_string(id));
        return;
    }
    if (go.child_count() < 2) {
        platform::Log::error("LevelScreen: card \"" + go.name() +
                             "\" needs its icon slots and its tooltip panel as first children");
        return;
    }
    platform::GameObject& tooltip = go.child(1);
    tooltip.set_active(false);
    // A disabled Image marks a free slot, and enabling it below claims the slot, so the next call
    // moves on. When no slot is free the icon is dropped without a message.
    platform::GameObject* slot = nullptr;
    for (platform::GameObject* candidate : go.child(0).children()) {
        platform::Image* image = candidate->get_component<platform::Image>();
        if (image != nullptr && !image->enabled()) {
            slot = candidate;
            break;
        }
    }
    if (slot == nullptr) return;
    auto& icon = *slot->get_component<platform::Image>();
    icon.set_enabled(true);
    if (!icon_sprites[static_cast<std::size_t>(id)].empty())
        icon.sprite = icon_sprites[static_cast<std::size_t>(id)];
    // The counter is read now: the text stays as it is until the cards are rebuilt.
    const StageEntry* stage = card_stage(count);
    if (stage == nullptr) return;
    // The threshold is a pointer to a StageEntry field and the counter a pointer to a
    // ProgressStore method, so one kind index gives both the goal and the progress towards it.
    const std::size_t kind = kIconKinds[id];
    const std::string text =
        mission_text(kind, stage->*kMissionKinds[kind].threshold,
                     (ProgressStore::instance.get()->*kMissionKinds[kind].counter)());
    if (auto* button = slot->get_component<platform::Button>()) {
        // The listener keeps its own copy of the text and a Ref to the panel, tested at the press
        // because the panel may be gone by then.
        platform::Ref<platform::GameObject> panel = &tooltip;
        button->add_listener([this, text, panel] {
            if (panel) show_tooltip(text, *panel);
        });
    }
}

void LevelScreen::show_tooltip(const std::string& text, platform::GameObject& go) {
    go.set_active(true);
    if (go.child_count() > 0)
        if (auto* label = go.child(0).get_component<platform::Text>()) label->text = text;
}

void LevelScreen::ignore_start_press() {}

}  // namespace dojo
