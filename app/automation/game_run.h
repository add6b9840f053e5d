// A whole run of the game from its command line: the launch, the frame loop (a real-time window,
// or a fixed 1/60 s step), the script, and a clean end. Returns the process's exit status:
// 0 at a normal end, 2 for a bad command line or script, 1 when the game cannot start.
#pragma once

#include <string>
#include <vector>

int runGame(const std::vector<std::string>& args, const std::string& executableDir);
