// The assets' scene-pictures.txt: the game's own run of a script (tour.script) headless, learning
// only from this run which pictures each scene asks for up to its start, which effects it plays
// and which scenes follow which, then writing what it learned. A scene the tour cannot reach (the
// description screen, whose button is off the screen) is learned from a run of its own started
// there (--start), its pictures and effects only: no play leads to it. The engine reads the file
// to load even a first visit ahead; the browser version packs its assets by scene from it.
//
//   record_scene_pictures ASSETS TOUR OUT SAVE_DIR
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_session.h"
#include "pf/pf.h"
#include "platform/backend/sdl/sdl_platform.h"
#include "platform/core/load_ahead.h"
#include "scenes/scene_registry.h"

namespace {

// SDL's offscreen driver; what the engine learns starts with this run.
class RecordingHost : public GameHost {
public:
    explicit RecordingHost(std::unique_ptr<pf::sdl::Platform> sdl) : sdl_(std::move(sdl)) {}
    void install() override {
        sdl_->install();
        pf::detail::LoadAhead::get().learnOnly();
    }
    void uninstall() override { sdl_->uninstall(); }
    bool headless() const override { return true; }

private:
    std::unique_ptr<pf::sdl::Platform> sdl_;
};

bool writeWhole(const std::string& path, const std::string& text) {
    std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "w");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (ok && std::rename(part.c_str(), path.c_str()) == 0) return true;
    std::remove(part.c_str());
    return false;
}

// One headless run of a script from the given arguments; what it learned, in the file's form.
int learn(std::vector<std::string> args, std::string& text) {
    int status = 0;
    std::unique_ptr<GameSession> run = GameSession::start(
        args, ".",
        [](const CommandLine&, std::string& error) -> std::unique_ptr<GameHost> {
            pf::sdl::Options options;
            options.headless = true;
            options.width = 768;
            options.height = 1024;
            options.context = pf::View::contextAttrs();
            std::unique_ptr<pf::sdl::Platform> sdl = pf::sdl::Platform::create(options, error);
            if (!sdl) return nullptr;
            return std::make_unique<RecordingHost>(std::move(sdl));
        },
        status);
    if (!run) return status ? status : 1;
    while (run->step()) {}
    // What was learned is read before the run's end lets it go.
    text = pf::detail::LoadAhead::get().record();
    return run->finish();
}

// The "scene NAME" block of a recording (its picture and effect lines), empty when it has none.
std::string sceneBlock(const std::string& text, const std::string& name) {
    const std::string head = "scene\t" + name + "\n";
    std::size_t at = text.find(head);
    if (at == std::string::npos || (at > 0 && text[at - 1] != '\n')) return "";
    std::size_t end = at + head.size();
    while (end < text.size() && (text.compare(end, 8, "picture\t") == 0 || text.compare(end, 7, "effect\t") == 0)) {
        std::size_t eol = text.find('\n', end);
        end = eol == std::string::npos ? text.size() : eol + 1;
    }
    return text.substr(at, end - at);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: record_scene_pictures ASSETS TOUR OUT SAVE_DIR\n");
        return 2;
    }
    const std::string out = argv[3], saveDir = argv[4];
    const std::vector<std::string> common = {"--headless", "--assets",   argv[1], "--seed", "1",        "--services",
                                             "none",       "--save-dir", saveDir, "--log",  "/dev/null"};
    std::vector<std::string> args = common;
    args.insert(args.end(), {"--script", argv[2]});
    std::string text;
    if (int status = learn(args, text); status != 0) return status;

    // The scenes the tour never met, each from a run started there; their blocks go before the
    // lines of which scene follows which.
    const std::string alone = saveDir + "/alone.script";
    std::ofstream(alone) << "wait 0.5\n";
    std::string blocks;
    for (const SceneClass& c : sceneClasses()) {
        if (!sceneBlock(text, c.name).empty()) continue;
        std::vector<std::string> startThere = common;
        startThere.insert(startThere.end(), {"--script", alone, "--start", c.name});
        std::string learned;
        if (int status = learn(startThere, learned); status != 0) return status;
        blocks += sceneBlock(learned, c.name);
    }
    std::size_t after = text.find("\nafter\t");
    text.insert(after == std::string::npos ? text.size() : after + 1, blocks);

    if (!writeWhole(out, text)) {
        std::fprintf(stderr, "record_scene_pictures: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
