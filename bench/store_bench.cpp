// Cost of a frame that writes many save keys: 1,000 set_int calls and the one commit at the
// end of the frame, on a real file in a temporary folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"

namespace {

void BM_StoreFrameOf1000Writes(benchmark::State& state) {
    std::string pattern = std::filesystem::temp_directory_path() / "dojo-store-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("could not make a temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        auto store = platform::KeyValueStore::open(folder / "save.db");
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
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_StoreFrameOf1000Writes)->Unit(benchmark::kMillisecond);

}  // namespace
