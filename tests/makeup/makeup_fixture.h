// Playing the makeup scene in tests: taps aimed where the scene tests them, opening categories
// on their tool pages, turning the side panel and choosing items, each waiting out its gate.
#pragma once

#include <string>

#include "scenes/common/globals.h"
#include "scenes/makeup/Makeup_screen_playarea.h"
#include "tests/support/game_fixture.h"

class MakeupFixture : public GameFixture {
protected:
    static constexpr const char* kTapSound = "effect play tap_sound.mp3 loop=0";
    static constexpr const char* kClickSound = "effect play click.mp3 loop=0";
    static constexpr const char* kChoiceSound = "effect play texture_change.mp3 loop=0";
    static constexpr const char* kFullScreenAd = "CHARTBOOST FULLAD CALLED";

    void startMakeup() {
        scene = start<Makeup_screen_playarea>();
        ASSERT_NE(scene, nullptr);
    }
    // A fresh scene for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
        startMakeup();
    }

    // Taps the screen where the scene tests the layer point (x, y): in tall-screen mode touches
    // from y 512 up are tested 44 higher, so layer points from 512 to 556 get the nearest point
    // below 512.
    void tapTested(float x, float y) {
        if (gameState().isiphone5) {
            if (y >= 556.f)
                y -= 44.f;
            else if (y >= 512.f)
                y = 511.5f;
        }
        tap(x, y);
    }
    void tapNode(const pf::Node* node) {
        ASSERT_NE(node, nullptr);
        tapTested(node->getPositionX(), node->getPositionY());
    }
    // The tool page that shows a category's tool button.
    static int toolPageOf(MakeupCategory c) {
        switch (c) {
            case kMakeupLens:
            case kMakeupEyelash:
            case kMakeupEyeshadow: return 1;
            case kMakeupHair:
            case kMakeupLips:
            case kMakeupBlusher: return 2;
            case kMakeupEarring:
            case kMakeupNecklace: return 3;
            default: return 4;
        }
    }
    void turnToToolPage(int page) {
        while (scene->tool_page < page) tapNode(scene->tool_next_button);
        while (scene->tool_page > page) tapNode(scene->tool_back_button);
    }
    // Opens a category from its tool page and waits until its icons stand on the side panel.
    void open(MakeupCategory c) {
        turnToToolPage(toolPageOf(c));
        tapNode(scene->toolButton(c));
        runSeconds(0.85);
    }
    void panelNext() {
        tapNode(scene->categories.next_button);
        runSeconds(0.85);
    }
    void panelBack() {
        tapNode(scene->categories.back_button);
        runSeconds(0.85);
    }
    // Chooses an item where it stands and waits out the reaction's gate.
    void choose(MakeupCategory c, int n) {
        tapNode(scene->icon(c, n));
        runSeconds(0.75);
    }
    static void expectAt(const pf::Node* node, float x, float y) {
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->getPositionX(), x, 0.01f) << node->getName();
        EXPECT_NEAR(node->getPositionY(), y, 0.01f) << node->getName();
    }
    int reactions() const { return countLogged("case1") + countLogged("case2") + countLogged("case3"); }

    Makeup_screen_playarea* scene = nullptr;
};
