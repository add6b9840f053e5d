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
// folder if missing. Only a regular file is replaced: a device, FIFO, folder, socket or symbolic
// link at `path` is refused and left as it is. The temporary file (".NAME.tmpPID-TAG", TAG 16
// random hex digits) is made with O_EXCL | O_NOFOLLOW, so nothing planted there is followed or
// truncated. False with the reason when it cannot (the old file is then untouched).
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// Opens a log or trace stream for writing without ever waiting: a regular file (emptied), a pipe
// or FIFO with a reader, a character device (/dev/null, a terminal). A FIFO with no reader, a
// folder or a block device is refused. The descriptor (blocking again), or -1 with the reason.
int openStream(const std::string& path, std::string& error);

// Removes the temporary files that writeFileAtomically(`path`) left when its process was killed
// mid-write (".NAME.tmpPID-TAG" beside it, PID no longer running); those of a live process stay.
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
