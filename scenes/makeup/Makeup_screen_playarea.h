// The makeup activity: the girl's portrait built from layered pictures, the tool panel at the
// bottom with ten tool buttons on four pages, and the side panel on the right that shows five
// items of the open category at a time. A chosen item changes the worn picture at once.
#pragma once

#include <vector>

#include "scenes/common/scene_frame.h"
#include "scenes/common/category_panel.h"
#include "scenes/common/next_arrow.h"

struct MakeupCategoryRow;
struct MakeupSprite;

// The shipped categories in the order the touch handler tests them (and the icons are made): the
// rows of the table in scenes/makeup/makeup_categories.h.
enum MakeupCategory {
    kMakeupLens,
    kMakeupHair,
    kMakeupEyelash,
    kMakeupEyeshadow,
    kMakeupLips,
    kMakeupBlusher,
    kMakeupEarring,
    kMakeupNecklace,
    kMakeupBindi,
    kMakeupNoseRing,
    kMakeupCategoryCount
};

class Makeup_screen_playarea : public SceneFrame {
public:
    SCENE_CLASS(Makeup_screen_playarea)
    // The scene played with another table of categories than the shipped one.
    static pf::Scene* createScene(std::vector<MakeupCategoryRow> rows);
    bool init() override;

    Makeup_screen_playarea();
    explicit Makeup_screen_playarea(std::vector<MakeupCategoryRow> rows);
    ~Makeup_screen_playarea() override;

    bool onTouchBegan(pf::Touch* touch, pf::Event* event) override;

    // The video-ad button's action.
    void VideoADS_clicked(pf::Ref* sender);
    // Puts every item icon of every category at (1500, 512) at once, off-screen to the right.
    void sidePanelItems_outOfScreen();
    // The reward reaction after every choice (the argument is not used).
    void finel_particle(float dt);

    // Per-category access.
    int& panelOpen(MakeupCategory c) { return categories[c].open; }
    pf::Sprite* toolButton(MakeupCategory c) const { return categories[c].button; }
    pf::Sprite* icon(MakeupCategory c, int n) const { return categories.icon(c, n); }  // n 1 to 10
    pf::Sprite* worn(MakeupCategory c) const { return categories[c].worn; }
    // The shipped category's name.
    static const char* categoryName(MakeupCategory c);

    pf::Sprite* background = nullptr;
    pf::Sprite* eye_white = nullptr;
    pf::Sprite* eye_ball = nullptr;
    pf::Sprite* character = nullptr;
    pf::Sprite* worn_eyeshadow = nullptr;
    pf::Sprite* worn_eyelash = nullptr;
    pf::Sprite* worn_necklace = nullptr;
    pf::Sprite* worn_earring = nullptr;
    pf::Sprite* worn_hair = nullptr;
    pf::Sprite* worn_bindi = nullptr;
    pf::Sprite* worn_nose_ring = nullptr;
    pf::Sprite* worn_lips = nullptr;
    pf::Sprite* worn_blusher = nullptr;
    pf::Sprite* tool_panel_lower = nullptr;
    pf::Sprite* tool_panel_upper = nullptr;
    pf::Sprite* tool_next_button = nullptr;
    pf::Sprite* tool_back_button = nullptr;

    pf::MenuItemImage* video_ad_button = nullptr;
    pf::Menu* video_ad_menu = nullptr;
    pf::ParticleSystem* reaction_particle = nullptr;

    // Loop counter over item numbers; carries nothing between events.
    int item_index = 0;
    // The categories of the table (their tool buttons, icons and worn pictures) and the side
    // panel.
    CategoryPanel categories;
    // The tool page shown, 1 to 4 (the paging buttons count it freely too).
    int tool_page = 0;
    // The way on to the dress-up, shown once an item has been chosen.
    NextArrow next_arrow;

protected:
    void backAction() override;

private:
    // A sprite made from a row's values (its y scale times `scaleYFactor`) and added; null when
    // it has no picture or the picture is missing.
    pf::Sprite* addSprite(const MakeupSprite& row, float scaleYFactor);
    void turnToolPage(bool next);
    void openCategory(MakeupCategory c);
    void chooseItem(MakeupCategory c, int n);

    std::vector<MakeupCategoryRow> rows_;
};
