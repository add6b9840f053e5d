// The camera against the share popup (tests/photo/saved/camera_popup.script), played by the game
// itself with real drawing: a tap while the popup shrinks takes no photo, a double tap takes one,
// and the saved "Image_Save.png" shows what the screen showed without any popup.
//
// Usage: test_photo_camera_popup QUORVEL_BINARY ASSETS_DIR SCRIPT
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/photo/saved/picture.h"
#include "tests/support/game_process.h"

namespace fs = std::filesystem;

namespace {

ScriptTestArgs gArgs;

class CameraPopup : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run = playScript(gArgs, "quorvel-camera-popup", "photo_view_playarea", "save", 7); }
    static GameRun run;
};
GameRun CameraPopup::run;

TEST_F(CameraPopup, OnlyTheTapsWithNoPopupTakePhotos) {
    ASSERT_EQ(run.exitCode, 0) << "see " << run.dir << "/log.txt\n" << run.err;
    int photos = 0, shutters = 0;
    for (const std::string& line : run.traceLines()) {
        photos +=
            line.find(" photo ") != std::string::npos && line.find("Image_Save.png 768x1024") != std::string::npos;
        shutters += line.find("effect play camera_Click.wav") != std::string::npos;
    }
    EXPECT_EQ(photos, 2) << "the first tap and the first of the double tap";
    EXPECT_EQ(shutters, 2);

    std::string errors;
    const Json dump = run.json("popup.json", errors);
    ASSERT_EQ(errors, "");
    const Json* popup = findNode(dump.at("root"), "popup_layer");
    ASSERT_NE(popup, nullptr);
    int photoSprites = 0, frames = 0, dims = 0;
    std::function<void(const Json&)> count = [&](const Json& n) {
        const std::string name = n.value("name", "");
        photoSprites += name == "photo_sprite";
        frames += name == "phone_frame";
        dims += name == "dim_button";
        if (n.contains("children"))
            for (const Json& c : n.at("children")) count(c);
    };
    count(*popup);
    EXPECT_EQ(photoSprites, 1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(dims, 1);
}

TEST_F(CameraPopup, TheSavedPhotoHoldsNoPopup) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Picture photo, screen;
    ASSERT_TRUE(readPng(fs::path(run.dir) / "save" / "Image_Save.png", photo));
    ASSERT_TRUE(readPng(fs::path(run.dir) / "no-popup.png", screen));
    // The girl and the background, away from the controls on the left (camera, background and
    // settings buttons, which only the screen shows) and the pulsing video button top right.
    for (float y = 60; y <= 840; y += 60)
        for (float x = 200; x <= 600; x += 50) EXPECT_LT(patchDifference(photo, screen, x, y), kSame) << x << "," << y;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!readScriptTestArgs(argc, argv, gArgs)) return 2;
    return RUN_ALL_TESTS();
}
