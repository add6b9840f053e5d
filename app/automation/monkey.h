// The monkey: N seeded random events played into the game through the frame loop's own input
// path, the way a restless player would (quorvel --monkey N [--seed S] [--start CLASS]).
//
// An event is one of: a tap (about half; most of them aimed at the centre of a visible button,
// icon or picture of the running scene, so that every scene is reached, the rest anywhere), a
// drag of random length and direction, the back key, a trip to the background and back, or a
// short wait. The exit dialog is never answered yes (it is never shown: the monkey runs
// headless). At the end it prints the counts of each kind, the scenes visited with their game
// time, the photos taken and the peak memory (also every 100,000 events), and fails when the
// game logged a problem (a missing or refused file, a photo not saved, ...) or input stayed off
// for more than 5 s of game time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "pf/backend.h"

// What the monkey drives: the frame loop.
struct MonkeyHost {
    // A touch at a design-space point; a key release; background / foreground.
    std::function<void(pf::backend::InputEvent::Kind, float x, float y)> pointer;
    std::function<void(int key)> key;
    std::function<void(pf::backend::InputEvent::Kind)> lifecycle;
    // One frame; false once the run is over (the game quit, or a signal ended it).
    std::function<bool()> frame;
};

struct MonkeyOptions {
    long events = 0;
    uint64_t seed = 0;
    long memoryEvery = 100000;  // a memory line every this many events
    double maxInputOffSeconds = 5.0;
};

// Plays the events; 0 when nothing failed, 1 when something did. Writes the report to `out`.
int runMonkey(const MonkeyHost& host, const MonkeyOptions& options, std::FILE* out);
