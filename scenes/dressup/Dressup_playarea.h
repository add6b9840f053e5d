#pragma once

#include "app/scene_frame.h"

class Dressup_playarea : public SceneFrame {
public:
    static Dressup_playarea* create() { return SceneFrame::createLayer<Dressup_playarea>(); }
    static pf::Scene* createScene() { return SceneFrame::createSceneOf<Dressup_playarea>(); }
    bool init() override;
};
