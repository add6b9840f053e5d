// A whole run of the game from its command line: the launch, the frame loop (a real-time window,
// or a fixed 1/60 s step), the script, and a clean end.
//
// One frame is a function of the four backend interfaces (pf::backend::current()), so any host
// can step it: the desktop's blocking loop (runGame) and the browser's animation frames alike.
//
//   int status = 0;
//   auto run = GameSession::start(args, executableDir, makeHost, status);
//   if (run) { while (run->step()) {} status = run->finish(); }
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct CommandLine;

// What a backend gives a run of the game beside its four interfaces.
class GameHost {
public:
    virtual ~GameHost() = default;
    // Makes the backend's interfaces current (pf::backend::current()), with the audio player's
    // device and the director's renderer; uninstall takes them away again.
    virtual void install() = 0;
    virtual void uninstall() = 0;
    // No one watches: frames are drawn only when something needs the picture, and scripts run
    // flat out.
    virtual bool headless() const = 0;
    // The host calls step() at its own frame rate (the browser's animation frames): the run
    // never sleeps between frames.
    virtual bool pacesFrames() const { return false; }
    // The host must not be kept busy long at a time (a browser page): start() returns before the
    // launch, and the first steps make the first scene's pictures one at a time (see
    // launching()), then launch.
    virtual bool launchesInSteps() const { return false; }
};

// Makes the host once the command line is read and the app has asked for its drawing surface
// (pf::View::contextAttrs()); null with the reason in `error` when the game cannot draw.
using HostMaker = std::function<std::unique_ptr<GameHost>(const CommandLine&, std::string& error)>;

class GameSession {
public:
    // Reads the command line and the script, opens the log and trace, makes the host and
    // launches the app. Null when there is nothing to run, with `status` the exit status: 0
    // after --help, 2 for a bad command line or script, 1 when the game cannot start.
    static std::unique_ptr<GameSession> start(const std::vector<std::string>& args, const std::string& executableDir,
                                              const HostMaker& makeHost, int& status);
    ~GameSession();

    // A host that launches in steps: true until the launch is done. Each step() meanwhile makes
    // one of the first scene's pictures, or launches the app once they are all made.
    bool launching() const;
    // One frame: the script's next step (its commands up to the next frame that runs), or one
    // frame of free play. False once the run is over.
    bool step();
    // The clean end (also done by the destructor): a photo still being written is finished
    // first, then the scenes go before their textures. Returns the exit status: 0 at a normal
    // end, 1 when a script's file could not be written or the launch failed.
    int finish();

    struct State;

private:
    explicit GameSession(std::unique_ptr<State> state);
    // The app's launch, the first scene and the frame loop; false when the launch failed (the
    // run has then ended with status 1).
    bool launch();
    std::unique_ptr<State> s_;
};

// The desktop's way: start, step until the end, finish. Returns the process's exit status.
int runGame(const std::vector<std::string>& args, const std::string& executableDir, const HostMaker& makeHost);
