// The description screen: nine lines of white text over the main menu's background and a
// pulsing home button.
#pragma once

#include "scenes/common/scene_frame.h"

class Description_screen : public SceneFrame {
public:
    SCENE_CLASS(Description_screen)
    bool init() override;

    void Home_clicked(pf::Ref* sender);

    pf::Sprite* background = nullptr;
    pf::Label* description_lines[9] = {};
    pf::MenuItemImage* home_button = nullptr;
    pf::Menu* home_menu = nullptr;

protected:
    void backAction() override;
};
