// The spa's own script (scripts/spa.script) played by the game itself, headless: drags over the
// face as a player makes them take the treatment from tool 1 to the end. The artwork decides how
// large every hit area is, so a change of a picture size can leave a tool short of its target;
// this run shows the script still gets through, and what the face looks like at the end.
//
// It plays scripts/spa_hurried.script too: the same drags with no pauses and no taps on the face,
// every lift coming while a finished tool's gate is closed.
//
// Usage: test_spa_script QUORVEL_BINARY ASSETS_DIR SCRIPT
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_process.h"

namespace {

ScriptTestArgs gArgs;

// One field of the dump's first node called `name`, as compact JSON ("[0,0]" for "scale"), or ""
// when there is none.
std::string nodeField(const Json& dump, const std::string& name, const std::string& field) {
    const Json* node = dump.contains("root") ? findNode(dump.at("root"), name) : nullptr;
    return node && node->contains(field) ? node->at(field).dump() : "";
}

// An int or bool of the dump's "state".
std::string stateField(const Json& dump, const std::string& name) {
    return dump.contains("state") && dump.at("state").contains(name) ? dump.at("state").at(name).dump() : "";
}

class SpaScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One folder per script: the plain and the hurried play run side by side.
        const std::string script = std::filesystem::path(gArgs.script).stem().string();
        run = playScript(gArgs, "quorvel-" + script, "spa_screen_playarea", ".", 7);
        start = run.json(scriptOutput(gArgs, "spa-start.json"), dumpErrors);
        finished = run.json(scriptOutput(gArgs, "spa-finished.json"), dumpErrors);
    }
    static GameRun run;
    static Json start, finished;
    static std::string dumpErrors;
    static std::string logFile() { return run.dir + "/log.txt"; }
};
GameRun SpaScript::run;
Json SpaScript::start, SpaScript::finished;
std::string SpaScript::dumpErrors;

TEST_F(SpaScript, PlaysTheWholeTreatmentAndThePanelPopsOut) {
    ASSERT_EQ(run.exitCode, 0) << "see " << logFile() << "\n" << run.err;
    EXPECT_EQ(dumpErrors, "");
    EXPECT_EQ(stateField(start, "tool_needto_use"), "1");
    EXPECT_EQ(stateField(start, "panel_open"), "false");
    EXPECT_EQ(stateField(finished, "tool_needto_use"), "18") << "the script stopped short; see " << logFile();
    EXPECT_EQ(stateField(finished, "panel_open"), "true");
}

TEST_F(SpaScript, TheFaceEndsCleanDryAndBare) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dumpErrors, "");
    // At the start every blemish is there; at the end every one is gone.
    std::vector<std::string> blemishes = {"dark_circle_left", "dark_circle_right"};
    for (int n = 1; n <= 6; ++n)
        for (const char* group : {"pimples", "pimple_dots", "eyebrow_hairs"})
            blemishes.push_back(std::string(group) + "[" + std::to_string(n) + "]");
    for (const std::string& name : blemishes) {
        EXPECT_EQ(nodeField(start, name, "scale"), "[1,1]") << name;
        EXPECT_EQ(nodeField(finished, name, "scale"), "[0,0]") << name;
    }
    for (int n = 1; n <= 10; ++n) {
        const std::string drop = "water_drops[" + std::to_string(n) + "]";
        EXPECT_EQ(nodeField(finished, drop, "scale"), "[0,0]") << drop << " is still wet";
    }
    EXPECT_EQ(nodeField(start, "dirt_mask", "visible"), "true");
    EXPECT_EQ(nodeField(finished, "dirt_mask", "visible"), "false");
    for (const char* mask : {"cream_mask", "cream2_mask"}) EXPECT_EQ(nodeField(finished, mask, "opacity"), "0") << mask;
    for (const char* slice : {"cucumber_left_on_eye", "cucumber_right_on_eye"})
        EXPECT_EQ(nodeField(finished, slice, "visible"), "false") << slice;
}

TEST_F(SpaScript, EveryTouchEndLogsItsThreeLines) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = run.logLines();
    int ends = 0, lastExpected = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        int inUse = 0;
        if (std::sscanf(lines[i].c_str(), "TOOL USING =%d", &inUse) != 1) continue;
        ++ends;
        ASSERT_LT(i + 2, lines.size());
        int expected = 0;
        ASSERT_EQ(std::sscanf(lines[i + 1].c_str(), "tool_needto_use =%d", &expected), 1) << lines[i + 1];
        float x = 0, y = 0;
        EXPECT_EQ(std::sscanf(lines[i + 2].c_str(), "x= %f  y = %f", &x, &y), 2) << lines[i + 2];
        EXPECT_GE(expected, lastExpected) << "the sequence went back at line " << i + 2;
        lastExpected = expected;
    }
    EXPECT_GT(ends, 0);
    EXPECT_EQ(lastExpected, 18) << "the last release should find the treatment finished";
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!readScriptTestArgs(argc, argv, gArgs)) return 2;
    return RUN_ALL_TESTS();
}
