// Content that decodes into far more than it is: a long silent MP3 as an effect, every picture a
// valid 4096 x 4096 PNG, a header that claims 4096 x 4096 over almost no data. The game stays
// under 400 MB, says what it refused, and plays on.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/reliability/child.h"

namespace fs = std::filesystem;
using reliability::Child;
using reliability::Ended;

namespace {

constexpr double kLimit = 120;  // the test's own bound: past it the game is hung
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMemoryLimitKb = 1200 * 1024;
#else
constexpr long kMemoryLimitKb = 400 * 1024;
#endif

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

using Bytes = std::string;
using reliability::put32;

// A 4096 x 4096 RGBA PNG of one colour (about 72 KB), or only its header over 64 zero bytes.
Bytes picture4096(bool whole) {
    Bytes ihdr;
    put32(ihdr, 4096);
    put32(ihdr, 4096);
    ihdr += Bytes("\x08\x06\x00\x00\x00", 5);
    Bytes raw;
    if (whole) {
        Bytes row(1, '\0');
        for (int x = 0; x < 4096; ++x) row += Bytes("\x80\x40\x20\xff", 4);
        raw.reserve(row.size() * 4096);
        for (int y = 0; y < 4096; ++y) raw += row;
    } else {
        raw.assign(64, '\0');
    }
    uLongf len = compressBound(static_cast<uLong>(raw.size()));
    Bytes z(len, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &len, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    z.resize(len);
    return Bytes("\x89PNG\r\n\x1a\n", 8) + reliability::pngChunk("IHDR", ihdr) + reliability::pngChunk("IDAT", z) +
           reliability::pngChunk("IEND", "");
}

// 4000 s of silence at 8 kbit/s (4 MB), by lame, as the bomb was made.
Bytes silentMp3(const fs::path& dir) {
    fs::path out = dir / "bomb.mp3";
    std::string command =
        "head -c 64000000 /dev/zero | lame --quiet -r -s 8 --bitwidth 16 -m m --signed "
        "--little-endian -b 8 - '" +
        out.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    return reliability::readText(out.string());
}

void replace(const fs::path& at, const Bytes& bytes) {
    fs::remove(at);
    std::ofstream(at, std::ios::binary) << bytes;
}

struct Bomb {
    const char* what;
    std::function<void(const fs::path& assets)> plant;
    const char* start;
    const char* logged;  // the line that says what was refused (once)
};

TEST(ContentBombs, EachIsRefusedOrHeldToTheBudgetAndTheGamePlaysOn) {
    const Bomb bombs[] = {
        {"a long silent MP3 as click.mp3",
         [](const fs::path& assets) {
             Bytes mp3 = silentMp3(assets.parent_path());
             ASSERT_GT(mp3.size(), 3000000u) << "lame made no bomb";
             replace(assets / "click.mp3", mp3);
         },
         "HelloWorld", "sound click.mp3 refused: it plays 4000.2 s, longer than the 10 s an effect may last"},
        {"every picture a valid 4096 x 4096 PNG",
         [](const fs::path& assets) {
             const Bytes big = picture4096(true);
             for (auto it = fs::recursive_directory_iterator(assets); it != fs::recursive_directory_iterator(); ++it)
                 if (it->is_symlink() && it->path().extension() == ".png") replace(it->path(), big);
         },
         "Dressup_playarea", "pictures over budget: Dressup_playarea needs more than 96 MB"},
        {"the makeup's pictures headers that claim 4096 x 4096",
         [](const fs::path& assets) {
             const Bytes claim = picture4096(false);
             for (const char* name : {"makeup_Character.png", "makeup_I-Pad-Size.png"}) replace(assets / name, claim);
         },
         "Makeup_screen_playarea", "picture makeup_Character.png not decoded: too short for its 4096 x 4096 pixels"},
    };
    for (const Bomb& b : bombs) {
        SCOPED_TRACE(b.what);
        fs::path assets = reliability::shadowAssets("bomb");
        b.plant(assets);
        if (HasFatalFailure()) return;
        std::string dir = assets.parent_path().string();
        Ended r = Child(dir, {"--headless", "--assets", assets.string(), "--save-dir", "save", "--log", "log.txt",
                              "--monkey", "200", "--seed", "3", "--start", b.start})
                      .wait(kLimit);
        EXPECT_FALSE(r.hung);
        EXPECT_EQ(r.signal, 0);
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << r.err;
        EXPECT_LT(r.peakKb, kMemoryLimitKb) << "peak " << r.peakKb / 1024 << " MB";
        std::string log = reliability::readText(dir + "/log.txt");
        EXPECT_EQ(count(log, b.logged), 1) << log.substr(0, 3000);
        EXPECT_TRUE(has(r.out, std::string(" ") + b.start + " (")) << r.out;
        fs::remove_all(dir);
    }
}

}  // namespace
