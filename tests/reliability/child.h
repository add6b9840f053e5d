// Running the built game as a child process with full control: its own folder, stdout and stderr
// into files or given descriptors, signals sent while it runs, a time limit of the test's own
// (the child is killed past it, so a hang fails the test instead of stalling it) and its peak
// memory.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include <string>
#include <vector>

namespace reliability {

struct Ended {
    int exitCode = -1;     // -1 when a signal ended it
    int signal = 0;        // the signal that ended it, or 0
    bool hung = false;     // still running at the time limit (then killed)
    long peakKb = 0;       // its peak resident memory
    std::string out, err;  // stdout and stderr, when they went to files
    std::string dir;
};

// A fresh folder <temp>/<name> (removed first).
std::string freshDir(const std::string& name);

class Child {
public:
    // Starts `binary args...` in `dir`. stdout and stderr go to out.txt and err.txt there unless
    // a descriptor >= 0 is given for them.
    Child(const std::string& dir, const std::vector<std::string>& args, int outFd = -1, int errFd = -1);
    // Waits for the end, at most `limitSeconds` (then kills it).
    Ended wait(double limitSeconds);
    void signal(int s);
    // Waits (at most `limitSeconds`) until `file` in its folder contains `text`; false if not.
    bool waitForText(const std::string& file, const std::string& text, double limitSeconds);
    pid_t pid() const { return pid_; }

private:
    std::string dir_;
    pid_t pid_ = -1;
    bool filesOut_ = true, filesErr_ = true;
};

// The usual arguments: headless, these assets, the save folder "save", seed 1, log.txt.
std::vector<std::string> gameArgs(const std::string& assets);

// A copy of the assets folder made of links to the real files, for a test to replace some of.
std::string shadowAssets(const std::string& name);

std::string readText(const std::string& path);

// Bytes of test files made by hand: a 32-bit number (big-endian unless told), and a whole PNG
// chunk (length, type, data, CRC).
void put32(std::string& bytes, uint32_t v, bool big = true);
std::string pngChunk(const char* type, const std::string& data);

}  // namespace reliability
