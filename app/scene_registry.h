// Scene classes by name, for --start: each name gives that class's scene factory.
#pragma once

#include <string>
#include <vector>

namespace pf {
class Scene;
}

using SceneFactory = pf::Scene* (*)();

struct SceneClass {
    const char* name;
    SceneFactory createScene;
};

// The seven full scenes, in the order a player meets them.
const std::vector<SceneClass>& sceneClasses();
// Null for a name that is no scene class.
SceneFactory findSceneFactory(const std::string& name);
