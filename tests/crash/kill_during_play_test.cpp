// The game killed with SIGKILL at any moment of play must leave a save that opens as it is and
// never loses progress it had saved: the lifetime counters only go up, and coins go down only by
// what the owned items cost.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "inventory/item_catalogue_loader.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Kills per test and the window they fall in, measured from the program's start. The moments
// are spread evenly on a log scale, so both the start-up (the store being opened, the first
// menu) and the fights get their share. The window is for a build that plays its first fight
// in about kOneFight; a slower one (sanitizers) gets it stretched in proportion, up to kMaxStretch.
constexpr int kKills = 100;
// The kills are shared among chains, each on its own save and run beside the others, one a
// core up to four: each chain still checks its own save's progress from kill to kill.
int chain_count() {
    cpu_set_t usable;
    CPU_ZERO(&usable);
    const int cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1;
    return std::clamp(cores, 1, 4);
}
constexpr double kEarliest = 0.2;
constexpr double kLatest = 1.6;
constexpr double kOneFight = 0.15;
constexpr double kMaxStretch = 4.0;
constexpr std::uint32_t kMomentSeed = 20240611;

class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "dojo-crash-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr) << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// What the save holds that must never be lost.
struct Reading {
    int kills = 0;  // TUTORIAL3
    int games = 0;  // TOTAL_GAME3
    int coins = 0;  // COIN3
    int level = 0;  // LEVEL3
    int spent = 0;  // the price of every item owned
};

std::string describe(const Reading& r) {
    std::ostringstream out;
    out << "kills " << r.kills << ", games " << r.games << ", coins " << r.coins << ", level "
        << r.level << ", spent " << r.spent;
    return out.str();
}

// Item prices by kind, from the shipped catalogues.
struct Prices {
    std::vector<int> heads, weapons;
};

Prices load_prices() {
    Prices prices;
    const fs::path assets = fs::path(DOJO_SOURCE_DIR) / "assets";
    auto heads = dojo::load_item_catalogue_file(assets / "heads.json", dojo::inventory_enums::Head);
    auto weapons =
        dojo::load_item_catalogue_file(assets / "weapons.json", dojo::inventory_enums::Weapon);
    EXPECT_TRUE(heads) << heads.error();
    EXPECT_TRUE(weapons) << weapons.error();
    if (heads)
        for (const auto& item : heads->items) prices.heads.push_back(item.coin_price);
    if (weapons)
        for (const auto& item : weapons->items) prices.weapons.push_back(item.coin_price);
    return prices;
}

// What the owned list under `key` cost; a list that cannot be read fails the test.
int owned_cost(const platform::KeyValueStore& store, const char* key,
               const std::vector<int>& prices) {
    if (!store.has_key(key)) return 0;
    auto ids = platform::read_int_list_record(store.get_string(key), "myItemIds");
    EXPECT_TRUE(ids) << key << ": " << ids.error();
    if (!ids) return 0;
    int cost = 0;
    for (int id : *ids) {
        EXPECT_TRUE(id >= 0 && id < static_cast<int>(prices.size())) << key << " holds item " << id;
        if (id >= 0 && id < static_cast<int>(prices.size())) cost += prices[id];
    }
    return cost;
}

// Opens the save the way the game does, and fails the test when the store found it damaged or
// could not use it.
Reading read_save(const TempDir& dir, const Prices& prices) {
    // The log's sinks are the whole program's: one chain reads its save at a time, so each
    // reading hears only its own store.
    static std::mutex reading;
    const std::lock_guard<std::mutex> one_at_a_time(reading);
    auto log = std::make_shared<platform::MemorySink>();
    platform::Log::add_sink(log);
    Reading r;
    {
        auto opening = platform::KeyValueStore::open(dir / "save.db");
        EXPECT_TRUE(opening && opening.store->persistent())
            << "the save could not be used: " << opening.error;
        if (const auto& store = opening.store) {
            r.kills = store->get_int("TUTORIAL3");
            r.games = store->get_int("TOTAL_GAME3");
            r.coins = store->get_int("COIN3");
            r.level = store->get_int("LEVEL3");
            r.spent = owned_cost(*store, "HEADList", prices.heads) +
                      owned_cost(*store, "WEAPONList", prices.weapons);
        }
    }
    platform::Log::remove_sink(log);
    EXPECT_EQ(log->count(platform::LogLevel::Error), 0)
        << "opening the save logged: " << log->lines().front().text;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
            << "the save was set aside as " << entry.path();
    return r;
}

std::string tail_of(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    const std::string all = s.str();
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

// Starts the program playing `fights` fights on `save_name`; its output goes to run.log.
pid_t start_game(const TempDir& dir, int seed, const std::string& save_name = "save.db",
                 const char* fights = "1000") {
    const std::string save = (dir / save_name).string();
    const std::string log = (dir / "run.log").string();
    const std::string seed_text = std::to_string(seed);
    pid_t child = fork();
    if (child != 0) return child;
    int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    execl(DOJO_BINARY, DOJO_BINARY, "--headless", "--autoplay", "--fights", fights, "--seed",
          seed_text.c_str(), "--save", save.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

// How much longer than kOneFight this build takes to start and play one fight on a fresh save
// with the chains' games all running at once; each run must end by itself.
double stretch(const std::vector<TempDir>& dirs) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> games;
    for (const TempDir& dir : dirs) games.push_back(start_game(dir, 1, "warm-up.db", "1"));
    for (std::size_t i = 0; i < games.size(); ++i) {
        int status = 0;
        EXPECT_EQ(waitpid(games[i], &status, 0), games[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "one fight did not end well (status " << status << "):\n"
            << tail_of(dirs[i] / "run.log");
        for (const char* suffix : {"", "-wal", "-shm", "-lock"})
            fs::remove(dirs[i] / ("warm-up.db" + std::string(suffix)));
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return std::clamp(took.count() / kOneFight, 1.0, kMaxStretch);
}

// One chain of kills on its own save: the game started with a new seed each time and killed
// after each of `delays`; after every kill the save must open as it is and hold at least the
// progress it held before.
struct ChainResult {
    Reading last;
    int purchases = 0;
};

ChainResult kill_chain(const TempDir& dir, const Prices& prices, int chain, int chains,
                       const std::vector<double>& delays) {
    ChainResult result;
    Reading& last = result.last;
    for (std::size_t k = 0; k < delays.size(); ++k) {
        const int kill = static_cast<int>(k * chains) + chain;
        const auto delay = std::chrono::duration<double>(delays[k]);
        SCOPED_TRACE("chain " + std::to_string(chain) + ", kill " + std::to_string(kill) +
                     " after " + std::to_string(delay.count()) + " s");
        pid_t game = start_game(dir, kill + 1);
        EXPECT_GT(game, 0) << "fork failed";
        if (game <= 0) return result;
        std::this_thread::sleep_for(delay);
        ::kill(game, SIGKILL);
        int status = 0;
        EXPECT_EQ(waitpid(game, &status, 0), game);
        // The program must still have been running: an exit of its own is a fault here.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game stopped by itself (status " << status << "):\n"
            << tail_of(dir / "run.log");
        if (::testing::Test::HasFailure()) return result;

        const Reading now = read_save(dir, prices);
        if (::testing::Test::HasFailure()) return result;
        EXPECT_GE(now.kills, last.kills) << "was " << describe(last) << "; now " << describe(now);
        EXPECT_GE(now.games, last.games) << "was " << describe(last) << "; now " << describe(now);
        EXPECT_GE(now.level, last.level) << "was " << describe(last) << "; now " << describe(now);
        // Coins leave the save only to buy an item, which is saved with the new balance.
        EXPECT_GE(now.coins + now.spent, last.coins + last.spent)
            << "was " << describe(last) << "; now " << describe(now);
        if (now.spent > last.spent) ++result.purchases;
        if (::testing::Test::HasFailure()) return result;
        last = now;
    }
    return result;
}

TEST(KillDuringPlay, SaveSurvivesAHundredKillsAndKeepsProgress) {
    const int chain_total = chain_count();
    const std::vector<TempDir> dirs(static_cast<std::size_t>(chain_total));
    const Prices prices = load_prices();
    const double scale = stretch(dirs);
    ASSERT_FALSE(::testing::Test::HasFailure());
    // Every moment is drawn up front, in kill order, so the kills fall as they always have
    // whatever the chains' timing.
    std::mt19937 moments(kMomentSeed);
    std::uniform_real_distribution<double> log_delay(std::log(kEarliest * scale),
                                                     std::log(kLatest * scale));
    std::vector<std::vector<double>> delays(dirs.size());
    for (int kill = 0; kill < kKills; ++kill)
        delays[static_cast<std::size_t>(kill % chain_total)].push_back(
            std::exp(log_delay(moments)));

    std::vector<std::future<ChainResult>> chains;
    for (int c = 0; c < chain_total; ++c)
        chains.push_back(std::async(std::launch::async, kill_chain, std::cref(dirs[c]),
                                    std::cref(prices), c, chain_total, std::cref(delays[c])));
    int games = 0, purchases = 0;
    std::string saves;
    for (auto& chain : chains) {
        const ChainResult r = chain.get();
        games += r.last.games;
        purchases += r.purchases;
        saves += "\n  " + describe(r.last);
    }
    RecordProperty("games", games);
    RecordProperty("purchases", purchases);
    std::printf("after %d kills in %d chains (window stretched %.1fx), %d purchase(s) seen:%s\n",
                kKills, chain_total, scale, purchases, saves.c_str());
    EXPECT_GT(games, 0) << "no fight ever began: the kills came before any play";
}

}  // namespace
