// `dojorush save import`: JSON text parsed and imported into a save store on a real SQLite file,
// which must then hold exactly what was imported, or be unchanged when the import is refused.

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "fuzz_support.h"
#include "platform/json/json_record.h"
#include "platform/store/key_value_store.h"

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
        auto store = platform::KeyValueStore::open(store_file());
        if (!store->persistent()) fuzz::broken("the store fell back to memory");
        before = store->export_json();
        if (platform::Status s = store->import_json(*parsed); !s) {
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
        if (value.is_number_integer() && after[key] != value)
            fuzz::broken("integer changed on import: " + key);
    }
    // The file holds what the store held.
    auto reopened = platform::KeyValueStore::open(store_file());
    if (reopened->export_json() != after) fuzz::broken("the file does not hold the import");
    return 0;
}
