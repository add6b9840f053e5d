// Pictures are made by the core for every backend: decoded, trimmed to the box of their pixels
// that are not transparent black, and the small ones packed into shared pages, through a
// backend that gives nothing but textures of pixels. Here that backend keeps its textures in
// memory, so what each page holds can be read back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "pf/backend.h"
#include "pf/renderer.h"
#include "platform/core/png_codec.h"
#include "tests/engine/recording_drawing.h"

namespace {

using pf::backend::Blend;
using pf::backend::TextureHandle;
using pf::backend::Vertex;

struct Pixels : TextureHandle {
    std::vector<uint8_t> rgba;
    uint32_t at(int x, int y) const {
        uint32_t p = 0;
        std::memcpy(&p, &rgba[(static_cast<std::size_t>(y) * width + x) * 4], 4);
        return p;
    }
};

struct MemoryDrawing : RecordingDrawing {
    int side = 8192;
    bool sources = false;
    int made = 0, updates = 0;
    std::vector<std::string> refusals;
    std::vector<std::weak_ptr<Pixels>> textures;

    std::shared_ptr<TextureHandle> createTexture(int w, int h, const uint8_t* rgba) override {
        auto t = std::make_shared<Pixels>();
        t->width = w;
        t->height = h;
        t->rgba.assign(static_cast<std::size_t>(w) * h * 4, 0xAB);  // not yet filled
        if (rgba) std::memcpy(t->rgba.data(), rgba, t->rgba.size());
        ++made;
        textures.push_back(t);
        return t;
    }
    bool updateTexture(TextureHandle& texture, int x, int y, int w, int h, const uint8_t* rgba) override {
        auto& t = static_cast<Pixels&>(texture);
        if (x < 0 || y < 0 || x + w > t.width || y + h > t.height) return false;
        for (int r = 0; r < h; ++r)
            std::memcpy(&t.rgba[(static_cast<std::size_t>(y + r) * t.width + x) * 4],
                        rgba + static_cast<std::size_t>(r) * w * 4, static_cast<std::size_t>(w) * 4);
        ++updates;
        return true;
    }
    int maxTextureSide() const override { return side; }
    void pictureRefused(const std::string& reason) override { refusals.push_back(reason); }
    bool keepsSources() const override { return sources; }

    void drawQuads(TextureHandle* t, const Vertex* v, int n, Blend blend) override {
        if (t && t->mapped()) return;  // the backend is never handed a picture it cannot draw
        RecordingDrawing::drawQuads(t, v, n, blend);
    }

    // Drawn by itself, as a test or a backend might: the picture's quads go to its page.
    void drawPicture(TextureHandle& t, const Vertex* v) {
        if (t.mapped())
            drawFitted(t, v, 1, Blend{});
        else
            drawQuads(&t, v, 1, Blend{});
    }
};

constexpr uint32_t kRed = 0xFF0000FFu;  // R, G, B, A in memory order on little-endian

// A w x h PNG of `fill`, with a transparent black border of `border` pixels.
std::vector<uint8_t> png(int w, int h, uint32_t fill, int border = 0) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = border; y < h - border; ++y)
        for (int x = border; x < w - border; ++x)
            std::memcpy(&rgba[(static_cast<std::size_t>(y) * w + x) * 4], &fill, 4);
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(pf::png::encode(rgba.data(), w, h, false, out, error)) << error;
    return out;
}

std::shared_ptr<TextureHandle> load(MemoryDrawing& d, const std::vector<uint8_t>& file) {
    return d.loadImage(file.data(), file.size());
}

// The biggest picture packed is 512 a side; one pixel more, on either side, is a texture of its
// own; pictures packed share a page, each in its place with a border repeating its edge.
TEST(Pictures, PicturesUpTo512ASideSharePagesAndBiggerOnesHaveTheirOwn) {
    struct Case {
        int w, h;
        bool packed;
    } cases[] = {{30, 30, true}, {512, 512, true}, {513, 40, false}, {40, 513, false}};
    for (const Case& c : cases) {
        MemoryDrawing d;
        auto a = load(d, png(10, 10, kRed));
        auto t = load(d, png(c.w, c.h, kRed));
        ASSERT_TRUE(a && t) << c.w << "x" << c.h;
        EXPECT_EQ(t->width, c.w);
        EXPECT_EQ(t->height, c.h);
        EXPECT_TRUE(t->opaque);
        if (c.packed) {
            EXPECT_EQ(t->page, a->page) << c.w << "x" << c.h;
            EXPECT_EQ(d.atlasPages(), 1);
        } else {
            EXPECT_EQ(t->page, nullptr) << c.w << "x" << c.h;
            EXPECT_FALSE(t->mapped());
        }
    }
    // Where a packed picture lies: its pixels at (1, 1) of the page, its border around them.
    MemoryDrawing d;
    auto t = load(d, png(3, 2, kRed));
    ASSERT_TRUE(t && t->page);
    const auto& page = static_cast<const Pixels&>(*t->page);
    EXPECT_EQ(page.width, pf::backend::Drawing::kPageSide);
    EXPECT_FLOAT_EQ(t->u0, 1.f / 1024);
    EXPECT_FLOAT_EQ(t->v1, 3.f / 1024);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(page.at(x, y), kRed) << x << "," << y;
    EXPECT_NE(page.at(5, 0), kRed);  // not written
}

// A page holds shelves of pictures: four of 510 (512 with their borders) fill it, the fifth opens
// a second page; pictures of different pages never share one.
TEST(Pictures, AFullPageOpensTheNextOne) {
    MemoryDrawing d;
    std::vector<std::shared_ptr<TextureHandle>> kept;
    for (int i = 0; i < 4; ++i) kept.push_back(load(d, png(510, 510, kRed)));
    EXPECT_EQ(d.atlasPages(), 1);
    for (const auto& t : kept) EXPECT_EQ(t->page, kept[0]->page);
    kept.push_back(load(d, png(510, 510, kRed)));
    EXPECT_EQ(d.atlasPages(), 2);
    EXPECT_NE(kept[4]->page, kept[0]->page);
    // A page lives as long as a picture in it.
    kept.resize(4);
    EXPECT_EQ(d.atlasPages(), 1);
}

// A transparent black border is cut: the picture keeps its box and one pixel around it, its size
// stays the whole picture's, and it is not opaque. One with nothing in it keeps one pixel.
TEST(Pictures, ATransparentBorderIsNotKept) {
    MemoryDrawing d;
    auto t = load(d, png(100, 50, kRed, 10));  // pixels x 10..89, y 10..39; kept 9..90, 9..40
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->trimmed());
    EXPECT_FALSE(t->opaque);
    EXPECT_EQ(t->width, 100);
    EXPECT_EQ(t->height, 50);
    EXPECT_FLOAT_EQ(t->boxU0, 0.09f);
    EXPECT_FLOAT_EQ(t->boxU1, 0.91f);
    EXPECT_FLOAT_EQ(t->boxV0, 9.f / 50);
    EXPECT_FLOAT_EQ(t->boxV1, 41.f / 50);
    EXPECT_FLOAT_EQ(t->u1 - t->u0, 82.f / 1024);
    EXPECT_FLOAT_EQ(t->v1 - t->v0, 32.f / 1024);

    auto empty = load(d, png(40, 40, 0));
    ASSERT_TRUE(empty);
    EXPECT_FLOAT_EQ(empty->boxU1 - empty->boxU0, 1.f / 40);
    EXPECT_FLOAT_EQ(empty->boxV1 - empty->boxV0, 1.f / 40);

    // A big trimmed picture: its box is a texture of its own, drawn mapped into it.
    auto big = load(d, png(700, 100, kRed, 20));
    ASSERT_TRUE(big && big->page);
    EXPECT_EQ(big->page->width, 662);
    EXPECT_EQ(big->page->height, 62);
    EXPECT_FLOAT_EQ(big->u0, 0.f);
    EXPECT_FLOAT_EQ(big->u1, 1.f);
}

// Drawn by themselves, a packed picture's quads go to its page and a trimmed one's are cut; a
// texture of its own is drawn as it is.
TEST(Pictures, APictureDrawnByItselfIsDrawnFromItsPage) {
    MemoryDrawing d;
    auto packed = load(d, png(30, 30, kRed));
    auto own = load(d, png(600, 20, kRed));
    ASSERT_TRUE(packed && own);
    Vertex v[4] = {{0, 30, 0, 0, 255, 255, 255, 255},
                   {30, 30, 1, 0, 255, 255, 255, 255},
                   {30, 0, 1, 1, 255, 255, 255, 255},
                   {0, 0, 0, 1, 255, 255, 255, 255}};
    d.drawPicture(*packed, v);
    d.drawPicture(*own, v);
    ASSERT_EQ(d.calls.size(), 2u);
    EXPECT_EQ(d.calls[0].texture, packed->page);
    EXPECT_EQ(d.calls[1].texture, own.get());
}

// What cannot be decoded is refused with its reason, and so is a picture larger than one texture
// of this backend may be: a side of 64 is taken, 65 is not.
TEST(Pictures, PicturesThatCannotBeTexturesAreRefusedWithTheReason) {
    MemoryDrawing d;
    d.side = 64;
    EXPECT_TRUE(load(d, png(64, 64, kRed)));
    EXPECT_TRUE(d.refusals.empty());
    EXPECT_FALSE(load(d, png(65, 10, kRed)));
    ASSERT_EQ(d.refusals.size(), 1u);
    EXPECT_NE(d.refusals[0].find("picture too large"), std::string::npos) << d.refusals[0];
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(d.loadImage(junk, sizeof junk));
    ASSERT_EQ(d.refusals.size(), 2u);
    EXPECT_FALSE(d.refusals[1].empty());
    EXPECT_FALSE(d.loadImage(nullptr, 0));
    EXPECT_EQ(d.refusals.size(), 2u);  // nothing given: nothing to refuse
}

// A backend that loses its textures (a browser's WebGL context) makes them again empty; the core
// fills each live picture in again, in its page and in a texture of its own.
TEST(Pictures, PicturesAreFilledInAgainAfterTheBackendLostThem) {
    MemoryDrawing d;
    d.sources = true;
    auto packed = load(d, png(20, 20, kRed, 3));
    auto own = load(d, png(600, 30, kRed));
    auto gone = load(d, png(20, 20, kRed));
    ASSERT_TRUE(packed && own && gone);
    auto& page = static_cast<Pixels&>(*packed->page);
    auto& big = static_cast<Pixels&>(*own);
    const std::vector<uint8_t> pageBefore = page.rgba, bigBefore = big.rgba;
    gone.reset();
    // Made again, as the backend makes them: not yet filled.
    std::fill(page.rgba.begin(), page.rgba.end(), 0xAB);
    std::fill(big.rgba.begin(), big.rgba.end(), 0xAB);
    d.refillPictures();
    EXPECT_EQ(big.rgba, bigBefore);
    // The packed picture is back where it was, with its border; only the released one's place
    // (20 x 20 and its border) stays empty.
    std::size_t differ = 0;
    for (std::size_t i = 0; i < page.rgba.size(); ++i) differ += page.rgba[i] != pageBefore[i];
    EXPECT_EQ(differ, 22u * 22u * 4u);
}

}  // namespace

namespace {
// A picture's file decoded in turns and uploaded: the turns that said there was more, and the
// texture (null when refused).
std::shared_ptr<TextureHandle> loadInTurns(MemoryDrawing& d, const std::vector<uint8_t>& file, int& moreTurns) {
    moreTurns = 0;
    std::unique_ptr<pf::backend::DecodeInTurns> decoding = d.beginDecode(file.data(), file.size());
    if (!decoding) return nullptr;
    while (decoding->turn()) ++moreTurns;
    std::shared_ptr<pf::backend::DecodedPicture> decoded = decoding->take();
    return decoded ? d.upload(*decoded) : nullptr;
}

// A w x h picture of noise (alpha too), with a transparent black border of `border` pixels.
std::vector<uint8_t> noisePng(int w, int h, int border) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    uint32_t seed = 99;
    for (int y = border; y < h - border; ++y)
        for (int x = border; x < w - border; ++x)
            for (int c = 0; c < 4; ++c)
                rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
                    static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24) | (c == 3 ? 1 : 0);
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(pf::png::encode(rgba.data(), w, h, false, out, error)) << error;
    return out;
}
}  // namespace

// Decoded a band of about DecodeInTurns::kTurnPixels pixels a turn, a picture comes out as it does
// in one go: the same box, opacity, page or texture of its own, and pixels; one turn more for each
// band past the first.
TEST(Pictures, APictureDecodedInTurnsIsMadeAsInOneGo) {
    constexpr auto kBand = pf::backend::DecodeInTurns::kTurnPixels;
    static_assert(kBand == 262144, "the cases below are sized for this band");
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int moreTurns;
    };
    const Case cases[] = {
        {"small, trimmed, in a page", png(300, 200, kRed, 5), 0},
        {"one band exactly (512 rows of 512)", png(512, 512, kRed), 0},
        {"one row past a band (513 rows of 512)", png(512, 513, kRed), 1},
        {"opaque, its own texture, two bands", png(600, 500, kRed), 1},
        {"noise with a border, four bands", noisePng(1000, 1000, 3), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryDrawing whole, turns;
        std::shared_ptr<TextureHandle> a = load(whole, c.file);
        int moreTurns = -1;
        std::shared_ptr<TextureHandle> b = loadInTurns(turns, c.file, moreTurns);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(moreTurns, c.moreTurns);
        EXPECT_EQ(b->width, a->width);
        EXPECT_EQ(b->height, a->height);
        EXPECT_EQ(b->opaque, a->opaque);
        EXPECT_EQ(b->page != nullptr, a->page != nullptr);
        EXPECT_EQ(std::make_tuple(b->boxU0, b->boxV0, b->boxU1, b->boxV1),
                  std::make_tuple(a->boxU0, a->boxV0, a->boxU1, a->boxV1));
        ASSERT_EQ(turns.textures.size(), whole.textures.size());
        for (std::size_t i = 0; i < whole.textures.size(); ++i)
            EXPECT_TRUE(turns.textures[i].lock()->rgba == whole.textures[i].lock()->rgba) << "texture " << i;
    }
}

// In turns as in one go, a picture that cannot be a texture, or whose file is cut, is refused
// with the reason, once.
TEST(Pictures, APictureDecodedInTurnsIsRefusedAsInOneGo) {
    std::vector<uint8_t> cut = noisePng(600, 600, 0);
    cut.resize(cut.size() / 2);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int side;  // the backend's largest texture
    } cases[] = {{"larger than a texture", png(65, 10, kRed), 64}, {"cut in its data", cut, 8192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryDrawing whole, turns;
        whole.side = turns.side = c.side;
        EXPECT_FALSE(load(whole, c.file));
        int moreTurns = 0;
        EXPECT_FALSE(loadInTurns(turns, c.file, moreTurns));
        EXPECT_EQ(turns.refusals, whole.refusals);
        EXPECT_EQ(turns.refusals.size(), 1u);
        EXPECT_EQ(turns.made, 0);
    }
}
