#pragma once
// Reads an item catalogue from its JSON asset. The JSON mirrors the record field for field:
// {"ItemType": 0, "itemList": [{"Name": ..., "id": 0, "slotType": 0, "prefab": "head_1",
//   "itemSprite": "head_1", "coinVal": 0, "weaponID": 0}]}; a missing field takes the record's
// default. The asset is authored by hand, so every fault comes back as one error naming the
// file, the entry (0-based position in "itemList") and the field; unknown fields are refused.

#include <filesystem>
#include <string_view>

#include "inventory/inventory_enums.h"
#include "inventory/item_catalogue.h"
#include "platform/core/result.h"

namespace dojo {

/// The catalogue held in `json_text`, which must be of kind `expected`; `file_name` only names
/// the file in errors.
platform::Result<ItemCatalogue> load_item_catalogue(std::string_view json_text,
                                                    std::string_view file_name,
                                                    inventory_enums::ItemKind expected);

/// The catalogue in the file at `path` (errors name the path as given).
platform::Result<ItemCatalogue> load_item_catalogue_file(const std::filesystem::path& path,
                                                         inventory_enums::ItemKind expected);

}  // namespace dojo
