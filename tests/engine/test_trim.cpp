// Pictures that keep only the box of their pixels: the renderer cuts each quad to that box, with
// its uv mapped into what is stored, and under a blend where transparent black still counts it
// draws the rest of the quad in that colour.
#include <gtest/gtest.h>

#include <vector>

#include "pf/backend.h"
#include "pf/renderer.h"
#include "tests/engine/recording_drawing.h"

namespace {

using pf::backend::Blend;
using pf::backend::BlendFactor;
using pf::backend::TextureHandle;
using pf::backend::Vertex;

using Recording = RecordingDrawing;

// A 100 x 50 picture keeping the box x 20..60, y 10..30 of it, stored in a page at (0.5, 0.25)
// to (0.7, 0.35).
struct Trimmed {
    TextureHandle page;
    TextureHandle picture;
    Trimmed() {
        picture.width = 100;
        picture.height = 50;
        picture.page = &page;
        picture.u0 = 0.5f, picture.v0 = 0.25f, picture.u1 = 0.7f, picture.v1 = 0.35f;
        picture.boxU0 = 0.2f, picture.boxV0 = 0.2f, picture.boxU1 = 0.6f, picture.boxV1 = 0.6f;
    }
};

// The picture drawn at (x, y), 100 x 50 units, with uv u0..u1 across and v0..v1 down.
void draw(pf::Renderer& r, TextureHandle& t, float x, float y, float u0, float v0, float u1, float v1,
          Blend blend = Blend{}) {
    pf::Affine at = pf::Affine::identity();
    at.tx = x, at.ty = y;
    r.quad(&t, 100, 50, at, pf::Color4B(255, 255, 255, 255), u0, v0, u1, v1, blend);
    r.flush();
}

TEST(Trim, QuadsAreCutToTheKeptBoxAndMappedIntoIt) {
    struct Case {
        const char* what;
        float u0, v0, u1, v1;
        // The quad drawn: left, right, bottom, top (y up: v = 0 is the top), and its uv corners.
        float left, right, bottom, top;
        float tlU, tlV, brU, brV;
    } cases[] = {
        {"whole", 0, 0, 1, 1, 20, 60, 20, 40, 0.5f, 0.25f, 0.7f, 0.35f},
        {"flipped across", 1, 0, 0, 1, 40, 80, 20, 40, 0.7f, 0.25f, 0.5f, 0.35f},
        {"flipped down", 0, 1, 1, 0, 20, 60, 10, 30, 0.5f, 0.35f, 0.7f, 0.25f},
        // The right half of the picture: its box part is u 0.5..0.6, 10 units from the left.
        {"a part", 0.5f, 0, 1, 1, 0, 20, 20, 40, 0.65f, 0.25f, 0.7f, 0.35f},
    };
    for (const Case& c : cases) {
        Trimmed t;
        Recording d;
        pf::Renderer r(&d);
        draw(r, t.picture, 0, 0, c.u0, c.v0, c.u1, c.v1);
        ASSERT_EQ(d.calls.size(), 1u) << c.what;
        ASSERT_EQ(d.calls[0].vertices.size(), 4u) << c.what;
        EXPECT_EQ(d.calls[0].texture, &t.page) << c.what;
        const std::vector<Vertex>& v = d.calls[0].vertices;
        // Top-left, top-right, bottom-right, bottom-left.
        EXPECT_NEAR(v[0].x, c.left, 1e-4) << c.what;
        EXPECT_NEAR(v[0].y, c.top, 1e-4) << c.what;
        EXPECT_NEAR(v[2].x, c.right, 1e-4) << c.what;
        EXPECT_NEAR(v[2].y, c.bottom, 1e-4) << c.what;
        EXPECT_NEAR(v[0].u, c.tlU, 1e-5) << c.what;
        EXPECT_NEAR(v[0].v, c.tlV, 1e-5) << c.what;
        EXPECT_NEAR(v[2].u, c.brU, 1e-5) << c.what;
        EXPECT_NEAR(v[2].v, c.brV, 1e-5) << c.what;
        EXPECT_EQ(v[1].x, v[2].x) << c.what;
        EXPECT_EQ(v[3].y, v[2].y) << c.what;
        EXPECT_EQ(v[0].a, 255) << c.what;
    }
}

// A part of the picture that lies wholly in its cut border draws nothing under the usual blend,
// and exactly one quad of colour 0 under a multiplying one.
TEST(Trim, APartOutsideTheBoxDrawsNothingButWhereTransparentBlackCounts) {
    Trimmed t;
    Recording d;
    pf::Renderer r(&d);
    draw(r, t.picture, 0, 0, 0.7f, 0, 1, 1);
    EXPECT_TRUE(d.calls.empty());
    EXPECT_EQ(r.culledCount(), 1);

    const Blend multiply{BlendFactor::DstColor, BlendFactor::Zero};
    draw(r, t.picture, 0, 0, 0.7f, 0, 1, 1, multiply);
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(d.calls[0].texture, nullptr);
    ASSERT_EQ(d.calls[0].vertices.size(), 4u);
    EXPECT_EQ(d.calls[0].vertices[0].a, 0);
    EXPECT_EQ(d.calls[0].vertices[0].x, 0.f);
    EXPECT_EQ(d.calls[0].vertices[2].x, 100.f);
}

// Under a blend that darkens below with transparent black, the whole quad is still covered: the
// box textured, the four bands around it in colour 0, together exactly the quad's area, none
// overlapping.
TEST(Trim, WhereTransparentBlackCountsTheBandsAroundTheBoxCoverTheRest) {
    Trimmed t;
    Recording d;
    pf::Renderer r(&d);
    draw(r, t.picture, 0, 0, 0, 0, 1, 1, Blend{BlendFactor::Zero, BlendFactor::SrcColor});
    float area = 0, boxArea = 0;
    int bands = 0;
    for (const auto& call : d.calls)
        for (std::size_t q = 0; q < call.vertices.size(); q += 4) {
            const Vertex* v = &call.vertices[q];
            float a = (v[2].x - v[0].x) * (v[0].y - v[2].y);
            area += a;
            if (call.texture) {
                boxArea += a;
            } else {
                ++bands;
                EXPECT_EQ(v[0].a, 0);
            }
        }
    EXPECT_EQ(bands, 4);
    EXPECT_NEAR(boxArea, 40.f * 20.f, 1e-3);
    EXPECT_NEAR(area, 100.f * 50.f, 1e-3);
}

// A picture that keeps all of itself is drawn exactly as given (only mapped into its page).
TEST(Trim, AnUntrimmedPictureKeepsItsCornersExactly) {
    Trimmed t;
    t.picture.boxU0 = t.picture.boxV0 = 0;
    t.picture.boxU1 = t.picture.boxV1 = 1;
    Recording d;
    pf::Renderer r(&d);
    pf::Affine at = pf::Affine::identity();
    at.a = 0.37f, at.d = 1.3f, at.tx = 11.1f, at.ty = 7.3f;
    r.quad(&t.picture, 100, 50, at, pf::Color4B(255, 255, 255, 200));
    r.flush();
    ASSERT_EQ(d.calls.size(), 1u);
    const std::vector<Vertex>& v = d.calls[0].vertices;
    pf::Vec2 tl = at.apply({0, 50}), br = at.apply({100, 0});
    EXPECT_EQ(v[0].x, tl.x);
    EXPECT_EQ(v[0].y, tl.y);
    EXPECT_EQ(v[2].x, br.x);
    EXPECT_EQ(v[2].y, br.y);
    EXPECT_EQ(v[0].u, 0.5f);
    EXPECT_EQ(v[2].v, 0.25f + 1.f * (0.35f - 0.25f));
    EXPECT_EQ(v[0].a, 200);
}

}  // namespace
