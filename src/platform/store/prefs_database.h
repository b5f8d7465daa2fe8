#pragma once
// The SQLite file under the key-value store: one table prefs(key, type, value), WAL journal.
// Opening checks the file before trusting it; writing goes through cached statements in one
// transaction per batch so a kill leaves either the whole batch or none of it. The journal is
// copied back into the file whenever it outgrows the data, so the store's disk use stays a small
// multiple of what it holds.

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
    /// SQLite found the file damaged or not a database, or it holds something other than one
    /// prefs table, as opposed to a file that could not be reached or read at all.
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
    /// Opens and checks an existing `file` for reading only, changing nothing on disk (a
    /// read-only folder included); null with `error` filled on failure.
    static std::unique_ptr<PrefsDatabase> open_read_only(const std::filesystem::path& file,
                                                         PrefsOpenError& error);
    /// A database that lives in memory only.
    static std::unique_ptr<PrefsDatabase> open_in_memory();

    /// Reads every row into `values`; rows whose type or value does not fit are skipped and
    /// their keys listed in `skipped`. A failure fills `error` (damaged when SQLite says so).
    bool load(ValueMap& values, std::vector<std::string>& skipped, PrefsOpenError& error);

    /// Writes `changes` in one transaction, after deleting every row when `clear_first`.
    /// On failure nothing of the batch is kept. Never waits for another connection's lock.
    Status apply(bool clear_first, const std::vector<PrefsChange>& changes);

    /// The journal is copied into the file once it holds more than this many pages and more
    /// pages than the file.
    static constexpr int kJournalPagesFloor = 8;

  private:
    explicit PrefsDatabase(sqlite3* db) : db_(db) {}
    static std::unique_ptr<PrefsDatabase> open_named(const std::string& name, int flags,
                                                     bool writable, PrefsOpenError& error);
    static int on_journal_commit(void* self, sqlite3* db, const char* schema, int pages);
    Status check_integrity(PrefsOpenError& error);
    Status check_schema(PrefsOpenError& error);
    Status prepare_statements();
    Status run(sqlite3_stmt* statement);
    std::string last_error() const;

    sqlite3* db_;
    bool has_table_ = false;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* erase_all_ = nullptr;
    sqlite3_stmt* page_count_ = nullptr;
};

}  // namespace platform
