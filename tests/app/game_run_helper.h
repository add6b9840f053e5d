// The app tests' way of running the built game: runGame with this build's binary and assets.
#pragma once

#include <string>
#include <vector>

#include "tests/support/game_process.h"

// `args` come after the binary; --headless, --assets, --save-dir save, --seed 1, --log and --trace
// are added unless `bare`. A non-empty `script` is written to run.script and passed.
GameRun runQuorvel(const std::string& name, const std::vector<std::string>& args, const std::string& script = "",
                   bool bare = false);
