// The no-GL backend: drawing that only measures (picture sizes from the PNG header), silent
// audio and a window of one pixel per design unit with no events. For engine and scene tests that need
// neither a display nor GL.
#pragma once

namespace pf::headless {

// Makes the no-GL drawing, silent audio, fixed window and plain files the current platform
// (pf::backend::current()), and gives the director a renderer over them.
void install();
// Removes them again (after Director::reset()).
void uninstall();

// What the drawing did since install (or resetCounters): for tests and benchmarks.
struct Counters {
    long drawCalls = 0;  // drawQuads calls
    long quads = 0;      // quads in them
    long clears = 0;
    long targets = 0;  // targets created
    long presents = 0;
};
const Counters& counters();
void resetCounters();

}  // namespace pf::headless
