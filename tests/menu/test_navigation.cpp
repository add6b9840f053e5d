// The scenes go from one to another by class name, through the scene registry.
#include <cmath>

#include "scenes/menu/HelloWorld.h"
#include "scenes/menu/level_screen.h"
#include "scenes/scene_registry.h"
#include "tests/support/game_fixture.h"

namespace {

class Navigation : public GameFixture {};

TEST_F(Navigation, EveryClassNameOpensASceneOfThatClass) {
    ASSERT_EQ(sceneClasses().size(), 7u);
    for (const SceneClass& c : sceneClasses()) {
        start<HelloWorld>();
        goToScene(c.name);
        runFrames(1);
        EXPECT_STREQ(runningClass(), c.name);
    }
}

TEST_F(Navigation, UnknownClassNameIsLoggedAndTheSceneStays) {
    start<HelloWorld>();
    runFrames(1);
    pf::Node* before = runningLayer();
    goToScene("Spa_screen");  // no such class (the names are exact)
    runFrames(1);
    EXPECT_TRUE(logged("no scene class Spa_screen"));
    EXPECT_STREQ(runningClass(), "HelloWorld");
    EXPECT_EQ(runningLayer(), before);
    EXPECT_EQ(findSceneFactory("Spa_screen"), nullptr);
}

// The browser brings a scene's assets in after the start: a change to a scene whose assets have
// not all arrived waits on the running scene with a ring of dots, and is made when they are there.
class WaitingForAssets : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        pf::setSceneAssetsProbe([this](const std::string& scene) { return scene == "HelloWorld" ? 1.f : arrived; });
        pf::setSceneAssetsFailure([this](const std::string&) { return failed; },
                                  [this](const std::string& scene) {
                                      retried.push_back(scene);
                                      failed = false;
                                  });
    }
    void TearDown() override {
        pf::setSceneAssetsProbe(nullptr);
        pf::setSceneAssetsFailure(nullptr, nullptr);
        GameFixture::TearDown();
    }
    // The ring's dots that are lit, or -1 when there is no ring.
    int litDots() const {
        pf::Node* ring = find("scene_wait");
        if (!ring) return -1;
        int lit = 0;
        for (pf::Node* dot : ring->getChildren()) lit += dot->getChildren().back()->getOpacity() == 255 ? 1 : 0;
        return lit;
    }
    float arrived = 0.f;
    bool failed = false;
    std::vector<std::string> retried;
};

TEST_F(WaitingForAssets, TheChangeWaitsWithARingAndIsMadeOnTheFrameTheAssetsAreThere) {
    start<HelloWorld>();
    runFrames(1);
    pf::Node* menu = runningLayer();
    goToScene("spa_screen_playarea", {200.f, 700.f});
    ASSERT_NE(find("scene_wait"), nullptr);
    EXPECT_EQ(drawnCentre(find("scene_wait")).x, 200.f);
    EXPECT_EQ(drawnCentre(find("scene_wait")).y, 700.f);
    EXPECT_EQ(find("scene_wait")->getChildren().size(), 12u);
    EXPECT_EQ(litDots(), 0);
    // Almost all of it: the menu still runs, its ring nearly full.
    arrived = 0.99f;
    runFrames(120);
    EXPECT_EQ(runningLayer(), menu);
    EXPECT_EQ(litDots(), 11);
    arrived = 0.5f;
    runFrames(1);
    EXPECT_EQ(litDots(), 6);
    EXPECT_EQ(countTraced("scene waiting spa_screen_playarea"), 1);
    EXPECT_FALSE(traced("scene ready spa_screen_playarea"));
    // All of it: the spa is built on the next frame, with none of its pictures missing.
    arrived = 1.f;
    runFrames(1);
    EXPECT_TRUE(traced("scene ready spa_screen_playarea"));
    runFrames(1);
    EXPECT_STREQ(runningClass(), "spa_screen_playarea");
    EXPECT_EQ(find("scene_wait"), nullptr);
    for (const std::string& line : logLines) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

// Assets the platform gives up on: the ring goes, the note says so over the level selection,
// which goes on, for four seconds (still there at 3.9, gone at 4.1); asking again has the
// platform try again, with the ring back, and the scene comes when they do.
TEST_F(WaitingForAssets, AssetsThatWouldNotDownloadAreSaidSoAndAskingAgainTriesAgain) {
    start<level_screen>();
    runFrames(1);
    pf::Node* levels = runningLayer();
    goToScene("spa_screen_playarea", {200.f, 700.f});
    arrived = 0.25f;
    runFrames(30);
    ASSERT_NE(find("scene_wait"), nullptr);
    EXPECT_TRUE(find("scene_wait")->isVisible());
    EXPECT_EQ(find("scene_failed"), nullptr);
    failed = true;
    runFrames(1);
    EXPECT_EQ(countTraced("scene failed spa_screen_playarea"), 1);
    EXPECT_FALSE(find("scene_wait")->isVisible());
    ASSERT_NE(find("scene_failed"), nullptr);
    EXPECT_TRUE(find("scene_failed")->isVisible());
    runSeconds(3.9);
    EXPECT_TRUE(find("scene_failed")->isVisible());
    EXPECT_EQ(runningLayer(), levels);
    EXPECT_EQ(countTraced("scene failed spa_screen_playarea"), 1) << "said once";
    runSeconds(0.2);
    EXPECT_FALSE(find("scene_failed")->isVisible());
    EXPECT_TRUE(retried.empty());

    goToScene("spa_screen_playarea", {200.f, 700.f});
    EXPECT_EQ(retried, std::vector<std::string>{"spa_screen_playarea"});
    EXPECT_TRUE(find("scene_wait")->isVisible());
    EXPECT_EQ(countTraced("scene waiting spa_screen_playarea"), 2);
    arrived = 1.f;
    runFrames(2);
    EXPECT_STREQ(runningClass(), "spa_screen_playarea");
    EXPECT_EQ(retried.size(), 1u);
}

// A note still showing goes when another change is asked for and waits.
TEST_F(WaitingForAssets, ANewWaitPutsAwayTheNote) {
    start<HelloWorld>();
    runFrames(1);
    goToScene("level_screen");
    runFrames(1);
    failed = true;
    runFrames(1);
    ASSERT_NE(find("scene_failed"), nullptr);
    EXPECT_TRUE(find("scene_failed")->isVisible());
    goToScene("Makeup_screen_playarea");
    runFrames(1);
    EXPECT_FALSE(find("scene_failed")->isVisible());
    EXPECT_TRUE(find("scene_wait")->isVisible());
}

TEST_F(WaitingForAssets, AChangeAskedWhileWaitingTakesItsPlace) {
    start<HelloWorld>();
    runFrames(1);
    goToScene("spa_screen_playarea");
    runFrames(3);
    goToScene("Makeup_screen_playarea", {500.f, 300.f});
    runFrames(3);
    EXPECT_EQ(drawnCentre(find("scene_wait")).x, 500.f);
    arrived = 1.f;
    runFrames(2);
    EXPECT_STREQ(runningClass(), "Makeup_screen_playarea");
    EXPECT_FALSE(traced("scene ready spa_screen_playarea"));
}

TEST_F(WaitingForAssets, ALevelCardWaitsWithItsRingOnTheCard) {
    start<level_screen>();
    runFrames(1);
    auto* levels = layerOf<level_screen>();
    ASSERT_NE(levels, nullptr);
    tapCentre(levels->makeup_card);
    runSeconds(1.1);
    EXPECT_STREQ(runningClass(), "level_screen");
    ASSERT_NE(find("scene_wait"), nullptr);
    const pf::Vec2 card = drawnCentre(levels->makeup_card), ring = drawnCentre(find("scene_wait"));
    EXPECT_NEAR(ring.x, card.x, 0.5f);
    EXPECT_NEAR(ring.y, card.y, 0.5f);
    arrived = 1.f;
    runFrames(2);
    EXPECT_STREQ(runningClass(), "Makeup_screen_playarea");
}

TEST_F(WaitingForAssets, WhatThePlatformAnswersIsKeptBetweenNothingAndAll) {
    const struct {
        float answer;
        float kept;
    } cases[] = {{-0.5f, 0.f}, {0.f, 0.f}, {0.25f, 0.25f}, {1.f, 1.f}, {3.f, 1.f}, {std::nanf(""), 0.f}};
    for (const auto& c : cases) {
        arrived = c.answer;
        EXPECT_EQ(pf::sceneAssetsArrived("spa_screen_playarea"), c.kept) << c.answer;
    }
    pf::setSceneAssetsProbe(nullptr);
    EXPECT_EQ(pf::sceneAssetsArrived("spa_screen_playarea"), 1.f);
}

}  // namespace
