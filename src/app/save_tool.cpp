#include "app/save_tool.h"

#include <cstdio>
#include <ctime>

#include "platform/core/text_file.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "progress/stored_keys.h"

namespace app {

namespace {

using platform::Log;

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// The exit code of a command that found the store refused, after saying why.
int refused_exit_code(const platform::StoreOpening& opening) {
    Log::error(opening.error);
    const bool bad_input = opening.refusal == platform::StoreRefusal::InUse ||
                           opening.refusal == platform::StoreRefusal::Missing;
    return bad_input ? 2 : 1;
}

// The store as JSON text. Texts written by other tools may not be UTF-8; they come out with
// U+FFFD in their place rather than stopping the export. `ascii` escapes everything beyond ASCII
// too, for a terminal, which would take a control character in a text for a command.
std::string export_text(const platform::KeyValueStore& store, bool ascii = false) {
    return store.export_json().dump(2, ' ', ascii, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

int save_export(const std::filesystem::path& store_path, const std::string& file) {
    auto opening = platform::KeyValueStore::open(store_path, platform::StoreAccess::Read);
    if (!opening) return refused_exit_code(opening);
    const std::string text = export_text(*opening.store, file == "-");
    const platform::Status written =
        file == "-" ? platform::write_text_stream(stdout, "standard output", text)
                    : platform::write_text_file_atomically(file, text);
    if (!written) {
        Log::error(written.error());
        return 1;
    }
    if (file != "-") Log::info("exported " + store_path.string() + " to " + file);
    return 0;
}

int save_import(const std::filesystem::path& store_path, const std::string& file) {
    auto text = file == "-" ? platform::read_text_stream(stdin, "standard input")
                            : platform::read_text_file(file);
    if (!text) {
        Log::error("cannot read " + text.error());
        return 2;
    }
    auto parsed = platform::parse_json(*text);
    if (!parsed) {
        Log::error(file + ": " + parsed.error());
        return 2;
    }
    // Checked on its own first: data that is refused needs no store at all.
    if (platform::Status s =
            platform::KeyValueStore::in_memory()->import_json(*parsed, dojo::stored_key_kind);
        !s) {
        Log::error(file + ": " + s.error() + "; the save store is unchanged");
        return 2;
    }
    auto opening = platform::KeyValueStore::open(store_path, platform::StoreAccess::Write);
    if (!opening) return refused_exit_code(opening);
    if (platform::Status s = opening.store->import_json(*parsed, dojo::stored_key_kind); !s) {
        Log::error("cannot write the save store " + store_path.string() + ": " + s.error() +
                   "; it is unchanged");
        return 1;
    }
    Log::info("imported " + file + " into " + store_path.string());
    return 0;
}

int save_reset(const std::filesystem::path& store_path) {
    auto opening = platform::KeyValueStore::open(store_path, platform::StoreAccess::Write);
    if (!opening) return refused_exit_code(opening);
    platform::KeyValueStore& store = *opening.store;
    std::string kept;
    if (!store.keys().empty()) {
        auto backup = platform::write_new_text_file(
            store_path.string() + ".before-reset-" + timestamp(), ".json", export_text(store));
        if (!backup) {
            Log::error("cannot write the backup (" + backup.error() +
                       "); the save store is unchanged");
            return 1;
        }
        kept = backup->string();
    }
    // Replacing everything with nothing: one commit, and the store is whole again should it fail.
    if (platform::Status s = store.import_json(nlohmann::json::object()); !s) {
        Log::error("cannot clear the save store " + store_path.string() + ": " + s.error() +
                   (kept.empty() ? "" : "; the backup " + kept + " holds it as it was"));
        return 1;
    }
    if (!kept.empty()) Log::info("kept a backup of the old save in " + kept);
    Log::info("cleared the save store " + store_path.string());
    return 0;
}

}  // namespace app
