// The launch and the lifecycle in-process, on the no-GL backend: what the platform's calls into
// the application object leave behind, and the creation protocol every scene class follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "scenes/common/globals.h"
#include "scenes/common/scene_frame.h"
#include "pf/pf.h"
#include "platform/backend/headless/headless.h"

namespace {

class Launch : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.installBackend(pf::headless::install, pf::headless::uninstall);
        pf::setAssetsDir(QUORVEL_APP_ASSETS);
        devNull_ = std::fopen("/dev/null", "w");
        runtime.setLogFile(devNull_);
        runtime.setTraceFile(devNull_);
        runtime.setTraceObserver([this](const std::string& line) { trace.push_back(line.substr(line.find(' ') + 1)); });
    }
    void TearDown() override {
        runtime.shutdown();
        pf::Director::get().setView(nullptr);  // the next launch makes its own
        if (devNull_) std::fclose(devNull_);
    }

    // The game's state for one test, current while it lives.
    GameState gameState_;
    CurrentGameState currentGameState_{gameState_};
    pf::Runtime runtime;

    // The platform's order: the app-init hook, the surface attributes, then the launch.
    pf::Application* launch() {
        if (!pf::Application::getInstance()) quorvel_app_init(nullptr);
        pf::Application* app = pf::Application::getInstance();
        app->initContextAttrs();
        EXPECT_TRUE(app->didFinishLaunching());
        return app;
    }

    std::vector<std::string> trace;

private:
    std::FILE* devNull_ = nullptr;
};

TEST_F(Launch, SetsTheViewTheFrameAndTheSoundAndRunsTheMainMenu) {
    // A view the platform made before the launch stays; whatever it was set to is overruled.
    auto before = std::make_shared<pf::View>("platform's own");
    before->setDesignResolutionSize(320, 480);
    pf::Director& d = pf::Director::get();
    d.setView(before);
    d.setDisplayStats(true);
    d.setAnimationInterval(0.5);

    launch();

    pf::ContextAttrs a = pf::View::contextAttrs();
    EXPECT_EQ(std::vector<int>({a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
    EXPECT_EQ(d.getView(), before.get());
    EXPECT_FALSE(d.isDisplayStats());
    EXPECT_EQ(d.getAnimationInterval(), static_cast<double>(1.0f / 60));
    EXPECT_EQ(d.getWinSize().width, 768);
    EXPECT_EQ(d.getWinSize().height, 1024);
    EXPECT_TRUE(gameState().isiphone5);
    ASSERT_NE(d.getRunningScene(), nullptr);
    ASSERT_FALSE(d.getRunningScene()->getChildren().empty());
    EXPECT_STREQ(d.getRunningScene()->getChildren().front()->typeName(), "HelloWorld");

    // The music and both volumes come before the first scene.
    std::vector<std::string> head(trace.begin(), trace.begin() + std::min<std::size_t>(3, trace.size()));
    EXPECT_EQ(head,
              (std::vector<std::string>{"music play zarelle.mp3 loop=1", "music volume 0.10", "effect volume 1.00"}));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "scene HelloWorld"), 1);
}

TEST_F(Launch, WithNoViewMakesOneNamedAfterTheGame) {
    pf::Director::get().setView(nullptr);
    launch();
    ASSERT_NE(pf::Director::get().getView(), nullptr);
    EXPECT_EQ(pf::Director::get().getView()->name(), "quorvel");
}

TEST_F(Launch, TheBackgroundStopsTheFrameLoopAndTheForegroundGoesOn) {
    pf::Application* app = launch();
    pf::Director& d = pf::Director::get();
    d.frame(1.0 / 60, false);
    double t = d.getTime();
    app->didEnterBackground();
    for (int i = 0; i < 30; ++i) d.frame(1.0 / 60, false);
    EXPECT_EQ(d.getTime(), t);
    pf::Scene* scene = d.getRunningScene();
    app->willEnterForeground();
    d.frame(1.0 / 60, false);
    EXPECT_DOUBLE_EQ(d.getTime(), t + 1.0 / 60);
    EXPECT_EQ(d.getRunningScene(), scene) << "the same scene goes on";
}

// ---- the creation protocol ---------------------------------------------------------------------

struct Journal {
    std::vector<std::string> events;
};

template <bool Builds>
class Probe : public SceneFrame {
public:
    static Journal* journal;
    Probe() { journal->events.push_back("construct"); }
    ~Probe() override { journal->events.push_back("destroy"); }
    bool init() override {
        if (!initFrame()) return false;
        journal->events.push_back("build");
        return Builds;
    }
};
template <bool Builds>
Journal* Probe<Builds>::journal = nullptr;

TEST_F(Launch, AFailedBuildYieldsNoLayerAndItsSceneIsEmpty) {
    Journal j;
    Probe<false>::journal = &j;
    EXPECT_EQ(SceneFrame::createLayer<Probe<false>>(), nullptr);
    EXPECT_EQ(j.events, (std::vector<std::string>{"construct", "build", "destroy"}));

    j.events.clear();
    pf::Scene* scene = SceneFrame::createSceneOf<Probe<false>>();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_EQ(j.events, (std::vector<std::string>{"construct", "build", "destroy"}));
    pf::drainAutoreleasePool();
}

TEST_F(Launch, ABuiltLayerBelongsToTheAutoreleasePoolUntilItsSceneTakesIt) {
    Journal j;
    Probe<true>::journal = &j;
    // Nobody takes it: gone at the end of the frame.
    ASSERT_NE(SceneFrame::createLayer<Probe<true>>(), nullptr);
    pf::drainAutoreleasePool();
    EXPECT_EQ(j.events, (std::vector<std::string>{"construct", "build", "destroy"}));

    // Its scene takes it: it lives as long as the scene, which goes the frame after a replacement.
    j.events.clear();
    pf::Director& d = pf::Director::get();
    d.runWithScene(SceneFrame::createSceneOf<Probe<true>>());
    d.frame(1.0 / 60, false);
    EXPECT_EQ(j.events, (std::vector<std::string>{"construct", "build"}));
    d.replaceScene(pf::Scene::create());
    d.frame(1.0 / 60, false);
    EXPECT_EQ(j.events, (std::vector<std::string>{"construct", "build", "destroy"}));
}

}  // namespace
