// The dress-up activity played through touches and keys: opening categories, turning pages,
// choosing items, the reward reaction, and what the finish button hands to the photo view.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/common/game_random.h"
#include "scenes/common/globals.h"
#include "scenes/dressup/Dressup_playarea.h"
#include "scenes/photo/photo_view_playarea.h"
#include "tests/support/game_fixture.h"

namespace {

const char* const kTapSound = "effect play tap_sound.mp3 loop=0";
const char* const kClickSound = "effect play click.mp3 loop=0";
const char* const kChoiceSound = "effect play texture_change.mp3 loop=0";
const char* const kWellDone = "effect play well_done.mp3 loop=0";

class Dressup : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        scene = start<Dressup_playarea>();
        ASSERT_NE(scene, nullptr);
        runSeconds(0.5);  // the category buttons have slid in
    }

    // Taps the screen where the scene tests the layer point (x, y): touches from y 512 up are
    // tested 44 higher. Layer points from 512 to 556 cannot be reached exactly; they get the
    // nearest point below 512.
    void tapTested(float x, float y) {
        if (y >= 556.f)
            y -= 44.f;
        else if (y >= 512.f)
            y = 511.5f;
        tap(x, y);
    }
    // A fresh scene for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
        clearCaptured();
    }
    void tapNode(const pf::Node* node) {
        ASSERT_NE(node, nullptr);
        tapTested(node->getPositionX(), node->getPositionY());
    }
    // Opens a category and waits until its gate is over and its icons stand on the panel.
    void open(WearCategory c) {
        tapNode(scene->categoryButton(c));
        runSeconds(1.05);
    }
    void nextPage() {
        tapNode(scene->categories.next_button);
        runSeconds(0.85);
    }
    // Chooses item n of the open category (turning to the second page for 6 to 10) and waits out
    // the reaction's gate.
    void choose(WearCategory c, int n) {
        if (n > 5 && scene->categories.panel_page == 0) nextPage();
        tapNode(scene->icon(c, n));
        runSeconds(1.05);
    }
    void finish() {
        tapNode(scene->finish_button);
        runFrames(1);
    }
    static void expectAt(const pf::Node* node, float x, float y) {
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->getPositionX(), x, 0.01f) << node->getName();
        EXPECT_NEAR(node->getPositionY(), y, 0.01f) << node->getName();
    }
    void presetPassCounts() {
        gameState().pass_dress_count = 3;
        gameState().pass_hair_count = 4;
        gameState().pass_earing_count = 5;
        gameState().pass_neckles_count = 6;
        gameState().pass_braclate_count = 7;
        gameState().pass_shoes_count = 8;
    }
    int reactions() const { return countLogged("case1") + countLogged("case2") + countLogged("case3"); }
    // Items first to first + 4 of the category stand on the panel in one column, top to bottom in
    // item order, and its other five items are off the screen.
    void expectColumn(WearCategory c, int first) const {
        const char* name = wearCategory(c).name;
        float above = 1e9f;
        for (int n = 1; n <= 10; ++n) {
            const pf::Sprite* item = scene->icon(c, n);
            const bool shown = n >= first && n < first + 5;
            EXPECT_EQ(onScreen(item), shown) << name << " item " << n;
            if (!shown) continue;
            EXPECT_EQ(item->getPositionX(), scene->icon(c, first)->getPositionX()) << name << " item " << n;
            EXPECT_LT(item->getPositionY(), above) << name << " item " << n;
            above = item->getPositionY();
            EXPECT_TRUE(worldBox(scene->categories.side_panel).containsPoint(drawnCentre(item))) << name << " " << n;
        }
    }

    Dressup_playarea* scene = nullptr;
};

// The girl starts in a look made of each category's own items, drawn on her, the bracelet over
// the dress and the hair over the face; every category button stands on the screen and opens its
// own category; the side panel and the icons wait off the screen.
TEST_F(Dressup, BuildShowsTheDefaultLookWithNothingOpen) {
    const pf::Rect girl = worldBox(scene->character_body);
    for (int c = 0; c < kWearCategoryCount; ++c) {
        const WearCategory wear = WearCategory(c);
        const char* name = wearCategory(wear).name;
        pf::Sprite* worn = scene->worn(wear);
        ASSERT_NE(worn, nullptr) << name;
        EXPECT_GT(worldBox(worn).size.height, 0.f) << name << ": " << worn->pictureName() << " is not drawn";
        EXPECT_TRUE(girl.containsPoint(drawnCentre(worn))) << name << " is not worn on the girl";
        bool anItem = false;
        for (int n = 1; n <= 10; ++n) anItem = anItem || worn->pictureName() == wornPicture(wear, n);
        EXPECT_TRUE(anItem) << name << " starts with " << worn->pictureName() << ", none of its items";
        EXPECT_TRUE(onScreen(scene->categoryButton(wear))) << name;
        EXPECT_EQ(scene->panelOpen(wear), 0);
        EXPECT_EQ(scene->chosen(wear), 0);
        EXPECT_EQ(scene->count(wear), 0);
        for (int n = 1; n <= 10; ++n) EXPECT_FALSE(onScreen(scene->icon(wear, n))) << name << " " << n;
    }
    auto drawnAfter = [](const pf::Node* a, const pf::Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() > b->getLocalZOrder();
        const auto& kids = a->getParent()->getChildren();
        return std::find(kids.begin(), kids.end(), a) > std::find(kids.begin(), kids.end(), b);
    };
    EXPECT_TRUE(drawnAfter(scene->worn(kBracelet), scene->worn(kDress)));
    EXPECT_TRUE(drawnAfter(scene->worn(kHair), scene->worn(kDress)));
    EXPECT_TRUE(drawnAfter(scene->worn(kHair), scene->eye_white));
    EXPECT_TRUE(drawnAfter(scene->worn(kDress), scene->character_body));
    for (int c = 0; c < kWearCategoryCount; ++c) {
        restart();
        tapCentre(scene->categoryButton(WearCategory(c)));
        for (int other = 0; other < kWearCategoryCount; ++other)
            EXPECT_EQ(scene->panelOpen(WearCategory(other)), other == c ? 1 : 0) << c << " tapped";
    }
    EXPECT_FALSE(onScreen(scene->categories.side_panel));
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.88f);
    EXPECT_FLOAT_EQ(scene->background->getScaleY(), 1.3f);
}

TEST_F(Dressup, TouchesFromY512AreTestedFortyFourHigher) {
    // A small finish button placed at a known height shows where the touch is tested.
    struct Case {
        float buttonY;
        float touchY;
        bool finishes;
    };
    const Case cases[] = {
        {644, 600, true},                     // 600 is tested as 644
        {600, 600, false}, {500, 500, true},  // below 512: unchanged
        {556, 512, true},                     // 512 itself is corrected
        {511, 511, true},  {555, 511, false},
    };
    for (const Case& c : cases) {
        restart();
        scene->finish_button->setContentSize({4, 4});
        scene->finish_button->setPosition(300, c.buttonY);
        tap(300, c.touchY);
        EXPECT_EQ(traced(kWellDone), c.finishes) << "button at " << c.buttonY << ", touch at " << c.touchY;
    }
}

TEST_F(Dressup, OpeningACategoryBringsInItsFirstPage) {
    for (int category = 0; category < kWearCategoryCount; ++category) {
        const WearCategory c = WearCategory(category);
        const char* name = wearCategory(c).name;
        restart();
        tapNode(scene->categoryButton(c));
        EXPECT_FALSE(pf::Director::get().isInputEnabled());
        EXPECT_TRUE(traced(kTapSound));
        runSeconds(0.85);
        for (int other = 0; other < kWearCategoryCount; ++other)
            EXPECT_EQ(scene->panelOpen(WearCategory(other)), other == c ? 1 : 0);
        EXPECT_EQ(scene->categories.panel_page, 0);
        // Items 1 to 5 on the panel; the second page stays away.
        expectColumn(c, 1);
        EXPECT_TRUE(onScreen(scene->categories.next_button)) << name;
        EXPECT_FALSE(onScreen(scene->categories.back_button)) << name;
        runSeconds(0.2);
        // The pulse is over (hair's lasts 1.0 s, the others' 0.4 s) and so is the gate.
        EXPECT_FLOAT_EQ(scene->categoryButton(c)->getScale(), 1.0f);
        EXPECT_TRUE(pf::Director::get().isInputEnabled());
    }
}

TEST_F(Dressup, GateAfterOpeningLastsOneSecond) {
    tapNode(scene->categoryButton(kDress));
    runSeconds(0.95);
    EXPECT_FALSE(pf::Director::get().isInputEnabled());
    runSeconds(0.1);
    EXPECT_TRUE(pf::Director::get().isInputEnabled());
}

TEST_F(Dressup, OpeningAnotherCategorySendsThePreviousOneAway) {
    open(kHair);
    nextPage();  // hair 6-10 on the panel
    open(kEarring);
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(onScreen(scene->icon(kHair, n))) << n;
    expectColumn(kEarring, 1);
    EXPECT_EQ(scene->panelOpen(kHair), 0);
    EXPECT_EQ(scene->panelOpen(kEarring), 1);
    EXPECT_EQ(scene->categories.panel_page, 0);
}

TEST_F(Dressup, TheOpenCategorysButtonDoesNothing) {
    open(kBracelet);
    clearCaptured();
    tapNode(scene->categoryButton(kBracelet));
    EXPECT_TRUE(pf::Director::get().isInputEnabled());
    EXPECT_FALSE(traced(kTapSound));
    EXPECT_EQ(scene->categoryButton(kBracelet)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene->panelOpen(kBracelet), 1);
}

TEST_F(Dressup, PageButtonsSwapTheHalves) {
    // Shoes come back to other heights than they left from.
    open(kShoes);
    const float openedAt = scene->icon(kShoes, 1)->getPositionY();
    tapNode(scene->categories.next_button);
    EXPECT_TRUE(traced(kClickSound));
    EXPECT_EQ(scene->categories.panel_page, 1);
    runSeconds(0.85);
    expectColumn(kShoes, 6);
    EXPECT_FALSE(onScreen(scene->categories.next_button));
    EXPECT_TRUE(onScreen(scene->categories.back_button));

    clearCaptured();
    tapNode(scene->categories.back_button);
    EXPECT_TRUE(traced(kTapSound));
    EXPECT_EQ(scene->categories.panel_page, 0);
    runSeconds(0.85);
    expectColumn(kShoes, 1);
    EXPECT_NE(scene->icon(kShoes, 1)->getPositionY(), openedAt);
    EXPECT_FALSE(onScreen(scene->categories.back_button));
    EXPECT_TRUE(onScreen(scene->categories.next_button));
}

TEST_F(Dressup, PanelPageIsNotClamped) {
    open(kHair);
    // Two fingers on the next page button in one frame: the first turns the page, the second
    // only counts.
    pf::Vec2 next = scene->categories.next_button->getPosition();
    pf::Director::get().queueTouch(0, next, 0);
    pf::Director::get().queueTouch(1, next, 0);
    runFrames(1);
    pf::Director::get().queueTouch(0, next, 2);
    pf::Director::get().queueTouch(1, next, 2);
    runFrames(1);
    EXPECT_EQ(scene->categories.panel_page, 2);
    EXPECT_EQ(countTraced(kClickSound), 2);
    runSeconds(0.85);
    expectAt(scene->icon(kHair, 6), 715, 740);
    expectAt(scene->icon(kHair, 1), 1500, 770);

    // Back to 1: no swap, the second half stays.
    tapNode(scene->categories.back_button);
    EXPECT_EQ(scene->categories.panel_page, 1);
    runSeconds(0.85);
    expectAt(scene->icon(kHair, 6), 715, 740);
    expectAt(scene->icon(kHair, 1), 1500, 770);

    // The next button came back: pressing it now makes 2 again, still no swap.
    tapNode(scene->categories.next_button);
    EXPECT_EQ(scene->categories.panel_page, 2);
    runSeconds(0.85);
    expectAt(scene->icon(kHair, 6), 715, 740);

    open(kDress);
    EXPECT_EQ(scene->categories.panel_page, 0);
}

TEST_F(Dressup, ChoosingAnItemPutsItOnAndRewards) {
    struct Case {
        WearCategory wear;
        int item;
        uint32_t draw;
        const char* worn;
        const char* line;
        const char* sound;
        const char* particle;
    };
    const Case cases[] = {
        {kDress, 2, 0, "Dress 2_Use.png", "case1", "pretty.mp3", "like.plist"},
        {kHair, 10, 4, "Hair-10_Use.png", "case2", "ohwow.mp3", "ToolCompleteParticle.plist"},
        {kShoes, 1, 5, "Shoe 1_use.png", "case3", "Perfect.mp3", "dress.plist"},
        {kEarring, 7, 0, "Earing-7_Use.png", "case1", "pretty.mp3", "like.plist"},
    };
    for (const Case& c : cases) {
        restart();
        open(c.wear);
        if (c.item > 5) nextPage();
        clearCaptured();
        forceNextDraws(&c.draw, 1);
        tapNode(scene->icon(c.wear, c.item));

        EXPECT_EQ(scene->count(c.wear), c.item);
        EXPECT_EQ(scene->chosen(c.wear), 1);
        EXPECT_EQ(scene->worn(c.wear)->pictureName(), c.worn);
        EXPECT_EQ(gameState().FullScreen_ad, 1);
        EXPECT_TRUE(traced(kChoiceSound));
        EXPECT_TRUE(logged(c.line));
        EXPECT_TRUE(traced(std::string("effect play ") + c.sound + " loop=0"));
        EXPECT_TRUE(traced(std::string("particle ") + c.particle));
        // The reaction stands where the worn picture is, truncated to whole numbers.
        pf::Vec2 worn = scene->worn(c.wear)->getPosition();
        EXPECT_EQ(scene->particle_x, static_cast<int>(worn.x));
        EXPECT_EQ(scene->particle_y, static_cast<int>(worn.y));
        ASSERT_NE(scene->reaction_particle, nullptr);
        EXPECT_EQ(scene->reaction_particle->getParent(), scene);
        EXPECT_EQ(scene->reaction_particle->getLocalZOrder(), 25);
        expectAt(scene->reaction_particle, static_cast<float>(scene->particle_x),
                 static_cast<float>(scene->particle_y));
        EXPECT_FALSE(pf::Director::get().isInputEnabled());
        runSeconds(0.4);
        EXPECT_FLOAT_EQ(scene->icon(c.wear, c.item)->getScaleX(), 0.6f);
        runSeconds(0.65);
        EXPECT_TRUE(pf::Director::get().isInputEnabled());
    }
}

TEST_F(Dressup, ChoosingTheWornItemAgainRepeatsEverything) {
    open(kBracelet);
    choose(kBracelet, 5);  // the default bracelet
    choose(kBracelet, 5);
    EXPECT_EQ(countTraced(kChoiceSound), 2);
    EXPECT_EQ(reactions(), 2);
    EXPECT_EQ(gameState().FullScreen_ad, 2);
    EXPECT_EQ(scene->worn_bracelet->pictureName(), "Braclate 5_Use.png");
}

TEST_F(Dressup, TheThirtySixthChoiceAsksForTheFullScreenAd) {
    open(kNecklace);
    gameState().FullScreen_ad = 34;
    choose(kNecklace, 1);
    EXPECT_FALSE(logged("CHARTBOOST FULLAD CALLED"));
    EXPECT_EQ(gameState().FullScreen_ad, 35);
    choose(kNecklace, 2);
    EXPECT_EQ(countLogged("CHARTBOOST FULLAD CALLED"), 1);
    EXPECT_EQ(gameState().FullScreen_ad, 1);
}

TEST_F(Dressup, OverlappingIconsAreAllChosenInOrder) {
    open(kHair);
    // Hair 2 and dress 1 brought under hair 1: the touch chooses hair 1, hair 2, then dress 1.
    pf::Vec2 spot = scene->icon(kHair, 1)->getPosition();
    scene->icon(kHair, 2)->stopAllActions();
    scene->icon(kHair, 2)->setPosition(spot);
    scene->icon(kDress, 1)->stopAllActions();
    scene->icon(kDress, 1)->setPosition(spot);
    clearCaptured();
    tapNode(scene->icon(kHair, 1));
    EXPECT_EQ(scene->count(kHair), 2);
    EXPECT_EQ(scene->worn_hair->pictureName(), "Hair-2_Use.png");
    EXPECT_EQ(scene->count(kDress), 1);
    EXPECT_EQ(scene->worn_dress->pictureName(), "Dress 1_Use.png");
    EXPECT_EQ(gameState().FullScreen_ad, 3);
    EXPECT_EQ(countTraced(kChoiceSound), 3);
    EXPECT_EQ(reactions(), 3);
    // The last reaction stands at the dress.
    EXPECT_EQ(scene->particle_x, 397);
    EXPECT_EQ(scene->particle_y, 448);
}

// The photo wears what the dress-up showed on the way in, whatever an earlier visit handed on:
// each category's choice of this visit, or the item it opened with. Only the choices are logged,
// in the hand-off order.
TEST_F(Dressup, ThePhotoWearsTheLookTheScreenShowed) {
    struct Choice {
        WearCategory category;
        int item;
    };
    struct Case {
        const char* what;
        std::vector<Choice> choices;
        std::vector<std::string> logs;
    };
    const Case cases[] = {
        {"nothing chosen", {}, {}},
        {"a dress", {{kDress, 2}}, {"dress for photoview=2"}},
        {"hair and shoes", {{kHair, 9}, {kShoes, 4}}, {"hair for photoview=9", "shoes for photoview=4"}},
        {"three jewels",
         {{kBracelet, 10}, {kNecklace, 1}, {kEarring, 6}},
         {"earing for photoview=6", "neckless for photoview=1", "braclate for photoview=10"}},
    };
    for (const Case& c : cases) {
        restart();
        presetPassCounts();  // what a first visit handed on
        for (const Choice& choice : c.choices) {
            open(choice.category);
            choose(choice.category, choice.item);
        }
        std::vector<std::string> shown;
        for (int w = 0; w < kWearCategoryCount; ++w) shown.push_back(scene->worn(w)->pictureName());
        clearCaptured();
        finish();
        ASSERT_STREQ(runningClass(), "photo_view_playarea") << c.what;
        auto* photo = layerOf<photo_view_playarea>();
        ASSERT_NE(photo, nullptr);
        for (int w = 0; w < kWearCategoryCount; ++w)
            EXPECT_EQ(photo->worn(w)->pictureName(), shown[w]) << c.what << ": " << wearCategory(WearCategory(w)).name;
        std::vector<std::string> logs;
        for (const std::string& line : logLines)
            if (line.find("for photoview") != std::string::npos) logs.push_back(line);
        EXPECT_EQ(logs, c.logs) << c.what;
    }
    // With nothing chosen every count is the opening item, not the 10 of a fresh game.
    restart();
    finish();
    EXPECT_EQ(gameState().pass_dress_count, placed::dressup::kDresses.opening);
    EXPECT_EQ(gameState().pass_hair_count, placed::dressup::kHair.opening);
    EXPECT_EQ(gameState().pass_shoes_count, placed::dressup::kShoes.opening);
}

// A second visit that changes nothing shows, and photographs, the default look again.
TEST_F(Dressup, ASecondVisitStartsFromTheDefaultLookAgain) {
    open(kDress);
    choose(kDress, 7);
    open(kHair);
    choose(kHair, 3);
    finish();
    EXPECT_EQ(gameState().pass_dress_count, 7);
    scene = start<Dressup_playarea>();
    ASSERT_NE(scene, nullptr);
    runSeconds(0.5);
    EXPECT_EQ(scene->worn_dress->pictureName(), openingWornPicture(kDress));
    open(kShoes);
    choose(kShoes, 2);
    finish();
    auto* photo = layerOf<photo_view_playarea>();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->worn_dress->pictureName(), openingWornPicture(kDress));
    EXPECT_EQ(photo->worn_hair->pictureName(), openingWornPicture(kHair));
    EXPECT_EQ(photo->worn_shoes->pictureName(), "Shoe 2_use.png");
}

TEST_F(Dressup, TheLastChoiceOfACategoryIsHandedOn) {
    open(kHair);
    choose(kHair, 2);
    choose(kHair, 9);
    open(kShoes);
    choose(kShoes, 4);
    open(kHair);
    choose(kHair, 1);
    finish();
    EXPECT_EQ(gameState().pass_hair_count, 1);
    EXPECT_TRUE(logged("hair for photoview=1"));
    EXPECT_EQ(gameState().pass_shoes_count, 4);
    EXPECT_TRUE(logged("shoes for photoview=4"));
    EXPECT_EQ(gameState().pass_dress_count, placed::dressup::kDresses.opening);
    // The photo view wears what was handed on.
    auto* photo = layerOf<photo_view_playarea>();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->worn_hair->pictureName(), "Hair-1_Use.png");
    EXPECT_EQ(photo->worn_shoes->pictureName(), "Shoe 4_use.png");
}

// The page-next button overlaps item 5 of several columns: a tap there does one thing, with one
// sound, in every category; on the button's own drawn centre it turns the page alone.
TEST_F(Dressup, ATapOnThePageButtonOverAnItemDoesOneThing) {
    struct Case {
        WearCategory category;
        pf::Vec2 at;
    };
    const Case cases[] = {
        {kShoes, {715, 220}},   {kDress, {715, 220}},    {kBracelet, {715, 220}}, {kHair, {715, 220}},
        {kEarring, {715, 220}}, {kNecklace, {715, 220}}, {kShoes, {-1, -1}},      {kDress, {-1, -1}},
    };
    for (const Case& c : cases) {
        restart();
        open(c.category);
        const pf::Vec2 at = c.at.x < 0 ? drawnCentre(scene->categories.next_button) : c.at;
        const char* name = wearCategory(c.category).name;
        clearCaptured();
        tap(at.x, at.y);
        runSeconds(1.05);
        const bool turned = scene->categories.panel_page == 1;
        const bool chose = scene->chosen(c.category) == 1;
        EXPECT_NE(turned, chose) << name << " at (" << at.x << ", " << at.y << ")";
        EXPECT_EQ(countTraced(kClickSound) + countTraced(kChoiceSound), 1) << name;
        if (c.at.x < 0) { EXPECT_TRUE(turned) << name << ": the page button's centre"; }
    }
}

TEST_F(Dressup, BackKeyDiscardsTheChoices) {
    open(kEarring);
    choose(kEarring, 2);
    backKey();
    runFrames(1);
    EXPECT_STREQ(runningClass(), "level_screen");
    EXPECT_TRUE(logged("You pressed back button"));
    EXPECT_EQ(gameState().pass_earing_count, 10);
}

}  // namespace
