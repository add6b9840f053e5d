// The run as a function of one frame, in-process on the no-GL backend: each step() runs exactly
// one frame of the script, inputs and files land between them as in a blocking run, and every
// file goes through the backend's safe write; the design size comes from the view.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_session.h"
#include "pf/backend.h"
#include "pf/pf.h"
#include "scenes/common/globals.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/load_ahead.h"
#include "platform/core/png_codec.h"

namespace fs = std::filesystem;

namespace {

// The no-GL backend as a host that paces its own frames (as the browser does), whose file
// writes are counted and can be made to fail.
struct CountingFiles : pf::backend::Files {
    pf::backend::Files* real = nullptr;
    std::vector<std::string> written;
    bool fail = false;
    bool read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out, std::string& error) override {
        return real->read(path, maxBytes, out, error);
    }
    bool write(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) override {
        written.push_back(fs::path(path).filename().string());
        if (fail) {
            error = "the disk is full";
            return false;
        }
        return real->write(path, bytes, error);
    }
};

CountingFiles files;

class SteppedHost : public GameHost {
public:
    void install() override {
        pf::headless::install();
        files.real = pf::backend::current().files;
        pf::backend::current().files = &files;
    }
    void uninstall() override { pf::headless::uninstall(); }
    bool headless() const override { return true; }
    bool pacesFrames() const override { return true; }
};

// The same, launching in steps as the browser's page does.
class StepLaunchedHost : public SteppedHost {
public:
    bool launchesInSteps() const override { return true; }
};
bool stepLaunched = false;

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quorvel-session-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        files = CountingFiles{};
        stepLaunched = false;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<GameSession> start(const std::string& script, int& status) {
        std::ofstream((dir / "run.script").string()) << script;
        std::vector<std::string> args = {
            "--assets", QUORVEL_APP_ASSETS,           "--save-dir", (dir / "save").string(),  "--seed",     "1",
            "--log",    (dir / "log").string(),       "--trace",    (dir / "trace").string(), "--services", "none",
            "--script", (dir / "run.script").string()};
        return GameSession::start(
            args, "",
            [](const CommandLine&, std::string&) {
                return std::unique_ptr<GameHost>(stepLaunched ? new StepLaunchedHost : new SteppedHost);
            },
            status);
    }
    // step() until it says the run is over; how many times it said a frame ran.
    static int stepsUntilTheEnd(GameSession& run, uint64_t& frames) {
        int n = 0;
        while (run.step()) {
            ++n;
            if (n > 1000) break;
        }
        frames = pf::Director::get().getFrameCount();
        return n;
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

// wait 0.05 (3 frames), tap (2), a screenshot (1), a dump and a background (none), frames 2: eight
// steps, each with one frame, then the end; the two frames in the background leave the game's
// frame count alone.
TEST_F(Session, EachStepRunsOneFrameOfTheScript) {
    int status = -1;
    auto run = start("wait 0.05\ntap 100 100\nscreenshot " + path("shot.png") + "\ndump " + path("d.json") +
                         "\nbackground\nframes 2\n",
                     status);
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(status, 0);
    uint64_t before = pf::Director::get().getFrameCount();
    uint64_t after = 0;
    EXPECT_EQ(stepsUntilTheEnd(*run, after), 8);
    EXPECT_EQ(after - before, 6u);
    EXPECT_FALSE(run->step()) << "over is over";
    EXPECT_EQ(run->finish(), 0);
    EXPECT_EQ(files.written, (std::vector<std::string>{"shot.png", "d.json"}));

    // The screenshot is the view at one pixel per design unit, opaque.
    std::ifstream in(path("shot.png"), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), rgba;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(pf::png::decode(bytes.data(), bytes.size(), rgba, w, h, error)) << error;
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 1024);
    EXPECT_TRUE(fs::exists(path("d.json")));
}

// A host that launches in steps: before the launch, each step makes one more of the recorded
// menu's pictures and runs no frame; the step after the last one launches, and the menu it builds
// reads none of them again; then the script runs as it does after a launch in one go.
TEST_F(Session, ALaunchInStepsMakesTheMenusPicturesOneAStepThenLaunches) {
    stepLaunched = true;
    int status = -1;
    auto run = start("frames 2\n", status);
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(status, 0);
    const std::size_t pictures = pf::detail::LoadAhead::get().firstScenePictures().size();
    ASSERT_GT(pictures, 1u) << "the assets' recording lists the menu's pictures";
    pf::TextureCache& cache = pf::TextureCache::get();
    const uint64_t frames = pf::Director::get().getFrameCount();
    for (std::size_t i = 1; i <= pictures; ++i) {
        ASSERT_TRUE(run->launching());
        ASSERT_TRUE(run->step());
        EXPECT_EQ(cache.loadedCount(), i);
        EXPECT_EQ(pf::Director::get().getRunningScene(), nullptr);
    }
    EXPECT_TRUE(run->launching()) << "the last picture's step does not launch yet";
    const int read = cache.filesRead();
    ASSERT_TRUE(run->step());
    EXPECT_FALSE(run->launching());
    EXPECT_NE(pf::Director::get().getRunningScene(), nullptr);
    EXPECT_EQ(cache.filesRead(), read) << "the menu found its pictures made";
    EXPECT_EQ(pf::Director::get().getFrameCount(), frames) << "no frame ran while launching";
    uint64_t after = 0;
    EXPECT_EQ(stepsUntilTheEnd(*run, after), 2);
    EXPECT_EQ(after - frames, 2u);
    EXPECT_EQ(run->finish(), 0);
}

// A file that cannot be written ends the script there with status 1, naming its line; what
// follows never runs.
TEST_F(Session, AFailedWriteEndsTheRunWithStatusOne) {
    int status = -1;
    auto run = start("frames 1\ndump " + path("d.json") + "\nframes 5\n", status);
    ASSERT_NE(run, nullptr);
    files.fail = true;
    uint64_t frames = 0;
    EXPECT_EQ(stepsUntilTheEnd(*run, frames), 1);
    EXPECT_EQ(run->finish(), 1);
    EXPECT_EQ(files.written, (std::vector<std::string>{"d.json"}));
    EXPECT_FALSE(fs::exists(path("d.json")));
}

// Each run owns the state the scenes hand to each other: what one run left there is not seen by
// the next, and the state that was current before a run is current again, untouched, after it.
TEST_F(Session, EachRunHasAGameStateOfItsOwn) {
    GameState outside;
    CurrentGameState current(outside);
    int status = -1;
    auto first = start("frames 2\n", status);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(&gameState(), &outside);
    EXPECT_TRUE(gameState().isiphone5) << "the launch sets it in the run's state";
    gameState().FullScreen_ad = 7;
    gameState().pass_lips_count = 3;
    uint64_t frames = 0;
    stepsUntilTheEnd(*first, frames);
    EXPECT_EQ(first->finish(), 0);
    first.reset();
    EXPECT_EQ(&gameState(), &outside);
    EXPECT_FALSE(outside.isiphone5);
    EXPECT_EQ(outside.FullScreen_ad, 0);

    auto second = start("frames 1\n", status);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(gameState().FullScreen_ad, 0);
    EXPECT_EQ(gameState().pass_lips_count, 0);
    EXPECT_EQ(second->finish(), 0);
}

// quit ends the script on its line: the frames before it run, those after it do not.
TEST_F(Session, QuitEndsTheStepsWhereItStands) {
    int status = -1;
    auto run = start("frames 2\nquit\nframes 50\n", status);
    ASSERT_NE(run, nullptr);
    uint64_t frames = 0;
    EXPECT_EQ(stepsUntilTheEnd(*run, frames), 2);
    EXPECT_EQ(run->finish(), 0);
}

TEST_F(Session, ABadCommandLineOrScriptStartsNothing) {
    int status = -1;
    EXPECT_EQ(GameSession::start({"--no-such-option"}, "", nullptr, status), nullptr);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(start("frames x\n", status), nullptr);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(GameSession::start({"--help"}, "", nullptr, status), nullptr);
    EXPECT_EQ(status, 0);
}

TEST(HeadlessBackend, WindowAndReadBackFollowTheViewsDesignSize) {
    pf::headless::install();
    auto view = pf::View::create("quorvel");
    view->setDesignResolutionSize(600, 800);
    pf::Director::get().setView(view);
    auto& c = pf::backend::current();
    EXPECT_EQ(c.window->pixelWidth(), 600);
    EXPECT_EQ(c.window->pixelHeight(), 800);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(c.drawing->readPixels(nullptr, rgba, w, h));
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 800);
    pf::Director::get().setView(nullptr);
    EXPECT_EQ(c.window->pixelWidth(), 768) << "no view: the default design size";
    pf::headless::uninstall();
}

}  // namespace
