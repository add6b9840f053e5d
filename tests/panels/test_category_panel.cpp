// Adding a category to the shared category panel is adding a row: a copy of the makeup's table of
// slides with an eleventh row appended, built on a plain layer, opens, turns, chooses and hits
// its new category through the same steps as the ten it ships with.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "scenes/common/category_panel.h"
#include "tests/support/game_fixture.h"

namespace {

// The makeup's side panel (slots at x 715; the page buttons' slides; where opening puts the panel).
constexpr SidePanelLayout kLayout = {
    715.f,
    {{1500, 170}, {716, 1000}, "click.mp3"},
    {{1500, 970}, {726.44f, 370}, "click.mp3"},
    {700, 680},
    725.44f,
    {1500, 970},
};

// One category: its pictures and its slides.
struct Row {
    const char* iconPattern;
    const char* wornPattern;
    CategoryMoves moves;
};

// The makeup's first two rows as they stand, and the new eleventh (its art borrowed from the
// lenses): items 1-5 lower on the panel, the next button at 400.
const std::vector<Row> kShipped = {
    {"Lence %d_Penal.png",
     "Lence %d_Use.png",
     {370,
      {925, 810, 695, 580, 465},
      {{925, 810, 695, 580, 465}, 1500, {810, 710, 610, 510, 410}},
      {{925, 810, 695, 580, 465}, 7150, {925, 810, 695, 580, 580}}}},
    {"Hair %d_Penal.png",
     "makeupHair %d_Use.png",
     {375,
      {925, 810, 695, 580, 465},
      {{915, 800, 685, 570, 455}, 1500, {780, 680, 580, 480, 380}},
      {{925, 810, 695, 580, 465}, 1500, {800, 650, 524, 390, 265}}}},
};
const Row kEleventh = {"Lence %d_Penal.png",
                       "Extra %d_Use.png",
                       {400,
                        {900, 790, 680, 570, 460},
                        {{905, 795, 685, 575, 465}, 1500, {800, 700, 600, 500, 400}},
                        {{900, 790, 680, 570, 460}, 1500, {800, 700, 600, 500, 400}}}};

class CategoryPanelRow : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        rows = kShipped;
        while (rows.size() < 10) rows.push_back(kShipped[rows.size() % 2]);  // the other eight
        rows.push_back(kEleventh);
        panel = std::make_unique<CategoryPanel>(static_cast<int>(rows.size()));

        pf::Scene* scene = pf::Scene::create();
        layer = pf::Layer::create();
        scene->addChild(layer);
        runScene(scene);

        panel->setLayout(kLayout, 1.f, 1.f);
        panel->side_panel = addAt("Side-Penal.png", {1500, 520});
        panel->next_button = addAt("dress_up_next_button.png", {1500, 140});
        panel->back_button = addAt("dress_up_back_button.png", {1500, 905});
        for (int c = 0; c < panel->size(); ++c) {
            Category& category = (*panel)[c];
            category.moves = &rows[c].moves;
            category.button = addAt("Lence-Tool-Penal.png", {100.f + 300.f * c, 190});
            category.worn = addAt(scene_nodes::itemPicture(rows[c].wornPattern, 1), {360, 674});
            for (int n = 1; n <= kItemsPerCategory; ++n)
                category.icons[n] = addAt(scene_nodes::itemPicture(rows[c].iconPattern, n), {1500, 512});
        }
    }
    void TearDown() override {
        panel.reset();
        GameFixture::TearDown();
    }

    pf::Sprite* addAt(const std::string& picture, pf::Vec2 at) {
        pf::Sprite* sprite = pf::Sprite::create(picture);
        sprite->setPosition(at);
        layer->addChild(sprite);
        return sprite;
    }
    static void expectAt(const pf::Node* node, float x, float y) {
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->getPositionX(), x, 0.01f);
        EXPECT_NEAR(node->getPositionY(), y, 0.01f);
    }
    // Every (category, item) whose icon the point touches.
    std::vector<std::pair<int, int>> iconsAt(pf::Vec2 p) const {
        std::vector<std::pair<int, int>> hits;
        panel->forEachTouchedIcon(p, [&](int c, int n) { hits.emplace_back(c, n); });
        return hits;
    }
    std::vector<int> buttonsAt(pf::Vec2 p) const {
        std::vector<int> hits;
        panel->forEachTouchedButton(p, [&](int c) { hits.push_back(c); });
        return hits;
    }

    static constexpr int kNew = 10;
    std::vector<Row> rows;
    std::unique_ptr<CategoryPanel> panel;
    pf::Layer* layer = nullptr;
};

TEST_F(CategoryPanelRow, TheEleventhOpensOnItsOwnSlotsAndClosesTheOthers) {
    panel->open(0);
    runSeconds(1.0);
    panel->open(kNew);
    for (int c = 0; c < panel->size(); ++c) EXPECT_EQ((*panel)[c].open, c == kNew ? 1 : 0) << c;
    EXPECT_EQ(panel->panel_page, 0);
    // Slides take 0.8 s: not there at 0.75 s, there at 0.85 s.
    runSeconds(0.75);
    EXPECT_GT(std::abs(panel->icon(kNew, 1)->getPositionX() - 715.f), 0.5f);
    runSeconds(0.1);
    for (int i = 0; i < 5; ++i) expectAt(panel->icon(kNew, 1 + i), 715, kEleventh.moves.openedY[i]);
    expectAt(panel->next_button, 725.44f, 400);
    expectAt(panel->side_panel, 700, 680);
    expectAt(panel->icon(kNew, 6), 1500, 512);
}

TEST_F(CategoryPanelRow, TheEleventhTurnsPagesByItsOwnRow) {
    panel->open(kNew);
    runSeconds(1.0);
    panel->turnPage(true);
    EXPECT_EQ(panel->panel_page, 1);
    EXPECT_TRUE(traced("effect play click.mp3 loop=0"));
    runSeconds(1.0);
    for (int i = 0; i < 5; ++i) {
        expectAt(panel->icon(kNew, 6 + i), 715, kEleventh.moves.next.inY[i]);
        expectAt(panel->icon(kNew, 1 + i), 1500, kEleventh.moves.next.outY[i]);
    }
    // A second press counts the page on but moves no icon.
    panel->turnPage(true);
    EXPECT_EQ(panel->panel_page, 2);
    EXPECT_EQ(panel->icon(kNew, 6)->getNumberOfRunningActions(), 0u);
    // The shipped categories stay where they were parked.
    expectAt(panel->icon(0, 6), 1500, 512);
}

TEST_F(CategoryPanelRow, TheEleventhIsHitChosenAndWorn) {
    panel->open(kNew);
    runSeconds(1.0);
    const pf::Vec2 slot = panel->icon(kNew, 3)->getPosition();
    const auto hits = iconsAt(slot);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], std::make_pair(kNew, 3));

    panel->choose(kNew, 3, {0.2f, 0.5f, 0.6f}, kEleventh.wornPattern);
    EXPECT_EQ((*panel)[kNew].count, 3);
    EXPECT_EQ((*panel)[kNew].chosen, 1);
    EXPECT_EQ((*panel)[kNew].worn->pictureName(), "Extra 3_Use.png");
    EXPECT_EQ((*panel)[0].chosen, 0);
    EXPECT_TRUE(traced("effect play texture_change.mp3 loop=0"));
    runSeconds(0.5);
    EXPECT_NEAR(panel->icon(kNew, 3)->getScaleX(), 0.6f, 1e-4f);
}

TEST_F(CategoryPanelRow, AnOpenCategorysButtonTakesNoTap) {
    const pf::Vec2 button = (*panel)[kNew].button->getPosition();
    EXPECT_EQ(buttonsAt(button), std::vector<int>{kNew});
    panel->open(kNew);
    EXPECT_TRUE(buttonsAt(button).empty());
    panel->open(0);
    EXPECT_EQ(buttonsAt(button), std::vector<int>{kNew});
}

TEST_F(CategoryPanelRow, OpeningAnotherSendsTheEleventhAway) {
    panel->open(kNew);
    runSeconds(1.0);
    panel->park({1500, 512});
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        expectAt(panel->icon(kNew, n), 1500, 512);
        EXPECT_EQ(panel->icon(kNew, n)->getNumberOfRunningActions(), 0u);
    }
    const float away[10] = {810, 710, 610, 510, 410, 310, 810, 710, 610, 510};
    panel->open(0);
    panel->sendAway(0, 1500, away);
    runSeconds(1.0);
    expectAt(panel->icon(kNew, 2), 1500, 710);
    expectAt(panel->icon(kNew, 6), 1500, 310);
    expectAt(panel->icon(0, 1), 715, 925);  // the opened one is not sent away
}

}  // namespace
