// The game's random source: unsigned 32-bit draws, seeded by --seed (or randomly).
#pragma once

#include <cstdint>
#include <cstdlib>

// C linkage, as the C library declares it (glibc 2.36 and later do, in <stdlib.h>); the game's
// own definition takes its place, so the draws follow --seed.
extern "C" uint32_t arc4random(void) noexcept;
void seedGameRandom(uint64_t seed);
// Tests: the next draws return these values in order, then the seeded stream resumes.
void forceNextDraws(const uint32_t* values, int count);
