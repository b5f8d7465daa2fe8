#pragma once
// Helpers for the save-store tests: a temporary folder, a second SQLite connection that looks at
// the file the way the sqlite3 shell would, and a log capture.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace platform::store_test {

/// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dojo-store-XXXXXX");
        char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr) << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

/// A plain connection of its own to a store file; rows come back as "col|col|..." texts.
class RawDb {
  public:
    explicit RawDb(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(db_, 1000);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    /// Runs statements that return nothing; false with error() set on failure.
    bool exec(const std::string& sql) {
        char* message = nullptr;
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        error_ = message ? message : "";
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }

    /// Every row of `sql`, NULL shown as "NULL"; empty with error() set on failure.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            error_ = sqlite3_errmsg(db_);
            return out;
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const auto* text = sqlite3_column_text(statement, i);
                row += (i ? "|" : "") +
                       std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            out.push_back(row);
        }
        error_ = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return out;
    }

    const std::string& error() const { return error_; }

  private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

/// Collects log lines while it lives.
class LogCapture {
  public:
    LogCapture() : sink_(std::make_shared<MemorySink>()) { Log::add_sink(sink_); }
    ~LogCapture() { Log::remove_sink(sink_); }
    MemorySink& sink() { return *sink_; }
    std::vector<std::string> lines(LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& line : sink_->lines())
            if (line.level == level) out.push_back(line.text);
        return out;
    }

  private:
    std::shared_ptr<MemorySink> sink_;
};

/// The store at `file`, opened as the game opens it; a refusal fails the test (and gives null).
inline std::unique_ptr<KeyValueStore> open_store(const std::filesystem::path& file,
                                                 StoreAccess access = StoreAccess::Play) {
    StoreOpening opening = KeyValueStore::open(file, access);
    EXPECT_TRUE(opening) << opening.error;
    return std::move(opening.store);
}

/// The game's store at `file`, which cannot be written (`problem` says why): it opens after one
/// error line that says so, and a write stays waiting, never said again. Null on a refusal.
inline std::unique_ptr<KeyValueStore> expect_open_without_saving(const std::filesystem::path& file,
                                                                 const std::string& problem) {
    LogCapture log;
    auto store = open_store(file);
    if (!store) return store;
    auto errors = log.lines(LogLevel::Error);
    EXPECT_EQ(errors.size(), 1u);
    const std::string line = errors.empty() ? "" : errors[0];
    EXPECT_NE(line.find("save store " + file.string() + " " + problem), std::string::npos) << line;
    EXPECT_NE(line.find("nothing of this run is saved"), std::string::npos) << line;
    EXPECT_FALSE(store->persistent());
    EXPECT_NE(store->saving_problem().find(problem), std::string::npos) << store->saving_problem();
    EXPECT_EQ(store->path(), file);
    store->set_string("name", "Aiko");
    store->end_frame();
    EXPECT_TRUE(store->has_pending()) << "nothing was saved, so the write still waits";
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->get_string("name"), "Aiko");
    EXPECT_EQ(log.sink().count(LogLevel::Error), 1) << "said once, at the start";
    return store;
}

inline void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

inline std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Files in `folder` whose name starts with `prefix`.
inline std::vector<std::filesystem::path> files_starting(const std::filesystem::path& folder,
                                                         const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace platform::store_test
