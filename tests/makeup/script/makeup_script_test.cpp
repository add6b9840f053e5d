// The makeup's own script (scripts/makeup.script) played by the game itself, headless: every
// category opened from its tool page, one item chosen on each side-panel page. Taps land where
// the artwork draws things, so a change of a picture size can make a tap miss; this run shows
// every category still ends wearing the item chosen last.
//
// Usage: test_makeup_script QUORVEL_BINARY ASSETS_DIR SCRIPT
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string gBinary, gAssets, gScript;

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The picture of the dump's sprite called `name` ("" when there is none).
std::string pictureOf(const std::string& dump, const std::string& name) {
    const std::string key = "\"name\": \"" + name + "\", \"type\": \"Sprite\", \"picture\": \"";
    const size_t at = dump.find(key);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    return dump.substr(from, dump.find('"', from) - from);
}

class MakeupScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / "quorvel-makeup-script";
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string command = "cd '" + dir.string() + "' && '" + gBinary + "' --headless --assets '" + gAssets +
                              "' --save-dir '" + dir.string() + "' --start Makeup_screen_playarea --seed 7 --script '" +
                              gScript + "' --log log.txt --trace trace.txt";
        exitCode = std::system(command.c_str());
    }
    static fs::path dir;
    static int exitCode;
};
fs::path MakeupScript::dir;
int MakeupScript::exitCode = -1;

TEST_F(MakeupScript, EveryCategoryWearsTheItemChosenOnItsSecondPanelPage) {
    ASSERT_EQ(exitCode, 0) << "see " << (dir / "log.txt");
    const std::string start = readText(dir / "makeup-start.json");
    const std::string final = readText(dir / "makeup-final.json");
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
    ASSERT_EQ(exitCode, 0);
    std::ifstream log(dir / "log.txt");
    int reactions = 0;
    for (std::string line; std::getline(log, line);)
        if (line == "case1" || line == "case2" || line == "case3") ++reactions;
    EXPECT_EQ(reactions, 20) << "a tap chose no item or two";
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s QUORVEL_BINARY ASSETS_DIR SCRIPT\n", argv[0]);
        return 2;
    }
    gBinary = fs::absolute(argv[1]).string();
    gAssets = fs::absolute(argv[2]).string();
    gScript = fs::absolute(argv[3]).string();
    return RUN_ALL_TESTS();
}
