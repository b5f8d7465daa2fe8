// The inventory model: owned lists and equipped ids in the save store, and the models on the
// hero.

#include <memory>
#include <string>

#include "game/screen_states.h"
#include "inventory_fixture.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/controller_json.h"
#include "platform/core/text_file.h"
#include "platform/math/math.h"
#include "platform/store/store_module.h"

namespace dojo::testing {
namespace {

using InventoryModelTest = InventoryTest;

// Runs on a store with no inventory keys, so each value here is a default worked out while
// reading. The key checks come after the reads on purpose: a getter that saved its default would
// be caught by them.
TEST_F(InventoryModelTest, AFreshInstallOwnsAndWearsOnlyNothing) {
    for (Type kind : {kHead, kWeapon}) {
        EXPECT_EQ(inventory_->equipped_item_id(kind), 0);
        EXPECT_EQ(inventory_->owned_items(kind).ids, std::vector<int>{0});
    }
    // The default list is not written until something is acquired.
    EXPECT_FALSE(store_->has_key("HEADList"));
    EXPECT_FALSE(store_->has_key("WEAPONList"));

    // Both equipped ids are 0 here, and id 0 stands for wearing nothing, so attaching the equipped
    // items must leave the head and both hands without a model.
    inventory_->attach_equipped_items();
    frames(1);
    EXPECT_TRUE(models(*head_).empty());
    EXPECT_TRUE(models(*right_).empty());
    EXPECT_TRUE(models(*left_).empty());
}

// The second acquisition of an owned id must change neither the list nor the event log. Both kinds
// go through the same steps, because each has its own store key and its own event name.
TEST_F(InventoryModelTest, AcquiringTwiceStoresOnceAndReportsOnce) {
    struct Case {
        Type kind;
        const char* key;
        const char* event;
    };
    for (const Case& c : {Case{kHead, "HEADList", "set_head_item"},
                          Case{kWeapon, "WEAPONList", "set_weapon_item"}}) {
        SCOPED_TRACE(c.key);
        inventory_->acquire(c.kind, 3);
        inventory_->acquire(c.kind, 3);
        // The stored list starts with 0 although nobody acquired it: the first acquisition writes
        // the default list {0} with the new id appended, which gives [0,3].
        EXPECT_EQ(store_->get_string(c.key), "{\"myItemIds\":[0,3]}");
        EXPECT_FALSE(store_->has_pending()) << "an acquisition is saved at once";
        const auto sent = events(c.event);
        // An assertion rather than an expectation, since the next lines index the first event and
        // an empty list must stop the test here.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["param"], "itemId");
        EXPECT_EQ(sent[0]["value"], 3);
    }
    // Re-acquiring the starting item reports nothing either.
    inventory_->acquire(kHead, 0);
    EXPECT_EQ(events("set_head_item").size(), 1u);
}

// Both hands start with a model, and the right hand is scaled and turned. Under an untouched hand
// a model that kept its world pose would look the same as one that took the hand's pose, so the
// odd transform is what tells them apart.
TEST_F(InventoryModelTest, EquippingAWeaponEmptiesBothHandsIntoTheRightOne) {
    scene_.create("OldLeft", left_);
    scene_.create("OldRight", right_);
    right_->transform().set_local_scale({2.0f, 2.0f, 2.0f});
    right_->transform().set_local_euler_angles({30.0f, 90.0f, 0.0f});

    items_->attach(2, kWeapon);
    frames(1);
    EXPECT_TRUE(models(*left_).empty());
    ASSERT_EQ(models(*right_), std::vector<std::string>{"weapon_2"});
    // The local transform must be neutral: position 0, scale 1, no rotation. The hand's scale then
    // reaches the model through the parent, so 1 locally becomes 2 in the world.
    const platform::Transform& model = right_->child(0).transform();
    EXPECT_EQ(model.local_position(), platform::Vec3(0.0f));
    EXPECT_EQ(model.local_scale(), platform::Vec3(1.0f));
    EXPECT_NEAR(model.lossy_scale().x, 2.0f, 1e-5f);
    // The model is turned as the hand is, not as it stood in the world.
    EXPECT_LE(platform::math::quat_angle(model.local_rotation(), platform::identity_rotation()),
              1e-3f);
    EXPECT_LE(platform::math::quat_angle(model.rotation(), right_->transform().rotation()), 1e-3f);

    // A second weapon replaces the first, so the hand holds weapon_4 alone and not both models.
    items_->attach(4, kWeapon);
    frames(1);
    EXPECT_EQ(models(*right_), std::vector<std::string>{"weapon_4"});
}

// Head and weapon models are removed independently. The weapon is checked after the head item
// goes, so that a removal clearing both kinds would fail.
TEST_F(InventoryModelTest, ItemZeroRemovesTheModelOfItsKindOnly) {
    items_->attach(1, kHead);
    items_->attach(1, kWeapon);
    frames(1);
    items_->attach(0, kHead);
    frames(1);
    EXPECT_TRUE(models(*head_).empty());
    EXPECT_EQ(models(*right_), std::vector<std::string>{"weapon_1"});
    items_->attach(0, kWeapon);
    frames(1);
    EXPECT_TRUE(models(*right_).empty());
}

// The hero's own animation controller, as shipped.
std::shared_ptr<const platform::AnimatorControllerDesc> hero_controller() {
    const std::string file = std::string(DOJO_SOURCE_DIR) + "/assets/anim/hero.json";
    auto text = platform::read_text_file(file);
    // An unreadable file and a description that fails to parse both come back as null, which the
    // caller must check before building an Animator from it.
    if (!text) return nullptr;
    auto desc = platform::load_controller_json(*text, file);
    return desc ? std::make_shared<const platform::AnimatorControllerDesc>(std::move(*desc))
                : nullptr;
}

// Drives the real controller through the animation system, so the wait between the request and the
// weapon reaching the hand comes from the shipped motion and its transitions. The module, the
// animator and the link from items_ to the animation must be in place before the switch.
TEST_F(InventoryModelTest, AttachingAWeaponSetsTheStaffKindAndDrawsTheWeaponBeforeHoldingIt) {
    scene_.add_module<platform::AnimationSystem>(scene_);
    auto controller = hero_controller();
    ASSERT_TRUE(controller);
    auto& animator = hero_->add_component<platform::Animator>(controller);
    auto& animation = hero_->add_component<HeroAnimation>();
    animation.animator = &animator;
    items_->character_animation = &animation;
    frames(1);

    // Taken in scene time before the request, so the delay measured below does not depend on how
    // fast the test runs.
    const double asked = scene_.time().time();
    items_->switch_weapon_animation(2);
    // These values change inside the call itself, before a frame runs, while weapon_in_hand
    // follows only when the motion is over.
    EXPECT_EQ(animation.current_weapon_kind, HeroAnimation::kStaffWeaponKind);
    EXPECT_EQ(animator.get_integer("Weapon"), 2);
    EXPECT_EQ(animator.get_integer("WeaponSwitch"), 2);
    frames(1);
    EXPECT_TRUE(animator.next_state(0).is_name("WeaponSwitch")) << "the draw motion starts";
    // The weapon changes hands once the motion (0.6 s and its fades) has played.
    double held = -1.0;
    // Each pass checks that the hand is still empty before it steps, so a weapon that arrives
    // early fails. The loop stops at the first frame with weapon 2 in hand, or after 120 frames
    // with held still at -1, which then fails the range check.
    for (int i = 0; i < 120 && held < 0.0; ++i) {
        EXPECT_EQ(animation.weapon_in_hand, 0);
        frames(1);
        if (animation.weapon_in_hand == 2) held = scene_.time().time() - asked;
    }
    EXPECT_NEAR(held, 0.7, 0.05);
    EXPECT_TRUE(animator.current_state(0).is_name("Default"));
}

// Weapon 5 is acquired before weapon 1 so that the expected list {0, 5, 1} shows the order of
// acquisition is kept, not sorted by id.
TEST_F(InventoryModelTest, OwnedAndEquippedItemsSurviveANewProgramStart) {
    inventory_->acquire(kHead, 2);
    inventory_->acquire(kWeapon, 5);
    inventory_->acquire(kWeapon, 1);
    inventory_->equip(kHead, 2);
    inventory_->equip(kWeapon, 5);
    frames(1);  // the equipped ids reach storage with the frame's commit

    // A new program: a new scene on the same save store.
    platform::Scene next;
    // The store module has to be in the new scene before the controller's first step. Nothing but
    // the store is shared with the first scene, so whatever the second controller knows was read
    // back from it.
    next.add_module<platform::StoreModule>(*store_);
    auto& again = next.create("InventoryController").add_component<InventoryController>();
    next.step(1.0f / 60.0f);
    EXPECT_EQ(again.owned_items(kHead).ids, (std::vector<int>{0, 2}));
    EXPECT_EQ(again.owned_items(kWeapon).ids, (std::vector<int>{0, 5, 1}));
    EXPECT_EQ(again.equipped_item_id(kHead), 2);
    EXPECT_EQ(again.equipped_item_id(kWeapon), 5);
}

// The three texts fail in different ways: one is not JSON, one lacks the myItemIds field, and one
// has that field as a string instead of an array.
TEST_F(InventoryModelTest, ADamagedOwnedListReadsAsTheDefaultAndIsReplacedByTheNextAcquisition) {
    for (const char* damaged : {"not json at all", "{\"otherIds\":[4]}", "{\"myItemIds\":\"4\"}"}) {
        SCOPED_TRACE(damaged);
        store_->set_string("HEADList", damaged);
        // Cleared in each round so that the count below covers one read of one damaged text:
        // exactly one warning, naming the key.
        log_->clear();
        EXPECT_EQ(inventory_->owned_items(kHead).ids, std::vector<int>{0});
        EXPECT_EQ(log_->count(platform::LogLevel::Warning, "HEADList"), 1);
    }
    // The last damaged text is still stored at this point. The new id is appended to the default
    // list {0}, so the saved result is [0,4] with nothing left of the damaged value.
    inventory_->acquire(kHead, 4);
    EXPECT_EQ(store_->get_string("HEADList"), "{\"myItemIds\":[0,4]}");
    EXPECT_EQ(inventory_->owned_items(kHead).ids, (std::vector<int>{0, 4}));
}

TEST_F(InventoryModelTest, OpeningTheInventoryReportsTheStageAndBackReturnsToTheMenu) {
    // The stage is stored before opening because the event takes its value from it: 4 here.
    store_->set_int("MISSIONLEVEL3", 4);
    open_inventory();
    const auto sent = events("open_inventory");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["param"], "level");
    EXPECT_EQ(sent[0]["value"], 4);
    EXPECT_EQ(main_state_->current_state(), kInventoryScreen);
    close_inventory();
    EXPECT_EQ(main_state_->current_state(), kMainMenu);
}

}  // namespace
}  // namespace dojo::testing
