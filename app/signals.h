// The signals the game answers. SIGTERM, SIGINT and SIGHUP ask the frame loop to end the run
// cleanly at its next frame; if it has not ended a second later (or a second such signal comes),
// the process leaves at once with 128 + the signal, saying so. A photo being written then is
// either finished or left as a temporary file that the next start removes; the saved photo is
// always a whole file. SIGPIPE is ignored: a log or trace whose reader has gone is reported once
// and dropped by the log itself.
#pragma once

namespace quorvel {

// Installs the handlers (before the platform starts, so SDL keeps its own off them).
void installSignalHandlers();
// The signal that asked the run to end, or 0.
int endingSignal();
// "SIGTERM", "SIGINT", "SIGHUP" or "signal N".
const char* signalName(int signal);
// Forgets a signal received and stands the one-second watchdog down (the run has ended).
void clearEndingSignal();

}  // namespace quorvel
