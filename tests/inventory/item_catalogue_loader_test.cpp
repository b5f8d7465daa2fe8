// Loading the item catalogues: the shipped assets, and faults named by file, entry and field.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "inventory/item_catalogue_loader.h"

namespace dojo {
namespace {

using inventory_enums::Head;
using inventory_enums::Weapon;

// Checks rules that the shipped files must keep when they are edited: at least six items, entry 0
// available without a price, and every later model named by its prefix and position, such as
// head_3 at index 3.
TEST(ItemCatalogueLoaderTest, TheShippedCataloguesHoldNothingWornFirstAndItemsOfEveryPrice) {
    for (auto [file, kind, prefix] :
         {std::tuple{"heads.json", Head, "head_"}, std::tuple{"weapons.json", Weapon, "weapon_"}}) {
        SCOPED_TRACE(file);
        auto catalogue =
            load_item_catalogue_file(std::string(DOJO_SOURCE_DIR) + "/assets/" + file, kind);
        ASSERT_TRUE(catalogue) << catalogue.error();
        const auto& items = catalogue->items;
        ASSERT_GE(items.size(), 6u);
        EXPECT_EQ(items[0].price_kind, inventory_enums::Available);
        int rewarded = 0;
        // A set keeps equal prices once, so the check below asks for three different coin prices
        // and not merely three coin items.
        std::set<int> prices;
        for (std::size_t i = 1; i < items.size(); ++i) {
            EXPECT_EQ(items[i].model_template, prefix + std::to_string(i));
            EXPECT_FALSE(items[i].sprite.empty());
            if (items[i].price_kind == inventory_enums::Coin) prices.insert(items[i].coin_price);
            // The comparison adds 1 when true and 0 when false, which makes this a count of the
            // rewarded items.
            rewarded += items[i].price_kind == inventory_enums::Rewarded;
        }
        EXPECT_GE(prices.size(), 3u);
        EXPECT_GE(rewarded, 1);
    }
}

// Each text is meant to fail for one reason, and expected is a part of the message that must name
// it. The loader has to refuse the whole catalogue, not skip the bad entry.
TEST(ItemCatalogueLoaderTest, FaultsNameTheFileTheEntryAndTheField) {
    const std::string zero = R"({"id":0,"itemSprite":"none"})";
    struct Case {
        std::string text;
        std::string expected;
    };
    // The first text is broken JSON, so there is no entry or field to name and only the file
    // prefix is expected. In the id case, the entry at index 1 says 2, and an id that is present
    // must equal its position. The later entries leave the id out and are faulted for another
    // field, so the id is optional there. Entry 0 has its own rule: it may not carry a coin price.
    const Case cases[] = {
        {"{", "heads.json: "},
        {R"({"ItemType":1,"itemList":[)" + zero + "]}", "\"ItemType\" must be 0 (HEAD)"},
        {R"({"ItemType":0,"itemList":[]})", "\"itemList\""},
        {R"({"ItemType":0,"itemList":[)" + zero + R"(,{"id":2,"prefab":"h","itemSprite":"h"}]})",
         "item 1: field \"id\" must equal"},
        {R"({"ItemType":0,"itemList":[)" + zero +
             R"(,{"prefab":"h","itemSprite":"h","slotType":3}]})",
         "item 1: field \"slotType\""},
        {R"({"ItemType":0,"itemList":[)" + zero +
             R"(,{"prefab":"h","itemSprite":"h","slotType":1}]})",
         "item 1: field \"coinVal\""},
        {R"({"ItemType":0,"itemList":[)" + zero + R"(,{"itemSprite":"h"}]})",
         "item 1: field \"prefab\""},
        {R"({"ItemType":0,"itemList":[)" + zero + R"(,{"prefab":"h","itemSprite":"h","cost":4}]})",
         "item 1: unknown field \"cost\""},
        {R"({"ItemType":0,"itemList":[{"id":0,"itemSprite":"none","slotType":1,"coinVal":5}]})",
         "item 0: field \"slotType\""},
        {R"({"ItemType":0,"itemList":[{"id":0,"itemSprite":7}]})", "item 0: field \"itemSprite\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto result = load_item_catalogue(c.text, "heads.json", Head);
        ASSERT_FALSE(result);
        // rfind with start position 0 can match only at the beginning, so this checks that the
        // message starts with the file name.
        EXPECT_EQ(result.error().rfind("heads.json: ", 0), 0u) << result.error();
        EXPECT_NE(result.error().find(c.expected), std::string::npos) << result.error();
    }
}

}  // namespace
}  // namespace dojo
