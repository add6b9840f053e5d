// Scripts that play the game: one command a line, '#' starts a comment. Coordinates are
// design-space points (x right 0..768, y up 0..1024).
//
//   wait S                    S seconds of game time, in whole frames (round(S * 60))
//   frames N                  N frames
//   down X Y / move X Y / up X Y
//                             one touch event, dispatched in the next frame (which runs)
//   tap X Y                   down, one frame, up (two frames)
//   drag X1 Y1 X2 Y2 S [N]    down, N moves evenly along the line over S seconds (default one a
//                             frame, at most kMaxMovesPerFrame a frame), up at the end
//   key back / key other      a key release (the back key is 6), in the next frame
//   background / foreground   the app leaves / returns to the foreground (no frame runs)
//   screenshot FILE           draws the next frame and writes it as a PNG
//   dump FILE                 the running scene as JSON (no frame runs)
//   quit                      ends the run
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ScriptCommand {
    enum Kind { Frames, Down, Move, Up, Tap, Drag, Key, Background, Foreground, Screenshot, Dump, Quit };
    Kind kind = Frames;
    int line = 0;
    long frames = 0;       // Frames (wait and frames); Drag: the frames the moves take
    float x1 = 0, y1 = 0;  // the point; Drag: the start
    float x2 = 0, y2 = 0;  // Drag: the end
    long moves = 0;        // Drag
    int key = 0;           // Key: pf::KeyCode
    std::string file;      // Screenshot, Dump
};

// The most a script may hold, and the most moves one drag may dispatch in one frame (a drag
// with more moves than that over its frames is refused).
constexpr std::size_t kMaxScriptBytes = 1u << 20;
constexpr long kMaxMovesPerFrame = 16;
// The most frames and moves a whole script may take, added up over its lines (a drag counts its
// frames, its down and up, and its moves); the line that goes past it is refused. Nothing of a
// script is expanded up front: a drag's moves are worked out frame by frame as it plays.
constexpr long kMaxScriptSteps = 100000000;

// Parses a whole script; false with "NAME:LINE: reason: TEXT" for the first bad line.
bool parseScript(const std::string& text, const std::string& name, std::vector<ScriptCommand>& out, std::string& error);
bool loadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

// The frame (1 to `frames`, counted after the down's frame) in which move i (1 to n) of n moves
// spread evenly over `frames` frames is dispatched.
long dragMoveFrame(long i, long n, long frames);
