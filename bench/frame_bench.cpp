// Cost of the frame loop itself: an empty frame, and many behaviours' every-frame hooks.

#include <benchmark/benchmark.h>

#include "platform/core/scene.h"

namespace {

using namespace platform;

// Each benchmark steps a Scene by 1/60 s per iteration, and Ticker's hook only adds the frame time
// to a sum, so what is measured is mainly the loop that reaches the hooks.
class Ticker : public Cloneable<Ticker, Behaviour> {
  public:
    float sum = 0.0f;

  protected:
    void on_update() override { sum += time().delta_time(); }
};

void BM_EmptyFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

void BM_EveryFrameHooks(benchmark::State& state) {
    Scene scene;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) scene.create("ticker").add_component<Ticker>();
    // One step before the loop keeps the new components' first frame out of the timing.
    scene.step(1.0f / 60.0f);
    for (auto _ : state) scene.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EveryFrameHooks)->Arg(1000);

void BM_SpawnAndDestroy(benchmark::State& state) {
    Scene scene;
    GameObject& tmpl = scene.create_template("enemy");
    // Eight child parts and the root below give the template nine Tickers.
    for (int i = 0; i < 8; ++i) scene.create("part", &tmpl).add_component<Ticker>();
    tmpl.add_component<Ticker>();
    for (auto _ : state) {
        GameObject& copy = scene.spawn(tmpl);
        scene.destroy(copy);
        scene.step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_SpawnAndDestroy);

}  // namespace
