/*
 * Keeps the whole save in memory as typed values: reads come from the map, and writes change the
 * map and mark the key dirty. commit() hands the dirty keys and any pending clear to the database
 * in one call and drops those marks only on success, so a failed save is retried with whatever the
 * map holds by then. flush() adds the reporting around commit(), and both end_frame() and the
 * destructor go through it. import_json() converts its whole input first, then swaps the map and
 * commits at once.
 */
#include "platform/store/key_value_store.h"

#include "platform/json/json_describe.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/core/quoted.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/store/prefs_database.h"

namespace platform {

// set_int() and get_int() convert between int and int32_t without a range check, which loses
// nothing only while the sizes match.
static_assert(sizeof(int) == sizeof(std::int32_t), "the store's integers are 32-bit");

namespace {

bool same_value(const StoreValue& a, const StoreValue& b) {
    // The kind is part of the value: integer 1 replaced by float 1 is a change. It also makes the
    // std::get on `b` below unable to throw.
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        // Bitwise, so -0 replaces 0 and a NaN is never taken for an unchanged value.
        float fb = std::get<float>(b);
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        return std::memcmp(fa, &fb, sizeof fb) == 0 && !std::isnan(*fa);
    }
    return a == b;
}

// The value `value` stands for, as the kind `wanted` when one is given.
Result<StoreValue> value_from_json(const nlohmann::json& value, std::optional<StoreKind> wanted) {
    using R = Result<StoreValue>;
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    auto not_of_kind = [&] {
        // Reads `*wanted`, so call this only where a kind was given, as both callers below do.
        const char* kind = *wanted == StoreKind::Text ? "text" : "a number";
        return R::fail("the game reads " + std::string(kind) + " here, not " + json_kind_of(value));
    };
    if (!value.is_number() && !value.is_string())
        return R::fail(json_kind_of(value) + " is not an integer, a float or a text");
    if (value.is_string()) {
        if (wanted && *wanted != StoreKind::Text) return not_of_kind();
        return R::ok(value.get<std::string>());
    }
    if (wanted == StoreKind::Text) return not_of_kind();
    const bool whole = !value.is_number_float();
    // With no kind given, the JSON form decides: 3 becomes an integer and 3.0 a float. A given
    // kind wins: 3 read as Float gives 3.0f, and 3.0 read as an integer gives 3.
    if (wanted == StoreKind::Float || (!wanted && !whole)) {
        const double v = value.get<double>();
        // Checked before the cast, as converting a double beyond the float range is undefined.
        // Infinities and NaN have a float form and pass.
        if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
            return R::fail(value.dump() + " is outside the 32-bit float range");
        return R::ok(static_cast<float>(v));
    }
    // An integer, or a float where the game reads an integer.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax))
            return R::fail(std::to_string(v) + " is outside the 32-bit integer range");
        return R::ok(static_cast<std::int32_t>(v));
    }
    // This test is true for unsigned values as well, so they must be handled first: a large one
    // read as int64_t could turn negative and give a misleading error.
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < kMin || v > kMax)
            return R::fail(std::to_string(v) + " is outside the 32-bit integer range");
        return R::ok(static_cast<std::int32_t>(v));
    }
    const double v = value.get<double>();
    // NaN differs from itself and is refused here; an infinity equals its own truncation and is
    // caught by the range check below.
    if (v != std::trunc(v))
        return R::fail("the game reads a whole number here, not " + value.dump());
    if (v < kMin || v > kMax) return R::fail(value.dump() + " is outside the 32-bit integer range");
    return R::ok(static_cast<std::int32_t>(v));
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

int KeyValueStore::get_int(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // A value of another kind counts as missing and is not converted: get_int() on a stored 2.0f
    // returns `def`.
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

// The single path for the setters. A key is dirty from its first change until a commit: going from
// 1 to 2 and back to 1 in one frame still writes the 1.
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
    // The key stays dirty after it has left the map; that is how commit() learns of the deletion.
    if (!dirty_.contains(key)) dirty_.emplace(key);
}

void KeyValueStore::delete_all() {
    values_.clear();
    // The pending clear covers earlier changes. Keys set after this call become dirty again and go
    // out in the same commit as the clear.
    dirty_.clear();
    clear_pending_ = true;
}

Status KeyValueStore::commit() {
    // Comes before the pending check, so an unwritable store reports failure even when nothing has
    // changed.
    if (!unwritable_because_.empty()) return Status::fail(unwritable_because_);
    if (!has_pending()) return Status::ok();
    if (db_) {
        std::vector<PrefsChange> changes;
        changes.reserve(dirty_.size());
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            // Null marks a deleted key. The other pointers lead into values_, which must not
            // change until apply() returns.
            changes.push_back({key, it == values_.end() ? nullptr : &it->second});
        }
        // Leaving here keeps dirty_ and clear_pending_ as they were, which is what makes the next
        // commit() a retry.
        if (Status applied = db_->apply(clear_pending_, changes); !applied) return applied;
    }
    // Counted before dirty_ is cleared below, or it would add zero.
    keys_committed_ += dirty_.size();
    ++commits_;
    dirty_.clear();
    clear_pending_ = false;
    return Status::ok();
}

// Reports only when the outcome changes: three failing frames followed by a good one give one
// error and one info line. commit_failing_ holds the previous outcome, so it is updated after both
// tests.
Status KeyValueStore::flush() {
    Status committed = commit();
    if (!committed && !commit_failing_) {
        Log::error(describe() + " could not save (" + committed.error() +
                   "); the changes stay in memory and saving is retried every frame");
        EventLog::write("save", {{"action", "failing"}, {"reason", committed.error()}});
        saving_problem_ = "Progress is not being saved (" + committed.error() + "); trying again";
    } else if (committed && commit_failing_) {
        Log::info(describe() + " saves again");
        EventLog::write("save", {{"action", "saved"}});
        saving_problem_.clear();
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
            // Plainly widening 0.1f to double would export 0.10000000149011612.
            object[key] = float_as_shortest_double(*f);
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    return object;
}

Status KeyValueStore::import_json(const nlohmann::json& object, const KindOfKey& kind_of) {
    if (!object.is_object()) {
        return Status::fail("save data must be a JSON object of keys and values, not " +
                            json_kind_of(object));
    }
    // Filled completely before the store is touched, so one bad key refuses the import and leaves
    // the current values alone.
    ValueMap next;
    for (const auto& [key, value] : object.items()) {
        const std::optional<StoreKind> wanted = kind_of ? kind_of(key) : std::nullopt;
        Result<StoreValue> converted = value_from_json(value, wanted);
        if (!converted)
            return Status::fail("save data key " + in_quotes(key) + ": " + converted.error());
        next.emplace(key, std::move(*converted));
    }

    // All or nothing: should the commit fail, the store goes back to what it held.
    ValueMap old_values = std::move(values_);
    auto old_dirty = std::move(dirty_);
    bool old_clear = clear_pending_;
    values_ = std::move(next);
    dirty_.clear();
    // Marking every imported key, together with the clear, makes the commit replace the saved
    // contents: old keys absent from the import disappear.
    for (const auto& entry : values_) dirty_.insert(entry.first);
    clear_pending_ = true;
    // Calls commit() and not flush(), so a failure goes back to the caller without setting the
    // saving problem.
    if (Status committed = commit(); !committed) {
        values_ = std::move(old_values);
        // Unsaved changes from before the import become pending again and go out with the next
        // commit.
        dirty_ = std::move(old_dirty);
        clear_pending_ = old_clear;
        return Status::fail("could not save the imported data: " + committed.error());
    }
    return Status::ok();
}

}  // namespace platform
