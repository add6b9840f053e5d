// Runs the built game headless in a fresh folder, with a script, and collects what it left.
#pragma once

#include <string>
#include <vector>

#include "tests/app/json_lite.h"

struct GameRun {
    int exitCode = -1;
    std::string out, err;  // stdout, stderr
    std::string dir;       // the folder it ran in (files of the script are relative to it)
    std::string log, trace;

    std::string file(const std::string& name) const;
    Json json(const std::string& name) const;
    // Trace lines without their time, and with it.
    std::vector<std::string> traceEvents() const;
    std::vector<std::string> traceLines() const;
};

// `args` come after the binary; --headless, --assets, --save-dir, --seed 1, --log and --trace
// are added unless `bare`. A non-empty `script` is written to run.script and passed.
GameRun runQuorvel(const std::string& name, const std::vector<std::string>& args, const std::string& script = "",
                   bool bare = false);

// The first node of a dump's tree with that name (depth first), or null.
const Json* findNode(const Json& node, const std::string& name);
