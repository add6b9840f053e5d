#include "scenes/scene_registry.h"

#include "pf/pf.h"

#include "scenes/dressup/Dressup_playarea.h"
#include "scenes/makeup/Makeup_screen_playarea.h"
#include "scenes/menu/Description_screen.h"
#include "scenes/menu/HelloWorld.h"
#include "scenes/menu/level_screen.h"
#include "scenes/photo/photo_view_playarea.h"
#include "scenes/spa/spa_screen_playarea.h"

const std::vector<SceneClass>& sceneClasses() {
    static const std::vector<SceneClass> classes = {
        {"HelloWorld", &HelloWorld::createScene},
        {"Description_screen", &Description_screen::createScene},
        {"level_screen", &level_screen::createScene},
        {"spa_screen_playarea", &spa_screen_playarea::createScene},
        {"Makeup_screen_playarea", &Makeup_screen_playarea::createScene},
        {"Dressup_playarea", &Dressup_playarea::createScene},
        {"photo_view_playarea", &photo_view_playarea::createScene},
    };
    return classes;
}

SceneFactory findSceneFactory(const std::string& name) {
    for (const SceneClass& c : sceneClasses())
        if (name == c.name) return c.createScene;
    return nullptr;
}

void goToScene(const std::string& name) {
    SceneFactory factory = findSceneFactory(name);
    if (!factory) {
        pf::log("no scene class %s", name.c_str());
        return;
    }
    pf::Director::get().replaceScene(factory());
}
