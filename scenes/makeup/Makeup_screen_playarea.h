#pragma once

#include "app/scene_frame.h"

class Makeup_screen_playarea : public SceneFrame {
public:
    static Makeup_screen_playarea* create() { return SceneFrame::createLayer<Makeup_screen_playarea>(); }
    static pf::Scene* createScene() { return SceneFrame::createSceneOf<Makeup_screen_playarea>(); }
    bool init() override;
};
