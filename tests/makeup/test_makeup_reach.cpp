// A player who taps the drawn centre of a button or icon of the makeup scene reaches it: the
// layer is drawn squashed to 0.85 about y = 512 while the touch is tested 44 higher from y 512
// up, so this holds only if the pictures are large enough where they stand.
#include <string>

#include "tests/makeup/makeup_fixture.h"

namespace {

class MakeupReach : public MakeupFixture {
protected:
    // The worn picture shows item n ("... n_Use.png").
    static bool wears(const pf::Sprite* worn, int n) {
        const std::string name = worn->pictureName();
        const std::string tail = " " + std::to_string(n) + "_Use.png";
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    }
    // Taps a button's drawn centre; the tap must not choose an item as well.
    void tapButton(const pf::Node* node) {
        const int before = reactions();
        const std::string others = iconsAt(drawnCentre(node), node);
        tapCentre(node);
        EXPECT_EQ(reactions(), before) << node->getName() << " also chose" << others;
    }
    // The icons other than `except` that a tap at the screen point p would choose.
    std::string iconsAt(pf::Vec2 p, const pf::Node* except) const {
        if (gameState().isiphone5 && p.y >= 512.f) p.y += 44.f;
        std::string names;
        for (int c = 0; c < kMakeupCategoryCount; ++c)
            for (int n = 1; n <= 10; ++n) {
                const pf::Sprite* item = scene->icon(MakeupCategory(c), n);
                if (item != except && item->getBoundingBox().containsPoint(p)) names += " " + item->getName();
            }
        return names;
    }
    // Chooses every icon that stands on the screen; returns how many there were.
    int chooseShownIcons(MakeupCategory c) {
        int shown = 0;
        for (int n = 1; n <= 10; ++n) {
            pf::Sprite* item = scene->icon(c, n);
            if (!onScreen(item)) continue;
            ++shown;
            const int before = reactions();
            const pf::Rect seen = seenBox(item);
            const std::string others = iconsAt({seen.getMidX(), seen.getMidY()}, item);
            tapSeen(item);
            EXPECT_TRUE(wears(scene->worn(c), n)) << item->getName() << " -> " << scene->worn(c)->pictureName();
            EXPECT_EQ(reactions(), before + 1) << item->getName() << " also chose" << others;
            runSeconds(0.75);
        }
        return shown;
    }
};

TEST_F(MakeupReach, EveryButtonAndShownIconAnswersATapOnItsDrawnCentre) {
    startMakeup();
    tapCentre(scene->video_ad_button);
    EXPECT_TRUE(logged("showVideo")) << "video_ad_button";
    runSeconds(0.85);

    for (int page = 1; page <= 4; ++page) {
        int tools = 0;
        for (int c = 0; c < kMakeupCategoryCount; ++c) {
            const MakeupCategory category = MakeupCategory(c);
            const std::string name = Makeup_screen_playarea::categoryName(category);
            if (!onScreen(scene->toolButton(category))) continue;
            ++tools;
            tapButton(scene->toolButton(category));
            EXPECT_EQ(scene->panelOpen(category), 1) << name << "_tool";
            runSeconds(0.85);

            EXPECT_EQ(chooseShownIcons(category), 5) << name << " first page";
            tapButton(scene->categories.next_button);
            EXPECT_EQ(scene->categories.panel_page, 1) << "panel_next_button with " << name << " open";
            runSeconds(0.85);
            EXPECT_EQ(chooseShownIcons(category), 5) << name << " second page";
            // The back button stands only 75 above the top page slot, whose icon it overlaps:
            // the button, drawn on top, takes the tap alone.
            tapButton(scene->categories.back_button);
            EXPECT_EQ(scene->categories.panel_page, 0) << "panel_back_button with " << name << " open";
            runSeconds(0.85);
        }
        EXPECT_EQ(tools, page <= 2 ? 3 : 2) << "tool page " << page;
        if (page < 4) {
            tapButton(scene->tool_next_button);
            EXPECT_EQ(scene->tool_page, page + 1) << "tool_next_button on page " << page;
        }
    }
    for (int page = 4; page > 1; --page) {
        tapButton(scene->tool_back_button);
        EXPECT_EQ(scene->tool_page, page - 1) << "tool_back_button on page " << page;
    }
}

// One tap on a drawn button does one thing, where the button shares the point with another
// target: the tool panel's next arrow with the open side panel's next arrow, the side panel's
// back button with the earring icon below it.
TEST_F(MakeupReach, ATapOnADrawnButtonDoesOneThing) {
    struct Case {
        const char* what;
        float x, y;
    };
    // The tool panel's next arrow with the lens panel open: at its drawn centre and a little above.
    for (const Case c : {Case{"drawn centre", 735, 341}, Case{"upper half", 737, 329}}) {
        restart();
        open(kMakeupLens);
        ASSERT_EQ(scene->tool_page, 1);
        clearCaptured();
        tap(c.x, c.y);
        EXPECT_EQ(scene->tool_page, 2) << c.what;
        EXPECT_EQ(scene->categories.panel_page, 0) << c.what << ": the side panel turned too";
        EXPECT_EQ(countTraced(kClickSound), 1) << c.what;
    }

    // The earrings' second page: the back button at its drawn centre turns back and chooses
    // nothing.
    restart();
    open(kMakeupEarring);
    panelNext();
    ASSERT_EQ(scene->categories.panel_page, 1);
    const std::string worn = scene->worn(kMakeupEarring)->pictureName();
    const int ad = gameState().FullScreen_ad;
    clearCaptured();
    tap(716, 927);
    EXPECT_EQ(scene->categories.panel_page, 0);
    EXPECT_EQ(reactions(), 0);
    EXPECT_EQ(scene->worn(kMakeupEarring)->pictureName(), worn);
    EXPECT_EQ(gameState().FullScreen_ad, ad);
    EXPECT_FALSE(traced(kChoiceSound));
    runSeconds(0.85);
    // Away from the button the icon is chosen as before.
    panelNext();
    tapCentre(scene->icon(kMakeupEarring, 6));
    EXPECT_EQ(reactions(), 1);
}

}  // namespace
