// What the frame gives every activity the same way, tested once over every scene that has it:
// the video-ad button (the click, the video, a 0.8 s touch gate), the touch gate holding a second
// touch back, and the button's pulse.
#include "scenes/scene_registry.h"
#include "tests/support/game_fixture.h"

namespace {

class Frame : public GameFixture {};

const char* const kWithVideoButton[] = {"spa_screen_playarea", "Makeup_screen_playarea", "Dressup_playarea",
                                        "photo_view_playarea"};

TEST_F(Frame, TheVideoButtonShowsTheVideoBehindAGateOfPointEight) {
    for (const char* name : kWithVideoButton) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        runScene(findSceneFactory(name)());
        runSeconds(1.5);  // past the gates of the scene's own start
        pf::Node* button = find("video_ad_button");
        ASSERT_NE(button, nullptr);
        EXPECT_GT(button->getNumberOfRunningActions(), 0u) << "the button pulses";
        ASSERT_TRUE(onScreen(button));
        clearCaptured();
        tapCentre(button);
        EXPECT_TRUE(logged("showVideo"));
        EXPECT_EQ(countTraced("effect play click.mp3 loop=0"), 1);
        EXPECT_TRUE(traced("input off"));
        // Still closed at 0.75 s, and a second tap then shows no second video.
        runSeconds(0.7);
        EXPECT_FALSE(pf::Director::get().isInputEnabled());
        tapCentre(button);
        EXPECT_EQ(countLogged("showVideo"), 1);
        // Open again at 0.85 s.
        runSeconds(0.1);
        EXPECT_TRUE(pf::Director::get().isInputEnabled());
    }
}

}  // namespace
