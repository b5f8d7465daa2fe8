// Runs the dojorush program as a user would and checks what it leaves behind.

#include <gtest/gtest.h>
#include <sys/wait.h>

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
using dojo::testing::run_command;

Outcome run(const std::string& args) {
    return run_command(std::string(DOJO_BINARY) + " " + args);
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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
        last = j;
        ++count;
    }
    ASSERT_GE(count, 2);
    EXPECT_EQ(last["type"], "run");
    EXPECT_EQ(last["action"], "end");
    EXPECT_EQ(last["frames"], 120);
    EXPECT_NEAR(last["t"].get<double>(), 2.0, 1e-6);
}

TEST_F(ProgramTest, SaveImportExportRoundTripAndSqliteShowsValues) {
    {
        std::ofstream in(path("in.json"));
        in << R"({"COIN3": 250, "VOLUME3": 0.5, "HEADList": "{\"myItemIds\":[0,3]}"})";
    }
    Outcome imp = run("save import " + path("in.json") + " --save " + path("s.db"));
    ASSERT_EQ(imp.code, 0) << imp.output;
    Outcome exp = run("save export " + path("out.json") + " --save " + path("s.db"));
    ASSERT_EQ(exp.code, 0) << exp.output;
    auto j = nlohmann::json::parse(read_file(path("out.json")));
    EXPECT_TRUE(j["COIN3"].is_number_integer());
    EXPECT_EQ(j["COIN3"], 250);
    EXPECT_TRUE(j["VOLUME3"].is_number_float());
    EXPECT_DOUBLE_EQ(j["VOLUME3"].get<double>(), 0.5);
    EXPECT_EQ(j["HEADList"], "{\"myItemIds\":[0,3]}");

    if (std::system("command -v sqlite3 >/dev/null 2>&1") == 0) {
        FILE* p =
            popen(("sqlite3 " + path("s.db") + " 'select key,type,value from prefs order by key'")
                      .c_str(),
                  "r");
        std::string out;
        std::array<char, 512> buf{};
        while (fgets(buf.data(), buf.size(), p)) out += buf.data();
        pclose(p);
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

TEST_F(ProgramTest, ResetKeepsABackupBesideTheStore) {
    {
        std::ofstream in(path("in.json"));
        in << R"({"COIN3": 7})";
    }
    ASSERT_EQ(run("save import " + path("in.json") + " --save " + path("s.db")).code, 0);
    Outcome r = run("save reset --save " + path("s.db"));
    ASSERT_EQ(r.code, 0) << r.output;
    Outcome exp = run("save export - --save " + path("s.db"));
    EXPECT_EQ(nlohmann::json::parse(exp.output), nlohmann::json::object());
    bool backup_found = false;
    for (auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().find("s.db.before-reset-") == 0) {
            backup_found = true;
            EXPECT_EQ(nlohmann::json::parse(read_file(entry.path()))["COIN3"], 7);
        }
    EXPECT_TRUE(backup_found);
}

TEST_F(ProgramTest, ScriptQuitEndsTheRunEarly) {
    {
        std::ofstream s(path("quit.jsonl"));
        s << "{\"at\": 0.5, \"quit\": true}\n";
    }
    Outcome r =
        run("--headless --verbose --script " + path("quit.jsonl") + " --save " + path("s.db"));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("ran 30 frames"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, QuittingDuringTheBossIntroductionReportsNothing) {
    {
        std::ofstream save(path("boss.json"));
        save << R"({"MISSIONLEVEL3": 3, "MISSION_COMPLETED3-0-3": 1})";
        std::ofstream s(path("start.jsonl"));
        s << "{\"at\": 0.5, \"press\": \"StartButton\"}\n";
    }
    ASSERT_EQ(run("save import " + path("boss.json") + " --save " + path("s.db")).code, 0);
    Outcome r = run("--headless --seconds 1.5 --script " + path("start.jsonl") + " --save " +
                    path("s.db") + " --events " + path("out.jsonl"));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(read_file(path("out.jsonl")).find("\"state\":8"), std::string::npos)
        << "the run ends with the introduction open";
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, ScriptInputReachesTheSceneAndAMissingControlFailsTheRun) {
    {
        std::ofstream s(path("input.jsonl"));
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
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.output.find("script line 1: no control named NoSuchButton is shown"),
              std::string::npos)
        << missing.output;
    EXPECT_NE(read_file(path("e.jsonl")).find("\"type\":\"error\""), std::string::npos);
}

}  // namespace
