// Runs the dojorush program as a user would and checks what it leaves behind.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;
using dojo::testing::Outcome;
using dojo::testing::ProgramFolderTest;
using dojo::testing::read_file;
using dojo::testing::run_command;

Outcome run(const std::string& args) {
    return dojo::testing::run_program(args);
}

// Gives these tests a suite name of their own. The base class supplies dir_ and path(), a fresh
// folder named after the process and the test, so a store or log never carries over from one test
// to the next.
class ProgramTest : public ProgramFolderTest {};

TEST_F(ProgramTest, HeadlessRunWritesEventLinesAndStore) {
    Outcome r = run("--headless --seconds 2 --events " + path("out.jsonl") + " --save " +
                    path("s.db") + " --seed 1");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(path("s.db")));
    std::istringstream lines(read_file(path("out.jsonl")));
    std::string line;
    nlohmann::json last;
    int count = 0;
    while (std::getline(lines, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        EXPECT_TRUE(j.contains("t") && j.contains("type")) << line;
        // Kept past the loop, since the checks below are about the final line only.
        last = j;
        ++count;
    }
    // One line at least must come before the closing one; stopping here also keeps the lookups
    // below from running on an empty value.
    ASSERT_GE(count, 2);
    EXPECT_EQ(last["type"], "run");
    EXPECT_EQ(last["action"], "end");
    // A headless run advances 60 frames for each second of game time, so 2 seconds make 120
    // frames.
    EXPECT_EQ(last["frames"], 120);
    EXPECT_NEAR(last["t"].get<double>(), 2.0, 1e-6);
}

TEST_F(ProgramTest, SaveImportExportRoundTripAndSqliteShowsValues) {
    {
        // The inner block closes the stream, which flushes it, before the program opens the file.
        // The other tests write their input the same way.
        std::ofstream in(path("in.json"));
        in << R"({"COIN3": 250, "VOLUME3": 0.5, "HEADList": "{\"myItemIds\":[0,3]}"})";
    }
    Outcome imp = run("save import " + path("in.json") + " --save " + path("s.db"));
    ASSERT_EQ(imp.code, 0) << imp.output;
    Outcome exp = run("save export " + path("out.json") + " --save " + path("s.db"));
    ASSERT_EQ(exp.code, 0) << exp.output;
    auto j = nlohmann::json::parse(read_file(path("out.json")));
    // The type is checked apart from the value because the json library compares across number
    // types: 250.0 would equal 250 and hide an integer that came back as a float.
    EXPECT_TRUE(j["COIN3"].is_number_integer());
    EXPECT_EQ(j["COIN3"], 250);
    EXPECT_TRUE(j["VOLUME3"].is_number_float());
    EXPECT_DOUBLE_EQ(j["VOLUME3"].get<double>(), 0.5);
    // This value is a string that happens to hold JSON. It must come back as the same string, not
    // as a parsed object.
    EXPECT_EQ(j["HEADList"], "{\"myItemIds\":[0,3]}");

    // The command line tool is optional: without it on the machine this part is skipped and the
    // round trip above still counts.
    if (std::system("command -v sqlite3 >/dev/null 2>&1") == 0) {
        FILE* p =
            popen(("sqlite3 " + path("s.db") + " 'select key,type,value from prefs order by key'")
                      .c_str(),
                  "r");
        std::string out;
        std::array<char, 512> buf{};
        while (fgets(buf.data(), buf.size(), p)) out += buf.data();
        pclose(p);
        // sqlite3 separates columns with a bar by default, so each row reads key|type|value and
        // shows the stored type as well.
        EXPECT_NE(out.find("COIN3|int|250"), std::string::npos) << out;
        EXPECT_NE(out.find("VOLUME3|float|0.5"), std::string::npos) << out;
    }
}

TEST_F(ProgramTest, BadInputGetsOneClearErrorAndExitCode2) {
    {
        std::ofstream s(path("bad.jsonl"));
        s << "{\"at\": 1, \"quit\": true}\n{\"at\": 2, \"tap\": [2, 2]}\n";
    }
    Outcome script = run("--headless --script " + path("bad.jsonl") + " --save " + path("s.db"));
    EXPECT_EQ(script.code, 2);
    EXPECT_NE(script.output.find("bad.jsonl line 2"), std::string::npos) << script.output;

    Outcome flag = run("--headless --colour red");
    EXPECT_EQ(flag.code, 2);
    EXPECT_NE(flag.output.find("--colour"), std::string::npos) << flag.output;

    {
        std::ofstream in(path("bad.json"));
        in << "{\"COIN3\": [1, 2]}";
    }
    // Well-formed JSON with a value the store has no type for, a list; the next case is JSON cut
    // off in the middle. Both must end with code 2.
    ASSERT_EQ(run("save import " + path("bad.json") + " --save " + path("s.db")).code, 2);
    {
        std::ofstream in(path("broken.json"));
        in << "{\"COIN3\": ";
    }
    Outcome broken = run("save import " + path("broken.json") + " --save " + path("s.db"));
    EXPECT_EQ(broken.code, 2);
    EXPECT_NE(broken.output.find("broken.json"), std::string::npos) << broken.output;
}

TEST_F(ProgramTest, ABrokenSettingsAssetIsNamedAndStopsTheRun) {
    // This folder holds nothing but settings.json, so the bad physicsStep must be reported even
    // though the other asset files are absent.
    fs::create_directories(dir_ / "assets");
    {
        std::ofstream s(path("assets/settings.json"));
        s << R"({"adUnitId": "x", "keyword": "k", "storePageAddress": "https://a", "physicsStep": 5})";
    }
    Outcome r =
        run("--headless --seconds 1 --assets " + path("assets") + " --save " + path("s.db"));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("settings.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("physicsStep"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(path("s.db"))) << "nothing is touched before the assets are sound";
}

// The authored data the scene is built from: a fault in any of its files stops the start with
// one line naming the file, the entry and the field, before the save is touched.
TEST_F(ProgramTest, ABrokenSceneDataFileStopsTheStartWithOneLineNamingIt) {
    // One broken file: its name within assets, the text that replaces its content, and what the
    // error line must say after the path.
    struct Case {
        std::string file;
        std::string text;
        std::string says;
    };
    // Each text breaks one rule and the message leads to the spot. List entries are counted from 0
    // here: in belts.json the valid colour is entry 0 and "black" is entry 1.
    const Case cases[] = {
        {"arenas.json", R"({"pieceSize": 0.9, "pieceKinds": [], "safeArea": {}, "arenas": []})",
         "arenas.json: field \"pieceKinds\" must hold at least 1 piece kinds, not 0"},
        {"enemies.json", R"({"kinds": [{"tag": "nullenemy"}], "boss": {}})",
         "enemies.json: field \"kinds\" entry 0: field \"color\" is missing"},
        {"belts.json", R"({"colors": [[1, 1, 1], "black"]})",
         "belts.json: field \"colors\" entry 1: a colour must be [r, g, b] or [r, g, b, a]"},
        {"cameras.json",
         R"({"main": {"position": [0, 3.4, 29.5], "angles": "down", "fieldOfView": 30,
                      "minHorizontalFieldOfView": 50}})",
         "cameras.json: field \"main\": field \"angles\" must be [x, y, z], not \"down\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Starts each case from a whole set of assets, so that only one file is broken at a time.
        // The folder has to go first also because fs::copy, without an overwrite option, fails on
        // files that already exist.
        fs::remove_all(path("assets"));
        fs::copy(fs::path(DOJO_SOURCE_DIR) / "assets", path("assets"), fs::copy_options::recursive);
        {
            std::ofstream broken(path("assets/" + c.file));
            broken << c.text;
        }
        const Outcome r =
            run("--headless --frames 1 --assets " + path("assets") + " --save " + path("s.db"));
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(path("assets/" + c.file) + ": "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // Exactly one newline means exactly one line: no second complaint and no follow-up error
        // from a later stage of the start.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_FALSE(fs::exists(path("s.db")));
    }
}

TEST_F(ProgramTest, ResetKeepsABackupBesideTheStore) {
    {
        std::ofstream in(path("in.json"));
        in << R"({"COIN3": 7})";
    }
    ASSERT_EQ(run("save import " + path("in.json") + " --save " + path("s.db")).code, 0);
    Outcome r = run("save reset --save " + path("s.db"));
    ASSERT_EQ(r.code, 0) << r.output;
    // "-" exports to standard output. Standard error is captured with it, so a stray message there
    // would make the parse fail as well.
    Outcome exp = run("save export - --save " + path("s.db"));
    EXPECT_EQ(nlohmann::json::parse(exp.output), nlohmann::json::object());
    bool backup_found = false;
    // The end of the backup's name is not known beforehand, so the folder is searched by prefix.
    // The backup is itself JSON, readable without the program.
    for (auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().find("s.db.before-reset-") == 0) {
            backup_found = true;
            EXPECT_EQ(nlohmann::json::parse(read_file(entry.path()))["COIN3"], 7);
        }
    EXPECT_TRUE(backup_found);
}

TEST_F(ProgramTest, OutOfRangeNumbersUnreadableFilesAndOutputsOverTheSaveAreRefused) {
    {
        std::ofstream s(path("far.jsonl"));
        // 1e300 is a valid JSON number and a finite double, so it passes the parser and has to be
        // caught by the range check.
        s << "{\"at\": 1e300, \"quit\": true}\n";
    }
    {
        std::ofstream in(path("in.json"));
        in << R"({"COIN3": 540})";
    }
    // Gives the store a known content before the refusals; the last check of the test looks for
    // this 540 again.
    ASSERT_EQ(run("save import " + path("in.json") + " --save " + path("s.db")).code, 0);
    fs::create_directories(path("folder"));
    // Larger than any script, without taking the room: a file with a hole.
    ASSERT_EQ(truncate((std::ofstream(path("huge.jsonl")), path("huge.jsonl")).c_str(), 65 << 20),
              0);
    fs::create_directories(path("assets"));
    fs::copy(fs::path(DOJO_SOURCE_DIR) / "assets", path("assets"),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The file has to go before a folder can take its name. The rest of the assets stay whole, so
    // the folder is the only fault.
    fs::remove(path("assets/settings.json"));
    fs::create_directories(path("assets/settings.json"));
    // A second name for the store: comparing path texts alone would miss that writing to it
    // overwrites the save.
    fs::create_symlink(path("s.db"), path("link.db"));

    struct Case {
        std::string args;
        std::string says;
    };
    // NaN and inf are there because number parsers commonly accept them. /dev/zero never ends, so
    // it must be refused before it is read through. huge.jsonl is 65 MiB, one above the limit. The
    // output cases name the store directly, through a link, and by its SQLite companion files -wal
    // and -shm, once with a "/./" in the path so that a plain text comparison would not match.
    const Case cases[] = {
        {"--headless --seconds NaN", "--seconds: must be a number of seconds from 0 to 1e9"},
        {"--headless --seconds 1e300", "--seconds: must be a number of seconds from 0 to 1e9"},
        {"--headless --seconds inf", "--seconds: must be a number of seconds from 0 to 1e9"},
        {"--headless --frames -3", "--frames: must be at least 0"},
        {"--headless --autoplay --fights 0", "--fights: must be at least 1"},
        {"--headless --script " + path("far.jsonl"), "\"at\" must be a number of seconds from 0"},
        {"--headless --script /dev/zero", "/dev/zero: is not a regular file"},
        {"--headless --script " + path("folder"), "folder: is a folder, not a file"},
        {"--headless --script " + path("huge.jsonl"), "huge.jsonl: larger than 64 MiB"},
        {"save import /dev/zero", "/dev/zero: is not a regular file"},
        {"save import " + path("folder"), "folder: is a folder, not a file"},
        {"--headless --frames 1 --assets " + path("assets"), "settings.json: is a folder"},
        {"--headless --frames 1 --events " + path("s.db"), "is the save store itself"},
        {"--headless --frames 1 --events " + path("link.db"), "is the save store itself"},
        {"--headless --frames 1 --events " + dir_.string() + "/./s.db-wal",
         "is a file the save store keeps beside it"},
        {"--headless --frames 1 --screenshot " + path("s.db-shm"),
         "is a file the save store keeps beside it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Every case runs against the same store, so damage done by one of them would still show
        // in the export after the loop.
        const Outcome r = run(c.args + " --save " + path("s.db"));
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_LE(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    Outcome exported = run("save export - --save " + path("s.db"));
    // Parses without exceptions: unreadable output becomes a discarded value, which fails the
    // comparison and gets printed.
    EXPECT_EQ(nlohmann::json::parse(exported.output, nullptr, false),
              nlohmann::json({{"COIN3", 540}}))
        << exported.output;
}

TEST_F(ProgramTest, TextFromOutsideCannotForgeLinesOrCommandTheTerminal) {
    {
        std::ofstream s(path("push.jsonl"));
        // In this raw string the escapes are left for the JSON reader: the title really holds a
        // newline and an ESC, and the sender holds U+009B, the one-character form of ESC [.
        s << R"({"at": 0.1, "push": {"from": "x\u009b2J", "title": "Hi\nerror: forged\u001b[31m"}})"
          << "\n";
    }
    const Outcome r = run("--headless -v --seconds 0.5 --script " + path("push.jsonl") +
                          " --save " + path("s.db"));
    EXPECT_EQ(r.code, 0) << r.output;
    // Shows that the title was printed, with its control characters spelled out as visible text.
    // Without it, a run that printed nothing would pass the three checks for absence that follow.
    EXPECT_NE(r.output.find("Hi\\nerror: forged\\x1b[31m"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("\nerror: forged"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
    // U+009B is the two bytes C2 9B in UTF-8, so a test for bytes below 0x20 would not find it.
    EXPECT_EQ(r.output.find("\xc2\x9b"), std::string::npos);

    // A saved text and a file's name, as the save commands print them.
    {
        std::ofstream in(path("in.json"));
        in << R"({"NAME": "Kenji\u001b]0;owned\u0007\u009b2J"})";
    }
    ASSERT_EQ(run("save import " + path("in.json") + " --save " + path("s.db")).code, 0);
    const Outcome exported = run("save export - --save " + path("s.db"));
    EXPECT_EQ(exported.code, 0) << exported.output;
    // The single quotes keep the shell from treating the bracket as a pattern; the ESC reaches the
    // program as part of the name and comes back in its error message.
    const Outcome missing =
        run("save import '" + path("gone\x1b[2J.json") + "' --save " + path("s.db"));
    EXPECT_EQ(missing.code, 2) << missing.output;
    for (const Outcome* o : {&exported, &missing}) {
        // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
        // negative there and fail the comparison.
        for (char c : o->output)
            EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << o->output;
        EXPECT_EQ(o->output.find("\xc2\x9b"), std::string::npos) << o->output;
    }
    // Escaping must not lose anything: parsing the export gives the original bytes back. The
    // literal is split before "2J" because a hex escape takes in every hex digit after it, and
    // \x9b2 would be one oversized character.
    EXPECT_EQ(nlohmann::json::parse(exported.output)["NAME"],
              "Kenji\x1b]0;owned\x07\xc2\x9b"
              "2J");
}

TEST_F(ProgramTest, ScriptQuitEndsTheRunEarly) {
    {
        std::ofstream s(path("quit.jsonl"));
        s << "{\"at\": 0.5, \"quit\": true}\n";
    }
    Outcome r =
        run("--headless --verbose --script " + path("quit.jsonl") + " --save " + path("s.db"));
    EXPECT_EQ(r.code, 0) << r.output;
    // Quitting at 0.5 seconds, at 60 frames a second, leaves 30 frames.
    EXPECT_NE(r.output.find("ran 30 frames"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, QuittingDuringTheBossIntroductionReportsNothing) {
    {
        std::ofstream save(path("boss.json"));
        // With these two values saved, the story's next fight is the boss, so pressing StartButton
        // leads to the introduction.
        save << R"({"MISSIONLEVEL3": 3, "MISSION_COMPLETED3-0-3": 1})";
        std::ofstream s(path("start.jsonl"));
        s << "{\"at\": 0.5, \"press\": \"StartButton\"}\n";
    }
    ASSERT_EQ(run("save import " + path("boss.json") + " --save " + path("s.db")).code, 0);
    // The press comes at 0.5 seconds and the run stops at 1.5, one second later, while the
    // introduction is still open.
    Outcome r = run("--headless --seconds 1.5 --script " + path("start.jsonl") + " --save " +
                    path("s.db") + " --events " + path("out.jsonl"));
    EXPECT_EQ(r.code, 0) << r.output;
    // State 8 in the log is the open introduction. This guards the test itself: had the fight
    // never started, the check for errors below would pass without proving anything.
    EXPECT_NE(read_file(path("out.jsonl")).find("\"state\":8"), std::string::npos)
        << "the run ends with the introduction open";
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, ScriptInputReachesTheSceneAndAMissingControlFailsTheRun) {
    {
        std::ofstream s(path("input.jsonl"));
        // One line for each kind of input: a tap, a touch going down and up at the same place, and
        // a key. The run must take them all and exit with 0.
        s << "{\"at\": 0.1, \"tap\": [0.8, 0.5]}\n"
             "{\"at\": 0.2, \"touch\": \"down\", \"pos\": [0.2, 0.3]}\n"
             "{\"at\": 0.3, \"touch\": \"up\", \"pos\": [0.2, 0.3]}\n"
             "{\"at\": 0.4, \"key\": \"Space\"}\n";
    }
    Outcome ok = run("--headless --script " + path("input.jsonl") + " --save " + path("s.db"));
    EXPECT_EQ(ok.code, 0) << ok.output;
    {
        std::ofstream s(path("press.jsonl"));
        s << "{\"at\": 0.1, \"press\": \"NoSuchButton\"}\n";
    }
    Outcome missing = run("--headless --script " + path("press.jsonl") + " --save " + path("s.db") +
                          " --events " + path("e.jsonl"));
    // Code 1, not 2: the script is well formed and the run starts, but the control turns out to be
    // missing when the press is due. Code 2 is for input refused at the start.
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.output.find("script line 1: no control named NoSuchButton is shown"),
              std::string::npos)
        << missing.output;
    // The failure must be in the event log too, so a reader of the log alone can tell that the run
    // went wrong.
    EXPECT_NE(read_file(path("e.jsonl")).find("\"type\":\"error\""), std::string::npos);
}

}  // namespace
