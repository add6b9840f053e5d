// Adding a category is adding a row: the makeup scene built from a copy of its table with an
// eleventh row appended (its art borrowed from the lenses, its own worn layer, its tool button on
// the last tool page) opens, turns, chooses and wears its new category through the same steps as
// the ten it ships with, played by taps where the scene tests them.
#include <cmath>
#include <string>
#include <vector>

#include "content/placed_pictures.h"
#include "scenes/makeup/makeup_categories.h"
#include "tests/makeup/makeup_fixture.h"

namespace {

// The new row: items 1-5 lower on the panel than any shipped category's, the next button at 400.
MakeupCategoryRow eleventh() {
    MakeupCategoryRow row = makeupCategories()[kMakeupLens];
    row.name = "extra";
    row.worn = nullptr;
    const placed::PlacedPicture& lenses = placed::makeup::kLenses;  // its own layer stands where the lenses' does
    row.ownWorn = {"worn_extra", "Lence 1_Use.png", float(lenses.x), float(lenses.y), 0};
    row.pulseFirst = 0.5f;
    row.pulseSecond = 0.6f;
    row.moves = {400,
                 {900, 790, 680, 570, 460},
                 {{905, 795, 685, 575, 465}, 1500, {800, 700, 600, 500, 400}},
                 {{900, 790, 680, 570, 460}, 1500, {800, 700, 600, 500, 400}}};
    row.button = {"extra_tool", "Lence-Tool-Penal.png", 1500, 150, 0};
    row.toolPage = 4;
    row.toolAt = {385, 200};
    return row;
}

class CategoryRow : public MakeupFixture {
protected:
    void SetUp() override {
        MakeupFixture::SetUp();
        std::vector<MakeupCategoryRow> rows = makeupCategories();
        rows.push_back(eleventh());
        runScene(Makeup_screen_playarea::createScene(rows));
        scene = layerOf<Makeup_screen_playarea>();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->categories.size(), kNew + 1);
    }

    Category& extra() { return scene->categories[kNew]; }
    pf::Sprite* extraIcon(int n) { return scene->categories.icon(kNew, n); }
    // Opens the new category by its tool button and waits until its icons stand on the panel.
    void openExtra() {
        turnToToolPage(4);
        tapNode(extra().button);
        runSeconds(0.85);
    }

    static constexpr int kNew = kMakeupCategoryCount;
    const MakeupCategoryRow row = eleventh();
};

TEST_F(CategoryRow, ItsToolButtonStandsOnlyOnItsToolPage) {
    ASSERT_NE(extra().button, nullptr);
    EXPECT_EQ(extra().button->getName(), "extra_tool");
    for (int page : {2, 3, 4, 3}) {
        turnToToolPage(page);
        EXPECT_EQ(onScreen(extra().button), page == 4) << "tool page " << page;
    }
    turnToToolPage(4);
    expectAt(extra().button, 385, 200);
}

TEST_F(CategoryRow, ItOpensOnItsOwnSlotsAndClosesTheOthers) {
    open(kMakeupLens);
    turnToToolPage(4);
    clearCaptured();
    tapNode(extra().button);
    EXPECT_TRUE(traced(kTapSound));
    for (int c = 0; c < scene->categories.size(); ++c) EXPECT_EQ(scene->categories[c].open, c == kNew ? 1 : 0) << c;
    EXPECT_EQ(scene->categories.panel_page, 0);
    // Slides take 0.8 s: not there at 0.75 s, there at 0.85 s.
    runSeconds(0.75);
    EXPECT_GT(std::abs(extraIcon(1)->getPositionX() - 715.f), 0.5f);
    runSeconds(0.1);
    for (int i = 0; i < 5; ++i) expectAt(extraIcon(1 + i), 715, row.moves.openedY[i]);
    expectAt(scene->categories.next_button, 725.44f, 400);
    expectAt(extraIcon(6), 1500, 512);
    // The lenses were put away when it opened.
    expectAt(scene->icon(kMakeupLens, 1), 1500, 512);
}

TEST_F(CategoryRow, ItTurnsPanelPagesByItsOwnRow) {
    openExtra();
    clearCaptured();
    panelNext();
    EXPECT_EQ(scene->categories.panel_page, 1);
    EXPECT_TRUE(traced(kClickSound));
    for (int i = 0; i < 5; ++i) {
        expectAt(extraIcon(6 + i), 715, row.moves.next.inY[i]);
        expectAt(extraIcon(1 + i), 1500, row.moves.next.outY[i]);
    }
    panelBack();
    EXPECT_EQ(scene->categories.panel_page, 0);
    for (int i = 0; i < 5; ++i) expectAt(extraIcon(1 + i), 715, row.moves.back.inY[i]);
}

TEST_F(CategoryRow, ATapOnItsIconWearsTheItemOnItsOwnLayer) {
    openExtra();
    pf::Sprite* lens = scene->worn(kMakeupLens);
    const std::string lensBefore = lens->pictureName();
    ASSERT_NE(extra().worn, nullptr);
    EXPECT_EQ(extra().worn->getName(), "worn_extra");

    clearCaptured();
    tapNode(extraIcon(3));
    EXPECT_EQ(extra().count, 3);
    EXPECT_EQ(extra().chosen, 1);
    EXPECT_EQ(extra().worn->pictureName(), "Lence 3_Use.png");
    EXPECT_EQ(lens->pictureName(), lensBefore);
    EXPECT_EQ(scene->categories[kMakeupLens].chosen, 0);
    EXPECT_TRUE(traced(kChoiceSound));
    EXPECT_EQ(reactions(), 1);
    runSeconds(0.5);
    EXPECT_NEAR(extraIcon(3)->getScaleX(), 0.6f, 1e-4f);

    runSeconds(0.25);
    panelNext();
    tapNode(extraIcon(8));
    EXPECT_EQ(extra().worn->pictureName(), "Lence 8_Use.png");
}

TEST_F(CategoryRow, ItsButtonTakesNoTapWhileItIsOpen) {
    openExtra();
    clearCaptured();
    tapNode(extra().button);
    EXPECT_FALSE(traced(kTapSound));
    EXPECT_EQ(extra().open, 1);
    expectAt(extraIcon(1), 715, row.moves.openedY[0]);
}

TEST_F(CategoryRow, OpeningAnotherSendsItAway) {
    openExtra();
    open(kMakeupBindi);
    EXPECT_EQ(extra().open, 0);
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        expectAt(extraIcon(n), 1500, 512);
        EXPECT_EQ(extraIcon(n)->getNumberOfRunningActions(), 0u);
    }
    EXPECT_NEAR(scene->icon(kMakeupBindi, 1)->getPositionX(), 715, 0.01f);
}

}  // namespace
