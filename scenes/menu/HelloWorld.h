// The main menu: the swinging title, the breathing character, the pulsing play and video-ad
// buttons, the description button kept outside the visible area, and the main menu's panel.
#pragma once

#include "scenes/common/scene_frame.h"

class HelloWorld : public SceneFrame {
public:
    SCENE_CLASS(HelloWorld)
    bool init() override;

    bool onTouchBegan(pf::Touch* touch, pf::Event* event) override;
    void onTouchMoved(pf::Touch* touch, pf::Event* event) override;

    // The description button's action.
    void Desc_clicked(pf::Ref* sender);
    // Switches the back key on (1.0 s after the build).
    void set_keypad_enable(float dt);

    pf::Sprite* background = nullptr;
    pf::Sprite* title = nullptr;
    pf::Sprite* character = nullptr;
    pf::Sprite* play_button = nullptr;
    pf::Sprite* video_ad_button = nullptr;
    pf::MenuItemImage* description_button = nullptr;
    pf::Menu* description_menu = nullptr;

protected:
    void backAction() override;
};
