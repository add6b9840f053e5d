// Finished particle systems cost nothing: the frame of a scene with 150 sprites and N finished
// bursts (N = 0, 100, 500) takes the same time, with and without drawing, on the no-GL backend.
//
//   build-x/bench_particles        (arguments: finished systems, 0 update only / 1 with drawing)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pf/pf.h"
#include "platform/backend/headless/headless.h"

namespace {

// Measures frame time on a scene whose particle systems have already finished, and on one whose
// systems still run. World does the untimed work in its constructor: it writes the picture and
// plist to a temporary directory, starts the runtime, builds the scene and steps it. Each
// benchmark owns a World and drives its scene through the Director singleton, so the timed loops
// hold only frame() calls. Leaving the benchmark destroys the World, which stops the runtime and
// deletes the directory.
std::vector<unsigned char> tinyPng() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,   0,   0,   13,   'I',  'H',  'D',
            'R',  0,   0,   0,   16,   0,    0,    0,    16,  8,   6,   0,    0,    0,    0,
            0,    0,   0,   0,   0,    0,    0,    'I',  'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
}

// Emission of 0.2 s plus a lifespan of 0.3 s ends by about 0.5 s, well inside the 60 steps (1 s)
// World runs before timing.
const char* kBurst = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>60</integer>
<key>duration</key><real>0.2</real>
<key>particleLifespan</key><real>0.3</real>
<key>speed</key><real>200</real>
<key>angleVariance</key><real>180</real>
<key>startParticleSize</key><real>20</real>
<key>startColorAlpha</key><real>1</real>
<key>finishColorAlpha</key><real>0</real>
<key>textureFileName</key><string>dot.png</string>
</dict></plist>
)";

// The directory name is fixed, so two Worlds must not be alive together: the first destroyed would
// delete the other's files.
struct World {
    std::string dir;
    pf::Runtime runtime;

    explicit World(int finishedSystems) {
        dir = (std::filesystem::temp_directory_path() / "quorvel-bench-particles").string();
        std::filesystem::create_directories(dir);
        auto png = tinyPng();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a sprite loads it.
        std::ofstream(dir + "/dot.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(dir + "/burst.plist") << kBurst;
        runtime.installBackend(pf::headless::install, pf::headless::uninstall);
        pf::setAssetsDir(dir);
        pf::Scene* scene = pf::Scene::create();
        pf::Layer* layer = pf::Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < 150; ++i) {
            pf::Sprite* s = pf::Sprite::create("dot.png");
            // Integer division gives the row: sprite 37 is column 7, row 2, at (350, 200).
            s->setPosition(static_cast<float>(i % 15) * 50.f, static_cast<float>(i / 15) * 100.f);
            layer->addChild(s);
        }
        for (int i = 0; i < finishedSystems; ++i) {
            pf::ParticleSystem* ps = pf::ParticleSystem::create("burst.plist");
            ps->setPosition(static_cast<float>(i % 768), static_cast<float>(i % 1024));
            layer->addChild(ps, 5);
        }
        pf::Director::get().runWithScene(scene);
        // Long enough for every burst to finish.
        for (int f = 0; f < 60; ++f) pf::Director::get().frame(1.0 / 60.0, false);
    }
    ~World() {
        // Shut down explicitly here, because the runtime member's own destructor would run only
        // after the directory is gone.
        runtime.shutdown();
        std::filesystem::remove_all(dir);
    }
};

void BM_SceneWithFinishedParticleSystems(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    bool draw = state.range(1) != 0;
    // Reset after World is built, so setup frames stay out of the count.
    pf::headless::resetCounters();
    for (auto _ : state) pf::Director::get().frame(1.0 / 60.0, draw);
    // kAvgIterations divides the total by the iterations: 150000 quads over 1000 iterations
    // reports 150.
    state.counters["quads/frame"] =
        benchmark::Counter(static_cast<double>(pf::headless::counters().quads), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SceneWithFinishedParticleSystems)->ArgsProduct({{0, 100, 500}, {0, 1}});

// For scale: the same scene while 100 bursts are still running.
void BM_SceneWithRunningParticleSystems(benchmark::State& state) {
    World world(0);
    pf::Node* layer = pf::Director::get().getRunningScene()->getChildren().front();
    // Replaces the first "0.2" in the text, which is the duration; an earlier "0.2" added to
    // kBurst would be changed instead.
    std::ofstream(world.dir + "/forever.plist")
        << std::string(kBurst).replace(std::string(kBurst).find("0.2"), 3, "-1");
    for (int i = 0; i < 100; ++i) layer->addChild(pf::ParticleSystem::create("forever.plist"), 5);
    // Half a second is longer than one 0.3 s lifespan, so timing starts with the particle
    // population built up.
    for (int f = 0; f < 30; ++f) pf::Director::get().frame(1.0 / 60.0, false);
    for (auto _ : state) pf::Director::get().frame(1.0 / 60.0, state.range(0) != 0);
}
BENCHMARK(BM_SceneWithRunningParticleSystems)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
