// The debug log and the automation trace.
#include "pf/log.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <vector>

#include "pf/director.h"
#include "platform/core/engine_state.h"

namespace pf {
namespace {
detail::LogState& state() { return detail::engine().log; }
// Formats into a stack buffer and goes to the heap only when the result is too long for it.
std::string format(const char* fmt, va_list ap) {
    // The first pass uses up the list it is given, so it gets the copy and `ap` stays unread for
    // the second pass.
    va_list copy;
    va_copy(copy, ap);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return {};
    // `n` leaves out the ending zero: 511 characters still fit in `small`, while 512 need a `big`
    // of 513.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    return std::string(big.data(), static_cast<size_t>(n));
}
// A stream that can no longer be written (a pipe whose reader has gone, a full disk) is told
// about once on stderr and then dropped: its lines go nowhere, the game goes on.
void writeLine(std::FILE* f, const std::string& line, bool& broken, const char* what) {
    if (broken) return;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    // Flushed line by line, so a failed stream is noticed at the line that failed.
    if (std::fflush(f) == 0 && !std::ferror(f)) return;
    broken = true;
    // Read before the fprintf below, which may change errno.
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
    detail::LogState& s = state();
    std::lock_guard<std::recursive_mutex> hold(s.lines);  // worker threads log too
    writeLine(s.logFile ? s.logFile : stderr, line, s.logBroken, "log");
    // Called with the lock held. The mutex is recursive, so an observer that itself logs on this
    // thread does not deadlock. It gets the line even when the stream is broken.
    if (s.logObserver) s.logObserver(line);
}

void trace(const char* fmt, ...) {
    // Tested before formatting, so a trace call costs little when nobody listens.
    if (!traceEnabled()) return;
    va_list ap;
    va_start(ap, fmt);
    std::string event = format(fmt, ap);
    va_end(ap);
    char stamp[64];
    // A time of 1.5 puts "1.500 " in front of the event.
    std::snprintf(stamp, sizeof stamp, "%.3f ", Director::get().getTime());
    std::string line = stamp + event;
    detail::LogState& s = state();
    std::lock_guard<std::recursive_mutex> hold(s.lines);
    // Unlike the log, the trace has no fallback to stderr: without a file only the observer gets
    // the line.
    if (s.traceFile) writeLine(s.traceFile, line, s.traceBroken, "trace");
    if (s.traceObserver) s.traceObserver(line);
}

void systemLog(const char* tag, const char* message) {
    std::fprintf(stderr, "D/%s: %s\n", tag ? tag : "", message ? message : "");
    std::fflush(stderr);
}

void setLogFile(std::FILE* f) {
    detail::LogState& s = state();
    std::lock_guard<std::recursive_mutex> hold(s.lines);
    // Null sends the log back to stderr. The former stream is not closed here, and clearing the
    // flag gives the new one a fresh start.
    s.logFile = f;
    s.logBroken = false;
}
void setTraceFile(std::FILE* f) {
    detail::LogState& s = state();
    std::lock_guard<std::recursive_mutex> hold(s.lines);
    s.traceFile = f;
    s.traceBroken = false;
}
void setLogObserver(std::function<void(const std::string&)> fn) {
    detail::LogState& s = state();
    std::lock_guard<std::recursive_mutex> hold(s.lines);
    s.logObserver = std::move(fn);
}
void setTraceObserver(std::function<void(const std::string&)> fn) {
    detail::LogState& s = state();
    std::lock_guard<std::recursive_mutex> hold(s.lines);
    s.traceObserver = std::move(fn);
}
bool traceEnabled() {
    const detail::LogState& s = state();
    return s.traceFile != nullptr || static_cast<bool>(s.traceObserver);
}

}  // namespace pf
