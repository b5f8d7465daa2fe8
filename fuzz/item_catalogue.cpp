// The item catalogue assets (assets/heads.json, assets/weapons.json), read as either kind.

#include "fuzz_support.h"
#include "inventory/item_catalogue_loader.h"

// Runs the same bytes through the catalogue reader once per kind, so one input tests both; a
// refusal is fine if its error names "items.json", and accepted catalogues go unchecked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silence_log();
    const std::string_view text = fuzz::as_text(data, size);
    for (auto kind : {dojo::inventory_enums::Head, dojo::inventory_enums::Weapon}) {
        auto catalogue = dojo::load_item_catalogue(text, "items.json", kind);
        if (!catalogue) fuzz::expect_named(catalogue.error(), "items.json");
    }
    return 0;
}
