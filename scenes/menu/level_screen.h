// The level selection: four cards on a transparent container that opens the four activities,
// the home button, the pulsing-less video-ad button, the paging buttons and the panel.
#pragma once

#include "scenes/common/scene_frame.h"

class level_screen : public SceneFrame {
public:
    SCENE_CLASS(level_screen)
    bool init() override;

    bool onTouchBegan(pf::Touch* touch, pf::Event* event) override;
    void onTouchMoved(pf::Touch* touch, pf::Event* event) override;
    void onTouchEnded(pf::Touch* touch, pf::Event* event) override;

    // The burst at the touch, 0.1 s after a card touch.
    void particle(float dt);
    // The four card changes, 1.0 s after their card's touch.
    void spa_replace(float dt);
    void makeup_replace(float dt);
    void dress_replace(float dt);
    void photoview_replace(float dt);
    // The centre of the card of a level (1 to 4), in the scene's space.
    pf::Vec2 cardCentre(int level) const;

    void next_clicked(pf::Ref* sender);
    void previous_clicked(pf::Ref* sender);
    void Home_clicked(pf::Ref* sender);

    pf::Vec2 touch_point;
    pf::Sprite* background = nullptr;
    pf::Sprite* spa_card = nullptr;
    pf::Sprite* makeup_card = nullptr;
    pf::Sprite* dress_card = nullptr;
    pf::Sprite* photo_card = nullptr;
    pf::Sprite* video_ad_button = nullptr;
    int chosen_level = 0;
    pf::LayerColor* card_container = nullptr;
    pf::ParticleSystem* level_particle = nullptr;
    pf::MenuItemImage* next_button = nullptr;
    pf::Menu* next_menu = nullptr;
    pf::MenuItemImage* previous_button = nullptr;
    pf::Menu* previous_menu = nullptr;
    int page = 0;
    pf::MenuItemImage* home_button = nullptr;
    pf::Menu* home_menu = nullptr;

protected:
    void backAction() override;
};
