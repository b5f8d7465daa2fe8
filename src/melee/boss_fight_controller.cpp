/*
 * Stages the hero and a copy of the level's boss as motionless models while the screen is enabled,
 * and undoes this when it is disabled. on_enabled freezes and places the hero, switches off the
 * camera script and calls ShowBoss; on_disabled reverses those steps and sets the static start
 * flag unless backingOut_ is set. backButton sets that flag before changing state, so the closing
 * code can tell a retreat from a fight.
 */
#include "melee/boss_fight_controller.h"

#include <string>

#include "camera/kamera_script.h"
#include "game/gamemanager.h"
#include "melee/redirector.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/physics/rigid_body.h"
#include "progress/player_preferences.h"

namespace dojo {

namespace {

// The object carrying a melee character's hit controller (its root, as authored).
platform::GameObject& hit_object(platform::GameObject& character) {
    // The character must have a Redirector with its hitController set, as neither is tested here.
    platform::Ref<Redirector> redirector = character.get_component<Redirector>();
    return redirector->hitController->game_object();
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

KameraScript& BossFightController::director() const {
    platform::Ref<platform::GameObject> camera = scene().find_with_tag("MainCamera");
    platform::Ref<KameraScript> script = camera->get_component<KameraScript>();
    return *script;
}

void BossFightController::on_enabled() {
    defaultTransform = myCharacter;

    // Freeze the hero as a model.
    platform::GameObject& hero = hit_object(*myCharacter);
    // A kinematic body is not moved by forces, so the hero stays where the pose below puts him.
    body_of(hero).set_is_kinematic(true);
    set_ragdoll_gravity(*myCharacter, false);

    // on_disabled leaves the list filled, so entries of an earlier opening have to go before new
    // ones are gathered.
    tempScripts.clear();
    for (platform::Behaviour* script : hero.get_components<platform::Behaviour>()) {
        // Behaviours that were already off are not recorded, or closing the screen would wrongly
        // switch them on.
        if (!script->enabled()) continue;
        tempScripts.emplace_back(script);
        script->set_enabled(false);
    }

    const int level = PlayerPreferences::instance->GetLevel();
    director().set_enabled(false);

    platform::Transform& pose = myCharacter->transform();
    pose.set_local_scale(platform::Vec3(1.0f));
    pose.set_position(myCharacterTarget->transform().position());
    pose.set_euler_angles(myCharacterTarget->transform().local_euler_angles());

    // The stand is emptied before ShowBoss, so two bosses never share it.
    destroy_children(*bossTarget);
    ShowBoss(level);
}

void BossFightController::ShowBoss(int level) {
    const auto& bosses = Gamemanager::instance->boss;
    // With three templates, levels 0 to 2 pass; level 3 is logged and the stand stays empty.
    if (level < 0 || level >= static_cast<int>(bosses.size())) {
        platform::Log::error("BossFightController: no boss template for level " +
                             std::to_string(level));
        return;
    }

    platform::GameObject& model =
        scene().spawn(*bosses[level], platform::Vec3(0.0f), platform::identity_rotation());
    model.child(0).set_active(false);
    platform::GameObject& boss = hit_object(model);
    // The boss's behaviours are not recorded as the hero's are, because this copy is destroyed on
    // closing and never resumes.
    body_of(boss).set_is_kinematic(true);
    for (platform::Behaviour* script : boss.get_components<platform::Behaviour>())
        script->set_enabled(false);

    model.set_parent(&*bossTarget);
    platform::Transform& pose = model.transform();
    // The pose is written after parenting, so it is measured from bossTarget: zero offset, turned
    // 64 degrees about y and 5 about x.
    pose.set_local_scale(platform::Vec3(1.0f));
    pose.set_local_position(platform::Vec3(0.0f));
    pose.set_local_euler_angles(platform::Vec3(5.0f, 64.0f, 0.0f));
}

void BossFightController::on_disabled() {
    // The whole scene closing puts nothing back.
    if (scene().tearing_down()) return;
    // Leaving for the game screen starts the boss fight; backing out to the menu calls it off.
    if (!backingOut_) Gamemanager::start = true;
    // Cleared at once so that the next closing counts as a start again, unless backButton sets it
    // anew.
    backingOut_ = false;

    destroy_children(*bossTarget);
    for (const platform::Ref<platform::Behaviour>& script : tempScripts)
        if (script) script->set_enabled(true);

    // Physics takes the hero back, who is then moved from the stand to the world origin with no
    // rotation.
    body_of(hit_object(*myCharacter)).set_is_kinematic(false);
    set_ragdoll_gravity(*myCharacter, true);

    platform::Transform& pose = myCharacter->transform();
    pose.set_local_scale(platform::Vec3(1.0f));
    pose.set_position(platform::Vec3(0.0f));
    pose.set_euler_angles(platform::Vec3(0.0f));

    director().set_enabled(true);
}

void BossFightController::backButton() {
    mutable_time().set_time_scale(1.0f);
    Gamemanager& manager = *Gamemanager::instance;
    // During a fight backingOut_ stays false, so closing leaves start true.
    if (Gamemanager::start) {
        manager.MainState->change_state(1);
        return;
    }
    // No fight has started yet: the pending start would still open the game screen and spawn
    // the boss behind the menu.
    manager.CancelPendingStart();
    // Must precede the state change, since on_disabled reads it when the screen closes.
    backingOut_ = true;
    manager.MainState->change_state(0);
    director().SetMenu();
}

}  // namespace dojo
