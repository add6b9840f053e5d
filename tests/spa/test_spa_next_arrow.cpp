// The spa's next arrow: unseen until the last tool is done, then pulsing clear of every other
// button, and a tap on it goes on to the makeup.
#include <algorithm>
#include <string>
#include <vector>

#include "scenes/common/settings_panel.h"
#include "tests/spa/spa_fixture.h"

namespace {

class SpaNextArrow : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        startSpa();
    }
    pf::Sprite* arrow() const { return spa->next_arrow.sprite; }
    // The last towel rubbed over the last wet drop, the finger resting there until the towel is
    // done (the frame the drop is dry).
    void dryTheLastDrop() {
        prepare(spa->toolCount());
        for (int d = 1; d <= 9; ++d) spa->water_drops[d]->setScale(0.f);
        pickUp(spa->toolCount());
        moveTool(spa->toolCount(), spa->water_drops[10]->getPosition());
        for (int frame = 0; frame < 40 && spa->tool_in_use != 500; ++frame) runFrames(1);
        ASSERT_EQ(spa->tool_in_use, 500) << "the last towel is done";
    }
};

TEST_F(SpaNextArrow, AppearsOnlyOnceTheLastToolIsDoneAndLeadsToTheMakeup) {
    ASSERT_NE(arrow(), nullptr);
    const pf::Vec2 at = drawnCentre(arrow());
    EXPECT_FALSE(arrow()->isVisibleInTree());
    tap(at.x, at.y);  // where it will be: nothing there yet
    runSeconds(0.2);
    EXPECT_STREQ(runningClass(), "spa_screen_playarea");

    // The last tool finished in the hand: the arrow waits for the release that ends the
    // treatment, which comes as the finish's gate opens.
    dryTheLastDrop();
    EXPECT_EQ(spa->tool_needto_use, spa->toolCount());
    EXPECT_FALSE(arrow()->isVisibleInTree());
    lift();
    runSeconds(0.9);
    EXPECT_FALSE(arrow()->isVisibleInTree());
    runSeconds(0.2);
    EXPECT_EQ(spa->tool_needto_use, spa->finishedNumber());
    EXPECT_TRUE(arrow()->isVisibleInTree());
    EXPECT_TRUE(onScreen(arrow()));
    clearCaptured();
    tapSeen(arrow());
    EXPECT_TRUE(traced(effect(kNextArrowSound)));
    runFrames(1);
    EXPECT_STREQ(runningClass(), "Makeup_screen_playarea");
}

TEST_F(SpaNextArrow, Pulses) {
    dryTheLastDrop();
    lift();
    runSeconds(1.5);
    ASSERT_TRUE(arrow()->isVisibleInTree());
    expectPulses(arrow());
}

// With the settings fanned out (as the end of the treatment leaves them) and the panel on its
// last page or back on the first, what is seen of the arrow at its largest touches no other
// button nor any tool's icon, so a tap on it is never shared.
TEST_F(SpaNextArrow, StandsClearOfEveryButton) {
    dryTheLastDrop();
    lift();
    runSeconds(1.5);
    auto* settings = dynamic_cast<SettingsPanel*>(find("Setting_Playarea"));
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->panel_open) << "the end of the treatment fans the settings out";
    auto check = [&](const std::string& when) {
        std::vector<const pf::Node*> buttons = {
            spa->tool_next_button, spa->tool_back_button,  spa->video_ad_button,   settings->settings_button,
            settings->menu_button, settings->sound_button, settings->share_button, settings->more_button,
            spa->tool_panel_lower, spa->tool_panel_upper};
        for (int n = 1; n <= spa->toolCount(); ++n) buttons.push_back(spa->icon(n));
        expectSeenClearOf(arrow(), buttons, when);
    };
    check("last page");
    for (int page = spa->tool(spa->toolCount()).icon.page; page > 0; --page) {
        tapCentre(spa->tool_back_button);
        runSeconds(1.1);
    }
    check("first page");
}

}  // namespace
