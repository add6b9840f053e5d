/*
 * Plays the parsed commands through the frame loop, sending their input and then running one frame
 * per step. at_ is the command being played and phase_ the frames it has run. A command that runs
 * no frame falls through to next() and the loop goes on to the one after it, while one that runs a
 * frame returns at once. It is over when at_ reaches the script's end or the loop has ended.
 */
#include "app/automation/script_player.h"

#include <cstdio>

#include "app/automation/dump.h"
#include "app/loop.h"

using pf::backend::InputEvent;

namespace {
void complain(const std::string& message) { std::fprintf(stderr, "quorvel: %s\n", message.c_str()); }
}  // namespace

bool ScriptPlayer::step(Loop& loop) {
    while (at_ < script_.size() && !loop.ended()) {
        const ScriptCommand& c = script_[at_];
        switch (c.kind) {
            case ScriptCommand::Frames:
                // "frames 3" runs with phase_ at 0, 1 and 2 and is done when it becomes 3; "frames
                // 0" goes straight on to the next command.
                if (phase_ < c.frames) return frame(loop, ++phase_ == c.frames);
                break;
            case ScriptCommand::Down:
            case ScriptCommand::Move:
            case ScriptCommand::Up:
                loop.pointer(c.kind == ScriptCommand::Down   ? InputEvent::PointerDown
                             : c.kind == ScriptCommand::Move ? InputEvent::PointerMove
                                                             : InputEvent::PointerUp,
                             c.x1, c.y1);
                return frame(loop, true);
            case ScriptCommand::Tap:
                loop.pointer(phase_ == 0 ? InputEvent::PointerDown : InputEvent::PointerUp, c.x1, c.y1);
                return frame(loop, ++phase_ == 2);
            case ScriptCommand::Drag: return dragFrame(loop, c);
            case ScriptCommand::Key: loop.key(c.key); return frame(loop, true);
            case ScriptCommand::Background: loop.lifecycle(InputEvent::Background); break;
            case ScriptCommand::Foreground: loop.lifecycle(InputEvent::Foreground); break;
            case ScriptCommand::Screenshot: {
                std::string error;
                if (!loop.screenshot(c.file, error)) {
                    fail("screenshot", error);
                    return false;
                }
                next();
                return !loop.ended();  // its frame ran
            }
            case ScriptCommand::Dump: {
                std::string error;
                if (!writeDump(c.file, error)) {
                    fail("dump", error);
                    return false;
                }
                break;
            }
            case ScriptCommand::Quit: at_ = script_.size(); return false;
        }
        next();
    }
    return false;
}

int ScriptPlayer::line() const {
    if (script_.empty()) return 0;
    // A command is left as soon as its last frame has run, so this may already be the next one's
    // line.
    return script_[at_ < script_.size() ? at_ : script_.size() - 1].line;
}

bool ScriptPlayer::frame(Loop& loop, bool last) {
    loop.frame();
    if (last) next();
    return !loop.ended();
}

bool ScriptPlayer::dragFrame(Loop& loop, const ScriptCommand& c) {
    if (phase_ == 0) {
        loop.pointer(InputEvent::PointerDown, c.x1, c.y1);
        nextMove_ = 1;
    } else if (phase_ <= c.frames) {
        // With 4 moves over 2 frames, phase 1 sends moves 1 and 2, phase 2 sends 3 and 4, and
        // phase 3 is the up. nextMove_ lives across calls, so each move goes out once.
        for (; nextMove_ <= c.moves && dragMoveFrame(nextMove_, c.moves, c.frames) <= phase_; ++nextMove_) {
            float t = static_cast<float>(nextMove_) / static_cast<float>(c.moves);
            loop.pointer(InputEvent::PointerMove, c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t);
        }
    } else {
        loop.pointer(InputEvent::PointerUp, c.x2, c.y2);
    }
    return frame(loop, ++phase_ > c.frames + 1);
}

void ScriptPlayer::next() {
    ++at_;
    phase_ = 0;
}

void ScriptPlayer::fail(const char* what, const std::string& error) {
    // Taken before at_ moves to the end, where there is no command to name.
    const ScriptCommand& c = script_[at_];
    complain("line " + std::to_string(c.line) + ": cannot write the " + what + " " + c.file + ": " + error);
    status_ = 1;
    at_ = script_.size();
}
