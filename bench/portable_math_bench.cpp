// The portable sine, cosine and arc tangent against the C library's, on the arguments the game
// gives them: angles within a few turns, and points of a circle of a few metres.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/portable_math.h"

namespace {

// Times each portable function and its C library counterpart over the same 4096 generated
// arguments, so the two rates of a pair can be compared directly. The inputs are built before the
// timed loop, and every call's result goes into a sum that is handed to the benchmark library. The
// one-argument functions go through run_unary, and the arc tangents through run_binary, which
// needs two different sequences.
constexpr std::size_t kCount = 4096;

// Angles in [-4π, 4π] (radians), spread by a fixed sequence.
template <typename T>
std::vector<T> angles() {
    std::vector<T> out(kCount);
    std::uint32_t s = 12345u;
    for (auto& a : out) {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on; the fixed start
        // gives every benchmark the same arguments.
        s = s * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 give a value in [0, 1), which is centred and scaled by
        // 8π. For example, 12582912 gives 0.75, then 0.25, then 2π.
        a = static_cast<T>((static_cast<double>(s >> 8) / 16777216.0 - 0.5) * 25.132741228718345);
    }
    return out;
}

template <typename T, typename F>
void run_unary(benchmark::State& state, F f) {
    const std::vector<T> in = angles<T>();
    for (auto _ : state) {
        T sum = 0;
        for (const T a : in) sum += f(a);
        // Without a use of the sum the compiler could drop the calls being timed.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCount));
}

template <typename T, typename F>
void run_binary(benchmark::State& state, F f) {
    const std::vector<T> ys = angles<T>();
    std::vector<T> xs = angles<T>();
    // angles() returns the same sequence each time, so without the reversal y would equal x in
    // every pair and the arc tangent would only see the diagonal.
    std::reverse(xs.begin(), xs.end());
    for (auto _ : state) {
        T sum = 0;
        for (std::size_t i = 0; i < kCount; ++i) sum += f(ys[i], xs[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCount));
}

void BM_SinFloatPortable(benchmark::State& s) {
    run_unary<float>(s, [](float a) { return platform::math::sin(a); });
}
void BM_SinFloatCLibrary(benchmark::State& s) {
    // The float parameter picks the float overload of std::sin, so no conversion to double is
    // timed.
    run_unary<float>(s, [](float a) { return std::sin(a); });
}
void BM_CosFloatPortable(benchmark::State& s) {
    run_unary<float>(s, [](float a) { return platform::math::cos(a); });
}
void BM_CosFloatCLibrary(benchmark::State& s) {
    run_unary<float>(s, [](float a) { return std::cos(a); });
}
void BM_Atan2FloatPortable(benchmark::State& s) {
    run_binary<float>(s, [](float y, float x) { return platform::math::atan2(y, x); });
}
void BM_Atan2FloatCLibrary(benchmark::State& s) {
    run_binary<float>(s, [](float y, float x) { return std::atan2(y, x); });
}
void BM_SinDoublePortable(benchmark::State& s) {
    run_unary<double>(s, [](double a) { return platform::math::sin(a); });
}
void BM_SinDoubleCLibrary(benchmark::State& s) {
    run_unary<double>(s, [](double a) { return std::sin(a); });
}
void BM_Atan2DoublePortable(benchmark::State& s) {
    run_binary<double>(s, [](double y, double x) { return platform::math::atan2(y, x); });
}
void BM_Atan2DoubleCLibrary(benchmark::State& s) {
    run_binary<double>(s, [](double y, double x) { return std::atan2(y, x); });
}

BENCHMARK(BM_SinFloatPortable);
BENCHMARK(BM_SinFloatCLibrary);
BENCHMARK(BM_CosFloatPortable);
BENCHMARK(BM_CosFloatCLibrary);
BENCHMARK(BM_Atan2FloatPortable);
BENCHMARK(BM_Atan2FloatCLibrary);
BENCHMARK(BM_SinDoublePortable);
BENCHMARK(BM_SinDoubleCLibrary);
BENCHMARK(BM_Atan2DoublePortable);
BENCHMARK(BM_Atan2DoubleCLibrary);

}  // namespace
