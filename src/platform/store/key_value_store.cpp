#include "platform/store/key_value_store.h"

#include "platform/json/json_describe.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/core/quoted.h"
#include "platform/log/log.h"
#include "platform/store/prefs_database.h"
#include "platform/store/set_aside.h"

namespace platform {

static_assert(sizeof(int) == sizeof(std::int32_t), "the store's integers are 32-bit");

namespace {

constexpr const char* kInMemoryNote = "; running on an in-memory store, progress will not be saved";

// Opens the file and reads it whole; a file that cannot be read to the end counts as damaged.
std::unique_ptr<PrefsDatabase> open_and_load(const std::filesystem::path& file,
                                             PrefsDatabase::ValueMap& values,
                                             PrefsOpenError& error) {
    auto db = PrefsDatabase::open(file, error);
    if (!db) return nullptr;
    std::vector<std::string> skipped;
    if (Status loaded = db->load(values, skipped); !loaded) {
        error.reason = "reading it failed: " + loaded.error();
        error.damaged = true;
        values.clear();
        return nullptr;
    }
    if (!skipped.empty()) {
        std::string list;
        for (size_t i = 0; i < skipped.size() && i < 5; ++i)
            list += (i ? ", " : "") + in_quotes(skipped[i]);
        if (skipped.size() > 5) list += ", ...";
        Log::warning("save store " + file.string() + ": ignored " + std::to_string(skipped.size()) +
                     " row(s) whose type is not int/float/text or whose value does not fit it (" +
                     list + ")");
    }
    return db;
}

bool same_value(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        // Bitwise, so -0 replaces 0 and a NaN is never taken for an unchanged value.
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0 && !std::isnan(*fa);
    }
    return a == b;
}

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<PrefsDatabase> db, std::filesystem::path path,
                             bool persistent)
    : db_(std::move(db)), path_(std::move(path)), persistent_(persistent) {}

KeyValueStore::~KeyValueStore() {
    // A clean shutdown keeps the last frame too, even if the loop ended before end_frame().
    if (has_pending()) flush();
}

std::unique_ptr<KeyValueStore> KeyValueStore::in_memory() {
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(PrefsDatabase::open_in_memory(), {}, false));
}

std::unique_ptr<KeyValueStore> KeyValueStore::fallback(const std::filesystem::path& path) {
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(PrefsDatabase::open_in_memory(), path, false));
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    if (auto folder = file.parent_path(); !folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            Log::error("save store " + name + " cannot be created (folder " + folder.string() +
                       ": " + ec.message() + ")" + kInMemoryNote);
            return fallback(file);
        }
    }

    ValueMap values;
    PrefsOpenError error;
    auto adopt = [&](std::unique_ptr<PrefsDatabase> db) {
        std::unique_ptr<KeyValueStore> store(new KeyValueStore(std::move(db), file, true));
        store->values_ = std::move(values);
        return store;
    };
    if (auto db = open_and_load(file, values, error)) return adopt(std::move(db));

    if (error.in_use) {
        Log::error("save store " + name + " is in use by another program (" + error.reason + ")" +
                   kInMemoryNote);
        return fallback(file);
    }
    if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) {
        Log::error("save store " + name + " cannot be created (" + error.reason + ")" +
                   kInMemoryNote);
        return fallback(file);
    }
    const std::string problem = "save store " + name +
                                (error.damaged ? " is damaged (" : " cannot be opened (") +
                                error.reason + ")";
    auto kept = set_aside(file);
    if (!kept) {
        Log::error(problem + " and could not be kept aside (" + kept.error() + ")" + kInMemoryNote);
        return fallback(file);
    }
    PrefsOpenError fresh_error;
    if (auto db = open_and_load(file, values, fresh_error)) {
        Log::error(problem + "; kept it as " + kept->string() + " and started a fresh one");
        return adopt(std::move(db));
    }
    Log::error(problem + "; kept it as " + kept->string() + ", but a fresh one cannot be made (" +
               fresh_error.reason + ")" + kInMemoryNote);
    return fallback(file);
}

int KeyValueStore::get_int(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : def;
}

float KeyValueStore::get_float(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string KeyValueStore::get_string(std::string_view key, std::string def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

bool KeyValueStore::has_key(std::string_view key) const {
    return values_.contains(key);
}

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> all;
    all.reserve(values_.size());
    for (const auto& entry : values_) all.push_back(entry.first);
    return all;
}

void KeyValueStore::put(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (same_value(it->second, value)) {
        return;  // rewriting what is there already needs no commit
    } else {
        it->second = std::move(value);
    }
    if (!dirty_.contains(key)) dirty_.emplace(key);
}

void KeyValueStore::set_int(std::string_view key, int value) {
    put(key, static_cast<std::int32_t>(value));
}

void KeyValueStore::set_float(std::string_view key, float value) {
    put(key, value);
}

void KeyValueStore::set_string(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

void KeyValueStore::delete_key(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (!dirty_.contains(key)) dirty_.emplace(key);
}

void KeyValueStore::delete_all() {
    values_.clear();
    dirty_.clear();
    clear_pending_ = true;
}

Status KeyValueStore::commit() {
    if (!has_pending()) return Status::ok();
    if (db_) {
        std::vector<PrefsChange> changes;
        changes.reserve(dirty_.size());
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            changes.push_back({key, it == values_.end() ? nullptr : &it->second});
        }
        if (Status applied = db_->apply(clear_pending_, changes); !applied) return applied;
    }
    keys_committed_ += dirty_.size();
    ++commits_;
    dirty_.clear();
    clear_pending_ = false;
    return Status::ok();
}

Status KeyValueStore::flush() {
    Status committed = commit();
    if (!committed && !commit_failing_) {
        Log::error(describe() + " could not save (" + committed.error() +
                   "); the changes stay in memory and saving is retried every frame");
    } else if (committed && commit_failing_) {
        Log::info(describe() + " saves again");
    }
    commit_failing_ = !committed;
    return committed;
}

void KeyValueStore::end_frame() {
    flush();
}

std::string KeyValueStore::describe() const {
    return path_.empty() ? std::string("in-memory save store") : "save store " + path_.string();
}

nlohmann::json KeyValueStore::export_json() const {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            object[key] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            object[key] = float_as_shortest_double(*f);
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    return object;
}

Status KeyValueStore::import_json(const nlohmann::json& object) {
    if (!object.is_object()) {
        return Status::fail("save data must be a JSON object of keys and values, not " +
                            json_kind_of(object));
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    ValueMap next;
    for (const auto& [key, value] : object.items()) {
        auto refuse = [&key = key](const std::string& why) {
            return Status::fail("save data key " + in_quotes(key) + ": " + why);
        };
        switch (value.type()) {
            case nlohmann::json::value_t::number_integer: {
                auto v = value.get<std::int64_t>();
                if (v < kMin || v > kMax)
                    return refuse(std::to_string(v) + " is outside the 32-bit integer range");
                next.emplace(key, static_cast<std::int32_t>(v));
                break;
            }
            case nlohmann::json::value_t::number_unsigned: {
                auto v = value.get<std::uint64_t>();
                if (v > static_cast<std::uint64_t>(kMax))
                    return refuse(std::to_string(v) + " is outside the 32-bit integer range");
                next.emplace(key, static_cast<std::int32_t>(v));
                break;
            }
            case nlohmann::json::value_t::number_float: {
                auto v = value.get<double>();
                if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
                    return refuse(value.dump() + " is outside the 32-bit float range");
                next.emplace(key, static_cast<float>(v));
                break;
            }
            case nlohmann::json::value_t::string:
                next.emplace(key, value.get<std::string>());
                break;
            default:
                return refuse(json_kind_of(value) + " is not an integer, a float or a text");
        }
    }

    // All or nothing: should the commit fail, the store goes back to what it held.
    ValueMap old_values = std::move(values_);
    auto old_dirty = std::move(dirty_);
    bool old_clear = clear_pending_;
    values_ = std::move(next);
    dirty_.clear();
    for (const auto& entry : values_) dirty_.insert(entry.first);
    clear_pending_ = true;
    if (Status committed = commit(); !committed) {
        values_ = std::move(old_values);
        dirty_ = std::move(old_dirty);
        clear_pending_ = old_clear;
        return Status::fail("could not save the imported data: " + committed.error());
    }
    return Status::ok();
}

}  // namespace platform
