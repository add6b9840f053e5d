// A GoogleTest fixture that runs the game in-process on the no-GL backend, one fixed 1/60 s frame
// at a time, with touches and keys in design space and the log and trace captured.
//
//   class SpaTest : public GameFixture {};
//   TEST_F(SpaTest, CreamFirst) {
//       auto* spa = start<spa_screen_playarea>();
//       tap(140, 220);
//       EXPECT_TRUE(logged("TOOL USING =500"));
//   }
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pf/pf.h"
#include "scenes/common/globals.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The engine's state for one test: the no-GL backend, the log and trace captured.
    // The game's state for one test, current while it lives.
    GameState gameState_;
    CurrentGameState currentGameState_{gameState_};
    pf::Runtime runtime;

    // Runs a new scene of T as the running scene (replacing any) and returns its layer (null if
    // its build failed). The scene is built at once, as by a scene change; no frame runs.
    template <class T>
    T* start() {
        pf::Scene* scene = T::createScene();
        runScene(scene);
        return layerOf<T>();
    }
    void runScene(pf::Scene* scene);

    // The running scene's layer (its first child) as T, or null.
    template <class T>
    T* layerOf() const {
        return dynamic_cast<T*>(runningLayer());
    }
    pf::Node* runningLayer() const;
    const char* runningClass() const;

    void runFrames(int n);
    // Whole frames: round(seconds * 60).
    void runSeconds(double seconds);

    // Each queues one event and runs one frame (so the event is dispatched in that frame).
    void down(float x, float y, int id = 0);
    void move(float x, float y, int id = 0);
    void up(float x, float y, int id = 0);
    // down, one frame, up.
    void tap(float x, float y, int id = 0);
    // down, `moves` moves evenly along the line over `seconds` (default: one a frame), up at the end.
    void drag(float x1, float y1, float x2, float y2, double seconds, int moves = -1, int id = 0);
    void backKey();
    void otherKey();

    // Captured lines since SetUp (or since clearCaptured()).
    std::vector<std::string> logLines;
    std::vector<std::string> traceLines;  // without the time prefix
    bool logged(const std::string& line) const;
    int countLogged(const std::string& line) const;
    bool traced(const std::string& event) const;
    int countTraced(const std::string& event) const;
    void clearCaptured();

    // A node of the running scene by its name (depth-first), or null.
    pf::Node* find(const std::string& name) const;
    // Where a node is drawn, in design space.
    static pf::Rect worldBox(const pf::Node* node);
    // The centre of where a node is drawn.
    static pf::Vec2 drawnCentre(const pf::Node* node);
    // Whether that centre is on the screen.
    static bool onScreen(const pf::Node* node);
    // A tap where a player sees the node: the centre of where it is drawn. Fails the test when
    // the node is missing or its picture is (a box of height 0).
    void tapCentre(const pf::Node* node);
    // Where the visible pixels of a sprite's picture are drawn, in design space: the box of the
    // picture file's pixels that are not (nearly) transparent, through the sprite's transform.
    // A picture drawn off its file's centre (an icon's tile) is seen there, not at the centre.
    // Empty when the node shows no picture file.
    static pf::Rect seenBox(const pf::Node* node);
    // A tap at the centre of what the player sees of the node.
    void tapSeen(const pf::Node* node);

    // A pulsing button over the next second: its scale comes back to 1 and grows past 1.1.
    void expectPulses(const pf::Node* node);
    // Over the next second (a whole pulse), every 5 frames: what is seen of `node` touches what is
    // seen of none of `others` that is on the screen. `when` names the moment in failures.
    void expectSeenClearOf(const pf::Node* node, const std::vector<const pf::Node*>& others, const std::string& when);

    // The folder with the generated assets.
    static std::string assetsDir();
    std::string saveDir;
};
