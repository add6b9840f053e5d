// A player who taps the drawn centre of a button of the photo view or its share popup reaches it:
// the layer is drawn squashed to 0.85 about y = 512 and touches are tested as they come.
#include <string>

#include "scenes/photo/photo_view_playarea.h"
#include "tests/support/game_fixture.h"

namespace {

class PhotoReach : public GameFixture {
protected:
    pf::Node* newestPopupButton(photo_view_playarea* scene, const std::string& name) const {
        pf::Node* found = nullptr;
        for (pf::Node* menu : scene->popup_layer->getChildren())
            for (pf::Node* item : menu->getChildren())
                if (item->getName() == name) found = item;
        return found;
    }
};

TEST_F(PhotoReach, EveryButtonAnswersATapOnItsDrawnCentre) {
    auto* scene = start<photo_view_playarea>();
    ASSERT_NE(scene, nullptr);
    runFrames(1);

    tapCentre(scene->bg_change_button);
    EXPECT_EQ(scene->bg_index, 1) << "bg_change_button";
    runSeconds(0.85);
    tapCentre(scene->video_ad_button);
    EXPECT_TRUE(logged("showVideo")) << "video_ad_button";
    runSeconds(0.85);

    struct Case {
        const char* button;
        const char* line;
    };
    const Case shares[] = {{"facebook_button", "ShareFb"}, {"twitter_button", "shareTwitter"}};
    tapCentre(scene->camera_button);
    runSeconds(0.7);
    ASSERT_NE(scene->photo_sprite, nullptr) << "camera_button";
    for (const Case& c : shares) {
        tapCentre(newestPopupButton(scene, c.button));
        EXPECT_TRUE(logged(c.line)) << c.button;
    }
    clearCaptured();
    tapCentre(newestPopupButton(scene, "popup_video_button"));
    EXPECT_TRUE(logged("showVideo")) << "popup_video_button";

    tapCentre(newestPopupButton(scene, "close_button"));
    runSeconds(0.7);
    EXPECT_EQ(scene->photo_sprite, nullptr) << "close_button";

    tapCentre(scene->camera_button);
    runSeconds(0.7);
    tapCentre(newestPopupButton(scene, "popup_menu_button"));
    EXPECT_STREQ(runningClass(), "level_screen") << "popup_menu_button";
}

}  // namespace
