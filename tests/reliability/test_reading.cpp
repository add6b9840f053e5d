// The bounded reader, the picture decoder's limits and what the caches remember of a failure, in
// process on the no-GL backend.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pf/backend.h"
#include "platform/backend/posix/posix_files.h"
#include "pf/pf.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/particle_file.h"
#include "platform/core/png_codec.h"
#include "tests/reliability/child.h"

namespace fs = std::filesystem;

namespace {

// Appends x with the highest byte first, the order PNG uses for its numbers: 800 is 0x320 and
// becomes 00 00 03 20.
void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}
// The length counts the data alone, while the CRC covers the type and the data; body joins those
// two so that one crc32 call does it. type must have at least four characters, and exactly four
// are taken.
void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    put32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    put32(png, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}
// A PNG whose header says w x h; its pixel data is a few bytes only (`pixels`: a whole picture).
std::vector<uint8_t> png(uint32_t w, uint32_t h, bool pixels = false) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    // Eight bits per channel, colour type 6 (RGBA), then the standard compression and filter
    // methods and no interlacing.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    // A whole picture has one filter byte before each row of 4 * w bytes, so 64 x 64 needs 64 *
    // 257 = 16448 bytes. Zeros mean no filter and transparent black. Otherwise 16 bytes do,
    // however large the header claims the picture is.
    std::vector<uint8_t> raw(pixels ? static_cast<std::size_t>(h) * (1 + 4 * w) : 16, 0);
    // len goes in as the room available and comes back as the size used, hence the resize after
    // compress.
    uLongf len = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(len);
    compress(z.data(), &len, raw.data(), static_cast<uLong>(raw.size()));
    z.resize(len);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

// The stream is a temporary, closed at the end of its statement, so the file is complete when this
// returns.
void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives each test a folder named after it as the assets folder, a headless runtime and a record of
// the log lines, so that tests can count what was logged.
class Reading : public ::testing::Test {
protected:
    void SetUp() override {
        dir = reliability::freshDir(std::string("reading-") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        runtime.installBackend(pf::headless::install, pf::headless::uninstall);
        pf::setAssetsDir(dir);
        // The texture cache and the loaded particle files are reached through static calls, not
        // through this fixture. They are emptied so that a test's exact counts start without
        // another test's files.
        pf::TextureCache::get().clear();
        pf::ParticleSystem::forgetLoadedFiles();
        runtime.setLogObserver([this](const std::string& l) { log.push_back(l); });
        devNull = std::fopen("/dev/null", "w");
        runtime.setLogFile(devNull);
    }
    void TearDown() override {
        // Shutdown comes before fclose because the runtime was given devNull as its log file and
        // must not be left writing to a closed one.
        runtime.shutdown();
        std::fclose(devNull);
        fs::remove_all(dir);
    }
    pf::Runtime runtime;
    // Counts lines equal to the whole text; a line that merely contains it does not count.
    int countLog(const std::string& line) const {
        int n = 0;
        for (const std::string& l : log) n += l == line;
        return n;
    }
    fs::path at(const std::string& name) const { return fs::path(dir) / name; }

    std::string dir;
    std::vector<std::string> log;
    std::FILE* devNull = nullptr;
};

// ---- the bounded reader ------------------------------------------------------------------------

TEST_F(Reading, ACapIsEnforcedToTheByte) {
    writeBytes(at("ten.bin"), std::vector<uint8_t>(10, 7));
    pf::posix::PosixFiles files;
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(files.read(at("ten.bin").string(), 10, out, error)) << error;
    EXPECT_EQ(out.size(), 10u);
    // The cap is inclusive: ten bytes pass with a cap of 10 and fail with 9. out still holds the
    // ten bytes of the first read here, so finding it empty below shows that a refusal clears it.
    EXPECT_FALSE(files.read(at("ten.bin").string(), 9, out, error));
    EXPECT_EQ(error, "larger than 9 bytes");
    EXPECT_TRUE(out.empty());
}

TEST_F(Reading, AFileThatSaysItIsEmptyIsStillCutOffAtTheCap) {
    // /proc files give size 0 and then their content: only reading can find them too large.
    pf::posix::PosixFiles files;
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(files.read("/proc/self/status", 1 << 20, out, error)) << error;
    // The content must be longer than the 100-byte cap used next, or that read would rightly
    // succeed.
    ASSERT_GT(out.size(), 100u);
    std::size_t whole = out.size();
    EXPECT_FALSE(files.read("/proc/self/status", 100, out, error));
    EXPECT_EQ(error, "larger than 100 bytes");
    EXPECT_TRUE(out.empty()) << whole;
}

struct Odd {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. It returns void, as
    // ASSERT_EQ inside the FIFO case requires; a failure there leaves only the lambda.
    void (*make)(const fs::path&);
    const char* reason;
};

TEST_F(Reading, WhatIsNotARegularFileIsRefusedWithoutWaitingAndLoggedOnce) {
    const Odd cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directories(p); }, "a folder, not a file"},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
    };
    int i = 0;
    for (const Odd& c : cases) {
        SCOPED_TRACE(c.what);
        // A different name for each case, so what is remembered or logged for one cannot answer
        // for another.
        std::string name = "odd" + std::to_string(i++) + ".png";
        c.make(at(name));
        std::vector<uint8_t> out;
        EXPECT_FALSE(pf::readAsset(name, out));
        // The second read must fail as well but add no line, which the count of 1 below checks.
        EXPECT_FALSE(pf::readAsset(name, out));
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(countLog("asset " + name + " refused: " + c.reason), 1);
        EXPECT_EQ(pf::TextureCache::get().addImage(name), nullptr);
    }
    std::vector<uint8_t> out;
    EXPECT_FALSE(pf::readAsset("absent.png", out));
    // Each of the three cases leaves two lines, its refusal and one more from addImage; the absent
    // file adds none.
    EXPECT_EQ(log.size(), 3u + 3u) << "a missing file is the caller's to report (missing picture)";
}

TEST_F(Reading, EachKindHasItsOwnCap) {
    // A particle file just over its cap is refused; a picture of that size is not over its own.
    std::vector<uint8_t> big(pf::kMaxParticleFileBytes + 1, ' ');
    writeBytes(at("big.plist"), big);
    // The same bytes under another extension, so only the kind of file can explain the different
    // outcome. They are spaces and no PNG, which readAsset does not mind: it delivers bytes and
    // decodes nothing.
    writeBytes(at("big.png"), big);
    std::vector<uint8_t> out;
    EXPECT_FALSE(pf::readAsset("big.plist", out));
    EXPECT_EQ(countLog("asset big.plist refused: larger than " + std::to_string(pf::kMaxParticleFileBytes) + " bytes"),
              1);
    EXPECT_TRUE(pf::readAsset("big.png", out));
    EXPECT_EQ(out.size(), big.size());
    EXPECT_EQ(pf::ParticleSystem::create("big.plist"), nullptr);
}

TEST_F(Reading, AFolderInPlaceOfAPictureOrParticleFileIsRefusedAndTheGameGoesOn) {
    fs::create_directories(at("main_bg.png"));
    fs::create_directories(at("like.plist"));
    // A sprite is still returned when its picture cannot be read, with a content width of 0.
    EXPECT_EQ(pf::Sprite::create("main_bg.png")->getContentSize().width, 0);
    EXPECT_EQ(pf::ParticleSystem::create("like.plist"), nullptr);
    EXPECT_EQ(countLog("missing picture: main_bg.png"), 1);
    EXPECT_EQ(countLog("particle file like.plist not loaded: cannot be read"), 1);
}

// ---- the picture decoder -------------------------------------------------------------------------

struct Header {
    uint32_t w, h;
    bool accepted;
};

TEST_F(Reading, TheHeaderIsCheckedAgainstThePixelCapBeforeAnythingIsAllocated) {
    const std::size_t side = static_cast<std::size_t>(pf::png::kMaxSide);
    const uint32_t cap = 4096;  // kMaxPixels is 4096 x 4096
    // Ties the literal 4096 to the real limit, so the cases below cannot drift away from it
    // unnoticed.
    ASSERT_EQ(pf::png::kMaxPixels, std::size_t(cap) * cap);
    // 4096 x 4096 is exactly the pixel cap and one more row exceeds it. The cases with a side of 1
    // have few pixels, so they test the side limit alone. The last case would multiply to 1 in
    // 32-bit arithmetic and look tiny.
    const Header cases[] = {
        {cap, cap, true},
        {cap, cap + 1, false},
        {static_cast<uint32_t>(side), 1, true},
        {static_cast<uint32_t>(side + 1), 1, false},
        {1, static_cast<uint32_t>(side + 1), false},
        {30000, 30000, false},
        {0, 5, false},
        {0xFFFFFFFF, 0xFFFFFFFF, false},
    };
    for (const Header& c : cases) {
        std::vector<uint8_t> bytes = png(c.w, c.h);
        int w = 0, h = 0;
        std::string error;
        EXPECT_EQ(pf::png::readHeader(bytes.data(), bytes.size(), w, h, error), c.accepted) << c.w << " x " << c.h;
        // Accepted headers are not decoded here, since these files carry only 16 bytes of pixel
        // data.
        if (!c.accepted) {
            std::vector<uint8_t> rgba;
            EXPECT_FALSE(pf::png::decode(bytes.data(), bytes.size(), rgba, w, h, error));
            EXPECT_TRUE(rgba.empty());
        }
    }
    // The 74-byte bomb that asked for 3.6 GB: refused by its header.
    std::vector<uint8_t> bomb = png(30000, 30000), rgba;
    int w = 0, h = 0;
    std::string error;
    EXPECT_FALSE(pf::png::decode(bomb.data(), bomb.size(), rgba, w, h, error));
    EXPECT_EQ(error, "picture too large (30000 x 30000)");
}

TEST_F(Reading, APictureWithinTheCapStillDecodes) {
    std::vector<uint8_t> bytes = png(800, 1560, true), rgba;  // the size of the largest real one
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(pf::png::decode(bytes.data(), bytes.size(), rgba, w, h, error)) << error;
    // Four bytes per pixel, 4,992,000 in all; the filter byte of each row is not part of the
    // result.
    EXPECT_EQ(rgba.size(), 800u * 1560u * 4u);
}

TEST_F(Reading, AChunkLengthPastTheEndIsARefusalNotALoop) {
    // main_bg.png with byte 33 set to 0x02: its bKGD chunk claims 0x02000006 bytes.
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(
        pf::posix::PosixFiles().read(std::string(QUORVEL_RELIABILITY_ASSETS) + "/main_bg.png", 1 << 24, bytes, error));
    // The signature takes 8 bytes and the IHDR chunk 25, so the second chunk has its length at
    // bytes 33 to 36 and its type at 37 to 40. This stops the test if the artwork no longer has
    // bKGD there.
    ASSERT_EQ(std::string(bytes.begin() + 37, bytes.begin() + 41), "bKGD");
    // This is the highest byte of the length, so the claim grows to over 33 million bytes, more
    // than the 1 << 24 that the read above allows for the whole file.
    bytes[33] = 0x02;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_FALSE(pf::png::decode(bytes.data(), bytes.size(), rgba, w, h, error));
    EXPECT_TRUE(rgba.empty());
    // Any cut of a whole picture is refused too.
    std::vector<uint8_t> whole = png(64, 64, true);
    // The cuts lose the last byte of IEND's CRC, the whole 12-byte IEND chunk, half the file, and
    // everything after the first three letters of IDAT's type.
    for (std::size_t keep : {whole.size() - 1, whole.size() - 12, whole.size() / 2, std::size_t(40)}) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(keep));
        EXPECT_FALSE(pf::png::decode(cut.data(), cut.size(), rgba, w, h, error)) << keep;
    }
}

// ---- what the caches remember ------------------------------------------------------------------

TEST_F(Reading, AnEmbeddedPictureThatFailsIsDecodedOnceAndLoggedOnce) {
    // A particle file whose embedded picture is a PNG that cannot be decoded (a header bomb).
    std::vector<uint8_t> bomb = png(30000, 30000);
    uLongf len = compressBound(static_cast<uLong>(bomb.size()));
    std::vector<uint8_t> z(len);
    compress(z.data(), &len, bomb.data(), static_cast<uLong>(bomb.size()));
    z.resize(len);
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    // Base64 turns three bytes into four characters. Bytes missing at the end count as zero and
    // their characters become '=': a single last byte 0x4D gives "TQ==".
    for (std::size_t i = 0; i < z.size(); i += 3) {
        uint32_t v =
            uint32_t(z[i]) << 16 | (i + 1 < z.size() ? uint32_t(z[i + 1]) << 8 : 0) | (i + 2 < z.size() ? z[i + 2] : 0);
        b64 += abc[v >> 18 & 63];
        b64 += abc[v >> 12 & 63];
        b64 += i + 1 < z.size() ? abc[v >> 6 & 63] : '=';
        b64 += i + 2 < z.size() ? abc[v & 63] : '=';
    }
    // The test never writes gone.png, so the embedded data is the only picture there is to try.
    std::string plist =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><real>10</real>"
        "<key>textureFileName</key><string>gone.png</string>"
        "<key>textureImageData</key><string>" +
        b64 + "</string></dict></plist>";
    writeBytes(at("bomb.plist"), std::vector<uint8_t>(plist.begin(), plist.end()));
    for (int i = 0; i < 5; ++i) {
        pf::ParticleSystem* ps = pf::ParticleSystem::create("bomb.plist");
        ASSERT_NE(ps, nullptr);                   // it runs undrawn
        pf::ParticleSystem::forgetLoadedFiles();  // as a new file each time: only the picture is remembered
    }
    // Five creations, each after the particle file was forgotten, make one attempt at decoding; a
    // failed attempt counts too.
    EXPECT_EQ(pf::TextureCache::get().decodes(), 1);
    EXPECT_EQ(countLog("particle file bomb.plist: its embedded picture cannot be decoded"), 1);
}

TEST_F(Reading, APictureThatFailedIsNotReadOrDecodedAgain) {
    writeBytes(at("broken.png"), png(30000, 30000));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pf::TextureCache::get().addImage("broken.png"), nullptr);
    // Four requests, one read and one decode: the failure itself is remembered, so the later calls
    // return null without touching the file.
    EXPECT_EQ(pf::TextureCache::get().filesRead(), 1);
    EXPECT_EQ(pf::TextureCache::get().decodes(), 1);
    EXPECT_EQ(countLog("missing picture: broken.png"), 1);
}

}  // namespace
