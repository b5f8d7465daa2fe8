/*
 * Turns catalogue JSON into an ItemCatalogue, or into one error text saying where the first fault
 * lies. Checks run from the outside in: parsing, root fields, kind, the list, then each entry
 * through read_item. The first fault ends the load, so a partly read catalogue is never returned.
 * Items keep their list order and each id must equal its position, which lets the inventory screen
 * use ids as indexes.
 */
#include "inventory/item_catalogue_loader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/text_file.h"
#include "platform/json/json_describe.h"
#include "platform/json/json_fields.h"
#include "platform/json/json_record.h"

namespace dojo {

namespace {

using nlohmann::json;
using CatalogueResult = platform::Result<ItemCatalogue>;
// An error text, or nothing when the part read was sound.
using Fault = std::optional<std::string>;

// Where a fault is: "file: item 2: ".
struct FaultPlace {
    // Only a view: the caller's file name must outlive this object. The texts it builds are
    // copies.
    std::string_view file;
    // -1 means the fault concerns the file as a whole, and the item part is then left out of the
    // text.
    int entry = -1;

    // Being callable lets one object be handed to the JSON helpers as well as used directly here.
    std::string operator()(const std::string& what) const {
        std::string text(file);
        text += ": ";
        if (entry >= 0) text += "item " + std::to_string(entry) + ": ";
        return text + what;
    }
};

std::string field_name(std::string_view field) {
    return platform::json_field_name(field);
}

// Fills the item in place and returns the first fault. The place must carry the entry's position,
// since the id is checked against it.
Fault read_item(const json& entry, ItemEntry& item, const FaultPlace& place) {
    if (!entry.is_object())
        return place("an item must be a JSON object, not " + platform::json_kind_of(entry));
    // Checked before any field is read: a misspelt name would otherwise look like a missing field
    // and quietly take the default.
    if (Fault f = platform::json_unknown_field_at(
            entry, {"Name", "id", "slotType", "prefab", "itemSprite", "coinVal", "weaponID"},
            place))
        return f;
    if (Fault f = platform::json_read_string_at(entry, "Name", item.name, place)) return f;

    // The game uses an item's id and its position in the list as the same number.
    item.id = place.entry;
    // The id was preset to the position, so an entry without one passes the test below. The third
    // entry is at position 2, so a written id of 3 is refused.
    if (Fault f = platform::json_read_int_at(entry, "id", item.id, place)) return f;
    if (item.id != place.entry)
        return place(field_name("id") + " must equal the item's position " +
                     std::to_string(place.entry) + ", not " + std::to_string(item.id));

    // Read as a plain int so the range can be tested before the cast to the enum. It starts from
    // the record's default, which a missing field keeps.
    int slot = item.price_kind;
    if (Fault f = platform::json_read_int_at(entry, "slotType", slot, place)) return f;
    if (slot < inventory_enums::Available || slot > inventory_enums::Rewarded)
        return place(field_name("slotType") +
                     " must be 0 (AVAILABLE), 1 (COIN) or 2 (REWARDED), not " +
                     std::to_string(slot));
    item.price_kind = static_cast<inventory_enums::PriceKind>(slot);

    if (Fault f = platform::json_read_string_at(entry, "prefab", item.model_template, place))
        return f;
    if (Fault f = platform::json_read_string_at(entry, "itemSprite", item.sprite, place)) return f;
    if (Fault f = platform::json_read_int_at(entry, "coinVal", item.coin_price, place)) return f;
    if (Fault f = platform::json_read_int_at(entry, "weaponID", item.weapon_number, place))
        return f;

    // Tested before item 0 returns early, because that item needs a picture too: it is shown when
    // nothing is worn.
    if (item.sprite.empty())
        return place(field_name("itemSprite") + " must name the slot's picture");
    if (item.id == 0) {
        // Entry 0 is "nothing worn": owned from the start and never attached.
        if (item.price_kind != inventory_enums::Available)
            return place(field_name("slotType") +
                         " of item 0 (nothing worn) must be 0 (AVAILABLE)");
        // Leaves before the model and price checks, so item 0 may go without a model template.
        return std::nullopt;
    }
    if (item.model_template.empty())
        return place(field_name("prefab") + " must name the item's model template");
    // A price of 0 is refused only for Coin items; the check after this one lets other kinds have
    // 0 but no negative price.
    if (item.price_kind == inventory_enums::Coin && item.coin_price <= 0)
        return place(field_name("coinVal") + " of a COIN item must be above 0, not " +
                     std::to_string(item.coin_price));
    if (item.coin_price < 0)
        return place(field_name("coinVal") + " must not be negative, not " +
                     std::to_string(item.coin_price));
    return std::nullopt;
}

}  // namespace

CatalogueResult load_item_catalogue(std::string_view json_text, std::string_view file_name,
                                    inventory_enums::ItemKind expected) {
    const FaultPlace file{file_name};
    auto parsed = platform::parse_json(json_text);
    if (!parsed) return CatalogueResult::fail(file(parsed.error()));
    const json& root = *parsed;
    if (!root.is_object())
        return CatalogueResult::fail(
            file("the catalogue must be a JSON object, not " + platform::json_kind_of(root)));
    if (Fault f = platform::json_unknown_field_at(root, {"ItemType", "itemList"}, file))
        return CatalogueResult::fail(*f);

    ItemCatalogue catalogue;
    // Starts outside the valid kinds, so a missing field fails the comparison below and is
    // reported as missing.
    int kind = -1;
    if (Fault f = platform::json_read_int_at(root, "ItemType", kind, file))
        return CatalogueResult::fail(*f);
    if (kind != expected)
        return CatalogueResult::fail(
            file(field_name("ItemType") + " must be " + std::to_string(static_cast<int>(expected)) +
                 " (" + std::string(inventory_enums::item_kind_name(expected)) + "), not " +
                 (kind < 0 ? "missing" : std::to_string(kind))));
    catalogue.kind = expected;

    auto items = root.find("itemList");
    // The order matters: the iterator may be dereferenced only once it is known not to be the end.
    if (items == root.end() || !items->is_array() || items->empty())
        return CatalogueResult::fail(file(
            field_name("itemList") + " must be a list holding at least item 0 (nothing worn)"));
    for (const json& entry : *items) {
        // Built before the item is appended, so the current size is this entry's position: 0 for
        // the first, 1 for the second.
        const FaultPlace place{file_name, static_cast<int>(catalogue.items.size())};
        // The new element is filled through a reference used only within this pass, so later
        // growth of the vector cannot leave it dangling.
        if (Fault f = read_item(entry, catalogue.items.emplace_back(), place))
            return CatalogueResult::fail(*f);
    }
    return CatalogueResult::ok(std::move(catalogue));
}

CatalogueResult load_item_catalogue_file(const std::filesystem::path& path,
                                         inventory_enums::ItemKind expected) {
    auto text = platform::read_text_file(path);
    // The reader's error is passed on as it is, without the file prefix added to catalogue faults.
    if (!text) return CatalogueResult::fail(text.error());
    // The temporary string from the path lives until this call returns, which is long enough
    // because errors copy the name.
    return load_item_catalogue(*text, path.string(), expected);
}

}  // namespace dojo
