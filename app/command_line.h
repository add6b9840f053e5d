// The game's command line (quorvel --help lists it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The largest side of a headless run's window.
constexpr int kMaxHeadlessSide = 2048;

struct CommandLine {
    bool help = false;
    std::string assets;   // empty: assets/ beside the executable, then the installed data folder
    std::string saveDir;  // empty: $XDG_DATA_HOME/quorvel or ~/.local/share/quorvel
    bool headless = false;
    int windowWidth = 0, windowHeight = 0;  // 0: 3:4, as large as fits 90% of the screen height
    bool fullscreen = false;
    std::string script;
    bool fixedStep = false;  // also on with --headless or --script (see usesFixedStep)
    std::optional<uint64_t> seed;
    std::string logFile;
    std::string traceFile;
    std::string startClass;
    std::string services = "desktop";
    long monkeyEvents = 0;  // --monkey N: that many random events instead of a script (headless)

    bool monkey() const { return monkeyEvents > 0; }

    bool usesFixedStep() const { return fixedStep || headless || !script.empty() || monkey(); }
};

// Parses argv[1..]; false with a message naming the bad argument.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
// The --help text.
std::string usageText();

// Where the game looks for its assets when --assets is not given, in order.
std::vector<std::string> defaultAssetsDirs(const std::string& executableDir);
std::string defaultSaveDir();
