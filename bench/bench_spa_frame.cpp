// The desktop's cost of one game frame in the spa (the scene as a player first sees it, the
// cream in hand), beside the browser's (bench/web_bench.mjs): the update alone, and the update
// with the frame drawn and shown through SDL's GL renderer on the offscreen driver (Mesa's
// llvmpipe where there is no GPU: its rasterising is then part of the cost).
//
//   build/bench_spa_frame            (argument 0: update only, 1: update, draw and present)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "scenes/common/game_random.h"
#include "scenes/common/globals.h"
#include "pf/pf.h"
#include "platform/backend/sdl/sdl_platform.h"
#include "scenes/spa/spa_screen_playarea.h"

namespace {

void BM_SpaFrame(benchmark::State& state) {
    std::string error;
    pf::sdl::Options o;
    o.headless = true;
    auto sdl = pf::sdl::Platform::create(o, error);
    if (!sdl) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameState game;
    CurrentGameState current{game};
    pf::Runtime runtime;
    runtime.installBackend([&] { sdl->install(); }, [&] { sdl->uninstall(); });
    static std::FILE* devNull = std::fopen("/dev/null", "w");
    runtime.setLogFile(devNull);
    runtime.setTraceFile(devNull);
    pf::setAssetsDir(QUORVEL_BENCH_ASSETS);
    pf::Director& d = pf::Director::get();
    d.setView(pf::View::create("quorvel"));
    gameState().isiphone5 = true;
    seedGameRandom(1);
    d.setInputEnabled(true);
    d.runWithScene(spa_screen_playarea::createScene());
    const double step = 1.0 / 60.0;
    for (int i = 0; i < 60; ++i) d.frame(step, true);
    // The cream picked up and held on the face.
    d.queueTouch(0, pf::Vec2(140.38f, 272.66f), 0);
    d.frame(step, true);
    d.queueTouch(0, pf::Vec2(381.f, 660.f), 1);
    d.frame(step, true);
    bool draw = state.range(0) != 0;
    float dx = 1.f;
    for (auto _ : state) {
        dx = -dx;
        d.queueTouch(0, pf::Vec2(381.f + dx, 660.f), 1);
        d.frame(step, draw);
    }
    runtime.shutdown();
}
BENCHMARK(BM_SpaFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
