// The game itself, run headless with small scripts: its exit codes and messages, the dump's
// shape, the trace, and the frame's rules as a player meets them (the touch gate, the tall-screen
// offsets, the clock stopping in the background).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <regex>

#include "platform/core/png_codec.h"
#include "tests/app/game_run_helper.h"

namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int indexOf(const std::vector<std::string>& lines, const std::string& line) {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

// ---- the command line and the script ---------------------------------------------------------

struct BadStart {
    const char* name;
    std::vector<std::string> args;
    int code;
    const char* message;
};

TEST(CommandLine, BadArgumentsAndUnstartableGamesExitWithTheReason) {
    const BadStart cases[] = {
        {"unknown", {"--bogus"}, 2, "unknown option '--bogus'"},
        {"window", {"--window", "12"}, 2, "--window wants WxH"},
        {"window0", {"--window", "0x100"}, 2, "--window wants WxH"},
        {"headless-huge",
         {"--headless", "--window", "16384x16384"},
         2,
         "--window with --headless is at most 2048x2048, not 16384x16384"},
        {"headless-wide",
         {"--window", "2049x100", "--headless"},
         2,
         "--window with --headless is at most 2048x2048, not 2049x100"},
        {"start", {"--start", "Nope"}, 2, "no scene class 'Nope'"},
        {"services", {"--services", "pigeon"}, 2, "--services wants desktop, none or jni"},
        {"seed", {"--seed", "-3"}, 2, "--seed wants a whole number"},
        {"novalue", {"--script"}, 2, "--script needs a value"},
        {"noscript", {"--script", "nowhere.script"}, 2, "cannot read the script nowhere.script"},
        {"assets", {"--assets", "/nonexistent/quorvel"}, 1, "the assets folder /nonexistent/quorvel does not exist"},
        {"assets-file", {"--assets", "/etc/hostname"}, 1, "the assets folder /etc/hostname is a file, not a folder"},
        {"assets-device", {"--assets", "/dev/null"}, 1, "the assets folder /dev/null is a device, not a folder"},
        {"log",
         {"--assets", "/", "--log", "/nonexistent/dir/log.txt"},
         1,
         "cannot open the log file /nonexistent/dir/log.txt"},
    };
    for (const BadStart& c : cases) {
        GameRun run = runQuorvel(std::string("cl-") + c.name, c.args, "", true);
        EXPECT_EQ(run.exitCode, c.code) << c.name << ": " << run.err;
        EXPECT_TRUE(contains(run.err, c.message)) << c.name << ": " << run.err;
    }
    // The other side of the headless edge: 2048 a side plays.
    GameRun fits = runQuorvel("cl-headless-fits", {"--headless", "--window", "2048x2048"}, "wait 0.1\n");
    EXPECT_EQ(fits.exitCode, 0) << fits.err;
}

TEST(CommandLine, HelpListsEveryOption) {
    GameRun run = runQuorvel("help", {"--help"}, "", true);
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--assets DIR", "--save-dir DIR", "--headless", "--window WxH", "--fullscreen", "--script FILE",
          "--fixed-step", "--seed N", "--log FILE", "--trace FILE", "--start CLASS", "--services", "Dressup_playarea"})
        EXPECT_TRUE(contains(run.out, option)) << option;
}

struct BadScript {
    const char* text;
    const char* message;  // after "run.script:"
};

TEST(Script, ABadLineStopsTheRunBeforeItStartsNamingTheLine) {
    const BadScript cases[] = {
        {"wait 1\n\n# a comment\njump 3 4\n", "4: unknown command: jump 3 4"},
        {"tap 10\n", "1: expected 'tap X Y': tap 10"},
        {"down 1 2 3\n", "1: expected 'down X Y': down 1 2 3"},
        {"frames 2\nwait -1\n", "2: seconds must be a number from 0 up: wait -1"},
        {"wait nan\n", "1: seconds must be a number from 0 up: wait nan"},
        {"frames 1.5\n", "1: N must be a whole number from 0 up: frames 1.5"},
        {"move x 3\n", "1: coordinates must be numbers: move x 3"},
        {"drag 0 0 1 1 0.5 0\n", "1: MOVES must be a whole number from 1 up: drag 0 0 1 1 0.5 0"},
        {"key home\n", "1: expected 'key back', 'key enter' or 'key other': key home"},
        {"screenshot   # nothing\n", "1: expected 'screenshot FILE': screenshot"},
        {"quit now\n", "1: expected 'quit': quit now"},
    };
    int i = 0;
    for (const BadScript& c : cases) {
        GameRun run = runQuorvel("badscript-" + std::to_string(i++), {}, c.text);
        EXPECT_EQ(run.exitCode, 2) << c.text;
        EXPECT_TRUE(contains(run.err, std::string("run.script:") + c.message)) << run.err;
        EXPECT_EQ(run.trace, "") << "the game started: " << c.text;
    }
}

// ---- the dump --------------------------------------------------------------------------------

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

void expectNodeShape(const Json& n, const std::string& path) {
    ASSERT_TRUE(n.is_object()) << path;
    const std::vector<std::string> fields = {"name",   "type",  "picture",  "x",       "y",
                                             "anchor", "scale", "rotation", "opacity", "visible",
                                             "z",      "tag",   "bbox",     "world",   "children"};
    ASSERT_EQ(keysOf(n), fields) << path;
    for (const char* s : {"name", "type", "picture"}) EXPECT_TRUE(n[s].is_string()) << path << "." << s;
    for (const char* s : {"x", "y", "rotation", "opacity", "z", "tag"})
        EXPECT_TRUE(n[s].is_number()) << path << "." << s;
    EXPECT_TRUE(n["visible"].is_boolean()) << path;
    for (const auto& [field, size] :
         {std::pair<const char*, std::size_t>{"anchor", 2}, {"scale", 2}, {"bbox", 4}, {"world", 4}}) {
        ASSERT_TRUE(n[field].is_array()) << path << "." << field;
        EXPECT_EQ(n[field].size(), size) << path << "." << field;
    }
    ASSERT_TRUE(n["children"].is_array()) << path;
    for (std::size_t i = 0; i < n["children"].size(); ++i)
        expectNodeShape(n["children"][i], path + "/" + n["children"][i].at("name").get<std::string>());
}

TEST(Dump, HoldsTheSceneTimeStateGlobalsAndEveryNode) {
    GameRun run = runQuorvel("dump", {}, "wait 0.5\ndump d.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Json d = run.json("d.json");
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"scene", "time", "state", "globals", "root"}));
    EXPECT_EQ(d.at("scene").get<std::string>(), "HelloWorld");
    EXPECT_DOUBLE_EQ(d.at("time").get<double>(), 0.5);
    // The main menu's settings panel shows through its exposed field.
    ASSERT_TRUE(d["state"].contains("panel_open"));
    EXPECT_TRUE(d["state"]["panel_open"].is_boolean());

    const Json& g = d["globals"];
    for (const char* count : {"pass_dress_count", "pass_hair_count", "pass_earing_count", "pass_neckles_count",
                              "pass_braclate_count", "pass_shoes_count"})
        EXPECT_EQ(g.at(count).get<double>(), 10) << count;
    // No makeup chosen yet: her natural look.
    for (const char* count : {"pass_lens_count", "pass_eyelash_count", "pass_eyeshadow_count", "pass_lips_count",
                              "pass_blusher_count", "pass_bindi_count", "pass_nose_ring_count"})
        EXPECT_EQ(g.at(count).get<double>(), 0) << count;
    EXPECT_TRUE(g.at("is_music_on").get<bool>());
    EXPECT_TRUE(g.at("isiphone5").get<bool>());  // the launch set it
    EXPECT_EQ(g.at("FullScreen_ad").get<double>(), 0);
    for (const char* b : {"Setting_Playarea", "Setting_Playarea1", "AdmobHelper::isAdShowing"})
        EXPECT_TRUE(g[b].is_boolean()) << b;

    const Json& root = d["root"];
    expectNodeShape(root, "");
    EXPECT_EQ(root.at("type").get<std::string>(), "Scene");
    EXPECT_EQ(root["children"][0].at("type").get<std::string>(), "HelloWorld");

    // The play button sits at (384, 200) in the layer, which is squashed to 0.85 about y 512:
    // "bbox" is where it is in the layer, "world" where it is drawn.
    const Json* play = findNode(root, "play_button");
    ASSERT_NE(play, nullptr);
    const Json& bbox = (*play)["bbox"];
    const Json& world = (*play)["world"];
    EXPECT_NEAR(bbox.at(1).get<double>() + bbox.at(3).get<double>() / 2, 200, 0.01);
    EXPECT_NEAR(world.at(1).get<double>() + world.at(3).get<double>() / 2, 512 + (200 - 512) * 0.85, 0.01);
    EXPECT_NEAR(world.at(3).get<double>(), bbox.at(3).get<double>() * 0.85, 0.01);
}

// ---- the trace -------------------------------------------------------------------------------

TEST(Trace, LinesAreTimedEventsInLaunchOrder) {
    GameRun run = runQuorvel("trace", {"--start", "level_screen"}, "wait 0.25\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::regex line(R"(\d+\.\d{3} \S.*)");
    for (const std::string& l : run.traceLines()) EXPECT_TRUE(std::regex_match(l, line)) << l;
    std::vector<std::string> lines = run.traceLines();
    int music = indexOf(lines, "0.000 music play zarelle.mp3 loop=1");
    int musicVolume = indexOf(lines, "0.000 music volume 0.10");
    int effectVolume = indexOf(lines, "0.000 effect volume 1.00");
    int menu = indexOf(lines, "0.000 scene HelloWorld");
    int levels = indexOf(lines, "0.000 scene level_screen");
    EXPECT_GE(music, 0);
    EXPECT_LT(music, musicVolume);
    EXPECT_LT(musicVolume, effectVolume);
    EXPECT_LT(effectVolume, menu);
    EXPECT_LT(menu, levels);
}

TEST(Trace, AMissingPictureIsLoggedOnceAndTheGameGoesOn) {
    fs::path assets = fs::temp_directory_path() / "quorvel-app-assets-without-play";
    fs::remove_all(assets);
    fs::create_directories(assets);
    if (fs::is_directory(QUORVEL_APP_ASSETS))
        for (const auto& e : fs::directory_iterator(QUORVEL_APP_ASSETS))
            if (e.path().filename() != "Play-Button.png") fs::create_symlink(e.path(), assets / e.path().filename());
    // The menu twice: the picture is asked for again and not logged again.
    GameRun run =
        runQuorvel("missing", {"--assets", assets.string()}, "wait 0.2\nscreenshot s.png\nkey back\nframes 2\n");
    fs::remove_all(assets);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> events = run.traceEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "missing picture Play-Button.png"), 1);
    EXPECT_NE(run.log.find("missing picture: Play-Button.png\n"), std::string::npos);
    EXPECT_EQ(run.log.find("missing picture: Play-Button.png"), run.log.rfind("missing picture: Play-Button.png"));
    EXPECT_TRUE(fs::exists(fs::path(run.dir) / "s.png"));
}

// ---- the frame's rules through the script path ----------------------------------------------

// The level selection's cards hang from their top centre in a container that the layer draws
// at 0.85 of its height about y 512: the middle of the dress-up card (top at 520, 400 tall at
// 0.9) is at layer y 340, drawn at 512 + (340 - 512) * 0.85 = 365.8.
constexpr const char* kTapDressCard = "tap 194 366\n";

TEST(Lifecycle, TheBackgroundStopsTheClockAndItsTimers) {
    GameRun run = runQuorvel("background", {"--start", "level_screen"},
                             std::string("wait 0.5\n") + kTapDressCard +
                                 "background\nwait 3\ndump away.json\nforeground\nwait 0.5\ndump back.json\n"
                                 "wait 0.6\ndump later.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Json away = run.json("away.json");
    EXPECT_EQ(away.at("scene").get<std::string>(), "level_screen");
    EXPECT_NEAR(away.at("time").get<double>(), 0.5 + 2 / 60.0, 0.001);  // the tap's two frames, none while away
    Json back = run.json("back.json");
    EXPECT_EQ(back.at("scene").get<std::string>(), "level_screen");  // the card's 1.0 s change has 0.5 s still to run
    EXPECT_NEAR(back.at("time").get<double>(), 1.0 + 2 / 60.0, 0.001);
    EXPECT_EQ(run.json("later.json").at("scene").get<std::string>(), "Dressup_playarea");
}

TEST(TouchGate, WhileClosedTouchesAndTheBackKeyAreDropped) {
    // The video-ad button (700.43, 958.25) closes the gate for 0.8 s; the back key and a card
    // touched meanwhile do nothing; after it the back key works again.
    GameRun run = runQuorvel("gate", {"--start", "level_screen"},
                             std::string("wait 0.2\ntap 700 958\nkey back\n") + kTapDressCard +
                                 "wait 1.5\ndump closed.json\nkey back\nframes 1\ndump open.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.json("closed.json").at("scene").get<std::string>(), "level_screen");
    EXPECT_EQ(run.json("open.json").at("scene").get<std::string>(), "HelloWorld");
    std::vector<std::string> events = run.traceEvents();
    int off = indexOf(events, "input off");
    ASSERT_GE(off, 0);
    EXPECT_GT(std::find(events.begin() + off, events.end(), "input on") - events.begin(), off);
    EXPECT_EQ(std::count(events.begin(), events.end(), "effect play level_viewtap.mp3"), 0);
}

// A node's box in its parent's space, from a dump taken at the start of a scene.
struct Box {
    double x0, y0, x1, y1;
};
Box boxOf(const std::string& startClass, const std::string& node) {
    GameRun run = runQuorvel("box-" + startClass + "-" + node, {"--start", startClass}, "dump d.json\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Json dump = run.json("d.json");
    const Json* n = findNode(dump["root"], node);
    EXPECT_NE(n, nullptr) << node;
    if (!n) return {};
    const Json& b = (*n)["bbox"];
    return {b.at(0).get<double>(), b.at(1).get<double>(), b.at(0).get<double>() + b.at(2).get<double>(),
            b.at(1).get<double>() + b.at(3).get<double>()};
}

std::string sceneAfterTap(const std::string& name, const std::string& startClass, double x, double y) {
    GameRun run = runQuorvel(name, {"--start", startClass},
                             "tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1\ndump d.json\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.json("d.json").at("scene").get<std::string>();
}

TEST(TallScreen, TheMainMenuTestsTouches30HigherAndWhereThePlayButtonIsDrawn) {
    Box play = boxOf("HelloWorld", "play_button");
    ASSERT_GT(play.y1 - play.y0, 40) << "the play button has no picture";
    double x = (play.x0 + play.x1) / 2;
    // (The box is the button's own, before the layer's squash, which draws it higher.) 20 below
    // the box is tested 10 inside it; 15 below its top is on the drawn button; 60 above its top
    // is above the drawn button too.
    EXPECT_EQ(sceneAfterTap("menu-below", "HelloWorld", x, play.y0 - 20), "level_screen");
    EXPECT_EQ(sceneAfterTap("menu-top", "HelloWorld", x, play.y1 - 15), "level_screen");
    EXPECT_EQ(sceneAfterTap("menu-above", "HelloWorld", x, play.y1 + 60), "HelloWorld");
}

TEST(TallScreen, TheDressUpTestsTouchesFromY512Up44Higher) {
    Box finish = boxOf("Dressup_playarea", "finish_button");
    ASSERT_GT(finish.y1 - finish.y0, 20) << "the finish button has no picture";
    ASSERT_GT(finish.y0 - 44, 512);
    double x = (finish.x0 + finish.x1) / 2;
    EXPECT_EQ(sceneAfterTap("dress-below", "Dressup_playarea", x, finish.y0 - 38), "photo_view_playarea");
    EXPECT_EQ(sceneAfterTap("dress-top", "Dressup_playarea", x, finish.y1 - 6), "Dressup_playarea");
}

TEST(TallScreen, TheDressUpTestsTouchesBelowY512AsTheyLand) {
    // A category button whose box reaches below y 512: a touch at its top edge there opens it
    // (once the buttons have slid in from x -1500: what waits off the screen takes no touch).
    GameRun start = runQuorvel("dress-categories", {"--start", "Dressup_playarea"}, "wait 1\ndump d.json\n");
    ASSERT_EQ(start.exitCode, 0) << start.err;
    Json d = start.json("d.json");
    const Json& layer = d["root"]["children"][0];
    std::string category;
    double x = 0, y = 0;
    for (const Json& n : layer["children"]) {
        const std::string& name = n.at("name").get<std::string>();
        auto cut = name.rfind("_button");
        if (cut == std::string::npos || cut + 7 != name.size()) continue;
        std::string c = name.substr(0, cut);
        if (!d["state"].contains(c + "_panel_open")) continue;
        const Json& b = n["bbox"];
        double top = b.at(1).get<double>() + b.at(3).get<double>();
        if (b.at(3).get<double>() > 10 && b.at(1).get<double>() < 500 && top > 470) {
            category = c;
            x = b.at(0).get<double>() + b.at(2).get<double>() / 2;
            y = std::min(top - 2, 511.0);
            break;
        }
    }
    ASSERT_FALSE(category.empty()) << "no category button near y 500";
    GameRun run = runQuorvel("dress-low", {"--start", "Dressup_playarea"},
                             "wait 1\ntap " + std::to_string(x) + " " + std::to_string(y) + "\ndump d.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.json("d.json")["state"].at(category + "_panel_open").get<double>(), 1) << category << " at y " << y;
}

// ---- services and the saved photo at the end of a run ---------------------------------------

// The demo tour (every scene, a photo, the share popup) with its screenshots kept in the run's
// folder.
std::string demoTour() {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/scripts/demo.script");
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    for (std::size_t at; (at = s.find("build/screenshots/")) != std::string::npos;) s.erase(at, 18);
    return s;
}

// The back key on the main menu asks inside the game: Escape answers no and the menu goes on,
// Enter answers yes and the game ends at once, before the rest of the script.
TEST(ExitQuestion, TheMainMenuAsksInsideTheGame) {
    GameRun run = runQuorvel("exit-question", {},
                             "wait 1.5\nkey back\nframes 1\ndump asked.json\nscreenshot asked.png\nkey back\n"
                             "frames 1\ndump stayed.json\nkey back\nframes 1\nkey enter\nframes 1\n"
                             "dump never.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json asked = run.json("asked.json");
    EXPECT_EQ(asked.at("scene").get<std::string>(), "HelloWorld");
    EXPECT_NE(findNode(asked.at("root"), "exit_question"), nullptr);
    // drawn as the game's own popup: its panel and its two buttons are the game's pictures
    for (auto [node, picture] :
         {std::pair{"exit_question_panel", "Exit_Popup.png"}, std::pair{"exit_question_yes", "Exit_Yes_Button.png"},
          std::pair{"exit_question_no", "Exit_No_Button.png"}}) {
        const Json* n = findNode(asked.at("root"), node);
        ASSERT_NE(n, nullptr) << node;
        EXPECT_EQ(n->at("picture").get<std::string>(), picture) << node;
    }
    const Json stayed = run.json("stayed.json");
    EXPECT_EQ(stayed.at("scene").get<std::string>(), "HelloWorld");
    EXPECT_EQ(findNode(stayed.at("root"), "exit_question"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(run.dir + "/never.json")) << "the yes did not end the game";
    EXPECT_TRUE(std::filesystem::exists(run.dir + "/asked.png"));
}

TEST(Services, WithEveryServiceMissingTheGamePlaysTheSame) {
    std::string tour = demoTour();
    ASSERT_NE(tour.find("photo"), std::string::npos) << "no demo script";
    GameRun desktop = runQuorvel("services-desktop", {"--services", "desktop"}, tour + "dump end.json\n");
    GameRun none = runQuorvel("services-none", {"--services", "none"}, tour + "dump end.json\n");
    ASSERT_EQ(desktop.exitCode, 0) << desktop.err;
    ASSERT_EQ(none.exitCode, 0) << none.err;

    // The same events at the same times, but every lookup missing; the photo in each run's folder.
    auto normalised = [](const GameRun& run, bool missing) {
        std::vector<std::string> lines;
        for (std::string l : run.traceLines()) {
            auto at = l.find(run.dir);
            if (at != std::string::npos) l.replace(at, run.dir.size(), "DIR");
            if (missing && l.find(" bridge ") != std::string::npos && l.size() > 6 &&
                l.compare(l.size() - 6, 6, " found") == 0)
                l.replace(l.size() - 6, 6, " missing");
            lines.push_back(l);
        }
        return lines;
    };
    std::vector<std::string> expected = normalised(desktop, true);
    EXPECT_EQ(normalised(none, false), expected);
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const std::string& l) {
        return contains(l, " bridge showChartboost_FULLAD ()V missing");
    }));
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const std::string& l) {
        return contains(l, " photo DIR/save/Image_Save.png 768x1024");
    }));
    // The game's debug log is the same line for line: the desktop part's notes are not in it.
    EXPECT_EQ(none.log, desktop.log);
    EXPECT_TRUE(contains(none.log, "CHARTBOOST FULLAD CALLED\n"));
    EXPECT_EQ(none.file("end.json"), desktop.file("end.json"));
    EXPECT_EQ(none.file("save/Image_Save.png"), desktop.file("save/Image_Save.png"));
}

TEST(SavedPhoto, APhotoAskedForJustBeforeTheEndIsWrittenWhole) {
    // The camera button (85, 750) takes the photo in the frame after the touch's began; the run
    // ends right after that frame, long before a 768 x 1024 PNG is encoded.
    GameRun run =
        runQuorvel("photo-at-quit", {"--start", "photo_view_playarea"}, "wait 0.2\ndown 85 750\nframes 1\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string bytes = run.file("save/Image_Save.png");
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(pf::png::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), rgba, w, h, error))
        << error << " (" << bytes.size() << " bytes)";
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 1024);
    std::vector<std::string> events = run.traceEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "photo " + run.dir + "/save/Image_Save.png 768x1024"), 1);
    for (const auto& e : fs::directory_iterator(fs::path(run.dir) / "save"))
        EXPECT_EQ(e.path().filename(), "Image_Save.png") << "a temporary file was left behind";
}

}  // namespace
