// The makeup activity played through touches and keys: the build, the tool pages, opening a
// category, turning the side panel, choosing items and the reward reaction.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "scenes/common/game_random.h"
#include "scenes/common/globals.h"
#include "scenes/dressup/Dressup_playarea.h"
#include "scenes/makeup/makeup_categories.h"
#include "tests/makeup/makeup_fixture.h"

namespace {

// Drives a running scene with taps and the back key, then reads what it left behind: node
// positions, picture names, page counters, running actions and captured trace lines. Tests that go
// through separate cases call restart() before each one, and clearCaptured() comes just before a
// tap whose sound is checked, so that a traced line belongs to that tap. Opening a category or
// choosing an item closes the input for 0.7 s, so a following tap needs time to be run first.
// Positions at rest are read about 0.85 s after a slide begins.
class Makeup : public MakeupFixture {
protected:
    void SetUp() override {
        MakeupFixture::SetUp();
        startMakeup();
    }
    // Items first to first + 4 of the category stand on the screen in one column, top to bottom
    // in item order, and its other five items are off the screen.
    void expectColumn(MakeupCategory c, int first) const {
        const char* name = Makeup_screen_playarea::categoryName(c);
        // The first shown item gives the x that the rest of the column must match exactly; it is
        // compared with itself too, which does no harm.
        const pf::Sprite* top = scene->icon(c, first);
        // y grows upwards, so each item further down must have a smaller y than the one before.
        // The huge start value lets the first shown item pass.
        float above = 1e9f;
        for (int n = 1; n <= kItemsPerCategory; ++n) {
            const pf::Sprite* item = scene->icon(c, n);
            // The window is first to first + 4: with first = 6, items 6 to 10 must be on the
            // screen and items 1 to 5 off it.
            const bool shown = n >= first && n < first + 5;
            EXPECT_EQ(onScreen(item), shown) << name << " item " << n;
            // Hidden items are left out of the position checks, so `above` always holds the y of
            // the last shown item.
            if (!shown) continue;
            EXPECT_EQ(item->getPositionX(), top->getPositionX()) << name << " item " << n;
            EXPECT_LT(item->getPositionY(), above) << name << " item " << n << " is not below item " << n - 1;
            above = item->getPositionY();
        }
    }
};

// The girl starts in a look made of the categories' own items (her own eyes but for a lens), drawn
// on her; the side panel and
// every item icon wait off the screen until a category opens.
TEST_F(Makeup, BuildDressesTheGirlAndHidesThePanel) {
    const pf::Rect girl = worldBox(scene->character);
    for (int c = 0; c < kMakeupCategoryCount; ++c) {
        const MakeupCategoryRow& row = makeupCategories()[c];
        pf::Sprite* worn = scene->worn(MakeupCategory(c));
        // An assertion rather than an expectation, because the lines below dereference the sprite.
        ASSERT_NE(worn, nullptr) << row.name;
        EXPECT_GT(worldBox(worn).size.height, 0.f) << row.name << ": " << worn->pictureName() << " is not drawn";
        EXPECT_TRUE(girl.containsPoint(drawnCentre(worn))) << row.name << " is not worn on the girl";
        // Becomes true when the worn picture matches any of the category's item names, so the test
        // does not fix which item the girl starts with.
        bool anItem = false;
        for (int n = 1; n <= kItemsPerCategory; ++n)
            anItem = anItem || worn->pictureName() == scene_nodes::itemPicture(row.wornPattern, n);
        // Her own eyes show until a lens is chosen; every other layer starts with an item.
        EXPECT_EQ(anItem, c != kMakeupLens) << row.name << " starts with " << worn->pictureName();
    }
    // The lens lies under the character's eye holes, the other worn layers over her, and the
    // earrings over the hair.
    const auto& kids = scene->getChildren();
    // Tells which of two nodes is drawn later, and so on top: the higher local z order wins, and
    // equal z orders fall back to the place in the scene's child list. Both nodes must be direct
    // children of the scene, since a node not in the list gives end() and would count as the last
    // one.
    auto drawnAfter = [&](const pf::Node* a, const pf::Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() > b->getLocalZOrder();
        return std::find(kids.begin(), kids.end(), a) > std::find(kids.begin(), kids.end(), b);
    };
    EXPECT_TRUE(drawnAfter(scene->character, scene->eye_ball));
    EXPECT_TRUE(drawnAfter(scene->eye_ball, scene->eye_white));
    for (int c = 0; c < kMakeupCategoryCount; ++c) {
        // The lens is skipped because it was checked just above as lying under the character.
        if (c != kMakeupLens) { EXPECT_TRUE(drawnAfter(scene->worn(MakeupCategory(c)), scene->character)) << c; }
    }
    EXPECT_TRUE(drawnAfter(scene->worn_earring, scene->worn_hair));

    EXPECT_FALSE(onScreen(scene->categories.side_panel));
    EXPECT_FALSE(onScreen(scene->categories.next_button));
    EXPECT_FALSE(onScreen(scene->categories.back_button));
    EXPECT_FALSE(onScreen(scene->tool_back_button));
    EXPECT_EQ(scene->tool_page, 1);
    // These two scales belong to the tall-screen layout, which is what SetUp builds; the next test
    // expects 1.0 for both once the flag is off.
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.85f);
    EXPECT_FLOAT_EQ(scene->background->getScaleY(), 1.3f);
    for (int c = 0; c < kMakeupCategoryCount; ++c) {
        EXPECT_EQ(scene->panelOpen(MakeupCategory(c)), 0);
        for (int n = 1; n <= 10; ++n) EXPECT_FALSE(onScreen(scene->icon(MakeupCategory(c), n))) << c << " " << n;
    }
    EXPECT_TRUE(onScreen(scene->video_ad_button));
    // The ad menu must stand above the worn layers' z order, here measured against the earring, or
    // the girl's jewellery could cover it.
    EXPECT_GT(scene->video_ad_menu->getLocalZOrder(), scene->worn_earring->getLocalZOrder());
}

TEST_F(Makeup, WithoutTallScreenNothingIsSquashed) {
    // SetUp has already built a scene with the tall layout, so the flag is cleared first and the
    // scene is then built again.
    gameState().isiphone5 = false;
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
    // Compares every tool button and both arrows with one row of the table. Pages count from 1, so
    // row 0 is only an empty filler and `page` must be 1 to 4.
    auto expectPage = [&](int page) {
        EXPECT_EQ(scene->tool_page, page);
        for (int c = 0; c < kMakeupCategoryCount; ++c) {
            // A category is expected on the screen when its page's row lists it: on page 2 the
            // count is 1 for hair and 0 for the lens.
            const bool shown = std::count(pages[page].begin(), pages[page].end(), MakeupCategory(c)) == 1;
            EXPECT_EQ(onScreen(scene->toolButton(MakeupCategory(c))), shown)
                << Makeup_screen_playarea::categoryName(MakeupCategory(c)) << " on page " << page;
        }
        EXPECT_EQ(onScreen(scene->tool_back_button), page > 1) << page;
        EXPECT_EQ(onScreen(scene->tool_next_button), page < 4) << page;
    };
    expectPage(1);
    // No time is run between the tap and the check, so the tools have to be in place as soon as
    // the button is pressed.
    for (int page = 2; page <= 4; ++page) {
        clearCaptured();
        tapNode(scene->tool_next_button);
        EXPECT_TRUE(traced(kClickSound));
        expectPage(page);
    }
    // The loop above ended on page 4, so the first press of the back button must lead to page 3.
    for (int page = 3; page >= 1; --page) {
        clearCaptured();
        tapNode(scene->tool_back_button);
        EXPECT_TRUE(traced(kClickSound));
        expectPage(page);
    }
    EXPECT_TRUE(pf::Director::get().isInputEnabled()) << "paging has no gate";
}

TEST_F(Makeup, AToolOnItsPageOpensItsCategory) {
    // Both categories stand on the second tool page, so one press of the next button is enough to
    // show them.
    for (int c : {kMakeupHair, kMakeupLips}) {
        restart();
        tapNode(scene->tool_next_button);
        // tapCentre aims at the place where the button is drawn, so the button must be on the
        // screen before the tap means anything.
        ASSERT_TRUE(onScreen(scene->toolButton(MakeupCategory(c))));
        tapCentre(scene->toolButton(MakeupCategory(c)));
        EXPECT_EQ(scene->panelOpen(MakeupCategory(c)), 1) << Makeup_screen_playarea::categoryName(MakeupCategory(c));
    }
}

TEST_F(Makeup, BackOnTheFirstToolPageCountsToZeroAndMovesNothing) {
    // One tool of page 1 and one of page 2 are remembered, so that a move of either page's tools
    // would show.
    const pf::Vec2 back = scene->tool_back_button->getPosition();
    const pf::Vec2 lens = scene->toolButton(kMakeupLens)->getPosition();
    const pf::Vec2 hair = scene->toolButton(kMakeupHair)->getPosition();
    tapNode(scene->tool_back_button);  // parked off the screen, but the tap reaches it
    // The counter goes below the first page, but no tools are laid out for page 0, so everything
    // stays where it was.
    EXPECT_EQ(scene->tool_page, 0);
    EXPECT_EQ(scene->tool_back_button->getPosition(), back);
    EXPECT_EQ(scene->toolButton(kMakeupLens)->getPosition(), lens);
    // This press only brings the counter from 0 back to 1; the tools of page 1 are already there,
    // and nothing moves.
    tapNode(scene->tool_next_button);
    EXPECT_EQ(scene->tool_page, 1);
    EXPECT_EQ(scene->toolButton(kMakeupLens)->getPosition(), lens);
    EXPECT_EQ(scene->toolButton(kMakeupHair)->getPosition(), hair);
    // It takes the second press to reach page 2 and bring its tools in.
    tapNode(scene->tool_next_button);
    EXPECT_EQ(scene->tool_page, 2);
    EXPECT_TRUE(onScreen(scene->toolButton(kMakeupHair)));
    EXPECT_TRUE(onScreen(scene->tool_back_button));
}

TEST_F(Makeup, OpeningACategoryBringsItsFirstItemsBehindAGate) {
    for (int category = 0; category < kMakeupCategoryCount; ++category) {
        const MakeupCategory c = MakeupCategory(category);
        restart();
        // The tool button has to be brought onto the screen first, because a fresh scene shows
        // only the tools of page 1.
        turnToToolPage(toolPageOf(c));
        clearCaptured();
        tapNode(scene->toolButton(c));
        // The gate must close with the tap itself, before any time has run.
        EXPECT_FALSE(pf::Director::get().isInputEnabled());
        // The earrings open with a click, every other category with a tap.
        EXPECT_TRUE(traced(c == kMakeupEarring ? kClickSound : kTapSound)) << Makeup_screen_playarea::categoryName(c);
        // The two reads bracket the 0.7 s gate: still closed at 0.65 s, open again at 0.75 s.
        runSeconds(0.65);
        EXPECT_FALSE(pf::Director::get().isInputEnabled());
        runSeconds(0.1);
        EXPECT_TRUE(pf::Director::get().isInputEnabled()) << "the gate lasts 0.7 s";
        // Brings the total to 0.85 s, after which the icons are expected at rest in their column.
        runSeconds(0.1);
        for (int other = 0; other < kMakeupCategoryCount; ++other)
            EXPECT_EQ(scene->panelOpen(MakeupCategory(other)), other == c ? 1 : 0);
        expectColumn(c, 1);
        // The panel stands behind the column, its next page button below the fifth item, its back
        // button away.
        EXPECT_TRUE(worldBox(scene->categories.side_panel).containsPoint(drawnCentre(scene->icon(c, 3))));
        EXPECT_TRUE(onScreen(scene->categories.next_button));
        EXPECT_LT(scene->categories.next_button->getPositionY(), scene->icon(c, 5)->getPositionY());
        EXPECT_FALSE(onScreen(scene->categories.back_button));
    }
}

TEST_F(Makeup, OpeningAnotherCategorySendsThePreviousIconsAwayAtOnce) {
    open(kMakeupLens);
    // The lens panel is left on its second page, so that the reset of panel_page to 0 below is a
    // real change from 1.
    panelNext();
    open(kMakeupEyeshadow);
    EXPECT_EQ(scene->categories.panel_page, 0);
    EXPECT_EQ(scene->panelOpen(kMakeupLens), 0);
    // All ten items are checked, since items 6 to 10 stood on the panel and items 1 to 5 had
    // already left it.
    for (int n = 1; n <= kItemsPerCategory; ++n) EXPECT_FALSE(onScreen(scene->icon(kMakeupLens, n))) << n;
    expectColumn(kMakeupEyeshadow, 1);
    EXPECT_TRUE(onScreen(scene->categories.next_button));
    EXPECT_FALSE(onScreen(scene->categories.back_button));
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
        // The back button can only be tried from the second page, so that case turns forward first
        // and lets the icons settle.
        if (c.turnBack) panelNext();
        tapNode(c.turnBack ? scene->categories.back_button : scene->categories.next_button);
        runSeconds(c.delay);
        // The eyelash tool shares tool page 1 with the lens, and turning the panel closes no gate,
        // so this tap arrives while the lens icons are still sliding.
        tapNode(scene->toolButton(kMakeupEyelash));
        runSeconds(0.85);
        // The exact parking place is checked: a slide that was still running could otherwise carry
        // an icon back onto the panel after the category had closed.
        for (int n = 1; n <= 10; ++n) expectAt(scene->icon(kMakeupLens, n), 1500, 512);
        const int before = gameState().FullScreen_ad;
        tapNode(scene->icon(kMakeupEyelash, 1));
        // Each icon under a tap adds one to the counter, so a lens icon left on the same slot
        // would make it rise by 2.
        EXPECT_EQ(gameState().FullScreen_ad, before + 1) << "one icon on the slot";
        EXPECT_EQ(scene->eye_ball->pictureName(), "Eye-Ball.png");
    }
}

TEST_F(Makeup, TheOpenCategorysToolButtonDoesNothing) {
    open(kMakeupHair);
    // On the second page a repeated opening would show, because opening a category sets panel_page
    // back to 0 and brings in items 1 to 5.
    panelNext();
    const pf::Vec2 item = scene->icon(kMakeupHair, 6)->getPosition();
    const pf::Vec2 panel = scene->categories.side_panel->getPosition();
    clearCaptured();
    tapNode(scene->toolButton(kMakeupHair));
    EXPECT_TRUE(pf::Director::get().isInputEnabled());
    EXPECT_FALSE(traced(kTapSound));
    EXPECT_FALSE(traced(kClickSound));
    EXPECT_EQ(scene->categories.panel_page, 1);
    // A newly started slide would not have changed the position yet, so the number of running
    // actions is checked as well.
    EXPECT_EQ(scene->icon(kMakeupHair, 6)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene->icon(kMakeupHair, 6)->getPosition(), item);
    EXPECT_EQ(scene->categories.side_panel->getPosition(), panel);
}

// Each page turn brings the other five items of the open category onto the panel, whichever
// category it is, and the other categories' icons stay away.
TEST_F(Makeup, TurningTheSidePanelUsesTheCategorysColumns) {
    for (int category = 0; category < kMakeupCategoryCount; ++category) {
        const MakeupCategory c = MakeupCategory(category);
        restart();
        open(c);
        clearCaptured();
        panelNext();
        EXPECT_TRUE(traced(kClickSound));
        EXPECT_EQ(scene->categories.panel_page, 1);
        expectColumn(c, 6);
        EXPECT_FALSE(onScreen(scene->categories.next_button));
        EXPECT_TRUE(onScreen(scene->categories.back_button));
        // The back button stands above the top item, while the next button of the first page
        // stands below the fifth.
        EXPECT_GT(scene->categories.back_button->getPositionY(), scene->icon(c, 6)->getPositionY());
        EXPECT_TRUE(pf::Director::get().isInputEnabled()) << "turning has no gate";

        clearCaptured();
        panelBack();
        EXPECT_TRUE(traced(kClickSound));
        EXPECT_EQ(scene->categories.panel_page, 0);
        expectColumn(c, 1);
        EXPECT_TRUE(onScreen(scene->categories.next_button));
        EXPECT_FALSE(onScreen(scene->categories.back_button));
        // Any closed category serves for the comparison; hair stands in when the lens is the open
        // one.
        const MakeupCategory other = c == kMakeupLens ? kMakeupHair : kMakeupLens;
        for (int n = 1; n <= kItemsPerCategory; ++n) EXPECT_FALSE(onScreen(scene->icon(other, n)));
    }
}

TEST_F(Makeup, PanelPageIsNotClamped) {
    open(kMakeupLips);
    // No time is run between the two presses, so the second arrives while the first one's slides
    // are still going.
    tapNode(scene->categories.next_button);
    EXPECT_EQ(scene->categories.panel_page, 1);
    // A second touch where the button has got to on its way out.
    tapNode(scene->categories.next_button);
    // The counter follows every press, even past the second page, while icons move only on the
    // step between 0 and 1.
    EXPECT_EQ(scene->categories.panel_page, 2);
    EXPECT_EQ(scene->icon(kMakeupLips, 1)->getNumberOfRunningActions(), 1u) << "only the first press moves icons";
    EXPECT_EQ(scene->icon(kMakeupLips, 6)->getNumberOfRunningActions(), 1u);
    runSeconds(0.85);
    expectAt(scene->icon(kMakeupLips, 6), 715, 925);

    // Going from 2 to 1 only takes back the extra press, so no slide starts and items 6 to 10 stay
    // on the panel.
    tapNode(scene->categories.back_button);
    EXPECT_EQ(scene->categories.panel_page, 1);
    EXPECT_EQ(scene->icon(kMakeupLips, 1)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene->icon(kMakeupLips, 6)->getNumberOfRunningActions(), 0u);
    runSeconds(0.85);
    expectAt(scene->icon(kMakeupLips, 6), 715, 925);
    // Items turned away by the page button wait at x 1500 at their own height, here y 780, unlike
    // those of a closed category, which gather at y 512.
    expectAt(scene->icon(kMakeupLips, 1), 1500, 780);

    open(kMakeupBlusher);
    EXPECT_EQ(scene->categories.panel_page, 0);
}

TEST_F(Makeup, ChoosingAnItemPutsItOnWithAPulse) {
    // `worn` is the node name of the layer on the girl, `picture` what it must show afterwards,
    // and `settledScale` the scale of the tapped icon, not of the worn layer, when its pulse is
    // over.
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
        // Items 6 to 10 are on the second page, so earring 10 needs one turn before it can be
        // tapped.
        if (c.item > 5) panelNext();
        pf::Sprite* item = scene->icon(c.category, c.item);
        pf::Node* worn = find(c.worn);
        // Only the picture may change; the worn layer must stay in its place on the girl.
        const pf::Vec2 wornAt = worn->getPosition();
        const int before = gameState().FullScreen_ad;
        clearCaptured();
        tapNode(item);
        EXPECT_EQ(worn->pictureName(), c.picture);
        EXPECT_EQ(worn->getPosition(), wornAt);
        EXPECT_EQ(gameState().FullScreen_ad, before + 1);
        EXPECT_TRUE(traced(kChoiceSound));
        EXPECT_EQ(reactions(), 1);
        EXPECT_FALSE(pf::Director::get().isInputEnabled());
        // By 0.5 s the pulse has to be over and the icon back at its resting scale, while the gate
        // still has 0.2 s to run.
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
    // The hair category is closed, yet its icon is chosen too: a tap is tested against the icons
    // of every category, and only their parking place keeps them out of reach.
    scene->icon(kMakeupHair, 9)->setPosition(slot);
    clearCaptured();
    tapNode(scene->icon(kMakeupLens, 2));
    EXPECT_EQ(scene->eye_ball->pictureName(), "Lence 7_Use.png") << "item 7 is chosen after item 2";
    EXPECT_EQ(scene->worn_hair->pictureName(), "makeupHair 9_Use.png");
    // Lens 2, lens 7 and hair 9 each count as a full choice, with their own sound and reaction.
    EXPECT_EQ(gameState().FullScreen_ad, 3);
    EXPECT_EQ(countTraced(kChoiceSound), 3);
    EXPECT_EQ(reactions(), 3);
}

TEST_F(Makeup, EachDrawGivesItsReaction) {
    // The reaction follows the draw's unsigned remainder by 3: 3 gives 0 and case1, 7 gives 1 and
    // case2, 4294967294 gives 2 and case3, 4294967295 gives 0 again. Read as a signed int the last
    // value would be -1, with a remainder that matches none of these.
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
        // The draw is set after the category has opened, just before the tap that is meant to use
        // it.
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
    // The pointer is kept because the second choice makes scene->reaction_particle point to a new
    // node, while the first must remain a child of the scene.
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
        // The flag is set after the scene is built, and the expected results still follow it, so
        // the touch offset depends on its value at the time of the tap.
        gameState().isiphone5 = c.tall;
        pf::Sprite* item = scene->icon(kMakeupLens, 1);
        // With scale 1 and a size of 20 the box reaches 10 to each side of the icon, narrow enough
        // for the 44 offset to decide between hit and miss.
        item->setScale(1.f);
        item->setContentSize(pf::Size(20, 20));
        item->setPosition(100, c.iconY);
        // On a tall screen a touch at 512 is tested at 556 and hits the icon there, while 511
        // stays 511 and misses it. Without the tall screen 512 stays 512, which misses 556 but
        // lies within 501 to 521.
        tap(100, c.touchY);
        EXPECT_EQ(scene->eye_ball->pictureName() == "Lence 1_Use.png", c.chosen)
            << "tall " << c.tall << ", icon at " << c.iconY << ", touch at " << c.touchY;
    }
}

TEST_F(Makeup, TheSidePanelsPlaceTakesNoTouchBeforeACategoryOpens) {
    // x 715 is the items' column and y 925 its top slot, so these taps run down the place where
    // the closed panel would stand.
    for (float y : {925.f, 700.f, 465.f, 370.f}) tapTested(715, y);
    EXPECT_EQ(gameState().FullScreen_ad, 0);
    EXPECT_EQ(scene->categories.panel_page, 0);
    EXPECT_EQ(reactions(), 0);
}

TEST_F(Makeup, BackKeyLeavesForTheLevelsUnlessTheGateIsClosed) {
    // Opening a category closes the gate, and the key is pressed at once, while the gate is still
    // shut.
    tapNode(scene->toolButton(kMakeupLens));
    backKey();
    EXPECT_STREQ(runningClass(), "Makeup_screen_playarea") << "the gate drops the key";
    // 0.8 s is past the 0.7 s gate, so the same key now gets through.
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
    // The items repeat 1 to 5, which keeps to the first page; choosing an item again counts like
    // any other choice.
    for (int i = 0; i < 20; ++i) {
        const pf::Node* item = dressup->icon(kDress, 1 + i % 5);
        tapTested(item->getPositionX(), item->getPositionY());
        runSeconds(1.05);
    }
    // The makeup part relies on exactly 20 choices, so a miscount stops the test here.
    ASSERT_EQ(gameState().FullScreen_ad, 20);

    startMakeup();
    open(kMakeupLens);
    // 20 + 15 = 35, one short of the ad, and the counter has to survive the change of scene.
    for (int i = 0; i < 15; ++i) choose(kMakeupLens, 1 + i % 5);
    EXPECT_EQ(gameState().FullScreen_ad, 35);
    EXPECT_FALSE(logged(kFullScreenAd));
    choose(kMakeupLens, 2);
    EXPECT_EQ(countLogged(kFullScreenAd), 1);
    // After the ad the counter stands at 1, not 0.
    EXPECT_EQ(gameState().FullScreen_ad, 1);
}

}  // namespace
