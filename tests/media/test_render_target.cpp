// Drawing a small scene into a render target on the real drawing backend (SDL offscreen) and
// saving it: right size, alpha present, upright, the sprites where they were drawn; a second
// save replaces the first; a save that cannot be written leaves the earlier photo.
#include <sys/stat.h>
#include <unistd.h>

#include "pf/pf.h"
#include "tests/media/file_limit.h"
#include "tests/media/media_support.h"
#include "tests/media/sdl_support.h"

namespace {

using namespace media_test;

// Each test builds on a scene of three solid-colour squares hung under one holder node, which
// photograph() draws into a new render target and saves through a frame and a flush. saved() then
// decodes the written file, and expectScene() samples single pixels whose place tells which way up
// the picture is. SetUp() writes the pictures and points the asset and writable directories at a
// scratch directory before it creates the sprites. Rows run opposite ways: sprite positions count
// from the bottom, picture rows from the top, so a sprite at y = 4 is looked for near row H - 4.
constexpr int W = 64, H = 48;

// The cast comes before the multiplication, so the buffer size is computed in size_t; 8 by 8
// pixels at four bytes each give 256 bytes.
std::vector<uint8_t> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4), png;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
    std::string error;
    pf::png::encode(rgba.data(), w, h, false, png, error);
    return png;
}

class RenderTargetTest : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        // A fatal failure in the base SetUp() only returns from that function, so it has to be
        // checked for here before the rest goes on.
        if (HasFatalFailure()) return;
        dir = scratch("rt");
        fs::create_directories(dir / "assets");
        writeFile(dir / "assets" / "red.png", solid(8, 8, 255, 0, 0, 255));
        writeFile(dir / "assets" / "blue.png", solid(8, 8, 0, 0, 255, 128));
        writeFile(dir / "assets" / "green.png", solid(4, 4, 0, 255, 0, 255));
        pf::setAssetsDir((dir / "assets").string());
        pf::setWritableDir((dir / "save").string());
        pf::TextureCache::get().clear();
        holder = pf::Node::create();
        // The fixture's own reference, given back in TearDown(), keeps the scene alive over the
        // frames that photograph() runs.
        holder->retain();
        red = addSprite("red.png", 4, 4);  // bottom left
        addSprite("blue.png", 60, 44);     // top right, half transparent
        addSprite("green.png", 32, 24);    // centre
    }
    void TearDown() override {
        // Pending saves are finished before the directory they write to is removed.
        pf::flushPendingSaves();
        if (holder) holder->release();
        SdlTest::TearDown();
        // Undoes the 0555 of the unwritable-save test: files cannot be deleted from a directory
        // without write permission, so remove_all would stop there.
        chmod((dir / "save").c_str(), 0755);
        fs::remove_all(dir);
        pf::setWritableDir("");
    }
    pf::Sprite* addSprite(const char* file, float x, float y) {
        pf::Sprite* s = pf::Sprite::create(file);
        s->setPosition(x, y);
        holder->addChild(s);
        return s;
    }
    // Draws `node` into a new target and saves it as the photo; the target is kept for the test.
    pf::RenderTarget* photograph(pf::Node* node, int w = W, int h = H) {
        pf::RenderTarget* rt = pf::RenderTarget::create(w, h);
        if (!rt) return nullptr;
        rt->retain();
        // Noted before any drawing, so the destructor releases the target however the test ends.
        targets.push_back(rt);
        rt->begin();
        node->visit();
        rt->end();
        rt->saveToFile("Image_Save.png");
        // The save is requested above; one frame and a flush follow so that the file can be read
        // as soon as this returns.
        pf::Director::get().frame(1.0 / 60.0, false);
        pf::flushPendingSaves();
        return rt;
    }
    Picture saved() {
        Picture p;
        EXPECT_TRUE(readPng(dir / "save" / "Image_Save.png", p));
        return p;
    }
    ~RenderTargetTest() override {
        for (auto* rt : targets) rt->release();
    }

    Captured captured;
    fs::path dir;
    pf::Node* holder = nullptr;
    pf::Sprite* red = nullptr;
    std::vector<pf::RenderTarget*> targets;
};

// Points in the file, counted from its top row.
void expectScene(const Picture& p, bool redAtTopLeft) {
    // The size is asserted first because the sample points below are worked out from W and H.
    ASSERT_EQ(p.width, W);
    ASSERT_EQ(p.height, H);
    // Red is 8 pixels wide around (4, 4), so it fills the last eight rows, 40 to 47; H - 4 = 44 is
    // well inside, away from blended edges.
    const uint8_t* redCorner = redAtTopLeft ? p.at(3, 3) : p.at(3, H - 4);
    EXPECT_GT(redCorner[0], 240);
    EXPECT_LT(redCorner[1], 15);
    EXPECT_EQ(redCorner[3], 255);
    const uint8_t* otherCorner = redAtTopLeft ? p.at(3, H - 4) : p.at(3, 3);
    EXPECT_EQ(otherCorner[3], 0) << "nothing drawn there: transparent";
    const uint8_t* blue = p.at(W - 4, 3);
    EXPECT_NEAR(blue[3], 128, 4) << "the half-transparent sprite keeps its alpha";
    // The bound is loose on purpose of range: full blue at 255 and blue multiplied by its alpha,
    // about 128, both pass.
    EXPECT_GT(blue[2], 60);
    EXPECT_LT(blue[0], 15);
    const uint8_t* green = p.at(W / 2, H / 2);
    EXPECT_GT(green[1], 240);
    EXPECT_EQ(green[3], 255);
    EXPECT_EQ(p.at(W / 2, 2)[3], 0);
}

TEST_F(RenderTargetTest, SavedPhotoIsUprightWithAlpha) {
    ASSERT_NE(photograph(holder), nullptr);
    expectScene(saved(), false);
    std::string want = "photo " + (dir / "save" / "Image_Save.png").string() + " 64x48";
    // Exactly one trace line, with full path and size, shows that one request led to one write.
    EXPECT_EQ(std::count(captured.trace.begin(), captured.trace.end(), want), 1);
    EXPECT_TRUE(captured.log.empty()) << captured.log.front();
}

TEST_F(RenderTargetTest, ASecondPhotoReplacesTheFirst) {
    ASSERT_NE(photograph(holder), nullptr);
    // The centre moves to y = 44, file rows 0 to 7. The old corner must then be transparent, which
    // a picture drawn over the first would not give.
    red->setPosition(4, H - 4);
    ASSERT_NE(photograph(holder), nullptr);
    expectScene(saved(), true);
}

TEST_F(RenderTargetTest, TheTextureIsUpsideDownSoAFlippedSpriteShowsItUpright) {
    pf::RenderTarget* first = photograph(holder);
    ASSERT_NE(first, nullptr);
    pf::Node* frame = pf::Node::create();
    pf::Sprite* shown = pf::Sprite::createWithTexture(first->getTexture());
    shown->setFlippedY(true);
    // Centred at (32, 24), the 64 by 48 texture covers the new target exactly, so the same sample
    // points apply. Without the flip red would come out at the top left.
    shown->setPosition(W / 2.f, H / 2.f);
    frame->addChild(shown);
    ASSERT_NE(photograph(frame), nullptr);
    expectScene(saved(), false);
}

TEST_F(RenderTargetTest, InvisibleChildrenAreLeftOut) {
    red->setVisible(false);
    ASSERT_NE(photograph(holder), nullptr);
    EXPECT_EQ(saved().at(3, H - 4)[3], 0);
}

TEST_F(RenderTargetTest, AnUnwritableSaveLeavesTheEarlierPhoto) {
    ASSERT_NE(photograph(holder), nullptr);
    std::vector<uint8_t> earlier = readFile(dir / "save" / "Image_Save.png");
    // Red is moved so that a save that did get through would differ from the earlier bytes.
    red->setPosition(4, H - 4);
    {
        FileSizeLimit full(64);  // the disk is full
        photograph(holder);
    }
    if (geteuid() != 0) {  // permission bits do not stop root
        chmod((dir / "save").c_str(), 0555);
        photograph(holder);
    }
    EXPECT_EQ(readFile(dir / "save" / "Image_Save.png"), earlier);
    expectScene(saved(), false);
    // One log line for each failed save: the size limit gives one, the read-only directory a
    // second, which is not tried as root.
    EXPECT_EQ(captured.log.size(), geteuid() != 0 ? 2u : 1u);
    for (const std::string& l : captured.log) EXPECT_NE(l.find("photo not saved"), std::string::npos) << l;
}

}  // namespace
