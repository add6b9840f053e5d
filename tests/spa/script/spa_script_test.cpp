// The spa's own script (scripts/spa.script) played by the game itself, headless: drags over the
// face as a player makes them take the treatment from tool 1 to the end. The artwork decides how
// large every hit area is, so a change of a picture size can leave a tool short of its target;
// this run shows the script still gets through, and what the face looks like at the end.
//
// Usage: test_spa_script QUORVEL_BINARY ASSETS_DIR SCRIPT
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string gBinary, gAssets, gScript;

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text of one field of the dump's first node called `name` ("" when there is none), e.g.
// "[0, 0]" for "scale".
std::string nodeField(const std::string& dump, const std::string& name, const std::string& field) {
    const size_t node = dump.find("\"name\": \"" + name + "\"");
    if (node == std::string::npos) return "";
    const std::string key = "\"" + field + "\": ";
    const size_t at = dump.find(key, node);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    const size_t to = dump[from] == '[' ? dump.find(']', from) + 1 : dump.find_first_of(",}", from);
    return dump.substr(from, to - from);
}

// An int or bool of the dump's "state".
std::string stateField(const std::string& dump, const std::string& name) {
    const std::string key = "\"" + name + "\": ";
    const size_t at = dump.find(key, dump.find("\"state\""));
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    return dump.substr(from, dump.find_first_of(",}", from) - from);
}

class SpaScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / "quorvel-spa-script";
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string command = "cd '" + dir.string() + "' && '" + gBinary + "' --headless --assets '" + gAssets +
                              "' --save-dir '" + dir.string() + "' --start spa_screen_playarea --seed 7 --script '" +
                              gScript + "' --log log.txt --trace trace.txt";
        exitCode = std::system(command.c_str());
        start = readText(dir / "spa-start.json");
        finished = readText(dir / "spa-finished.json");
    }
    static fs::path dir;
    static int exitCode;
    static std::string start, finished;
};
fs::path SpaScript::dir;
int SpaScript::exitCode = -1;
std::string SpaScript::start, SpaScript::finished;

TEST_F(SpaScript, PlaysTheWholeTreatmentAndThePanelPopsOut) {
    ASSERT_EQ(exitCode, 0) << "see " << (dir / "log.txt");
    EXPECT_EQ(stateField(start, "tool_needto_use"), "1");
    EXPECT_EQ(stateField(start, "panel_open"), "false");
    EXPECT_EQ(stateField(finished, "tool_needto_use"), "18") << "the script stopped short; see " << (dir / "log.txt");
    EXPECT_EQ(stateField(finished, "panel_open"), "true");
}

TEST_F(SpaScript, TheFaceEndsCleanDryAndBare) {
    ASSERT_EQ(exitCode, 0);
    // At the start every blemish is there; at the end every one is gone.
    std::vector<std::string> blemishes = {"dark_circle_left", "dark_circle_right"};
    for (int n = 1; n <= 6; ++n)
        for (const char* group : {"pimples", "pimple_dots", "eyebrow_hairs"})
            blemishes.push_back(std::string(group) + "[" + std::to_string(n) + "]");
    for (const std::string& name : blemishes) {
        EXPECT_EQ(nodeField(start, name, "scale"), "[1, 1]") << name;
        EXPECT_EQ(nodeField(finished, name, "scale"), "[0, 0]") << name;
    }
    for (int n = 1; n <= 10; ++n) {
        const std::string drop = "water_drops[" + std::to_string(n) + "]";
        EXPECT_EQ(nodeField(finished, drop, "scale"), "[0, 0]") << drop << " is still wet";
    }
    EXPECT_EQ(nodeField(start, "dirt_mask", "visible"), "true");
    EXPECT_EQ(nodeField(finished, "dirt_mask", "visible"), "false");
    for (const char* mask : {"cream_mask", "cream2_mask"}) EXPECT_EQ(nodeField(finished, mask, "opacity"), "0") << mask;
    for (const char* slice : {"cucumber_left_on_eye", "cucumber_right_on_eye"})
        EXPECT_EQ(nodeField(finished, slice, "visible"), "false") << slice;
}

TEST_F(SpaScript, EveryTouchEndLogsItsThreeLines) {
    ASSERT_EQ(exitCode, 0);
    std::ifstream log(dir / "log.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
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
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s QUORVEL_BINARY ASSETS_DIR SCRIPT\n", argv[0]);
        return 2;
    }
    gBinary = fs::absolute(argv[1]).string();
    gAssets = fs::absolute(argv[2]).string();
    gScript = fs::absolute(argv[3]).string();
    return RUN_ALL_TESTS();
}
