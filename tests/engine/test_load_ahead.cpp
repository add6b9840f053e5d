// Loading ahead: what each scene asks for is learned and recorded, the recorded file is read (and
// refused when it is not one), the pictures of the scenes that may follow are decoded on workers,
// and those of the only scene that can follow become textures a few a frame in their order. What
// the cache holds stays across scene changes within its budget, and is not made again.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "pf/audio.h"
#include "pf/backend.h"
#include "platform/core/load_ahead.h"
#include "platform/core/picture_loader.h"
#include "platform/core/png_codec.h"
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
    // A picture file whose header says it is w x h (all that AheadDrawing reads of it).
    void writeClaim(const std::string& name, int w, int h) {
        std::vector<uint8_t> png = pngBytes(1, 1);
        for (int i = 0; i < 4; ++i) {
            png[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
            png[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
        }
        writeFile(name, png);
    }

    AheadDrawing drawing;
    pf::backend::Drawing* before = nullptr;
};

TEST_F(LoadAheadTest, WhatEachSceneAsksForAndWhatFollowsIsLearnedAndRecorded) {
    enter("menu", {"p1.png"});
    enter("game", {"p2.png", "p3.png", "p2.png", "p1.png"});  // once each, the menu's too
    enter("menu", {"p1.png"});
    LoadAhead& l = LoadAhead::get();
    EXPECT_EQ(l.picturesOf("game"), (std::vector<std::string>{"p2.png", "p3.png", "p1.png"}));
    EXPECT_EQ(l.picturesOf("menu"), std::vector<std::string>{"p1.png"});
    EXPECT_EQ(l.after("menu"), std::vector<std::string>{"game"});
    EXPECT_EQ(l.after("game"), std::vector<std::string>{"menu"});
    std::string recorded = l.record();
    EXPECT_NE(recorded.find("start\tmenu\n"), std::string::npos);
    EXPECT_NE(recorded.find("scene\tgame\npicture\tp2.png\npicture\tp3.png\npicture\tp1.png\n"), std::string::npos);
    EXPECT_NE(recorded.find("after\tmenu\tgame\n"), std::string::npos);

    // Read back by a new run, it is what that run starts from.
    pf::Director::get().reset();
    pf::TextureCache::get().clear();
    writeList(recorded);
    pf::TextureCache::get().addImage("p1.png");
    EXPECT_EQ(l.picturesOf("game"), (std::vector<std::string>{"p2.png", "p3.png", "p1.png"}));
    EXPECT_EQ(l.after("menu"), std::vector<std::string>{"game"});
}

// Before the first scene is built, the pictures the recording saw it ask for are made one a call,
// in order, past one that is missing; the scene then reads none of them again. Once a scene has
// started there is nothing to make.
TEST_F(LoadAheadTest, TheFirstScenesPicturesAreMadeOneACallBeforeItIsBuilt) {
    writeList("start\tmenu\nscene\tmenu\npicture\tp2.png\npicture\tnone.png\npicture\tp1.png\n");
    pf::TextureCache& cache = pf::TextureCache::get();
    auto uploads = [this] {
        std::lock_guard<std::mutex> lock(drawing.mutex);
        return drawing.uploads;
    };
    using Sizes = std::vector<std::pair<int, int>>;
    EXPECT_TRUE(cache.makeFirstSceneAhead());
    EXPECT_EQ(uploads(), (Sizes{{12, 20}}));
    EXPECT_TRUE(cache.makeFirstSceneAhead());  // none.png: nothing made, and passed
    EXPECT_EQ(uploads(), (Sizes{{12, 20}}));
    EXPECT_TRUE(cache.makeFirstSceneAhead());
    EXPECT_EQ(uploads(), (Sizes{{12, 20}, {11, 20}}));
    EXPECT_FALSE(cache.makeFirstSceneAhead());
    const int read = cache.filesRead();
    enter("menu", {"p1.png", "p2.png"});
    EXPECT_EQ(cache.filesRead(), read);
    EXPECT_EQ(uploads().size(), 2u);

    pf::Director::get().reset();
    cache.clear();
    writeList("start\tmenu\nscene\tmenu\npicture\tp2.png\n");
    enter("menu", {"p1.png"});
    EXPECT_FALSE(cache.makeFirstSceneAhead()) << "the first scene is already built";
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

TEST_F(LoadAheadTest, ScenesThatMayFollowAreMadeAheadFewestFirstAndWhatDidNotComeStaysForLater) {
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
    int read = cache.filesRead();
    enter("a", {"p2.png", "p3.png", "p4.png"});
    EXPECT_EQ(drawing.decodes.load(), decodes) << "made already";
    EXPECT_TRUE(cache.isCached("p3.png"));
    EXPECT_TRUE(cache.isCached("p5.png")) << "made for b, which did not come: kept for when it does";
    frames(2);
    enter("menu", {"p1.png"});
    EXPECT_TRUE(LoadAhead::get().uploadQueue().empty()) << "all that may follow is held";
    frames(2);
    enter("b", {"p5.png"});
    EXPECT_EQ(drawing.decodes.load(), decodes) << "b finds what was made for it two changes ago";
    EXPECT_EQ(cache.filesRead(), read);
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

// Scenes that come and go again find what they showed held: no file is read and nothing is
// decoded again, however many times they come.
TEST_F(LoadAheadTest, ScenesThatComeAgainFindTheirPicturesHeldAndNothingIsMadeAgain) {
    writeList(
        "scene\tmenu\npicture\tp1.png\nscene\tgame\npicture\tp2.png\npicture\tp3.png\nscene\tshop\npicture\tp4.png\n"
        "after\tmenu\tgame\tshop\nafter\tgame\tmenu\nafter\tshop\tmenu\n");
    pf::TextureCache& cache = pf::TextureCache::get();
    enter("menu", {"p1.png"});
    frames(2);
    enter("game", {"p2.png", "p3.png"});
    frames(2);
    int decodes = drawing.decodes;
    int read = cache.filesRead();
    for (int round = 0; round < 3; ++round) {
        enter("menu", {"p1.png"});
        frames(2);
        enter(round % 2 ? "game" : "shop",
              round % 2 ? std::vector<std::string>{"p2.png", "p3.png"} : std::vector<std::string>{"p4.png"});
        frames(2);
    }
    EXPECT_EQ(drawing.decodes.load(), decodes);
    EXPECT_EQ(cache.filesRead(), read);
    EXPECT_EQ(cache.loadedCount(), 4u);
}

// What a scene asks for while it runs is its own: the scene after it learns only what it asked
// for on the frame that built and started it.
TEST_F(LoadAheadTest, WhatAScenesAsksForWhileItRunsIsNotLearnedForTheNextOne) {
    enter("menu", {"p1.png"});
    frames(1);
    pf::Director::get().getRunningScene()->addChild(pf::Sprite::create("p4.png"));  // a choice made in the menu
    frames(1);
    enter("game", {"p2.png"});
    EXPECT_EQ(LoadAhead::get().picturesOf("game"), std::vector<std::string>{"p2.png"});
    EXPECT_EQ(LoadAhead::get().picturesOf("menu"), std::vector<std::string>{"p1.png"});
}

// Within the budget (96 MB: six 2048 x 2048 pictures) what goes first is what was seen least
// recently, drawn or made; what a node shows stays.
TEST_F(LoadAheadTest, TheBudgetLetsGoOfTheLeastRecentlySeenPictureNoNodeShows) {
    for (const char* n : {"A.png", "B.png", "C.png", "D.png", "E.png", "F.png", "G.png"}) writeClaim(n, 2048, 2048);
    pf::TextureCache& cache = pf::TextureCache::get();
    const char* scenes[] = {"s1", "s2", "s3", "s4", "s5", "s6"};
    const char* shown[] = {"A.png", "B.png", "C.png", "D.png", "E.png", "F.png"};
    for (int i = 0; i < 6; ++i) {
        enter(scenes[i], {shown[i]});
        frames(2, true);
    }
    EXPECT_EQ(cache.loadedBytes(), pf::TextureCache::kBudgetBytes);
    enter("s1", {"A.png"});  // A, the first made, drawn again
    frames(2, true);
    enter("s7", {"G.png"});
    EXPECT_TRUE(cache.isCached("G.png"));
    EXPECT_FALSE(cache.isCached("B.png")) << "drawn least recently";
    for (const char* n : {"A.png", "C.png", "D.png", "E.png", "F.png"}) EXPECT_TRUE(cache.isCached(n)) << n;
    EXPECT_EQ(countLog("pictures over budget: s7 needs more than 96 MB (G.png not loaded)"), 0);
}

// Pictures packed into one shared page go together: the cache lets go of the whole page whose
// pictures were seen longest ago, rather than of one picture of each page (which keeps every page).
TEST_F(LoadAheadTest, PicturesOfOnePageAreLetGoTogetherSoThePageGoes) {
    struct PagedDrawing : AheadDrawing {
        std::shared_ptr<pf::backend::TextureHandle> upload(pf::backend::DecodedPicture& p) override {
            auto t = AheadDrawing::upload(p);
            if (p.width == 2040 || p.width == 2041) t->page = pages[0].get();
            if (p.width == 2042 || p.width == 2043) t->page = pages[1].get();
            return t;
        }
        std::shared_ptr<pf::backend::TextureHandle> pages[2] = {std::make_shared<pf::backend::TextureHandle>(),
                                                                std::make_shared<pf::backend::TextureHandle>()};
    } paged;
    pf::backend::current().drawing = &paged;
    // Six pictures of just under 16 MB fill the budget; page 1 holds A1 and A2, page 2 B1 and B2.
    const std::pair<const char*, int> pictures[] = {{"A1.png", 2040}, {"B1.png", 2042}, {"B2.png", 2043},
                                                    {"A2.png", 2041}, {"X.png", 2044},  {"Y.png", 2045},
                                                    {"N1.png", 2046}, {"N2.png", 2047}};
    for (const auto& [name, width] : pictures) writeClaim(name, width, 2048);
    pf::TextureCache& cache = pf::TextureCache::get();
    const char* scenes[] = {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"};
    for (int i = 0; i < 6; ++i) {
        enter(scenes[i], {pictures[i].first});
        frames(2, true);
    }
    ASSERT_EQ(cache.loadedCount(), 6u);
    enter("s7", {"N1.png"});  // A1 was seen longest ago, but page 2's latest before page 1's
    frames(2, true);
    enter("s8", {"N2.png"});
    EXPECT_FALSE(cache.isCached("B1.png"));
    EXPECT_FALSE(cache.isCached("B2.png")) << "page 2 went whole";
    for (const char* n : {"A1.png", "A2.png", "X.png", "Y.png", "N1.png", "N2.png"})
        EXPECT_TRUE(cache.isCached(n)) << n;
    pf::Director::get().reset();
    cache.clear();
    pf::backend::current().drawing = &drawing;
}

// Made ahead, a picture takes the room of one seen before the scene started, never that of one
// made ahead beside it: what does not fit is loaded when its scene asks for it.
TEST_F(LoadAheadTest, WhatIsMadeAheadNeverPushesOutWhatWasMadeAheadBesideIt) {
    for (const char* n : {"X.png", "M.png", "A1.png", "A2.png", "A3.png", "B1.png", "B2.png", "B3.png"})
        writeClaim(n, 2048, 2048);
    writeList(
        "scene\tintro\npicture\tX.png\nscene\tmenu\npicture\tM.png\nscene\ta\npicture\tA1.png\npicture\tA2.png\n"
        "picture\tA3.png\nscene\tb\npicture\tB1.png\npicture\tB2.png\npicture\tB3.png\nafter\tmenu\ta\tb\n");
    pf::TextureCache& cache = pf::TextureCache::get();
    enter("intro", {"X.png"});
    frames(2, true);
    frames(1);  // the menu starts on a frame after the last that drew the intro, as a tap starts it
    enter("menu", {"M.png"});
    frames(10, true);
    EXPECT_FALSE(cache.isCached("X.png")) << "seen before the menu started: its room went to b";
    for (const char* n : {"M.png", "A1.png", "A2.png", "A3.png", "B1.png", "B2.png"})
        EXPECT_TRUE(cache.isCached(n)) << n;
    EXPECT_FALSE(cache.isCached("B3.png")) << "no room left but what the menu shows and what was made beside it";
    int read = cache.filesRead();
    enter("b", {"B1.png", "B2.png", "B3.png"});
    EXPECT_TRUE(cache.isCached("B3.png"));
    EXPECT_EQ(cache.filesRead(), read + 1) << "only B3 read, when asked for";
    EXPECT_EQ(countLog("pictures over budget: b needs more than 96 MB (B3.png not loaded)"), 0);
}

// A picture larger than one made ahead may be is not decoded on the frame thread either when the
// workers have not got to it: it is decoded when its scene asks for it, within the cache's budget.
TEST_F(LoadAheadTest, APictureTooLargeToMakeAheadIsNotDecodedForTheLoadAheadOnTheFrameThread) {
    writeClaim("edge.png", 2048, 2048);  // 16 MB, the most a picture made ahead may hold
    writeClaim("past.png", 2048, 2049);
    PictureLoader& loader = PictureLoader::get();
    EXPECT_NE(loader.takeOrDecode("edge.png", &drawing), nullptr);
    EXPECT_EQ(drawing.decodes.load(), 1);
    EXPECT_EQ(loader.takeOrDecode("past.png", &drawing), nullptr);
    EXPECT_EQ(drawing.decodes.load(), 1);
    enter("menu", {"past.png"});
    EXPECT_TRUE(pf::TextureCache::get().isCached("past.png")) << "asked for, it is loaded";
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

namespace {

TEST_F(LoadAheadTest, AFileRefusedToAWorkerIsToldOnceAndTheCacheStillReportsItMissingWhenAsked) {
    std::filesystem::create_directories(dir + "/folder.png");  // not a regular file: refused
    writeList("scene\tmenu\nscene\tgame\npicture\tfolder.png\npicture\tp2.png\nafter\tmenu\tgame\n");
    auto refusals = [&] {
        return std::count_if(logLines.begin(), logLines.end(),
                             [](const std::string& l) { return l.rfind("asset folder.png refused: ", 0) == 0; });
    };
    enter("menu", {});
    frames(3);
    ASSERT_TRUE(pf::TextureCache::get().isCached("p2.png")) << "the workers got to the list";
    EXPECT_EQ(refusals(), 1) << "told by the worker that read it";
    EXPECT_EQ(countLog("missing picture: folder.png"), 0) << "not asked for yet";
    enter("game", {"folder.png", "p2.png", "folder.png"});
    EXPECT_EQ(refusals(), 1) << "the cache's own read is not told again";
    EXPECT_EQ(countLog("missing picture: folder.png"), 1);
    // The cache forgets what it knew; what was refused, and why, is still remembered.
    pf::TextureCache::get().clear();
    EXPECT_EQ(pf::Sprite::create("folder.png")->getContentSize().width, 0);
    EXPECT_EQ(countLog("missing picture: folder.png"), 2);
    EXPECT_EQ(refusals(), 1);
}

}  // namespace

// A drawing that decodes in turns (with the core's pixels, as a browser's does): the textures it
// made, by size.
struct TurnsDrawing : RecordingDrawing {
    bool decodesInTurns() const override { return true; }
    std::shared_ptr<pf::backend::TextureHandle> createTexture(int w, int h, const uint8_t*) override {
        made.push_back({w, h});
        auto t = std::make_shared<pf::backend::TextureHandle>();
        t->width = w;
        t->height = h;
        return t;
    }
    bool updateTexture(pf::backend::TextureHandle&, int, int, int, int, const uint8_t*) override { return true; }
    std::vector<std::pair<int, int>> made;
};

class FirstSceneInTurnsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pf::TextureCache::get().clear();
        before = pf::backend::current().drawing;
        pf::backend::current().drawing = &drawing;
    }
    void uninstallBackend() override {
        pf::backend::current().drawing = before;
        EngineTest::uninstallBackend();
    }
    TurnsDrawing drawing;
    pf::backend::Drawing* before = nullptr;
};

// Before the first scene, a picture larger than a band is made over several calls: a call to
// read it, one a band of rows, one to upload it and one to let go of its rows; a small one in a
// call, and a file cut in its data is named once, as missing, in the call of the band that reaches
// the cut. Nothing made is read again when the scene asks for it.
TEST_F(FirstSceneInTurnsTest, ALargePictureIsMadeABandACallAndABrokenOneIsNamedOnce) {
    std::vector<uint8_t> noise(700u * 700u * 4u), broken;
    uint32_t seed = 7;
    for (uint8_t& b : noise) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    std::string error;
    ASSERT_TRUE(pf::png::encode(noise.data(), 700, 700, false, broken, error)) << error;
    broken.resize(broken.size() * 2 / 5);  // the first band (374 rows) reaches the cut
    writeFile("broken.png", broken);
    writePicture("wide.png", 700, 700);  // 374 rows a band: two bands
    writePicture("small.png", 20, 20);
    const std::string list = "start\tmenu\nscene\tmenu\npicture\twide.png\npicture\tsmall.png\npicture\tbroken.png\n";
    writeFile(LoadAhead::kFile, std::vector<uint8_t>(list.begin(), list.end()));
    pf::TextureCache& cache = pf::TextureCache::get();

    struct Call {
        const char* what;
        bool wide, small;  // cached after the call
        bool brokenMissing;
    };
    const Call calls[] = {
        {"wide.png read", false, false, false},  {"its first band", false, false, false},
        {"its last band", false, false, false},  {"its upload", true, false, false},
        {"its rows let go", true, false, false}, {"small.png", true, true, false},
        {"broken.png read", true, true, false},  {"its first band: refused", true, true, true},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(cache.makeFirstSceneAhead());
        EXPECT_EQ(cache.isCached("wide.png"), c.wide);
        EXPECT_EQ(cache.isCached("small.png"), c.small);
        EXPECT_EQ(cache.isMissing("broken.png"), c.brokenMissing);
    }
    EXPECT_FALSE(cache.makeFirstSceneAhead());
    EXPECT_EQ(countLog("missing picture: broken.png"), 1);
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.rfind("picture broken.png not decoded: ", 0) == 0; }),
              1);
    EXPECT_EQ(drawing.made, (std::vector<std::pair<int, int>>{{700, 700}, {1024, 1024}}));  // its own, a page
    const int read = cache.filesRead();
    EXPECT_TRUE(cache.addImage("wide.png"));
    EXPECT_TRUE(cache.addImage("small.png"));
    EXPECT_FALSE(cache.addImage("broken.png"));
    EXPECT_EQ(cache.filesRead(), read);
    EXPECT_EQ(countLog("missing picture: broken.png"), 1);
}
