#pragma once

#include "app/scene_frame.h"

class Description_screen : public SceneFrame {
public:
    static Description_screen* create() { return SceneFrame::createLayer<Description_screen>(); }
    static pf::Scene* createScene() { return SceneFrame::createSceneOf<Description_screen>(); }
    bool init() override;
};
