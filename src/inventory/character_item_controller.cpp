/*
 * Swaps the models hanging from the hero's attachment points. Attach empties the point first, then
 * looks up the entry, loads its template and hangs a new copy there, so an item without a template
 * leaves the point bare instead of showing the earlier model. AttachWeapon drives only the
 * animation and puts nothing in the hand; a caller who wants both has to make both calls.
 */
#include "inventory/character_item_controller.h"

#include <string>

#include "game/gamemanager.h"
#include "inventory/inventory_controller.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/vec.h"

namespace dojo {

// Clears all children whatever they are, so an attachment point must hold nothing that has to
// outlast an item change.
void CharacterItemController::DestroyChildren(platform::GameObject& target) {
    for (platform::GameObject* child : target.children()) scene().destroy(*child);
}

void CharacterItemController::Attach(int ItemID, inventory_enums::InventoryItemType itemType) {
    platform::GameObject* point = nullptr;
    if (itemType == inventory_enums::WEAPON) {
        // A weapon always goes into the right hand; the left one is only emptied.
        DestroyChildren(*HandTarget_L);
        DestroyChildren(*HandTarget_R);
        if (ItemID == 0) return;
        point = HandTarget_R.get();
    } else if (itemType == inventory_enums::HEAD) {
        DestroyChildren(*HeadTarget);
        if (ItemID == 0) return;
        point = HeadTarget.get();
    } else {
        return;
    }
    if (point == nullptr) return;

    // ItemID is used as the position in the list, so entries must stand in id order. at() throws
    // past the end, and a negative id becomes a huge index and throws as well.
    const InventoryItems& item =
        Gamemanager::instance->inventoryController->Catalogue(itemType).itemList.at(
            static_cast<std::size_t>(ItemID));
    platform::GameObject* model = scene().load_template(item.prefab);
    if (model == nullptr) {
        platform::Log::error("CharacterItemController: no model template \"" + item.prefab +
                             "\" for " +
                             std::string(inventory_enums::InventoryItemTypeName(itemType)) +
                             " item " + std::to_string(ItemID));
        return;
    }
    platform::GameObject& copy =
        scene().spawn(*model, platform::Vec3(0.0f), platform::identity_rotation());
    // Parent first: the local values below are meant relative to the attachment point.
    copy.set_parent(point);
    copy.transform().set_local_scale(platform::Vec3(1.0f));
    copy.transform().set_local_position(platform::Vec3(0.0f));
    copy.transform().set_local_euler_angles(platform::Vec3(0.0f));
}

void CharacterItemController::AttachWeapon(int weaponID) {
    CharacterAnimation& animation = *characterAnimation;
    // The kind is staff for every weaponID; the number itself goes only to the animator and the
    // switch.
    animation.currentWeaponKind = CharacterAnimation::kStaffWeaponKind;
    animation.animator->set_integer("Weapon", weaponID);
    animation.animator->set_integer("WeaponSwitch", weaponID);
    animation.StartWeaponSwitch(weaponID);
}

}  // namespace dojo
