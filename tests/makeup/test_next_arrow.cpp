// The makeup's next arrow: unseen until an item has been chosen, then pulsing clear of every
// other button, and a tap on it goes on to the dress-up.
#include <string>
#include <vector>

#include "scenes/common/settings_panel.h"
#include "tests/makeup/makeup_fixture.h"

namespace {

class MakeupNextArrow : public MakeupFixture {
protected:
    void SetUp() override {
        MakeupFixture::SetUp();
        startMakeup();
    }
    pf::Sprite* arrow() const { return scene->next_arrow.sprite; }
};

TEST_F(MakeupNextArrow, AppearsOnlyOnceAnItemIsChosenAndLeadsToTheDressUp) {
    ASSERT_NE(arrow(), nullptr);
    const pf::Vec2 at = drawnCentre(arrow());
    EXPECT_FALSE(arrow()->isVisibleInTree());
    tap(at.x, at.y);  // where it will be: nothing there yet
    runSeconds(0.2);
    EXPECT_STREQ(runningClass(), "Makeup_screen_playarea");

    open(kMakeupLens);  // opening a category is not a choice
    EXPECT_FALSE(arrow()->isVisibleInTree());
    tap(at.x, at.y);
    runSeconds(0.2);
    EXPECT_STREQ(runningClass(), "Makeup_screen_playarea");

    choose(kMakeupLens, 3);
    EXPECT_TRUE(arrow()->isVisibleInTree());
    EXPECT_TRUE(onScreen(arrow()));
    clearCaptured();
    tapSeen(arrow());
    EXPECT_TRUE(traced(kTapSound));
    runFrames(1);
    EXPECT_STREQ(runningClass(), "Dressup_playarea");
}

TEST_F(MakeupNextArrow, Pulses) {
    open(kMakeupLips);
    choose(kMakeupLips, 2);
    runSeconds(0.5);  // the choice's reaction is over
    expectPulses(arrow());
}

// On every tool page, with the side panel open on either page and the settings fanned out, what
// is seen of the arrow at its largest touches no other button, so a tap on it is never shared.
TEST_F(MakeupNextArrow, StandsClearOfEveryButton) {
    open(kMakeupLens);
    choose(kMakeupLens, 1);
    auto* settings = dynamic_cast<SettingsPanel*>(find("Setting_Playarea"));
    ASSERT_NE(settings, nullptr);
    tapCentre(settings->settings_button);
    runSeconds(1.0);
    ASSERT_TRUE(settings->panel_open);

    auto check = [&](const std::string& when) {
        std::vector<const pf::Node*> buttons = {
            scene->tool_next_button,       scene->tool_back_button,      scene->categories.next_button,
            scene->categories.back_button, scene->categories.side_panel, scene->video_ad_button,
            settings->settings_button,     settings->menu_button,        settings->sound_button,
            settings->share_button,        settings->more_button};
        for (int c = 0; c < kMakeupCategoryCount; ++c) {
            buttons.push_back(scene->toolButton(MakeupCategory(c)));
            for (int n = 1; n <= kItemsPerCategory; ++n) buttons.push_back(scene->icon(MakeupCategory(c), n));
        }
        expectSeenClearOf(arrow(), buttons, when);
    };
    for (int page = 1; page <= 4; ++page) {
        turnToToolPage(page);
        check("tool page " + std::to_string(page) + ", panel page 1");
    }
    panelNext();
    check("panel page 2");
}

}  // namespace
