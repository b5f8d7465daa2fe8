/*
 * Drives the key-value store against a real SQLite file and checks it from two sides: through the
 * store's own getters and through a second, plain connection that sees just what has been
 * committed. A set or delete changes what the getters return at once but stays pending until
 * end_frame(), flush() or the store's destructor writes it in a commit. Several tests therefore
 * close the store in an inner block and reopen the file, since what the new store returns can have
 * come from disk alone. The last test runs the same calls on a store that has no file.
 */
#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "store_test_support.h"

namespace platform {
namespace {

using store_test::LogCapture;
using store_test::open_store;
using store_test::RawDb;
using store_test::TempDir;

// Compares the bytes, because == calls -0.0f and 0.0f equal and would let a lost sign pass.
bool same_bits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Each test gets a new fixture, so no save carries over from one test to the next. A store or
// RawDb local to a test body is closed before dir_ removes the folder.
class KeyValueStoreFile : public ::testing::Test {
  protected:
    TempDir dir_;
    // Built from dir_, so it must stay declared after it: members are initialised in declaration
    // order. The "profile" folder does not exist yet, so opening a store here also has to create
    // the folder.
    std::filesystem::path file_ = dir_ / "profile/save.db";
};

TEST_F(KeyValueStoreFile, ValuesSurviveAReopenWithTheirTypes) {
    LogCapture log;
    // The smallest subnormal float; a detour through too few decimal digits or a flush to zero
    // would lose it.
    const float tiny = std::numeric_limits<float>::denorm_min();
    {
        auto store = open_store(file_);
        ASSERT_TRUE(store->persistent());
        EXPECT_EQ(store->path(), file_);
        store->set_int("coins", 120);
        store->set_int("lowest", std::numeric_limits<int>::min());
        store->set_int("highest", std::numeric_limits<int>::max());
        store->set_float("volume", 0.35f);
        store->set_float("tiny", tiny);
        store->set_float("negative_zero", -0.0f);
        store->set_float("far", std::numeric_limits<float>::infinity());
        store->set_string("name", "Kenji \xe5\x89\xa3");
        store->set_string("empty", "");
        store->set_string("", "empty key");
        // Committed by the first end_frame() so that the delete below has a row on disk to remove,
        // not just a pending write to cancel.
        store->set_int("gone", 1);
        store->end_frame();
        store->delete_key("gone");
        // Two writes to one key in the same frame, with different types: the later one must win
        // and take its type along, so after the reopen get_int("retyped", -1) falls back to -1.
        store->set_int("retyped", 7);
        store->set_string("retyped", "now text");
        store->end_frame();
    }
    auto store = open_store(file_);
    EXPECT_EQ(store->get_int("coins"), 120);
    EXPECT_EQ(store->get_int("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->get_int("highest"), std::numeric_limits<int>::max());
    EXPECT_TRUE(same_bits(store->get_float("volume"), 0.35f));
    EXPECT_TRUE(same_bits(store->get_float("tiny"), tiny));
    EXPECT_TRUE(same_bits(store->get_float("negative_zero"), -0.0f));
    EXPECT_EQ(store->get_float("far"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->get_string("name"), "Kenji \xe5\x89\xa3");
    EXPECT_TRUE(store->has_key("empty"));
    // The default differs from the stored text, which tells a stored empty string apart from a key
    // that is not there.
    EXPECT_EQ(store->get_string("empty", "default"), "");
    EXPECT_EQ(store->get_string(""), "empty key");
    EXPECT_EQ(store->get_string("retyped"), "now text");
    EXPECT_EQ(store->get_int("retyped", -1), -1);

    EXPECT_FALSE(store->has_key("gone"));
    EXPECT_EQ(store->get_int("gone", 9), 9);
    EXPECT_FALSE(store->has_key("never"));

    // Another type's getter gives the default, whatever is stored.
    EXPECT_EQ(store->get_float("coins", 2.5f), 2.5f);
    EXPECT_EQ(store->get_string("coins", "none"), "none");
    EXPECT_EQ(store->get_int("volume", 3), 3);
    EXPECT_EQ(store->get_string("volume", "none"), "none");
    EXPECT_EQ(store->get_int("name", 4), 4);
    EXPECT_EQ(store->get_float("name", 1.5f), 1.5f);

    // Keys come back sorted, with the empty key first and the deleted "gone" absent.
    EXPECT_EQ(store->keys(),
              (std::vector<std::string>{"", "coins", "empty", "far", "highest", "lowest", "name",
                                        "negative_zero", "retyped", "tiny", "volume"}));
    EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
    EXPECT_EQ(log.sink().count(LogLevel::Warning), 0);
}

TEST_F(KeyValueStoreFile, FileHoldsOnePrefsTableInWalModeReadableBySqlite) {
    {
        auto store = open_store(file_);
        store->set_int("coins", -5);
        store->set_float("volume", 0.1f);
        store->set_string("name", "Aiko");
        store->end_frame();
    }
    // Opened after the store has closed, so these checks see what is left on disk for other
    // programs.
    RawDb raw(file_);
    EXPECT_EQ(raw.rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(raw.rows("SELECT name FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{"prefs"});
    // The value column has no declared type, hence the empty middle part of "value||0". Without
    // one SQLite applies no conversion and keeps integers, reals and texts as they were bound,
    // which the typeof() check below relies on.
    EXPECT_EQ(raw.rows("SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid"),
              (std::vector<std::string>{"key|TEXT|1", "type|TEXT|0", "value||0"}));
    // The 0.1 shows how floats are stored: 0.1f merely widened to double would print as
    // 0.100000001490116, so the column must hold the double nearest to the short decimal.
    EXPECT_EQ(raw.rows("SELECT key, type, value, typeof(value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"coins|int|-5|integer", "name|text|Aiko|text",
                                        "volume|float|0.1|real"}));
}

TEST_F(KeyValueStoreFile, ReadsRowsWrittenByOtherToolsAndSkipsOnesThatDoNotFit) {
    {
        // SQLite creates a missing file but not a missing folder, so the parent has to be made
        // first.
        std::filesystem::create_directories(file_.parent_path());
        RawDb made(file_);
        ASSERT_TRUE(made.exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
            "INSERT INTO prefs VALUES('coins', 'int', 5), ('volume', 'float', 0.5),"
            " ('whole', 'float', 2), ('name', 'text', 'x'), ('odd', 'bool', 1),"
            " ('word', 'int', 'abc'), ('wide', 'int', 4294967296), ('number', 'text', 3);"))
            << made.error();
    }
    LogCapture log;
    auto store = open_store(file_);
    // The first four rows fit. "whole" is labelled float but holds the integer 2, which is
    // accepted and read as 2.0.
    EXPECT_EQ(store->get_int("coins"), 5);
    EXPECT_EQ(store->get_float("volume"), 0.5f);
    EXPECT_EQ(store->get_float("whole"), 2.0f);
    EXPECT_EQ(store->get_string("name"), "x");
    // Each of these fails for its own reason: "odd" has an unknown type label, "word" is an int
    // holding text, "wide" is 4294967296 (2^32), beyond a 32-bit int, and "number" is a text
    // holding an integer. A skipped row counts as absent and does not stop the others from
    // loading.
    for (const char* bad : {"odd", "word", "wide", "number"}) EXPECT_FALSE(store->has_key(bad));
    EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
    auto warnings = log.lines(LogLevel::Warning);
    // Four bad rows share one warning, which gives the file, the count and the quoted key of at
    // least one of them.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file_.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("ignored 4 row"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("\"word\""), std::string::npos) << warnings[0];
}

TEST_F(KeyValueStoreFile, WritesReachTheFileOnlyWhenTheFrameEnds) {
    auto store = open_store(file_);
    // Opened after the store, which has created the file and the table by then. The two stay open
    // side by side, so each query shows the last committed state.
    RawDb raw(file_);
    auto on_disk = [&] { return raw.rows("SELECT key, value FROM prefs ORDER BY key"); };
    // SQLite changes data_version on a connection when a different connection commits. Asking
    // through raw therefore detects a commit by the store even if the rows look the same
    // afterwards.
    auto version = [&] { return raw.rows("PRAGMA data_version"); };

    store->set_int("a", 1);
    store->set_string("b", "x");
    EXPECT_TRUE(store->has_pending());
    EXPECT_EQ(store->get_int("a"), 1);  // reads see the write at once
    EXPECT_TRUE(on_disk().empty());
    store->end_frame();
    EXPECT_FALSE(store->has_pending());
    EXPECT_EQ(on_disk(), (std::vector<std::string>{"a|1", "b|x"}));

    // A frame with no change, or one that rewrites the same values, commits nothing.
    auto before = version();
    store->end_frame();
    store->set_int("a", 1);
    store->set_string("b", "x");
    // Setting a value equal to the current one does not count as a change, so there is nothing for
    // the next end_frame() to write.
    EXPECT_FALSE(store->has_pending());
    store->end_frame();
    EXPECT_EQ(version(), before);

    store->set_int("a", 2);
    store->delete_key("b");
    EXPECT_EQ(on_disk(), (std::vector<std::string>{"a|1", "b|x"}));
    store->end_frame();
    EXPECT_NE(version(), before);
    EXPECT_EQ(on_disk(), std::vector<std::string>{"a|2"});

    // Order within a frame matters: the wipe drops "a", and "c", set after it, survives. The file
    // keeps a|2 until flush(), which commits at once without waiting for the frame to end.
    store->delete_all();
    store->set_int("c", 3);
    EXPECT_EQ(store->keys(), std::vector<std::string>{"c"});
    EXPECT_EQ(on_disk(), std::vector<std::string>{"a|2"});
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(on_disk(), std::vector<std::string>{"c|3"});
}

TEST_F(KeyValueStoreFile, ClosingTheStoreCommitsWhatIsPending) {
    {
        auto store = open_store(file_);
        store->set_int("last", 9);
        // Wipes the pending "last" as well, so only "name", set afterwards, is left for the
        // destructor to commit; end_frame() is not called here at all.
        store->delete_all();
        store->set_string("name", "Aiko");
    }
    auto store = open_store(file_);
    EXPECT_EQ(store->keys(), std::vector<std::string>{"name"});
    EXPECT_EQ(store->get_string("name"), "Aiko");
}

TEST_F(KeyValueStoreFile, FailedCommitIsLoggedOnceAndRetriedNextFrame) {
    auto store = open_store(file_);
    store->set_int("a", 1);
    store->end_frame();

    // Starts after the first good commit, so the counts below cover just the failure and the
    // recovery.
    LogCapture log;
    RawDb other(file_);
    // SQLite allows one writer at a time, so the store's commits fail while this transaction is
    // open. Reading through the store still works, as its getters return the pending values.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE")) << other.error();  // holds the write lock
    store->set_int("a", 2);
    store->set_int("b", 3);
    store->end_frame();
    store->end_frame();
    // The third failed try after two end_frame() calls, yet a single error line is expected: the
    // failure is reported when it begins, not once a frame.
    EXPECT_FALSE(store->flush());
    auto errors = log.lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("locked"), std::string::npos) << errors[0];
    EXPECT_TRUE(store->has_pending());
    EXPECT_EQ(store->get_int("a"), 2);
    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(other.rows("SELECT key, value FROM prefs ORDER BY key"),
              std::vector<std::string>{"a|1"});

    // The lock is gone, so the kept changes go out together without being set again, and one info
    // line tells that saving works once more.
    store->end_frame();
    EXPECT_FALSE(store->has_pending());
    EXPECT_EQ(other.rows("SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"a|2", "b|3"}));
    EXPECT_EQ(log.sink().count(LogLevel::Error), 1);
    EXPECT_EQ(log.sink().count(LogLevel::Info, "saves again"), 1);
}

TEST_F(KeyValueStoreFile, ManyKeysInOneFrameAreOneCommit) {
    auto store = open_store(file_);
    RawDb raw(file_);
    for (int i = 0; i < 1000; ++i) store->set_int("key" + std::to_string(i), i);
    // Nothing may trickle out while the frame is still running. Afterwards all rows must be there:
    // 0 + 1 + ... + 999 = 1000 * 999 / 2 = 499500.
    EXPECT_EQ(raw.rows("SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
    store->end_frame();
    EXPECT_EQ(raw.rows("SELECT count(*), sum(value) FROM prefs"),
              std::vector<std::string>{"1000|499500"});
}

TEST(KeyValueStoreMemory, WorksWithoutAFile) {
    auto store = KeyValueStore::in_memory();
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->path().empty());
    store->set_int("a", 4);
    store->end_frame();
    // end_frame() clears the pending state here too, although there is no file to write to.
    EXPECT_FALSE(store->has_pending());
    EXPECT_EQ(store->get_int("a"), 4);
    store->delete_all();
    EXPECT_FALSE(store->has_key("a"));
}

}  // namespace
}  // namespace platform
