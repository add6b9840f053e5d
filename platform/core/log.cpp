// The debug log and the automation trace.
#include "pf/log.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <vector>

#include "pf/director.h"

namespace pf {
namespace {
std::FILE* logFile = nullptr;
std::FILE* traceFile = nullptr;
// One line at a time, whichever thread writes it; held while the observers run.
std::recursive_mutex& lines() {
    static std::recursive_mutex m;
    return m;
}
std::function<void(const std::string&)>& logObserver() {
    static std::function<void(const std::string&)> f;
    return f;
}
std::function<void(const std::string&)>& traceObserver() {
    static std::function<void(const std::string&)> f;
    return f;
}
std::string format(const char* fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    return std::string(big.data(), static_cast<size_t>(n));
}
// A stream that can no longer be written (a pipe whose reader has gone, a full disk) is told
// about once on stderr and then dropped: its lines go nowhere, the game goes on.
bool logBroken = false, traceBroken = false;
void writeLine(std::FILE* f, const std::string& line, bool& broken, const char* what) {
    if (broken) return;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    if (std::fflush(f) == 0 && !std::ferror(f)) return;
    broken = true;
    int why = errno;
    if (f != stderr) {
        std::fprintf(stderr, "quorvel: the %s cannot be written (%s); its lines are dropped from now on\n", what,
                     std::strerror(why));
        std::fflush(stderr);
    }
}
}  // namespace

void log(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string line = format(fmt, ap);
    va_end(ap);
    std::lock_guard<std::recursive_mutex> hold(lines());  // worker threads log too
    writeLine(logFile ? logFile : stderr, line, logBroken, "log");
    if (logObserver()) logObserver()(line);
}

void trace(const char* fmt, ...) {
    if (!traceEnabled()) return;
    va_list ap;
    va_start(ap, fmt);
    std::string event = format(fmt, ap);
    va_end(ap);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%.3f ", Director::get().getTime());
    std::string line = stamp + event;
    std::lock_guard<std::recursive_mutex> hold(lines());
    if (traceFile) writeLine(traceFile, line, traceBroken, "trace");
    if (traceObserver()) traceObserver()(line);
}

void systemLog(const char* tag, const char* message) {
    std::fprintf(stderr, "D/%s: %s\n", tag ? tag : "", message ? message : "");
    std::fflush(stderr);
}

void setLogFile(std::FILE* f) {
    logFile = f;
    logBroken = false;
}
void setTraceFile(std::FILE* f) {
    traceFile = f;
    traceBroken = false;
}
void setLogObserver(std::function<void(const std::string&)> fn) {
    std::lock_guard<std::recursive_mutex> hold(lines());
    logObserver() = std::move(fn);
}
void setTraceObserver(std::function<void(const std::string&)> fn) {
    std::lock_guard<std::recursive_mutex> hold(lines());
    traceObserver() = std::move(fn);
}
bool traceEnabled() { return traceFile != nullptr || static_cast<bool>(traceObserver()); }

}  // namespace pf
