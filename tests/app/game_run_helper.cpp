#include "tests/app/game_run_helper.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

std::string GameRun::file(const std::string& name) const { return readFile(fs::path(dir) / name); }

Json GameRun::json(const std::string& name) const { return Json::parse(file(name)); }

std::vector<std::string> GameRun::traceLines() const {
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::vector<std::string> GameRun::traceEvents() const {
    std::vector<std::string> events;
    for (const std::string& l : traceLines()) {
        auto sp = l.find(' ');
        events.push_back(sp == std::string::npos ? l : l.substr(sp + 1));
    }
    return events;
}

GameRun runQuorvel(const std::string& name, const std::vector<std::string>& args, const std::string& script,
                   bool bare) {
    GameRun run;
    fs::path dir = fs::temp_directory_path() / ("quorvel-app-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    run.dir = dir.string();
    std::string command = "cd " + quote(run.dir) + " && " + quote(QUORVEL_BINARY);
    if (!bare)
        command += " --headless --assets " + quote(QUORVEL_APP_ASSETS) + " --save-dir save --seed 1 --log log.txt"
                   " --trace trace.txt";
    if (!script.empty()) {
        std::ofstream(dir / "run.script") << script;
        command += " --script run.script";
    }
    for (const std::string& a : args) command += " " + quote(a);
    command += " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(dir / "out.txt");
    run.err = readFile(dir / "err.txt");
    run.log = readFile(dir / "log.txt");
    run.trace = readFile(dir / "trace.txt");
    return run;
}

const Json* findNode(const Json& node, const std::string& name) {
    if (node.has("name") && node["name"].s == name) return &node;
    if (!node.has("children")) return nullptr;
    for (const Json& c : node["children"].items)
        if (const Json* hit = findNode(c, name)) return hit;
    return nullptr;
}
