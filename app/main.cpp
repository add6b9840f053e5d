// quorvel: the game on the desktop, in a window or headless (quorvel --help).
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/game_session.h"
#include "pf/pf.h"
#include "platform/backend/sdl/sdl_platform.h"

namespace {

// SDL's window (or its offscreen driver with --headless) as the run's host.
class DesktopHost : public GameHost {
public:
    explicit DesktopHost(std::unique_ptr<pf::sdl::Platform> sdl) : sdl_(std::move(sdl)) {}
    // The window's icon is read once the files are there to read it from.
    void install() override {
        sdl_->install();
        std::vector<uint8_t> icon;
        if (!sdl_->headless() && pf::readAsset("icon.png", icon)) sdl_->setWindowIcon(icon);
    }
    void uninstall() override { sdl_->uninstall(); }
    bool headless() const override { return sdl_->headless(); }

private:
    std::unique_ptr<pf::sdl::Platform> sdl_;
};

std::unique_ptr<GameHost> makeDesktopHost(const CommandLine& cl, std::string& error) {
    pf::sdl::Options options;
    options.headless = cl.headless;
    options.width = cl.windowWidth;
    options.height = cl.windowHeight;
    options.fullscreen = cl.fullscreen;
    options.context = pf::View::contextAttrs();
    std::unique_ptr<pf::sdl::Platform> sdl = pf::sdl::Platform::create(options, error);
    if (!sdl) return nullptr;
    return std::make_unique<DesktopHost>(std::move(sdl));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argc > 0) exe = std::filesystem::absolute(argv[0], ec);
    return runGame(args, exe.parent_path().string(), makeDesktopHost);
}
