// The dress-up activity: the girl in the middle, the category buttons sliding in on the left, a
// side panel on the right with the open category's items in two pages of five, and the finish
// button that hands the chosen items to the photo view.
#pragma once

#include "scenes/common/scene_frame.h"
#include "scenes/common/category_panel.h"
#include "scenes/common/dressed_character.h"

class Dressup_playarea : public SceneFrame, public DressedCharacter {
public:
    SCENE_CLASS(Dressup_playarea)
    // The scene played with another table of categories than the shipped one.
    static pf::Scene* createScene(WearCategoryRows rows);
    bool init() override;

    Dressup_playarea();
    explicit Dressup_playarea(WearCategoryRows rows);
    ~Dressup_playarea() override;

    bool onTouchBegan(pf::Touch* touch, pf::Event* event) override;

    // The reward reaction after every choice (the argument is not used).
    void finel_particle(float dt);
    // The video-ad button's action.
    void VideoADS_clicked(pf::Ref* sender);

    pf::Sprite* background = nullptr;

    // The categories of the table (their buttons, icons and what was chosen) and the side panel,
    // in row order.
    CategoryPanel categories;

    pf::Sprite* finish_button = nullptr;
    pf::MenuItemImage* video_ad_button = nullptr;

    // Where the next reward reaction shows.
    int particle_x = 0;
    int particle_y = 0;
    pf::ParticleSystem* reaction_particle = nullptr;

    // Per-category access.
    int& panelOpen(WearCategory c) { return categories[c].open; }
    int& count(WearCategory c) { return categories[c].count; }
    int& chosen(WearCategory c) { return categories[c].chosen; }
    pf::Sprite* categoryButton(WearCategory c) const { return categories[c].button; }
    pf::Sprite* icon(WearCategory c, int n) const { return categories.icon(c, n); }  // n 1 to 10

protected:
    void backAction() override;

private:
    void finish();
    void openCategory(int c);
    void chooseItem(int c, int n);

    WearCategoryRows rows_;
};
