// The photo view: the girl from the pass counts, the background cycle, the camera and the share
// popup, driven through touches as a player would.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/placed_pictures.h"
#include "scenes/common/globals.h"
#include "scenes/menu/level_screen.h"
#include "scenes/common/settings_panel.h"
#include "scenes/photo/photo_view_playarea.h"
#include "tests/support/game_fixture.h"

namespace {

const char* const kClickSound = "effect play click.mp3 loop=0";
const char* const kShutter = "effect play camera_Click.wav loop=0";
const char* const kStars = "particle Complete_Star_Blue_Particle.plist";

std::string reliableText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PhotoView : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        scene = start<photo_view_playarea>();
        ASSERT_NE(scene, nullptr);
        runFrames(1);
    }
    void restart() {
        TearDown();
        SetUp();
    }
    // The scene tests touches as they come (no offset), in the layer's coordinates.
    void tapNode(const pf::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->getPositionX(), node->getPositionY());
    }
    // Taps where a button is drawn (menus test the drawn box).
    void tapDrawn(const pf::Node* node) {
        ASSERT_NE(node, nullptr);
        pf::Vec2 c = drawnCentre(node);
        tap(c.x, c.y);
    }
    // Camera, the photo on the next frame, and the popup's bounce.
    void takePhoto() {
        tapNode(scene->camera_button);
        runSeconds(0.65);
    }
    // The newest popup button of that name.
    pf::Node* popupButton(const std::string& name) const {
        pf::Node* found = nullptr;
        for (pf::Node* menu : scene->popup_layer->getChildren())
            for (pf::Node* item : menu->getChildren())
                if (item->getName() == name) found = item;
        return found;
    }
    int popupChildrenNamed(const std::string& name) const {
        int n = 0;
        for (pf::Node* child : scene->popup_layer->getChildren()) n += child->getName() == name;
        return n;
    }

    photo_view_playarea* scene = nullptr;
};

TEST_F(PhotoView, DressesTheGirlFromThePassCounts) {
    struct Case {
        int dress, hair, earring, necklace, bracelet, shoes;
        const char* dressPicture;
        const char* hairPicture;
        const char* earringPicture;
        const char* necklacePicture;
        const char* braceletPicture;
        const char* shoesPicture;
    };
    const Case cases[] = {
        // The level selection's photo card leaves all six at 10: item 10 of each, the dress too.
        {10, 10, 10, 10, 10, 10, "Dress 10_Use.png", "Hair-10_Use.png", "Earing-10_Use.png", "Neckless-10_Use.png",
         "Braclate 10_Use.png", "Shoe 10_use.png"},
        {3, 1, 7, 2, 9, 5, "Dress 3_Use.png", "Hair-1_Use.png", "Earing-7_Use.png", "Neckless-2_Use.png",
         "Braclate 9_Use.png", "Shoe 5_use.png"},
        {4, 10, 1, 1, 1, 1, "Dress 4_Use.png", "Hair-10_Use.png", "Earing-1_Use.png", "Neckless-1_Use.png",
         "Braclate 1_Use.png", "Shoe 1_use.png"},
    };
    for (const Case& c : cases) {
        gameState().pass_dress_count = c.dress;
        gameState().pass_hair_count = c.hair;
        gameState().pass_earing_count = c.earring;
        gameState().pass_neckles_count = c.necklace;
        gameState().pass_braclate_count = c.bracelet;
        gameState().pass_shoes_count = c.shoes;
        scene = start<photo_view_playarea>();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->worn_dress->pictureName(), c.dressPicture);
        EXPECT_EQ(scene->worn_hair->pictureName(), c.hairPicture);
        EXPECT_EQ(scene->worn_earring->pictureName(), c.earringPicture);
        EXPECT_EQ(scene->worn_necklace->pictureName(), c.necklacePicture);
        EXPECT_EQ(scene->worn_bracelet->pictureName(), c.braceletPicture);
        EXPECT_EQ(scene->worn_shoes->pictureName(), c.shoesPicture);
        runFrames(1);
    }
    // Same places and layers as in the dress-up.
    EXPECT_FLOAT_EQ(scene->worn_earring->getPositionY(), float(placed::dressup::kEarrings.y));
    EXPECT_EQ(scene->worn_earring->getLocalZOrder(), 10);
    EXPECT_EQ(scene->worn_bracelet->getLocalZOrder(), 500);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.85f);
    EXPECT_EQ(scene->settings_panel->getParent(), scene);
    EXPECT_EQ(scene->settings_panel->getLocalZOrder(), 10);
}

TEST_F(PhotoView, ThePhotoCardDressesHerInTens) {
    gameState().pass_dress_count = gameState().pass_hair_count = gameState().pass_earing_count = 2;
    gameState().pass_neckles_count = gameState().pass_braclate_count = gameState().pass_shoes_count = 2;
    auto* levels = start<level_screen>();
    ASSERT_NE(levels, nullptr);
    runSeconds(0.6);
    pf::Node* card = find("photo_card");
    ASSERT_NE(card, nullptr);
    tapDrawn(card);
    runSeconds(1.05);
    ASSERT_STREQ(runningClass(), "photo_view_playarea");
    auto* photo = layerOf<photo_view_playarea>();
    EXPECT_EQ(photo->worn_dress->pictureName(), "Dress 10_Use.png");
    EXPECT_EQ(photo->worn_hair->pictureName(), "Hair-10_Use.png");
    EXPECT_EQ(photo->worn_shoes->pictureName(), "Shoe 10_use.png");
}

TEST_F(PhotoView, BackgroundCycleWrapsAfterTheFourthPress) {
    struct Press {
        const char* picture;
        int index;
    };
    const Press presses[] = {
        {"main_bg.png", 1},          {"spa_I Pad Size.png", 2}, {"makeup_I-Pad-Size.png", 3},
        {"Dress_I Pad Size.png", 0}, {"main_bg.png", 1},
    };
    EXPECT_EQ(scene->background->pictureName(), "Dress_I Pad Size.png");
    int n = 0;
    for (const Press& p : presses) {
        tapNode(scene->bg_change_button);
        ++n;
        EXPECT_EQ(scene->background->pictureName(), p.picture) << "press " << n;
        EXPECT_EQ(scene->bg_index, p.index) << "press " << n;
        EXPECT_EQ(countTraced(kStars), n) << "every press adds a burst";
        EXPECT_FALSE(pf::Director::get().isInputEnabled());
        runSeconds(0.85);
    }
    EXPECT_FLOAT_EQ(scene->bg_change_button->getScale(), 0.9f);
    // The background keeps its tall-screen stretch through the changes.
    EXPECT_FLOAT_EQ(scene->background->getScaleY(), 1.3f);
}

TEST_F(PhotoView, BackgroundGateDropsATouchWithinPointEight) {
    tapNode(scene->bg_change_button);
    runSeconds(0.5);
    tapNode(scene->bg_change_button);
    EXPECT_EQ(scene->bg_index, 1);
    runSeconds(0.35);
    tapNode(scene->bg_change_button);
    EXPECT_EQ(scene->bg_index, 2);
}

TEST_F(PhotoView, CameraAsksForTheAdAndTakesThePhotoOnTheNextFrame) {
    down(scene->camera_button->getPositionX(), scene->camera_button->getPositionY());
    EXPECT_TRUE(logged("CHARTBOOST FULLAD CALLED"));
    EXPECT_TRUE(traced(kShutter));
    EXPECT_EQ(scene->photo_sprite, nullptr) << "not yet: the photo comes with the next frame";
    runFrames(1);
    ASSERT_NE(scene->photo_sprite, nullptr);
    EXPECT_TRUE(scene->photo_sprite->isFlippedY());
    EXPECT_EQ(scene->photo_sprite->getParent(), scene->popup_layer);
    EXPECT_FLOAT_EQ(scene->photo_sprite->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(scene->photo_sprite->getScaleY(), 0.68f);
    ASSERT_NE(scene->phone_frame, nullptr);
    EXPECT_EQ(scene->phone_frame->getPosition(), pf::Vec2(384.f, 550.f));
    ASSERT_NE(scene->dim_button, nullptr);
    EXPECT_EQ(scene->dim_button->getOpacity(), 150);
    // The controls are back after the capture.
    EXPECT_TRUE(scene->camera_button->isVisible());
    EXPECT_TRUE(scene->bg_change_button->isVisible());
    EXPECT_TRUE(scene->settings_panel->isVisible());
    runSeconds(0.65);
    EXPECT_FLOAT_EQ(scene->popup_layer->getScale(), 1.0f);
}

TEST_F(PhotoView, CameraClosesAnOpenPanel) {
    scene->settings_panel->panel_clicked(scene->settings_panel->settings_button);
    runSeconds(1.5);
    ASSERT_TRUE(scene->settings_panel->panel_open);
    takePhoto();
    EXPECT_FALSE(scene->settings_panel->panel_open);
    EXPECT_NE(scene->photo_sprite, nullptr);
}

TEST_F(PhotoView, DimButtonTakesEveryTouchWhileThePopupIsShown) {
    takePhoto();
    clearCaptured();
    tapNode(scene->bg_change_button);
    tapNode(scene->camera_button);
    runFrames(2);
    EXPECT_EQ(scene->bg_index, 0);
    EXPECT_FALSE(traced(kShutter));
    EXPECT_FALSE(logged("CHARTBOOST FULLAD CALLED"));
    EXPECT_EQ(popupChildrenNamed("photo_sprite"), 1);
    // Nor does the settings button or the video-ad button react.
    tapDrawn(scene->video_ad_button);
    EXPECT_FALSE(logged("showVideo"));
}

TEST_F(PhotoView, ClosedPopupTakesNoTouch) {
    takePhoto();
    tapDrawn(popupButton("close_button"));
    runSeconds(0.65);
    EXPECT_FLOAT_EQ(scene->popup_layer->getScale(), 0.f);
    EXPECT_EQ(scene->photo_sprite, nullptr);
    EXPECT_EQ(scene->phone_frame, nullptr);
    EXPECT_EQ(scene->dim_button->getOpacity(), 0);
    clearCaptured();
    // Where the menu, share and video buttons were drawn while open.
    const pf::Vec2 spots[] = {{100, 900}, {260, 280}, {390, 280}, {510, 280}};
    for (pf::Vec2 p : spots) tap(p.x, p.y);
    EXPECT_FALSE(traced(kClickSound));
    EXPECT_FALSE(logged("ShareFb"));
    EXPECT_STREQ(runningClass(), "photo_view_playarea");
    // The scene's own buttons answer again.
    tapNode(scene->bg_change_button);
    EXPECT_EQ(scene->bg_index, 1);
}

// The popup closes as one piece: its photo and phone frame shrink away with its buttons and go
// only once it has shrunk (the close acts on its second frame, the shrink lasts 36 frames).
TEST_F(PhotoView, ThePopupShrinksAwayWithItsPhotoAndFrame) {
    takePhoto();
    tapDrawn(popupButton("close_button"));
    int ran = 1;  // the tap's frame
    for (int frames : {10, 20, 34}) {
        runFrames(frames - ran);
        ran = frames;
        ASSERT_NE(scene->phone_frame, nullptr) << frames << " frames after the close";
        ASSERT_NE(scene->photo_sprite, nullptr) << frames;
        EXPECT_EQ(scene->phone_frame->getParent(), scene->popup_layer);
        EXPECT_TRUE(scene->phone_frame->isVisibleInTree());
        EXPECT_GT(scene->popup_layer->getScaleX(), 0.f) << frames;
        EXPECT_EQ(popupChildrenNamed("phone_frame"), 1);
    }
    runFrames(4);  // 38 frames: shrunk, and the photo and frame gone
    EXPECT_FLOAT_EQ(scene->popup_layer->getScale(), 0.f);
    EXPECT_EQ(scene->phone_frame, nullptr);
    EXPECT_EQ(scene->photo_sprite, nullptr);
    EXPECT_EQ(popupChildrenNamed("phone_frame"), 0);
    EXPECT_EQ(popupChildrenNamed("photo_sprite"), 0);
}

// The dark overlay covers the whole view from the popup's first full size on, through its bounce,
// on views of other sizes too, and over the bleed where the view grows past the design area.
TEST_F(PhotoView, TheOverlayCoversTheWholeView) {
    struct Case {
        pf::Size view, bleed;
    };
    const Case cases[] = {
        {{768, 1024}, {0, 0}}, {{768, 1400}, {0, 0}}, {{1200, 1024}, {0, 0}}, {{768, 1024}, {192, 320}}};
    for (const Case& c : cases) {
        const pf::Size view = c.view;
        ASSERT_NE(pf::Director::get().getView(), nullptr);
        pf::Director::get().getView()->setDesignResolutionSize(view.width, view.height);
        pf::Director::get().getView()->setBleed(c.bleed.width, c.bleed.height);
        scene = start<photo_view_playarea>();
        ASSERT_NE(scene, nullptr);
        runFrames(1);
        tapNode(scene->camera_button);
        runFrames(14);  // the photo, then the popup grows to 1.1 (0.2 s)
        for (int frame = 0; frame < 40; ++frame) {
            runFrames(1);
            ASSERT_NE(scene->dim_button, nullptr);
            const pf::Rect dim = worldBox(scene->dim_button);
            const bool covers = dim.getMinX() <= -c.bleed.width && dim.getMinY() <= -c.bleed.height &&
                                dim.getMaxX() >= view.width + c.bleed.width &&
                                dim.getMaxY() >= view.height + c.bleed.height;
            ASSERT_TRUE(scene->dim_button->bleeds());
            ASSERT_TRUE(covers) << view.width << "x" << view.height << ", frame " << frame << ": the overlay spans x "
                                << dim.getMinX() << " to " << dim.getMaxX() << ", y " << dim.getMinY() << " to "
                                << dim.getMaxY();
        }
    }
}

TEST_F(PhotoView, ReopeningShowsOnlyTheNewestPhoto) {
    takePhoto();
    tapDrawn(popupButton("close_button"));
    runSeconds(0.65);
    takePhoto();
    EXPECT_EQ(popupChildrenNamed("photo_sprite"), 1);
    EXPECT_EQ(popupChildrenNamed("phone_frame"), 1);
    EXPECT_FLOAT_EQ(scene->popup_layer->getScale(), 1.0f);
    EXPECT_EQ(scene->dim_button->getOpacity(), 150);
}

TEST_F(PhotoView, ClosingTwiceWhileShrinkingIsHarmless) {
    takePhoto();
    pf::Node* close = popupButton("close_button");
    tapDrawn(close);
    tapDrawn(close);  // the popup is still large: the button takes the touch again
    runSeconds(0.65);
    EXPECT_EQ(scene->photo_sprite, nullptr);
    EXPECT_FLOAT_EQ(scene->popup_layer->getScale(), 0.f);
    takePhoto();
    EXPECT_EQ(popupChildrenNamed("photo_sprite"), 1);
}

// The camera and the background button wait while the popup shrinks: a tap 32 frames after the
// close (the popup at about half its size) neither takes a photo nor changes the background;
// once the popup is gone (36 frames) they answer again.
TEST_F(PhotoView, CameraAndBackgroundWaitUntilThePopupHasShrunk) {
    struct Case {
        int framesAfterClose;
        bool answers;
    };
    for (const Case c : {Case{32, false}, Case{35, false}, Case{37, true}}) {
        restart();
        takePhoto();
        tapDrawn(popupButton("close_button"));  // the close takes effect in the second frame
        runFrames(c.framesAfterClose - 1);
        clearCaptured();
        tapNode(scene->camera_button);
        EXPECT_EQ(traced(kShutter), c.answers) << c.framesAfterClose;
        EXPECT_EQ(logged("CHARTBOOST FULLAD CALLED"), c.answers) << c.framesAfterClose;
        runSeconds(0.9);
        EXPECT_EQ(scene->photo_sprite != nullptr, c.answers) << c.framesAfterClose;
        if (!c.answers) {
            tapNode(scene->bg_change_button);
            EXPECT_EQ(scene->bg_index, 1) << "at rest again, the background button answers";
        }
    }
    // While it shrinks the background button waits too.
    restart();
    takePhoto();
    tapDrawn(popupButton("close_button"));
    runFrames(20);
    tapNode(scene->bg_change_button);
    EXPECT_EQ(scene->bg_index, 0);
}

// A double tap on the camera (the second touch 0.1 s after the first) takes one photo and opens
// one popup; the photo is taken with the popup hidden.
TEST_F(PhotoView, ADoubleTapOnTheCameraTakesOnePhoto) {
    tapNode(scene->camera_button);
    runFrames(4);
    tapNode(scene->camera_button);
    runSeconds(0.7);
    EXPECT_EQ(countTraced(kShutter), 1);
    EXPECT_EQ(countLogged("CHARTBOOST FULLAD CALLED"), 1);
    EXPECT_EQ(popupChildrenNamed("photo_sprite"), 1);
    EXPECT_EQ(popupChildrenNamed("phone_frame"), 1);
    int dims = 0;
    for (pf::Node* menu : scene->popup_layer->getChildren())
        for (pf::Node* item : menu->getChildren()) dims += item->getName() == "dim_button";
    EXPECT_EQ(dims, 1) << "the screen dimmed once";
    EXPECT_TRUE(scene->popup_layer->isVisible());
}

TEST_F(PhotoView, PopupButtons) {
    struct Case {
        const char* button;
        const char* line;  // expected log line, or null for none
        bool click;
        const char* scene;
    };
    const Case cases[] = {
        {"facebook_button", "ShareFb", true, "photo_view_playarea"},
        {"twitter_button", "shareTwitter", true, "photo_view_playarea"},
        {"popup_video_button", "showVideo", true, "photo_view_playarea"},
        {"dim_button", nullptr, false, "photo_view_playarea"},
        {"popup_menu_button", nullptr, true, "level_screen"},
    };
    for (const Case& c : cases) {
        restart();
        takePhoto();
        clearCaptured();
        tapDrawn(popupButton(c.button));
        runFrames(1);
        if (c.line) { EXPECT_TRUE(logged(c.line)) << c.button; }
        EXPECT_EQ(traced(kClickSound), c.click) << c.button;
        EXPECT_STREQ(runningClass(), c.scene) << c.button;
        // None of them closes the touch gate.
        EXPECT_TRUE(pf::Director::get().isInputEnabled()) << c.button;
    }
}

// What stands at Image_Save.png decides whether the photo can be written; a share tapped while it
// is still being written (13 frames in, before the writer's report) waits for it.
TEST_F(PhotoView, ShareHandsOverOnlyTheNewPhotoAndAFailedOneIsSaidSo) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        void (*plant)(const fs::path& photo);
        const char* button;
        const char* share;
    };
    const Case cases[] = {
        {"nothing yet", [](const fs::path&) {}, "facebook_button", "ShareFb"},
        {"an older photo", [](const fs::path& p) { std::ofstream(p) << "older photo"; }, "twitter_button",
         "shareTwitter"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "facebook_button", nullptr},
#ifndef __EMSCRIPTEN__  // the page's file system has no FIFOs
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "twitter_button", nullptr},
#endif
        {"a link to an older photo",
         [](const fs::path& p) {
             std::ofstream(p.string() + ".old") << "older photo";
             fs::create_symlink(p.string() + ".old", p);
         },
         "facebook_button", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        const fs::path photo = fs::path(saveDir) / "Image_Save.png";
        fs::create_directories(saveDir);
        c.plant(photo);
        tapNode(scene->camera_button);
        runFrames(13);
        clearCaptured();
        // Where the writer has already reported a failure, its share button is gone: nothing to tap.
        if (pf::Node* button = popupButton(c.button))
            tapDrawn(button);
        else
            EXPECT_EQ(c.share, nullptr) << "a photo that was saved keeps its share buttons";
        if (c.share) {
            EXPECT_TRUE(logged(c.share));
            EXPECT_FALSE(scene->photo_not_saved);
            // What the share hands over is already the new photo.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(photo)));
            EXPECT_NE(reliableText(photo), "older photo");
            EXPECT_EQ(find("not_saved_label"), nullptr);
        } else {
            EXPECT_FALSE(logged("ShareFb"));
            EXPECT_FALSE(logged("shareTwitter"));
            EXPECT_TRUE(scene->photo_not_saved);
            EXPECT_NE(find("not_saved_label"), nullptr);
            EXPECT_EQ(popupButton("facebook_button"), nullptr) << "no share buttons";
            EXPECT_EQ(popupButton("twitter_button"), nullptr) << "no share buttons";
            EXPECT_NE(popupButton("close_button"), nullptr);
            EXPECT_FALSE(pf::photoFailures().empty());
        }
    }
}

// Without a share, the popup turns into its "could not save" state once the writer reports: not
// before its report frame, and at once after it.
TEST_F(PhotoView, AFailedPhotoTurnsThePopupIntoItsCouldNotSaveState) {
    std::filesystem::create_directories(std::filesystem::path(saveDir) / "Image_Save.png");
    tapNode(scene->camera_button);    // the photo is taken on the frame after the tap's
    if (pf::kSaveReportFrames > 0) {  // a writer thread reports a fixed number of frames later
        runFrames(pf::kSaveReportFrames - 1);
        EXPECT_FALSE(scene->photo_not_saved) << "the writer has not reported yet";
        EXPECT_NE(popupButton("facebook_button"), nullptr);
    }
    runFrames(3);
    EXPECT_TRUE(scene->photo_not_saved);
    EXPECT_EQ(popupButton("facebook_button"), nullptr);
    EXPECT_TRUE(
        logged("photo not saved: " + saveDir + "/Image_Save.png: it is a folder, not a regular file: left as it is"));
    // A new photo that is written clears it.
    std::filesystem::remove(std::filesystem::path(saveDir) / "Image_Save.png");
    runSeconds(0.65);  // the popup's bounce is over before it is closed
    tapDrawn(popupButton("close_button"));
    runSeconds(0.7);
    takePhoto();
    EXPECT_FALSE(scene->photo_not_saved);
    EXPECT_NE(popupButton("facebook_button"), nullptr);
    EXPECT_EQ(find("not_saved_label"), nullptr);
}

TEST_F(PhotoView, VideoButtonAndBackKey) {
    tapDrawn(scene->video_ad_button);
    EXPECT_TRUE(logged("showVideo"));
    EXPECT_FALSE(pf::Director::get().isInputEnabled());
    runSeconds(0.85);
    backKey();
    runFrames(1);
    EXPECT_STREQ(runningClass(), "level_screen");
}

}  // namespace
