#include "platform/store/prefs_database.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

#include "platform/log/log.h"

namespace platform {

namespace {

// While opening: long enough to ride out a sqlite3 shell switching the file's journal. Frames
// never wait afterwards: a commit that finds the file locked fails and is tried again.
constexpr int kOpenBusyTimeoutMs = 200;

// The first 16 bytes of every SQLite 3 database file, the terminating zero included.
constexpr char kSqliteMagic[] = "SQLite format 3";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";

using Rows = std::vector<std::vector<std::string>>;

// Runs `sql` and keeps every row as text (NULL reads as ""). Returns the SQLite result code.
int collect(sqlite3* db, const char* sql, Rows& rows) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = sqlite3_column_text(statement, i);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite's message, and what the system said when a file operation failed under it ("disk I/O
// error: No space left on device").
std::string with_system_error(sqlite3* db, std::string message) {
    if (!db) return message;
    const int primary = sqlite3_errcode(db) & 0xff;
    const int system = sqlite3_system_errno(db);
    if (system != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN ||
                        primary == SQLITE_FULL || primary == SQLITE_READONLY))
        message += std::string(": ") + std::strerror(system);
    return message;
}

void mark(PrefsOpenError& error, int rc) {
    int primary = rc & 0xff;
    error.damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    error.in_use = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool same_word(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

const char* bound_text(std::string_view text) {
    return text.data() ? text.data() : "";
}

// Objects SQLite makes by itself: the index of a primary key, and its own bookkeeping tables.
bool made_by_sqlite(std::string_view type, std::string_view name) {
    if (type == "index") return name.starts_with("sqlite_autoindex_prefs_");
    return type == "table" &&
           (name == "sqlite_sequence" || name == "sqlite_stat1" || name == "sqlite_stat4");
}

// "file:" URI of `file` that tells SQLite the file cannot change while it is open, for reading a
// file in a folder where SQLite may not make the companion files its WAL reader needs.
std::string immutable_uri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// SQLite deletes a -wal it finds beside a file it cannot use, so a file that is plainly not
// SQLite is refused before SQLite sees it and its companions can be kept along with it.
bool refuse_if_not_sqlite(const std::filesystem::path& file, PrefsOpenError& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) == 0)
        return false;
    std::ifstream in(file, std::ios::binary);
    char head[16] = {};
    if (!in.is_open()) return false;
    in.read(head, sizeof head);
    if (in.gcount() == static_cast<std::streamsize>(sizeof head) &&
        std::memcmp(head, kSqliteMagic, sizeof head) == 0)
        return false;
    error.reason = "file is not a database";
    error.damaged = true;
    return true;
}

}  // namespace

PrefsDatabase::~PrefsDatabase() {
    for (auto* statement : {begin_, commit_, rollback_, put_, erase_, erase_all_, page_count_})
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::open(const std::filesystem::path& file,
                                                   PrefsOpenError& error) {
    if (refuse_if_not_sqlite(file, error)) return nullptr;
    return open_named(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true, error);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::open_read_only(const std::filesystem::path& file,
                                                             PrefsOpenError& error) {
    if (refuse_if_not_sqlite(file, error)) return nullptr;
    if (auto db = open_named(file.string(), SQLITE_OPEN_READONLY, false, error)) return db;
    if (error.damaged || error.in_use) return nullptr;
    // A WAL reader needs a -shm it can make. Without a -wal the file alone holds every commit,
    // so it can be read as it stands.
    std::error_code ec;
    auto wal = file;
    wal += "-wal";
    if (std::filesystem::symlink_status(wal, ec).type() != std::filesystem::file_type::not_found)
        return nullptr;
    PrefsOpenError second;
    auto db =
        open_named(immutable_uri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, false, second);
    if (db || second.damaged) error = second;
    return db;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::open_in_memory() {
    PrefsOpenError error;
    return open_named(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true, error);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::open_named(const std::string& name, int flags,
                                                         bool writable, PrefsOpenError& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is ours even when opening failed; the destructor closes it.
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
    if (rc != SQLITE_OK) {
        error.reason = raw ? with_system_error(raw, sqlite3_errmsg(raw)) : sqlite3_errstr(rc);
        mark(error, rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    if (!db->check_integrity(error) || !db->check_schema(error)) return nullptr;
    if (!writable) {
        sqlite3_busy_timeout(raw, 0);
        return db;
    }

    const bool in_memory = name == ":memory:";
    Rows mode;
    rc = collect(raw, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) {
        error.reason = db->last_error();
        mark(error, rc);
        return nullptr;
    }
    if (!in_memory && (mode.empty() || mode[0].empty() || mode[0][0] != "wal")) {
        Log::warning("save store " + name + " could not switch to WAL journal mode (" +
                     (mode.empty() || mode[0].empty() ? std::string("no answer") : mode[0][0]) +
                     "); commits stay atomic through the rollback journal");
    }
    // NORMAL in WAL mode: a killed process loses nothing committed and the file never tears;
    // only a power cut may roll back the last few commits.
    for (const char* sql : {"PRAGMA synchronous=NORMAL", kCreateTable}) {
        rc = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            error.reason = db->last_error();
            mark(error, rc);
            return nullptr;
        }
    }
    db->has_table_ = true;
    if (Status prepared = db->prepare_statements(); !prepared) {
        error.reason = prepared.error();
        return nullptr;
    }
    // Replaces SQLite's own checkpoint every 1000 pages, which lets a journal of a few
    // kilobytes of data grow to megabytes and fill a small disk.
    sqlite3_wal_hook(raw, &PrefsDatabase::on_journal_commit, db.get());
    sqlite3_busy_timeout(raw, 0);
    return db;
}

int PrefsDatabase::on_journal_commit(void* self, sqlite3* db, const char* schema, int pages) {
    if (pages <= kJournalPagesFloor) return SQLITE_OK;
    auto* database = static_cast<PrefsDatabase*>(self);
    int file_pages = 0;
    if (sqlite3_step(database->page_count_) == SQLITE_ROW)
        file_pages = sqlite3_column_int(database->page_count_, 0);
    sqlite3_reset(database->page_count_);
    // Passive: it copies what no reader still needs and never waits; the next commit then
    // starts the journal over from its beginning, reusing the space the file already has.
    if (pages > file_pages)
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

Status PrefsDatabase::check_integrity(PrefsOpenError& error) {
    Rows rows;
    int rc = collect(db_, "PRAGMA quick_check", rows);
    if (rc != SQLITE_OK) {
        error.reason = last_error();
        mark(error, rc);
        return Status::fail(error.reason);
    }
    if (rows.empty() || rows[0].empty() || rows[0][0] != "ok") {
        // SQLite's report spans lines; the log wants one.
        std::string report = rows.empty() || rows[0].empty() ? "no answer" : rows[0][0];
        for (char& c : report)
            if (c == '\n' || c == '\r') c = ' ';
        error.reason = "integrity check failed: " + report;
        error.damaged = true;
        return Status::fail(error.reason);
    }
    return Status::ok();
}

Status PrefsDatabase::check_schema(PrefsOpenError& error) {
    auto wrong = [&](const std::string& what) {
        error.reason = "wrong schema: " + what;
        error.damaged = true;
        return Status::fail(error.reason);
    };
    // Every object, not only tables: a trigger or a view beside the table would run inside the
    // game's own commits.
    Rows objects;
    int rc = collect(db_, "SELECT type, name FROM sqlite_master ORDER BY type, name", objects);
    if (rc != SQLITE_OK) {
        error.reason = last_error();
        mark(error, rc);
        return Status::fail(error.reason);
    }
    bool has_prefs = false;
    std::map<std::string, std::vector<std::string>> others;  // by type: table, index, view...
    for (const auto& row : objects) {
        if (row[0] == "table" && row[1] == "prefs")
            has_prefs = true;
        else if (!made_by_sqlite(row[0], row[1]))
            others[row[0]].push_back(row[1]);
    }
    if (!others.empty()) {
        std::string what;
        for (const auto& [type, names] : others) {
            what += (what.empty() ? "unexpected " : "; unexpected ") + type +
                    (names.size() > 1 ? "s " : " ");
            for (size_t i = 0; i < names.size(); ++i) what += (i ? ", " : "") + names[i];
        }
        return wrong(what);
    }
    has_table_ = has_prefs;
    if (!has_prefs) return Status::ok();  // an empty database: the table is made next

    Rows columns;  // cid, name, type, notnull, dflt_value, pk
    rc = collect(db_, "PRAGMA table_info(prefs)", columns);
    if (rc != SQLITE_OK) {
        error.reason = last_error();
        mark(error, rc);
        return Status::fail(error.reason);
    }
    std::string found;
    for (const auto& column : columns) found += (found.empty() ? "" : ", ") + column[1];
    auto fits = [&](size_t i, std::string_view name, std::string_view type, bool key) {
        return same_word(columns[i][1], name) && same_word(columns[i][2], type) &&
               (columns[i][5] != "0") == key;
    };
    if (columns.size() != 3 || !fits(0, "key", "TEXT", true) || !fits(1, "type", "TEXT", false) ||
        !fits(2, "value", "", false)) {
        return wrong("table prefs has columns (" + found +
                     "), expected (key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
    }
    return Status::ok();
}

Status PrefsDatabase::prepare_statements() {
    struct Entry {
        sqlite3_stmt** slot;
        const char* sql;
    };
    for (const Entry& entry : {
             Entry{&begin_, "BEGIN IMMEDIATE"},
             Entry{&commit_, "COMMIT"},
             Entry{&rollback_, "ROLLBACK"},
             Entry{&put_,
                   "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO "
                   "UPDATE SET type = excluded.type, value = excluded.value"},
             Entry{&erase_, "DELETE FROM prefs WHERE key = ?1"},
             Entry{&erase_all_, "DELETE FROM prefs"},
             Entry{&page_count_, "PRAGMA page_count"},
         }) {
        if (sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.slot,
                               nullptr) != SQLITE_OK) {
            return Status::fail(last_error());
        }
    }
    return Status::ok();
}

bool PrefsDatabase::load(ValueMap& values, std::vector<std::string>& skipped,
                         PrefsOpenError& error) {
    if (!has_table_) return true;  // read-only and still empty: nothing to read
    sqlite3_stmt* select = nullptr;
    if (int rc =
            sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
        rc != SQLITE_OK) {
        error.reason = last_error();
        mark(error, rc);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key_text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const auto* type_text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        if (!key_text) {
            skipped.emplace_back("(null key)");
            continue;
        }
        std::string key(key_text, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        std::string_view type = type_text ? type_text : "";
        int stored = sqlite3_column_type(select, 2);
        if (type == "int" && stored == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                values[key] = static_cast<std::int32_t>(v);
                continue;
            }
        } else if (type == "float" && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
            double v = sqlite3_column_double(select, 2);
            if (!std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max()) {
                values[key] = static_cast<float>(v);
                continue;
            }
        } else if (type == "float" && stored == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            values[key] = std::numeric_limits<float>::quiet_NaN();
            continue;
        } else if (type == "text" && stored == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            values[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(select, 2)));
            continue;
        }
        skipped.push_back(std::move(key));
    }
    if (rc != SQLITE_DONE) {
        error.reason = last_error();
        mark(error, rc);
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

Status PrefsDatabase::run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    std::string error = rc == SQLITE_DONE || rc == SQLITE_ROW ? std::string() : last_error();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return error.empty() ? Status::ok() : Status::fail(error);
}

Status PrefsDatabase::apply(bool clear_first, const std::vector<PrefsChange>& changes) {
    if (!begin_) return Status::fail("the file is open for reading only");
    if (Status begun = run(begin_); !begun) return begun;
    auto abandon = [&](Status failed) {
        if (!sqlite3_get_autocommit(db_)) run(rollback_);
        return failed;
    };
    if (clear_first) {
        if (Status cleared = run(erase_all_); !cleared) return abandon(cleared);
    }
    for (const PrefsChange& change : changes) {
        Status written = Status::ok();
        if (change.value) {
            const StoreValue& value = *change.value;
            sqlite3_bind_text(put_, 1, bound_text(change.key), static_cast<int>(change.key.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(put_, 2, store_type_name(value), -1, SQLITE_STATIC);
            if (const auto* i = std::get_if<std::int32_t>(&value)) {
                sqlite3_bind_int(put_, 3, *i);
            } else if (const auto* f = std::get_if<float>(&value)) {
                if (std::isnan(*f)) {
                    sqlite3_bind_null(put_, 3);
                } else {
                    sqlite3_bind_double(put_, 3, float_as_shortest_double(*f));
                }
            } else {
                const auto& s = std::get<std::string>(value);
                sqlite3_bind_text(put_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
            written = run(put_);
        } else {
            sqlite3_bind_text(erase_, 1, bound_text(change.key),
                              static_cast<int>(change.key.size()), SQLITE_STATIC);
            written = run(erase_);
        }
        if (!written) return abandon(written);
    }
    if (Status committed = run(commit_); !committed) return abandon(committed);
    return Status::ok();
}

std::string PrefsDatabase::last_error() const {
    return with_system_error(db_, sqlite3_errmsg(db_));
}

}  // namespace platform
