// The spa's tools: the counts and timings that decide when each tool's work is done, the release
// steps in their order, the gates, and the panel's pages.
#include <algorithm>
#include <vector>

#include "scenes/common/settings_panel.h"
#include "tests/spa/spa_fixture.h"

namespace {

using S = spa_screen_playarea;

class SpaTools : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        startSpa();
    }
    // Index of the first trace line equal to `event` at or after `from`, or -1.
    int traceIndex(const std::string& event, int from = 0) const {
        for (int i = from; i < static_cast<int>(traceLines.size()); ++i)
            if (traceLines[i] == event) return i;
        return -1;
    }
    int bursts() const { return countTraced("particle attrection_star.plist"); }
};

TEST_F(SpaTools, TheFaceMarksStandOnScreenAndEveryDraggedToolWaitsOffIt) {
    // What the treatment works on is drawn where the player can reach it.
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(onScreen(spa->water_drops[n])) << "water_drops " << n;
    for (int n = 1; n <= 6; ++n) {
        EXPECT_TRUE(onScreen(spa->pimples[n])) << "pimples " << n;
        EXPECT_TRUE(onScreen(spa->pimple_dots[n])) << "pimple_dots " << n;
        EXPECT_TRUE(onScreen(spa->eyebrow_hairs[n])) << "eyebrow_hairs " << n;
    }
    // Every tool, its marker or tip and its particles wait off the screen until picked up, so
    // none of them touches the face before its turn.
    for (int n = 1; n <= spa->toolCount(); ++n) {
        const SpaTool& t = spa->tool(n);
        EXPECT_FALSE(onScreen(spa->heldTool(n))) << t.icon.name;
        if (pf::Sprite* marker = spa->marker(n)) {
            EXPECT_FALSE(onScreen(marker) && marker->isVisible()) << t.icon.name;
        }
        if (pf::ParticleSystem* particle = spa->particle(n)) { EXPECT_FALSE(onScreen(particle)) << t.icon.name; }
    }
    // The first page's icons are on the panel, the next page's one screen width to the right.
    for (int n : {1, 2, 3}) EXPECT_TRUE(onScreen(spa->icon(n))) << n;
    EXPECT_FALSE(onScreen(spa->icon(4)));
    showPage(1);
    EXPECT_TRUE(onScreen(spa->icon(4)));
    EXPECT_FALSE(onScreen(spa->icon(1)));
    showPage(0);
    EXPECT_TRUE(onScreen(spa->video_ad_button));
}

TEST_F(SpaTools, TheNextPageButtonIsOutOfReachAtTheStart) {
    // The page button stands far off to the right: a tap where the makeup's stands turns no page.
    EXPECT_FALSE(onScreen(spa->tool_next_button));
    runSeconds(1.0);
    tap(735.42f, 380.33f);
    EXPECT_EQ(spa->tool_panel_page, 0);
    EXPECT_FALSE(traced(effect("click.mp3")));
}

// The face starts dirty with nothing of the treatment seen on it: the masks, the slices on the
// eyes and the markers unseen, the drops not yet grown. Whatever the player drags is drawn over
// the face and over the tool panel, which is drawn over the face.
TEST_F(SpaTools, BuildSetsTheFaceAndThePanelUp) {
    EXPECT_TRUE(onScreen(spa->dirt_mask) && spa->dirt_mask->isVisible());
    EXPECT_EQ(spa->water_drops[7]->getScale(), 0.f);
    EXPECT_EQ(spa->cream_mask->getOpacity(), 0);
    EXPECT_EQ(spa->cream2_mask->getOpacity(), 0);
    EXPECT_FALSE(spa->cucumber_left_on_eye->isVisible());
    EXPECT_FALSE(spa->cucumber_right_on_eye->isVisible());
    EXPECT_EQ(spa->eyebrow_hairs[3]->getRotation(), 180.f);
    auto drawnAfter = [this](const pf::Node* a, const pf::Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() > b->getLocalZOrder();
        const auto& kids = spa->getChildren();
        return std::find(kids.begin(), kids.end(), a) > std::find(kids.begin(), kids.end(), b);
    };
    EXPECT_TRUE(drawnAfter(spa->tool_panel_layer, spa->dirt_mask));
    for (int n = 1; n <= spa->toolCount(); ++n) {
        const char* name = spa->tool(n).icon.name;
        EXPECT_TRUE(drawnAfter(spa->heldTool(n), spa->tool_panel_layer)) << name;
        EXPECT_TRUE(drawnAfter(spa->heldTool(n), spa->dirt_mask)) << name;
        if (pf::Sprite* marker = spa->marker(n)) { EXPECT_FALSE(marker->isVisible()) << name; }
    }
    // A shower is held by its handle: the finger at its lower right, its head up to the left.
    const pf::Rect shower = worldBox(spa->heldTool(9));
    const pf::Vec2 held = spa->heldTool(9)->getPosition();
    EXPECT_GT(held.x, shower.getMidX());
    EXPECT_LT(held.y, shower.getMidY());

    EXPECT_EQ(spa->tool_panel_layer->getPosition(), pf::Vec2(0, 10));
    EXPECT_FLOAT_EQ(spa->getScaleY(), 0.85f);
    EXPECT_EQ(spa->tool_needto_use, 1);
    EXPECT_EQ(spa->tool_in_use, 0);
    EXPECT_EQ(spa->tool_sound_state, 1);
    ASSERT_NE(spa->settings_panel, nullptr);
    EXPECT_EQ(spa->settings_panel->getParent(), spa);
    // The first tool shows itself from the start, like every tool after it.
    for (int n = 1; n <= spa->toolCount(); ++n) EXPECT_EQ(pulsing(n), n == 1) << n;
}

TEST_F(SpaTools, OnlyTheExpectedIconIsPickedUpAndEveryReleaseLogsThreeLines) {
    pf::Vec2 shower = iconCentre(2);
    tap(shower.x, shower.y);
    EXPECT_EQ(spa->icon(2)->getPosition(), spa->iconHome(2));
    EXPECT_FALSE(traced(effect("click.mp3")));
    // Release step 1 ran all the same.
    EXPECT_TRUE(logged("TOOL USING =500"));
    EXPECT_TRUE(logged("tool_needto_use =1"));

    // A tap on the expected icon picks the tool up and puts it back at once.
    pickUp(1);
    EXPECT_TRUE(traced(effect("click.mp3")));
    EXPECT_EQ(spa->icon(1)->getPosition(), pf::Vec2(2000, 2000));
    EXPECT_EQ(spa->heldTool(1)->getPosition(), spa->iconHome(1));
    lift();
    EXPECT_EQ(spa->tool_needto_use, 1);
    EXPECT_EQ(spa->icon(1)->getPosition(), spa->iconHome(1));
    EXPECT_FALSE(onScreen(spa->heldTool(1)));

    prepare(3);
    clearCaptured();
    tap(384, 650);
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_EQ(logLines[0], "TOOL USING =500");
    EXPECT_EQ(logLines[1], "tool_needto_use =3");
    EXPECT_EQ(logLines[2], "x= 384.000000  y = 650.000000");
}

TEST_F(SpaTools, CreamNeedsOneHundredTwentyMovesOverTheMaskAcrossReleases) {
    const pf::Vec2 onMask = spa->cream_mask->getPosition();
    auto rub = [&](int moves) {
        for (int i = 0; i < moves; ++i) moveTool(1, onMask + pf::Vec2(float(i % 5) * 4, float(i % 3) * 4));
    };
    pickUp(1);
    rub(60);
    EXPECT_EQ(spa->cream_mask->getOpacity(), 120);
    EXPECT_EQ(countTraced(effect("Cream_playing.mp3", true)), 1);
    lift();
    EXPECT_EQ(spa->tool_needto_use, 1);
    EXPECT_EQ(spa->cream_mask->getOpacity(), 120);

    pickUp(1);
    rub(59);
    EXPECT_EQ(spa->cream_mask->getOpacity(), 238);
    EXPECT_EQ(spa->tool_in_use, 1);
    rub(1);
    EXPECT_EQ(spa->cream_mask->getOpacity(), 255);
    EXPECT_EQ(spa->tool_in_use, 500);
    EXPECT_TRUE(traced(effect("ohwow.mp3")));
    EXPECT_TRUE(logged("opacity increase...."));
    EXPECT_TRUE(pulsing(2));
    EXPECT_EQ(bursts(), 1);
    EXPECT_FALSE(inputOn());

    // The lift inside the gate is held back until input comes back, then counts once.
    const int releases = countLogged("TOOL USING =500");
    lift();
    EXPECT_EQ(countLogged("TOOL USING =500"), releases);
    EXPECT_EQ(spa->tool_needto_use, 1);
    clearCaptured();
    waitGate();
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(spa->tool_needto_use, 2);
    EXPECT_EQ(countLogged("TOOL USING =500"), 1);
    // Release step 1 plays its sound and release step 2 cuts it off at once.
    const int ohwow = traceIndex(effect("ohwow.mp3"));
    ASSERT_GE(ohwow, 0);
    EXPECT_GE(traceIndex("effects stop", ohwow + 1), 0);
    // The shower is picked up by the very next touch.
    pickUp(2);
}

TEST_F(SpaTools, FirstShowersHundredThirdMoveWetsEveryDropAndHidesTheDirt) {
    prepare(2);
    // A place on the mask where the marker meets no drop.
    pf::Sprite* marker = spa->marker(2);
    const pf::Rect mask = spa->cream_mask->getBoundingBox();
    pf::Vec2 spot{-1, -1};
    for (float y = mask.getMinY(); y <= mask.getMaxY() && spot.x < 0; y += 5)
        for (float x = mask.getMinX(); x <= mask.getMaxX() && spot.x < 0; x += 5) {
            marker->setPosition(x, y);
            bool clear = mask.intersectsRect(marker->getBoundingBox());
            for (int d = 1; d <= 10 && clear; ++d)
                clear = !marker->getBoundingBox().intersectsRect(spa->water_drops[d]->getBoundingBox());
            if (clear) spot = {x, y};
        }
    ASSERT_GE(spot.x, 0.f) << "no place on the mask clear of the drops";

    pickUp(2);
    for (int i = 0; i < 102; ++i) moveTool(2, spot);
    EXPECT_EQ(spa->cream_mask->getOpacity(), 51);
    EXPECT_TRUE(spa->dirt_mask->isVisible());
    EXPECT_EQ(spa->water_drops[1]->getScale(), 0.f);
    EXPECT_EQ(spa->tool_in_use, 2);
    moveTool(2, spot);
    EXPECT_EQ(spa->cream_mask->getOpacity(), 0);
    for (int d = 1; d <= 10; ++d) EXPECT_EQ(spa->water_drops[d]->getScale(), 1.f) << d;
    EXPECT_FALSE(spa->dirt_mask->isVisible());
    EXPECT_EQ(spa->tool_in_use, 500);
    EXPECT_TRUE(logged("water... drop...."));
    EXPECT_TRUE(traced(effect("cool.mp3")));
    EXPECT_FALSE(onScreen(spa->heldTool(2)));
    EXPECT_TRUE(pulsing(3));
}

// A shower that washes its mask off while some of its drops are still growing finishes once:
// the drops' runs that end after the finish neither cheer again nor move the sequence on before
// the finger lifts.
TEST_F(SpaTools, DropsStillGrowingAfterAShowersFinishDoNotFinishItAgain) {
    prepare(2);
    spa->cream_mask->setOpacity(52);
    pickUp(2);
    const pf::Vec2 drop = spa->water_drops[9]->getPosition();
    moveTool(2, drop);
    ASSERT_GT(spa->water_drops[9]->getNumberOfRunningActions(), 0u);
    ASSERT_EQ(spa->tool_in_use, 2);
    moveTool(2, drop);
    ASSERT_EQ(spa->tool_in_use, 500);
    EXPECT_EQ(countTraced(effect("cool.mp3")), 1);
    runSeconds(0.3);
    EXPECT_EQ(spa->water_drops[9]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(countTraced(effect("cool.mp3")), 1);
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(spa->tool_needto_use, 2) << "the lift moves it on";
    lift();
    waitGate();
    EXPECT_EQ(spa->tool_needto_use, 3);
}

TEST_F(SpaTools, TowelThatMissesOneDropStaysOpen) {
    prepare(3);
    // Drop 4 stands where the towel is never taken.
    const pf::Vec2 spot4 = spa->water_drops[4]->getPosition();
    spa->water_drops[4]->setPosition(60, 960);
    pickUp(3);
    for (int d = 1; d <= 10; ++d)
        if (d != 4) moveTool(3, spa->water_drops[d]->getPosition());
    runSeconds(0.55);
    moveTool(3, {384, 650});
    EXPECT_EQ(spa->tool_in_use, 3);
    EXPECT_EQ(spa->water_drops[4]->getScale(), 1.f);
    EXPECT_EQ(spa->water_drops[1]->getScale(), 0.f);
    lift();
    EXPECT_EQ(spa->tool_needto_use, 3);
    EXPECT_FALSE(traced(effect("nice1.mp3")));

    spa->water_drops[4]->setPosition(spot4);
    pickUp(3);
    moveTool(3, spot4);
    runSeconds(0.55);
    moveTool(3, spot4);
    EXPECT_EQ(spa->tool_in_use, 500);
    EXPECT_TRUE(traced(effect("nice1.mp3")));
    EXPECT_TRUE(spa->pageSlideStarted(3));
    // The finish closes the gate for 0.8 s, then again for 1.0 s with restart: 1.0 s in all.
    runSeconds(0.9);
    EXPECT_FALSE(inputOn());
    runSeconds(0.15);
    EXPECT_TRUE(inputOn());
}

// The towel's last drop may finish drying after the last move: then the release advances the
// sequence and slides the panel on, once.
TEST_F(SpaTools, PanelSlidesOnceWhetherTheTowelFinishesByItsDragOrAtTheRelease) {
    for (bool byDrag : {true, false}) {
        restart();
        prepare(3);
        pickUp(3);
        sweepDrops(3);
        if (byDrag) {
            runSeconds(0.55);
            moveTool(3, {384, 650});
            ASSERT_EQ(spa->tool_in_use, 500);
        }
        lift();
        EXPECT_EQ(spa->tool_needto_use, 3) << byDrag;
        runSeconds(0.6);
        waitGate();
        tapFace();
        EXPECT_EQ(spa->tool_needto_use, 4) << byDrag;
        EXPECT_TRUE(spa->pageSlideStarted(3)) << byDrag;
        runSeconds(2.0);
        EXPECT_NEAR(spa->tool_panel_layer->getPositionX(), -768.f, 0.01f) << byDrag;
        const pf::Vec2 c = iconCentre(4);
        EXPECT_TRUE(c.x > 0 && c.x < 768) << byDrag << " cream2_icon at " << c.x;
    }
}

// The steamer's last drop fills 3.6 s after its first move; the tool finishes in that frame,
// whether the finger still holds it or was lifted at once.
TEST_F(SpaTools, SteamerGrowsTheDropsLateAndFinishesWhenTheLastIsFull) {
    for (bool held : {true, false}) {
        restart();
        prepare(16);
        pickUp(16);
        moveTool(16, {384, 650});
        if (!held) lift();
        clearCaptured();
        runSeconds(3.55);
        for (int d = 1; d <= 9; ++d) EXPECT_EQ(spa->water_drops[d]->getScale(), 1.f) << d;
        EXPECT_LT(spa->water_drops[10]->getScale(), 1.f);
        EXPECT_EQ(spa->tool_needto_use, 16) << held;
        EXPECT_FALSE(traced(effect("ohwow.mp3"))) << held;
        runSeconds(0.1);
        EXPECT_EQ(spa->water_drops[10]->getScale(), 1.f);
        EXPECT_EQ(spa->tool_needto_use, 17) << held;
        EXPECT_EQ(spa->tool_in_use, 500) << held;
        EXPECT_TRUE(traced(effect("ohwow.mp3"))) << held;
        EXPECT_TRUE(pulsing(17)) << held;
        EXPECT_EQ(bursts(), 0);
        EXPECT_TRUE(inputOn());
        if (held) lift();
        EXPECT_EQ(spa->tool_needto_use, 17) << held;
        pickUp(17);
    }
}

// Every move of the steamer starts the drops' runs anew; once the face is steamed, none of them
// may wet it again behind the last towel.
TEST_F(SpaTools, SteamedFaceDriedByTheLastTowelStaysDry) {
    for (bool byMove : {true, false}) {
        restart();
        prepare(16);
        pickUp(16);
        for (int i = 0; i < 8; ++i) {
            moveTool(16, {384.f + float(i), 650});
            runSeconds(0.5);
        }
        if (byMove) moveTool(16, {384, 650});
        lift();
        if (!byMove) tapFace();
        ASSERT_EQ(spa->tool_needto_use, 17) << byMove;

        pickUp(17);
        sweepDrops(17);
        runSeconds(0.55);
        moveTool(17, {384, 650});
        ASSERT_EQ(spa->tool_in_use, 500) << byMove;
        ASSERT_TRUE(spa->settings_panel->panel_open);
        runSeconds(4.0);
        for (int d = 1; d <= 10; ++d) EXPECT_EQ(spa->water_drops[d]->getScale(), 0.f) << byMove << " drop " << d;
        tapFace();
        EXPECT_EQ(spa->tool_needto_use, spa->finishedNumber()) << byMove;
        EXPECT_TRUE(spa->settings_panel->panel_open) << byMove;
    }
}

TEST_F(SpaTools, CucumbersHandOverAfterOneAndTwoSeconds) {
    prepare(7);
    pickUp(7);
    // Picked up from page 2, the slice waits off-screen until the finger moves.
    EXPECT_GT(spa->heldTool(7)->getPositionX(), 768.f);
    lift();
    EXPECT_EQ(spa->tool_in_use, 7);
    EXPECT_EQ(spa->heldTool(7)->getPosition(), pf::Vec2(2000, 2000));
    // Still held: a drag that starts anywhere moves the slice.
    down(200, 450);
    move(220, 450);
    EXPECT_EQ(spa->heldTool(7)->getPosition(), pf::Vec2(220, 450));

    moveTool(7, spa->cucumber_left_on_eye->getPosition());
    EXPECT_TRUE(spa->cucumber_left_on_eye->isVisible());
    EXPECT_EQ(spa->tool_in_use, 500);
    EXPECT_FALSE(inputOn());
    runSeconds(0.95);
    EXPECT_EQ(spa->tool_needto_use, 7);
    runSeconds(0.1);
    EXPECT_EQ(spa->tool_needto_use, 8);
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(pulsing(8));
    EXPECT_EQ(spa->icon(7)->getPosition(), pf::Vec2(2000, 2000));
    lift();

    pickUp(8);
    moveTool(8, spa->cucumber_right_on_eye->getPosition());
    EXPECT_TRUE(spa->cucumber_right_on_eye->isVisible());
    runSeconds(1.95);
    EXPECT_EQ(spa->tool_needto_use, 8);
    runSeconds(0.1);
    EXPECT_EQ(spa->tool_needto_use, 9);
    EXPECT_TRUE(traced(effect("cool.mp3")));
    EXPECT_FALSE(spa->cucumber_left_on_eye->isVisible());
    EXPECT_FALSE(spa->cucumber_right_on_eye->isVisible());
    EXPECT_EQ(bursts(), 1);
}

TEST_F(SpaTools, LotionEndsFiveSecondsAfterItsFirstPickUp) {
    prepare(15);
    pickUp(15);
    lift();
    EXPECT_EQ(spa->tool_in_use, 15);
    EXPECT_EQ(countTraced(effect("ohwow.mp3")), 1);
    runSeconds(3.0);
    pickUp(15);  // does not arm the timer again
    move(300, 700);
    EXPECT_EQ(spa->heldTool(15)->getPosition(), pf::Vec2(300, 700));
    lift();
    EXPECT_EQ(countTraced(effect("ohwow.mp3")), 2);
    runSeconds(1.85);
    EXPECT_EQ(spa->tool_needto_use, 15);
    runSeconds(0.15);
    EXPECT_EQ(spa->tool_needto_use, 16);
    EXPECT_EQ(spa->tool_in_use, 15);
    EXPECT_TRUE(pulsing(16));
    EXPECT_EQ(bursts(), 1);
    runSeconds(1.6);
    EXPECT_NEAR(spa->tool_panel_layer->getPositionX(), -768.f * 5, 0.01f);
}

// Removers and the dark-circle remover treat only the first target their tip meets in a move,
// even when it is already removed.
TEST_F(SpaTools, RemoversTreatOnlyTheFirstTargetTheTipMeets) {
    struct Case {
        int tool;
        bool firstRemoved;
    };
    for (const Case c :
         {Case{11, false}, Case{11, true}, Case{12, false}, Case{12, true}, Case{14, false}, Case{14, true}}) {
        restart();
        prepare(c.tool);
        pf::Sprite* first = c.tool == 11 ? spa->pimples[1] : c.tool == 12 ? spa->pimple_dots[1] : spa->dark_circle_left;
        pf::Sprite* second = c.tool == 11   ? spa->pimples[2]
                             : c.tool == 12 ? spa->pimple_dots[2]
                                            : spa->dark_circle_right;
        second->setPosition(first->getPosition() + pf::Vec2(1, 0));
        if (c.firstRemoved) first->setScale(0.f);
        pickUp(c.tool);
        moveTool(c.tool, first->getPosition());
        // A removed target takes the move all the same, but nothing starts on it again.
        EXPECT_EQ(first->getNumberOfRunningActions() > 0, !c.firstRemoved) << c.tool << " " << c.firstRemoved;
        EXPECT_EQ(second->getNumberOfRunningActions(), 0u) << c.tool << " " << c.firstRemoved;
    }
}

TEST_F(SpaTools, RemoverFinishesWhenAllSixAreGone) {
    prepare(11);
    pickUp(11);
    for (int b = 1; b <= 6; ++b) {
        moveTool(11, spa->pimples[b]->getPosition());
        runSeconds(b < 6 ? 1.05 : 0.95);
    }
    // The finger rests on the last pimple: done once it has shrunk away, with no move.
    EXPECT_GT(spa->pimples[6]->getScale(), 0.f);
    EXPECT_EQ(spa->tool_in_use, 11);
    EXPECT_EQ(bursts(), 0);
    runSeconds(0.1);
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(spa->pimples[b]->getScale(), 0.f) << b;
    EXPECT_EQ(spa->tool_in_use, 500);
    EXPECT_TRUE(pulsing(12));
    EXPECT_EQ(bursts(), 1);
    lift();
    waitGate();
    EXPECT_EQ(spa->tool_needto_use, 12);
    EXPECT_TRUE(traced(effect("nice1.mp3")));
}

TEST_F(SpaTools, TweezersPuffOnEveryMoveOverAPluckedHair) {
    prepare(13);
    for (int h = 2; h <= 6; ++h) spa->eyebrow_hairs[h]->setPosition(60, 960);
    pickUp(13);
    const pf::Vec2 hair1 = spa->eyebrow_hairs[1]->getPosition();
    for (int i = 0; i < 3; ++i) moveTool(13, hair1);
    EXPECT_EQ(spa->eyebrow_hairs[1]->getScale(), 0.f);
    EXPECT_EQ(countTraced("particle eyebrow.plist"), 3);
    EXPECT_EQ(spa->tool_in_use, 13);

    // The last hairs plucked finish the tool with the page slide and no burst.
    for (int h = 2; h <= 6; ++h) spa->eyebrow_hairs[h]->setScale(0.f);
    moveTool(13, {384, 900});
    EXPECT_EQ(spa->tool_in_use, 500);
    EXPECT_TRUE(spa->pageSlideStarted(13));
    EXPECT_TRUE(pulsing(14));
    EXPECT_EQ(bursts(), 0);
    EXPECT_FALSE(inputOn());
}

TEST_F(SpaTools, PageButtonsCountPressesAndHintTheExpectedTool) {
    // The next button starts far off; the back button first brings it in.
    const pf::Vec2 back = spa->tool_back_button->getPosition();
    tap(back.x, back.y);
    EXPECT_EQ(spa->tool_panel_page, -1);
    EXPECT_TRUE(onScreen(spa->tool_next_button));
    EXPECT_FALSE(inputOn());
    waitGate();

    struct Press {
        int expected;  // tool_needto_use at the press
        int page;      // after it
        int pulse[2];
        bool ad;
    };
    const Press presses[] = {
        {1, 0, {0, 0}, false},  {2, 1, {0, 0}, false},  {6, 2, {7, 8}, true},
        {9, 3, {11, 0}, false}, {12, 4, {14, 0}, true}, {1, 5, {0, 0}, false},
    };
    for (const Press& press : presses) {
        prepare(press.expected);
        clearCaptured();
        const pf::Vec2 next = spa->tool_next_button->getPosition();
        tap(next.x, next.y);
        EXPECT_EQ(spa->tool_panel_page, press.page);
        EXPECT_TRUE(onScreen(spa->tool_back_button)) << "page " << press.page;
        EXPECT_EQ(onScreen(spa->tool_next_button), press.page < 5) << "page " << press.page;
        for (int n : press.pulse) {
            if (n) { EXPECT_TRUE(pulsing(n)) << "page " << press.page << " tool " << n; }
        }
        EXPECT_EQ(logged("CHARTBOOST FULLAD CALLED"), press.ad) << "page " << press.page;
        waitGate();
    }

    prepare(3);
    for (int page = 4; page >= 0; --page) {
        const pf::Vec2 at = spa->tool_back_button->getPosition();
        tap(at.x, at.y);
        EXPECT_EQ(spa->tool_panel_page, page);
        waitGate();
    }
    EXPECT_FALSE(onScreen(spa->tool_back_button));
    EXPECT_TRUE(onScreen(spa->tool_next_button));
    // A hint only for the tool that is expected: page 1 with tool 3 pulses the second cream.
    const pf::Vec2 next = spa->tool_next_button->getPosition();
    tap(next.x, next.y);
    EXPECT_TRUE(pulsing(4));
}

TEST_F(SpaTools, BackKeyLeavesMidDragButNotDuringAGate) {
    prepare(7);
    pickUp(7);
    moveTool(7, spa->cucumber_left_on_eye->getPosition());
    ASSERT_FALSE(inputOn());
    backKey();
    EXPECT_STREQ(runningClass(), "spa_screen_playarea");
    runSeconds(1.05);
    lift();

    // Mid-drag of the shower, with its water loop playing.
    prepare(9);
    pickUp(9);
    move(300, 600);
    const int loop = traceIndex(effect("shower.mp3", true));
    ASSERT_GE(loop, 0);
    backKey();
    EXPECT_STREQ(runningClass(), "level_screen");
    EXPECT_TRUE(logged("You pressed back button"));
    EXPECT_GE(traceIndex("effects stop", loop + 1), 0) << "the water loop plays on";
}

// A player who taps the drawn centre of the expected tool's icon, on its page, picks it up.
TEST_F(SpaTools, TapOnTheDrawnCentreOfEachExpectedIconPicksItUp) {
    for (int n = 1; n <= spa->toolCount(); ++n) {
        restart();
        prepare(n);
        const char* name = spa->tool(n).icon.name;
        const pf::Rect box = worldBox(spa->icon(n));
        ASSERT_GT(box.size.width, 0.f) << name << ": picture missing";
        const pf::Vec2 c = iconCentre(n);
        EXPECT_TRUE(c.x > 0 && c.x < 768 && c.y > 0 && c.y < 1024) << name << " off-screen at " << c.x << ", " << c.y;
        down(c.x, c.y);
        EXPECT_EQ(spa->tool_in_use, n) << name;
        EXPECT_EQ(spa->icon(n)->getPosition(), pf::Vec2(2000, 2000)) << name;
        lift();
    }
}

}  // namespace

namespace {

class SpaReach : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        startSpa();
    }
};

// The page buttons answer a tap where they are drawn (the layer is drawn squashed about y 512).
TEST_F(SpaReach, ThePageButtonsAnswerATapOnTheirDrawnCentres) {
    tapCentre(spa->tool_back_button);
    EXPECT_EQ(spa->tool_panel_page, -1);
    waitGate();
    ASSERT_TRUE(onScreen(spa->tool_next_button));
    tapCentre(spa->tool_next_button);
    EXPECT_EQ(spa->tool_panel_page, 0);
}

// A remover's tip brought onto one blemish treats that one alone: a removed neighbour under the
// same tip would keep taking its moves.
TEST_F(SpaReach, ARemoverTipOnABlemishTreatsThatOneAlone) {
    struct Remover {
        int tool;
        pf::Sprite* (spa_screen_playarea::*targets)[7];
    };
    for (const Remover& r :
         {Remover{11, &spa_screen_playarea::pimples}, Remover{12, &spa_screen_playarea::pimple_dots}}) {
        for (int i = 1; i <= 6; ++i) {
            restart();
            prepare(r.tool);
            pickUp(r.tool);
            pf::Sprite*(&spots)[7] = spa->*r.targets;
            moveTool(r.tool, spots[i]->getPosition());
            for (int j = 1; j <= 6; ++j)
                EXPECT_EQ(spots[j]->getNumberOfRunningActions() > 0, j == i)
                    << "tool " << r.tool << " on spot " << i << ", spot " << j;
        }
    }
}

}  // namespace
