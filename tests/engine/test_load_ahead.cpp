// Loading ahead: what each scene asks for is learned and recorded, the recorded file is read (and
// refused when it is not one), the pictures of the scenes that may follow are decoded on workers,
// and those of the only scene that can follow become textures a few a frame in their order.
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "pf/audio.h"
#include "pf/backend.h"
#include "platform/core/load_ahead.h"
#include "platform/core/picture_loader.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/recording_drawing.h"

namespace {

using pf::detail::LoadAhead;
using pf::detail::PictureLoader;

// A drawing that decodes ahead: "decoding" reads the PNG's size; every decode and upload counted.
struct AheadDrawing : RecordingDrawing {
    struct Decoded : pf::backend::DecodedPicture {
        std::string tag;
    };
    std::shared_ptr<pf::backend::TextureHandle> loadImage(const uint8_t* data, std::size_t size) override {
        auto d = decodePicture(data, size);
        return d ? upload(*d) : nullptr;
    }
    bool decodesAhead() const override { return true; }
    std::shared_ptr<pf::backend::DecodedPicture> decodePicture(const uint8_t* data, std::size_t size) override {
        ++decodes;
        if (size < 24 || data[1] != 'P') return nullptr;
        auto d = std::make_shared<Decoded>();
        d->width = (data[18] << 8) | data[19];
        d->height = (data[22] << 8) | data[23];
        d->bytes = static_cast<std::size_t>(d->width) * d->height * 4;
        return d;
    }
    std::shared_ptr<pf::backend::TextureHandle> upload(pf::backend::DecodedPicture& p) override {
        auto t = std::make_shared<pf::backend::TextureHandle>();
        t->width = p.width;
        t->height = p.height;
        std::lock_guard<std::mutex> lock(mutex);
        uploads.push_back({p.width, p.height});
        return t;
    }
    std::atomic<int> decodes{0};
    std::mutex mutex;
    std::vector<std::pair<int, int>> uploads;  // sizes, in upload order
};

// A scene whose trace name is its own.
struct Root : pf::Layer {
    const char* name = "";
    const char* typeName() const override { return name; }
};

class LoadAheadTest : public EngineTest {
protected:
    void SetUp() override {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        GTEST_SKIP() << "this build has no threads to decode ahead with";
#endif
        EngineTest::SetUp();
        for (int i = 1; i <= 6; ++i) writePicture("p" + std::to_string(i) + ".png", 10 + i, 20);
        pf::TextureCache::get().clear();
        before = pf::backend::current().drawing;
        pf::backend::current().drawing = &drawing;
    }
    void TearDown() override {
        if (IsSkipped()) return;
        EngineTest::TearDown();
    }
    // The runtime's shutdown stops the workers before the drawing goes.
    void uninstallBackend() override {
        pf::backend::current().drawing = before;
        EngineTest::uninstallBackend();
    }
    // Builds a scene named `name` asking for these pictures, and runs it.
    void enter(const char* name, const std::vector<std::string>& pictures) {
        pf::Scene* s = pf::Scene::create();
        auto* root = new Root();
        root->init();
        root->name = name;
        root->autorelease();
        s->addChild(root);
        for (const std::string& p : pictures) root->addChild(pf::Sprite::create(p));
        auto& d = pf::Director::get();
        if (d.getRunningScene())
            d.replaceScene(s);
        else
            d.runWithScene(s);
    }
    void writeList(const std::string& text) {
        writeFile(LoadAhead::kFile, std::vector<uint8_t>(text.begin(), text.end()));
    }

    AheadDrawing drawing;
    pf::backend::Drawing* before = nullptr;
};

TEST_F(LoadAheadTest, WhatEachSceneAsksForAndWhatFollowsIsLearnedAndRecorded) {
    enter("menu", {"p1.png"});
    enter("game", {"p2.png", "p3.png", "p2.png"});
    enter("menu", {"p1.png"});
    LoadAhead& l = LoadAhead::get();
    EXPECT_EQ(l.picturesOf("game"), (std::vector<std::string>{"p2.png", "p3.png"}));
    EXPECT_EQ(l.after("menu"), std::vector<std::string>{"game"});
    EXPECT_EQ(l.after("game"), std::vector<std::string>{"menu"});
    std::string recorded = l.record();
    EXPECT_NE(recorded.find("start\tmenu\n"), std::string::npos);
    EXPECT_NE(recorded.find("scene\tgame\npicture\tp2.png\npicture\tp3.png\n"), std::string::npos);
    EXPECT_NE(recorded.find("after\tmenu\tgame\n"), std::string::npos);

    // Read back by a new run, it is what that run starts from.
    pf::Director::get().reset();
    pf::TextureCache::get().clear();
    writeList(recorded);
    pf::TextureCache::get().addImage("p1.png");
    EXPECT_EQ(l.picturesOf("game"), (std::vector<std::string>{"p2.png", "p3.png"}));
    EXPECT_EQ(l.after("menu"), std::vector<std::string>{"game"});
}

// A sound device that decodes ahead; a "sound" file holds its own name, which decoding keeps.
struct AheadSound : pf::backend::Audio {
    bool playMusic(const std::vector<uint8_t>&, bool) override { return false; }
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    int loadEffect(const std::vector<uint8_t>& file) override {
        std::lock_guard<std::mutex> lock(mutex);
        decoded.emplace_back(file.begin(), file.end());
        return 1;
    }
    bool decodesAhead() const override { return true; }
    std::shared_ptr<pf::backend::DecodedSound> decodeEffect(const std::vector<uint8_t>& file) override {
        loadEffect(file);
        return std::make_shared<pf::backend::DecodedSound>();
    }
    int addEffect(pf::backend::DecodedSound&) override { return 1; }
    void playEffect(int, bool) override {}
    void setEffectVolume(float) override {}
    void stopAllEffects() override {}
    std::vector<std::string> names() {
        std::lock_guard<std::mutex> lock(mutex);
        return decoded;
    }
    std::mutex mutex;
    std::vector<std::string> decoded;
};

TEST_F(LoadAheadTest, EffectsEachScenePlaysAreLearnedAndDecodedAheadWhenItOrOneBeforeItStarts) {
    for (const char* name : {"a.wav", "b.wav"}) writeFile(name, std::vector<uint8_t>(name, name + 5));
    AheadSound sound;
    pf::AudioPlayer& audio = pf::AudioPlayer::get();
    audio.setBackend(&sound);
    enter("menu", {"p1.png"});
    audio.playEffect("a.wav");
    enter("game", {"p2.png"});
    audio.playEffect("b.wav");
    audio.playEffect("a.wav");
    enter("menu", {"p1.png"});
    LoadAhead& l = LoadAhead::get();
    EXPECT_EQ(l.effectsOf("menu"), std::vector<std::string>{"a.wav"});
    EXPECT_EQ(l.effectsOf("game"), (std::vector<std::string>{"b.wav", "a.wav"}));
    std::string recorded = l.record();
    EXPECT_NE(recorded.find("scene\tgame\npicture\tp2.png\neffect\tb.wav\neffect\ta.wav\n"), std::string::npos);

    // A new run from the recorded file: as the menu starts, its effects and then the game's are
    // decoded on the worker, each once, before anything is played.
    pf::Director::get().reset();
    pf::TextureCache::get().clear();
    audio.reset();
    sound.decoded.clear();
    writeList(recorded);
    enter("menu", {"p1.png"});
    for (int i = 0; i < 5000 && sound.names().size() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(sound.names(), (std::vector<std::string>{"a.wav", "b.wav"}));
    audio.playEffect("a.wav");
    enter("game", {"p2.png"});
    audio.playEffect("b.wav");
    EXPECT_EQ(sound.names().size(), 2u) << "played from what was decoded ahead";
    audio.setBackend(nullptr);
    audio.reset();
}

TEST_F(LoadAheadTest, TheOnlySceneThatCanFollowHasItsPicturesMadeAFewAFrameInOrder) {
    writeList(
        "start\tmenu\nscene\tmenu\npicture\tp1.png\nscene\tgame\npicture\tp2.png\npicture\tp3.png\n"
        "picture\tp4.png\npicture\tp5.png\npicture\tp6.png\nafter\tmenu\tgame\n");
    enter("menu", {"p1.png"});
    pf::TextureCache& cache = pf::TextureCache::get();
    EXPECT_EQ(LoadAhead::get().uploadQueue().size(), 5u);
    frames(1);
    EXPECT_TRUE(cache.isCached("p4.png"));
    EXPECT_FALSE(cache.isCached("p5.png")) << LoadAhead::kSlicePictures << " a frame";
    frames(1);
    EXPECT_TRUE(cache.isCached("p6.png"));
    {
        std::lock_guard<std::mutex> lock(drawing.mutex);
        std::vector<std::pair<int, int>> order = {{11, 20}, {12, 20}, {13, 20}, {14, 20}, {15, 20}, {16, 20}};
        EXPECT_EQ(drawing.uploads, order) << "in the order the scene will ask for them";
    }
    int decodes = drawing.decodes;
    int read = cache.filesRead();
    enter("game", {"p2.png", "p3.png", "p4.png", "p5.png", "p6.png"});
    EXPECT_EQ(drawing.decodes.load(), decodes) << "the scene finds them all made";
    EXPECT_EQ(cache.filesRead(), read);
}

TEST_F(LoadAheadTest, ScenesThatMayFollowAreMadeAheadFewestFirstAndWhatDidNotComeGoes) {
    writeList(
        "scene\tmenu\npicture\tp1.png\nscene\ta\npicture\tp2.png\npicture\tp3.png\npicture\tp4.png\n"
        "scene\tb\npicture\tp5.png\nafter\tmenu\ta\tb\n");
    enter("menu", {"p1.png"});
    EXPECT_EQ(LoadAhead::get().uploadQueue(), (std::vector<std::string>{"p5.png", "p2.png", "p3.png", "p4.png"}))
        << "b has the least to load";
    pf::TextureCache& cache = pf::TextureCache::get();
    frames(1);
    EXPECT_TRUE(cache.isCached("p3.png"));
    EXPECT_FALSE(cache.isCached("p4.png")) << LoadAhead::kSlicePictures << " a frame";
    frames(1);
    EXPECT_TRUE(cache.isCached("p4.png"));
    int decodes = drawing.decodes;
    enter("a", {"p2.png", "p3.png", "p4.png"});
    EXPECT_EQ(drawing.decodes.load(), decodes) << "made already";
    EXPECT_TRUE(cache.isCached("p3.png"));
    EXPECT_FALSE(cache.isCached("p5.png")) << "made for b, which did not come";
}

// The frame whose timer builds and starts a scene makes none of what comes after it ahead; the
// next frame makes a slice.
TEST_F(LoadAheadTest, NoSliceIsMadeOnTheFrameThatStartedAScene) {
    writeList("scene\tmenu\npicture\tp1.png\nscene\tgame\npicture\tp2.png\nafter\tmenu\tgame\n");
    enter("intro", {});
    pf::Node* root = pf::Director::get().getRunningScene()->getChildren().front();
    root->scheduleOnceKeyed("go", 0.f, [this](float) { enter("menu", {"p1.png"}); });
    pf::TextureCache& cache = pf::TextureCache::get();
    for (int i = 0; i < 5 && LoadAhead::get().uploadQueue().empty(); ++i) frames(1);
    ASSERT_EQ(LoadAhead::get().uploadQueue(), std::vector<std::string>{"p2.png"}) << "the menu started";
    EXPECT_FALSE(cache.isCached("p2.png"));
    frames(1);
    EXPECT_TRUE(cache.isCached("p2.png"));
}

// The menu's picture, unused for two scene changes, goes as the game starts; the menu can come
// next, so it is made again ahead and the menu finds it.
TEST_F(LoadAheadTest, APictureLetGoAtAChangeIsMadeAheadAgainWhenItsSceneMayCome) {
    writeList("scene\tmenu\npicture\tp1.png\nscene\tgame\npicture\tp2.png\nafter\tmenu\tgame\nafter\tgame\tmenu\n");
    pf::TextureCache& cache = pf::TextureCache::get();
    enter("menu", {"p1.png"});
    frames(1);
    enter("game", {"p2.png"});
    EXPECT_FALSE(cache.isCached("p1.png")) << "unused for two changes";
    frames(1);
    EXPECT_TRUE(cache.isCached("p1.png"));
    int read = cache.filesRead();
    enter("menu", {"p1.png"});
    EXPECT_EQ(cache.filesRead(), read);
}

TEST_F(LoadAheadTest, AMissingPictureOnTheListIsReportedWhenAskedForAsBefore) {
    writeList("scene\tmenu\nscene\tgame\npicture\tgone.png\npicture\tp2.png\nafter\tmenu\tgame\n");
    enter("menu", {});
    frames(2);
    EXPECT_EQ(countLog("missing picture: gone.png"), 0) << "not asked for yet";
    EXPECT_TRUE(pf::TextureCache::get().isCached("p2.png"));
    enter("game", {"gone.png", "p2.png"});
    EXPECT_EQ(countLog("missing picture: gone.png"), 1);
    EXPECT_EQ(countTrace("missing picture gone.png"), 1);
}

TEST_F(LoadAheadTest, AFileThatIsNotAListIsRefusedOnceAndNothingIsLoadedAhead) {
    const std::string bad[] = {
        "scene\tmenu\nwhatever\n",
        "scene\tmenu\npicture\t../outside.png\n",
        "picture\tp1.png\n",  // a picture of no scene
        std::string(2u << 20, '#'),
    };
    for (const std::string& text : bad) {
        pf::Director::get().reset();
        pf::TextureCache::get().clear();
        logLines.clear();
        writeList(text + "after\tmenu\tgame\n");
        enter("menu", {"p1.png"});
        enter("other", {});
        EXPECT_EQ(countLog("scene-pictures.txt not used: not a list of scenes and their pictures"), 1)
            << text.substr(0, 40);
        EXPECT_TRUE(LoadAhead::get().after("menu") == std::vector<std::string>{"other"}) << "only what this run saw";
    }
}

}  // namespace
