// The scenes go from one to another by class name, through the scene registry.
#include "scenes/menu/HelloWorld.h"
#include "scenes/scene_registry.h"
#include "tests/support/game_fixture.h"

namespace {

class Navigation : public GameFixture {};

TEST_F(Navigation, EveryClassNameOpensASceneOfThatClass) {
    ASSERT_EQ(sceneClasses().size(), 7u);
    for (const SceneClass& c : sceneClasses()) {
        start<HelloWorld>();
        goToScene(c.name);
        runFrames(1);
        EXPECT_STREQ(runningClass(), c.name);
    }
}

TEST_F(Navigation, UnknownClassNameIsLoggedAndTheSceneStays) {
    start<HelloWorld>();
    runFrames(1);
    pf::Node* before = runningLayer();
    goToScene("Spa_screen");  // no such class (the names are exact)
    runFrames(1);
    EXPECT_TRUE(logged("no scene class Spa_screen"));
    EXPECT_STREQ(runningClass(), "HelloWorld");
    EXPECT_EQ(runningLayer(), before);
    EXPECT_EQ(findSceneFactory("Spa_screen"), nullptr);
}

}  // namespace
