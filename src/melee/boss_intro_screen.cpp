/*
 * Holds the hero and a spawned boss still for a face-off, then gives the hero back to the game.
 * Opening plays a sound, pauses the hero's behaviours and physics, turns the camera director off
 * and fills boss_stand through show_boss. Closing destroys the boss, resumes exactly the
 * behaviours that were paused, and raises fight_running unless go_back has set backing_out_. The
 * hero's root, both stands and the main camera's director must exist, because they are used
 * without a test.
 */
#include "melee/boss_intro_screen.h"

#include <string>

#include "camera/camera_director.h"
#include "game/game_manager.h"
#include "game/screen_states.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "game/tags.h"
#include "melee/melee_links.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/physics/rigid_body.h"
#include "progress/progress_store.h"

namespace dojo {

namespace {

// The object carrying a melee character's hit controller (its root, as authored).
platform::GameObject& hit_object(platform::GameObject& character) {
    // Both the MeleeLinks component and its hit_controller are required; the body and behaviours
    // to freeze sit on the object found through them.
    platform::Ref<MeleeLinks> redirector = character.get_component<MeleeLinks>();
    return redirector->hit_controller->game_object();
}

platform::RigidBody& body_of(platform::GameObject& object) {
    return *platform::Ref<platform::RigidBody>(object.get_component<platform::RigidBody>());
}

// Gravity of the hero's ragdoll parts: the children of its first child.
void set_ragdoll_gravity(platform::GameObject& character, bool on) {
    for (platform::GameObject* part : character.child(0).children())
        if (auto* body = part->get_component<platform::RigidBody>()) body->set_use_gravity(on);
}

void destroy_children(platform::GameObject& parent) {
    for (platform::GameObject* child : parent.children()) parent.scene().destroy(*child);
}

}  // namespace

CameraDirector& BossIntroScreen::camera_director() const {
    platform::Ref<platform::GameObject> camera = scene().find_with_tag(kMainCameraTag);
    platform::Ref<CameraDirector> script = camera->get_component<CameraDirector>();
    return *script;
}

void BossIntroScreen::on_enabled() {
    play_sound(scene(), sounds::kBossIntro);
    hero_at_open = hero_root;

    // Freeze the hero as a model.
    platform::GameObject& hero = hit_object(*hero_root);
    // Forces no longer move a kinematic body, which keeps the hero on his stand.
    body_of(hero).set_is_kinematic(true);
    set_ragdoll_gravity(*hero_root, false);

    // Nothing empties this list on closing, so without the clear it would keep growing with each
    // opening.
    paused_behaviours.clear();
    for (platform::Behaviour* script : hero.get_components<platform::Behaviour>()) {
        // Only running behaviours are noted, so one that was off before the screen opened is still
        // off after it closes.
        if (!script->enabled()) continue;
        paused_behaviours.emplace_back(script);
        script->set_enabled(false);
    }

    const int level = ProgressStore::instance->get_level();
    // The director stays off until on_disabled switches it on again.
    camera_director().set_enabled(false);

    platform::Transform& pose = hero_root->transform();
    pose.set_local_scale(platform::Vec3(1.0f));
    pose.set_position(hero_stand->transform().position());
    pose.set_euler_angles(hero_stand->transform().local_euler_angles());

    destroy_children(*boss_stand);
    show_boss(level);
}

void BossIntroScreen::show_boss(int level) {
    const auto& bosses = GameManager::instance->boss_templates;
    // The level is a zero-based index: with four templates, level 4 is refused, and the hero then
    // stands alone.
    if (level < 0 || level >= static_cast<int>(bosses.size())) {
        platform::Log::error("BossIntroScreen: no boss template for level " +
                             std::to_string(level));
        return;
    }

    platform::GameObject& model =
        scene().spawn(*bosses[level], platform::Vec3(0.0f), platform::identity_rotation());
    model.child(0).set_active(false);
    platform::GameObject& boss = hit_object(model);
    // The copy is only for show, so its behaviours go off without being noted; on_disabled
    // destroys it instead of waking it.
    body_of(boss).set_is_kinematic(true);
    for (platform::Behaviour* script : boss.get_components<platform::Behaviour>())
        script->set_enabled(false);

    model.set_parent(&*boss_stand);
    platform::Transform& pose = model.transform();
    // These local values count from boss_stand, so parenting comes first; the zero position puts
    // the boss right on the stand, whatever the stand's place in the world.
    pose.set_local_scale(platform::Vec3(1.0f));
    pose.set_local_position(platform::Vec3(0.0f));
    pose.set_local_euler_angles(platform::Vec3(5.0f, 64.0f, 0.0f));
}

void BossIntroScreen::on_disabled() {
    // The whole scene closing puts nothing back.
    if (scene().tearing_down()) return;
    // Leaving for the game screen starts the boss fight; backing out to the menu calls it off.
    if (!backing_out_) GameManager::fight_running = true;
    // The flag covers a single closing; left set, it would keep the next one from starting a
    // fight.
    backing_out_ = false;

    // Emptying the stand here means no display boss remains once the fight has begun.
    destroy_children(*boss_stand);
    for (const platform::Ref<platform::Behaviour>& script : paused_behaviours)
        if (script) script->set_enabled(true);

    body_of(hit_object(*hero_root)).set_is_kinematic(false);
    set_ragdoll_gravity(*hero_root, true);

    // The stand's pose was only for the face-off, so the hero returns to the origin, unrotated and
    // at scale 1.
    platform::Transform& pose = hero_root->transform();
    pose.set_local_scale(platform::Vec3(1.0f));
    pose.set_position(platform::Vec3(0.0f));
    pose.set_euler_angles(platform::Vec3(0.0f));

    camera_director().set_enabled(true);
}

void BossIntroScreen::go_back() {
    // Both ways out need normal speed, so it is restored before the branch.
    mutable_time().set_time_scale(1.0f);
    GameManager& manager = *GameManager::instance;
    if (GameManager::fight_running) {
        manager.screens->change_state(kGameScreen);
        return;
    }
    // No fight has started yet: the pending start would still open the game screen and spawn
    // the boss behind the menu.
    manager.cancel_pending_start();
    // Set ahead of change_state because on_disabled uses it to decide whether a fight begins.
    backing_out_ = true;
    manager.screens->change_state(kMainMenu);
    camera_director().enter_menu_mode();
}

}  // namespace dojo
