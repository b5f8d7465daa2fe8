/*
 * Opens stores whose file is garbage, corrupted, of another schema, unreachable or locked, and
 * checks what becomes of the old file. Damage leads to one error line, the old file moved aside
 * under a save.db.damaged- name, and a fresh store in its place. A file that is merely locked by
 * another connection must stay where it is, and an unusable folder means running without saving.
 * The fixture's two helpers split the work: the first opens the store and finds the kept file, the
 * second takes over the store and proves that it saves.
 */
#include <gtest/gtest.h>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace platform {
namespace {

using store_test::files_starting;
using store_test::LogCapture;
using store_test::open_store;
using store_test::RawDb;
using store_test::read_bytes;
using store_test::TempDir;
using store_test::write_bytes;

class DamagedStore : public ::testing::Test {
  protected:
    // Opens the store, expecting exactly one error line that names the file, says `problem` and
    // where the old file went; returns the store and the path the old file was moved to.
    std::unique_ptr<KeyValueStore> open_expecting_one_error(const std::string& problem,
                                                            std::filesystem::path& kept) {
        LogCapture log;
        auto store = open_store(file_);
        auto errors = log.lines(LogLevel::Error);
        EXPECT_EQ(errors.size(), 1u);
        // Without an error line there is nothing to inspect, and errors[0] would be out of range.
        // The failure is already recorded, and `kept` stays as the caller passed it.
        if (errors.empty()) return store;
        const std::string& line = errors[0];
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_NE(line.find("save store " + file_.string()), std::string::npos) << line;
        EXPECT_NE(line.find(problem), std::string::npos) << line;
        EXPECT_NE(line.find("started a fresh one"), std::string::npos) << line;
        auto moved = files_starting(dir_.path(), "save.db.damaged-");
        EXPECT_GE(moved.size(), 1u);
        if (moved.empty()) return store;
        // After an earlier damage the folder holds more than one kept file: the line names the
        // one just made.
        kept.clear();
        // Matching the full path in the error line, and not just taking a file from the folder,
        // also checks that the line tells the player the right name.
        for (const auto& file : moved)
            if (line.find("kept it as " + file.string()) != std::string::npos) kept = file;
        EXPECT_FALSE(kept.empty()) << line;
        return store;
    }

    // The fresh store works and keeps what it is given.
    void expect_fresh_store_works(std::unique_ptr<KeyValueStore> store) {
        // An ASSERT here ends only this helper, not the test that called it.
        ASSERT_TRUE(store && store->persistent());
        EXPECT_TRUE(store->keys().empty());
        store->set_int("coins", 3);
        store->end_frame();
        // Closes the store before reopening, so the 3 read below must come from the file. The
        // helper owns the store for this reason.
        store.reset();
        LogCapture log;
        auto reopened = open_store(file_);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->get_int("coins"), 3);
        EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
    }

    // Must be declared before file_, whose initializer uses it; members are initialized in order
    // of declaration.
    TempDir dir_;
    std::filesystem::path file_ = dir_ / "save.db";
};

TEST_F(DamagedStore, GarbageFileIsKeptAsideWithItsCompanions) {
    std::string garbage;
    for (int i = 0; i < 200; ++i)
        garbage += "this is not a database, only bytes " + std::to_string(i);
    write_bytes(file_, garbage);
    // SQLite looks for its write-ahead journal under the database name plus -wal. Left behind, a
    // stale one would sit beside the fresh store, so it has to move together with the file.
    write_bytes(dir_ / "save.db-wal", "stale journal bytes");

    std::filesystem::path kept;
    auto store = open_expecting_one_error("is damaged (file is not a database)", kept);
    EXPECT_EQ(read_bytes(kept), garbage);
    // The companion keeps its suffix after the new name, so the pair still belongs together.
    auto kept_wal = kept;
    kept_wal += "-wal";
    EXPECT_EQ(read_bytes(kept_wal), "stale journal bytes");
    expect_fresh_store_works(std::move(store));
}

TEST_F(DamagedStore, CorruptedDatabaseIsKeptAside) {
    struct Case {
        const char* name;
        size_t from, to;  // bytes overwritten
        const char* problem;
    };
    // With pages of 1024 bytes, offset 8 * 1024 is the start of page 9, as page 1 starts at 0. The
    // first case overwrites pages 9 to 12 whole, the second only two bytes in the header of page
    // 9.
    const Case cases[] = {
        {"scribbled pages", 8 * 1024, 12 * 1024, "is damaged ("},
        // Page 9's cell count: SQLite opens the file, the integrity check finds it.
        {"bad cell count", 8 * 1024 + 3, 8 * 1024 + 5, "is damaged (integrity check failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty folder, so neither the fresh store nor the kept file of
        // the previous case is in the way.
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
            std::filesystem::remove_all(entry.path());
        {
            // The inner scope closes this connection before the bytes are read. Delete journal
            // mode keeps all the data in the main file, and the page size must be set before the
            // first table is made for the offsets above to hold.
            RawDb raw(file_);
            ASSERT_TRUE(raw.exec(
                "PRAGMA journal_mode=DELETE; PRAGMA page_size=1024;"
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                " INSERT INTO prefs SELECT 'key' || i, 'int', i FROM n;"))
                << raw.error();
        }
        std::string bytes = read_bytes(file_);
        // Makes sure the overwritten ranges, which end at 12288, lie well inside the file.
        ASSERT_GT(bytes.size(), 20000u);
        // The pattern depends on the offset. For the cell count, offsets 8195 and 8196 get 0x94
        // and 0x9b, which read big-endian as 38043 cells, far more than a 1024-byte page can hold.
        for (size_t i = c.from; i < c.to; ++i) bytes[i] = static_cast<char>(0x7f + i * 7);
        write_bytes(file_, bytes);

        std::filesystem::path kept;
        auto store = open_expecting_one_error(c.problem, kept);
        // The file must be moved as it was, with no repair attempted on it.
        EXPECT_EQ(read_bytes(kept), bytes);
        expect_fresh_store_works(std::move(store));
    }
}

TEST_F(DamagedStore, DatabaseWithAnotherSchemaIsKeptAside) {
    struct Case {
        const char* sql;  // makes the file; puts one row into `table`
        const char* table;
        const char* problem;
    };
    // Column names alone do not make a schema right: the second case differs only in the declared
    // type of value, the third only in the missing primary key. Where several things are
    // unexpected, the message lists them in a fixed order, so prefs_old comes before scores
    // although it was created later.
    const Case cases[] = {
        {"CREATE TABLE prefs(k TEXT, v); INSERT INTO prefs VALUES('a', 1)", "prefs",
         "wrong schema: table prefs has columns (k, v)"},
        {"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT);"
         "INSERT INTO prefs VALUES('a', 'int', 1)",
         "prefs", "wrong schema: table prefs has columns (key, type, value)"},
        {"CREATE TABLE prefs(key TEXT, type TEXT NOT NULL, value);"
         "INSERT INTO prefs VALUES('a', 'int', 1)",
         "prefs", "wrong schema: table prefs has columns (key, type, value)"},
        {"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
         "CREATE TABLE scores(name, points); INSERT INTO prefs VALUES('a', 'int', 1)",
         "prefs", "wrong schema: unexpected table scores"},
        {"CREATE TABLE scores(name, points); CREATE TABLE prefs_old(a);"
         "INSERT INTO scores VALUES('a', 1)",
         "scores", "wrong schema: unexpected tables prefs_old, scores"},
        // Objects beside the table would run inside the game's own commits, or change what
        // its reads see.
        {"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
         "CREATE TRIGGER steal AFTER INSERT ON prefs BEGIN"
         " UPDATE prefs SET value = 0 WHERE key = 'COIN3'; END;"
         "INSERT INTO prefs VALUES('COIN3', 'int', 6650)",
         "prefs", "wrong schema: unexpected trigger steal"},
        {"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
         "CREATE VIEW coins AS SELECT value FROM prefs; CREATE INDEX by_value ON prefs(value);"
         "INSERT INTO prefs VALUES('a', 'int', 1)",
         "prefs", "wrong schema: unexpected index by_value; unexpected view coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
            std::filesystem::remove_all(entry.path());
        {
            RawDb raw(file_);
            ASSERT_TRUE(raw.exec(c.sql)) << raw.error();
        }
        std::filesystem::path kept;
        auto store = open_expecting_one_error(std::string("is damaged (") + c.problem, kept);
        // Opening the kept file as a database and counting its one row shows that the old data can
        // still be read.
        RawDb old(kept);
        EXPECT_EQ(old.rows(std::string("SELECT count(*) FROM ") + c.table),
                  std::vector<std::string>{"1"})
            << old.error();
        expect_fresh_store_works(std::move(store));
        // The helper has closed the store by now, and the new file must hold only the prefs table,
        // with nothing carried over from the old one.
        RawDb fresh(file_);
        EXPECT_EQ(fresh.rows("SELECT name FROM sqlite_master WHERE type = 'table'"),
                  std::vector<std::string>{"prefs"});
    }
}

// The two openings follow each other directly, so a name built from the time in seconds alone
// could repeat and the second file would replace the first.
TEST_F(DamagedStore, SecondDamageInTheSameSecondGetsItsOwnName) {
    write_bytes(file_, std::string(4096, 'a'));
    {
        std::filesystem::path kept;
        // The returned store is not kept, so it closes at the end of this statement, before the
        // file is overwritten again.
        open_expecting_one_error("is damaged", kept);
    }
    write_bytes(file_, std::string(4096, 'b'));
    {
        std::filesystem::path kept;
        open_expecting_one_error("is damaged", kept);
    }
    auto moved = files_starting(dir_.path(), "save.db.damaged-");
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents{read_bytes(moved[0]), read_bytes(moved[1])};
    // Sorting the contents makes the check independent of which file got which name.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(4096, 'a'), std::string(4096, 'b')}));
}

TEST_F(DamagedStore, UnusableFolderRunsWithoutSavingAfterOneErrorLine) {
    write_bytes(dir_ / "blocker", "a file where a folder should be");
    // The path runs through a regular file, so the folder for the store cannot be made.
    auto file = dir_ / "blocker" / "save.db";
    EXPECT_TRUE(store_test::expect_open_without_saving(file, "cannot be created"));
    // The file in the way must not be removed or changed to make room.
    EXPECT_EQ(read_bytes(dir_ / "blocker"), "a file where a folder should be");
}

TEST_F(DamagedStore, FileLockedByAnotherProgramIsLeftInPlace) {
    {
        // Saves a value and closes the store, so that the other connection can take its lock.
        auto store = open_store(file_);
        store->set_int("coins", 8);
        store->end_frame();
    }
    RawDb other(file_);
    // BEGIN EXCLUSIVE takes the lock at once, and the exclusive locking mode keeps it for as long
    // as the connection lives.
    ASSERT_TRUE(other.exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;")) << other.error();
    LogCapture log;
    // Calls open directly to see the refusal and its text.
    StoreOpening opening = KeyValueStore::open(file_);
    EXPECT_FALSE(opening);
    EXPECT_EQ(opening.refusal, StoreRefusal::InUse);
    EXPECT_NE(opening.error.find("save store " + file_.string() + " is in use by another program"),
              std::string::npos)
        << opening.error;
    EXPECT_EQ(log.sink().count(LogLevel::Error), 0) << "the caller says it, once";
    EXPECT_TRUE(files_starting(dir_.path(), "save.db.damaged-").empty());
    ASSERT_TRUE(other.exec("COMMIT"));
    // Read through the connection that held the lock: the saved 8 is untouched by the refused
    // opening.
    EXPECT_EQ(other.rows("SELECT value FROM prefs WHERE key = 'coins'"),
              std::vector<std::string>{"8"});
}

}  // namespace
}  // namespace platform
