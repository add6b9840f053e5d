/*
 * Drives the game inside the test process one fixed frame at a time and reports what it logged and
 * where things are drawn. SetUp points the runtime at the assets and an emptied save folder of the
 * test's own and hooks up the observers that fill logLines and traceLines; TearDown shuts the
 * runtime down before it deletes that folder. Input helpers queue an event on the director and run
 * a frame, so a test can check its effects as soon as they return. Geometry helpers build on
 * worldBox, which seenBox narrows to the picture's visible pixels.
 */
#include "tests/support/game_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "scenes/common/globals.h"
#include "scenes/common/game_random.h"
#include "platform/backend/headless/headless.h"
#include "platform/backend/posix/posix_files.h"
#include "platform/core/png_codec.h"

namespace {
constexpr double kStep = 1.0 / 60.0;
// Opened on the first call and shared by every later one. SetUp hands it over for both log and
// trace, so the observers are where the lines are kept.
std::FILE* devNull() {
    static std::FILE* f = std::fopen("/dev/null", "w");
    return f;
}
}  // namespace

std::string GameFixture::assetsDir() { return QUORVEL_TEST_ASSETS; }

void GameFixture::SetUp() {
    runtime.installBackend(pf::headless::install, pf::headless::uninstall);
    pf::setAssetsDir(assetsDir());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name make the folder: SpaTest and CreamFirst give
    // quorvel-test-SpaTest-CreamFirst, so differently named tests do not share saves.
    saveDir = (std::filesystem::temp_directory_path() /
               ("quorvel-test-" + std::string(info->test_suite_name()) + "-" + info->name()))
                  .string();
    // A run that ended before TearDown leaves its folder behind, so it is emptied here as well.
    std::filesystem::remove_all(saveDir);
    pf::setWritableDir(saveDir);
    runtime.setLogFile(devNull());
    runtime.setTraceFile(devNull());
    runtime.setLogObserver([this](const std::string& line) { logLines.push_back(line); });
    runtime.setTraceObserver([this](const std::string& line) {
        // "TIME EVENT" -> "EVENT"
        auto sp = line.find(' ');
        // Only the first space cuts, so an event that holds spaces stays whole; a line without a
        // space is kept as it is.
        traceLines.push_back(sp == std::string::npos ? line : line.substr(sp + 1));
    });
    // Assigned in place, because currentGameState_ was constructed on this very object.
    gameState_ = GameState{};
    gameState_.isiphone5 = true;  // as the launch leaves it
    // The same seed for each test keeps its random draws from depending on the tests that ran
    // before.
    seedGameRandom(1);
    pf::Director::get().setInputEnabled(true);
}

void GameFixture::TearDown() {
    runtime.shutdown();
    std::filesystem::remove_all(saveDir);
}

void GameFixture::runScene(pf::Scene* scene) {
    auto& d = pf::Director::get();
    if (d.getRunningScene())
        d.replaceScene(scene);
    else
        d.runWithScene(scene);
}

pf::Node* GameFixture::runningLayer() const {
    pf::Scene* s = pf::Director::get().getRunningScene();
    if (!s || s->getChildren().empty()) return nullptr;
    return s->getChildren().front();
}

// Gives an empty string, not null, when there is no layer, so the result can be compared or
// printed without a check.
const char* GameFixture::runningClass() const {
    pf::Node* l = runningLayer();
    return l ? l->typeName() : "";
}

void GameFixture::runFrames(int n) {
    for (int i = 0; i < n; ++i) pf::Director::get().frame(kStep, false);
}

// Rounds to the nearest frame: 0.25 s runs 15 frames, and less than 1/120 s runs none.
void GameFixture::runSeconds(double seconds) { runFrames(static_cast<int>(std::lround(seconds * 60.0))); }

void GameFixture::down(float x, float y, int id) {
    // The last argument is the phase of the touch: 0 here for down, 1 in move, 2 in up.
    pf::Director::get().queueTouch(id, {x, y}, 0);
    runFrames(1);
}
void GameFixture::move(float x, float y, int id) {
    pf::Director::get().queueTouch(id, {x, y}, 1);
    runFrames(1);
}
void GameFixture::up(float x, float y, int id) {
    pf::Director::get().queueTouch(id, {x, y}, 2);
    runFrames(1);
}
void GameFixture::tap(float x, float y, int id) {
    down(x, y, id);
    up(x, y, id);
}

void GameFixture::drag(float x1, float y1, float x2, float y2, double seconds, int moves, int id) {
    // A negative count means one move a frame, so 0.5 s gives 30, and at least one so that the
    // finger reaches the end point. A count passed in is used as it is.
    if (moves < 0) moves = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    down(x1, y1, id);
    for (int i = 1; i <= moves; ++i) {
        // Counting from 1 makes t exactly 1 on the last move: 4 moves from x 0 to 100 stop at 25,
        // 50, 75 and 100, and up then lands where the finger already is.
        float t = static_cast<float>(i) / static_cast<float>(moves);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, id);
    }
    up(x2, y2, id);
}

void GameFixture::backKey() {
    pf::Director::get().queueKeyReleased(pf::KeyCode::Back);
    runFrames(1);
}
void GameFixture::otherKey() {
    pf::Director::get().queueKeyReleased(pf::KeyCode::Other);
    runFrames(1);
}

bool GameFixture::logged(const std::string& line) const { return countLogged(line) > 0; }
// Compares whole lines, so text that is only part of a line does not count.
int GameFixture::countLogged(const std::string& line) const {
    return static_cast<int>(std::count(logLines.begin(), logLines.end(), line));
}
bool GameFixture::traced(const std::string& event) const { return countTraced(event) > 0; }
int GameFixture::countTraced(const std::string& event) const {
    return static_cast<int>(std::count(traceLines.begin(), traceLines.end(), event));
}
void GameFixture::clearCaptured() {
    logLines.clear();
    traceLines.clear();
}

pf::Node* GameFixture::find(const std::string& name) const {
    // A std::function because the lambda calls itself. A node is tested before its children, so
    // the scene itself can match, and of several nodes with one name the first in child order
    // wins.
    std::function<pf::Node*(pf::Node*)> walk = [&](pf::Node* n) -> pf::Node* {
        if (n->getName() == name) return n;
        for (pf::Node* c : n->getChildren())
            if (pf::Node* hit = walk(c)) return hit;
        return nullptr;
    };
    pf::Scene* s = pf::Director::get().getRunningScene();
    return s ? walk(s) : nullptr;
}

pf::Rect GameFixture::worldBox(const pf::Node* node) {
    pf::Size cs = node->getContentSize();
    return pf::transformRect(pf::Rect(0, 0, cs.width, cs.height), node->nodeToWorldTransform());
}

pf::Vec2 GameFixture::drawnCentre(const pf::Node* node) {
    pf::Rect r = worldBox(node);
    return {r.getMidX(), r.getMidY()};
}

bool GameFixture::onScreen(const pf::Node* node) {
    pf::Vec2 c = drawnCentre(node);
    // Both edges count as on screen. Only the centre matters, so a node that hangs partly outside
    // still passes.
    return c.x >= 0.f && c.x <= 768.f && c.y >= 0.f && c.y <= 1024.f;
}

void GameFixture::tapCentre(const pf::Node* node) {
    // A failed ASSERT returns from this helper only; the calling test goes on without the tap.
    ASSERT_NE(node, nullptr);
    ASSERT_GT(worldBox(node).size.height, 0.f) << node->getName() << ": picture missing";
    pf::Vec2 c = drawnCentre(node);
    tap(c.x, c.y);
}

namespace {

// The box of a picture file's visible pixels as fractions of the file (x right, y up), read once
// per file.
struct SeenFraction {
    // Stays false when the file cannot be read or decoded, or when no pixel is opaque enough.
    bool ok = false;
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

SeenFraction seenFraction(const std::string& assets, const std::string& picture) {
    // Failures are cached too, so a bad file is tried once. The key leaves out the assets folder,
    // which works because seenBox passes the same one each time.
    static std::map<std::string, SeenFraction> cache;
    auto it = cache.find(picture);
    if (it != cache.end()) return it->second;
    SeenFraction f;
    const std::string path = assets + "/" + picture;
    std::vector<uint8_t> file, rgba;
    int w = 0, h = 0;
    std::string error;
    if (pf::posix::readFile(path, pf::kMaxPictureFileBytes, file, error) &&
        pf::png::decode(file.data(), file.size(), rgba, w, h, error)) {
        // The box starts inside out, so the first visible pixel sets all four sides; x1 still at
        // -1 afterwards means there was none.
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y) {
            // Four bytes a pixel with alpha last. The cast comes first so the product is not
            // computed in int.
            const uint8_t* row = &rgba[static_cast<std::size_t>(y) * w * 4];
            for (int x = 0; x < w; ++x) {
                if (row[x * 4 + 3] < 32) continue;  // under an eighth opaque: not seen
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        if (x1 >= 0) {
            f.ok = true;
            f.x0 = float(x0) / w;
            // x1 is the last visible column, and its right edge lies one further: columns 10 to 89
            // of 100 give 0.1 to 0.9.
            f.x1 = float(x1 + 1) / w;
            // With the upper 50 of 100 rows visible, y0 becomes 0.5 and y1 becomes 1.
            f.y0 = 1.f - float(y1 + 1) / h;  // rows run downwards, y up
            f.y1 = 1.f - float(y0) / h;
        }
    }
    cache[picture] = f;
    return f;
}

}  // namespace

pf::Rect GameFixture::seenBox(const pf::Node* node) {
    if (!node) return {};
    const std::string picture = node->pictureName();
    if (picture.empty()) return {};
    const SeenFraction f = seenFraction(assetsDir(), picture);
    if (!f.ok) return {};
    const pf::Rect box = worldBox(node);
    // A box at x 100, 200 wide, with fractions 0.1 to 0.9 gives x 120 and width 160.
    return pf::Rect(box.origin.x + f.x0 * box.size.width, box.origin.y + f.y0 * box.size.height,
                    (f.x1 - f.x0) * box.size.width, (f.y1 - f.y0) * box.size.height);
}

void GameFixture::expectPulses(const pf::Node* node) {
    ASSERT_NE(node, nullptr);
    // Both start beyond the scales expected, so the first frame replaces them.
    float smallest = 10.f, largest = 0.f;
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        smallest = std::min(smallest, node->getScaleX());
        largest = std::max(largest, node->getScaleX());
    }
    EXPECT_NEAR(smallest, 1.0f, 0.02f) << node->getName();
    EXPECT_GT(largest, 1.1f) << node->getName();
}

void GameFixture::expectSeenClearOf(const pf::Node* node, const std::vector<const pf::Node*>& others,
                                    const std::string& when) {
    for (int frame = 0; frame < 60; frame += 5) {
        runFrames(5);
        const pf::Rect seen = seenBox(node);
        // With nothing visible the overlap checks below would prove nothing, so the helper stops
        // here.
        ASSERT_GT(seen.size.width, 0.f) << when;
        for (const pf::Node* other : others) {
            // Asked again at each sample, since a node can move on or off the screen between them.
            if (!other || !onScreen(other)) continue;
            EXPECT_FALSE(seen.intersectsRect(seenBox(other))) << when << ": " << other->getName();
        }
    }
}

void GameFixture::tapSeen(const pf::Node* node) {
    ASSERT_NE(node, nullptr);
    const pf::Rect seen = seenBox(node);
    ASSERT_GT(seen.size.height, 0.f) << node->getName() << ": nothing of its picture is seen";
    tap(seen.getMidX(), seen.getMidY());
}
