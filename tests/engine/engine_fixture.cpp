/*
 * Builds its pictures in memory as whole PNG files, so tests need no art on disk: pngBytes lays
 * out the parts, chunk frames and checksums each, and writePicture puts the result under dir.
 * SetUp needs its order: an emptied folder, the backend, the assets path, the pictures, then the
 * observers that fill the lines countLog and countTrace search. TearDown shuts the runtime down
 * before it deletes the folder. No time passes unless a test calls frames.
 */
#include "tests/engine/engine_fixture.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/backend/headless/headless.h"

namespace {
// PNG numbers are big-endian, so the highest byte goes first: 258 becomes 0, 0, 1, 2.
void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}
void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    put32(png, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so those two are joined before
    // crc32 runs.
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    put32(png, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}
std::FILE* devNull() {
    static std::FILE* f = std::fopen("/dev/null", "w");
    return f;
}
}  // namespace

std::vector<uint8_t> EngineTest::pngBytes(int w, int h) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(w));
    put32(ihdr, static_cast<uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk(png, "IHDR", ihdr);
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        // Each PNG row starts with its filter type; 0 means the pixels are stored as they are.
        raw.push_back(0);
        for (int x = 0; x < w; ++x) raw.insert(raw.end(), {200, 100, 50, 255});
    }
    // compressBound gives the worst case; compress then sets len to the size really used, and the
    // resize cuts the unused tail off.
    uLongf len = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(len);
    compress(z.data(), &len, raw.data(), static_cast<uLong>(raw.size()));
    z.resize(len);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

void EngineTest::writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void EngineTest::writePicture(const std::string& name, int w, int h) { writeFile(name, pngBytes(w, h)); }

void EngineTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The suite and test name keep tests running side by side out of each other's folder.
    dir = (std::filesystem::temp_directory_path() /
           ("quorvel-engine-" + std::string(info->test_suite_name()) + "-" + info->name()))
              .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The calls are virtual and come after construction, so a derived fixture's override is the
    // one that runs.
    runtime.installBackend([this] { installBackend(); }, [this] { uninstallBackend(); });
    pf::setAssetsDir(dir);
    writePicture("button.png", 100, 40);
    writePicture("button_on.png", 100, 40);
    writePicture("big.png", 200, 100);
    writePicture("f1.png", 10, 10);
    writePicture("f2.png", 20, 20);
    writePicture("f3.png", 30, 30);
    runtime.setLogFile(devNull());
    runtime.setTraceFile(nullptr);
    runtime.setLogObserver([this](const std::string& l) { logLines.push_back(l); });
    runtime.setTraceObserver([this](const std::string& l) {
        auto sp = l.find(' ');
        traceLines.push_back(sp == std::string::npos ? l : l.substr(sp + 1));
    });
    pf::Director::get().setInputEnabled(true);
}

void EngineTest::TearDown() {
    runtime.shutdown();
    std::filesystem::remove_all(dir);
}

void EngineTest::installBackend() { pf::headless::install(); }
void EngineTest::uninstallBackend() { pf::headless::uninstall(); }

pf::Layer* EngineTest::runLayerScene() {
    pf::Scene* s = pf::Scene::create();
    pf::Layer* l = pf::Layer::create();
    s->addChild(l);
    auto& d = pf::Director::get();
    // Only the first scene may start with runWithScene; a second call in the same test replaces
    // it.
    if (d.getRunningScene())
        d.replaceScene(s);
    else
        d.runWithScene(s);
    return l;
}

void EngineTest::frames(int n, bool draw) {
    for (int i = 0; i < n; ++i) pf::Director::get().frame(kStep, draw);
}

int EngineTest::countLog(const std::string& line) const {
    return static_cast<int>(std::count(logLines.begin(), logLines.end(), line));
}
int EngineTest::countTrace(const std::string& event) const {
    return static_cast<int>(std::count(traceLines.begin(), traceLines.end(), event));
}
