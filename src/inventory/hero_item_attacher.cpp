/*
 * Dresses the hero by replacing what hangs under a body point. InventoryController calls attach
 * once for each kind with the stored ids, and each call works alone: clear the point, stop there
 * for item 0, otherwise find the entry, load its template and hang a new instance.
 * switch_weapon_animation is separate from this path and changes animation state without touching
 * a model.
 */
#include "inventory/hero_item_attacher.h"

#include <string>

#include "game/game_manager.h"
#include "inventory/inventory_controller.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/vec.h"

namespace dojo {

// Makes no distinction between item models and other children, so anything else parented to a
// point is lost at the next attach.
void HeroItemAttacher::destroy_children(platform::GameObject& target) {
    for (platform::GameObject* child : target.children()) scene().destroy(*child);
}

void HeroItemAttacher::attach(int item_id, inventory_enums::ItemKind item_type) {
    platform::GameObject* point = nullptr;
    if (item_type == inventory_enums::Weapon) {
        // A weapon always goes into the right hand; the left one is only emptied.
        destroy_children(*left_hand_point);
        destroy_children(*right_hand_point);
        if (item_id == 0) return;
        point = right_hand_point.get();
    } else if (item_type == inventory_enums::Head) {
        destroy_children(*head_point);
        if (item_id == 0) return;
        point = head_point.get();
    } else {
        return;
    }
    if (point == nullptr) return;

    // The id is taken as an index, not compared with an id stored in the entry: item 2 means the
    // third entry, whatever it holds.
    const ItemEntry& item = GameManager::instance->inventory->catalogue(item_type).items.at(
        static_cast<std::size_t>(item_id));
    platform::GameObject* model = scene().load_template(item.model_template);
    // The old model is already gone by now, so a failed load leaves the hero without an item of
    // this kind.
    if (model == nullptr) {
        platform::Log::error("HeroItemAttacher: no model template \"" + item.model_template +
                             "\" for " + std::string(inventory_enums::item_kind_name(item_type)) +
                             " item " + std::to_string(item_id));
        return;
    }
    platform::GameObject& copy =
        scene().spawn(*model, platform::Vec3(0.0f), platform::identity_rotation());
    // The local scale, position and angles are set after this so that they count from the point,
    // not from the spawn pose.
    copy.set_parent(point);
    copy.transform().set_local_scale(platform::Vec3(1.0f));
    copy.transform().set_local_position(platform::Vec3(0.0f));
    copy.transform().set_local_euler_angles(platform::Vec3(0.0f));
}

void HeroItemAttacher::switch_weapon_animation(int weapon_id) {
    HeroAnimation& animation = *character_animation;
    animation.current_weapon_kind = HeroAnimation::kStaffWeaponKind;
    animation.animator->set_integer("Weapon", weapon_id);
    animation.animator->set_integer("WeaponSwitch", weapon_id);
    animation.switch_weapon(weapon_id);
}

}  // namespace dojo
