// The one bounded reader every file the game opens goes through, and the write-then-rename every
// saved file goes through.
#include "platform/backend/posix/posix_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace pf::posix {

bool readFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (maxBytes > (SIZE_MAX >> 1)) maxBytes = SIZE_MAX >> 1;
    // O_NONBLOCK: opening a FIFO returns at once instead of waiting for a writer (it is then
    // refused below); regular files ignore the flag.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT || errno == ENOTDIR ? backend::Files::kMissing : std::strerror(errno);
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        return false;
    }
    auto tooLarge = [&] {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        out.clear();
        out.shrink_to_fit();
        return false;
    };
    if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
    // The stated size is a hint only (files under /proc say 0): read until the end, one byte past
    // the cap at most.
    std::size_t room = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096;
    if (room > maxBytes + 1) room = maxBytes + 1;
    out.resize(room);
    std::size_t got = 0;
    for (;;) {
        if (got == out.size()) {
            if (out.size() > maxBytes) return tooLarge();
            std::size_t grown = out.size() * 2;
            out.resize(grown > maxBytes + 1 ? maxBytes + 1 : grown);
        }
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            out.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got > maxBytes) return tooLarge();
    }
    out.resize(got);
    return true;
}

namespace {
std::string reason(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

const char* kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// What is at `path` may be replaced: nothing, or a regular file (a link is not followed).
bool replaceable(const std::string& path, std::string& error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        error = reason("cannot look at", path);
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    error = std::string("it is ") + kindOf(st.st_mode) + ", not a regular file: left as it is";
    return false;
}

// 64 bits no other process can guess, in 16 hex digits.
std::string unguessable() {
    uint64_t v = 0;
    if (::getentropy(&v, sizeof v) != 0) {
        std::random_device rd;
        v = (static_cast<uint64_t>(rd()) << 32) ^ rd();
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(v));
    return out;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            error = "cannot create " + dir.string() + ": " + ec.message();
            return false;
        }
    }
    if (!replaceable(path, error)) return false;
    // A name of its own in the target's folder, made by this open alone: a file or link planted
    // under it makes the open fail (and another name is tried), never followed or truncated.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = (dir / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" + unguessable()))
                   .string();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = reason("cannot create", temp);
        return false;
    }
    const uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            error = reason("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = reason("cannot flush", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = reason("cannot close", temp);
        ::unlink(temp.c_str());
        return false;
    }
    // What came there while it was written is not replaced either.
    if (!replaceable(path, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = reason("cannot rename over", path);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

int openStream(const std::string& path, std::string& error) {
    // O_NONBLOCK: a FIFO with no reader fails at once (ENXIO) instead of waiting for one. Links
    // are followed (/dev/fd/N, /dev/stderr), but only a regular file is emptied first.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno == ENXIO ? path + ": a FIFO that no one reads" : reason("cannot open", path);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0)) {
        error = reason("cannot open", path);
        ::close(fd);
        return -1;
    }
    if (S_ISBLK(st.st_mode)) {
        error = path + " is a device that holds a file system, not a stream";
        ::close(fd);
        return -1;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);  // the lines are written whole
    return fd;
}

int removeStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = "." + target.filename().string() + ".tmp";
    auto digits = [](const std::string& t) {
        return !t.empty() && t.size() <= 10 && t.find_first_not_of("0123456789") == std::string::npos;
    };
    // The part after the dash: 16 hex digits (or the serial number earlier builds wrote).
    auto tag = [&digits](const std::string& t) {
        return digits(t) || (t.size() == 16 && t.find_first_not_of("0123456789abcdef") == std::string::npos);
    };
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::size_t dash = name.find('-', prefix.size());  // PID-TAG
        if (dash == std::string::npos) continue;
        std::string pid = name.substr(prefix.size(), dash - prefix.size()), serial = name.substr(dash + 1);
        if (!digits(pid) || !tag(serial)) continue;
        long id = std::stol(pid);
        if (id <= 0 || id == static_cast<long>(::getpid())) continue;
        if (::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH) continue;  // still running
        std::error_code rm;
        if (it->is_regular_file(rm) && fs::remove(it->path(), rm)) ++removed;
    }
    return removed;
}

}  // namespace pf::posix
