// `dojorush save import`: JSON text parsed and imported into a save store on a real SQLite file,
// with the kinds the game reads its keys as, which must then hold exactly what was imported, or
// be unchanged when the import is refused.

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "fuzz_support.h"
#include "platform/json/json_record.h"
#include "platform/store/key_value_store.h"
#include "progress/stored_keys.h"

namespace {

std::filesystem::path store_file() {
    static const std::filesystem::path file = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "dojo-fuzz-XXXXXX");
        if (!mkdtemp(pattern.data())) fuzz::broken("mkdtemp failed");
        return std::filesystem::path(pattern) / "save.db";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silence_log();
    auto parsed = platform::parse_json(fuzz::as_text(data, size));
    if (!parsed) return 0;

    nlohmann::json before, after;
    {
        auto opening = platform::KeyValueStore::open(store_file());
        if (!opening || !opening.store->persistent())
            fuzz::broken("the store cannot be used: " + opening.error);
        auto& store = opening.store;
        before = store->export_json();
        if (platform::Status s = store->import_json(*parsed, dojo::stored_key_kind); !s) {
            if (s.error().empty()) fuzz::broken("import refused with no reason");
            if (store->export_json() != before) fuzz::broken("a refused import changed the store");
            return 0;
        }
        if (platform::Status s = store->flush(); !s) fuzz::broken("flush failed: " + s.error());
        after = store->export_json();
    }
    // Every key of the object came in, and nothing else.
    if (after.size() != parsed->size()) fuzz::broken("imported keys do not match the object");
    for (const auto& [key, value] : parsed->items()) {
        if (!after.contains(key)) fuzz::broken("key lost on import: " + key);
        if (value.is_string() && after[key] != value)
            fuzz::broken("text changed on import: " + key);
        const bool as_float = dojo::stored_key_kind(key) == platform::StoreKind::Float;
        if (value.is_number_integer() && !as_float && after[key] != value)
            fuzz::broken("integer changed on import: " + key);
        if (as_float && !after[key].is_number_float())
            fuzz::broken("a float key did not become a float: " + key);
    }
    // The file holds what the store held.
    auto reopened = platform::KeyValueStore::open(store_file());
    if (!reopened || reopened.store->export_json() != after)
        fuzz::broken("the file does not hold the import");
    return 0;
}
