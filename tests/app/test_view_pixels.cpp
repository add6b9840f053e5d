// The view's rule in real pixels (the SDL backend, offscreen, in a 390 x 844 window: a 9:19.5
// phone's shape): a bleeding background fills the whole window, while a panel parked at x 1500,
// one waiting just above the 3:4 area and the top half of one that straddles its edge are never
// seen in the bleed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pf/backend.h"
#include "pf/pf.h"
#include "platform/backend/sdl/sdl_platform.h"
#include "platform/core/png_codec.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 390, kH = 844;

void writeSolid(const fs::path& file, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4), png;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = 255;
    }
    std::string error;
    ASSERT_TRUE(pf::png::encode(rgba.data(), w, h, false, png, error)) << error;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
}

class PhoneShapedView : public ::testing::Test {
protected:
    void SetUp() override {
        pf::sdl::Options o;
        o.headless = true;
        o.width = kW;
        o.height = kH;
        std::string error;
        sdl = pf::sdl::Platform::create(o, error);
        ASSERT_NE(sdl, nullptr) << error;
        ASSERT_EQ(sdl->window().pixelWidth(), kW);
        ASSERT_EQ(sdl->window().pixelHeight(), kH);
        runtime.installBackend([this] { sdl->install(); }, [this] { sdl->uninstall(); });
        // A folder of this test's own: the tests run side by side.
        dir = fs::temp_directory_path() /
              ("quorvel-view-pixels-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeSolid(dir / "bg.png", 1152, 1664, 0, 200, 0);   // green, the bleed box's size
        writeSolid(dir / "panel.png", 200, 200, 220, 0, 0);  // red
        writeSolid(dir / "edge.png", 200, 200, 0, 0, 220);   // blue
        pf::setAssetsDir(dir.string());
        auto view = pf::View::create("quorvel");
        view->setDesignResolutionSize(768, 1024);
        view->setBleed(192, 320);
        pf::Director::get().setView(view);
    }
    void TearDown() override {
        runtime.shutdown();
        pf::Director::get().setView(nullptr);
        fs::remove_all(dir);
    }
    pf::Sprite* add(pf::Node* to, const char* picture, float x, float y) {
        pf::Sprite* s = pf::Sprite::create(picture);
        s->setPosition(x, y);
        to->addChild(s);
        return s;
    }
    // The colour at a design point, read back from the window.
    std::vector<int> at(const std::vector<uint8_t>& px, float x, float y) const {
        const pf::Vec2 p = pf::Director::get().fitView(kW, kH).toWindow({x, y});
        const std::size_t i = (static_cast<std::size_t>(p.y) * kW + static_cast<std::size_t>(p.x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    std::unique_ptr<pf::sdl::Platform> sdl;
    pf::Runtime runtime;
    fs::path dir;
};

TEST_F(PhoneShapedView, TheBackgroundFillsTheBleedAndWhatWaitsOutsideTheAreaIsNeverSeen) {
    pf::Scene* scene = pf::Scene::create();
    pf::Layer* layer = pf::Layer::create();
    scene->addChild(layer);
    add(layer, "bg.png", 384, 512)->setBleeds(true);
    add(layer, "panel.png", 1500, 512);  // parked
    add(layer, "panel.png", 384, 1200);  // waiting above the area, inside the bleed
    add(layer, "edge.png", 600, 1024);   // half in, half out
    pf::Director::get().runWithScene(scene);
    pf::Director::get().frame(1.0 / 60, true);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(sdl->drawing().readPixels(nullptr, px, w, h));
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    const std::vector<int> green{0, 200, 0}, red{220, 0, 0}, blue{0, 0, 220};
    struct Row {
        const char* what;
        float x, y;
        std::vector<int> want;
    };
    const Row rows[] = {
        {"the bleed at the top of the phone", 384, 1335, green},
        {"the bleed at its bottom", 384, -310, green},
        {"where the panel waits above the area", 384, 1200, green},
        {"the panel's lower edge, still outside", 384, 1105, green},
        {"the straddling panel's half outside", 600, 1060, green},
        {"its half inside", 600, 1000, blue},
        {"the area's own background", 100, 500, green},
    };
    for (const Row& r : rows) EXPECT_EQ(at(px, r.x, r.y), r.want) << r.what;
    // Nowhere in the window is the parked or the waiting panel's red.
    int reds = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) reds += px[i] > 150 && px[i + 1] < 50 && px[i + 2] < 50;
    EXPECT_EQ(reds, 0);
}

TEST_F(PhoneShapedView, WithoutTheBleedFlagTheBackgroundTooStopsAtTheArea) {
    pf::Scene* scene = pf::Scene::create();
    pf::Layer* layer = pf::Layer::create();
    scene->addChild(layer);
    add(layer, "bg.png", 384, 512);
    pf::Director::get().runWithScene(scene);
    pf::Director::get().frame(1.0 / 60, true);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(sdl->drawing().readPixels(nullptr, px, w, h));
    EXPECT_EQ(at(px, 384, 1030), (std::vector<int>{0, 0, 0}));    // just above the area: black
    EXPECT_EQ(at(px, 384, 1018), (std::vector<int>{0, 200, 0}));  // just inside it
    EXPECT_EQ(at(px, 384, -8), (std::vector<int>{0, 0, 0}));
}

}  // namespace
