// The photo writer without real drawing: what is read back and when, the order of saves, the
// file written upright with its alpha, the trace, and failures that leave the game going.
#include "pf/backend.h"
#include "pf/pf.h"
#include "pf/renderer.h"
#include "platform/backend/headless/headless.h"
#include "tests/media/file_limit.h"
#include "tests/media/media_support.h"

#include <chrono>
#include <thread>

namespace {

using namespace media_test;

// Targets whose read-back is a picture stamped with the number of the read: rows as stored
// (bottom first), so the bottom row is marked red.
class StampDrawing : public pf::backend::Drawing {
public:
    int reads = 0;
    pf::backend::TextureHandle* lastRead = nullptr;

    std::shared_ptr<pf::backend::TextureHandle> loadImage(const uint8_t*, std::size_t) override { return nullptr; }
    std::shared_ptr<pf::backend::TextureHandle> renderText(const std::vector<uint8_t>&, int, const std::string&,
                                                           pf::Color4B) override {
        return nullptr;
    }
    std::shared_ptr<pf::backend::TextureHandle> createTarget(int w, int h) override {
        auto t = std::make_shared<pf::backend::TextureHandle>();
        t->width = w;
        t->height = h;
        return t;
    }
    void setTarget(pf::backend::TextureHandle*) override {}
    void clear(pf::Color4B) override {}
    void drawQuads(pf::backend::TextureHandle*, const pf::backend::Vertex*, int, pf::backend::Blend) override {}
    bool readPixels(pf::backend::TextureHandle* target, std::vector<uint8_t>& rgba, int& w, int& h) override {
        if (!target) return false;  // the view is not what a photo reads
        ++reads;
        lastRead = target;
        w = target->width;
        h = target->height;
        rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i + 2] = static_cast<uint8_t>(reads);  // blue = which read
            rgba[i + 3] = 128;
        }
        for (int x = 0; x < w; ++x) {
            rgba[x * 4] = 255;  // stored row 0 (the bottom)
            rgba[x * 4 + 3] = 255;
        }
        return true;
    }
    void present() override {}
};

class PhotoWriting : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.installBackend(pf::headless::install, pf::headless::uninstall);
        pf::backend::current().drawing = &drawing;
        dir = scratch("save");
        pf::setWritableDir((dir / "save").string());
    }
    void TearDown() override {
        runtime.shutdown();
        pf::setWritableDir("");
        fs::remove_all(dir);
    }
    pf::RenderTarget* target(int w, int h) {
        pf::RenderTarget* rt = pf::RenderTarget::create(w, h);
        rt->retain();
        held.push_back(rt);
        return rt;
    }
    void frame() { pf::Director::get().frame(1.0 / 60.0, false); }
    fs::path photo() const { return dir / "save" / "Image_Save.png"; }

    // The engine's state first: what the others set goes into it.
    pf::Runtime runtime;
    Captured captured;
    StampDrawing drawing;
    fs::path dir;
    std::vector<pf::RenderTarget*> held;
    ~PhotoWriting() override {
        for (auto* rt : held) rt->release();
    }
};

TEST_F(PhotoWriting, ReadsTheTargetBackAtTheEndOfTheFrameAndWritesItUpright) {
    pf::RenderTarget* rt = target(6, 4);
    ASSERT_TRUE(rt->saveToFile("Image_Save.png"));
    EXPECT_EQ(drawing.reads, 0) << "nothing is read before the frame ends";
    frame();
    EXPECT_EQ(drawing.reads, 1);
    EXPECT_EQ(drawing.lastRead, rt->getTexture()->handle()) << "the target's own texture, not the window";
    pf::flushPendingSaves();

    Picture p;
    ASSERT_TRUE(readPng(photo(), p));
    ASSERT_EQ(p.width, 6);
    ASSERT_EQ(p.height, 4);
    EXPECT_EQ(p.at(2, 3)[0], 255) << "the stored bottom row is the file's last row";
    EXPECT_EQ(p.at(2, 3)[3], 255);
    EXPECT_EQ(p.at(2, 0)[0], 0);
    EXPECT_EQ(p.at(2, 0)[3], 128) << "alpha is kept";
    std::string want = "photo " + photo().string() + " 6x4";
    EXPECT_EQ(std::count(captured.trace.begin(), captured.trace.end(), want), 1);
    EXPECT_TRUE(captured.log.empty());
}

// However fast the writer is, the photo is reported on the same frame, so fixed-step runs trace
// alike: here the file is long written before that frame comes, and a slow writer is waited for.
TEST_F(PhotoWriting, APhotoIsReportedAFixedNumberOfFramesAfterItsReadBack) {
    target(6, 4)->saveToFile("Image_Save.png");
    frame();  // read back and handed to the writer
    uint64_t readBack = pf::Director::get().getFrameCount();
    // Wait for the writer (not a timing: the file appears once, whole).
    for (int i = 0; i < 20000 && !fs::exists(photo()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(fs::exists(photo()));
    std::vector<uint64_t> reported;
    for (int i = 0; i < pf::kSaveReportFrames + 5; ++i) {
        std::size_t before = captured.trace.size();
        frame();
        for (std::size_t k = before; k < captured.trace.size(); ++k)
            if (captured.trace[k].rfind("photo ", 0) == 0) reported.push_back(pf::Director::get().getFrameCount());
    }
    EXPECT_EQ(reported, std::vector<uint64_t>{readBack + pf::kSaveReportFrames});
}

TEST_F(PhotoWriting, SavesLandInTheOrderAsked) {
    pf::RenderTarget* first = target(8, 8);
    pf::RenderTarget* second = target(4, 4);
    for (int i = 0; i < 3; ++i) {
        first->saveToFile("Image_Save.png");
        second->saveToFile("Image_Save.png");
    }
    frame();
    pf::flushPendingSaves();
    Picture p;
    ASSERT_TRUE(readPng(photo(), p));
    EXPECT_EQ(p.width, 4) << "the last one asked wins";
    EXPECT_EQ(p.at(0, 0)[2], 6);
    std::vector<std::string> photos;
    for (const std::string& t : captured.trace)
        if (t.rfind("photo ", 0) == 0) photos.push_back(t.substr(t.rfind(' ') + 1));
    EXPECT_EQ(photos, (std::vector<std::string>{"8x8", "4x4", "8x8", "4x4", "8x8", "4x4"}));
}

TEST_F(PhotoWriting, FlushReadsBackWhatNoFrameHasYet) {
    target(3, 3)->saveToFile("Image_Save.png");
    pf::flushPendingSaves();  // the game quits before the frame ends
    EXPECT_TRUE(fs::exists(photo()));
}

TEST_F(PhotoWriting, ATargetDroppedBeforeTheFrameEndsIsStillSaved) {
    pf::RenderTarget* rt = pf::RenderTarget::create(5, 5);  // only the autorelease pool holds it
    rt->saveToFile("Image_Save.png");
    pf::drainAutoreleasePool();
    frame();
    pf::flushPendingSaves();
    Picture p;
    ASSERT_TRUE(readPng(photo(), p));
    EXPECT_EQ(p.width, 5);
}

TEST_F(PhotoWriting, ADirectorResetEndsTheRun) {
    target(4, 4)->saveToFile("Image_Save.png");
    frame();                                     // handed to the worker
    target(2, 2)->saveToFile("Image_Save.png");  // never read back
    pf::Director::get().reset();
    pf::flushPendingSaves();
    Picture p;
    ASSERT_TRUE(readPng(photo(), p));
    EXPECT_EQ(p.width, 4) << "the save being written is finished, the unread one dropped";
    for (const std::string& t : captured.trace)
        EXPECT_NE(t.rfind("photo ", 0), 0u) << "reported into the next run: " << t;
}

struct Failure {
    const char* what;
    const char* fileName;
    bool blockFolder;  // a plain file where the save folder should be
    const char* reason;
};

class SaveFailures : public PhotoWriting, public ::testing::WithParamInterface<Failure> {};

TEST_P(SaveFailures, LogOneLineWithTheReasonAndTheGameGoesOn) {
    const Failure& f = GetParam();
    if (f.blockFolder) writeFile(dir / "save", {0});
    pf::RenderTarget* rt = target(4, 4);
    rt->saveToFile(f.fileName);
    frame();
    pf::flushPendingSaves();
    ASSERT_EQ(captured.log.size(), 1u);
    EXPECT_NE(captured.log[0].find("photo not saved"), std::string::npos) << captured.log[0];
    EXPECT_NE(captured.log[0].find(f.reason), std::string::npos) << captured.log[0];
    for (const std::string& t : captured.trace) EXPECT_NE(t.rfind("photo ", 0), 0u) << t;
    frame();
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFailures,
                         ::testing::Values(Failure{"folder_blocked", "Image_Save.png", true, "cannot create"},
                                           Failure{"climbs_out", "../Image_Save.png", false, "not a plain file name"},
                                           Failure{"absolute", "/tmp/Image_Save.png", false, "not a plain file name"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PhotoWriting, AFullDiskKeepsTheEarlierPhoto) {
    target(16, 16)->saveToFile("Image_Save.png");
    pf::flushPendingSaves();
    std::vector<uint8_t> earlier = readFile(photo());
    ASSERT_FALSE(earlier.empty());
    {
        FileSizeLimit full(40);
        target(64, 64)->saveToFile("Image_Save.png");
        pf::flushPendingSaves();
    }
    EXPECT_EQ(readFile(photo()), earlier);
    ASSERT_EQ(captured.log.size(), 1u);
    EXPECT_NE(captured.log[0].find("cannot write"), std::string::npos) << captured.log[0];
}

TEST_F(PhotoWriting, TargetsOfImpossibleSizesAreRefused) {
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {100000, 10}}) EXPECT_EQ(pf::RenderTarget::create(w, h), nullptr);
    EXPECT_EQ(captured.log.size(), 3u);
}

}  // namespace
