// The PNG codec (rows in either order, alpha kept, broken data refused) and the write that
// leaves either the new file or the old one.
#include <unistd.h>

#include <cstring>

#include "platform/backend/posix/posix_files.h"
#include "tests/media/file_limit.h"
#include "tests/media/media_support.h"

namespace {

using namespace media_test;

// A picture whose every pixel tells where it is: r = x, g = row as stored, b = 7, a varies.
std::vector<uint8_t> pattern(int w, int h) {
    std::vector<uint8_t> p(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &p[(static_cast<std::size_t>(y) * w + x) * 4];
            px[0] = static_cast<uint8_t>(x);
            px[1] = static_cast<uint8_t>(y);
            px[2] = 7;
            px[3] = static_cast<uint8_t>((x * 37 + y * 11) % 256);
        }
    return p;
}

struct RoundTrip {
    int width, height;
    bool bottomUp;
};

class PngRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(PngRoundTrip, DecodesToWhatWasEncodedUpright) {
    const RoundTrip& c = GetParam();
    std::vector<uint8_t> stored = pattern(c.width, c.height), file, back;
    std::string error;
    ASSERT_TRUE(pf::png::encode(stored.data(), c.width, c.height, c.bottomUp, file, error)) << error;
    int w = 0, h = 0;
    ASSERT_TRUE(pf::png::decode(file.data(), file.size(), back, w, h, error)) << error;
    ASSERT_EQ(w, c.width);
    ASSERT_EQ(h, c.height);
    for (int y = 0; y < h; ++y) {
        int storedRow = c.bottomUp ? h - 1 - y : y;
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(0, std::memcmp(&back[(static_cast<std::size_t>(y) * w + x) * 4],
                                     &stored[(static_cast<std::size_t>(storedRow) * w + x) * 4], 4))
                << "pixel " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(RoundTrip{1, 1, false}, RoundTrip{3, 2, false}, RoundTrip{3, 2, true},
                                           RoundTrip{77, 130, true}, RoundTrip{256, 1, true},
                                           // rows in several bands, deflated apart and joined
                                           RoundTrip{768, 1024, true}, RoundTrip{5, 700, false}));

// Decoded a band of rows a call, a picture comes out as it does in one go, whatever the band;
// it is done only once its last row is in, and the rows are handed over only then.
TEST(PngCodec, ARowDecoderGivesWhatDecodeGivesInAnyBands) {
    const int w = 77, h = 130;
    std::vector<uint8_t> stored = pattern(w, h), file, whole;
    std::string error;
    ASSERT_TRUE(pf::png::encode(stored.data(), w, h, false, file, error)) << error;
    int ww = 0, wh = 0;
    ASSERT_TRUE(pf::png::decode(file.data(), file.size(), whole, ww, wh, error)) << error;
    for (int band : {1, 13, 129, 130, 1000}) {
        SCOPED_TRACE("a band of " + std::to_string(band));
        pf::png::RowDecoder decoder(file.data(), file.size());
        EXPECT_EQ(decoder.width(), w);
        EXPECT_EQ(decoder.height(), h);
        int calls = 0;
        while (decoder.rowsDecoded() < h) {
            EXPECT_FALSE(decoder.done());
            EXPECT_TRUE(decoder.takePixels().empty()) << "handed over before the last row";
            ASSERT_TRUE(decoder.decodeRows(band)) << decoder.error();
            ++calls;
            EXPECT_EQ(decoder.rowsDecoded(), std::min(h, calls * band));
        }
        EXPECT_EQ(calls, (h + band - 1) / band);
        EXPECT_TRUE(decoder.done());
        EXPECT_EQ(0, std::memcmp(decoder.row(h - 1), &whole[static_cast<std::size_t>(h - 1) * w * 4], w * 4u));
        EXPECT_EQ(decoder.takePixels(), whole);
    }
}

// A file cut in its data gives its first bands, then fails in the band that reaches the cut, with
// the reason, and hands over nothing.
TEST(PngCodec, ARowDecoderFailsInTheBandThatReachesACut) {
    const int w = 64, h = 256;
    std::vector<uint8_t> noise(static_cast<std::size_t>(w) * h * 4), file;
    uint32_t seed = 12345;
    for (uint8_t& b : noise) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    std::string error;
    ASSERT_TRUE(pf::png::encode(noise.data(), w, h, false, file, error)) << error;
    file.resize(file.size() / 2);
    pf::png::RowDecoder decoder(file.data(), file.size());
    int good = 0;
    while (decoder.decodeRows(16)) ++good;
    EXPECT_GT(good, 2) << "the bands before the cut decode";
    EXPECT_LT(good, h / 16);
    EXPECT_TRUE(decoder.failed());
    EXPECT_FALSE(decoder.done());
    EXPECT_FALSE(decoder.error().empty());
    EXPECT_FALSE(decoder.decodeRows(16)) << "stays refused";
    EXPECT_TRUE(decoder.takePixels().empty());
}

TEST(PngCodec, RefusesWhatIsNotAWholePicture) {
    std::vector<uint8_t> stored = pattern(16, 16), good;
    std::string error;
    ASSERT_TRUE(pf::png::encode(stored.data(), 16, 16, false, good, error));
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'},
        std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
        std::vector<uint8_t>(300, 0xAB),
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        std::vector<uint8_t> out;
        int w = -1, h = -1;
        error.clear();
        EXPECT_FALSE(pf::png::decode(bad[i].data(), bad[i].size(), out, w, h, error)) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
        EXPECT_TRUE(out.empty());
    }
    std::vector<uint8_t> out;
    int w, h;
    EXPECT_FALSE(pf::png::decode(good.data(), good.size(), out, w, h, error, 255)) << "more pixels than allowed";
    EXPECT_FALSE(pf::png::encode(stored.data(), 0, 16, false, out, error));
}

TEST(AtomicWrite, CreatesTheFolderAndReplacesTheFile) {
    fs::path dir = scratch("write");
    fs::path file = dir / "a" / "b" / "Image_Save.png";
    std::string error;
    ASSERT_TRUE(pf::posix::writeFileAtomically(file.string(), {1, 2, 3}, error)) << error;
    ASSERT_TRUE(pf::posix::writeFileAtomically(file.string(), {4, 5}, error)) << error;
    EXPECT_EQ(readFile(file), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file left beside it";
    fs::remove_all(dir);
}

TEST(AtomicWrite, AFailedWriteLeavesTheOldFileWhole) {
    fs::path dir = scratch("write");
    fs::path file = dir / "Image_Save.png";
    std::vector<uint8_t> old(4000, 0x11), next(100000, 0x22);
    std::string error;
    ASSERT_TRUE(pf::posix::writeFileAtomically(file.string(), old, error));
    {
        FileSizeLimit full(1000);  // the disk fills up part way
        EXPECT_FALSE(pf::posix::writeFileAtomically(file.string(), next, error));
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // A folder that cannot be made: a file stands where it should be.
    writeFile(dir / "plain", {0});
    EXPECT_FALSE(pf::posix::writeFileAtomically((dir / "plain" / "x.png").string(), old, error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
