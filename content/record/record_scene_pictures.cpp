// The assets' scene-pictures.txt: the game's own run of a script (tour.script) headless, learning
// only from this run which pictures each scene asks for up to its start, which effects it plays
// and which scenes follow which, then writing what it learned. The engine reads the file to load
// even a first visit ahead.
//
//   record_scene_pictures ASSETS TOUR OUT SAVE_DIR
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_session.h"
#include "pf/pf.h"
#include "platform/backend/sdl/sdl_platform.h"
#include "platform/core/load_ahead.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: record_scene_pictures ASSETS TOUR OUT SAVE_DIR\n");
        return 2;
    }
    const std::string out = argv[3];
    std::vector<std::string> args = {"--headless", "--assets", argv[1],      "--script", argv[2], "--seed",   "1",
                                     "--services", "none",     "--save-dir", argv[4],    "--log", "/dev/null"};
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
    const std::string text = pf::detail::LoadAhead::get().record();
    status = run->finish();
    if (status != 0) return status;
    if (!writeWhole(out, text)) {
        std::fprintf(stderr, "record_scene_pictures: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
