// Per-frame cost of the engine on the no-GL backend: a scene of 150 sprites with nothing moving,
// and the same scene after 10 000 actions have run and finished (the cost must not grow), each
// with and without drawing.
//
//   build-x/bench_frame            (argument 0: update only, 1: update and draw)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "pf/pf.h"
#include "platform/backend/headless/headless.h"

namespace {

// The smallest whole PNG the no-GL backend accepts: signature, IHDR, IEND (CRCs are not read).
std::vector<unsigned char> tinyPng() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,   0,   0,   13,   'I',  'H',  'D',
            'R',  0,   0,   0,   64,   0,    0,    0,    64,  8,   6,   0,    0,    0,    0,
            0,    0,   0,   0,   0,    0,    0,    'I',  'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
}

struct World {
    std::string dir;
    pf::Runtime runtime;
    std::vector<pf::Sprite*> sprites;

    World() {
        dir = (std::filesystem::temp_directory_path() / "quorvel-bench-frame").string();
        std::filesystem::create_directories(dir);
        auto png = tinyPng();
        for (int i = 0; i < 5; ++i) {
            std::ofstream f(dir + "/pic" + std::to_string(i) + ".png", std::ios::binary);
            f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        runtime.installBackend(pf::headless::install, pf::headless::uninstall);
        pf::setAssetsDir(dir);
        pf::setLogFile(nullptr);
        pf::Scene* scene = pf::Scene::create();
        pf::Layer* layer = pf::Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < 150; ++i) {
            pf::Sprite* s = pf::Sprite::create("pic" + std::to_string(i % 5) + ".png");
            s->setPosition(static_cast<float>(i % 15) * 50.f, static_cast<float>(i / 15) * 100.f);
            layer->addChild(s, i % 3);
            sprites.push_back(s);
        }
        pf::Director::get().runWithScene(scene);
        pf::Director::get().frame(1.0 / 60.0, false);
    }
    ~World() {
        runtime.shutdown();
        std::filesystem::remove_all(dir);
    }

    // 10 000 short actions over the sprites, run until every one has finished.
    void finishManyActions() {
        for (int i = 0; i < 10000; ++i) {
            pf::Sprite* s = sprites[static_cast<size_t>(i) % sprites.size()];
            s->runAction(i % 2 ? pf::moveBy(0.05f, {0.f, 0.f})
                               : pf::sequence(pf::delayTime(0.02f), pf::callFunc([] {})));
        }
        for (int f = 0; f < 10; ++f) pf::Director::get().frame(1.0 / 60.0, false);
    }
};

void runFrames(benchmark::State& state, World& world) {
    bool draw = state.range(0) != 0;
    for (auto _ : state) pf::Director::get().frame(1.0 / 60.0, draw);
    state.counters["quads/frame"] =
        benchmark::Counter(static_cast<double>(pf::headless::counters().quads), benchmark::Counter::kAvgIterations);
}

void BM_StillScene150Sprites(benchmark::State& state) {
    World world;
    pf::headless::resetCounters();
    runFrames(state, world);
}

void BM_StillSceneAfter10000FinishedActions(benchmark::State& state) {
    World world;
    world.finishManyActions();
    size_t running = 0;
    for (pf::Sprite* s : world.sprites) running += s->getNumberOfRunningActions();
    if (running != 0) state.SkipWithError("actions still running");
    pf::headless::resetCounters();
    runFrames(state, world);
}

BENCHMARK(BM_StillScene150Sprites)->Arg(0)->Arg(1);
BENCHMARK(BM_StillSceneAfter10000FinishedActions)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
