#pragma once

#include "app/scene_frame.h"

class photo_view_playarea : public SceneFrame {
public:
    static photo_view_playarea* create() { return SceneFrame::createLayer<photo_view_playarea>(); }
    static pf::Scene* createScene() { return SceneFrame::createSceneOf<photo_view_playarea>(); }
    bool init() override;
};
