// The pop-out settings panels: a settings button that fans out sound, share, more games and
// rate (main menu) or menu (other scenes). One implementation; the two classes differ only by
// the values of their row in the panel table.
#pragma once

#include "scenes/common/scene_frame.h"

// The volumes of the sound setting: the music at kMusicVolume and the effects at kEffectsVolume
// when on (the music set first or last, as the caller says), both at 0 when off (the effects
// first).
constexpr float kMusicVolume = 0.1f;
constexpr float kEffectsVolume = 1.0f;
void setSoundVolumes(bool on, bool musicFirst);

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
    SCENE_CLASS(Baby_setting_panel)
    bool init() override;
};

class Setting_Playarea : public SettingsPanel {
public:
    SCENE_CLASS(Setting_Playarea)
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
