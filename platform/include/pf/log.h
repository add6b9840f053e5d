// The game's debug log and the automation trace.
//
// log: one line per call, exactly as formatted (a newline is added), to stderr or the --log file.
// trace: "TIME EVENT" lines, TIME in game seconds with 3 decimals, to the --trace file (nothing
// when no trace is open).
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace pf {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The system log with a tag and priority "debug" (Android's log on a phone; stderr here).
void systemLog(const char* tag, const char* message);

// Where the lines go. Null FILE* restores the default (log: stderr; trace: none). A stream that
// fails to take a line (its pipe's reader gone, its disk full) is reported once on stderr and
// written no more until it is set again.
void setLogFile(std::FILE* f);
void setTraceFile(std::FILE* f);
// Extra observers (tests).
void setLogObserver(std::function<void(const std::string&)> fn);
void setTraceObserver(std::function<void(const std::string&)> fn);
bool traceEnabled();

}  // namespace pf
