// Adding a dress-up category is adding a row: the dress-up built from a copy of its table with a
// seventh row appended (its art borrowed from the bracelets, worn on the other wrist, its button
// beside the shipped ones) builds, opens, turns, chooses, wears and hands on its new category
// through the same steps as the six it ships with, played by taps where the scene tests them.
#include <cmath>
#include <string>
#include <vector>

#include "content/placed_pictures.h"
#include "scenes/common/dressed_character.h"
#include "scenes/dressup/Dressup_playarea.h"
#include "tests/support/game_fixture.h"

namespace {

const char* const kTapSound = "effect play tap_sound.mp3 loop=0";
const char* const kClickSound = "effect play click.mp3 loop=0";
const char* const kChoiceSound = "effect play texture_change.mp3 loop=0";

// What the finish button hands on for the new row.
int extraPassCount = 0;

constexpr placed::PlacedPicture kExtraWorn{"Braclate %d_Use.png", 280, 703, 6};

// The new row: every value its own, none of them a shipped row's.
WearCategoryRow seventh() {
    WearCategoryRow row = wearCategories()[kBracelet];
    row.name = "extra";
    row.worn = &kExtraWorn;
    row.wornZ = 7;
    row.wornField = nullptr;
    row.buttonStart = {-1500.f, 900.f};
    row.buttonTarget = {200.f, 560.f};
    row.buttonPulseHalf = 0.3f;
    row.parkingY[0] = 790;
    row.parkingY[5] = 290;
    row.moves = {180.f,
                 {740, 625, 510, 395, 280},
                 {{735, 620, 505, 390, 275}, 1500, {790, 690, 590, 490, 390}},
                 {{745, 630, 515, 400, 285}, 1500, {795, 695, 595, 495, 395}}};
    row.itemPulse = {0.25f, 0.55f, 0.65f};
    row.passCount = []() -> int& { return extraPassCount; };
    row.handOffLog = "extra for photoview=%d";
    return row;
}

class WearCategoryRowTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        extraPassCount = 0;
        WearCategoryRows rows = wearCategories();
        rows.push_back(seventh());
        runScene(Dressup_playarea::createScene(rows));
        scene = layerOf<Dressup_playarea>();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->categories.size(), kNew + 1);
    }

    // Taps the screen where the scene tests the layer point (x, y): touches from y 512 up are
    // tested 44 higher.
    void tapTested(float x, float y) {
        if (y >= 556.f)
            y -= 44.f;
        else if (y >= 512.f)
            y = 511.5f;
        tap(x, y);
    }
    void tapNode(const pf::Node* node) {
        ASSERT_NE(node, nullptr);
        tapTested(node->getPositionX(), node->getPositionY());
    }
    static void expectAt(const pf::Node* node, float x, float y) {
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->getPositionX(), x, 0.01f) << node->getName();
        EXPECT_NEAR(node->getPositionY(), y, 0.01f) << node->getName();
    }

    Category& extra() { return scene->categories[kNew]; }
    pf::Sprite* extraIcon(int n) { return scene->categories.icon(kNew, n); }
    pf::Sprite* extraWorn() { return scene->worn(kNew); }
    // Opens a category by its button and waits out its gate.
    void openByTap(int c) {
        tapNode(scene->categories[c].button);
        runSeconds(1.05);
    }
    int exposed(const std::string& name) const {
        for (const pf::Layer::Field& field : scene->exposedFields())
            if (field.name == name && field.i) return *field.i;
        ADD_FAILURE() << name << " is not exposed";
        return -1;
    }

    static constexpr int kNew = kWearCategoryCount;
    const WearCategoryRow row = seventh();
    Dressup_playarea* scene = nullptr;
};

TEST_F(WearCategoryRowTest, ItsButtonSlidesInAndItsPicturesAreBuiltFromItsRow) {
    ASSERT_NE(extra().button, nullptr);
    EXPECT_EQ(extra().button->getName(), "extra_button");
    EXPECT_EQ(extra().button->pictureName(), "Braclate Button.png");
    runSeconds(0.45);
    EXPECT_GT(std::abs(extra().button->getPositionX() - 200.f), 0.5f);
    runSeconds(0.1);
    expectAt(extra().button, 200, 560);
    EXPECT_TRUE(onScreen(extra().button));

    // Its worn picture is on the girl with the item it opens with, at its place and z, and the
    // bracelet's own is untouched.
    ASSERT_NE(extraWorn(), nullptr);
    EXPECT_EQ(extraWorn()->getName(), "worn_extra");
    EXPECT_EQ(extraWorn()->pictureName(), "Braclate 6_Use.png");
    expectAt(extraWorn(), 280, 703);
    EXPECT_EQ(extraWorn()->getLocalZOrder(), 7);
    EXPECT_EQ(extra().worn, extraWorn());
    EXPECT_EQ(scene->worn_bracelet, scene->worn(kBracelet));
    EXPECT_EQ(scene->worn_bracelet->pictureName(), openingWornPicture(kBracelet));

    // Its icons wait off the screen at its own parking places.
    EXPECT_EQ(extraIcon(1)->getName(), "extra_icons[1]");
    EXPECT_EQ(extraIcon(4)->pictureName(), "Braclate 4_Penal.png");
    expectAt(extraIcon(1), 1500, 790);
    expectAt(extraIcon(6), 1500, 290);
    EXPECT_FALSE(onScreen(extraIcon(1)));

    EXPECT_EQ(exposed("extra_panel_open"), 0);
    EXPECT_EQ(exposed("extra_chosen"), 0);
}

TEST_F(WearCategoryRowTest, ATapOnItsButtonOpensItOnItsOwnSlotsAndPulsesIt) {
    runSeconds(0.6);
    openByTap(kHair);
    clearCaptured();
    tapNode(extra().button);
    EXPECT_TRUE(traced(kTapSound));
    for (int c = 0; c < scene->categories.size(); ++c) EXPECT_EQ(scene->categories[c].open, c == kNew ? 1 : 0) << c;
    EXPECT_EQ(exposed("extra_panel_open"), 1);
    EXPECT_EQ(scene->categories.panel_page, 0);

    // Its pulse is two halves of 0.3 s: still running at 0.55 s, over at 0.65 s. Its icons take
    // 0.8 s: not there at 0.75 s, there at 0.85 s.
    runSeconds(0.55);
    EXPECT_LT(extra().button->getScaleX(), 0.999f);
    runSeconds(0.1);
    EXPECT_NEAR(extra().button->getScaleX(), 1.f, 1e-4f);
    runSeconds(0.1);
    EXPECT_GT(std::abs(extraIcon(1)->getPositionX() - 715.f), 0.5f);
    runSeconds(0.1);
    for (int i = 0; i < 5; ++i) expectAt(extraIcon(1 + i), 715, row.moves.openedY[i]);
    expectAt(scene->categories.next_button, 726.44f, 180);
    // The hair's icons were sent away when it opened.
    EXPECT_FALSE(onScreen(scene->icon(kHair, 1)));

    // Its button takes no tap while it is open.
    runSeconds(0.2);
    clearCaptured();
    tapNode(extra().button);
    EXPECT_FALSE(traced(kTapSound));
}

TEST_F(WearCategoryRowTest, ItTurnsPanelPagesByItsOwnRow) {
    runSeconds(0.6);
    openByTap(kNew);
    clearCaptured();
    tapNode(scene->categories.next_button);
    runSeconds(0.85);
    EXPECT_TRUE(traced(kClickSound));
    EXPECT_EQ(scene->categories.panel_page, 1);
    for (int i = 0; i < 5; ++i) {
        expectAt(extraIcon(6 + i), 715, row.moves.next.inY[i]);
        expectAt(extraIcon(1 + i), 1500, row.moves.next.outY[i]);
    }
    tapNode(scene->categories.back_button);
    runSeconds(0.85);
    EXPECT_EQ(scene->categories.panel_page, 0);
    for (int i = 0; i < 5; ++i) {
        expectAt(extraIcon(1 + i), 715, row.moves.back.inY[i]);
        expectAt(extraIcon(6 + i), 1500, row.moves.back.outY[i]);
    }
}

TEST_F(WearCategoryRowTest, ATapOnItsIconWearsTheItemOnItsOwnPicture) {
    runSeconds(0.6);
    openByTap(kNew);
    ASSERT_NE(extraWorn(), nullptr);
    const std::string braceletBefore = scene->worn_bracelet->pictureName();

    clearCaptured();
    tapNode(extraIcon(3));
    EXPECT_EQ(extra().count, 3);
    EXPECT_EQ(extra().chosen, 1);
    EXPECT_EQ(exposed("extra_count"), 3);
    EXPECT_EQ(extraWorn()->pictureName(), "Braclate 3_Use.png");
    EXPECT_EQ(scene->worn_bracelet->pictureName(), braceletBefore);
    EXPECT_EQ(scene->chosen(kBracelet), 0);
    EXPECT_TRUE(traced(kChoiceSound));
    // The reaction stands at its worn picture.
    EXPECT_EQ(scene->particle_x, 280);
    EXPECT_EQ(scene->particle_y, 703);
    ASSERT_NE(scene->reaction_particle, nullptr);

    // Its icon's pulse is two steps of 0.25 s, to 0.55 and then 0.65: not at 0.65 at 0.45 s, there
    // at 0.55 s.
    runSeconds(0.45);
    EXPECT_GT(std::abs(extraIcon(3)->getScaleX() - 0.65f), 0.005f);
    runSeconds(0.1);
    EXPECT_NEAR(extraIcon(3)->getScaleX(), 0.65f, 1e-4f);

    runSeconds(0.5);
    tapNode(scene->categories.next_button);
    runSeconds(0.85);
    tapNode(extraIcon(8));
    EXPECT_EQ(extraWorn()->pictureName(), "Braclate 8_Use.png");
    EXPECT_EQ(extra().count, 8);
}

TEST_F(WearCategoryRowTest, OpeningAnotherSendsItsIconsAway) {
    runSeconds(0.6);
    openByTap(kNew);
    openByTap(kShoes);
    EXPECT_EQ(extra().open, 0);
    for (int n = 1; n <= kItemsPerCategory; ++n) EXPECT_FALSE(onScreen(extraIcon(n))) << n;
    EXPECT_NEAR(scene->icon(kShoes, 1)->getPositionX(), 715, 0.01f);
}

TEST_F(WearCategoryRowTest, TheFinishHandsItOnAfterTheShippedOnes) {
    runSeconds(0.6);
    openByTap(kNew);
    tapNode(extraIcon(4));
    runSeconds(1.05);
    openByTap(kDress);
    tapNode(scene->icon(kDress, 2));
    runSeconds(1.05);
    clearCaptured();
    tapNode(scene->finish_button);
    runFrames(1);
    EXPECT_EQ(extraPassCount, 4);
    std::vector<std::string> handOff;
    for (const std::string& line : logLines)
        if (line.find("for photoview") != std::string::npos) handOff.push_back(line);
    EXPECT_EQ(handOff, (std::vector<std::string>{"dress for photoview=2", "extra for photoview=4"}));
    EXPECT_STREQ(runningClass(), "photo_view_playarea");
}

}  // namespace
