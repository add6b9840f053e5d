// The pop-out settings panels: a settings button that fans out sound, share, more games and
// rate (main menu) or menu (other scenes). One implementation; the two classes differ only by
// the values of their row in the panel table.
#pragma once

#include "scenes/common/scene_frame.h"

struct SettingsPanelValues;

class SettingsPanel : public pf::Layer {
public:
    // The action of all five buttons; dispatches on the sender's tag (1 settings, 2 rate/menu,
    // 3 sound, 4 share, 5 more). Other scenes call it with settings_button to open or close.
    void panel_clicked(pf::Ref* sender);
    // Disable / enable all five button menus (a disabled menu ignores touches).
    void panel_desable(float dt);
    void panel_enable(float dt);

    int item_count = 0;
    bool panel_open = false;
    int open_direction = 0;
    pf::MenuItemImage* settings_button = nullptr;
    pf::MenuItemImage* rate_button = nullptr;  // Baby_setting_panel
    pf::MenuItemImage* menu_button = nullptr;  // Setting_Playarea
    pf::MenuItemImage* sound_button = nullptr;
    pf::MenuItemImage* share_button = nullptr;
    pf::MenuItemImage* more_button = nullptr;
    pf::Menu* button_menus[6] = {};  // 1 settings, 2 rate or menu, 3 sound, 4 share, 5 more

protected:
    bool initPanel(const SettingsPanelValues& values);
    // The tag-2 button's action of Setting_Playarea.
    virtual void menuPressed() {}

private:
    void toggle();
    void pressSound();
    const SettingsPanelValues* values_ = nullptr;
};

class Baby_setting_panel : public SettingsPanel {
public:
    static Baby_setting_panel* create() { return SceneFrame::createLayer<Baby_setting_panel>(); }
    static pf::Scene* createScene() { return SceneFrame::createSceneOf<Baby_setting_panel>(); }
    const char* typeName() const override { return "Baby_setting_panel"; }
    bool init() override;
};

class Setting_Playarea : public SettingsPanel {
public:
    static Setting_Playarea* create() { return SceneFrame::createLayer<Setting_Playarea>(); }
    static pf::Scene* createScene() { return SceneFrame::createSceneOf<Setting_Playarea>(); }
    const char* typeName() const override { return "Setting_Playarea"; }
    bool init() override;
    // Replaces the running scene with a new level selection.
    void goto_levelScreen(float dt);

protected:
    void menuPressed() override;
};

// A new panel of class P, named after its class, added to `scene` at z; null if it could not be
// built.
template <class P>
P* addSettingsPanel(pf::Node* scene, int z) {
    P* panel = P::create();
    if (panel) {
        panel->setName(panel->typeName());
        scene->addChild(panel, z);
    }
    return panel;
}
