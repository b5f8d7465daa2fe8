// The inventory screen and the weapon screen.

#include <string>

#include "game/screen_states.h"
#include "inventory_fixture.h"

namespace dojo::testing {
namespace {

using InventoryScreenTest = InventoryTest;

// Opening moves the hero under the stand, resets his scale and turns him, and closing must undo
// all of it. The starting scale of 0.9 differs from the stand's 1.0, so a close that left him at
// full size would be noticed.
TEST_F(InventoryScreenTest, OpeningShowsTheWeaponPageWithTheHeroOnTheStand) {
    hero_->transform().set_local_scale(platform::Vec3(0.9f));  // his size in the arena
    open_inventory();
    EXPECT_NEAR(hero_->transform().local_scale().x, 1.0f, 1e-6f) << "full size on the stand";
    EXPECT_EQ(hero_->parent(), stand_);
    EXPECT_NEAR(hero_->transform().local_euler_angles().y, 160.0f, 1e-3f);
    EXPECT_EQ(panel_->weapon_tab_image->sprite, "weapon_on");
    EXPECT_EQ(panel_->head_tab_image->sprite, "head_off");
    EXPECT_FALSE(director_->enabled());
    EXPECT_FALSE(shown(coin_button_));

    const auto page = slots();
    // The sizes must match before the loop, which uses one index for both the slots and the
    // catalogue.
    ASSERT_EQ(page.size(), catalogues_[kWeapon].items.size());
    EXPECT_EQ(page[0]->frame->sprite, "selected") << "item 0 is equipped on a fresh install";
    // Starts at 1 because slot 0 is the equipped one and has another frame. Slots follow catalogue
    // order, so the index is also the item id.
    for (std::size_t i = 1; i < page.size(); ++i) {
        EXPECT_EQ(page[i]->entry.id, static_cast<int>(i));
        EXPECT_EQ(page[i]->frame->sprite, "passive") << "item " << i << " is not owned";
        EXPECT_EQ(page[i]->picture->sprite, catalogues_[kWeapon].items[i].sprite);
    }

    // Each page has its own angle for the hero, 140 degrees for heads against 160 for weapons, and
    // its own set of slots.
    panel_->show_page(kHead);
    frames(1);
    EXPECT_NEAR(hero_->transform().local_euler_angles().y, 140.0f, 1e-3f);
    EXPECT_EQ(panel_->head_tab_image->sprite, "head_on");
    EXPECT_EQ(slots().size(), catalogues_[kHead].items.size());

    close_inventory();
    EXPECT_EQ(hero_->parent(), nullptr);
    EXPECT_EQ(hero_->transform().position(), platform::Vec3(0.0f));
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(hero_->transform().local_scale()[axis], 0.9f, 1e-6f)
            << "back at the size he had";
    EXPECT_TRUE(director_->enabled());
}

// A tap on an unowned item separates what is shown from what is stored: the model goes into the
// hand and the slot is marked, while the equipped id stays 0.
TEST_F(InventoryScreenTest, ADearItemIsPreviewedWithAnUnpressablePriceUntilTheScreenCloses) {
    const int dear = first_of(kWeapon, inventory_enums::Coin);
    const int price = catalogues_[kWeapon].items[dear].coin_price;
    // One coin short is the nearest balance that must still be refused.
    store_->set_int("COIN3", price - 1);
    open_inventory();

    slots()[dear]->tap();
    frames(1);
    EXPECT_TRUE(shown(coin_button_));
    EXPECT_FALSE(coin_button_->interactable());
    EXPECT_EQ(panel_->price_text->text, std::to_string(price));
    EXPECT_FALSE(shown(rewarded_button_));
    EXPECT_EQ(models(*right_), std::vector<std::string>{"weapon_" + std::to_string(dear)});
    // The click is tried as well as the interactable flag, since the refusal has to hold when the
    // button is really pressed.
    EXPECT_FALSE(coin_button_->click());
    EXPECT_EQ(inventory_->equipped_item_id(kWeapon), 0) << "a tap never equips an unowned item";
    EXPECT_EQ(slots()[dear]->frame->sprite, "selected");

    // Closing puts back the equipped weapon, which is item 0, so the hand ends up empty.
    close_inventory();
    EXPECT_TRUE(models(*right_).empty()) << "closing takes the preview off";
    EXPECT_EQ(store_->get_int("COIN3"), price - 1);
}

// The balance equals the price, the lowest one that must be accepted, and it ends at exactly 0.
// The purchase both adds the item to the owned list and equips it.
TEST_F(InventoryScreenTest, BuyingWithExactlyEnoughCoinsEquipsAndNeverChargesAgain) {
    const int item = first_of(kHead, inventory_enums::Coin);
    const int price = catalogues_[kHead].items[item].coin_price;
    store_->set_int("COIN3", price);
    open_inventory();
    // Weapons are the page shown at opening, so the head page has to be chosen before slots() can
    // return head items.
    panel_->show_page(kHead);
    frames(1);

    slots()[item]->tap();
    ASSERT_TRUE(coin_button_->interactable());
    EXPECT_TRUE(coin_button_->click());
    frames(1);
    EXPECT_EQ(store_->get_int("COIN3"), 0);
    EXPECT_EQ(inventory_->equipped_item_id(kHead), item);
    EXPECT_EQ(inventory_->owned_items(kHead).ids, (std::vector<int>{0, item}));
    EXPECT_FALSE(shown(coin_button_));
    EXPECT_EQ(panel_->equipped_head_picture->sprite, catalogues_[kHead].items[item].sprite);
    EXPECT_EQ(events("set_head_item").size(), 1u);

    // With ten times the price in hand a second charge would be affordable, so only ownership can
    // prevent it.
    store_->set_int("COIN3", 10 * price);
    slots()[item]->tap();
    EXPECT_FALSE(shown(coin_button_)) << "an owned item shows no price";
    // Called directly because the button is hidden by now. The purchase itself must refuse an
    // owned item, whatever the button shows.
    panel_->buy_with_coins(item, kHead);
    EXPECT_EQ(store_->get_int("COIN3"), 10 * price);

    // The model stays on after closing, unlike a preview, because the item is now the equipped
    // one.
    close_inventory();
    EXPECT_EQ(models(*head_), std::vector<std::string>{"head_" + std::to_string(item)});
}

TEST_F(InventoryScreenTest, TheBalanceShowsWhileShoppingAndDropsByWhatIsSpent) {
    const int item = first_of(kWeapon, inventory_enums::Coin);
    const int price = catalogues_[kWeapon].items[item].coin_price;
    // Seven coins above the price leave a remainder that is neither 0 nor the old balance, so the
    // text must really have been recalculated.
    store_->set_int("COIN3", price + 7);
    open_inventory();
    EXPECT_EQ(panel_->balance_text->text, std::to_string(price + 7));
    slots()[item]->tap();
    ASSERT_TRUE(coin_button_->click());
    EXPECT_EQ(panel_->balance_text->text, "7");
    // Coins won since the last visit show at the next.
    close_inventory();
    // The balance changes while the screen is closed, so the text has to be read from the store
    // again at each opening and not kept from the last visit.
    store_->set_int("COIN3", 300);
    open_inventory();
    EXPECT_EQ(panel_->balance_text->text, "300");
}

// The tap is made with enough coins and the click after they are gone. The purchase must therefore
// read the balance at the moment of the click and not rely on what the button was set up with.
TEST_F(InventoryScreenTest, ABalanceSpentMeanwhileRefusesThePurchase) {
    const int item = first_of(kWeapon, inventory_enums::Coin);
    store_->set_int("COIN3", catalogues_[kWeapon].items[item].coin_price);
    open_inventory();
    slots()[item]->tap();
    store_->set_int("COIN3", 0);
    coin_button_->click();
    EXPECT_EQ(inventory_->owned_items(kWeapon).ids, std::vector<int>{0});
    EXPECT_EQ(inventory_->equipped_item_id(kWeapon), 0);
}

// Compares the whole exported store before and after, so a change to any key would show, not just
// one to the balance or the owned list.
TEST_F(InventoryScreenTest, TheAdvertButtonOfARewardedItemChangesNothing) {
    const int item = first_of(kWeapon, inventory_enums::Rewarded);
    // Plenty of coins, so the hidden coin button follows from the item's price kind and not from a
    // balance that is too low.
    store_->set_int("COIN3", 100000);
    open_inventory();
    slots()[item]->tap();
    EXPECT_TRUE(shown(rewarded_button_));
    EXPECT_FALSE(shown(coin_button_));
    const std::string before = store_->export_json().dump();
    EXPECT_TRUE(rewarded_button_->click());
    // The same action without the button, so the handler itself is covered as well as what the
    // button is connected to.
    panel_->buy_with_advert(item, kWeapon);
    EXPECT_EQ(store_->export_json().dump(), before);
}

// Clicks the Button component rather than calling tap(), which checks that slot 3's button is
// bound to slot 3. Item 3 is acquired first so that the tap equips it instead of only showing a
// preview.
TEST_F(InventoryScreenTest, TheSlotButtonsTapTheirOwnSlot) {
    inventory_->acquire(kWeapon, 3);
    open_inventory();
    slots()[3]->game_object().get_component<platform::Button>()->click();
    frames(1);
    EXPECT_EQ(inventory_->equipped_item_id(kWeapon), 3) << "an owned item is equipped by a tap";
    EXPECT_EQ(models(*right_), std::vector<std::string>{"weapon_3"});
    // Item 0 is owned but no longer equipped, so its frame goes from selected to active. An
    // unowned item would be passive.
    EXPECT_EQ(slots()[0]->frame->sprite, "active");
    EXPECT_EQ(slots()[3]->frame->sprite, "selected");
}

TEST_F(InventoryScreenTest, TheWeaponShopListsEveryWeaponOnceAtEachOpening) {
    // Three visits come before the one that is counted. If entries piled up from one opening to
    // the next, the list would be four times as long as the templates by then.
    for (int opening = 0; opening < 3; ++opening) {
        main_state_->change_state(kWeaponScreen);
        frames(1);
        main_state_->change_state(kMainMenu);
        frames(1);
    }
    main_state_->change_state(kWeaponScreen);
    const auto entries = live_children(*shop_content_);
    ASSERT_EQ(entries.size(), manager_->weapon_templates.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]->get_component<WeaponShopEntry>()->id, static_cast<int>(i));
        EXPECT_EQ(entries[i]->child(0).get_component<platform::Text>()->text, std::to_string(i));
    }
    // The static instance must still refer to this screen after it has been closed and opened
    // several times.
    EXPECT_EQ(WeaponShopScreen::instance.get(), shop_);
}

}  // namespace
}  // namespace dojo::testing
