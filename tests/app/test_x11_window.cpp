// The game in a real window under a real X server (Xvfb), with no window manager and with
// openbox: F11 into full screen and out again, and the window unmapped and mapped again (what
// minimising and restoring do). After each, the picture that the X server shows in the window is
// the whole scene fitted to the window's real size, and a click where a button is drawn reaches
// it. The mouse and the keys come through the X server (xdotool), as a player's do.
//
// Skipped when Xvfb or xdotool (or, for its case, openbox) is not installed, or when the window
// manager cannot be brought up; with CI set in the environment each of these is a failure
// instead, so that CI never loses the test silently.
#include <gtest/gtest.h>

#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_delegate.h"
#include "pf/director.h"
#include "tests/app/game_run_helper.h"

#ifdef QUORVEL_TEST_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A program of ours in the background, ended (by its own id) when the test is done.
struct Background {
    pid_t pid = -1;
    // `fd3`: a file that the program's descriptor 3 writes into (empty: none).
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& output,
               const std::string& fd3 = "") {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<std::string> envStrings;
        for (char** e = environ; *e; ++e) {
            const std::string s = *e;
            if (s.rfind("DISPLAY=", 0) != 0) envStrings.push_back(s);
        }
        envStrings.insert(envStrings.end(), env.begin(), env.end());
        std::vector<char*> envp;
        for (const std::string& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (!fd3.empty())
            posix_spawn_file_actions_addopen(&actions, 3, fd3.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool ok = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (!ok) pid = -1;
        return ok;
    }
    // Whether it still runs (one that has ended is reaped, and its id forgotten).
    bool running() {
        if (pid <= 0) return false;
        if (waitpid(pid, nullptr, WNOHANG) == 0) return true;
        pid = -1;
        return false;
    }
    void stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    ~Background() { stop(); }
};

// A case that cannot run: skipped, or failed when CI is set.
bool onCi() {
    const char* ci = std::getenv("CI");
    return ci && *ci;
}
#define SKIP_OR_FAIL(why)                                             \
    do {                                                              \
        if (onCi()) {                                                 \
            FAIL() << why << " (a skip is a failure when CI is set)"; \
        } else {                                                      \
            GTEST_SKIP() << why;                                      \
        }                                                             \
    } while (0)

// Polls `done` until it holds or `seconds` pass.
bool within(double seconds, const std::function<bool()>& done) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // top row first
};

bool readPng(const std::string& file, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

// Where the game draws a design-space point (y up) in a window of w x h pixels: the 768 x 1024
// area kept 3:4 and centred, as the launch sets the view.
pf::Vec2 drawnAt(float x, float y, int w, int h) {
    pf::View view("quorvel");
    view.setDesignResolutionSize(768, 1024);
    view.setBleed(AppDelegate::kBleedX, AppDelegate::kBleedY);
    return view.fit(w, h).toWindow({x, y});
}

// The mean colour of a square around a design-space point (y up) of a picture of any size that
// shows the game.
void meanAt(const Picture& p, float x, float y, double rgb[3]) {
    rgb[0] = rgb[1] = rgb[2] = 0;
    int n = 0;
    const pf::Vec2 c = drawnAt(x, y, p.width, p.height);
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
    const int half = std::max(2, p.width / 100);
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const int px = std::clamp(cx + dx, 0, p.width - 1), py = std::clamp(cy + dy, 0, p.height - 1);
            for (int c = 0; c < 3; ++c) rgb[c] += p.rgba[(static_cast<size_t>(py) * p.width + px) * 4 + c];
            ++n;
        }
    for (int c = 0; c < 3; ++c) rgb[c] /= n;
}

// How many of a grid of points look alike in the two pictures (within `tolerance` a channel).
int alike(const Picture& a, const Picture& b, int& points, double tolerance = 24) {
    int same = 0;
    points = 0;
    for (float y = 64; y < 1000; y += 96)
        for (float x = 48; x < 760; x += 96) {
            double ca[3], cb[3];
            meanAt(a, x, y, ca);
            meanAt(b, x, y, cb);
            ++points;
            same += std::fabs(ca[0] - cb[0]) < tolerance && std::fabs(ca[1] - cb[1]) < tolerance &&
                    std::fabs(ca[2] - cb[2]) < tolerance;
        }
    return same;
}

// Where a node of a headless dump is drawn: the centre of its "world" box, in design space.
bool drawnCentre(const GameRun& r, const std::string& dump, const std::string& node, float& x, float& y) {
    std::string errors;
    const Json d = r.json(dump, errors);
    if (!errors.empty() || !d.contains("root")) return false;
    const Json* n = findNode(d.at("root"), node);
    if (!n || !n->contains("world")) return false;
    const Json& w = n->at("world");
    x = static_cast<float>(w.at(0).get<double>() + w.at(2).get<double>() / 2);
    y = static_cast<float>(w.at(1).get<double>() + w.at(3).get<double>() / 2);
    return true;
}

class X11Window : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::string manager = GetParam();
        if (!installed("Xvfb") || !installed("xdotool")) SKIP_OR_FAIL("Xvfb or xdotool is not installed");
        if (manager != "none" && !installed(manager)) SKIP_OR_FAIL(manager << " is not installed");
#ifndef QUORVEL_TEST_X11
        SKIP_OR_FAIL("built without the X11 headers");
#endif
        // A folder of this case's own: the cases may run side by side.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
        dir = (fs::temp_directory_path() / ("quorvel-x11-" + name)).string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The server picks a display number nobody uses and writes it once it takes clients (a
        // window manager started before that cannot open the display and ends at once).
        ASSERT_TRUE(server.start({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
                                 dir + "/xvfb.txt", dir + "/display.txt"));
        ASSERT_TRUE(within(30, [&] {
            const std::string n = slurp(dir + "/display.txt");
            if (n.empty() || n.back() != '\n') return false;
            display = ":" + n.substr(0, n.size() - 1);
            return true;
        })) << slurp(dir + "/xvfb.txt");
        env = "DISPLAY=" + display + " ";
        if (manager != "none") {
            // On a loaded machine it may take a while, or end early: it is given three starts of
            // a minute each before the case gives up.
            auto managerUp = [&] {
                return run(env + "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
                       std::string::npos;
            };
            bool up = false;
            for (int attempt = 0; attempt < 3 && !up; ++attempt) {
                ASSERT_TRUE(wm.start({manager}, {"DISPLAY=" + display}, dir + "/wm.txt"));
                up = within(60, [&] { return managerUp() || !wm.running(); }) && managerUp();
                if (!up) wm.stop();
            }
            if (!up) SKIP_OR_FAIL(manager << " did not come up: " << slurp(dir + "/wm.txt"));
        }
    }

    // The reference pictures and where the buttons are drawn, from the game itself, headless.
    void references() {
        const std::string manager = GetParam();
        GameRun menu = runQuorvel(fs::path(dir).filename().string() + "-menu", {},
                                  "wait 0.5\nscreenshot menu.png\ndump menu.json\n");
        GameRun levels = runQuorvel(fs::path(dir).filename().string() + "-levels", {"--start", "level_screen"},
                                    "wait 0.5\nscreenshot levels.png\ndump levels.json\n");
        ASSERT_TRUE(readPng(menu.dir + "/menu.png", menuPicture));
        ASSERT_TRUE(readPng(levels.dir + "/levels.png", levelsPicture));
        ASSERT_TRUE(drawnCentre(menu, "menu.json", "play_button", play[0], play[1]));
        ASSERT_TRUE(drawnCentre(levels, "levels.json", "spa_card", spa[0], spa[1]));
    }

    void startGame() {
        ASSERT_TRUE(game.start({QUORVEL_BINARY, "--assets", QUORVEL_APP_ASSETS, "--window", "690x921", "--seed", "1",
                                "--save-dir", dir + "/save", "--log", dir + "/log.txt", "--trace", dir + "/trace.txt"},
                               {"DISPLAY=" + display}, dir + "/game.txt"));
        ASSERT_TRUE(within(20, [&] {
            window = run(env + "xdotool search --onlyvisible --name '^quorvel$' 2>/dev/null");
            return !window.empty();
        })) << slurp(dir + "/game.txt");
        window = window.substr(0, window.find('\n'));
        ASSERT_TRUE(within(20, [&] { return traced("scene HelloWorld"); }));
    }

    bool traced(const std::string& event) const {
        return slurp(dir + "/trace.txt").find(" " + event + "\n") != std::string::npos;
    }

#ifdef QUORVEL_TEST_X11
    // The window's place and size as the X server has it, and what it shows there.
    bool geometry(int& x, int& y, int& w, int& h) const {
        Display* d = XOpenDisplay(display.c_str());
        if (!d) return false;
        const ::Window id = static_cast<::Window>(std::stoul(window));
        XWindowAttributes a;
        ::Window child;
        bool ok = XGetWindowAttributes(d, id, &a) && a.map_state == IsViewable &&
                  XTranslateCoordinates(d, id, DefaultRootWindow(d), 0, 0, &x, &y, &child);
        w = a.width;
        h = a.height;
        XCloseDisplay(d);
        return ok;
    }
    bool shown(Picture& out) const {
        int x, y, w, h;
        if (!geometry(x, y, w, h)) return false;
        Display* d = XOpenDisplay(display.c_str());
        if (!d) return false;
        XImage* image = XGetImage(d, static_cast<::Window>(std::stoul(window)), 0, 0, w, h, AllPlanes, ZPixmap);
        bool ok = image != nullptr;
        if (ok) {
            out.width = w;
            out.height = h;
            out.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
            for (int py = 0; py < h; ++py)
                for (int px = 0; px < w; ++px) {
                    const unsigned long v = XGetPixel(image, px, py);
                    unsigned char* o = &out.rgba[(static_cast<size_t>(py) * w + px) * 4];
                    o[0] = static_cast<unsigned char>((v & image->red_mask) >> 16);
                    o[1] = static_cast<unsigned char>((v & image->green_mask) >> 8);
                    o[2] = static_cast<unsigned char>(v & image->blue_mask);
                }
            XDestroyImage(image);
        }
        XCloseDisplay(d);
        return ok;
    }
#else
    bool geometry(int&, int&, int&, int&) const { return false; }
    bool shown(Picture&) const { return false; }
#endif

    bool sized(int w, int h) const {
        int x, y, gw, gh;
        return geometry(x, y, gw, gh) && gw == w && gh == h;
    }
    // The window shows the whole scene of `reference`, fitted to its size (most of a grid of
    // points alike; a picture zoomed to a corner has few).
    bool showsWhole(const Picture& reference, std::string& why) const {
        Picture now;
        if (!shown(now)) return (why = "no picture of the window"), false;
        int points = 0;
        const int same = alike(reference, now, points);
        why = std::to_string(same) + " of " + std::to_string(points) + " points alike at " + std::to_string(now.width) +
              "x" + std::to_string(now.height);
        return same * 10 >= points * 8;
    }
    void key(const std::string& name) {
        if (std::string(GetParam()) != "none")
            run(env + "xdotool windowactivate --sync " + window + " 2>/dev/null");
        else
            run(env + "xdotool windowfocus --sync " + window + " 2>/dev/null");
        run(env + "xdotool key " + name);
    }
    // A click with a small move between press and release, where the design point is drawn.
    void click(float x, float y) {
        int wx, wy, w, h;
        ASSERT_TRUE(geometry(wx, wy, w, h));
        const pf::Vec2 at = drawnAt(x, y, w, h);
        const int px = wx + static_cast<int>(at.x), py = wy + static_cast<int>(at.y);
        run(env + "xdotool mousemove " + std::to_string(px) + " " + std::to_string(py) +
            " mousedown 1 sleep 0.05 "
            "mousemove " +
            std::to_string(px + 2) + " " + std::to_string(py + 1) + " sleep 0.05 mouseup 1");
    }

    std::string dir, display, env, window;
    Background server, wm, game;
    Picture menuPicture, levelsPicture;
    float play[2] = {}, spa[2] = {};
};

TEST_P(X11Window, FullScreenAndBackAndUnmappedAndMappedAgainTheWindowShowsAndTakesTheWholeScene) {
    references();
    if (HasFatalFailure()) return;
    startGame();
    if (HasFatalFailure()) return;
    std::string why;
    ASSERT_TRUE(within(10, [&] { return sized(690, 921); }));
    EXPECT_TRUE(within(10, [&] { return showsWhole(menuPicture, why); })) << "at the start: " << why;

    key("F11");
    ASSERT_TRUE(within(10, [&] { return sized(1280, 1024); })) << "F11 did not make the window full screen";
    EXPECT_TRUE(within(10, [&] { return showsWhole(menuPicture, why); })) << "in full screen: " << why;
    click(play[0], play[1]);
    EXPECT_TRUE(within(10, [&] { return traced("scene level_screen"); })) << "the play button missed in full screen";

    key("F11");
    ASSERT_TRUE(within(10, [&] { return sized(690, 921); })) << "the second F11 did not bring the window back";
    run(env + "xdotool windowunmap --sync " + window);
    run(env + "xdotool windowmap --sync " + window);
    ASSERT_TRUE(within(10, [&] { return sized(690, 921); })) << "the window did not come back";
    EXPECT_TRUE(within(10, [&] { return showsWhole(levelsPicture, why); })) << "mapped again: " << why;
    click(spa[0], spa[1]);
    EXPECT_TRUE(within(10, [&] { return traced("scene spa_screen_playarea"); })) << "the spa card missed";
    EXPECT_TRUE(game.running()) << slurp(dir + "/game.txt");
}

// The window wears the game's icon, and the start logs no failure to read it.
TEST_P(X11Window, TheWindowWearsItsIconAndTheStartLogsNoFailure) {
    startGame();
    if (HasFatalFailure()) return;
    const std::string icon = run(env + "xprop -id " + window + " _NET_WM_ICON 2>&1 | head -c 200");
    EXPECT_NE(icon.find("_NET_WM_ICON(CARDINAL)"), std::string::npos) << icon;
    EXPECT_EQ(slurp(dir + "/log.txt").find("icon.png refused"), std::string::npos) << slurp(dir + "/log.txt");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, X11Window, ::testing::Values("none", "openbox"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
