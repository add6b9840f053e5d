#pragma once

#include "app/scene_frame.h"

class level_screen : public SceneFrame {
public:
    static level_screen* create() { return SceneFrame::createLayer<level_screen>(); }
    static pf::Scene* createScene() { return SceneFrame::createSceneOf<level_screen>(); }
    bool init() override;
};
