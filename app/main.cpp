// quorvel: the game on the desktop, in a window or headless (quorvel --help).
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/automation/game_run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argc > 0) exe = std::filesystem::absolute(argv[0], ec);
    return runGame(args, exe.parent_path().string());
}
