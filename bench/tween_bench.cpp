// Per-frame cost of the tween manager with many running tweens.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/tween/tween_manager.h"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::TweenManager;
using platform::Vec3;

constexpr float frame = 1.0f / 60.0f;

// 10,000 float tweens (fades, fills, float fields) that all stay running while measured: long
// single plays, or short ones looping back and forth.
void BM_TweenUpdateFloats(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const bool looping = state.range(1) != 0;
    std::vector<float> values(n, 0.0f);
    TweenManager tweens;
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &values[i];
        const float duration = looping ? 1.0f + 0.001f * static_cast<float>(i) : 1.0e6f;
        tweens
            .to(
                v, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration)
            .loops(looping ? -1 : 1, LoopType::Yoyo);
    }
    tweens.update(frame, frame);  // start them all: the start values are read once
    for (auto _ : state) {
        tweens.update(frame, frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
BENCHMARK(BM_TweenUpdateFloats)
    ->ArgNames({"tweens", "looping"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_TweenUpdateVec3Elastic(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Vec3> values(n, Vec3(0.0f));
    TweenManager tweens;
    for (std::size_t i = 0; i < n; ++i) {
        Vec3* v = &values[i];
        tweens
            .to(
                v, [v] { return *v; }, [v](Vec3 x) { *v = x; }, Vec3(1.0f, 2.0f, 3.0f), 1.0e6f)
            .ease(Ease::OutElastic);
    }
    tweens.update(frame, frame);
    for (auto _ : state) {
        tweens.update(frame, frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
BENCHMARK(BM_TweenUpdateVec3Elastic)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Churn: bursts of short tweens made, played out and recycled, as hit effects do.
void BM_TweenCreateAndFinish(benchmark::State& state) {
    TweenManager tweens;
    std::vector<float> values(256, 0.0f);
    for (auto _ : state) {
        for (float& v : values) {
            float* p = &v;
            tweens.to(
                p, [p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 0.0f);
        }
        tweens.update(frame, frame);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_TweenCreateAndFinish);

}  // namespace
