/*
 * Initialises the panels as bare layers that pass on the base layer's success or failure, while
 * their click and timer handlers do nothing.
 */
#include "scenes/menu/settings_panel.h"

// Placeholder until the panel is built.
void SettingsPanel::panel_clicked(pf::Ref*) {}
void SettingsPanel::panel_desable(float) {}
void SettingsPanel::panel_enable(float) {}
bool SettingsPanel::initPanel(const SettingsPanelValues&) { return pf::Layer::init(); }
bool Baby_setting_panel::init() { return pf::Layer::init(); }
bool Setting_Playarea::init() { return pf::Layer::init(); }
void Setting_Playarea::goto_levelScreen(float) {}
