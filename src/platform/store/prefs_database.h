#pragma once
// The SQLite file under the key-value store: one table prefs(key, type, value), WAL journal.
// Opening checks the file before trusting it; writing goes through cached statements in one
// transaction per batch so a kill leaves either the whole batch or none of it.

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/store/store_value.h"

namespace platform {

/// Why a prefs file could not be used.
struct PrefsOpenError {
    std::string reason;
    /// The file holds something other than a valid prefs table (not a database, fails the
    /// integrity check, wrong schema), as opposed to a file that could not be reached at all.
    bool damaged = false;
    /// Another connection holds the file locked; it is not ours to move aside.
    bool in_use = false;
};

/// One change of a batch: `value` null means the key is deleted.
struct PrefsChange {
    std::string_view key;
    const StoreValue* value;
};

class PrefsDatabase {
  public:
    using ValueMap = std::map<std::string, StoreValue, std::less<>>;

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// Opens and checks `file`, creating it when missing; null with `error` filled on failure.
    static std::unique_ptr<PrefsDatabase> open(const std::filesystem::path& file,
                                               PrefsOpenError& error);
    /// A database that lives in memory only.
    static std::unique_ptr<PrefsDatabase> open_in_memory();

    /// Reads every row into `values`; rows whose type or value does not fit are skipped and
    /// their keys listed in `skipped`.
    Status load(ValueMap& values, std::vector<std::string>& skipped);

    /// Writes `changes` in one transaction, after deleting every row when `clear_first`.
    /// On failure nothing of the batch is kept.
    Status apply(bool clear_first, const std::vector<PrefsChange>& changes);

  private:
    explicit PrefsDatabase(sqlite3* db) : db_(db) {}
    static std::unique_ptr<PrefsDatabase> open_named(const std::string& name, bool in_memory,
                                                     PrefsOpenError& error);
    Status check_integrity(PrefsOpenError& error);
    Status check_schema(PrefsOpenError& error);
    Status prepare_statements();
    Status run(sqlite3_stmt* statement);
    std::string last_error() const;

    sqlite3* db_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* erase_all_ = nullptr;
};

}  // namespace platform
