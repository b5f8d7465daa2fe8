// The save through the program as a player and a developer use it: a save that cannot be used
// is never replaced by an empty one, a command never says it did what it did not, a second
// program on the same save is turned away, and a run that cannot save says so.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "../platform/store/small_file_system.h"
#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;
using dojo::testing::Outcome;
using dojo::testing::ProgramFolderTest;
using dojo::testing::read_file;
using dojo::testing::run_command;
using platform::store_test::SmallFileSystem;

// The helpers here drive the built program through its command line and look at the save only by
// asking the program to export it, so the tests hold whatever format the store has. A check
// usually has three parts: the exit code, a piece of the printed message, and what the save and
// its folder hold afterwards.
class SaveProgram : public ProgramFolderTest {
  protected:
    Outcome run(const std::string& args) const { return dojo::testing::run_program(args); }
    // A save at `save` holding `json`, made by the program itself.
    void make_save(const fs::path& save, const std::string& json = R"({"COIN3": 540})") const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // in.json before the program is started to read it.
        std::ofstream(path("in.json")) << json;
        const Outcome r = run("save import " + path("in.json") + " --save " + save.string());
        // A failed ASSERT leaves only this helper. The calling test carries on, so its later
        // checks on the save fail as well.
        ASSERT_EQ(r.code, 0) << r.output;
    }
    // What `save export -` prints, parsed; null when it fails.
    nlohmann::json exported(const fs::path& save) const {
        // Standard error is dropped so that a message cannot end up inside the JSON that is parsed
        // from the output.
        const Outcome r = run_command(std::string(DOJO_BINARY) + " save export - --save " +
                                      save.string() + " 2>/dev/null");
        // A null result equals no object the tests expect, so a failed export shows up as a
        // mismatch in the comparison. Output that is not JSON does the same: with exceptions
        // switched off, the parser returns a discarded value.
        if (r.code != 0) return nullptr;
        return nlohmann::json::parse(r.output, nullptr, false);
    }
    // Only the start of the name is compared, because the files looked for end in something the
    // tests do not know. Entries inside subfolders are not visited.
    bool any_file_starting(const fs::path& folder, const std::string& prefix) const {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
        return false;
    }
};

// Two ways of failing to open a save: a path that is a folder, and a process that has run out of
// file handles. Neither may be taken for a damaged save, which would show as a file with
// ".damaged-" in its name.
TEST_F(SaveProgram, ASaveThatCannotBeOpenedIsLeftAsItIsAndTheRunStops) {
    // --save naming a folder.
    fs::create_directories(path("folder.db/inside"));
    Outcome r = run("--headless --frames 1 --save " + path("folder.db"));
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("save store " + path("folder.db") + " is a folder"), std::string::npos)
        << r.output;
    // The inner folder makes folder.db non-empty, so this also notices if it was emptied, or
    // replaced by something new under the same name.
    EXPECT_TRUE(fs::is_directory(path("folder.db/inside")));
    EXPECT_FALSE(any_file_starting(dir_, "folder.db.damaged-"));

    // Too few file handles (`ulimit -n`): the run either has its progress or does not start.
    make_save(path("s.db"));
    // Counts the runs that started but could not open the save, so that the loop cannot pass
    // without having met the case it is about.
    int refused = 0;
    for (int handles = 4; handles <= 12; ++handles) {
        SCOPED_TRACE("ulimit -n " + std::to_string(handles));
        // The limit is set in a child shell that exec turns into the program, so neither the test
        // nor the later export is restricted. A limit of 4 allows descriptors 0 to 3: after the
        // three standard ones, a single handle is left.
        r = run_command("sh -c 'ulimit -n " + std::to_string(handles) + " && exec " + DOJO_BINARY +
                        " --headless --frames 1 --save " + path("s.db") + "' 2>&1");
        if (r.code == 127) continue;  // too few for the program to be loaded at all
        if (r.code != 0) {
            ++refused;
            EXPECT_EQ(r.code, 1) << r.output;
            EXPECT_NE(r.output.find("Too many open files"), std::string::npos) << r.output;
        }
        // Checked after successful runs too: one frame must leave the 540 coins of make_save as
        // they were.
        EXPECT_EQ(exported(path("s.db")), nlohmann::json({{"COIN3", 540}}));
        EXPECT_FALSE(any_file_starting(dir_, "s.db.damaged-"));
    }
    // At least one limit between 4 and 12 has to let the program load and still stop it from
    // opening the save.
    EXPECT_GT(refused, 0);
}

// The save is made while there is room, and the disk is filled only then, so the run meets a good
// save that it has no space to work with. The lack of space must not be mistaken for damage.
TEST_F(SaveProgram, ANearlyFullDiskAtTheStartKeepsTheSave) {
    SmallFileSystem disk(512 * 1024);
    if (!disk.available()) GTEST_SKIP() << disk.why();
    const fs::path save = disk / "s.db";
    make_save(save, R"({"COIN3": 6650})");
    disk.fill();
    const Outcome r = run("--headless --frames 1 --save " + save.string());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("No space left on device"), std::string::npos) << r.output;
    // Space is given back before the export, so a wrong value here means the save itself changed,
    // not that the export ran out of room.
    disk.free_space();
    EXPECT_EQ(exported(save), nlohmann::json({{"COIN3", 6650}}));
    EXPECT_FALSE(any_file_starting(disk.path(), "s.db.damaged-"));
}

TEST_F(SaveProgram, CommandsThatCannotDoTheirWorkSaySoAndChangeNothing) {
    // A mistyped store: export makes nothing.
    Outcome r = run("save export - --save " + path("mistyped/s.db"));
    // In this test a store that does not exist gives code 2, while a disk that refuses the work
    // gives 1.
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("does not exist"), std::string::npos) << r.output;
    // The parent folder is checked, not just the store, since a command might create the folders
    // on the way to it.
    EXPECT_FALSE(fs::exists(path("mistyped")));

    SmallFileSystem disk(512 * 1024);
    if (!disk.available()) GTEST_SKIP() << disk.why();
    const fs::path save = disk / "s.db";
    make_save(save, R"({"COIN3": 540, "LEVEL3": 2})");
    // Taken from the program's own export, so the later comparisons cover both keys in the form
    // the store gives them.
    const nlohmann::json before = exported(save);
    // This file lies outside the small disk, so it stays readable when that disk is full. Its 1
    // coin differs from the 540 in the save, so an import that went through would be seen.
    std::ofstream(path("other.json")) << R"({"COIN3": 1})";

    // A full disk: nothing fits, nothing is said to have been done.
    disk.fill();
    struct Case {
        std::string args;
        const char* says;
    };
    const Case full[] = {
        {"save import " + path("other.json"), "cannot write the save store"},
        {"save reset", "cannot write the backup"},
        {"save export " + (disk / "out.json").string(), "out.json: cannot be written"},
    };
    for (const Case& c : full) {
        SCOPED_TRACE(c.args);
        r = run(c.args + " --save " + save.string());
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // The refused commands must print no "info:" line at all, in addition to the expected
        // error.
        EXPECT_EQ(r.output.find("info:"), std::string::npos) << r.output;
    }
    EXPECT_FALSE(any_file_starting(disk.path(), "out.json")) << "no empty export is left";
    EXPECT_FALSE(any_file_starting(disk.path(), "s.db.before-reset-")) << "no empty backup";
    disk.free_space();
    EXPECT_EQ(exported(save), before);

    // A read-only save: export works, the others are refused.
    ASSERT_TRUE(disk.set_read_only(true));
    EXPECT_EQ(exported(save), before);
    // The second entry is spelled out as std::string because a braced list in a range-for needs
    // all its elements to have one type.
    for (const std::string& args :
         {"save import " + path("other.json"), std::string("save reset")}) {
        SCOPED_TRACE(args);
        r = run(args + " --save " + save.string());
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find("cannot be written"), std::string::npos) << r.output;
    }
    EXPECT_EQ(exported(save), before);
}

// The resets follow each other closely. If two backups got the same name, one would replace the
// other and fewer than three values would be found.
TEST_F(SaveProgram, EveryResetKeepsItsOwnBackup) {
    for (int coins : {7, 8, 9}) {
        make_save(path("s.db"), "{\"COIN3\": " + std::to_string(coins) + "}");
        const Outcome r = run("save reset --save " + path("s.db"));
        ASSERT_EQ(r.code, 0) << r.output;
    }
    std::vector<int> kept;
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().rfind("s.db.before-reset-", 0) == 0)
            kept.push_back(nlohmann::json::parse(read_file(entry.path()))["COIN3"].get<int>());
    // A directory iterator promises no order, so the values are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<int>{7, 8, 9}));
}

TEST_F(SaveProgram, ASecondProgramOnASaveInUseIsTurnedAway) {
    make_save(path("s.db"));
    // The program's own output goes to a log file, which leaves the process number from echo as
    // the only thing to read back.
    const std::string first = std::string(DOJO_BINARY) +
                              " --headless --autoplay --fights 100000 --seed 1 --save " +
                              path("s.db") + " >" + path("first.log") + " 2>&1 & echo $!";
    const Outcome started = run_command(first);
    const int pid = std::atoi(started.output.c_str());
    // atoi gives 0 when there is no number. Stopping here matters for the kill below too, since
    // signalling process 0 would reach the test's whole process group.
    ASSERT_GT(pid, 0) << started.output;
    // Until the first one has the save: its lock names it (a slow, instrumented build takes a
    // while to start). Asking the save itself would hold it for a moment, in the first's way.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The lock file must hold exactly the process number and a newline. Running out of time is not
    // an error by itself; the checks that follow then fail.
    while (read_file(path("s.db-lock")) != std::to_string(pid) + "\n" &&
           std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Outcome r;
    for (const char* args : {"--headless --frames 1", "save reset", "save export -"}) {
        SCOPED_TRACE(args);
        r = run(std::string(args) + " --save " + path("s.db"));
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(
            r.output.find("is in use by another program (process " + std::to_string(pid) + ")"),
            std::string::npos)
            << r.output;
    }
    // SIGKILL cannot be handled, so the first program gets no chance to tidy up. The run below
    // must open the save all the same, whatever the dead process left behind.
    kill(pid, SIGKILL);
    run_command("while kill -0 " + std::to_string(pid) + " 2>/dev/null; do sleep 0.01; done");
    r = run("--headless --frames 1 --save " + path("s.db"));
    EXPECT_EQ(r.code, 0) << r.output;
    // At least 540 and not exactly, because the killed session may have earned coins. A missing
    // key counts as 0 and fails.
    EXPECT_GE(exported(path("s.db")).value("COIN3", 0), 540);
}

TEST_F(SaveProgram, ARunWhoseSaveCannotBeWrittenSaysSoAndFails) {
    SmallFileSystem disk(256 * 1024);
    // Without the small disk the test falls back on folder permissions. Root is not bound by
    // those, so only that combination is skipped.
    if (!disk.available() && geteuid() == 0) GTEST_SKIP() << disk.why();
    const fs::path folder = disk.available() ? disk.path() : dir_ / "read-only";
    fs::create_directories(folder);
    // The save has to be made before the folder is closed to writing.
    make_save(folder / "s.db");
    if (disk.available())
        ASSERT_TRUE(disk.set_read_only(true));
    else
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);

    struct Case {
        const char* name;
        std::string command;
        const char* says;
    };
    const Case cases[] = {
        {"a read-only save",
         std::string(DOJO_BINARY) + " --headless --frames 5 --save " + (folder / "s.db").string(),
         "cannot be written"},
        {"a HOME where no folder can be made",
         "env -u XDG_DATA_HOME HOME=" + folder.string() + " " + DOJO_BINARY +
             " --headless --frames 5",
         "cannot be created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run_command(c.command + " 2>&1");
        EXPECT_EQ(r.code, 1) << r.output;
        const auto said = r.output.find(c.says);
        ASSERT_NE(said, std::string::npos) << r.output;
        // The cause alone is not enough: the player must also be told what it means for the run.
        EXPECT_NE(r.output.find("nothing of this run is saved"), std::string::npos) << r.output;
    }
    EXPECT_EQ(exported(folder / "s.db"), nlohmann::json({{"COIN3", 540}}));
    // Write permission is needed again before anything in the folder can be deleted.
    if (!disk.available()) chmod(folder.c_str(), 0755);

    // No HOME at all: the save goes to the current folder, and the run says where.
    const Outcome r = run_command("cd " + dir_.string() + " && env -u XDG_DATA_HOME -u HOME " +
                                  DOJO_BINARY + " --headless --frames 5 2>&1");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("the save store is " + (dir_ / "dojorush-save.db").string()),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(fs::exists(dir_ / "dojorush-save.db"));
}

// A known key is stored in the number type the game reads, whatever form the JSON gave it: 3 for
// VORR3 becomes 3.0, and 250.0 for COIN3 becomes an integer. A value that cannot be converted
// without loss, such as 1.5 for LEVEL3, is refused.
TEST_F(SaveProgram, ImportKeepsEachKnownKeyAsTheGameReadsIt) {
    make_save(path("s.db"), R"({"VORR3": 3, "COIN3": 250.0, "MISSION_COMPLETED3-2-1": 1,
                                "WEAPON34": 1, "1BEST_SCORE3": 90, "HEADList": "{\"myItemIds\":[0]}",
                                "VOLUME3": 2})");
    const nlohmann::json j = exported(path("s.db"));
    // The type is checked separately because the JSON library treats 3 and 3.0 as equal.
    EXPECT_TRUE(j["VORR3"].is_number_float()) << j;
    EXPECT_EQ(j["VORR3"], 3.0);
    EXPECT_TRUE(j["COIN3"].is_number_integer()) << j;
    EXPECT_TRUE(j["MISSION_COMPLETED3-2-1"].is_number_integer()) << j;
    EXPECT_TRUE(j["VOLUME3"].is_number_integer()) << "an unknown key keeps what it was given";

    struct Case {
        const char* json;
        const char* says;
    };
    const Case wrong[] = {
        {R"({"COIN3": "lots"})", "key \"COIN3\": the game reads a number here, not a string"},
        {R"({"LEVEL3": 1.5})", "key \"LEVEL3\": the game reads a whole number here, not 1.5"},
        {R"({"HEADList": 5})", "key \"HEADList\": the game reads text here, not a number"},
        {R"({"VORR3": "full"})", "key \"VORR3\": the game reads a number here"},
    };
    for (const Case& c : wrong) {
        SCOPED_TRACE(c.json);
        std::ofstream(path("bad.json")) << c.json;
        const Outcome r = run("save import " + path("bad.json") + " --save " + path("s.db"));
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // One newline means the whole complaint fits on a single line.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    // Four refused imports later, the export is the same as after the good one.
    EXPECT_EQ(exported(path("s.db")), j);
}

}  // namespace
