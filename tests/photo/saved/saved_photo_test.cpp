// The road of one choice played by the game itself (headless, real drawing): the saved
// "Image_Save.png" is a 768 x 1024 picture with alpha that shows the girl as the screen did, but
// not the camera button, the background button or the settings panel, and the second photo
// replaced the first.
//
// Usage: test_photo_saved QUORVEL_BINARY ASSETS_DIR SCRIPT
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_process.h"

namespace fs = std::filesystem;

namespace {

ScriptTestArgs gArgs;

struct Picture {
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<unsigned char> rgba;  // top row first
};

bool readPng(const fs::path& file, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    out.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return false;
    return true;
}

// Mean colour difference of two pictures over a square around a design-space point (y up).
double patchDifference(const Picture& a, const Picture& b, float x, float y, int half = 8) {
    double sum = 0;
    int n = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            auto at = [&](const Picture& p, int ch) {
                int px = static_cast<int>(std::lround((x + dx) * p.width / 768.f));
                int py = static_cast<int>(std::lround((1024.f - (y + dy)) * p.height / 1024.f));
                px = std::clamp(px, 0, p.width - 1);
                py = std::clamp(py, 0, p.height - 1);
                return static_cast<double>(p.rgba[(static_cast<size_t>(py) * p.width + px) * 4 + ch]);
            };
            for (int ch = 0; ch < 3; ++ch) sum += std::fabs(at(a, ch) - at(b, ch));
            n += 3;
        }
    return sum / n;
}

// The photo and the screen are drawn by the same renderer: what both show matches exactly.
constexpr double kSame = 2.0;
constexpr double kDiffers = 4.0;

class SavedPhoto : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        run = playScript(gArgs, "quorvel-saved-photo", "Dressup_playarea", "save", 7);
        dir = run.dir;
    }
    static GameRun run;
    static fs::path dir;
};
GameRun SavedPhoto::run;
fs::path SavedPhoto::dir;

TEST_F(SavedPhoto, TheRoadRunsToTheLevelSelection) {
    ASSERT_EQ(run.exitCode, 0) << "see " << (dir / "log.txt") << "\n" << run.err;
    std::string dumpErrors;
    const Json end = run.json("road-end.json", dumpErrors);
    ASSERT_EQ(dumpErrors, "");
    EXPECT_EQ(end.has("scene") ? end["scene"].s : "", "level_screen") << end.text().substr(0, 200);
}

TEST_F(SavedPhoto, TwoPhotosWereWrittenAndTheFileIsTheSecond) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int photos = 0;
    for (const std::string& line : run.traceLines())
        if (line.find(" photo ") != std::string::npos && line.find("Image_Save.png 768x1024") != std::string::npos)
            ++photos;
    EXPECT_EQ(photos, 2);

    Picture photo, firstScreen, secondScreen;
    ASSERT_TRUE(readPng(dir / "save" / "Image_Save.png", photo));
    EXPECT_EQ(photo.width, 768);
    EXPECT_EQ(photo.height, 1024);
    EXPECT_TRUE(photo.alpha);
    ASSERT_TRUE(readPng(dir / "photo-view.png", firstScreen));
    ASSERT_TRUE(readPng(dir / "photo-before-second.png", secondScreen));

    // The background behind the second photo (the third of the cycle) is in the file, not the
    // second one the first photo had.
    EXPECT_LT(patchDifference(photo, secondScreen, 650, 120, 20), kSame);
    EXPECT_GT(patchDifference(photo, firstScreen, 650, 120, 20), kDiffers);

    // The girl as drawn on screen (the layer squashed to 0.85 about y 512): hair, dress, shoes.
    const float girl[][2] = {{400, 821}, {398, 458}, {461, 201}};
    for (const auto& p : girl) EXPECT_LT(patchDifference(photo, secondScreen, p[0], p[1]), kSame) << p[0] << "," << p[1];

    // The camera button, the background button and the settings button are on screen only.
    const float controls[][2] = {{85, 714}, {85, 587}, {60, 893}};
    for (const auto& p : controls)
        EXPECT_GT(patchDifference(photo, secondScreen, p[0], p[1]), kDiffers) << p[0] << "," << p[1];
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!readScriptTestArgs(argc, argv, gArgs)) return 2;
    return RUN_ALL_TESTS();
}
