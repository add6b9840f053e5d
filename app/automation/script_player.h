// Plays a script one frame per call through the frame loop, each command stepped as it plays: a
// drag's moves are worked out frame by frame, never listed up front.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/automation/script.h"

class Loop;

class ScriptPlayer {
public:
    explicit ScriptPlayer(const std::vector<ScriptCommand>& script) : script_(script) {}

    // Takes the script's commands up to and with the next frame. False once the script is over
    // (its end, quit, the run's end, or a file that could not be written: status() is then 1).
    bool step(Loop& loop);
    int status() const { return status_; }
    // The script line of the command it is at (the last one's once it is over).
    int line() const;

private:
    // One frame of the current command; the command is done with it when `last`.
    bool frame(Loop& loop, bool last);
    // Phase 0: the down; 1 to frames: the moves due by that frame; frames + 1: the up. A frame
    // each.
    bool dragFrame(Loop& loop, const ScriptCommand& c);
    void next();
    void fail(const char* what, const std::string& error);

    const std::vector<ScriptCommand>& script_;
    std::size_t at_ = 0;
    long phase_ = 0;     // the frames the current command has run
    long nextMove_ = 1;  // Drag: the next of its moves
    int status_ = 0;
};
