#pragma once
// The save store: 32-bit integers, 32-bit floats and texts under string keys, kept in a SQLite
// file (table prefs(key, type, value), WAL journal) that the sqlite3 shell can read.
//
// Every value lives in memory from the moment the store opens, so reads never touch the disk.
// Writes only mark their key; end_frame() commits all of a frame's writes in one transaction, so
// a crash or a kill loses at most the frame in progress and never leaves half a frame behind.
// A damaged file is kept aside and replaced by a fresh one; when no file can be made at all the
// store runs in memory so the game still runs. Not thread-safe: the frame loop owns it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"
#include "platform/store/store_value.h"

namespace platform {

class PrefsDatabase;

class KeyValueStore {
  public:
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Opens the store at `file`, making folders and file as needed; never null. A damaged file
    /// is renamed aside and a fresh one started; failing that the store runs in memory.
    static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file);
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
    /// frame loop at the end of each frame. Free when nothing changed. A failed commit logs one
    /// line and keeps the writes for the next try.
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
    /// Replaces the whole store with `object` (shaped as export_json() makes it) and commits it
    /// in one transaction. Refuses, leaving the store unchanged, anything else.
    Status import_json(const nlohmann::json& object);

    /// The file the store was asked to use; empty for in_memory().
    const std::filesystem::path& path() const { return path_; }
    /// Whether commits reach a file (false for in_memory() and when no file could be made).
    bool persistent() const { return persistent_; }

  private:
    using ValueMap = std::map<std::string, StoreValue, std::less<>>;

    KeyValueStore(std::unique_ptr<PrefsDatabase> db, std::filesystem::path path, bool persistent);
    static std::unique_ptr<KeyValueStore> adopt(std::unique_ptr<PrefsDatabase> db,
                                                const std::filesystem::path& path);
    static std::unique_ptr<KeyValueStore> fallback(const std::filesystem::path& path);
    void put(std::string_view key, StoreValue value);
    Status commit();
    std::string describe() const;

    std::unique_ptr<PrefsDatabase> db_;
    std::filesystem::path path_;
    bool persistent_;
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

}  // namespace platform
