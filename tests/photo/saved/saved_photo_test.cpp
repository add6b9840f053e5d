// The road of one choice played by the game itself (headless, real drawing): the saved
// "Image_Save.png" is a 768 x 1024 picture with alpha that shows the girl as the screen did, but
// not the camera button, the background button, the settings panel or the video ad's badge, and the second photo
// replaced the first.
//
// Usage: test_photo_saved QUORVEL_BINARY ASSETS_DIR SCRIPT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/photo/saved/picture.h"
#include "tests/support/game_process.h"

namespace fs = std::filesystem;

namespace {

ScriptTestArgs gArgs;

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
    const Json end = run.json(scriptOutput(gArgs, "road-end.json"), dumpErrors);
    ASSERT_EQ(dumpErrors, "");
    EXPECT_EQ(end.value("scene", ""), "level_screen") << end.dump().substr(0, 200);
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
    ASSERT_TRUE(readPng(dir / scriptOutput(gArgs, "photo-view.png"), firstScreen));
    ASSERT_TRUE(readPng(dir / scriptOutput(gArgs, "photo-before-second.png"), secondScreen));

    // The background behind the second photo (the third of the cycle) is in the file, not the
    // second one the first photo had.
    EXPECT_LT(patchDifference(photo, secondScreen, 650, 120, 20), kSame);
    EXPECT_GT(patchDifference(photo, firstScreen, 650, 120, 20), kDiffers);

    // The girl as drawn on screen (the layer squashed to 0.85 about y 512): hair, dress, shoes.
    const float girl[][2] = {{400, 821}, {398, 458}, {461, 201}};
    for (const auto& p : girl)
        EXPECT_LT(patchDifference(photo, secondScreen, p[0], p[1]), kSame) << p[0] << "," << p[1];

    // The camera button, the background button, the settings button and the video ad's "FREE"
    // badge are on screen only.
    const float controls[][2] = {{85, 714}, {85, 587}, {60, 893}, {700, 900}, {700, 868}};
    for (const auto& p : controls)
        EXPECT_GT(patchDifference(photo, secondScreen, p[0], p[1]), kDiffers) << p[0] << "," << p[1];
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!readScriptTestArgs(argc, argv, gArgs)) return 2;
    return RUN_ALL_TESTS();
}
