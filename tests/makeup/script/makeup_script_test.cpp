// The makeup's own script (scripts/makeup.script) played by the game itself, headless: every
// category opened from its tool page, one item chosen on each side-panel page. Taps land where
// the artwork draws things, so a change of a picture size can make a tap miss; this run shows
// every category still ends wearing the item chosen last.
//
// Usage: test_makeup_script QUORVEL_BINARY ASSETS_DIR SCRIPT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_process.h"

namespace {

ScriptTestArgs gArgs;

// The picture of the dump's sprite called `name` ("" when there is none).
std::string pictureOf(const Json& dump, const std::string& name) {
    const Json* node = dump.contains("root") ? findNode(dump.at("root"), name) : nullptr;
    if (!node || node->value("type", "") != "Sprite") return "";
    return node->value("picture", "");
}

class MakeupScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run = playScript(gArgs, "quorvel-makeup-script", "Makeup_screen_playarea", ".", 7); }
    static GameRun run;
};
GameRun MakeupScript::run;

TEST_F(MakeupScript, EveryCategoryWearsTheItemChosenOnItsSecondPanelPage) {
    ASSERT_EQ(run.exitCode, 0) << "see " << run.dir << "/log.txt\n" << run.err;
    std::string dumpErrors;
    const Json start = run.json(scriptOutput(gArgs, "makeup-start.json"), dumpErrors);
    const Json final = run.json(scriptOutput(gArgs, "makeup-final.json"), dumpErrors);
    EXPECT_EQ(dumpErrors, "");
    // The worn picture, its start picture and the item the script chooses last (on page 2).
    const struct {
        const char* node;
        const char* atStart;
        const char* atEnd;
    } worn[] = {
        {"eye_ball", "Eye-Ball.png", "Lence 8_Use.png"},
        {"worn_eyelash", "Eye Lash 4_Use.png", "Eye Lash 7_Use.png"},
        {"worn_eyeshadow", "Eye Shadow 1_Use.png", "Eye Shadow 9_Use.png"},
        {"worn_hair", "makeupHair 4_Use.png", "makeupHair 6_Use.png"},
        {"worn_lips", "Lips 1_Use.png", "Lips 10_Use.png"},
        {"worn_blusher", "Blusher 1_Use.png", "Blusher 8_Use.png"},
        {"worn_earring", "Earing 10_Use.png", "Earing 9_Use.png"},
        {"worn_necklace", "Neckless 3_Use.png", "Neckless 7_Use.png"},
        {"worn_bindi", "Makeup_Bindi 1_Use.png", "Makeup_Bindi 6_Use.png"},
        {"worn_nose_ring", "Makeup_Nose Ring 1_Use.png", "Makeup_Nose Ring 8_Use.png"},
    };
    for (const auto& w : worn) {
        EXPECT_EQ(pictureOf(start, w.node), w.atStart) << w.node;
        EXPECT_EQ(pictureOf(final, w.node), w.atEnd) << w.node;
    }
}

TEST_F(MakeupScript, EachOfTheTwentyChoicesGivesOneReaction) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int reactions = 0;
    for (const std::string& line : run.logLines())
        if (line == "case1" || line == "case2" || line == "case3") ++reactions;
    EXPECT_EQ(reactions, 20) << "a tap chose no item or two";
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!readScriptTestArgs(argc, argv, gArgs)) return 2;
    return RUN_ALL_TESTS();
}
