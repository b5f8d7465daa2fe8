#pragma once
// The save store: 32-bit integers, 32-bit floats and texts under string keys, kept in a SQLite
// file (table prefs(key, type, value), WAL journal) that the sqlite3 shell can read.
//
// Every value lives in memory from the moment the store opens, so reads never touch the disk.
// Writes only mark their key; end_frame() commits all of a frame's writes in one transaction, so
// a crash or a kill loses at most the frame in progress and never leaves half a frame behind.
//
// A file is used by one program at a time (a lock beside it, "<file>-lock", that dies with its
// process). Only a file SQLite finds damaged, or that holds more than the prefs table, is kept
// aside and replaced by a fresh one; any other file that cannot be opened is left as it is and
// the store is refused. A save that cannot be written (a read-only folder, no folder can be made)
// is still read, and the store says why nothing reaches the file. Not thread-safe: the frame loop
// owns it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"
#include "platform/store/file_lock.h"
#include "platform/store/store_value.h"

namespace platform {

class PrefsDatabase;
struct StoreOpening;

/// What a store is opened for.
enum class StoreAccess {
    /// The game: made when missing; a save that cannot be written is read, and
    /// saving_problem() says why this run's progress does not reach it.
    Play,
    /// A tool that changes the store: made when missing; refused unless it can be written.
    Write,
    /// A tool that only reads: refused when the file is missing; nothing on disk changes.
    Read,
};

/// Why open() gave no store.
enum class StoreRefusal {
    None,
    /// Another program has the file open.
    InUse,
    /// There is no file (StoreAccess::Read only).
    Missing,
    /// The file cannot be used (not a file, no access, no space, too few file handles, damaged
    /// and impossible to keep aside...); it is left as it is.
    Unusable,
};

class KeyValueStore {
  public:
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Opens the store at `file` for `access`, making folders and file as needed (but for
    /// Read). A damaged file is renamed aside, with one error line, and a fresh one started.
    /// Nothing is logged when the store is refused: the opening's error says why.
    static StoreOpening open(const std::filesystem::path& file,
                             StoreAccess access = StoreAccess::Play);
    /// A store that keeps nothing on disk.
    static std::unique_ptr<KeyValueStore> in_memory();

    /// The integer under `key`, or `def` when missing or of another type.
    int get_int(std::string_view key, int def = 0) const;
    /// The float under `key`, or `def` when missing or of another type.
    float get_float(std::string_view key, float def = 0.0f) const;
    /// The text under `key`, or `def` when missing or of another type.
    std::string get_string(std::string_view key, std::string def = "") const;
    /// Whether `key` holds a value of any type.
    bool has_key(std::string_view key) const;
    /// Every key, in byte order.
    std::vector<std::string> keys() const;

    /// Stores a 32-bit integer under `key`, replacing any value of any type.
    void set_int(std::string_view key, int value);
    /// Stores a 32-bit float under `key`, replacing any value of any type.
    void set_float(std::string_view key, float value);
    /// Stores a text under `key`, replacing any value of any type.
    void set_string(std::string_view key, std::string_view value);
    /// Removes `key`; nothing happens when it is missing.
    void delete_key(std::string_view key);
    /// Removes every key.
    void delete_all();

    /// Commits every write and delete since the last commit in one transaction; called by the
    /// frame loop at the end of each frame. Free when nothing changed; never waits for another
    /// program's lock. A failed commit logs one line (and a "save" event) and keeps the writes
    /// for the next frame's try, until one succeeds.
    void end_frame();
    /// Commits now, the same way end_frame() does; the error says why when it failed.
    Status flush();
    /// Whether writes are waiting for a commit.
    bool has_pending() const { return clear_pending_ || !dirty_.empty(); }
    /// Keys written or deleted by the commits so far (a key changed twice in one frame counts
    /// once), and the commits that had anything to write: what saving costs the frames.
    std::uint64_t keys_committed() const { return keys_committed_; }
    std::uint64_t commits() const { return commits_; }

    /// The whole store as one JSON object: integers as JSON integers, floats as JSON floats,
    /// texts as strings.
    nlohmann::json export_json() const;
    /// The kind a key must hold, or nullopt for a key of any kind.
    using KindOfKey = std::function<std::optional<StoreKind>(std::string_view key)>;
    /// Replaces the whole store with `object` (shaped as export_json() makes it) and commits it
    /// in one transaction. A key `kind_of` knows is stored as that kind (a whole number for a
    /// float key becomes a float); one of another kind is refused. Refuses, leaving the store
    /// unchanged, anything else.
    Status import_json(const nlohmann::json& object, const KindOfKey& kind_of = {});

    /// The file the store was asked to use; empty for in_memory().
    const std::filesystem::path& path() const { return path_; }
    /// Whether commits reach a file (false for in_memory() and for a save that cannot be
    /// written).
    bool persistent() const { return persistent_; }
    /// Why progress does not reach the file now, in one line for the player (the save cannot be
    /// written, or commits are failing); empty while it does.
    const std::string& saving_problem() const { return saving_problem_; }

  private:
    using ValueMap = std::map<std::string, StoreValue, std::less<>>;

    KeyValueStore(std::unique_ptr<PrefsDatabase> db, std::filesystem::path path, bool persistent);
    static std::unique_ptr<KeyValueStore> unwritable(const std::filesystem::path& path,
                                                     ValueMap values, const std::string& why);
    void put(std::string_view key, StoreValue value);
    Status commit();
    std::string describe() const;

    // Destroyed after the database: the lock outlives every use of the file.
    FileLock lock_;
    std::unique_ptr<PrefsDatabase> db_;
    std::filesystem::path path_;
    bool persistent_;
    std::string saving_problem_;
    // Set for a store whose file cannot be written: every commit fails with it.
    std::string unwritable_because_;
    ValueMap values_;
    // Keys written or deleted since the last commit; whether each is a write or a delete is
    // read from values_ at commit time.
    std::set<std::string, std::less<>> dirty_;
    // delete_all() since the last commit: the commit empties the table first.
    bool clear_pending_ = false;
    // A commit has failed and none has succeeded since, so repeats are not logged every frame.
    bool commit_failing_ = false;
    std::uint64_t keys_committed_ = 0;
    std::uint64_t commits_ = 0;
};

/// What KeyValueStore::open() gave: a store, or why there is none.
struct StoreOpening {
    std::unique_ptr<KeyValueStore> store;
    StoreRefusal refusal = StoreRefusal::None;
    /// One line that names the file and what failed; empty with a store.
    std::string error;

    explicit operator bool() const { return store != nullptr; }
};

}  // namespace platform
