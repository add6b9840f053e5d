#pragma once

#include "app/scene_frame.h"

class HelloWorld : public SceneFrame {
public:
    static HelloWorld* create() { return SceneFrame::createLayer<HelloWorld>(); }
    static pf::Scene* createScene() { return SceneFrame::createSceneOf<HelloWorld>(); }
    bool init() override;
};
