// A save that cannot be opened for any reason but damage is never swapped for an empty store:
// it is left exactly as it is and the store is refused with one line that says what failed. A
// save that can be read but not written is still read, and says that nothing will be saved.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/key_value_store.h"
#include "small_file_system.h"
#include "store_test_support.h"

namespace platform {
namespace {

using store_test::files_starting;
using store_test::LogCapture;
using store_test::open_store;
using store_test::read_bytes;
using store_test::SmallFileSystem;
using store_test::TempDir;

// A good save holding some progress, closed.
void make_save(const std::filesystem::path& file, int coins = 540) {
    // The store closes when this function returns, so callers are free to copy, block or reopen
    // the file.
    auto store = open_store(file);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(store);
    store->set_int("COIN3", coins);
    for (int i = 0; i < 40; ++i) store->set_int("MISSION_COMPLETED3-0-" + std::to_string(i), 1);
    store->end_frame();
}

// The refusal names the file and what failed, logs nothing itself, and leaves no damaged copy.
void expect_refused(const std::filesystem::path& file, StoreAccess access, StoreRefusal refusal,
                    const std::string& problem) {
    // Covers the open call alone: the reason must come back in opening.error and not in the log,
    // where an empty capture is expected.
    LogCapture log;
    StoreOpening opening = KeyValueStore::open(file, access);
    EXPECT_FALSE(opening);
    EXPECT_EQ(opening.refusal, refusal) << opening.error;
    EXPECT_NE(opening.error.find("save store " + file.string()), std::string::npos)
        << opening.error;
    EXPECT_NE(opening.error.find(problem), std::string::npos) << opening.error;
    EXPECT_EQ(opening.error.find('\n'), std::string::npos);
    EXPECT_EQ(log.sink().lines().size(), 0u);
    // directory_iterator throws on a folder that does not exist, which is the case when the save's
    // whole path is missing.
    if (std::filesystem::exists(file.parent_path())) {
        EXPECT_TRUE(
            files_starting(file.parent_path(), file.filename().string() + ".damaged-").empty());
    }
}

// Opens with Read access so that checking a save does not change it. Gives -1 both when the store
// is refused and when the key is absent; a refusal also fails the test inside open_store().
int coins_in(const std::filesystem::path& file) {
    auto store = open_store(file, StoreAccess::Read);
    return store ? store->get_int("COIN3", -1) : -1;
}

TEST(UnusableStore, WhatStandsInThePlaceOfTheSaveIsLeftAsItIs) {
    // One obstacle to put at the save's path. The lambdas capture nothing, so they convert to the
    // plain function pointer `make`; `problem` is text the refusal must contain.
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& file);
        const char* problem;
        bool needs_root;
    };
    const Case cases[] = {
        {"a folder",
         [](const std::filesystem::path& file) {
             std::filesystem::create_directories(file / "inside");
         },
         "is a folder, not a save file", false},
        {"a pipe", [](const std::filesystem::path& file) { mkfifo(file.c_str(), 0644); },
         "is not a regular file", false},
        {"a device node",
         [](const std::filesystem::path& file) {
             mknod(file.c_str(), S_IFCHR | 0644, makedev(1, 3));
         },
         "is not a regular file", true},
        {"a save whose journal is a link elsewhere",
         [](const std::filesystem::path& file) {
             // The save itself is good here. Its "-wal" name is a link into a folder that is never
             // created, so the journal cannot be opened and the save must still be left alone.
             make_save(file);
             auto wal = file;
             wal += "-wal";
             std::filesystem::create_symlink(file.parent_path() / "elsewhere" / "journal", wal);
         },
         "cannot be opened (", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needs_root && geteuid() != 0) {
            std::printf("skipped %s: making a device node needs root\n", c.name);
            continue;
        }
        TempDir dir;
        const auto file = dir / "save.db";
        c.make(file);
        // symlink_status() looks at the entry itself and does not follow a link, so a replaced
        // entry would show up as a changed type.
        const auto type = std::filesystem::symlink_status(file).type();
        // Reads regular files only: opening a pipe for reading would block until somebody opened
        // it for writing.
        const std::string bytes =
            type == std::filesystem::file_type::regular ? read_bytes(file) : "";
        for (StoreAccess access : {StoreAccess::Play, StoreAccess::Write, StoreAccess::Read})
            expect_refused(file, access, StoreRefusal::Unusable, c.problem);
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), type);
        if (type == std::filesystem::file_type::directory) {
            EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
        }
        if (type == std::filesystem::file_type::regular) {
            EXPECT_EQ(read_bytes(file), bytes);
        }
    }
}

TEST(UnusableStore, TooFewFileHandlesLeaveTheSaveAsItIs) {
    TempDir dir;
    const auto file = dir / "save.db";
    make_save(file);
    int refusals = 0;
    // Moves the shortage through the steps of opening: each extra handle lets the open get a
    // little further before it fails, until it may succeed.
    for (int spare = 0; spare <= 6; ++spare) {
        SCOPED_TRACE(std::to_string(spare) + " file handle(s) to spare");
        // The limit is set in a child because it applies to the whole process; the parent keeps
        // its own and can inspect the save afterwards.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only `spare` handles beyond those already open, as under `ulimit -n`.
            const int lowest_free = dup(0);
            close(lowest_free);
            // dup() gave the lowest free number, and the limit is one above the highest number
            // allowed. With 5 free and 2 to spare the limit is 7, so just 5 and 6 can still be
            // opened.
            const rlimit limit{static_cast<rlim_t>(lowest_free + spare),
                               static_cast<rlim_t>(lowest_free + spare)};
            setrlimit(RLIMIT_NOFILE, &limit);
            StoreOpening opening = KeyValueStore::open(file);
            // The exit code is the child's only report: 0 for the full progress, 3 for a refusal
            // as unusable, 4 for another refusal and 5 for a store that opened without the
            // progress or cannot save.
            if (!opening) _exit(opening.refusal == StoreRefusal::Unusable ? 3 : 4);
            _exit(opening.store->get_int("COIN3") == 540 && opening.store->persistent() ? 0 : 5);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        EXPECT_TRUE(code == 0 || code == 3) << "exit " << code << " (4: refused as in use, 5: "
                                            << "opened without the save's progress)";
        if (code == 3) ++refusals;
        // Checked after each child, so harm done at one limit is reported under that limit.
        EXPECT_EQ(coins_in(file), 540);
        EXPECT_TRUE(files_starting(dir.path(), "save.db.damaged-").empty());
    }
    // Without at least one refusal the loop would pass having tested only successful opens.
    EXPECT_GT(refusals, 0) << "no limit was low enough to matter";
}

TEST(UnusableStore, AFullDiskAtTheStartLeavesTheSaveForWhenThereIsRoom) {
    SmallFileSystem disk(512 * 1024);
    if (!disk.available()) GTEST_SKIP() << disk.why();
    const auto file = disk / "save.db";
    make_save(file, 6650);
    // Taken before the disk fills up, so the comparison proves that the failed open wrote nothing
    // to the save.
    const std::string bytes = read_bytes(file);
    disk.fill();
    // Opening makes the journal's companion files, for which there is no room.
    expect_refused(file, StoreAccess::Play, StoreRefusal::Unusable,
                   "cannot be opened (disk I/O error: No space left on device)");
    EXPECT_EQ(read_bytes(file), bytes);
    disk.free_space();
    // The same file opens again once there is room, with no repair in between.
    EXPECT_EQ(coins_in(file), 6650);
}

TEST(UnusableStore, AReadOnlySaveIsReadAndSaysNothingIsSaved) {
    // A read-only file system where one can be made; else a folder without write access, which
    // root ignores.
    SmallFileSystem disk(256 * 1024);
    TempDir dir;
    if (!disk.available() && geteuid() == 0) GTEST_SKIP() << disk.why();
    const auto folder = disk.available() ? disk.path() : dir.path();
    const auto file = folder / "save.db";
    // Must come before the folder turns read-only, as it could not be written afterwards.
    make_save(file);
    const std::string bytes = read_bytes(file);
    if (disk.available())
        ASSERT_TRUE(disk.set_read_only(true));
    else
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);

    {
        // Play access opens the save without being able to write it. The helper also leaves a
        // "name" write pending, which must not reach the file either.
        auto store = store_test::expect_open_without_saving(file, "cannot be written");
        ASSERT_TRUE(store);
        EXPECT_EQ(store->get_int("COIN3"), 540) << "the progress is still shown";
        // Accepted in memory and lost when the store closes, so the file must still say 540 below.
        store->set_int("COIN3", 700);
    }
    // Write access gets a refusal where Play settles for reading, since writing is its whole
    // purpose.
    expect_refused(file, StoreAccess::Write, StoreRefusal::Unusable, "cannot be written");
    EXPECT_EQ(coins_in(file), 540);
    EXPECT_EQ(read_bytes(file), bytes);
    // Gives write access back so that TempDir can delete the save inside; a read-only mount is
    // taken down by its own destructor.
    if (!disk.available()) chmod(folder.c_str(), 0755);
}

TEST(UnusableStore, ReadingAMissingSaveMakesNothing) {
    TempDir dir;
    const auto file = dir / "mistyped" / "save.db";
    expect_refused(file, StoreAccess::Read, StoreRefusal::Missing, "does not exist");
    // Checks the folder, not just the file: a wrong path given for reading must not leave even an
    // empty folder behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "mistyped"));
}

}  // namespace
}  // namespace platform
