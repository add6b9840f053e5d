// The engine's one shutdown: what goes, in which order, and that only what a runtime set up is
// taken back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pf/backend.h"
#include "pf/pf.h"
#include "platform/backend/headless/headless.h"
#include "tests/engine/engine_fixture.h"

namespace {

// A node that writes into a journal when it leaves the running scene.
struct Leaving : pf::Node {
    // Borrowed, not owned. It must be set before the node leaves a running scene, as onExit uses
    // it unchecked, and the vector must outlive the node.
    std::vector<std::string>* journal = nullptr;
    void onExit() override {
        // The backend is looked at in the moment of leaving, so the entry itself proves whether
        // the scene went before or after the uninstall.
        journal->push_back(std::string("scene exit, backend ") + (pf::backend::current().drawing ? "in" : "gone"));
        pf::Node::onExit();
    }
};

// Makes the fixture's picture maker callable from plain TEST bodies, which do not derive from the
// fixture. It is used through its static member alone, with no object made.
struct Png : EngineTest {
    using EngineTest::pngBytes;
};

// Services whose every lookup succeeds.
struct FindsAll : pf::JavaBridge {
    // The names asked for are ignored and the method handed out is an empty one, so a true result
    // says only that this bridge is the one in place.
    bool getStaticMethodInfo(pf::JavaMethod& out, const char*, const char*, const char*) override {
        out = pf::JavaMethod{};
        return true;
    }
    void callStaticVoidMethod(const pf::JavaMethod&) override {}
    void callStaticVoidMethod(const pf::JavaMethod&, int64_t) override {}
    void deleteLocalRef(const pf::JavaMethod&) override {}
};

// Tells whether FindsAll is installed: the lookup names nothing real, so it is expected to fail
// once the runtime has taken the bridge back.
bool bridgeFinds() {
    pf::JavaMethod m;
    return pf::javaBridge().getStaticMethodInfo(m, "a/B", "c", "()V");
}

std::FILE* devNull() {
    // Opened on the first call and kept for the whole process, so every runtime here logs to the
    // same stream.
    static std::FILE* f = std::fopen("/dev/null", "w");
    return f;
}

// The folder is emptied first, so files left by an interrupted run cannot change a result. The
// path is fixed by the name, so tests need names of their own.
std::string scratch(const char* name) {
    std::string dir = (std::filesystem::temp_directory_path() / (std::string("quorvel-runtime-") + name)).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(Runtime, ShutdownTakesTheScenesTexturesAndSoundsBeforeTheBackendThenTheServicesAndTheLog) {
    std::string dir = scratch("order");
    // Declared before the runtime and so destroyed after it: its callbacks write here, and a
    // failed ASSERT leaves the shutdown to the destructor.
    std::vector<std::string> journal, heard;
    pf::Runtime runtime;
    runtime.setLogFile(devNull());
    runtime.setLogObserver([&](const std::string& line) { heard.push_back(line); });
    runtime.setJavaBridge(std::make_unique<FindsAll>());
    runtime.installBackend(pf::headless::install, [&] {
        // What is still there when the backend goes.
        pf::log("uninstalling");
        // Taken before the real uninstall below. The volume is cut to four characters: 0.25 set
        // later would read "0.25", while a player already reset gives "1.000000" and so "1.00".
        journal.push_back("uninstall: scene " +
                          std::string(pf::Director::get().getRunningScene() ? "running" : "gone") + ", " +
                          std::to_string(pf::TextureCache::get().size()) + " pictures, music volume " +
                          std::to_string(pf::AudioPlayer::get().getBackgroundMusicVolume()).substr(0, 4) +
                          ", services " + (bridgeFinds() ? "in" : "gone"));
        pf::headless::uninstall();
    });
    pf::setAssetsDir(dir);
    {
        std::vector<uint8_t> png = Png::pngBytes(4, 4);
        std::FILE* f = std::fopen((dir + "/dot.png").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }

    pf::Scene* scene = pf::Scene::create();
    auto* leaving = new Leaving();
    leaving->journal = &journal;
    leaving->autorelease();
    scene->addChild(leaving);
    scene->addChild(pf::Sprite::create("dot.png"));
    pf::Director::get().runWithScene(scene);
    // Moves the frame count off 0, without which the check for a restarted clock at the end would
    // prove nothing.
    pf::Director::get().frame(1.0 / 60, false);
    pf::AudioPlayer::get().setBackgroundMusicVolume(0.25f);
    // The picture and the services must be there beforehand, or finding them gone later would say
    // nothing about the shutdown.
    ASSERT_EQ(pf::TextureCache::get().size(), 1u);
    ASSERT_TRUE(bridgeFinds());

    runtime.shutdown();
    // Comparing the whole journal checks the order and also that the scene left once and the
    // backend was uninstalled once.
    EXPECT_EQ(journal, (std::vector<std::string>{"scene exit, backend in",
                                                 "uninstall: scene gone, 0 pictures, music volume 1.00, services in"}));
    EXPECT_NE(std::find(heard.begin(), heard.end(), "uninstalling"), heard.end()) << "the log is heard to the end";
    EXPECT_EQ(pf::backend::current().drawing, nullptr);
    EXPECT_FALSE(bridgeFinds());
    size_t before = heard.size();
    pf::log("after the shutdown");
    EXPECT_EQ(heard.size(), before) << "the observer is dropped last";

    EXPECT_EQ(pf::Director::get().getFrameCount(), 0u) << "the frame clock starts again";
    std::filesystem::remove_all(dir);
}

TEST(Runtime, TakesBackOnlyWhatItSetUp) {
    // An outer host's log observer and services stay when an inner runtime (a game run inside a
    // test) set neither.
    std::vector<std::string> heard;
    pf::Runtime outer;
    outer.setLogFile(devNull());
    outer.setLogObserver([&](const std::string& line) { heard.push_back(line); });
    outer.setJavaBridge(std::make_unique<FindsAll>());
    {
        pf::Runtime inner;
        // Only a backend is installed here. The log observer and the bridge remain the outer
        // runtime's, and its own shutdown below does take the bridge back.
        inner.installBackend(pf::headless::install, pf::headless::uninstall);
        inner.shutdown();
    }
    pf::log("still heard");
    EXPECT_EQ(heard.back(), "still heard");
    EXPECT_TRUE(bridgeFinds());
    outer.shutdown();
    EXPECT_FALSE(bridgeFinds());
}

TEST(Runtime, ShutsDownOnceWhetherCalledTwiceOrLeftToItsEnd) {
    // Lives outside both blocks, so it can still be read after each runtime's destructor has run.
    int uninstalls = 0;
    {
        pf::Runtime runtime;
        runtime.installBackend(pf::headless::install, [&] {
            ++uninstalls;
            pf::headless::uninstall();
        });
        EXPECT_FALSE(runtime.isShutDown());
        runtime.shutdown();
        runtime.shutdown();
        EXPECT_TRUE(runtime.isShutDown());
        EXPECT_EQ(uninstalls, 1);
    }
    EXPECT_EQ(uninstalls, 1);
    {
        pf::Runtime runtime;
        runtime.installBackend(pf::headless::install, [&] {
            ++uninstalls;
            pf::headless::uninstall();
        });
        // No shutdown call follows: the destructor alone must bring the count from 1 to 2 and also
        // take this running scene.
        pf::Director::get().runWithScene(pf::Scene::create());
    }
    EXPECT_EQ(uninstalls, 2) << "going out of scope is a shutdown";
    EXPECT_EQ(pf::Director::get().getRunningScene(), nullptr);
    EXPECT_EQ(pf::backend::current().drawing, nullptr);
}

}  // namespace

namespace {

// What one state has logged and holds: a refused file and a missing font are told once a state.
struct StateSeen {
    std::vector<std::string> heard;
    void listen(pf::Runtime& runtime) {
        runtime.setLogFile(devNull());
        // The observer holds this object's address, so the object must stay in place and outlive
        // the runtime it listens to.
        runtime.setLogObserver([this](const std::string& line) { heard.push_back(line); });
    }
    void askRefusedAndMissing() {
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(pf::readAsset("folder.png", bytes));
        pf::Label::createWithTTF("hi", "nofont.ttf", 12);
    }
    int told(const std::string& prefix) const {
        // Searching backwards from position 0 can match only at the start of a line, so whatever
        // follows the prefix, such as the reason for a refusal, does not matter.
        return static_cast<int>(
            std::count_if(heard.begin(), heard.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
};

TEST(Runtime, EachRunStartsFromAStateOfItsOwnAndOneMadeInsideAnotherSharesIt) {
    const std::string dir = scratch("own-state");
    std::filesystem::create_directories(dir + "/folder.png");  // refused: not a regular file
    StateSeen first, second;
    {
        pf::Runtime runtime;
        runtime.installBackend(pf::headless::install, pf::headless::uninstall);
        first.listen(runtime);
        pf::setAssetsDir(dir);
        first.askRefusedAndMissing();
        first.askRefusedAndMissing();
        pf::Director::get().runWithScene(pf::Scene::create());
        // Three frames give the inner runtime a count to see; a state of its own would show 0.
        for (int i = 0; i < 3; ++i) pf::Director::get().frame(1.0 / 60.0, false);
        {
            pf::Runtime inner;  // a game run inside a test
            EXPECT_EQ(pf::assetsDir(), dir) << "the inner runtime sees what the outer one set";
            EXPECT_EQ(pf::Director::get().getFrameCount(), 3u);
            first.askRefusedAndMissing();
        }
        // Asked three times, twice by the outer run and once inside the inner one, yet told once,
        // since both share one state.
        EXPECT_EQ(first.told("asset folder.png refused: "), 1);
        EXPECT_EQ(first.told("missing font: nofont.ttf"), 1);
        EXPECT_EQ(pf::assetsDir(), dir) << "the inner runtime's end leaves the outer one's state";
    }
    {
        pf::Runtime runtime;
        runtime.installBackend(pf::headless::install, pf::headless::uninstall);
        // Must come before setAssetsDir below, which would hide a folder carried over from the
        // first run.
        EXPECT_EQ(pf::assetsDir(), "assets") << "a new run does not inherit the last one's folders";
        EXPECT_EQ(pf::Director::get().getRunningScene(), nullptr);
        second.listen(runtime);
        pf::setAssetsDir(dir);
        second.askRefusedAndMissing();
        EXPECT_EQ(second.told("asset folder.png refused: "), 1) << "what was told belongs to the run";
        EXPECT_EQ(second.told("missing font: nofont.ttf"), 1);
    }
    std::filesystem::remove_all(dir);
}

TEST(Runtime, ANodeFromOutsideTheRunLeavesWithoutStoppingTheRunsOwnActions) {
    // Made before the runtime: its place is in the list of the program's own state.
    pf::Node* stranger = pf::Node::create();
    // Keeps the node alive through the whole run; the release at the end of the test pairs with
    // it.
    stranger->retain();
    // Ten seconds long, so it is still under way when it is stopped about no time later.
    stranger->runAction(pf::moveBy(10, {100, 0}));
    {
        pf::Runtime runtime;
        runtime.installBackend(pf::headless::install, pf::headless::uninstall);
        pf::Scene* scene = pf::Scene::create();
        pf::Node* mover = pf::Node::create();
        scene->addChild(mover);
        pf::Director::get().runWithScene(scene);
        mover->runAction(pf::moveBy(1, {60, 0}));  // the first in the run's list, as the stranger in its
        // Both actions are first in their own lists, so a stop that went by place in the current
        // run's list would hit the mover instead.
        stranger->stopAllActions();
        // 31 frames of 1/60 s at 60 units a second come to 31 units, or 30 if the first frame only
        // starts the action. The tolerance of 1.5 takes both, while a stopped mover would stay at
        // 0.
        for (int i = 0; i < 31; ++i) pf::Director::get().frame(1.0 / 60.0, false);
        EXPECT_NEAR(mover->getPosition().x, 30, 1.5) << "the run's own action went on";
    }
    stranger->release();
}

}  // namespace
