// The cost of encoding the saved photo: a 768 x 1024 RGBA picture made of the game's own dress-up
// background with the girl drawn over it, through the engine's one PNG encoder, beside libpng's
// simplified writer asked twice (size, then bytes) at its default compression, for comparison.
//
//   build/bench_png [ASSETS_DIR]     (default: the build's generated assets)
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pf/files.h"
#include "platform/backend/posix/posix_files.h"
#include "platform/core/png_codec.h"

namespace {

std::string assetsDir = QUORVEL_BENCH_ASSETS;

std::vector<uint8_t> load(const std::string& name, int& w, int& h) {
    std::vector<uint8_t> file, rgba;
    std::string error;
    if (!pf::posix::readFile(assetsDir + "/" + name, pf::kMaxPictureFileBytes, file, error) ||
        !pf::png::decode(file.data(), file.size(), rgba, w, h, error)) {
        std::fprintf(stderr, "bench_png: cannot read %s/%s\n", assetsDir.c_str(), name.c_str());
        std::exit(1);
    }
    return rgba;
}

// The photo's picture: background, then the character over it (straight alpha, source over).
const std::vector<uint8_t>& photo() {
    static std::vector<uint8_t> p = [] {
        int bw = 0, bh = 0, cw = 0, ch = 0;
        std::vector<uint8_t> out = load("Dress_I Pad Size.png", bw, bh);
        std::vector<uint8_t> girl = load("makeup_Character.png", cw, ch);
        for (int y = 0; y < bh && y < ch; ++y)
            for (int x = 0; x < bw && x < cw; ++x) {
                uint8_t* d = &out[(static_cast<std::size_t>(y) * bw + x) * 4];
                const uint8_t* s = &girl[(static_cast<std::size_t>(y) * cw + x) * 4];
                for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
            }
        return out;
    }();
    return p;
}

void BM_EncodePhoto(benchmark::State& state) {
    const std::vector<uint8_t>& p = photo();
    std::vector<uint8_t> file;
    std::string error;
    for (auto _ : state) {
        pf::png::encode(p.data(), 768, 1024, true, file, error);
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_EncodePhoto)->Unit(benchmark::kMillisecond);

void BM_EncodeSimplifiedTwice(benchmark::State& state) {
    const std::vector<uint8_t>& p = photo();
    std::vector<uint8_t> file;
    for (auto _ : state) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = 768;
        image.height = 1024;
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t size = 0;
        png_image_write_to_memory(&image, nullptr, &size, 0, p.data(), -768 * 4, nullptr);
        file.resize(size);
        png_image_write_to_memory(&image, file.data(), &size, 0, p.data(), -768 * 4, nullptr);
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_EncodeSimplifiedTwice)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1) assetsDir = argv[1];
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
