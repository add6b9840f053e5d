// The dress-up activity: the girl in the middle, six category buttons sliding in on the left, a
// side panel on the right with the open category's items in two pages of five, and the finish
// button that hands the chosen items to the photo view.
#pragma once

#include "app/scene_frame.h"
#include "scenes/common/side_panel.h"
#include "scenes/dressup/dressed_character.h"

class Dressup_playarea : public SceneFrame, public DressedCharacter {
public:
    static Dressup_playarea* create() { return SceneFrame::createLayer<Dressup_playarea>(); }
    static pf::Scene* createScene() { return SceneFrame::createSceneOf<Dressup_playarea>(); }
    const char* typeName() const override { return "Dressup_playarea"; }
    bool init() override;

    bool onTouchBegan(pf::Touch* touch, pf::Event* event) override;

    // The reward reaction after every choice (the argument is not used).
    void finel_particle(float dt);
    // The video-ad button's action.
    void VideoADS_clicked(pf::Ref* sender);

    pf::Sprite* background = nullptr;

    pf::Sprite* hair_button = nullptr;
    pf::Sprite* dress_button = nullptr;
    pf::Sprite* earring_button = nullptr;
    pf::Sprite* necklace_button = nullptr;
    pf::Sprite* bracelet_button = nullptr;
    pf::Sprite* shoes_button = nullptr;

    pf::Sprite* side_panel = nullptr;
    pf::Sprite* panel_next_button = nullptr;
    pf::Sprite* panel_back_button = nullptr;

    // Item icons, indexed 1 to 10 (slot 0 unused).
    pf::Sprite* hair_icons[11] = {};
    pf::Sprite* dress_icons[11] = {};
    pf::Sprite* earring_icons[11] = {};
    pf::Sprite* necklace_icons[11] = {};
    pf::Sprite* bracelet_icons[11] = {};
    pf::Sprite* shoes_icons[11] = {};

    pf::Sprite* finish_button = nullptr;
    pf::MenuItemImage* video_ad_button = nullptr;

    // Which category the side panel shows (at most one is 1).
    int hair_panel_open = 0;
    int dress_panel_open = 0;
    int earring_panel_open = 0;
    int necklace_panel_open = 0;
    int bracelet_panel_open = 0;
    int shoes_panel_open = 0;
    // 0 while items 1-5 are shown, 1 while items 6-10 are; the page buttons count it freely.
    int panel_page = 0;
    // The item last chosen in each category during this visit, and whether one was.
    int hair_count = 0;
    int dress_count = 0;
    int earring_count = 0;
    int necklace_count = 0;
    int bracelet_count = 0;
    int shoes_count = 0;
    int hair_chosen = 0;
    int dress_chosen = 0;
    int earring_chosen = 0;
    int necklace_chosen = 0;
    int bracelet_chosen = 0;
    int shoes_chosen = 0;
    // Where the next reward reaction shows.
    int particle_x = 0;
    int particle_y = 0;
    pf::ParticleSystem* reaction_particle = nullptr;

    // Per-category access for the shared logic (in WearCategory order).
    int& panelOpen(WearCategory c);
    int& count(WearCategory c);
    int& chosen(WearCategory c);
    pf::Sprite* categoryButton(WearCategory c) const;
    pf::Sprite* icon(WearCategory c, int n) const;  // n 1 to 10; null outside

protected:
    void backAction() override;

private:
    void finish();
    void turnPage(bool next);
    void openCategory(WearCategory c);
    void chooseItem(WearCategory c, int n);
    // The side panel's nodes and page for one step.
    SidePanel sidePanel();
    pf::Sprite* const* icons(WearCategory c) const;  // indexed 1 to 10
};
