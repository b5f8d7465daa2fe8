/*
 * Authors the item models, the hero's attachment points and the two shopping pages, and ties them
 * to one InventoryController. build_inventory runs the helpers in order: models are made as named
 * templates first, because the game manager's weapon list is then loaded by those names. The root,
 * the hero, the page objects and the game manager must already be in the GameScene. The helpers
 * only create objects and set fields; the screens keep pointers to the parts they will work with.
 */
#include "scene/inventory_scene.h"

#include <optional>
#include <string>
#include <string_view>

#include "game/game_manager.h"
#include "hero/hero_animation.h"
#include "inventory/hero_item_attacher.h"
#include "inventory/inventory_controller.h"
#include "inventory/inventory_screen.h"
#include "inventory/inventory_slot.h"
#include "inventory/item_color.h"
#include "inventory/weapon_shop_entry.h"
#include "inventory/weapon_shop_screen.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_colors.h"
#include "scene/game_scene.h"
#include "scene/scene_assets.h"
#include "scene/screen_camera.h"
#include "scene/shapes.h"
#include "scene/slot_grid.h"
#include "scene/stand_camera.h"
#include "scene/ui_kit.h"

namespace dojo::scene {

namespace {

using platform::make_material;
using platform::MeshShape;
using platform::Vec3;

// A model for every item of the catalogue, under the template name its entry gives.
void build_item_models(platform::Scene& scene, const ItemCatalogue& catalogue, bool weapons) {
    for (const ItemEntry& item : catalogue.items) {
        // An entry without a template name gets no model, since there would be no name to load it
        // by.
        if (item.model_template.empty()) continue;
        // The colour of its picture in the inventory.
        const platform::Color color = item_color(item.sprite);
        platform::GameObject& model = scene.create_template(item.model_template);
        // The id sets the size. Weapon 3 is a box 0.09 wide and 1.1 long, centred 0.6 forward.
        // Half the length and the forward offset both grow by 0.05 per id, so the near end stays
        // 0.05 ahead of the origin for every weapon.
        const float n = static_cast<float>(item.id);
        if (weapons) {
            // Longer and broader blades up the list, held forward from the hand.
            draw_as(model, MeshShape::Box, {0.06f + 0.01f * n, 0.06f, 0.8f + 0.1f * n},
                    make_material(item.model_template, color), {0.0f, 0.0f, 0.45f + 0.05f * n});
        } else if (item.id % 2 == 1) {
            // Odd head items are cylinders that get taller with the id: 0.14 for id 1, 0.22 for id
            // 3.
            draw_as(model, MeshShape::Cylinder, {0.36f, 0.1f + 0.04f * n, 0.36f},
                    make_material(item.model_template, color), {0.0f, 0.12f, 0.0f});
        } else {
            // Even head items are flattened spheres of one size, told apart only by their colour.
            draw_as(model, MeshShape::Sphere, {0.38f, 0.22f, 0.38f},
                    make_material(item.model_template, color), {0.0f, 0.1f, 0.0f});
        }
    }
}

// Hangs an empty object from the head and from each hand, so that whatever is put there moves with
// the limb. The small offsets are in the limb's own space. The hero's body must be built before
// this runs.
HeroItemAttacher& add_attachment_points(platform::Scene& scene, GameScene& g) {
    platform::GameObject& hero = *g.hero.root;
    auto& items = hero.add_component<HeroItemAttacher>();
    items.head_point = &scene.create("HeadTarget", g.hero.head);
    items.head_point->transform().set_local_position({0.0f, 0.1f, 0.0f});
    items.right_hand_point = &scene.create("HandTarget_R", g.hero.right_hand);
    items.right_hand_point->transform().set_local_position({0.0f, -0.3f, 0.0f});
    // Hero has no field used here for the left arm, so it is looked up by name under the root's
    // first child. If it is not found, the right hand stands in and the left point still has a
    // parent.
    platform::GameObject* left = hero.child(0).find_child("LeftArm");
    items.left_hand_point = &scene.create("HandTarget_L", left ? left : g.hero.right_hand);
    items.left_hand_point->transform().set_local_position({0.0f, -0.3f, 0.0f});
    auto& animation = hero.add_component<HeroAnimation>();
    // The Animator is looked up once, here, so it has to be on the hero's root already.
    animation.animator = hero.get_component<platform::Animator>();
    items.character_animation = &animation;
    return items;
}

// A slot of the inventory page: its frame, the item's picture, and the button that picks it.
InventorySlot& build_slot_template(platform::Scene& scene) {
    platform::GameObject& slot = scene.create_template("InventorySlot");
    slot.add_component<platform::RectTransform>();
    auto& frame = slot.add_component<platform::Image>();
    frame.color = colors::kPanel;
    slot.add_component<platform::Button>();
    // The picture is inset by 15% on each side, which leaves the slot's frame showing round it.
    platform::GameObject& picture =
        make_panel(scene, slot, "ItemImage", {{0.15f, 0.15f}, {0.85f, 0.85f}}, {1, 1, 1, 1});
    auto& item = slot.add_component<InventorySlot>();
    item.frame = &frame;
    item.picture = picture.get_component<platform::Image>();
    item.not_owned_sprite = "slot_locked";
    item.owned_sprite = "slot_owned";
    item.selected_sprite = "slot_selected";
    return item;
}

// A tab: its picture at its left end, its name beside it.
platform::Button& make_tab(platform::Scene& scene, platform::GameObject& screen, const char* name,
                           const char* caption, Place place) {
    platform::Button& button = make_button(scene, screen, name, caption, place);
    // The caption is the button's first child. Starting it at 0.3 of the width keeps the left end
    // clear for the tab's picture.
    place_rect(button.game_object().child(0), Area{{0.3f, 0.1f}, {0.95f, 0.9f}});
    return button;
}

// Landscape: the shop on the left, the hero on the right; portrait: the hero above the shop.
InventoryScreen& build_inventory_screen(platform::Scene& scene, GameScene& g,
                                        const CameraSpots& spots) {
    // Where a place has two bands, the first is for landscape and the second for portrait. A band
    // reads bottom, top, left, right as shares of the screen: the slot list's (0.19, 0.77, 0.02,
    // 0.56) covers the left side in landscape, and (0.14, 0.455, 0.04, 0.96) the lower part of the
    // page in portrait.
    platform::GameObject& screen = *g.screens.objects[kInventoryScreen];
    auto& panel = screen.add_component<InventoryScreen>();
    make_label(scene, screen, "Title", "ITEMS",
               {band(0.9f, 0.98f, 0.02f, 0.26f), band(0.935f, 0.985f, 0.28f, 0.62f)}, 90.0f,
               platform::TextAlignment::MiddleLeft, colors::kGold);
    // What the player has to spend, beside the title.
    panel.balance_text = &make_coin_counter(
        scene, screen, "CoinBalance",
        {band(0.9f, 0.98f, 0.3f, 0.56f), band(0.935f, 0.985f, 0.64f, 0.97f)}, 60.0f, 0.2f);
    // The hero stands on the display stand; its camera frames him in the part of the screen the
    // page leaves free, from his front at his height, so that what he tries on shows.
    platform::GameObject& stand = scene.create("DisplayStand", g.root);
    stand.transform().set_position(spots.stand_position);
    panel.hero_stand = &stand;
    platform::GameObject& close_up = scene.create("StandCamera", g.root);
    auto& close_up_view = close_up.add_component<platform::Camera>();
    close_up_view.field_of_view = spots.stand_field_of_view;
    show_camera_with(screen, close_up_view);
    // The hero turns his front to it (160 or 140 degrees) when a page opens.
    auto& framing = close_up.add_component<StandCamera>();
    framing.stand = &stand;
    framing.facing = spots.stand_facing;
    framing.figure_height = spots.stand_figure_height;
    // Each layout has its own spot and share because the free part of the page moves: right of the
    // shop in landscape, above it in portrait.
    framing.landscape_spot = spots.stand_landscape_spot;
    framing.landscape_share = spots.stand_landscape_share;
    framing.portrait_spot = spots.stand_portrait_spot;
    framing.portrait_share = spots.stand_portrait_share;

    platform::Button& head_tab =
        make_tab(scene, screen, "HeadTab", "HEAD",
                 {band(0.79f, 0.87f, 0.02f, 0.28f), band(0.47f, 0.52f, 0.05f, 0.48f)});
    platform::Button& weapon_tab =
        make_tab(scene, screen, "WeaponTab", "WEAPON",
                 {band(0.79f, 0.87f, 0.3f, 0.56f), band(0.47f, 0.52f, 0.52f, 0.95f)});
    panel.head_tab_image = head_tab.game_object().get_component<platform::Image>();
    panel.weapon_tab_image = weapon_tab.game_object().get_component<platform::Image>();
    // Both pairs hold the unselected picture first and the selected one second; keep the two in
    // the same order.
    panel.head_tab_sprites = {"tab_head_off", "tab_head_on"};
    panel.weapon_tab_sprites = {"tab_weapon_off", "tab_weapon_on"};

    // What the hero wears now, beside him.
    panel.equipped_head_picture =
        make_panel(scene, screen, "CurrentHead",
                   {band(0.78f, 0.88f, 0.59f, 0.65f), band(0.83f, 0.9f, 0.04f, 0.16f)},
                   {1, 1, 1, 1})
            .get_component<platform::Image>();
    panel.equipped_weapon_picture =
        make_panel(scene, screen, "CurrentWeapon",
                   {band(0.66f, 0.76f, 0.59f, 0.65f), band(0.74f, 0.81f, 0.04f, 0.16f)},
                   {1, 1, 1, 1})
            .get_component<platform::Image>();
    // The list is left empty here. The screen gets this parent and the slot template, which is
    // what it needs to fill the list with slots.
    platform::GameObject& list =
        make_rect(scene, screen, "ScrollContent",
                  {band(0.19f, 0.77f, 0.02f, 0.56f), band(0.14f, 0.455f, 0.04f, 0.96f)});
    list.add_component<SlotGrid>();
    panel.slot_parent = &list;
    panel.slot_template = &build_slot_template(scene);

    // The empty caption still creates the text child, which becomes the price text.
    panel.coin_button =
        &make_button(scene, screen, "CoinButton", "",
                     {band(0.05f, 0.16f, 0.02f, 0.28f), band(0.075f, 0.125f, 0.05f, 0.48f)});
    // The text is reached by its index, so the coin picture is added only after it; put first, the
    // picture would be child 0 and the price text would be lost.
    panel.price_text = panel.coin_button->game_object().child(0).get_component<platform::Text>();
    // The price is in coins: one stands before it.
    place_rect(panel.coin_button->game_object().child(0), Area{{0.3f, 0.1f}, {0.95f, 0.9f}});
    make_panel(scene, panel.coin_button->game_object(), "Coin",
               Area{{0.05f, 0.15f}, {0.28f, 0.85f}}, {1, 1, 1, 1})
        .get_component<platform::Image>()
        ->sprite = "coin";
    // Both paying buttons start hidden. The panel keeps pointers to them, through which they can
    // be shown.
    panel.coin_button->game_object().set_active(false);
    // Shares a row with the coin button without overlapping it, in landscape from 0.3 where the
    // other ends at 0.28, so both can be visible at once.
    panel.advert_button = &make_button(
        scene, screen, "RewardedButton", "WATCH AD",
        {band(0.05f, 0.16f, 0.3f, 0.56f), band(0.075f, 0.125f, 0.52f, 0.95f)}, colors::kSecondary);
    panel.advert_button->game_object().set_active(false);
    return panel;
}

// Gives the shop page its container and an entry template, but no entries yet. Unlike the
// inventory page, it is not handed to the InventoryController here.
void build_weapon_screen(platform::Scene& scene, GameScene& g) {
    platform::GameObject& screen = *g.screens.objects[kWeaponScreen];
    auto& shop = screen.add_component<WeaponShopScreen>();
    make_label(scene, screen, "Title", "WEAPONS",
               {band(0.88f, 0.97f, 0.03f, 0.4f), band(0.9f, 0.97f, 0.1f, 0.9f)}, 90.0f,
               platform::TextAlignment::MiddleCenter, colors::kGold);
    // Beside the hero in landscape, over him in portrait.
    platform::GameObject& content =
        make_rect(scene, screen, "Content",
                  {band(0.18f, 0.86f, 0.03f, 0.4f), band(0.2f, 0.85f, 0.05f, 0.95f)});
    content.add_component<SlotGrid>().name_prefix = "WeaponEntry";
    shop.entry_parent = &content;
    platform::GameObject& entry = scene.create_template("ShopEntry");
    entry.add_component<platform::RectTransform>();
    auto& backing = entry.add_component<platform::Image>();
    backing.color = colors::kPanel;
    backing.frame = platform::ImageFrame::Raised;
    entry.add_component<platform::Button>();
    entry.add_component<WeaponShopEntry>();
    // The label is authored empty and spans the whole entry, over the raised backing.
    make_label(scene, entry, "Label", "", kFull, kBodySize);
    shop.entry_template = &entry;
}

}  // namespace

// Call it once the hero, the screens and the game manager are built, as it dereferences all of
// them without a test.
void build_inventory(GameScene& g, const SceneAssets& assets) {
    platform::Scene& scene = g.root->scene();
    // An item's picture in the inventory takes the colour of its model on the hero.
    platform::set_sprite_color_hook([](std::string_view sprite) -> std::optional<platform::Color> {
        // The lambda captures nothing, so the hook stays valid after this function has returned.
        return item_color(sprite);
    });
    // Both model builds must come before the loop below, which loads the weapon templates by name.
    build_item_models(scene, assets.heads, false);
    build_item_models(scene, assets.weapons, true);
    // A weapon whose template does not load is left out, so a position in this list need not match
    // the catalogue: if the second of three is missing, the third lands at index 1.
    for (const ItemEntry& item : assets.weapons.items)
        if (platform::GameObject* model = scene.load_template(item.model_template))
            g.game_manager->weapon_templates.push_back(model);

    auto& inventory =
        scene.create("InventoryController", g.root).add_component<InventoryController>();
    // Heads first, weapons second: whatever picks a catalogue by position depends on this order.
    inventory.catalogues = {assets.heads, assets.weapons};
    inventory.item_attacher = &add_attachment_points(scene, g);
    inventory.inventory_screen = &build_inventory_screen(scene, g, assets.cameras);
    build_weapon_screen(scene, g);
    // The controller is a component of its own scene object; the game manager and `g` are both
    // pointed at that same one.
    g.game_manager->inventory = &inventory;
    g.inventory = &inventory;
}

}  // namespace dojo::scene
