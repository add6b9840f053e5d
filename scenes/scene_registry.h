// Scene classes by name: each name gives that class's scene factory. The scenes go from one to
// another through it (goToScene), and --start picks the first one with it.
#pragma once

#include <string>
#include <vector>

#include "pf/types.h"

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
// Replaces the running scene by a new scene of the named class, with no transition. A name that
// is no scene class is logged ("no scene class NAME") and the running scene stays. While the new
// scene's assets have not all arrived (pf::sceneAssetsArrived), the running scene goes on with a
// ring of dots at `waitAt` that fills as they come, and the change is made when they are there
// (trace "scene waiting NAME", then "scene ready NAME"); a later change asked meanwhile replaces it.
// When the platform gives up on them (pf::sceneAssetsFailed), the ring goes and a note says so for
// a few seconds over the running scene, which goes on (trace "scene failed NAME"); asking for the
// scene again has the platform try again (pf::retrySceneAssets).
void goToScene(const std::string& name, pf::Vec2 waitAt = {384.f, 512.f});
