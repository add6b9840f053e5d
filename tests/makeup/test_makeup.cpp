// The makeup activity played through touches and keys: the build, the tool pages, opening a
// category, turning the side panel, choosing items and the reward reaction.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "scenes/common/game_random.h"
#include "scenes/common/globals.h"
#include "scenes/dressup/Dressup_playarea.h"
#include "tests/makeup/makeup_fixture.h"

namespace {

class Makeup : public MakeupFixture {
protected:
    void SetUp() override {
        MakeupFixture::SetUp();
        startMakeup();
    }
};

TEST_F(Makeup, BuildDressesTheGirlAndHidesThePanel) {
    struct Case {
        const char* node;
        const char* picture;
        float x, y;
        int z;
    };
    const Case cases[] = {
        {"eye_ball", "Eye-Ball.png", 362.04f, 674.73f, 0},
        {"worn_eyelash", "Eye Lash 4_Use.png", 362, 674, 0},
        {"worn_necklace", "Neckless 3_Use.png", 384, 217.48f, 0},
        {"worn_earring", "Earing 10_Use.png", 371.02f, 516.99f, 10},
        {"worn_hair", "makeupHair 4_Use.png", 372.01f, 508.01f, 0},
        {"worn_nose_ring", "Makeup_Nose Ring 1_Use.png", 451.89f, 557.92f, 0},
        {"tool_back_button", "down_panal_back_button.png", -30, 310.33f, 0},
        {"hair_tool", "Comb-Tool-penal.png", 1650, 200, 0},
        {"bindi_tool", "Bindi-Tool-Penal.png", 1500, 150, 0},
        {"nose_ring_tool", "Nose-Ring-Tool-Penal.png", 1500, 150, 0},
        {"panel_back_button", "dress_up_back_button.png", 1500, 905, 0},
    };
    for (const Case& c : cases) {
        pf::Node* node = find(c.node);
        ASSERT_NE(node, nullptr) << c.node;
        EXPECT_EQ(node->pictureName(), c.picture);
        expectAt(node, c.x, c.y);
        EXPECT_EQ(node->getLocalZOrder(), c.z) << c.node;
    }
    // The character lies over the eyes and under the worn pictures.
    const auto& kids = scene->getChildren();
    auto indexOf = [&](const pf::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    EXPECT_LT(indexOf(scene->eye_ball), indexOf(scene->character));
    EXPECT_LT(indexOf(scene->character), indexOf(scene->worn_eyeshadow));

    EXPECT_EQ(scene->tool_page, 1);
    EXPECT_FLOAT_EQ(scene->categories.side_panel->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.85f);
    EXPECT_FLOAT_EQ(scene->background->getScaleY(), 1.3f);
    EXPECT_EQ(scene->icon(kMakeupNecklace, 10)->pictureName(), "neckless_panel_10.png");
    EXPECT_EQ(scene->icon(kMakeupLips, 3)->pictureName(), "Lip 3_Penal.png");
    EXPECT_FLOAT_EQ(scene->icon(kMakeupNecklace, 10)->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(scene->icon(kMakeupEyelash, 1)->getScaleY(), 0.8f);
    for (int c = 0; c < kMakeupCategoryCount; ++c) {
        EXPECT_EQ(scene->panelOpen(MakeupCategory(c)), 0);
        for (int n = 1; n <= 10; ++n) EXPECT_GE(scene->icon(MakeupCategory(c), n)->getPositionX(), 1500.f);
    }
    EXPECT_EQ(scene->video_ad_menu->getLocalZOrder(), 100);
    expectAt(scene->video_ad_menu, 60.43f, 850.25f);
}

TEST_F(Makeup, WithoutTallScreenNothingIsSquashed) {
    isiphone5 = false;
    startMakeup();
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(scene->background->getScaleY(), 1.0f);
}

TEST_F(Makeup, EachToolPageShowsItsOwnToolsAndTheLastHidesTheNextButton) {
    // The tool buttons a player sees on each page, through four pages and back.
    const std::vector<MakeupCategory> pages[5] = {
        {},
        {kMakeupLens, kMakeupEyelash, kMakeupEyeshadow},
        {kMakeupHair, kMakeupLips, kMakeupBlusher},
        {kMakeupEarring, kMakeupNecklace},
        {kMakeupBindi, kMakeupNoseRing},
    };
    auto expectPage = [&](int page) {
        EXPECT_EQ(scene->tool_page, page);
        for (int c = 0; c < kMakeupCategoryCount; ++c) {
            const bool shown = std::count(pages[page].begin(), pages[page].end(), MakeupCategory(c)) == 1;
            EXPECT_EQ(onScreen(scene->toolButton(MakeupCategory(c))), shown)
                << Makeup_screen_playarea::categoryName(MakeupCategory(c)) << " on page " << page;
        }
        EXPECT_EQ(onScreen(scene->tool_back_button), page > 1) << page;
        EXPECT_EQ(onScreen(scene->tool_next_button), page < 4) << page;
    };
    expectPage(1);
    for (int page = 2; page <= 4; ++page) {
        clearCaptured();
        tapNode(scene->tool_next_button);
        EXPECT_TRUE(traced(kClickSound));
        expectPage(page);
    }
    for (int page = 3; page >= 1; --page) {
        clearCaptured();
        tapNode(scene->tool_back_button);
        EXPECT_TRUE(traced(kClickSound));
        expectPage(page);
    }
    EXPECT_TRUE(pf::Director::get().isInputEnabled()) << "paging has no gate";
}

TEST_F(Makeup, AToolOnItsPageOpensItsCategory) {
    for (int c : {kMakeupHair, kMakeupLips}) {
        restart();
        tapNode(scene->tool_next_button);
        ASSERT_TRUE(onScreen(scene->toolButton(MakeupCategory(c))));
        tapCentre(scene->toolButton(MakeupCategory(c)));
        EXPECT_EQ(scene->panelOpen(MakeupCategory(c)), 1) << Makeup_screen_playarea::categoryName(MakeupCategory(c));
    }
}

TEST_F(Makeup, BackOnTheFirstToolPageCountsToZeroAndMovesNothing) {
    tapNode(scene->tool_back_button);  // parked at x = -30
    EXPECT_EQ(scene->tool_page, 0);
    expectAt(scene->tool_back_button, -30, 310.33f);
    expectAt(scene->toolButton(kMakeupLens), 150, 190);
    tapNode(scene->tool_next_button);
    EXPECT_EQ(scene->tool_page, 1);
    expectAt(scene->toolButton(kMakeupLens), 150, 190);
    expectAt(scene->toolButton(kMakeupHair), 1650, 200);
    tapNode(scene->tool_next_button);
    EXPECT_EQ(scene->tool_page, 2);
    expectAt(scene->toolButton(kMakeupHair), 150, 200);
    expectAt(scene->tool_back_button, 30, 310.33f);
}

TEST_F(Makeup, OpeningACategoryBringsItsFirstItemsBehindAGate) {
    struct Case {
        MakeupCategory category;
        const char* sound;
        float nextButtonY;
        int item;
        float y;
    };
    const Case cases[] = {
        {kMakeupLens, kTapSound, 370, 1, 925},
        {kMakeupEyelash, kTapSound, 375, 1, 915},
        {kMakeupEarring, kClickSound, 375, 5, 465},
        {kMakeupNoseRing, kTapSound, 375, 3, 695},
    };
    for (const Case& c : cases) {
        restart();
        turnToToolPage(toolPageOf(c.category));
        clearCaptured();
        tapNode(scene->toolButton(c.category));
        EXPECT_FALSE(pf::Director::get().isInputEnabled());
        EXPECT_TRUE(traced(c.sound)) << Makeup_screen_playarea::categoryName(c.category);
        runSeconds(0.65);
        EXPECT_FALSE(pf::Director::get().isInputEnabled());
        runSeconds(0.1);
        EXPECT_TRUE(pf::Director::get().isInputEnabled()) << "the gate lasts 0.7 s";
        runSeconds(0.1);
        for (int other = 0; other < kMakeupCategoryCount; ++other)
            EXPECT_EQ(scene->panelOpen(MakeupCategory(other)), other == c.category ? 1 : 0);
        expectAt(scene->icon(c.category, c.item), 715, c.y);
        expectAt(scene->icon(c.category, 6), 1500, 512);
        expectAt(scene->categories.side_panel, 700, 680);
        expectAt(scene->categories.next_button, 725.44f, c.nextButtonY);
        expectAt(scene->categories.back_button, 1500, 970);
    }
}

TEST_F(Makeup, OpeningAnotherCategorySendsThePreviousIconsAwayAtOnce) {
    open(kMakeupLens);
    panelNext();
    open(kMakeupEyeshadow);
    EXPECT_EQ(scene->categories.panel_page, 0);
    EXPECT_EQ(scene->panelOpen(kMakeupLens), 0);
    expectAt(scene->icon(kMakeupLens, 7), 1500, 512);
    expectAt(scene->icon(kMakeupEyeshadow, 1), 715, 925);
    expectAt(scene->categories.next_button, 725.44f, 375);
    expectAt(scene->categories.back_button, 1500, 970);
}

// The side panel turned and another category opened before the icons have stopped sliding.
TEST_F(Makeup, IconsStillSlidingLeaveThePanelWhenAnotherCategoryOpens) {
    struct Case {
        bool turnBack;  // the last turn was the back button (else the next button)
        float delay;    // seconds from the turn to the tool button
    };
    const Case cases[] = {{false, 0.0f}, {false, 0.4f}, {true, 0.2f}};
    for (const Case& c : cases) {
        restart();
        open(kMakeupLens);
        if (c.turnBack) panelNext();
        tapNode(c.turnBack ? scene->categories.back_button : scene->categories.next_button);
        runSeconds(c.delay);
        tapNode(scene->toolButton(kMakeupEyelash));
        runSeconds(0.85);
        for (int n = 1; n <= 10; ++n) expectAt(scene->icon(kMakeupLens, n), 1500, 512);
        const int before = FullScreen_ad;
        tapNode(scene->icon(kMakeupEyelash, 1));
        EXPECT_EQ(FullScreen_ad, before + 1) << "one icon on the slot";
        EXPECT_EQ(scene->eye_ball->pictureName(), "Eye-Ball.png");
    }
}

TEST_F(Makeup, TheOpenCategorysToolButtonDoesNothing) {
    open(kMakeupHair);
    panelNext();
    clearCaptured();
    tapNode(scene->toolButton(kMakeupHair));
    EXPECT_TRUE(pf::Director::get().isInputEnabled());
    EXPECT_FALSE(traced(kTapSound));
    EXPECT_FALSE(traced(kClickSound));
    EXPECT_EQ(scene->categories.panel_page, 1);
    EXPECT_EQ(scene->icon(kMakeupHair, 6)->getNumberOfRunningActions(), 0u);
    expectAt(scene->icon(kMakeupHair, 6), 715, 915);
    expectAt(scene->categories.side_panel, 700, 680);
}

// The page slots and leaving targets, read back where the icons come to rest.
TEST_F(Makeup, TurningTheSidePanelUsesTheCategorysColumns) {
    struct Case {
        MakeupCategory category;
        float nextIn6, nextIn10;    // items 6 and 10 after next
        float nextOutX, nextOut1;   // item 1 after next
        float backIn1;              // item 1 after back
        float backOutX, backOut10;  // item 10 after back
    };
    const Case cases[] = {
        {kMakeupLens, 925, 465, 1500, 810, 925, 7150, 580},    {kMakeupHair, 915, 455, 1500, 780, 925, 1500, 265},
        {kMakeupEyelash, 920, 465, 1500, 770, 915, 1500, 240}, {kMakeupNecklace, 915, 450, 1500, 790, 920, 1500, 260},
        {kMakeupBindi, 915, 450, 1500, 790, 915, 1500, 248},
    };
    for (const Case& c : cases) {
        restart();
        open(c.category);
        clearCaptured();
        panelNext();
        EXPECT_TRUE(traced(kClickSound));
        EXPECT_EQ(scene->categories.panel_page, 1);
        expectAt(scene->icon(c.category, 6), 715, c.nextIn6);
        expectAt(scene->icon(c.category, 10), 715, c.nextIn10);
        expectAt(scene->icon(c.category, 1), c.nextOutX, c.nextOut1);
        expectAt(scene->categories.next_button, 1500, 170);
        expectAt(scene->categories.back_button, 716, 1000);
        EXPECT_TRUE(pf::Director::get().isInputEnabled()) << "turning has no gate";

        clearCaptured();
        panelBack();
        EXPECT_TRUE(traced(kClickSound));
        EXPECT_EQ(scene->categories.panel_page, 0);
        expectAt(scene->icon(c.category, 1), 715, c.backIn1);
        expectAt(scene->icon(c.category, 10), c.backOutX, c.backOut10);
        expectAt(scene->categories.next_button, 726.44f, 370);
        expectAt(scene->categories.back_button, 1500, 970);
        // The other categories stay where opening put them.
        const MakeupCategory other = c.category == kMakeupLens ? kMakeupHair : kMakeupLens;
        expectAt(scene->icon(other, 1), 1500, 512);
    }
}

TEST_F(Makeup, PanelPageIsNotClamped) {
    open(kMakeupLips);
    tapNode(scene->categories.next_button);
    EXPECT_EQ(scene->categories.panel_page, 1);
    // A second touch where the button has got to on its way out.
    tapNode(scene->categories.next_button);
    EXPECT_EQ(scene->categories.panel_page, 2);
    EXPECT_EQ(scene->icon(kMakeupLips, 1)->getNumberOfRunningActions(), 1u) << "only the first press moves icons";
    EXPECT_EQ(scene->icon(kMakeupLips, 6)->getNumberOfRunningActions(), 1u);
    runSeconds(0.85);
    expectAt(scene->icon(kMakeupLips, 6), 715, 925);

    tapNode(scene->categories.back_button);
    EXPECT_EQ(scene->categories.panel_page, 1);
    EXPECT_EQ(scene->icon(kMakeupLips, 1)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene->icon(kMakeupLips, 6)->getNumberOfRunningActions(), 0u);
    runSeconds(0.85);
    expectAt(scene->icon(kMakeupLips, 6), 715, 925);
    expectAt(scene->icon(kMakeupLips, 1), 1500, 780);

    open(kMakeupBlusher);
    EXPECT_EQ(scene->categories.panel_page, 0);
}

TEST_F(Makeup, ChoosingAnItemPutsItOnWithAPulse) {
    struct Case {
        MakeupCategory category;
        int item;
        const char* worn;
        const char* picture;
        float settledScale;
    };
    const Case cases[] = {
        {kMakeupLens, 3, "eye_ball", "Lence 3_Use.png", 1.0f},
        {kMakeupHair, 2, "worn_hair", "makeupHair 2_Use.png", 0.6f},
        {kMakeupEarring, 10, "worn_earring", "Earing 10_Use.png", 0.7f},
        {kMakeupBindi, 1, "worn_bindi", "Makeup_Bindi 1_Use.png", 0.5f},
        {kMakeupNoseRing, 4, "worn_nose_ring", "Makeup_Nose Ring 4_Use.png", 0.5f},
        {kMakeupNecklace, 5, "worn_necklace", "Neckless 5_Use.png", 0.5f},
    };
    for (const Case& c : cases) {
        restart();
        open(c.category);
        if (c.item > 5) panelNext();
        pf::Sprite* item = scene->icon(c.category, c.item);
        pf::Node* worn = find(c.worn);
        const pf::Vec2 wornAt = worn->getPosition();
        const int before = FullScreen_ad;
        clearCaptured();
        tapNode(item);
        EXPECT_EQ(worn->pictureName(), c.picture);
        EXPECT_EQ(worn->getPosition(), wornAt);
        EXPECT_EQ(FullScreen_ad, before + 1);
        EXPECT_TRUE(traced(kChoiceSound));
        EXPECT_EQ(reactions(), 1);
        EXPECT_FALSE(pf::Director::get().isInputEnabled());
        runSeconds(0.5);
        EXPECT_FLOAT_EQ(item->getScaleX(), c.settledScale) << c.picture;
        EXPECT_FLOAT_EQ(item->getScaleY(), c.settledScale) << c.picture;
        runSeconds(0.25);
        EXPECT_TRUE(pf::Director::get().isInputEnabled()) << "the gate lasts 0.7 s";
    }
}

TEST_F(Makeup, OverlappingIconsAreAllChosenInTableOrder) {
    open(kMakeupLens);
    // Lens item 7 and hair item 9 put over lens item 2.
    const pf::Vec2 slot = scene->icon(kMakeupLens, 2)->getPosition();
    scene->icon(kMakeupLens, 7)->setPosition(slot);
    scene->icon(kMakeupHair, 9)->setPosition(slot);
    clearCaptured();
    tapNode(scene->icon(kMakeupLens, 2));
    EXPECT_EQ(scene->eye_ball->pictureName(), "Lence 7_Use.png") << "item 7 is chosen after item 2";
    EXPECT_EQ(scene->worn_hair->pictureName(), "makeupHair 9_Use.png");
    EXPECT_EQ(FullScreen_ad, 3);
    EXPECT_EQ(countTraced(kChoiceSound), 3);
    EXPECT_EQ(reactions(), 3);
}

TEST_F(Makeup, EachDrawGivesItsReaction) {
    struct Case {
        uint32_t draw;
        const char* line;
        const char* sound;
        const char* particle;
    };
    const Case cases[] = {
        {3, "case1", "pretty.mp3", "like.plist"},
        {7, "case2", "ohwow.mp3", "ToolCompleteParticle.plist"},
        {4294967294u, "case3", "Perfect.mp3", "dress.plist"},
        {4294967295u, "case1", "pretty.mp3", "like.plist"},
    };
    for (const Case& c : cases) {
        restart();
        open(kMakeupBlusher);
        forceNextDraws(&c.draw, 1);
        clearCaptured();
        tapNode(scene->icon(kMakeupBlusher, 4));
        EXPECT_TRUE(logged(c.line)) << c.draw;
        EXPECT_EQ(reactions(), 1);
        EXPECT_TRUE(traced(std::string("effect play ") + c.sound + " loop=0")) << c.draw;
        EXPECT_TRUE(traced(std::string("particle ") + c.particle)) << c.draw;
        ASSERT_NE(scene->reaction_particle, nullptr);
        EXPECT_EQ(scene->reaction_particle->pictureName(), c.particle);
        EXPECT_EQ(scene->reaction_particle->getParent(), scene);
        EXPECT_EQ(scene->reaction_particle->getLocalZOrder(), 5);
        expectAt(scene->reaction_particle, 358, 560);
    }
}

TEST_F(Makeup, ReactionsStayInTheScene) {
    open(kMakeupLips);
    choose(kMakeupLips, 1);
    pf::Node* first = scene->reaction_particle;
    choose(kMakeupLips, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(scene->reaction_particle, first);
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_EQ(find("reaction_particle"), scene->reaction_particle);
}

TEST_F(Makeup, TallScreenOffsetStartsAtY512) {
    // A small icon at a known place: its box runs from y 546 to 566 (or 501 to 521).
    struct Case {
        bool tall;
        float iconY;
        float touchY;
        bool chosen;
    };
    const Case cases[] = {
        {true, 556, 512, true},   {true, 556, 511, false}, {true, 511, 511, true},
        {false, 556, 512, false}, {false, 511, 512, true},
    };
    for (const Case& c : cases) {
        restart();
        isiphone5 = c.tall;
        pf::Sprite* item = scene->icon(kMakeupLens, 1);
        item->setScale(1.f);
        item->setContentSize(pf::Size(20, 20));
        item->setPosition(100, c.iconY);
        tap(100, c.touchY);
        EXPECT_EQ(scene->eye_ball->pictureName() == "Lence 1_Use.png", c.chosen)
            << "tall " << c.tall << ", icon at " << c.iconY << ", touch at " << c.touchY;
    }
}

TEST_F(Makeup, TheSidePanelsPlaceTakesNoTouchBeforeACategoryOpens) {
    for (float y : {925.f, 700.f, 465.f, 370.f}) tapTested(715, y);
    EXPECT_EQ(FullScreen_ad, 0);
    EXPECT_EQ(scene->categories.panel_page, 0);
    EXPECT_EQ(reactions(), 0);
}

TEST_F(Makeup, BackKeyLeavesForTheLevelsUnlessTheGateIsClosed) {
    tapNode(scene->toolButton(kMakeupLens));
    backKey();
    EXPECT_STREQ(runningClass(), "Makeup_screen_playarea") << "the gate drops the key";
    runSeconds(0.8);
    backKey();
    EXPECT_TRUE(logged("You pressed back button"));
    EXPECT_STREQ(runningClass(), "level_screen");
}

// Choices count towards the full-screen ad together with the dress-up's.
TEST_F(Makeup, The36thChoiceOverBothActivitiesShowsOneAd) {
    auto* dressup = start<Dressup_playarea>();
    ASSERT_NE(dressup, nullptr);
    runSeconds(0.5);
    tapTested(dressup->categoryButton(kDress)->getPositionX(), dressup->categoryButton(kDress)->getPositionY());
    runSeconds(1.05);
    for (int i = 0; i < 20; ++i) {
        const pf::Node* item = dressup->icon(kDress, 1 + i % 5);
        tapTested(item->getPositionX(), item->getPositionY());
        runSeconds(1.05);
    }
    ASSERT_EQ(FullScreen_ad, 20);

    startMakeup();
    open(kMakeupLens);
    for (int i = 0; i < 15; ++i) choose(kMakeupLens, 1 + i % 5);
    EXPECT_EQ(FullScreen_ad, 35);
    EXPECT_FALSE(logged(kFullScreenAd));
    choose(kMakeupLens, 2);
    EXPECT_EQ(countLogged(kFullScreenAd), 1);
    EXPECT_EQ(FullScreen_ad, 1);
}

}  // namespace
