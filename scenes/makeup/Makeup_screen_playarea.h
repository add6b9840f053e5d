// The makeup activity: the girl's portrait built from layered pictures, the tool panel at the
// bottom with ten tool buttons on four pages, and the side panel on the right that shows five
// items of the open category at a time. A chosen item changes the worn picture at once.
#pragma once

#include "app/scene_frame.h"
#include "scenes/common/side_panel.h"

// The categories in the order the touch handler tests them (and the icons are made).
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
    static Makeup_screen_playarea* create() { return SceneFrame::createLayer<Makeup_screen_playarea>(); }
    static pf::Scene* createScene() { return SceneFrame::createSceneOf<Makeup_screen_playarea>(); }
    const char* typeName() const override { return "Makeup_screen_playarea"; }
    bool init() override;

    bool onTouchBegan(pf::Touch* touch, pf::Event* event) override;

    // The video-ad button's action.
    void VideoADS_clicked(pf::Ref* sender);
    // Puts every item icon of every category at (1500, 512) at once, off-screen to the right.
    void sidePanelItems_outOfScreen();
    // The reward reaction after every choice (the argument is not used).
    void finel_particle(float dt);

    // Per-category access for the shared logic and for tests.
    int& panelOpen(MakeupCategory c);
    pf::Sprite* toolButton(MakeupCategory c) const;
    pf::Sprite* icon(MakeupCategory c, int n) const;  // n 1 to 10; null outside
    pf::Sprite* worn(MakeupCategory c) const;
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
    pf::Sprite* lens_tool = nullptr;
    pf::Sprite* eyelash_tool = nullptr;
    pf::Sprite* eyeshadow_tool = nullptr;
    pf::Sprite* hair_tool = nullptr;
    pf::Sprite* lips_tool = nullptr;
    pf::Sprite* blusher_tool = nullptr;
    pf::Sprite* earring_tool = nullptr;
    pf::Sprite* necklace_tool = nullptr;
    pf::Sprite* bindi_tool = nullptr;
    pf::Sprite* nose_ring_tool = nullptr;
    pf::Sprite* side_panel = nullptr;
    pf::Sprite* panel_next_button = nullptr;
    pf::Sprite* panel_back_button = nullptr;

    // Item icons, indexed by item number 1 to 10 (slot 0 unused).
    pf::Sprite* lens_icons[11] = {};
    pf::Sprite* eyelash_icons[11] = {};
    pf::Sprite* eyeshadow_icons[11] = {};
    pf::Sprite* hair_icons[11] = {};
    pf::Sprite* lips_icons[11] = {};
    pf::Sprite* blusher_icons[11] = {};
    pf::Sprite* earring_icons[11] = {};
    pf::Sprite* necklace_icons[11] = {};
    pf::Sprite* bindi_icons[11] = {};
    pf::Sprite* nose_ring_icons[11] = {};

    pf::MenuItemImage* video_ad_button = nullptr;
    pf::Menu* video_ad_menu = nullptr;
    pf::ParticleSystem* reaction_particle = nullptr;

    // Loop counter over item numbers; carries nothing between events.
    int item_index = 0;
    // The open category (at most one is 1).
    int lens_panel_open = 0;
    int eyelash_panel_open = 0;
    int eyeshadow_panel_open = 0;
    int hair_panel_open = 0;
    int lips_panel_open = 0;
    int blusher_panel_open = 0;
    int earring_panel_open = 0;
    int necklace_panel_open = 0;
    int bindi_panel_open = 0;
    int nose_ring_panel_open = 0;
    // 0 while items 1-5 are shown, 1 while items 6-10 are; the panel buttons count it freely.
    int panel_page = 0;
    // The tool page shown, 1 to 4 (the paging buttons count it freely too).
    int tool_page = 0;

protected:
    void backAction() override;

private:
    void turnToolPage(bool next);
    void turnPanelPage(bool next);
    void openCategory(MakeupCategory c);
    void chooseItem(MakeupCategory c, int n);
    // The side panel's nodes and page for one step.
    SidePanel sidePanel();
    pf::Sprite* const* icons(MakeupCategory c) const;  // indexed 1 to 10
};
