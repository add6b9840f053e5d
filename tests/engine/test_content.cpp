// Pictures, fonts, asset paths, the renderer's batches and the backend helpers.
#include "platform/backend/headless/headless.h"
#include "pf/backend.h"
#include "pf/renderer.h"
#include "tests/engine/engine_fixture.h"

namespace {

TEST_F(EngineTest, PicturesLoadOnceAndAMissingOneIsLoggedOnce) {
    pf::Sprite* a = pf::Sprite::create("big.png");
    pf::Sprite* b = pf::Sprite::create("big.png");
    EXPECT_EQ(a->getContentSize(), pf::Size(200, 100));
    EXPECT_EQ(a->getTexture(), b->getTexture());
    // The second sprite shares the first one's texture, so only one read is counted.
    EXPECT_EQ(pf::TextureCache::get().filesRead(), 1);
    for (int i = 0; i < 3; ++i) {
        pf::Sprite* m = pf::Sprite::create("nothing_here.png");
        EXPECT_EQ(m->getTexture(), nullptr);
        EXPECT_EQ(m->getContentSize(), pf::Size(0, 0));
    }
    EXPECT_EQ(countLog("missing picture: nothing_here.png"), 1);
    EXPECT_EQ(countTrace("missing picture nothing_here.png"), 1);
    pf::Sprite::create("");  // no picture asked for: nothing to report
    // The total is still the one line for the missing picture, so the empty name added none.
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(EngineTest, BrokenPicturesAreMissingPictures) {
    std::vector<uint8_t> png = pngBytes(8, 8);
    writeFile("truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
    writeFile("text.png", {'h', 'e', 'l', 'l', 'o'});
    writeFile("empty.png", {});
    // The last two names lead out of the assets folder, so they count as missing whatever lies
    // there.
    for (const char* name : {"truncated.png", "text.png", "empty.png", "../outside.png", "/etc/passwd"}) {
        pf::Sprite* s = pf::Sprite::create(name);
        EXPECT_EQ(s->getContentSize(), pf::Size(0, 0)) << name;
        EXPECT_EQ(countLog(std::string("missing picture: ") + name), 1) << name;
    }
    frames(1, true);  // drawing empty sprites is fine
}

TEST_F(EngineTest, ChangingThePictureKeepsTheRest) {
    pf::Layer* layer = runLayerScene();
    pf::Sprite* s = pf::Sprite::create("f1.png");
    layer->addChild(s, 4);
    s->setPosition(50, 60);
    s->setScale(2, 3);
    s->setRotation(15);
    s->setOpacity(100);
    s->setVisible(false);
    s->setAnchorPoint({0, 1});
    // Everything set above differs from its default, so a property that setPicture reset would
    // show. Only the size follows the new picture.
    s->setPicture("big.png");
    EXPECT_EQ(s->getContentSize(), pf::Size(200, 100));
    EXPECT_EQ(s->getPosition(), pf::Vec2(50, 60));
    EXPECT_EQ(s->getScaleX(), 2);
    EXPECT_EQ(s->getScaleY(), 3);
    EXPECT_EQ(s->getRotation(), 15);
    EXPECT_EQ(s->getOpacity(), 100);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->getLocalZOrder(), 4);
    EXPECT_EQ(s->getAnchorPoint(), pf::Vec2(0, 1));
    // A missing picture does not leave the old 200 x 100 behind: the size falls to zero while the
    // node stays in its place.
    s->setPicture("gone.png");
    EXPECT_EQ(s->getContentSize(), pf::Size(0, 0));
    EXPECT_EQ(s->getPosition(), pf::Vec2(50, 60));
}

TEST_F(EngineTest, LabelsTakeTheirRenderedSizeAndAMissingFontIsLoggedOnce) {
    writeFile("fonts/good.ttf", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    writeFile("fonts/broken.ttf", {'n', 'o', 'p', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0});
    pf::Label* l = pf::Label::createWithTTF("Hello", "fonts/good.ttf", 40);
    // The headless backend gives each letter 0.55 of the font size: at 40 that is 22, so five
    // letters make 110 and two make 44.
    EXPECT_EQ(l->getContentSize(), pf::Size(110, 40));
    l->setString("Hi");
    EXPECT_EQ(l->getContentSize(), pf::Size(44, 40));
    for (const char* font : {"fonts/missing.ttf", "fonts/broken.ttf"}) {
        pf::Label* a = pf::Label::createWithTTF("x", font, 20);
        // Creating, changing the text and creating a second label each ask for the font, yet they
        // share one log line per font.
        a->setString("y");
        pf::Label::createWithTTF("z", font, 20);
        EXPECT_EQ(a->getContentSize(), pf::Size(0, 0)) << font;
        EXPECT_EQ(countLog(std::string("missing font: ") + font), 1) << font;
    }
}

TEST_F(EngineTest, AssetPathsStayInsideTheAssetsFolder) {
    struct Row {
        std::string path;
        bool safe;
    };
    // Two dots are refused only as a whole part of the path: "x..y/z.png" and "..a" pass, while
    // "a/.." fails although it would end in the folder itself. The last row gives its length
    // because a plain literal would stop at the zero byte and become the harmless "a".
    const Row rows[] = {
        {"a.png", true},
        {"fonts/Marker Felt.ttf", true},
        {"x..y/z.png", true},
        {"..a", true},
        {"", false},
        {"/abs.png", false},
        {"..", false},
        {"../up.png", false},
        {"a/../../b.png", false},
        {"a/..", false},
        {"a\\b.png", false},
        {std::string("a\0b", 3), false},
    };
    for (const Row& r : rows) EXPECT_EQ(pf::isSafeAssetPath(r.path), r.safe) << r.path;
    writeFile("inside.txt", {'o', 'k'});
    std::vector<uint8_t> out;
    EXPECT_TRUE(pf::readAsset("inside.txt", out));
    EXPECT_EQ(out, (std::vector<uint8_t>{'o', 'k'}));
    EXPECT_FALSE(pf::readAsset("../" + std::string("inside.txt"), out));
}

TEST_F(EngineTest, TheRendererBatchesByTextureAndSkipsInvisibleQuads) {
    pf::Layer* layer = runLayerScene();
    // Only neighbours in drawing order may share a call. The last f1 cannot join the first three,
    // since it has to be drawn over the f2 between them.
    for (const char* pic : {"f1.png", "f1.png", "f1.png", "f2.png", "f1.png"}) layer->addChild(pf::Sprite::create(pic));
    pf::Sprite* clear = pf::Sprite::create("f2.png");
    clear->setOpacity(0);
    layer->addChild(clear);
    // The child's own opacity is full; it is skipped because the parent's zero is multiplied into
    // it on the way down.
    pf::Node* faded = pf::Node::create();
    faded->setOpacity(0);
    faded->addChild(pf::Sprite::create("f2.png"));
    layer->addChild(faded);
    layer->addChild(pf::LayerColor::create(pf::Color4B(0, 0, 0, 0)));  // transparent fill
    // Clears the counts just before the frame, so the numbers below belong to that one frame.
    pf::headless::resetCounters();
    frames(1, true);
    EXPECT_EQ(pf::headless::counters().quads, 5);
    EXPECT_EQ(pf::headless::counters().drawCalls, 3);  // f1 x3, f2, f1
    EXPECT_EQ(pf::headless::counters().presents, 1);
    frames(5);
    EXPECT_EQ(pf::headless::counters().presents, 1) << "no drawing unless asked";
}

// Runs the vertices of all calls together and drops texture and blend, which is enough for a test
// that looks only at corners.
struct Capture : pf::backend::Drawing {
    std::shared_ptr<pf::backend::TextureHandle> loadImage(const uint8_t*, std::size_t) override { return {}; }
    std::shared_ptr<pf::backend::TextureHandle> renderText(const std::vector<uint8_t>&, int, const std::string&,
                                                           pf::Color4B) override {
        return {};
    }
    std::shared_ptr<pf::backend::TextureHandle> createTarget(int, int) override { return {}; }
    void setTarget(pf::backend::TextureHandle*) override {}
    void clear(pf::Color4B) override {}
    void drawQuads(pf::backend::TextureHandle*, const pf::backend::Vertex* v, int n, pf::backend::Blend) override {
        seen.insert(seen.end(), v, v + n * 4);
    }
    bool readPixels(pf::backend::TextureHandle*, std::vector<uint8_t>&, int&, int&) override { return false; }
    void present() override {}
    std::vector<pf::backend::Vertex> seen;
};

TEST_F(EngineTest, ASpriteDrawsOneQuadWithItsFlipsAndOpacity) {
    Capture cap;
    pf::Renderer r(&cap);
    pf::Sprite* s = pf::Sprite::create("f2.png");  // 20 x 20 about its centre
    s->setPosition(100, 100);
    s->setFlippedY(true);
    s->setOpacity(51);
    s->visitWith(r, pf::Affine::identity(), 1.f);
    // Quads wait in the renderer until a flush, so cap.seen may be read only after it.
    r.flush();
    ASSERT_EQ(cap.seen.size(), 4u);
    struct Corner {
        float x, y, u, v;
    };
    // The corners start at the top left and go round clockwise with y pointing up: 100 less and
    // plus half of 20 gives 90 and 110. The flip shows in v, which is 1 at the top where an
    // unflipped sprite has 0. The opacity of 51 arrives unchanged as each vertex's alpha.
    const Corner want[4] = {{90, 110, 0, 1}, {110, 110, 1, 1}, {110, 90, 1, 0}, {90, 90, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(cap.seen[i].x, want[i].x) << i;
        EXPECT_FLOAT_EQ(cap.seen[i].y, want[i].y) << i;
        EXPECT_FLOAT_EQ(cap.seen[i].u, want[i].u) << i;
        EXPECT_FLOAT_EQ(cap.seen[i].v, want[i].v) << i;
        EXPECT_EQ(cap.seen[i].a, 51) << i;
    }
}

TEST(BackendHelpers, GLBlendCodes) {
    using F = pf::backend::BlendFactor;
    const std::pair<int, F> rows[] = {{0, F::Zero},       {1, F::One},
                                      {768, F::SrcColor}, {769, F::OneMinusSrcColor},
                                      {770, F::SrcAlpha}, {771, F::OneMinusSrcAlpha},
                                      {772, F::DstAlpha}, {773, F::OneMinusDstAlpha},
                                      {774, F::DstColor}, {775, F::OneMinusDstColor}};
    for (auto [gl, f] : rows) {
        // For code 0 the expected factor equals this starting value, so there only the returned
        // true tells that the code was known.
        F out = F::Zero;
        EXPECT_TRUE(pf::backend::blendFactorFromGL(gl, out)) << gl;
        EXPECT_EQ(out, f) << gl;
    }
    F out = F::One;
    // 767 and 776 lie just past the two ends of the accepted run 768 to 775, and 2 just past the
    // codes 0 and 1. The last one works out to 870.
    for (int bad : {2, 767, 776, -1, 0x0302 + 100}) EXPECT_FALSE(pf::backend::blendFactorFromGL(bad, out)) << bad;
}

// Every call the renderer makes: its texture, blend and quads.
struct Calls : pf::backend::Drawing {
    struct Call {
        pf::backend::TextureHandle* texture;
        pf::backend::Blend blend;
        std::vector<pf::backend::Vertex> v;
    };
    std::shared_ptr<pf::backend::TextureHandle> loadImage(const uint8_t*, std::size_t) override { return {}; }
    std::shared_ptr<pf::backend::TextureHandle> renderText(const std::vector<uint8_t>&, int, const std::string&,
                                                           pf::Color4B) override {
        return {};
    }
    std::shared_ptr<pf::backend::TextureHandle> createTarget(int, int) override { return {}; }
    void setTarget(pf::backend::TextureHandle*) override {}
    void clear(pf::Color4B) override {}
    void drawQuads(pf::backend::TextureHandle* t, const pf::backend::Vertex* v, int n, pf::backend::Blend b) override {
        // One entry per call keeps the batches apart, so a test can count them as well as read
        // their vertices.
        calls.push_back({t, b, std::vector<pf::backend::Vertex>(v, v + n * 4)});
    }
    bool readPixels(pf::backend::TextureHandle*, std::vector<uint8_t>&, int&, int&) override { return false; }
    void present() override {}
    std::vector<Call> calls;
};

// A 20 x 20 box at (x, y) (its bottom-left) in the view of 768 x 1024.
struct CullCase {
    // Also becomes the test's name through caseName, so it has to be different in every row.
    const char* what;
    float x, y;
    bool drawn;
};
class Culling : public EngineTest, public ::testing::WithParamInterface<CullCase> {};
TEST_P(Culling, QuadsWhollyOffTheViewAreSkipped) {
    Calls cap;
    pf::Renderer r(&cap);
    r.setBounds(pf::Rect(0, 0, 768, 1024));
    pf::backend::TextureHandle tex;
    pf::Affine at = pf::Affine::identity();
    // quad draws a box from 0 to 20 in its own space, so the transform's shift alone decides where
    // its bottom-left corner lands.
    at.tx = GetParam().x;
    at.ty = GetParam().y;
    r.quad(&tex, 20, 20, at, pf::Color4B(255, 255, 255, 255));
    r.flush();
    // A skipped quad is never queued, so the flush has nothing to send and makes no call at all.
    EXPECT_EQ(cap.calls.size(), GetParam().drawn ? 1u : 0u);
    EXPECT_EQ(r.culledCount(), GetParam().drawn ? 0 : 1);
}
// At x = -19 the box spans -19 to 1 and one unit still shows; at -21 it ends at -1. On the right
// the view ends at 768, so 767 shows one unit and 769 none. Boxes that exactly touch an edge are
// not covered here.
INSTANTIATE_TEST_SUITE_P(Edges, Culling,
                         ::testing::Values(CullCase{"inside", 100, 100, true},
                                           CullCase{"one_unit_in_on_the_left", -19, 100, true},
                                           CullCase{"one_unit_out_on_the_left", -21, 100, false},
                                           CullCase{"one_unit_in_at_the_top", 100, 1023, true},
                                           CullCase{"one_unit_out_at_the_top", 100, 1025, false},
                                           CullCase{"one_unit_in_on_the_right", 767, 100, true},
                                           CullCase{"one_unit_out_on_the_right", 769, 100, false},
                                           CullCase{"parked_below", 414, -2000, false},
                                           CullCase{"overlapping_a_corner", -10, -10, true}),
                         caseName<CullCase>);

TEST_F(EngineTest, ARotatedQuadOverTheViewIsDrawnAndNoBoundsSkipNothing) {
    Calls cap;
    pf::Renderer r(&cap);
    r.setBounds(pf::Rect(0, 0, 768, 1024));
    pf::backend::TextureHandle tex;
    // A long thin bar from below-left to above-right of the view: no corner inside, yet it shows.
    pf::Affine m = pf::Affine::identity();
    // A turn of 45 degrees: the bar runs from (-200, -200) to about (1214, 1214) and crosses the
    // view along its diagonal. A test that asked whether some corner lies in the view would
    // wrongly drop it.
    m.a = 0.7071f, m.b = 0.7071f, m.c = -0.7071f, m.d = 0.7071f, m.tx = -200, m.ty = -200;
    r.quad(&tex, 2000, 10, m, pf::Color4B(255, 255, 255, 255));
    // This renderer is never given bounds, so even a quad 5000 below the view has to be sent.
    pf::Renderer open(&cap);
    pf::Affine far = pf::Affine::identity();
    far.ty = -5000;
    open.quad(&tex, 10, 10, far, pf::Color4B(255, 255, 255, 255));
    r.flush();
    open.flush();
    // Both renderers write to the same record, one call each.
    EXPECT_EQ(cap.calls.size(), 2u);
}

TEST_F(EngineTest, PicturesOfOnePageJoinOneCallWithTheirUvInThePage) {
    Calls cap;
    pf::Renderer r(&cap);
    pf::backend::TextureHandle page, a, b, alone;
    a.page = b.page = &page;
    // The four values are the picture's rectangle within the page, as fractions of the page.
    a.u0 = 0.0f, a.v0 = 0.0f, a.u1 = 0.25f, a.v1 = 0.5f;
    b.u0 = 0.5f, b.v0 = 0.5f, b.u1 = 1.0f, b.v1 = 0.75f;
    b.page = &page;
    pf::Color4B white(255, 255, 255, 255);
    r.quad(&a, 10, 10, pf::Affine::identity(), white);
    // The trailing numbers are u and v within the picture, from 0 to 1; the renderer has to map
    // them into the picture's rectangle on the page.
    r.quad(&b, 10, 10, pf::Affine::identity(), white, 0, 0, 1, 1);
    r.quad(&b, 10, 10, pf::Affine::identity(), white, 1, 1, 0, 0);  // flipped both ways
    r.quad(&alone, 10, 10, pf::Affine::identity(), white);
    r.flush();
    ASSERT_EQ(cap.calls.size(), 2u);
    EXPECT_EQ(cap.calls[0].texture, &page);
    ASSERT_EQ(cap.calls[0].v.size(), 12u);
    EXPECT_EQ(cap.calls[1].texture, &alone);
    struct Uv {
        int vertex;
        float u, v;
    };
    // Each quad takes four vertices, so 0, 4 and 8 are first corners and 2, 6 and 10 the ones
    // opposite. For b, u = 0 maps to 0.5 and u = 1 to 1.0. The flipped third quad therefore starts
    // at (1.0, 0.75) and has (0.5, 0.5) opposite, the reverse of the second.
    const Uv want[] = {{0, 0, 0},        {2, 0.25f, 0.5f}, {4, 0.5f, 0.5f},
                       {6, 1.0f, 0.75f}, {8, 1.0f, 0.75f}, {10, 0.5f, 0.5f}};
    for (const Uv& w : want) {
        EXPECT_FLOAT_EQ(cap.calls[0].v[w.vertex].u, w.u) << w.vertex;
        EXPECT_FLOAT_EQ(cap.calls[0].v[w.vertex].v, w.v) << w.vertex;
    }
    // A picture without a page is its own texture and keeps its plain 0 to 1 coordinates.
    EXPECT_FLOAT_EQ(cap.calls[1].v[2].u, 1);
}

TEST_F(EngineTest, OpaquePicturesAtFullOpacityAreDrawnWithoutBlending) {
    struct Row {
        const char* what;
        bool opaque;
        uint8_t alpha;
        pf::backend::Blend asked;
        pf::backend::Blend sent;
    };
    const pf::backend::Blend usual{};
    const pf::backend::Blend additive{pf::backend::BlendFactor::One, pf::backend::BlendFactor::One};
    // Blending may be dropped only if the picture is opaque, the alpha is 255 and the usual blend
    // was asked for. At 254 a little of what lies beneath still shows, and an additive quad needs
    // what lies beneath even when it is opaque, so replacing would change both.
    const Row rows[] = {
        {"opaque, full", true, 255, usual, pf::backend::kReplace},
        {"opaque, faded", true, 254, usual, usual},
        {"opaque, additive", true, 255, additive, additive},
        {"with alpha, full", false, 255, usual, usual},
    };
    for (const Row& row : rows) {
        Calls cap;
        pf::Renderer r(&cap);
        pf::backend::TextureHandle tex;
        tex.opaque = row.opaque;
        r.quad(&tex, 10, 10, pf::Affine::identity(), pf::Color4B(255, 255, 255, row.alpha), 0, 0, 1, 1, row.asked);
        r.flush();
        ASSERT_EQ(cap.calls.size(), 1u) << row.what;
        EXPECT_TRUE(cap.calls[0].blend == row.sent) << row.what;
    }
}

TEST_F(EngineTest, DrawingIntoATargetSkipsWhatLiesOffTheTarget) {
    pf::Layer* layer = runLayerScene();
    pf::RenderTarget* target = pf::RenderTarget::create(100, 100);
    ASSERT_NE(target, nullptr);
    layer->addChild(target);
    pf::Sprite* inTarget = pf::Sprite::create("f2.png");
    inTarget->setPosition(50, 50);
    pf::Sprite* pastTarget = pf::Sprite::create("f2.png");
    pastTarget->setPosition(300, 300);  // in the view, off the 100 x 100 target
    layer->addChild(inTarget);
    layer->addChild(pastTarget);
    pf::Renderer* r = pf::Director::get().getRenderer();
    // The nodes are visited by hand and not through a drawn frame, so the test sets the view's
    // bounds itself.
    r->setBounds(pf::Rect(0, 0, 768, 1024));
    r->resetCounters();
    // Between begin and end the bounds are the target's 100 x 100. The second sprite covers 290 to
    // 310 both ways, which is inside the view but outside these, so it must be culled.
    target->begin();
    inTarget->visit();
    pastTarget->visit();
    target->end();
    EXPECT_EQ(r->quadCount(), 1);
    EXPECT_EQ(r->culledCount(), 1);
    EXPECT_FLOAT_EQ(r->bounds().size.width, 768) << "the view's bounds again after the target";
}

TEST_F(EngineTest, TheCacheKeepsPicturesAcrossSceneChangesAndReadsEachOnce) {
    // No sprite uses the pictures in this test, so nothing in any scene keeps them alive; only the
    // cache can.
    auto change = [] { pf::Director::get().replaceScene(pf::Scene::create()); };
    runLayerScene();
    pf::TextureCache::get().addImage("f1.png");
    pf::TextureCache::get().addImage("f2.png");
    EXPECT_EQ(pf::TextureCache::get().filesRead(), 2);
    for (int i = 0; i < 3; ++i) {
        change();
        // A replaced scene goes in the next frame, so each round really destroys one before the
        // cache is checked.
        frames(1);
    }
    EXPECT_TRUE(pf::TextureCache::get().isCached("f1.png"));
    EXPECT_TRUE(pf::TextureCache::get().isCached("f2.png"));
    EXPECT_NE(pf::TextureCache::get().addImage("f1.png"), nullptr);
    EXPECT_EQ(pf::TextureCache::get().filesRead(), 2) << "held, not read again";
    pf::TextureCache::get().addImage("nothing_here.png");
    change();
    change();
    // The failure has to be remembered across the scene changes too, or this second request would
    // log again.
    pf::TextureCache::get().addImage("nothing_here.png");
    EXPECT_EQ(countLog("missing picture: nothing_here.png"), 1) << "a missing picture is still logged once";
}

}  // namespace
