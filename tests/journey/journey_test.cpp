// The journey script (scripts/journey.script) played by the game itself, headless, from the main
// menu through the spa, the makeup and the dress-up to the photo, by touches where things are
// drawn, on by the next arrows. The photo it saves shows the lens colour and
// the lipstick chosen in the makeup, and no video-ad badge.
//
// Usage: test_journey QUORVEL_BINARY ASSETS_DIR SCRIPT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/photo/saved/picture.h"
#include "tests/support/game_process.h"

namespace fs = std::filesystem;

namespace {

ScriptTestArgs gArgs;

const unsigned char* pixel(const Picture& p, int x, int y) {
    return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
}
// Whether the pixel and its eight neighbours are opaque: inside the picture's drawing.
bool inside(const Picture& p, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= p.width || py >= p.height || pixel(p, px, py)[3] < 250) return false;
        }
    return true;
}
// How far `shot` (768 x 1024 design units, y up) is from the picture where the picture is drawn
// through the node's drawn box `world` ([x, y, w, h] from the dump): the mean colour difference
// over the inside of the picture, pixel by pixel.
double errorWhereDrawn(const Picture& shot, const Picture& picture, const Json& world) {
    const double wx = world.at(0).get<double>(), wy = world.at(1).get<double>();
    const double ww = world.at(2).get<double>(), wh = world.at(3).get<double>();
    double sum = 0;
    int n = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (!inside(picture, x, y)) continue;
            const double dx = wx + (x + 0.5) * ww / picture.width, dy = wy + wh - (y + 0.5) * wh / picture.height;
            const int px = static_cast<int>(dx * shot.width / 768.0);
            const int py = static_cast<int>((1024.0 - dy) * shot.height / 1024.0);
            if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) continue;
            const unsigned char* s = pixel(shot, px, py);
            const unsigned char* c = pixel(picture, x, y);
            sum += (std::abs(s[0] - c[0]) + std::abs(s[1] - c[1]) + std::abs(s[2] - c[2])) / 3.0;
            ++n;
        }
    return n ? sum / n : 1e9;
}

class Journey : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        GameLaunch launch;
        launch.binary = gArgs.binary;
        launch.folder = "quorvel-journey";
        launch.args = headlessArgs(gArgs.assets, "save", 7);
        launch.args.insert(launch.args.end(), {"--script", gArgs.script});
        run = runGame(launch);
    }
    static std::string pictureOf(const Json& dump, const std::string& node) {
        const Json* n = findNode(dump.at("root"), node);
        return n ? n->value("picture", "") : "";
    }
    static GameRun run;
};
GameRun Journey::run;

TEST_F(Journey, GoesFromTheMainMenuToThePhotoByTaps) {
    ASSERT_EQ(run.exitCode, 0) << "see " << run.dir << "/log.txt\n" << run.err;
    std::vector<std::string> scenes;
    int photos = 0;
    for (const std::string& event : run.traceEvents()) {
        if (event.rfind("scene ", 0) == 0) scenes.push_back(event.substr(6));
        photos += event.find("photo ") == 0 && event.find("Image_Save.png 768x1024") != std::string::npos;
    }
    // The spa leads on to the makeup only by its next arrow, which shows once its last tool is done.
    EXPECT_EQ(scenes, (std::vector<std::string>{"HelloWorld", "level_screen", "spa_screen_playarea",
                                                "Makeup_screen_playarea", "Dressup_playarea", "photo_view_playarea"}));
    EXPECT_EQ(photos, 1);
    // Three choices in the makeup and two in the dress-up, one reaction each.
    int reactions = 0;
    for (const std::string& line : run.logLines()) reactions += line == "case1" || line == "case2" || line == "case3";
    EXPECT_EQ(reactions, 5);
}

// The photo wears the lens and the lipstick chosen in the makeup, as the dress-up showed them:
// where each is drawn the photo is that item's picture, and not another item's.
TEST_F(Journey, ThePhotoShowsTheChosenLensAndLipstick) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string errors;
    const Json makeup = run.json(scriptOutput(gArgs, "journey-makeup.json"), errors);
    const Json dressup = run.json(scriptOutput(gArgs, "journey-dressup.json"), errors);
    const Json photoView = run.json(scriptOutput(gArgs, "journey-photo-view.json"), errors);
    ASSERT_EQ(errors, "");
    EXPECT_EQ(pictureOf(makeup, "eye_ball"), "Lence 2_Use.png");
    EXPECT_EQ(pictureOf(makeup, "worn_lips"), "Lips 3_Use.png");
    // What the makeup keeps for the rest of the run: the three choices, and nothing else.
    const Json& kept = dressup.at("globals");
    EXPECT_EQ(kept.at("pass_lens_count").get<int>(), 2);
    EXPECT_EQ(kept.at("pass_eyeshadow_count").get<int>(), 4);
    EXPECT_EQ(kept.at("pass_lips_count").get<int>(), 3);
    EXPECT_EQ(kept.at("pass_blusher_count").get<int>(), 0);
    Picture photo;
    ASSERT_TRUE(readPng(fs::path(run.dir) / "save" / "Image_Save.png", photo));

    // The part, its pattern and the item chosen.
    const struct {
        const char* node;
        const char* pattern;
        int chosen;
    } parts[] = {
        {"lenses", "dress_Lence %d_Use.png", 2},
        {"lips", "dress_Lips %d_Use.png", 3},
    };
    for (const auto& part : parts) {
        auto item = [&](int n) {
            char name[64];
            std::snprintf(name, sizeof name, part.pattern, n);
            return std::string(name);
        };
        EXPECT_EQ(pictureOf(dressup, part.node), item(part.chosen));
        ASSERT_EQ(pictureOf(photoView, part.node), item(part.chosen));
        const Json& world = findNode(photoView.at("root"), part.node)->at("world");
        // The photo is the chosen item's picture where it is drawn, and nearer to it than to any
        // other item of the category (all drawn in the same frame).
        double errors[11] = {};
        for (int n = 1; n <= 10; ++n) {
            Picture p;
            ASSERT_TRUE(readPng(fs::path(gArgs.assets) / item(n), p)) << item(n);
            errors[n] = errorWhereDrawn(photo, p, world);
        }
        EXPECT_LT(errors[part.chosen], 12.0) << part.node;
        for (int n = 1; n <= 10; ++n)
            if (n != part.chosen) { EXPECT_GT(errors[n], errors[part.chosen] + 5.0) << part.node << ": item " << n; }
    }
}

// Where the screen shows the video-ad badge the photo shows the backdrop; the girl's hair is the
// same in both.
TEST_F(Journey, ThePhotoHasNoBadge) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string errors;
    const Json photoView = run.json(scriptOutput(gArgs, "journey-photo-view.json"), errors);
    ASSERT_EQ(errors, "");
    Picture photo, screen;
    ASSERT_TRUE(readPng(fs::path(run.dir) / "save" / "Image_Save.png", photo));
    ASSERT_TRUE(readPng(fs::path(run.dir) / scriptOutput(gArgs, "journey-photo-view.png"), screen));
    const Json* badge = findNode(photoView.at("root"), "video_ad_button");
    ASSERT_NE(badge, nullptr);
    const Json& box = badge->at("world");
    const float x = box.at(0).get<float>() + box.at(2).get<float>() / 2;
    const float y = box.at(1).get<float>() + box.at(3).get<float>() / 2;
    EXPECT_GT(patchDifference(photo, screen, x, y, 20), kDiffers) << "the badge at " << x << "," << y;
    const Json* hair = findNode(photoView.at("root"), "worn_hair");
    ASSERT_NE(hair, nullptr);
    const Json& h = hair->at("world");
    EXPECT_LT(patchDifference(photo, screen, h.at(0).get<float>() + h.at(2).get<float>() / 2,
                              h.at(1).get<float>() + h.at(3).get<float>() * 0.8f),
              kSame);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!readScriptTestArgs(argc, argv, gArgs)) return 2;
    return RUN_ALL_TESTS();
}
