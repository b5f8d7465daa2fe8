// The built-in player through the real program: a fixed seed, a fresh save.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Leaves `code` untouched when the pipe cannot be opened, so callers set it to -1 beforehand to
// make that case fail their checks.
std::string run_program(const std::string& args, int& code) {
    const std::string cmd = std::string(DOJO_BINARY) + " " + args + " 2>&1";
    std::string out;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // pclose waits for the program to end and is the only source of its exit status. A program
    // killed by a signal has no exit code and gives -1.
    const int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(Autoplay, TwentyFightsClimbTheStoryWithoutAnError) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("dojorush-autoplay-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left; an old save would start the
    // story further on.
    fs::remove_all(dir);
    fs::create_directories(dir);
    int code = -1;
    const std::string out =
        run_program("--headless --autoplay --fights 20 --seed 1 --save " + (dir / "s.db").string() +
                        " --events " + (dir / "e.jsonl").string(),
                    code);
    EXPECT_EQ(code, 0) << out;

    // One line per fight and a summary.
    int fight_lines = 0;
    std::istringstream text(out);
    std::string line;
    // rfind with position 0 matches only at the start of the line, so the summary "20 fights:" is
    // not counted as a fight.
    while (std::getline(text, line))
        if (line.rfind("fight ", 0) == 0) ++fight_lines;
    EXPECT_EQ(fight_lines, 20) << out;
    EXPECT_NE(out.find("20 fights:"), std::string::npos) << out;

    // No error line, and the first two stages passed.
    std::ifstream events(dir / "e.jsonl");
    int errors = 0;
    bool first = false, second = false;
    while (std::getline(events, line)) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        // The name and value are read only once the type is known to be analytics: operator[] on a
        // const json requires the key to exist.
        if (j["type"] == "error") ++errors;
        if (j["type"] == "analytics" && j["name"] == "level_completed") {
            // Stages count from 0, so values 0 and 1 are the first two. Each flag stays set once
            // its stage has been passed, whatever later fights report.
            first = first || j["value"] == 0;
            second = second || j["value"] == 1;
        }
    }
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(first && second) << out;
    fs::remove_all(dir);
}

TEST(Autoplay, FightsAndFairNeedTheAutoplayer) {
    for (const char* flag : {"--fights 3", "--fair"}) {
        int code = -1;
        const std::string out = run_program(std::string("--headless ") + flag, code);
        EXPECT_EQ(code, 2) << flag;
        // Cuts the flag's own value off: "--fights 3" becomes "--fights", while "--fair" has no
        // space, so find gives npos and substr keeps it whole.
        const std::string wanted = std::string(flag).substr(0, std::string(flag).find(' '));
        EXPECT_NE(out.find(wanted + " needs --autoplay"), std::string::npos) << out;
    }
}

}  // namespace
