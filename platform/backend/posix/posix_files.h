// Files on a POSIX file system: the desktop's, the headless backend's and the browser's (its
// in-memory and IndexedDB-backed folders speak the same calls).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pf/backend.h"

namespace pf::posix {

// Reads a whole file in one pass: a regular file only (a folder, FIFO or device is refused
// without waiting on it), at most `maxBytes` of it, the cap enforced while reading (files under
// /proc say they are empty). False with the reason in `error` and `out` empty; a missing file
// gives backend::Files::kMissing.
bool readFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out, std::string& error);

// Writes `bytes` to `path` so that the file is always either the new complete content or what was
// there before: a temporary file beside it, flushed to disk, then renamed over it. Creates the
// folder if missing. False with the reason when it cannot (the old file is then untouched).
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// Removes the temporary files that writeFileAtomically(`path`) left when its process was killed
// mid-write (".NAME.tmpPID-N" beside it, PID no longer running); those of a live process stay.
// Returns how many went.
int removeStaleTemporaries(const std::string& path);

// backend::Files over the two calls above. Safe to use from the photo writer's thread.
class PosixFiles : public backend::Files {
public:
    bool read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out, std::string& error) override {
        return readFile(path, maxBytes, out, error);
    }
    bool write(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) override {
        return writeFileAtomically(path, bytes, error);
    }
};

}  // namespace pf::posix
