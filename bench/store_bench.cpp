// Cost of a frame that writes many save keys: 1,000 set_int calls and the one commit at the
// end of the frame, on a real file in a temporary folder.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"

namespace {

// A fresh temporary folder for one benchmark, removed with what it holds; without one the
// benchmark is skipped and `path` is empty.
struct BenchFolder {
    std::filesystem::path path;
    explicit BenchFolder(benchmark::State& state) {
        std::string pattern = std::filesystem::temp_directory_path() / "dojo-store-bench-XXXXXX";
        if (mkdtemp(pattern.data()))
            path = pattern;
        else
            state.SkipWithError("could not make a temporary folder");
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

void BM_StoreFrameOf1000Writes(benchmark::State& state) {
    const BenchFolder temp(state);
    if (temp.path.empty()) return;
    const std::filesystem::path& folder = temp.path;
    {
        auto opening = platform::KeyValueStore::open(folder / "save.db");
        if (auto& store = opening.store) {
            std::vector<std::string> keys;
            for (int i = 0; i < 1000; ++i) keys.push_back("progress.key" + std::to_string(i));
            int round = 0;
            for (auto _ : state) {
                ++round;  // new values each round so every key really is written
                for (int i = 0; i < 1000; ++i) store->set_int(keys[i], round * 1000 + i);
                store->end_frame();
            }
            if (store->has_pending()) state.SkipWithError("the commit failed");
            state.SetItemsProcessed(state.iterations() * 1000);
        } else {
            state.SkipWithError(opening.error.c_str());
        }
    }
}
BENCHMARK(BM_StoreFrameOf1000Writes)->Unit(benchmark::kMillisecond);

// A frame whose commit finds another program (the sqlite3 shell, say) holding the write lock:
// the commit fails at once and waits for a later frame, so the frame costs no more than usual.
void BM_StoreFrameWhileAnotherConnectionHoldsTheWriteLock(benchmark::State& state) {
    const BenchFolder temp(state);
    if (temp.path.empty()) return;
    const std::filesystem::path& folder = temp.path;
    {
        auto opening = platform::KeyValueStore::open(folder / "save.db");
        sqlite3* other = nullptr;
        if (!opening || sqlite3_open((folder / "save.db").c_str(), &other) != SQLITE_OK ||
            sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("could not set the lock up");
        } else {
            auto& store = opening.store;
            int round = 0;
            for (auto _ : state) {
                store->set_int("COIN3", ++round);
                store->end_frame();
            }
            if (!store->has_pending()) state.SkipWithError("the commit went through the lock");
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close(other);
    }
}
BENCHMARK(BM_StoreFrameWhileAnotherConnectionHoldsTheWriteLock)->Unit(benchmark::kMicrosecond);

}  // namespace
