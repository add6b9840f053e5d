/*
 * Turns a script's text into a list of ScriptCommand and refuses what it cannot read. loadScript
 * reads the file and hands its text to parseScript, which goes line by line: the comment and outer
 * blanks come off, parseLine makes the command, and costOf gives its share of the step limit. The
 * first bad line ends the parse with a message that names it. dragMoveFrame serves later, while a
 * script plays, to tell in which frame a drag's move is due.
 */
#include "app/automation/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "pf/director.h"
#include "pf/files.h"
#include "platform/backend/posix/posix_files.h"

namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr long kMaxFrames = kMaxScriptSteps;  // about 19 days of game time

// The whole word must be a finite number within 10,000,000 either way: "12px", "nan" and "1e9" are
// refused, and `out` then keeps its value.
bool number(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (*end != '\0' || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > 1e7) return false;
    out = static_cast<float>(v);
    return true;
}

// Digits only, so a sign or a point is refused. Ten digits at most: where long has 32 bits, strtol
// stops at 2147483647, which is still above kMaxFrames and so refused.
bool count(const std::string& s, long& out, long min) {
    if (s.empty() || s.size() > 10) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    long v = std::strtol(s.c_str(), nullptr, 10);
    if (v < min || v > kMaxFrames) return false;
    out = v;
    return true;
}

// Rounds to the nearest frame: 1.5 gives 90, 0.01 gives 1 (from 0.6) and 0.008 gives 0. The limit
// is tested before lround, so the result fits a long.
bool seconds(const std::string& s, long& frames) {
    float v = 0;
    if (!number(s, v) || v < 0 || v * kFramesPerSecond > kMaxFrames) return false;
    frames = std::lround(v * kFramesPerSecond);
    return true;
}

// '\r' counts as a blank, so that files with CRLF line ends parse the same.
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Text before a comment: '#' at the start or after a blank.
std::string withoutComment(const std::string& line) {
    // A '#' inside a word stays: "dump a#1.json" keeps its name, while "dump a #1.json" is cut
    // after the "a".
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

// One line into a command; a reason when it is not one.
bool parseLine(const std::string& text, ScriptCommand& c, std::string& reason) {
    std::istringstream in(text);
    std::string word;
    in >> word;
    std::vector<std::string> args;
    for (std::string a; in >> a;) args.push_back(a);
    auto want = [&](std::size_t n, const char* usage) {
        if (args.size() == n) return true;
        reason = std::string("expected '") + usage + "'";
        return false;
    };
    // Reads args[at] and args[at + 1] unchecked, so the number of arguments must be tested before
    // it is called.
    auto point = [&](std::size_t at, float& x, float& y) {
        if (number(args[at], x) && number(args[at + 1], y)) return true;
        reason = "coordinates must be numbers";
        return false;
    };

    if (word == "wait") {
        c.kind = ScriptCommand::Frames;
        if (!want(1, "wait SECONDS")) return false;
        if (!seconds(args[0], c.frames)) return (reason = "seconds must be a number from 0 up"), false;
    } else if (word == "frames") {
        c.kind = ScriptCommand::Frames;
        if (!want(1, "frames N")) return false;
        if (!count(args[0], c.frames, 0)) return (reason = "N must be a whole number from 0 up"), false;
    } else if (word == "down" || word == "move" || word == "up" || word == "tap") {
        c.kind = word == "down"   ? ScriptCommand::Down
                 : word == "move" ? ScriptCommand::Move
                 : word == "up"   ? ScriptCommand::Up
                                  : ScriptCommand::Tap;
        if (!want(2, (word + " X Y").c_str())) return false;
        if (!point(0, c.x1, c.y1)) return false;
    } else if (word == "drag") {
        c.kind = ScriptCommand::Drag;
        if (args.size() != 5 && args.size() != 6)
            return (reason = "expected 'drag X1 Y1 X2 Y2 SECONDS [MOVES]'"), false;
        if (!point(0, c.x1, c.y1) || !point(2, c.x2, c.y2)) return false;
        if (!seconds(args[4], c.frames)) return (reason = "seconds must be a number from 0 up"), false;
        // A drag of 0 seconds still gets one frame, since its moves need a frame between the
        // down's and the up's.
        if (c.frames < 1) c.frames = 1;
        c.moves = c.frames;
        if (args.size() == 6 && !count(args[5], c.moves, 1))
            return (reason = "MOVES must be a whole number from 1 up"), false;
        // The limit is on the drag as a whole: over 0.5 s, which is 30 frames, 480 moves pass and
        // 481 are refused.
        if (c.moves > c.frames * kMaxMovesPerFrame)
            return (reason = "at most " + std::to_string(kMaxMovesPerFrame) + " moves a frame (" +
                             std::to_string(c.frames * kMaxMovesPerFrame) + " over " + std::to_string(c.frames) +
                             (c.frames == 1 ? " frame)" : " frames)")),
                   false;
    } else if (word == "key") {
        c.kind = ScriptCommand::Key;
        if (!want(1, "key back|enter|other")) return false;
        if (args[0] == "back")
            c.key = pf::KeyCode::Back;
        else if (args[0] == "enter")
            c.key = pf::KeyCode::Enter;
        else if (args[0] == "other")
            c.key = pf::KeyCode::Other;
        else
            return (reason = "expected 'key back', 'key enter' or 'key other'"), false;
    } else if (word == "background" || word == "foreground" || word == "quit") {
        c.kind = word == "background"   ? ScriptCommand::Background
                 : word == "foreground" ? ScriptCommand::Foreground
                                        : ScriptCommand::Quit;
        if (!want(0, word.c_str())) return false;
    } else if (word == "screenshot" || word == "dump") {
        // The text comes trimmed and starts with the word, so find meets the command itself first,
        // even when the file name holds the same word. The name is not taken from args, which
        // would lose its blanks.
        c.kind = word == "screenshot" ? ScriptCommand::Screenshot : ScriptCommand::Dump;
        // The rest of the line is the file name (it may hold blanks).
        c.file = trim(text.substr(text.find(word) + word.size()));
        if (c.file.empty()) return (reason = "expected '" + word + " FILE'"), false;
    } else {
        reason = "unknown command";
        return false;
    }
    return true;
}

// The frames a command runs, and the moves it dispatches (each at most kMaxFrames, so the sum of
// a bounded total and one more never overflows).
long costOf(const ScriptCommand& c) {
    // A drag of 1 s with its default moves costs 60 + 2 + 60 = 122. The commands that cost 0 run
    // no frame.
    switch (c.kind) {
        case ScriptCommand::Frames: return c.frames;
        case ScriptCommand::Drag: return c.frames + 2 + c.moves;
        case ScriptCommand::Tap: return 2;
        case ScriptCommand::Down:
        case ScriptCommand::Move:
        case ScriptCommand::Up:
        case ScriptCommand::Key:
        case ScriptCommand::Screenshot: return 1;
        case ScriptCommand::Background:
        case ScriptCommand::Foreground:
        case ScriptCommand::Dump:
        case ScriptCommand::Quit: return 0;
    }
    return 0;
}

}  // namespace

long dragMoveFrame(long i, long n, long frames) {
    if (n <= 0) return 1;
    // Move i is due at i/n of the way, rounded: 4 moves over 2 frames give 0.5, 1, 1.5 and 2, so
    // frames 1, 1, 2 and 2. The result never falls as i grows and the last move lands in `frames`;
    // ScriptPlayer::dragFrame needs both to send all moves in order. The product is taken in
    // double because it could overflow a 32-bit long.
    long f =
        static_cast<long>(std::llround(static_cast<double>(i) * static_cast<double>(frames) / static_cast<double>(n)));
    return f < 1 ? 1 : f;  // moves that fall in the same frame are dispatched together
}

// On failure `out` may hold the commands before the bad line, so test the result first. A script
// without commands is valid and gives an empty list.
bool parseScript(const std::string& text, const std::string& name, std::vector<ScriptCommand>& out,
                 std::string& error) {
    out.clear();
    if (text.size() > kMaxScriptBytes) {
        error = name + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    std::istringstream in(text);
    int lineNo = 0;
    long total = 0;  // frames and moves of the lines so far
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        // strtod stops at a NUL, so "12" followed by a NUL and more text would otherwise pass as
        // 12.
        if (raw.find('\0') != std::string::npos) {
            error = name + ":" + std::to_string(lineNo) + ": a NUL byte in the line";
            return false;
        }
        std::string line = trim(withoutComment(raw));
        if (line.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        std::string reason;
        if (!parseLine(line, c, reason)) {
            error = name + ":" + std::to_string(lineNo) + ": " + reason + ": " + line;
            return false;
        }
        total += costOf(c);
        if (total > kMaxScriptSteps) {
            error = name + ":" + std::to_string(lineNo) + ": the script's frames and moves add up to more than " +
                    std::to_string(kMaxScriptSteps) + ": " + line;
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}

bool loadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::vector<uint8_t> bytes;
    std::string why;
    if (!pf::posix::readFile(path, kMaxScriptBytes, bytes, why)) {  // read before any backend is up
        error = "cannot read the script " + path + ": " + why;
        return false;
    }
    return parseScript(std::string(bytes.begin(), bytes.end()), path, out, error);
}
