/*
 * Turns the program's arguments into a CommandLine, writes the help text and works out the default
 * folders. parseCommandLine walks the arguments once: each option stores its value or sets a flag,
 * and the first bad one ends the parse with a message. Rules that join several options are tested
 * after the walk, so they do not depend on the order given. A folder, window size or seed that was
 * not given is left unset for the caller, which asks defaultAssetsDirs and defaultSaveDir for the
 * folders.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "scenes/scene_registry.h"

#ifndef QUORVEL_INSTALLED_ASSETS
// Must be a string literal, because usageText joins it to the literals beside it.
#define QUORVEL_INSTALLED_ASSETS "/usr/local/share/quorvel/assets"
#endif

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kWebServices = true;  // the page's own services (--services web)
#else
constexpr bool kWebServices = false;
#endif

// Splits at the first 'x', so "768x1024x2" fails on its second part, "1024x2". Six digits at most
// keep atoi within an int before the range test. w and h may be changed even when this fails.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
    auto number = [](const std::string& t, int& out) {
        if (t.empty() || t.size() > 6) return false;
        for (char c : t)
            if (c < '0' || c > '9') return false;
        out = std::atoi(t.c_str());
        return out >= 1 && out <= 16384;
    };
    return number(s.substr(0, x), w) && number(s.substr(x + 1), h);
}

// Takes the full 64-bit range: 18446744073709551615 passes, and the next number up, also 20 digits
// long, is caught by ERANGE. The digit test is needed because strtoull accepts "-1" and wraps it
// to the largest value.
bool parseSeed(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    out = v;
    return true;
}

}  // namespace

std::string usageText() {
    std::string classes;
    for (const SceneClass& c : sceneClasses()) classes += std::string(classes.empty() ? "" : ", ") + c.name;
    // The options are listed by hand, so one added to parseCommandLine must be added here too. The
    // scene classes come from the registry and need no change.
    return "usage: quorvel [options]\n"
           "\n"
           "  --help               this list\n"
           "  --assets DIR         the game's pictures, sounds, particles and font (default: assets/\n"
           "                       beside the executable, then " QUORVEL_INSTALLED_ASSETS
           ")\n"
           "  --save-dir DIR       where the photo Image_Save.png is written (default:\n"
           "                       $XDG_DATA_HOME/quorvel or ~/.local/share/quorvel)\n"
           "  --headless           no window and no sound device (SDL's offscreen video and dummy\n"
           "                       audio drivers), a 768 x 1024 view\n"
           "  --window WxH         window size in pixels (default 3:4, as large as fits 90% of the\n"
           "                       screen height)\n"
           "  --fullscreen         start in full screen (F11 toggles)\n"
           "  --script FILE        play a script of commands (see README.md), then end\n"
           "  --fixed-step         every frame advances the game clock by exactly 1/60 s (on by\n"
           "                       default with --headless or --script)\n"
           "  --seed N             seed of the game's random draws (default: random)\n"
           "  --log FILE           the game's debug lines go to FILE instead of stderr\n"
           "  --trace FILE         one line per event (TIME EVENT) into FILE\n"
           "  --start CLASS        after the launch, replace the main menu by a scene of CLASS:\n"
           "                       " +
           classes +
           "\n"
           "  --services KIND      the app's Java part: desktop (default), none or jni\n"
           "  --monkey N           play N seeded random events headless (with --seed and --start),\n"
           "                       then print what they did; fails if the game logged a problem\n"
           "                       or input stayed off for more than 5 s\n"
           "\n"
           "Exit status: 0 at a normal end, 2 for a bad command line or script, 1 when the game\n"
           "cannot start or the monkey found a problem, 3 when a signal (SIGTERM, SIGINT, SIGHUP)\n"
           "ended a script or monkey run before its end.\n";
}

bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Cuts at the first '=' only: "--log=a=b" gives the option "--log" and the value "a=b".
        // inlineValue is kept apart from the value, since "--help=" has an empty one and must
        // still be refused.
        if (arg.rfind("--", 0) == 0) {
            auto eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                inlineValue = true;
            }
        }
        // Takes the text after '=' or else the next argument, whatever it looks like: "--log
        // --headless" names a file "--headless". Moving i on keeps the loop from reading the value
        // as an option.
        auto takeValue = [&](std::string& dest) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    error = arg + " needs a value";
                    return false;
                }
                value = args[++i];
            }
            // An empty value is refused because an empty string in CommandLine stands for an
            // option that was not given.
            if (value.empty()) {
                error = arg + " needs a value";
                return false;
            }
            dest = value;
            return true;
        };
        auto noValue = [&]() {
            if (inlineValue) {
                error = arg + " takes no value";
                return false;
            }
            return true;
        };

        if (arg == "--help" || arg == "-h") {
            if (!noValue()) return false;
            // The parse goes on, so a bad option after --help is still an error.
            out.help = true;
        } else if (arg == "--assets") {
            if (!takeValue(out.assets)) return false;
        } else if (arg == "--save-dir") {
            if (!takeValue(out.saveDir)) return false;
        } else if (arg == "--headless") {
            if (!noValue()) return false;
            out.headless = true;
        } else if (arg == "--window") {
            std::string size;
            if (!takeValue(size)) return false;
            if (!parseSize(size, out.windowWidth, out.windowHeight)) {
                error = "--window wants WxH (for example 768x1024), not '" + size + "'";
                return false;
            }
        } else if (arg == "--fullscreen") {
            if (!noValue()) return false;
            out.fullscreen = true;
        } else if (arg == "--script") {
            if (!takeValue(out.script)) return false;
        } else if (arg == "--fixed-step") {
            if (!noValue()) return false;
            out.fixedStep = true;
        } else if (arg == "--seed") {
            std::string s;
            if (!takeValue(s)) return false;
            uint64_t seed = 0;
            if (!parseSeed(s, seed)) {
                error = "--seed wants a whole number from 0 to 18446744073709551615, not '" + s + "'";
                return false;
            }
            // Kept as an optional because 0 is a valid seed and must differ from none given.
            out.seed = seed;
        } else if (arg == "--log") {
            if (!takeValue(out.logFile)) return false;
        } else if (arg == "--trace") {
            if (!takeValue(out.traceFile)) return false;
        } else if (arg == "--start") {
            if (!takeValue(out.startClass)) return false;
            // Tested here so that an unknown class ends the run as a bad command line, before the
            // game is launched.
            if (!findSceneFactory(out.startClass)) {
                error = "--start: no scene class '" + out.startClass + "' (try --help)";
                return false;
            }
        } else if (arg == "--monkey") {
            std::string n;
            if (!takeValue(n)) return false;
            uint64_t v = 0;
            // parseSeed serves as the plain number reader. 0 is refused since monkeyEvents 0 means
            // no monkey, and the upper limit fits a 32-bit long.
            if (!parseSeed(n, v) || v < 1 || v > 1000000000ull) {
                error = "--monkey wants a number of events from 1 to 1000000000, not '" + n + "'";
                return false;
            }
            out.monkeyEvents = static_cast<long>(v);
            // Set as if --headless were given, so the window limit below holds for a monkey run
            // too.
            out.headless = true;
        } else if (arg == "--services") {
            if (!takeValue(out.services)) return false;
            if (out.services != "desktop" && out.services != "none" && out.services != "jni" &&
                !(kWebServices && out.services == "web")) {
                error = "--services wants desktop, none or jni, not '" + out.services + "'";
                return false;
            }
        } else {
            error = "unknown option '" + args[i] + "' (try --help)";
            return false;
        }
    }
    if (out.monkey() && !out.script.empty()) {
        error = "--monkey and --script cannot be used together";
        return false;
    }
    // Nothing is shown headless: its view is kept small (an off-screen frame of 16 MB at most).
    if (out.headless && (out.windowWidth > kMaxHeadlessSide || out.windowHeight > kMaxHeadlessSide)) {
        error = "--window with --headless is at most " + std::to_string(kMaxHeadlessSide) + "x" +
                std::to_string(kMaxHeadlessSide) + ", not " + std::to_string(out.windowWidth) + "x" +
                std::to_string(out.windowHeight);
        return false;
    }
    return true;
}

std::vector<std::string> defaultAssetsDirs(const std::string& executableDir) {
    std::vector<std::string> dirs;
    if (!executableDir.empty()) {
        std::filesystem::path exe(executableDir);
        // For an executable in /opt/q/bin the list is /opt/q/bin/assets,
        // /opt/q/share/quorvel/assets and then the configured folder.
        dirs.push_back((exe / "assets").string());
        // Installed under another prefix than the one configured: bin/ and share/ side by side.
        std::string moved = (exe.parent_path() / "share" / "quorvel" / "assets").lexically_normal().string();
        // With the default setting, an executable in /usr/local/bin gives the configured folder
        // itself, which is left out here so that it is not listed twice. The path is normalised
        // first so that the texts can be compared.
        if (moved != QUORVEL_INSTALLED_ASSETS) dirs.push_back(moved);
    }
    dirs.push_back(QUORVEL_INSTALLED_ASSETS);
    return dirs;
}

// A variable that is unset or not an absolute path is passed over for the next choice. With
// neither usable the folder is a relative one, which GameSession::start makes absolute from the
// current directory.
std::string defaultSaveDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "quorvel").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (std::filesystem::path(home) / ".local" / "share" / "quorvel").string();
    return "quorvel-data";
}
