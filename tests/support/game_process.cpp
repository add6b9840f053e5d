/*
 * Runs the game binary through the shell in an emptied temp folder and gathers what it leaves into
 * a GameRun. playScript builds its arguments with headlessArgs and hands them to runGame, which
 * waits for the process and then reads its output, log and trace into strings. The line accessors
 * split those strings, while file and json read the folder when called, so a later run in the same
 * folder changes what they find.
 */
#include "tests/support/game_process.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Inside single quotes the shell interprets nothing. A quote in the text closes the string, adds
// an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
// A file that cannot be opened gives an empty string, so a run without a log simply has an empty
// one.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}
}  // namespace

std::string GameRun::file(const std::string& name) const { return readFile(fs::path(dir) / name); }

Json GameRun::json(const std::string& name) const {
    const fs::path path = fs::path(dir) / name;
    // Checked first because readFile would turn a missing file into empty text, and the error
    // would then speak of parsing instead of the path.
    if (!fs::exists(path)) throw std::runtime_error("no file " + path.string());
    return Json::parse(readFile(path));
}

Json GameRun::json(const std::string& name, std::string& errors) const {
    try {
        return json(name);
    } catch (const std::exception& e) {
        // Appended, so one string can gather the failures of several files.
        errors += std::string(e.what()) + "\n";
        return Json::parse("{}");
    }
}

std::vector<std::string> GameRun::logLines() const { return splitLines(log); }

std::vector<std::string> GameRun::traceLines() const { return splitLines(trace); }

std::vector<std::string> GameRun::traceEvents() const {
    std::vector<std::string> events;
    for (const std::string& l : traceLines()) {
        auto sp = l.find(' ');
        events.push_back(sp == std::string::npos ? l : l.substr(sp + 1));
    }
    return events;
}

GameRun runGame(const GameLaunch& launch) {
    GameRun run;
    fs::path dir = fs::temp_directory_path() / launch.folder;
    // Files left by an earlier run would otherwise be read back as this run's results.
    fs::remove_all(dir);
    fs::create_directories(dir);
    run.dir = dir.string();
    // The cd makes relative names such as log.txt land in the run folder; a relative binary path
    // would be looked up from there too.
    std::string command = "cd " + quote(run.dir) + " && " + quote(launch.binary);
    if (!launch.scriptText.empty()) {
        // The temporary stream closes at the end of the statement, so the script is on disk before
        // the game starts.
        std::ofstream(dir / "run.script") << launch.scriptText;
        command += " --script run.script";
    }
    for (const std::string& a : launch.args) command += " " + quote(a);
    command += " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    // Signal 11, for example, gives 139, the same number a shell reports for a command ended by
    // that signal.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(dir / "out.txt");
    run.err = readFile(dir / "err.txt");
    run.log = readFile(dir / "log.txt");
    run.trace = readFile(dir / "trace.txt");
    return run;
}

std::vector<std::string> headlessArgs(const std::string& assets, const std::string& saveDir, int seed) {
    return {"--headless",         "--assets", assets,    "--save-dir", saveDir,    "--seed",
            std::to_string(seed), "--log",    "log.txt", "--trace",    "trace.txt"};
}

// The result points into the tree passed in, so it is valid only while that tree lives unchanged.
const Json* findNode(const Json& node, const std::string& name) {
    if (!node.is_object()) return nullptr;
    if (node.contains("name") && node.at("name") == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (const Json& c : node.at("children"))
        if (const Json* hit = findNode(c, name)) return hit;
    return nullptr;
}

bool readScriptTestArgs(int argc, char** argv, ScriptTestArgs& out) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s QUORVEL_BINARY ASSETS_DIR SCRIPT\n", argv[0]);
        return false;
    }
    // Absolute, because runGame changes folder before the game sees these paths.
    out.binary = fs::absolute(argv[1]).string();
    out.assets = fs::absolute(argv[2]).string();
    out.script = fs::absolute(argv[3]).string();
    return true;
}

GameRun playScript(const ScriptTestArgs& test, const std::string& folder, const std::string& startClass,
                   const std::string& saveDir, int seed) {
    std::vector<std::string> args = headlessArgs(test.assets, saveDir, seed);
    args.insert(args.end(), {"--start", startClass, "--script", test.script});
    // The script is already in the arguments, so the script text stays empty and no run.script is
    // written.
    return runGame({test.binary, folder, args, ""});
}

std::string scriptOutput(const ScriptTestArgs& test, const std::string& name) {
    // The stem drops folder and extension: scenes/spa.script with shot.png gives
    // build/spa/shot.png.
    return (fs::path("build") / fs::path(test.script).stem() / name).string();
}
