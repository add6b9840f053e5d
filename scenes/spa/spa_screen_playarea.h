#pragma once

#include "app/scene_frame.h"

class spa_screen_playarea : public SceneFrame {
public:
    static spa_screen_playarea* create() { return SceneFrame::createLayer<spa_screen_playarea>(); }
    static pf::Scene* createScene() { return SceneFrame::createSceneOf<spa_screen_playarea>(); }
    bool init() override;
};
