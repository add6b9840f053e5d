// The SDL backend on SDL's offscreen driver with the GL renderer: where quads land in the view
// and in render targets, which way pictures face, blending, read-back, text, sound decoding, and
// the input rules (each physical touch once, the back key, background / foreground).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "pf/backend.h"
#include "pf/director.h"
#include "pf/renderer.h"
#include "platform/backend/sdl/sdl_platform.h"
#include "platform/core/png_codec.h"

namespace {

using pf::Color4B;
using pf::backend::Blend;
using pf::backend::BlendFactor;
using pf::backend::InputEvent;
using pf::backend::Vertex;
using Raw = pf::sdl::Platform::RawEvent;

// One pixel with int channels: they print as numbers in a failure message, where uint8_t would
// print as characters, and plain number lists fill them without narrowing.
struct Rgba {
    int r, g, b, a;
};

// One platform serves every test here, so the current target, what was drawn, the volumes and the
// touches still held all carry over from test to test. That is why the drawing tests select their
// target and clear the view before they draw, and why the input tests release what they press.
class SdlBackend : public ::testing::Test {
protected:
    // Runs once before the first test. A failed ASSERT leaves only this function, so SetUp checks
    // the pointer again before each test body uses it.
    static void SetUpTestSuite() {
        pf::sdl::Options o;
        o.headless = true;
        std::string error;
        // release() takes the platform out of its owner, since the static pointer must outlive
        // this function; TearDownTestSuite deletes it.
        sdl = pf::sdl::Platform::create(o, error).release();
        ASSERT_NE(sdl, nullptr) << error;
    }
    static void TearDownTestSuite() {
        // Deleted here, while the program is still running normally, and not during static
        // destruction. The null makes the pointer fit for another SetUpTestSuite when gtest
        // repeats the run.
        delete sdl;
        sdl = nullptr;
    }
    void SetUp() override { ASSERT_NE(sdl, nullptr); }

    // A rectangle (x0, y0)-(x1, y1) in the target's units, one colour.
    static void fill(float x0, float y0, float x1, float y1, Color4B c, Blend blend = Blend{}) {
        // Corners go top-left, top-right, bottom-right, bottom-left as seen with y up, and v is 0
        // at y1. The tests that build their own quads keep the same order. The null texture passed
        // below means plain vertex colour, so u and v have no picture to address.
        Vertex v[4] = {{x0, y1, 0, 0, c.r, c.g, c.b, c.a},
                       {x1, y1, 1, 0, c.r, c.g, c.b, c.a},
                       {x1, y0, 1, 1, c.r, c.g, c.b, c.a},
                       {x0, y0, 0, 1, c.r, c.g, c.b, c.a}};
        sdl->drawing().drawQuads(nullptr, v, 1, blend);
    }
    // The same as at(), for a test whose local variable named at hides the function.
    static Rgba at_(const std::vector<uint8_t>& px, int w, int x, int row) { return at(px, w, x, row); }
    static Rgba at(const std::vector<uint8_t>& px, int w, int x, int row) {
        // Four bytes a pixel, rows packed without padding: (10, 1013) in a 768 wide picture starts
        // at byte (1013 * 768 + 10) * 4 = 3111976. The cast makes the product a size_t. Nothing
        // checks the range, so x and row must lie inside the picture that was read.
        const uint8_t* p = &px[(static_cast<std::size_t>(row) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static pf::sdl::Platform* sdl;
};
pf::sdl::Platform* SdlBackend::sdl = nullptr;

TEST_F(SdlBackend, HeadlessRunsOnAGlRendererAtTheDesignSize) {
    // Either GL flavour will do, as the machine's driver decides which one is on offer.
    std::string name = sdl->rendererName();
    EXPECT_TRUE(name == "opengl" || name == "opengles2") << name;
    EXPECT_EQ(sdl->window().pixelWidth(), 768);
    EXPECT_EQ(sdl->window().pixelHeight(), 1024);
    EXPECT_TRUE(sdl->silentAudio());
}

// The view speaks design units with y up; the picture read back has its top row first.
TEST_F(SdlBackend, ViewQuadsAreStretchedWithYUpAndReadBackOpaque) {
    auto& d = sdl->drawing();
    d.setTarget(nullptr);
    d.clear(Color4B(0, 0, 255, 255));
    fill(0, 0, 384, 512, Color4B(255, 0, 0, 255));        // bottom-left quarter
    fill(700, 1000, 768, 1024, Color4B(0, 255, 0, 128));  // a half-transparent top-right corner
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(d.readPixels(nullptr, px, w, h));
    ASSERT_EQ(w, 768);
    ASSERT_EQ(h, 1024);
    // Design y lands in row 1023 - y, so y 10 is row 1013. The quarter covers y 0 to 512, which is
    // rows 512 to 1023, and row 512 is its topmost one. The green corner has alpha 128: green
    // becomes 255 * 128 / 255 = 128 and the blue below keeps 255 * 127 / 255 = 127.
    struct Case {
        int x, row;
        Rgba want;
    } cases[] = {
        {10, 1013, {255, 0, 0, 255}},                               // design (10, 10)
        {383, 512, {255, 0, 0, 255}},                               // just inside the quarter
        {400, 1013, {0, 0, 255, 255}}, {10, 10, {0, 0, 255, 255}},  // design (10, 1013): top-left
        {760, 10, {0, 128, 127, 255}},  // blended over blue, and opaque as the window shows it
    };
    for (const Case& c : cases) {
        Rgba got = at(px, w, c.x, c.row);
        // Colours may be off by 2 for the renderer's rounding; alpha is compared exactly, because
        // the window's picture must come back fully opaque.
        EXPECT_NEAR(got.r, c.want.r, 2) << c.x << "," << c.row;
        EXPECT_NEAR(got.g, c.want.g, 2) << c.x << "," << c.row;
        EXPECT_NEAR(got.b, c.want.b, 2) << c.x << "," << c.row;
        EXPECT_EQ(got.a, c.want.a) << c.x << "," << c.row;
    }
}

// The view's quads speak the director's design size, whatever it is: a half-size design space
// fills the same window.
TEST_F(SdlBackend, ViewQuadsFollowTheViewsDesignSize) {
    auto view = pf::View::create("quorvel");
    view->setDesignResolutionSize(384, 512);
    pf::Director::get().setView(view);
    auto& d = sdl->drawing();
    d.setTarget(nullptr);
    d.clear(Color4B(0, 0, 255, 255));
    // 192 of 384 units is half the window, 384 pixels, and 256 of 512 units is 512 pixels. So
    // columns 380 and 390 lie on either side of the right edge, and rows 520 and 505 on either
    // side of the top edge.
    fill(0, 0, 192, 256, Color4B(255, 0, 0, 255));  // the bottom-left quarter of the design space
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    bool read = d.readPixels(nullptr, px, w, h);
    // The view goes before the first ASSERT that could leave the test. If it stayed, later tests
    // in this process would draw in half-size units.
    pf::Director::get().setView(nullptr);
    ASSERT_TRUE(read);
    ASSERT_EQ(w, 768);
    EXPECT_EQ(at(px, w, 380, 1020).r, 255) << "inside the quarter, in window pixels";
    EXPECT_EQ(at(px, w, 390, 1020).r, 0) << "past the half-width";
    EXPECT_EQ(at(px, w, 10, 505).r, 0) << "above the half-height";
    EXPECT_EQ(at(px, w, 10, 520).r, 255);
}

// Render targets speak pixels with no flip: row 0 of the stored picture holds y = 0. They start
// transparent and keep their alpha.
TEST_F(SdlBackend, TargetsAreStoredUpsideDownAndKeepAlpha) {
    auto& d = sdl->drawing();
    auto target = d.createTarget(64, 32);
    ASSERT_NE(target, nullptr);
    // No clear follows, on purpose: the transparent pixels expected further down must come from
    // createTarget itself.
    d.setTarget(target.get());
    // y 0 to 8 fills stored rows 0 to 7, and the white box fills rows 16 to 23 in columns 0 to 31.
    // Column 40 of row 20 is therefore just outside it and row 31 is above both.
    fill(0, 0, 64, 8, Color4B(0, 255, 0, 255));
    fill(0, 16, 32, 24, Color4B(255, 255, 255, 128));
    d.setTarget(nullptr);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(d.readPixels(target.get(), px, w, h));
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 32);
    EXPECT_EQ(at(px, w, 5, 0).g, 255);
    EXPECT_EQ(at(px, w, 5, 0).a, 255);
    EXPECT_EQ(at(px, w, 5, 7).g, 255);
    EXPECT_EQ(at(px, w, 5, 31).a, 0);  // untouched: transparent
    // Half-transparent white over nothing keeps alpha 128. A blend that multiplied the source
    // alpha by itself would store about 64, and the target would look too faint when drawn later.
    EXPECT_NEAR(at(px, w, 5, 20).a, 128, 2);
    EXPECT_EQ(at(px, w, 40, 20).a, 0);
}

TEST_F(SdlBackend, CustomBlendModesAdd) {
    auto& d = sdl->drawing();
    d.setTarget(nullptr);
    d.clear(Color4B(0, 0, 0, 255));
    // Both factors are One, so source and destination are summed: red 100 + 50 = 150, green 0 + 20
    // = 20. The default blend would let the second opaque quad replace the first and leave red at
    // 50.
    Blend additive{BlendFactor::One, BlendFactor::One};
    fill(0, 0, 100, 100, Color4B(100, 0, 0, 255), additive);
    fill(0, 0, 100, 100, Color4B(50, 20, 0, 255), additive);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(d.readPixels(nullptr, px, w, h));
    Rgba got = at(px, w, 50, 1000);
    EXPECT_NEAR(got.r, 150, 2);
    EXPECT_NEAR(got.g, 20, 2);
}

// A picture's top row (v = 0) is drawn at the quad's top, in the view and, upside down as
// stored, in a target.
TEST_F(SdlBackend, PicturesFaceUp) {
    // Two rows of different colours are the least that shows which way up a picture is; a single
    // colour would pass even when flipped.
    std::vector<uint8_t> rgba = {255, 0, 0,   255, 255, 0, 0,   255,   // top row red
                                 0,   0, 255, 255, 0,   0, 255, 255};  // bottom row blue
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(pf::png::encode(rgba.data(), 2, 2, false, bytes, error)) << error;
    auto& d = sdl->drawing();
    auto tex = d.loadImage(bytes.data(), bytes.size());
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 2);
    EXPECT_EQ(tex->height, 2);

    // White vertices leave the picture's own colours unchanged. v = 0 sits at y 200, the quad's
    // top.
    Vertex v[4] = {{0, 200, 0, 0, 255, 255, 255, 255},
                   {200, 200, 1, 0, 255, 255, 255, 255},
                   {200, 0, 1, 1, 255, 255, 255, 255},
                   {0, 0, 0, 1, 255, 255, 255, 255}};
    d.setTarget(nullptr);
    d.clear(Color4B(0, 0, 0, 255));
    d.drawQuads(tex.get(), v, 1, Blend{});
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(d.readPixels(nullptr, px, w, h));
    // Both samples sit 10 units from an outer edge, far from y 100, where filtering mixes red and
    // blue.
    EXPECT_GT(at(px, w, 100, 1024 - 190).r, 200);  // design y 190: the top, red
    EXPECT_GT(at(px, w, 100, 1024 - 10).b, 200);   // design y 10: the bottom, blue

    auto target = d.createTarget(200, 200);
    d.setTarget(target.get());
    d.drawQuads(tex.get(), v, 1, Blend{});
    d.setTarget(nullptr);
    ASSERT_TRUE(d.readPixels(target.get(), px, w, h));
    EXPECT_GT(at(px, w, 100, 190).r, 200);  // stored row 190 = y 190: red
    EXPECT_GT(at(px, w, 100, 10).b, 200);
}

// A PNG of one colour.
std::vector<uint8_t> solidPng(int w, int h, Rgba c) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
    std::vector<uint8_t> bytes;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(pf::png::encode(rgba.data(), w, h, false, bytes, error)) << error;
    return bytes;
}

// Small pictures share a page; each still draws its own pixels, right up to its edges, whether
// the renderer maps it into its page or it is drawn by itself. A big one is a texture of its own.
TEST_F(SdlBackend, SmallPicturesSharePagesAndDrawOnlyTheirOwnPixels) {
    auto& d = sdl->drawing();
    // Two small pictures that should share a page, one of them half-transparent so that the opaque
    // flag has both answers, and one 600 pixels wide that should get a texture of its own.
    auto redBytes = solidPng(30, 30, {255, 0, 0, 255});
    auto greenBytes = solidPng(30, 30, {0, 255, 0, 128});
    auto bigBytes = solidPng(600, 20, {0, 0, 255, 255});
    auto red = d.loadImage(redBytes.data(), redBytes.size());
    auto green = d.loadImage(greenBytes.data(), greenBytes.size());
    auto big = d.loadImage(bigBytes.data(), bigBytes.size());
    ASSERT_TRUE(red && green && big);
    EXPECT_NE(red->page, nullptr);
    EXPECT_EQ(red->page, green->page);
    EXPECT_EQ(big->page, nullptr);
    EXPECT_TRUE(red->opaque);
    EXPECT_FALSE(green->opaque);
    EXPECT_TRUE(big->opaque);
    EXPECT_EQ(red->width, 30);

    pf::Renderer r(&d);
    d.setTarget(nullptr);
    d.clear(Color4B(0, 0, 0, 255));
    pf::Affine at = pf::Affine::identity();
    // The quads start at 100 and 400 and are 200 wide, which leaves the columns from 300 to 400
    // black between them.
    at.tx = 100, at.ty = 100;
    r.quad(red.get(), 200, 200, at, Color4B(255, 255, 255, 255));  // stretched: filtering at its edges
    at.tx = 400;
    r.quad(green.get(), 200, 200, at, Color4B(255, 255, 255, 255));
    // The renderer's quads have to reach the drawing device before the direct drawQuads and the
    // read-back below use it.
    r.flush();
    // Texture coordinates run from 0 to 1 over the picture, not over its page. The drawing side
    // has to map them into the page, or this quad would show the neighbours too.
    Vertex v[4] = {{100, 600, 0, 0, 255, 255, 255, 255},
                   {300, 600, 1, 0, 255, 255, 255, 255},
                   {300, 400, 1, 1, 255, 255, 255, 255},
                   {100, 400, 0, 1, 255, 255, 255, 255}};
    d.drawQuads(red.get(), v, 1, Blend{});  // drawn by itself
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(d.readPixels(nullptr, px, w, h));
    // 30 pixels stretched to 200 are enlarged about 6.7 times, so linear filtering reaches past
    // the picture's edge in the outer 3.3 pixels. The samples one unit inside the edges would pick
    // up a neighbour on the page there. Green at alpha 128 over black gives 128, and (350, 200) in
    // the gap must stay black.
    struct Case {
        int x, designY;
        Rgba want;
    } cases[] = {
        {200, 200, {255, 0, 0, 255}}, {101, 101, {255, 0, 0, 255}}, {299, 299, {255, 0, 0, 255}},
        {500, 200, {0, 128, 0, 255}}, {401, 299, {0, 128, 0, 255}}, {599, 101, {0, 128, 0, 255}},
        {200, 500, {255, 0, 0, 255}}, {101, 599, {255, 0, 0, 255}}, {350, 200, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        Rgba got = at_(px, w, c.x, 1024 - 1 - c.designY);
        EXPECT_NEAR(got.r, c.want.r, 3) << c.x << "," << c.designY;
        EXPECT_NEAR(got.g, c.want.g, 3) << c.x << "," << c.designY;
        EXPECT_NEAR(got.b, c.want.b, 3) << c.x << "," << c.designY;
    }
}

// A picture with a transparent black border keeps only the box of the rest and draws exactly
// where its twin with two faint corner pixels (kept whole) draws, stretched, flipped, in a page or
// as a texture of its own.
TEST_F(SdlBackend, ATrimmedPictureDrawsWhereItsWholeTwinDoes) {
    // A small picture, the same one mirrored, and one wide enough to be a texture of its own.
    struct Case {
        int w, h;
        bool flip;
    } cases[] = {{40, 30, false}, {40, 30, true}, {700, 40, false}};
    auto& d = sdl->drawing();
    for (const Case& c : cases) {
        // Opaque colours in x w/4..3w/4, y h/4..3h/4, a half-transparent column at its left edge.
        std::vector<uint8_t> rgba(static_cast<std::size_t>(c.w) * c.h * 4, 0);
        // For 40 by 30 the filled box is x 10 to 29 and y 7 to 21; all else stays zero,
        // transparent black.
        for (int y = c.h / 4; y < 3 * c.h / 4; ++y)
            for (int x = c.w / 4; x < 3 * c.w / 4; ++x) {
                uint8_t* p = &rgba[(static_cast<std::size_t>(y) * c.w + x) * 4];
                // Red follows x and green follows y, so a picture drawn out of place differs from
                // its twin: at 40 wide, one source pixel changes red by about 6. Blue stays 90 for
                // the check of the middle below.
                p[0] = static_cast<uint8_t>(x * 255 / c.w), p[1] = static_cast<uint8_t>(y * 255 / c.h), p[2] = 90;
                p[3] = x == c.w / 4 ? 128 : 255;
            }
        std::vector<uint8_t> twin = rgba;
        // Byte 3 is the alpha of the first pixel and the last byte that of the last one. With two
        // opposite corners not quite transparent, the box of visible pixels is the whole picture.
        // Alpha 1 changes the background of 40 by less than one level, well inside the tolerance.
        twin[3] = 1;      // top-left
        twin.back() = 1;  // bottom-right
        std::vector<uint8_t> bytes, twinBytes;
        std::string error;
        ASSERT_TRUE(pf::png::encode(rgba.data(), c.w, c.h, false, bytes, error)) << error;
        ASSERT_TRUE(pf::png::encode(twin.data(), c.w, c.h, false, twinBytes, error)) << error;
        auto trimmed = d.loadImage(bytes.data(), bytes.size());
        auto whole = d.loadImage(twinBytes.data(), twinBytes.size());
        ASSERT_TRUE(trimmed && whole);
        EXPECT_TRUE(trimmed->trimmed()) << c.w;
        EXPECT_FALSE(whole->trimmed()) << c.w;
        // Trimming does not show in the reported size, so a quad sized from it still covers the
        // whole picture, border included.
        EXPECT_EQ(trimmed->width, c.w);
        EXPECT_EQ(trimmed->height, c.h);

        std::vector<uint8_t> shown[2];
        int w = 0, h = 0;
        for (int i = 0; i < 2; ++i) {
            pf::Renderer r(&d);
            d.setTarget(nullptr);
            d.clear(Color4B(40, 40, 40, 255));
            pf::Affine at = pf::Affine::identity();
            // The picture is 700 units wide in each case. Mirrored, it starts at 731.3 and runs
            // left to 31.3, covering the same span. The fractional offsets keep its edges off
            // whole pixels, where a small error in the trimmed corners would be rounded away.
            at.a = 700.f / c.w * (c.flip ? -1.f : 1.f), at.d = 3.1f;
            at.tx = c.flip ? 731.3f : 31.3f, at.ty = 101.7f;
            r.quad((i ? whole : trimmed).get(), static_cast<float>(c.w), static_cast<float>(c.h), at,
                   Color4B(255, 255, 255, 255));
            r.flush();
            ASSERT_TRUE(d.readPixels(nullptr, shown[i], w, h));
        }
        // The largest difference in any channel over the whole frame, so stray pixels outside the
        // picture count as well.
        int worst = 0;
        for (std::size_t k = 0; k < shown[0].size(); ++k)
            worst = std::max(worst, std::abs(int(shown[0][k]) - int(shown[1][k])));
        EXPECT_LE(worst, 2) << c.w << " flip " << c.flip;
        // Two empty frames would also match, hence this look at the centre: x is 31.3 + 350, and
        // for a height of 30, y is 101.7 + 46.5 = 148.2, so row 1023 - 148 = 875. Blue is 90 there
        // and 40 in the background.
        Rgba middle = at(shown[0], w, 381, 1024 - 1 - static_cast<int>(101.7f + 3.1f * c.h / 2));
        EXPECT_EQ(middle.b, 90) << c.w;  // the picture is there, not only the background
    }
}

// The view is the window itself: what a frame showed is read back before it is presented, so a
// hidden window (headless runs) can still give the picture of the frame it last showed.
TEST_F(SdlBackend, TheFrameShownCanBeReadAfterItWasPresented) {
    auto& d = sdl->drawing();
    d.setTarget(nullptr);
    d.clear(Color4B(10, 200, 30, 255));
    fill(0, 0, 100, 100, Color4B(250, 250, 250, 255));
    d.present();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(d.readPixels(nullptr, px, w, h));
    EXPECT_EQ(w, 768);
    EXPECT_NEAR(at(px, w, 400, 400).g, 200, 2);
    EXPECT_NEAR(at(px, w, 50, 1000).r, 250, 2);
    // A target drawn and read between frames leaves it alone.
    auto target = d.createTarget(8, 8);
    d.setTarget(target.get());
    fill(0, 0, 8, 8, Color4B(0, 0, 255, 255));
    d.setTarget(nullptr);
    ASSERT_TRUE(d.readPixels(target.get(), px, w, h));
    // The read before this one left the target's 8 by 8 pixels in px and 8 in w; the window has to
    // be read again before column 400 can be indexed.
    ASSERT_TRUE(d.readPixels(nullptr, px, w, h));
    EXPECT_NEAR(at(px, w, 400, 400).g, 200, 2);
}

TEST_F(SdlBackend, BrokenPicturesFontsAndSoundsGiveNothing) {
    auto& d = sdl->drawing();
    // The first four bytes are those of a real PNG signature and the rest are not, so a check of
    // only the opening letters would let it through.
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_EQ(d.loadImage(junk, sizeof junk), nullptr);
    EXPECT_EQ(d.loadImage(nullptr, 0), nullptr);
    std::vector<uint8_t> notAFont(junk, junk + sizeof junk);
    EXPECT_EQ(d.renderText(notAFont, 24, "hello", Color4B()), nullptr);
    EXPECT_EQ(d.renderText({}, 24, "hello", Color4B()), nullptr);
    EXPECT_FALSE(sdl->audio().playMusic(notAFont, true));
    EXPECT_LT(sdl->audio().loadEffect(notAFont), 0);
    // These calls return nothing to compare; the test passes if they come back.
    sdl->audio().playEffect(-1, false);  // an unknown id plays nothing
    sdl->audio().playEffect(12345, true);
}

TEST_F(SdlBackend, TextHasTheSizeOfItsLettersAndEmptyTextDrawsNothing) {
    const char* path = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf";
    std::ifstream in(path, std::ios::binary);
    if (!in) GTEST_SKIP() << "no " << path;
    std::vector<uint8_t> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto& d = sdl->drawing();
    auto small = d.renderText(font, 20, "Hello", Color4B(255, 255, 255, 255));
    auto large = d.renderText(font, 40, "Hello", Color4B(255, 255, 255, 255));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_GT(small->width, 20);
    // Twice the font size should give about twice the width; asking for more than one and a half
    // times leaves room for hinting and rounding.
    EXPECT_GT(large->width, small->width * 3 / 2);
    EXPECT_GT(large->height, small->height);

    // Empty text is a valid picture of width 0, unlike the null that a broken font gives, so
    // callers can tell the two apart.
    auto empty = d.renderText(font, 20, "", Color4B());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->width, 0);
    d.setTarget(nullptr);
    d.clear(Color4B(0, 0, 0, 255));
    Vertex v[4] = {{0, 100, 0, 0, 255, 255, 255, 255},
                   {100, 100, 1, 0, 255, 255, 255, 255},
                   {100, 0, 1, 1, 255, 255, 255, 255},
                   {0, 0, 0, 1, 255, 255, 255, 255}};
    // A null texture draws a solid quad in the vertex colour, as fill() does. An empty picture
    // must not end up on that path, or white vertices would show as a white box.
    d.drawQuads(empty.get(), v, 1, Blend{});
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(d.readPixels(nullptr, px, w, h));
    EXPECT_EQ(at(px, w, 50, 1000).r, 0);  // not a white box
}

// A 16-bit mono WAV of n silent samples.
std::vector<uint8_t> silentWav(int samples) {
    // WAV numbers are little-endian, so the low byte goes first whatever the machine's own order
    // is.
    auto u32 = [](std::vector<uint8_t>& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [](std::vector<uint8_t>& b, uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8 bytes: a 44-byte header less 8, plus 2 bytes a sample, so
    // 2205 samples give 4446.
    u32(b, 36 + samples * 2);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    // The format block is 16 bytes: PCM, one channel, 22050 samples a second, 44100 bytes a
    // second, 2 bytes a frame and 16 bits a sample. The byte rate and the frame size follow from
    // the others and must change with them.
    u32(b, 16);
    u16(b, 1);
    u16(b, 1);
    u32(b, 22050);
    u32(b, 44100);
    u16(b, 2);
    u16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    u32(b, samples * 2);
    // Signed 16-bit silence is zero.
    b.resize(b.size() + static_cast<std::size_t>(samples) * 2, 0);
    return b;
}

TEST_F(SdlBackend, EffectsDecodeOnceAndPlayAtAnyVolume) {
    auto& a = sdl->audio();
    int id = a.loadEffect(silentWav(2205));
    ASSERT_GE(id, 0);
    EXPECT_NE(a.loadEffect(silentWav(100)), id);
    // A looping effect starts at volume 0, and the volume goes up while it may still be playing;
    // stopAllEffects then ends the loop so that it does not run on into later tests.
    a.setEffectVolume(0.f);
    a.playEffect(id, true);
    a.setEffectVolume(1.f);
    a.playEffect(id, false);
    a.stopAllEffects();
    EXPECT_TRUE(a.playMusic(silentWav(22050), true));
    a.setMusicVolume(0.1f);
    a.resumeMusic();
}

// A sequence of raw events and the kinds that should come out, in order. Positions and pointer ids
// are left to the next test.
struct InputCase {
    const char* what;
    std::vector<Raw> raw;
    std::vector<InputEvent::Kind> want;
};

// The left button counts as held by default, so a mouse motion made here is a drag; the hover case
// switches that off.
Raw raw(Raw::Kind k, bool synthetic = false) {
    Raw r;
    r.kind = k;
    r.synthetic = synthetic;
    r.leftHeld = true;
    r.x = 0.5f;
    r.y = 0.25f;
    return r;
}
Raw key(Raw::Kind k, Raw::Key which) {
    Raw r;
    r.kind = k;
    r.key = which;
    return r;
}

// The cases run in order on one platform. Left presses and fingers are lifted and the background
// is left again within a case, so nothing held leaks into the next. The finger never seen
// beginning depends on this: had an earlier case left it down, its motion would count.
TEST_F(SdlBackend, EachPhysicalTouchCountsOnce) {
    using K = Raw::Kind;
    Raw right = raw(K::MouseDown);
    right.button = 3;
    Raw hover = raw(K::MouseMotion);
    hover.leftHeld = false;
    const InputCase cases[] = {
        {"a mouse press",
         {raw(K::MouseDown), raw(K::MouseMotion), raw(K::MouseUp)},
         {InputEvent::PointerDown, InputEvent::PointerMove, InputEvent::PointerUp}},
        {"the mouse's own finger events are dropped",
         {raw(K::MouseDown), raw(K::FingerDown, true), raw(K::FingerUp, true), raw(K::MouseUp)},
         {InputEvent::PointerDown, InputEvent::PointerUp}},
        {"a touch screen's mouse events are dropped",
         {raw(K::FingerDown), raw(K::MouseDown, true), raw(K::FingerMotion), raw(K::MouseMotion, true),
          raw(K::FingerUp), raw(K::MouseUp, true)},
         {InputEvent::PointerDown, InputEvent::PointerMove, InputEvent::PointerUp}},
        {"other buttons and hovering are no touch", {right, hover}, {}},
        {"a finger never seen beginning is ignored", {raw(K::FingerMotion), raw(K::FingerUp)}, {}},
        {"back on release only, from three keys",
         {key(K::KeyDown, Raw::Escape), key(K::KeyUp, Raw::Escape), key(K::KeyUp, Raw::Backspace),
          key(K::KeyUp, Raw::AcBack), key(K::KeyUp, Raw::F11)},
         {InputEvent::KeyUp, InputEvent::KeyUp, InputEvent::KeyUp}},
        {"background and foreground once each",
         {raw(K::Minimized), raw(K::WillEnterBackground), raw(K::Restored), raw(K::DidEnterForeground),
          raw(K::Restored)},
         {InputEvent::Background, InputEvent::Foreground}},
        {"closing the window quits", {raw(K::Close)}, {InputEvent::Quit}},
    };
    for (const InputCase& c : cases) {
        std::vector<InputEvent> out;
        // translate appends to out and may add nothing for a raw event, so the events of a whole
        // case gather in one list.
        for (const Raw& r : c.raw) sdl->translate(r, out);
        std::vector<InputEvent::Kind> got;
        for (const InputEvent& e : out) got.push_back(e.kind);
        EXPECT_EQ(got, c.want) << c.what;
        for (const InputEvent& e : out) {
            // Escape, Backspace and AcBack all have to arrive as the same key code.
            if (e.kind == InputEvent::KeyUp) { EXPECT_EQ(e.key, 6) << c.what; }
        }
    }
}

TEST_F(SdlBackend, FingersArriveInWindowPixelsWithTheirOwnIds) {
    Raw a = raw(Raw::FingerDown);
    a.finger = 11;
    Raw b = raw(Raw::FingerDown);
    b.finger = 22;
    // Fingers come in as fractions of the window: 0.25 * 768 = 192 and 0.75 * 1024 = 768. y is not
    // flipped at this stage; a flip would give 256.
    b.x = 0.25f;
    b.y = 0.75f;
    std::vector<InputEvent> out;
    sdl->translate(a, out);
    sdl->translate(b, out);
    // A copy of the press keeps finger 11, so the release must find the pointer id that was given
    // out when that finger went down.
    Raw upA = a;
    upA.kind = Raw::FingerUp;
    sdl->translate(upA, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[1].x, 192.f);
    EXPECT_FLOAT_EQ(out[1].y, 768.f);
    EXPECT_NE(out[0].pointer, out[1].pointer);
    EXPECT_EQ(out[2].pointer, out[0].pointer);
    // Lifts the second finger only to leave no touch held on the shared platform; its event is not
    // checked.
    Raw upB = b;
    upB.kind = Raw::FingerUp;
    sdl->translate(upB, out);
}

}  // namespace
