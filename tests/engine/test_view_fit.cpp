// The view on screens of every shape: the 768 x 1024 area keeps its shape, scaled uniformly and
// centred; what shows grows to the window's shape up to the bleed box (x -192..960,
// y -320..1344), bars beyond. Touches map exactly and do nothing off the area; what is not a
// bleeding node is cut to the area, so a panel parked or sliding just outside it never shows.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pf/backend.h"
#include "pf/renderer.h"
#include "tests/engine/engine_fixture.h"

namespace {

constexpr float kBleedX = 192.f, kBleedY = 320.f;

pf::View bleedingView() {
    pf::View v("test");
    v.setDesignResolutionSize(768, 1024);
    v.setBleed(kBleedX, kBleedY);
    return v;
}

struct ShapeCase {
    const char* what;
    int w, h;
    float scale;
    pf::Rect shown;         // design units
    int left, top, pw, ph;  // where it shows, window pixels
};

class ScreenShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ScreenShapes, TheAreaKeepsItsShapeAndTheViewGrowsToTheBleedBoxAtMost) {
    const ShapeCase& c = GetParam();
    const pf::ViewFit f = bleedingView().fit(c.w, c.h);
    EXPECT_FLOAT_EQ(f.scale, c.scale);
    EXPECT_NEAR(f.shown.getMinX(), c.shown.getMinX(), 0.01f);
    EXPECT_NEAR(f.shown.getMinY(), c.shown.getMinY(), 0.01f);
    EXPECT_NEAR(f.shown.size.width, c.shown.size.width, 0.01f);
    EXPECT_NEAR(f.shown.size.height, c.shown.size.height, 0.01f);
    EXPECT_EQ(f.left, c.left);
    EXPECT_EQ(f.top, c.top);
    EXPECT_EQ(f.width, c.pw);
    EXPECT_EQ(f.height, c.ph);
    // Never stretched: one scale both ways, from the area to its pixels.
    EXPECT_NEAR(static_cast<float>(f.width) / f.shown.size.width, f.scale, 1e-4f * f.scale);
    EXPECT_NEAR(static_cast<float>(f.height) / f.shown.size.height, f.scale, 1e-4f * f.scale);
    // The whole area shows, and nothing past the bleed box.
    EXPECT_LE(f.shown.getMinX(), 0.01f);
    EXPECT_GE(f.shown.getMaxX(), 767.99f);
    EXPECT_LE(f.shown.getMinY(), 0.01f);
    EXPECT_GE(f.shown.getMaxY(), 1023.99f);
    EXPECT_GE(f.shown.getMinX(), -kBleedX - 0.01f);
    EXPECT_LE(f.shown.getMaxX(), 768 + kBleedX + 0.01f);
    EXPECT_GE(f.shown.getMinY(), -kBleedY - 0.01f);
    EXPECT_LE(f.shown.getMaxY(), 1024 + kBleedY + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenShapes,
    ::testing::Values(
        // 3:4 fills the window with the area alone, at any size.
        ShapeCase{"three_by_four", 768, 1024, 1.f, {0, 0, 768, 1024}, 0, 0, 768, 1024},
        ShapeCase{"three_by_four_doubled", 1536, 2048, 2.f, {0, 0, 768, 1024}, 0, 0, 1536, 2048},
        // A 9:19.5 phone in portrait (390 x 844 CSS px): all bleed, no bar.
        ShapeCase{"phone_portrait",
                  390,
                  844,
                  390.f / 768,
                  {0, 512 - 422 * 768.f / 390, 768, 844 * 768.f / 390},
                  0,
                  0,
                  390,
                  844},
        ShapeCase{"phone_portrait_dpr3",
                  1170,
                  2532,
                  1170.f / 768,
                  {0, 512 - 1266 * 768.f / 1170, 768, 2532 * 768.f / 1170},
                  0,
                  0,
                  1170,
                  2532},
        // Taller than the bleed box: bars above and below it.
        ShapeCase{"taller_than_the_box", 360, 900, 360.f / 768, {0, -320, 768, 1664}, 0, 60, 360, 780},
        // 16:9 landscape: the bleed left and right, bars beyond it.
        ShapeCase{"landscape_16_9", 1920, 1080, 1080.f / 1024, {-192, 0, 1152, 1024}, 352, 0, 1215, 1080},
        // A phone in landscape: a strip, the bleed at its sides.
        ShapeCase{"phone_landscape",
                  844,
                  390,
                  390.f / 1024,
                  {384 - 219 * 1024.f / 390, 0, 438 * 1024.f / 390, 1024},
                  203,
                  0,
                  438,
                  390},
        // 1:1: wider than 3:4 but within the box, no bar.
        ShapeCase{"square", 1000, 1000, 1000.f / 1024, {384 - 512, 0, 1024, 1024}, 0, 0, 1000, 1000},
        // A tiny window still shows the whole area, at a few pixels.
        ShapeCase{"tiny", 3, 4, 3.f / 768, {0, 0, 768, 1024}, 0, 0, 3, 4},
        ShapeCase{"one_pixel", 1, 1, 1.f / 1024, {-128, 0, 1024, 1024}, 0, 0, 1, 1}),
    caseName<ShapeCase>);

TEST(ViewFit, AWindowWithNoPixelsShowsNothingAndTakesNoTouch) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 1024}, std::pair{768, 0}, std::pair{-5, 100}}) {
        const pf::ViewFit f = bleedingView().fit(w, h);
        EXPECT_EQ(f.scale, 0.f) << w << "x" << h;
        EXPECT_EQ(f.width * f.height, 0) << w << "x" << h;
        EXPECT_FALSE(f.onArea(0, 0)) << w << "x" << h;
    }
}

TEST(ViewFit, WithoutBleedAWiderOrTallerWindowShowsTheAreaAloneBetweenBars) {
    pf::View v("plain");
    const pf::ViewFit wide = v.fit(1920, 1080), tall = v.fit(390, 844);
    EXPECT_EQ(wide.width, 810);  // 768 * 1080 / 1024
    EXPECT_EQ(wide.left, 555);
    EXPECT_NEAR(wide.shown.size.width, 768, 0.01f);
    EXPECT_EQ(tall.height, 520);  // 1024 * 390 / 768
    EXPECT_EQ(tall.top, 162);
    EXPECT_NEAR(tall.shown.size.height, 1024, 0.01f);
}

// Where the area's corners and centre are drawn, and the way back, on three shapes.
TEST(ViewFit, TheAreasCornersMapBothWaysExactly) {
    struct Row {
        const char* what;
        int w, h;
        pf::Vec2 design, pixel;
    };
    const float s169 = 1080.f / 1024, sPhone = 390.f / 768;
    const float phoneTop = (844 - 1024 * sPhone) / 2;  // where design y 1024 is drawn
    const Row rows[] = {
        {"3:4 top left", 768, 1024, {0, 1024}, {0, 0}},
        {"3:4 bottom right", 768, 1024, {768, 0}, {768, 1024}},
        {"16:9 bottom left", 1920, 1080, {0, 0}, {352 + 192 * s169, 1080}},
        {"16:9 top right", 1920, 1080, {768, 1024}, {352 + 960 * s169, 0}},
        {"16:9 centre", 1920, 1080, {384, 512}, {352 + 576 * s169, 540}},
        {"phone top left", 390, 844, {0, 1024}, {0, phoneTop}},
        {"phone bottom right", 390, 844, {768, 0}, {390, 844 - phoneTop}},
    };
    const pf::View v = bleedingView();
    for (const Row& r : rows) {
        const pf::ViewFit f = v.fit(r.w, r.h);
        const pf::Vec2 px = f.toWindow(r.design);
        EXPECT_NEAR(px.x, r.pixel.x, 0.01f) << r.what;
        EXPECT_NEAR(px.y, r.pixel.y, 0.01f) << r.what;
        const pf::Vec2 back = f.toDesign(r.pixel.x, r.pixel.y);
        EXPECT_NEAR(back.x, r.design.x, 0.01f) << r.what;
        EXPECT_NEAR(back.y, r.design.y, 0.01f) << r.what;
        EXPECT_TRUE(f.onArea(r.pixel.x, r.pixel.y)) << r.what;
    }
}

// ---- touches through the director ------------------------------------------------------------

class ViewTouches : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto v = std::make_shared<pf::View>(bleedingView());
        pf::Director::get().setView(v);
        pf::Layer* l = runLayerScene();
        pf::TouchListener listener;
        listener.onBegan = [this](pf::Touch* t, pf::Event*) {
            seen.push_back("began " + at(t->getLocation()));
            return true;
        };
        listener.onMoved = [this](pf::Touch* t, pf::Event*) { seen.push_back("moved " + at(t->getLocation())); };
        listener.onEnded = [this](pf::Touch* t, pf::Event*) { seen.push_back("ended " + at(t->getLocation())); };
        l->addTouchListener(std::move(listener));
    }
    void TearDown() override {
        pf::Director::get().setView(nullptr);
        EngineTest::TearDown();
    }
    static std::string at(pf::Vec2 p) {
        return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
               std::to_string(static_cast<int>(std::lround(p.y)));
    }
    // One event in the pixels of a 16:9 window (1920 x 1080), then a frame.
    void window(int phase, float px, float py, int id = 0) {
        pf::Director::get().queueWindowTouch(id, px, py, 1920, 1080, phase);
        frames(1);
    }
    std::vector<std::string> seen;
};

TEST_F(ViewTouches, ATouchOnTheAreaLandsAtItsDesignPointAndIsFollowedOverTheBars) {
    const float s = 1080.f / 1024, x0 = 352 + 192 * s;  // window x of design x 0
    window(0, x0 + 100 * s, 1080 - 200 * s);
    window(1, x0 + 767 * s, 1080 - 1 * s);
    window(1, 10, 540);  // out over the bar on the left
    window(2, 10, 540);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,200", "moved 767,1", "moved -516,512", "ended -516,512"}));
}

TEST_F(ViewTouches, ATouchThatBeginsOnABarOrOnTheBleedDoesNothingEvenWhenItMovesOntoTheArea) {
    const float s = 1080.f / 1024, x0 = 352 + 192 * s;
    struct Row {
        const char* what;
        float px, py;
    };
    const Row offArea[] = {
        {"the bar on the left", 100, 540},
        {"the bar on the right", 1900, 540},
        {"the bleed on the left", x0 - 50 * s, 540},
        {"the bleed on the right", x0 + 818 * s, 540},
        {"just left of the area", x0 - 0.5f * s, 540},
    };
    for (const Row& r : offArea) {
        seen.clear();
        window(0, r.px, r.py);
        window(1, x0 + 384 * s, 540);  // into the middle of the area
        window(2, x0 + 384 * s, 540);
        EXPECT_TRUE(seen.empty()) << r.what << ": " << (seen.empty() ? "" : seen.front());
    }
    // The next touch on the area is taken: nothing of the dropped ones is left behind.
    seen.clear();
    window(0, x0 + 0.5f * s, 540);
    window(2, x0 + 0.5f * s, 540);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 1,512", "ended 1,512"}));
}

TEST_F(ViewTouches, TwoFingersOneOnABarOneOnTheAreaAreToldApart) {
    const float s = 1080.f / 1024, x0 = 352 + 192 * s;
    window(0, 50, 540, 1);                       // finger 1 on a bar
    window(0, x0 + 300 * s, 1080 - 600 * s, 2);  // finger 2 on the area
    window(2, 50, 540, 1);
    window(2, x0 + 300 * s, 1080 - 600 * s, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 300,600", "ended 300,600"}));
}

// ---- what is drawn where ---------------------------------------------------------------------

// Every quad the renderer sends, with the clip it was sent under, in a window of a given size.
struct ClipRecorder : pf::backend::Drawing, pf::backend::Window {
    struct Sent {
        bool clipped;
        pf::Rect clip;
        float minX, maxX, minY, maxY;
    };
    int w = 768, h = 1024;
    bool clipOn = false;
    pf::Rect clip;
    std::vector<Sent> sent;
    std::vector<std::string> clips;

    std::shared_ptr<pf::backend::TextureHandle> loadImage(const uint8_t* data, std::size_t size) override {
        return fallback->loadImage(data, size);
    }
    std::shared_ptr<pf::backend::TextureHandle> renderText(const std::vector<uint8_t>& f, int p, const std::string& t,
                                                           pf::Color4B c) override {
        textPoints.push_back(p);
        return fallback->renderText(f, p, t, c);
    }
    std::vector<int> textPoints;
    std::shared_ptr<pf::backend::TextureHandle> createTarget(int, int) override { return {}; }
    void setTarget(pf::backend::TextureHandle*) override {}
    void clear(pf::Color4B) override {}
    void drawQuads(pf::backend::TextureHandle*, const pf::backend::Vertex* v, int n, pf::backend::Blend) override {
        for (int q = 0; q < n; ++q) {
            Sent s{clipOn, clip, 1e9f, -1e9f, 1e9f, -1e9f};
            for (int i = 0; i < 4; ++i) {
                const pf::backend::Vertex& p = v[q * 4 + i];
                s.minX = std::min(s.minX, p.x), s.maxX = std::max(s.maxX, p.x);
                s.minY = std::min(s.minY, p.y), s.maxY = std::max(s.maxY, p.y);
            }
            sent.push_back(s);
        }
    }
    bool readPixels(pf::backend::TextureHandle*, std::vector<uint8_t>&, int&, int&) override { return false; }
    void setClip(bool on, const pf::Rect& r) override {
        clipOn = on;
        clip = r;
        auto n = [](float v) { return std::to_string(std::lround(v)); };
        clips.push_back(on ? "clip " + n(r.getMinX()) + "," + n(r.getMinY()) + " " + n(r.size.width) + "x" +
                                 n(r.size.height)
                           : "no clip");
    }
    void present() override {}
    int pixelWidth() const override { return w; }
    int pixelHeight() const override { return h; }
    void poll(std::vector<pf::backend::InputEvent>&) override {}
    double now() const override { return 0; }
    void sleep(double) override {}
    void setClipboardText(const std::string&) override {}
    pf::backend::Drawing* fallback = nullptr;
};

class ViewCut : public EngineTest {
protected:
    void installBackend() override {
        EngineTest::installBackend();
        auto& c = pf::backend::current();
        rec.fallback = c.drawing;
        saved = c;
        c.drawing = &rec;
        c.window = &rec;
        renderer = std::make_unique<pf::Renderer>(&rec);
        savedRenderer = pf::Director::get().getRenderer();
        pf::Director::get().setRenderer(renderer.get());
    }
    void uninstallBackend() override {
        pf::Director::get().setRenderer(savedRenderer);
        pf::backend::current() = saved;
        EngineTest::uninstallBackend();
    }
    void SetUp() override {
        EngineTest::SetUp();
        pf::Director::get().setView(std::make_shared<pf::View>(bleedingView()));
        writePicture("bleed_bg.png", 1152, 1664);
        writePicture("panel.png", 200, 300);
    }
    void TearDown() override {
        EngineTest::TearDown();
        pf::Director::get().setView(nullptr);
    }
    // A scene of a bleeding background and panels at the given centres, drawn once.
    void drawScene(std::initializer_list<pf::Vec2> panels) {
        pf::Layer* l = runLayerScene();
        pf::Sprite* bg = pf::Sprite::create("bleed_bg.png");
        bg->setPosition(384, 512);
        bg->setBleeds(true);
        l->addChild(bg);
        for (pf::Vec2 at : panels) {
            pf::Sprite* p = pf::Sprite::create("panel.png");
            p->setPosition(at.x, at.y);
            l->addChild(p);
        }
        rec.sent.clear();
        rec.clips.clear();
        frames(1, true);
    }
    ClipRecorder rec;
    pf::backend::Platform saved;
    std::unique_ptr<pf::Renderer> renderer;
    pf::Renderer* savedRenderer = nullptr;
};

TEST_F(ViewCut, OnAPhoneTheBackgroundFillsTheBleedWhileAPanelParkedOrSlidingOutsideTheAreaIsNotDrawn) {
    rec.w = 390;
    rec.h = 844;
    // Parked at x 1500; sliding in from above the area (seen in the bleed if not cut); half in.
    drawScene({{1500, 512}, {384, 1200}, {384, 1024}});
    ASSERT_EQ(rec.sent.size(), 2u);
    // The background first, cut to what shows: the whole 9:19.5 view.
    EXPECT_TRUE(rec.sent[0].clipped);
    EXPECT_NEAR(rec.sent[0].clip.getMinY(), 512 - 422 * 768.f / 390, 0.01f);
    EXPECT_NEAR(rec.sent[0].clip.getMaxY(), 512 + 422 * 768.f / 390, 0.01f);
    EXPECT_LT(rec.sent[0].minY, -300);
    // The half-in panel, cut to the area: its top half never shows in the bleed.
    EXPECT_TRUE(rec.sent[1].clipped);
    EXPECT_NEAR(rec.sent[1].clip.getMinY(), 0, 0.01f);
    EXPECT_NEAR(rec.sent[1].clip.getMaxY(), 1024, 0.01f);
    EXPECT_NEAR(rec.sent[1].clip.getMaxX(), 768, 0.01f);
    EXPECT_GT(rec.sent[1].maxY, 1024);
    EXPECT_EQ(rec.clips.back(), "no clip");
    EXPECT_EQ(renderer->culledCount(), 2);  // the parked panel and the one above the area
}

TEST_F(ViewCut, OnA16By9ScreenWhatSlidesInFromTheRightShowsOnlyOnceItReachesTheArea) {
    rec.w = 1920;
    rec.h = 1080;
    struct Row {
        float x;
        bool drawn;
    };
    // The panel is 200 wide: its left edge at x - 100.
    for (Row r : {Row{1500, false}, Row{900, false}, Row{869, false}, Row{867, true}, Row{600, true}}) {
        drawScene({{r.x, 512}});
        ASSERT_FALSE(rec.sent.empty());
        EXPECT_EQ(rec.sent.size(), r.drawn ? 2u : 1u) << "panel at x " << r.x;
    }
    // The background, cut to what shows: the bleed on either side, not the bars.
    EXPECT_NEAR(rec.sent.front().clip.getMinX(), -192, 0.01f);
    EXPECT_NEAR(rec.sent.front().clip.getMaxX(), 960, 0.01f);
}

TEST_F(ViewCut, On3By4NothingShowsPastTheAreaAndTheCutMatchesTheView) {
    drawScene({{384, 512}});
    ASSERT_EQ(rec.sent.size(), 2u);
    // The area is the whole view: one cut serves the background and the panel.
    EXPECT_EQ(rec.clips, (std::vector<std::string>{"clip 0,0 768x1024", "no clip"}));
    EXPECT_TRUE(rec.sent[0].clipped && rec.sent[1].clipped);
}

// ---- text at the view's pixels ---------------------------------------------------------------

TEST_F(ViewCut, TextIsRasterisedAtTheViewsPixelsAndKeepsItsSizeInDesignUnits) {
    writeFile("fonts/good.ttf", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    pf::Layer* l = runLayerScene();
    pf::Label* label = pf::Label::createWithTTF("Quit Velmora?", "fonts/good.ttf", 40);
    label->setPosition(384, 512);
    l->addChild(label);
    const pf::Size designSize = label->getContentSize();
    struct Row {
        const char* what;
        int w, h;
        int points;  // what the text is rasterised at anew, 0: it is kept
    };
    const Row rows[] = {
        {"a 3:4 window of the design size", 768, 1024, 0},
        {"a phone at DPR 3 (1.52 pixels a unit)", 1170, 2532, 61},
        {"a small window: never below the design size", 390, 844, 40},
        {"a 3:4 window 1 % larger: kept", 776, 1035, 0},
        {"a 16:9 full screen, 1.05 a unit", 1920, 1080, 42},
        {"a 4K 16:9 screen", 3840, 2160, 84},
        {"back to 3:4", 768, 1024, 40},
    };
    for (const Row& r : rows) {
        rec.w = r.w;
        rec.h = r.h;
        rec.textPoints.clear();
        frames(1, true);
        EXPECT_EQ(rec.textPoints, r.points ? std::vector<int>{r.points} : std::vector<int>{}) << r.what;
        rec.textPoints.clear();
        frames(1, true);
        EXPECT_TRUE(rec.textPoints.empty()) << r.what << ": made again on the next frame";
        EXPECT_NEAR(label->getContentSize().width, designSize.width, designSize.width * 0.03f) << r.what;
        EXPECT_NEAR(label->getContentSize().height, designSize.height, 1.f) << r.what;
    }
}

// ---- the stand-in ----------------------------------------------------------------------------

TEST_F(ViewCut, WhileAStandInShowsTheGameWaitsAndItAloneIsDrawnThenTheGameGoesOn) {
    writePicture("turn.png", 600, 400);
    drawScene({{384, 512}});
    pf::Layer* l = dynamic_cast<pf::Layer*>(pf::Director::get().getRunningScene()->getChildren().front());
    ASSERT_NE(l, nullptr);
    int fired = 0;
    l->scheduleOnceKeyed("gate", 0.1f, [&](float) { ++fired; });
    std::vector<std::string> touches;
    pf::TouchListener listener;
    listener.onBegan = [&](pf::Touch*, pf::Event*) {
        touches.push_back("began");
        return true;
    };
    l->addTouchListener(std::move(listener));

    const double t0 = pf::Director::get().getTime();
    pf::Director::get().setStandIn("turn.png");
    rec.sent.clear();
    pf::Director::get().queueTouch(0, {384, 512}, 0);
    frames(30, true);
    EXPECT_DOUBLE_EQ(pf::Director::get().getTime(), t0);  // no game time passed
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(touches.empty());
    ASSERT_EQ(rec.sent.size(), 30u);  // the stand-in alone, once a frame, at its size at the centre
    EXPECT_NEAR(rec.sent[0].minX, 84, 0.01f);
    EXPECT_NEAR(rec.sent[0].maxY, 712, 0.01f);

    pf::Director::get().setStandIn("");
    frames(5);  // 0.083 s: the 0.1 s timer is still pending
    EXPECT_EQ(fired, 0);
    frames(2);  // 0.117 s
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(touches.empty());  // the touch queued while waiting was dropped
}

TEST_F(ViewCut, AStandInLargerThanTheViewIsMadeSmallerToFitWhatShows) {
    writePicture("wide.png", 2000, 500);
    rec.w = 390;
    rec.h = 844;
    drawScene({});
    pf::Director::get().setStandIn("wide.png");
    rec.sent.clear();
    frames(1, true);
    ASSERT_EQ(rec.sent.size(), 1u);
    EXPECT_NEAR(rec.sent[0].minX, 0, 0.01f);
    EXPECT_NEAR(rec.sent[0].maxX, 768, 0.01f);
    EXPECT_NEAR(rec.sent[0].maxY - rec.sent[0].minY, 500 * 768.f / 2000, 0.01f);
}

}  // namespace
