// The whole treatment played as a player would: each tool picked up where its icon is drawn and
// dragged over what it treats, from tool 1 until the settings panel pops out; and the same with
// an eighteenth tool added to a copy of the table.
#include <vector>

#include "scenes/common/settings_panel.h"
#include "tests/spa/spa_fixture.h"

namespace {

class SpaPlaythrough : public SpaFixture {
protected:
    void startWith(std::vector<SpaTool> tools) {
        runScene(spa_screen_playarea::createScene(std::move(tools)));
        spa = layerOf<spa_screen_playarea>();
        ASSERT_NE(spa, nullptr);
    }
    // Waits for the gate and the page slide, then taps the face: the release that the gate
    // swallowed comes now and moves the sequence on (a towel's or the tweezers' release closes
    // the gate once more, and so does the lotion's release step right after).
    void nextTool(int expected) {
        runSeconds(1.6);
        tapFace();
        ASSERT_EQ(spa->tool_needto_use, expected);
        waitGate();
    }
    // Rubs the tool over `at` until its work is done (at most `moves` moves).
    void rub(int n, pf::Vec2 at, int moves) {
        for (int i = 0; i < moves && spa->tool_in_use == n; ++i)
            moveTool(n, at + pf::Vec2(float(i % 5) * 6 - 12, float(i % 3) * 6 - 6));
        ASSERT_EQ(spa->tool_in_use, 500) << "tool " << n << " not done after " << moves << " moves";
    }
    // Wets or dries every drop: over each in turn, then once more after the growth or shrinking.
    void overDrops(int n, double settle) {
        sweepDrops(n);
        runSeconds(settle);
        moveTool(n, spa->water_drops[1]->getPosition());
        ASSERT_EQ(spa->tool_in_use, 500) << "tool " << n;
    }
    // The targets of a remover, one a move, each left to shrink away.
    void overTargets(int n, pf::Sprite* (&targets)[7], double settle) {
        for (int b = 1; b <= 6; ++b) {
            moveTool(n, targets[b]->getPosition());
            runSeconds(settle);
        }
        moveTool(n, {384, 900});
        ASSERT_EQ(spa->tool_in_use, 500) << "tool " << n;
    }
    // Tools 1 to 16, each picked up and worked until it is done, the steamer's face left wet.
    void playToTheLastTowel() {
        const pf::Vec2 face = spa->cream_mask->getPosition();

        pickUp(1);
        rub(1, face, 130);
        lift();
        EXPECT_EQ(spa->cream_mask->getOpacity(), 255);
        nextTool(2);

        pickUp(2);
        rub(2, face, 110);
        lift();
        EXPECT_EQ(spa->cream_mask->getOpacity(), 0);
        EXPECT_FALSE(spa->dirt_mask->isVisible());
        EXPECT_TRUE(allDrops(1.f));
        nextTool(3);

        pickUp(3);
        overDrops(3, 0.55);
        lift();
        EXPECT_TRUE(allDrops(0.f));
        nextTool(4);

        pickUp(4);
        rub(4, spa->cream2_mask->getPosition(), 130);
        lift();
        nextTool(5);
        pickUp(5);
        rub(5, spa->cream2_mask->getPosition(), 110);
        lift();
        nextTool(6);
        pickUp(6);
        overDrops(6, 0.55);
        lift();
        nextTool(7);

        pickUp(7);
        moveTool(7, spa->cucumber_left_on_eye->getPosition());
        EXPECT_TRUE(spa->cucumber_left_on_eye->isVisible());
        runSeconds(1.05);
        lift();
        ASSERT_EQ(spa->tool_needto_use, 8);
        pickUp(8);
        moveTool(8, spa->cucumber_right_on_eye->getPosition());
        EXPECT_TRUE(spa->cucumber_right_on_eye->isVisible());
        runSeconds(2.05);
        lift();
        ASSERT_EQ(spa->tool_needto_use, 9);
        runSeconds(0.85);

        pickUp(9);
        overDrops(9, 0.25);
        lift();
        nextTool(10);
        pickUp(10);
        overDrops(10, 0.55);
        lift();
        nextTool(11);

        pickUp(11);
        overTargets(11, spa->pimples, 1.05);
        lift();
        nextTool(12);
        pickUp(12);
        overTargets(12, spa->pimple_dots, 1.05);
        lift();
        nextTool(13);
        pickUp(13);
        for (int h = 1; h <= 6 && spa->tool_in_use == 13; ++h) moveTool(13, spa->eyebrow_hairs[h]->getPosition());
        ASSERT_EQ(spa->tool_in_use, 500);
        lift();
        nextTool(14);

        pickUp(14);
        moveTool(14, spa->dark_circle_left->getPosition());
        moveTool(14, spa->dark_circle_right->getPosition());
        runSeconds(0.85);
        moveTool(14, {384, 900});
        ASSERT_EQ(spa->tool_in_use, 500);
        lift();
        nextTool(15);

        pickUp(15);
        for (int i = 0; i < 60; ++i) moveTool(15, face + pf::Vec2(float(i), 0));
        lift();
        runSeconds(5.0);
        ASSERT_EQ(spa->tool_needto_use, 16);
        runSeconds(1.6);

        pickUp(16);
        moveTool(16, face);
        runSeconds(3.7);
        moveTool(16, face);
        ASSERT_EQ(spa->tool_needto_use, 17);
        lift();
        EXPECT_TRUE(allDrops(1.f));
    }
    // No pimple, mark, stray hair or dark circle left.
    void expectFaceClean() const {
        for (int b = 1; b <= 6; ++b) {
            EXPECT_EQ(spa->pimples[b]->getScale(), 0.f);
            EXPECT_EQ(spa->pimple_dots[b]->getScale(), 0.f);
            EXPECT_EQ(spa->eyebrow_hairs[b]->getScale(), 0.f);
        }
        EXPECT_EQ(spa->dark_circle_left->getScale(), 0.f);
        EXPECT_EQ(spa->dark_circle_right->getScale(), 0.f);
    }
    bool allDrops(float scale) const {
        for (int d = 1; d <= 10; ++d)
            if (spa->water_drops[d]->getScale() != scale) return false;
        return true;
    }
};

TEST_F(SpaPlaythrough, FromTheFirstCreamToTheSettingsPanel) {
    startSpa();
    playToTheLastTowel();
    if (HasFatalFailure()) return;

    ASSERT_NE(spa->settings_panel, nullptr);
    EXPECT_FALSE(spa->settings_panel->panel_open);
    pickUp(17);
    overDrops(17, 0.55);
    EXPECT_TRUE(spa->settings_panel->panel_open);
    lift();
    nextTool(18);

    // Nothing but the panel, the page buttons, the video button and the back key answers now.
    const pf::Vec2 towel = iconCentre(17);
    down(towel.x, towel.y);
    EXPECT_EQ(spa->tool_in_use, 500);
    lift();
    EXPECT_EQ(spa->tool_needto_use, 18);

    expectFaceClean();
}

// An eighteenth tool is one more row in a copy of the table: here a shower with no mask of its
// own (the third shower's row and art under new names), on the last page after the last towel,
// that wets the face once more. The treatment now ends with it: the towel before it neither opens
// the settings panel nor slides the panel, and its own finish opens the panel.
TEST_F(SpaPlaythrough, AnEighteenthToolInACopyOfTheTablePlaysToTheEnd) {
    std::vector<SpaTool> tools = spaTools();
    SpaTool extra = tools[8];
    extra.icon.name = "shower_4_icon";
    extra.icon.page = 5;
    extra.icon.x = 4270;
    extra.held.name = "shower_4";
    extra.marker.name = "shower_4_marker";
    extra.particle.name = "shower_4_spray";
    tools.push_back(extra);
    startWith(tools);
    ASSERT_EQ(spa->toolCount(), 18);
    ASSERT_NE(spa->heldTool(18), nullptr);
    EXPECT_NE(spa->heldTool(18), spa->heldTool(9));
    EXPECT_EQ(spa->heldTool(18)->getName(), "shower_4");
    EXPECT_EQ(spa->icon(18)->getName(), "shower_4_icon");
    EXPECT_FALSE(onScreen(spa->heldTool(18)));
    EXPECT_FALSE(onScreen(spa->particle(18)));

    playToTheLastTowel();
    if (HasFatalFailure()) return;

    pickUp(17);
    overDrops(17, 0.55);
    EXPECT_FALSE(spa->settings_panel->panel_open) << "the towel is no longer the last tool";
    EXPECT_FALSE(pulsing(18)) << "a towel hints no tool";
    lift();
    nextTool(18);
    runSeconds(1.6);
    EXPECT_NEAR(spa->tool_panel_layer->getPositionX(), -768.f * 5, 0.5f) << "17 and 18 share the last page";

    pickUp(18);
    EXPECT_EQ(spa->heldTool(9)->getPositionY(), -2000.f) << "the third shower stays parked";
    overDrops(18, 0.25);
    EXPECT_TRUE(allDrops(1.f));
    EXPECT_TRUE(spa->settings_panel->panel_open);
    EXPECT_TRUE(traced(effect("cool.mp3")));
    lift();
    nextTool(19);
    EXPECT_EQ(spa->finishedNumber(), 19);

    const pf::Vec2 shower = iconCentre(18);
    down(shower.x, shower.y);
    EXPECT_EQ(spa->tool_in_use, 500);
    lift();
    EXPECT_EQ(spa->tool_needto_use, 19);
    expectFaceClean();
}

}  // namespace
