#include "app/signals.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstddef>
#include <initializer_list>

namespace quorvel {
namespace {

volatile sig_atomic_t received = 0;

// Async-signal-safe: only write(2), alarm(2) and _exit(2) below.
const char* staticName(int s) {
    switch (s) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return nullptr;
    }
}

// The line is put together first and written in one call, so a line the game writes from
// another thread at the same moment cannot cut into it.
[[noreturn]] void leaveNow(int s) {
    char line[128];
    std::size_t n = 0;
    for (const char* part :
         {"quorvel: ", staticName(s) ? staticName(s) : "a signal", ": the run did not end in time; leaving now\n"})
        for (std::size_t i = 0; part[i] && n < sizeof line; ++i) line[n++] = part[i];
    ssize_t ignored = ::write(STDERR_FILENO, line, n);
    (void)ignored;
    ::_exit(128 + s);
}

void onEnd(int s) {
    if (received) leaveNow(received);  // a second one: no more waiting
    received = s;
    // The frame loop has three seconds to end the run: the frame under way and the shutdown
    // (which finishes a photo and waits for the loading threads) took more than one second on a
    // loaded machine under AddressSanitizer.
    ::alarm(3);
}

void onAlarm(int) { leaveNow(received ? received : SIGALRM); }

void handle(int s, void (*fn)(int)) {
    struct sigaction a {};
    a.sa_handler = fn;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    sigaction(s, &a, nullptr);
}

}  // namespace

void installSignalHandlers() {
    for (int s : {SIGTERM, SIGINT, SIGHUP}) handle(s, onEnd);
    handle(SIGALRM, onAlarm);
    handle(SIGPIPE, SIG_IGN);
}

int endingSignal() { return received; }

const char* signalName(int s) {
    if (const char* n = staticName(s)) return n;
    static char buf[32];
    std::snprintf(buf, sizeof buf, "signal %d", s);
    return buf;
}

void clearEndingSignal() {
    ::alarm(0);
    received = 0;
}

}  // namespace quorvel
