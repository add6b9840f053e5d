/*
 * Gathers a test's arguments and script into one launch and runs it.
 */
#include "tests/app/game_run_helper.h"

GameRun runQuorvel(const std::string& name, const std::vector<std::string>& args, const std::string& script,
                   bool bare) {
    GameLaunch launch{QUORVEL_BINARY, "quorvel-app-" + name, {}, script};
    if (!bare) launch.args = headlessArgs(QUORVEL_APP_ASSETS, "save", 1);
    // The caller's arguments go last, so a test's own --assets follows the default one.
    launch.args.insert(launch.args.end(), args.begin(), args.end());
    return runGame(launch);
}
