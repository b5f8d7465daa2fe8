#pragma once
// Running the dojorush program as a user does, each test in a folder of its own.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dojo::testing {

struct Outcome {
    int code;
    std::string output;  // standard output and error together
};

/// Runs a shell command line; its exit code and everything it printed.
inline Outcome run_command(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

/// Runs the dojorush program with `args` (a shell command line's words).
inline Outcome run_program(const std::string& args) {
    return run_command(std::string(DOJO_BINARY) + " " + args);
}

/// The whole file, or "" when it cannot be read.
inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// An event log as a replay must repeat it: every line but the run's start (which names the
/// mode) and the built-in player's own "autoplay" reports, without the fields of the machine
/// that ran it (wall_seconds, rss_kb) and the player's object counts.
inline std::vector<std::string> replayable_events(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::istringstream lines(read_file(file));
    std::string line;
    while (std::getline(lines, line)) {
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) {
            out.push_back("not JSON: " + line);
            continue;
        }
        if (j["type"] == "autoplay" || (j["type"] == "run" && j["action"] == "start")) continue;
        for (const char* field : {"wall_seconds", "rss_kb", "objects", "menu_objects"})
            j.erase(field);
        out.push_back(j.dump());
    }
    return out;
}

/// A fresh folder per test, removed afterwards.
class ProgramFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dojorush-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

}  // namespace dojo::testing
