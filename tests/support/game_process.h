// Runs the built game as its own process, headless, in a fresh folder, and collects what it left
// there: exit code, stdout and stderr, the log, the trace and any file the script wrote. For the
// tests that check the real binary end to end; it needs nothing of the game in-process.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What the game writes as JSON (the dump), read with its keys in the order written.
using Json = nlohmann::ordered_json;

struct GameRun {
    int exitCode = -1;     // the game's exit code, or 128 + the signal that ended it
    std::string out, err;  // stdout, stderr
    std::string dir;       // the folder it ran in (files of the script are relative to it)
    std::string log, trace;

    std::string file(const std::string& name) const;
    // A file of the run folder read as JSON; throws std::exception when it is missing or broken.
    Json json(const std::string& name) const;
    // The same for a test's setup: an empty object, with the reason added to `errors` as a line,
    // when the file is missing or broken.
    Json json(const std::string& name, std::string& errors) const;
    std::vector<std::string> logLines() const;
    // Trace lines without their time, and with it.
    std::vector<std::string> traceEvents() const;
    std::vector<std::string> traceLines() const;
};

// What to run: `binary` in a fresh folder <temp>/<folder> (removed first) with `args` after it.
// A non-empty `scriptText` is written to run.script there and passed as "--script run.script"
// ahead of `args`. stdout and stderr go to out.txt and err.txt; log.txt and trace.txt are read
// back whether or not `args` asked for them.
struct GameLaunch {
    std::string binary;
    std::string folder;
    std::vector<std::string> args;
    std::string scriptText;
};
GameRun runGame(const GameLaunch& launch);

// The arguments of a deterministic headless run: --headless --assets ASSETS --save-dir SAVE
// --seed SEED --log log.txt --trace trace.txt (log and trace land in the run folder).
std::vector<std::string> headlessArgs(const std::string& assets, const std::string& saveDir, int seed);

// The first node of a dump's tree with that name (depth first, as the dump lists them), or null.
const Json* findNode(const Json& node, const std::string& name);

// The command line of a test program that plays one script with the built game:
//   PROGRAM [gtest options] QUORVEL_BINARY ASSETS_DIR SCRIPT
// made absolute. Call after ::testing::InitGoogleTest took its own options; false (with the usage
// line on stderr) when one is missing.
struct ScriptTestArgs {
    std::string binary, assets, script;
};
bool readScriptTestArgs(int argc, char** argv, ScriptTestArgs& out);
// Where a scene script saves the screenshot or dump NAME: build/<the script's own name>/NAME of
// the folder it runs in, so a script played from the top of the tree leaves nothing beside it.
std::string scriptOutput(const ScriptTestArgs& test, const std::string& name);
// Plays that script headless from the scene class `startClass` in <temp>/<folder>, with
// headlessArgs(assets, saveDir, seed).
GameRun playScript(const ScriptTestArgs& test, const std::string& folder, const std::string& startClass,
                   const std::string& saveDir, int seed);
