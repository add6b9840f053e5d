// The game's random source: unsigned 32-bit draws, seeded by --seed (or randomly).
#pragma once

#include <cstdint>

uint32_t arc4random();
void seedGameRandom(uint64_t seed);
// Tests: the next draws return these values in order, then the seeded stream resumes.
void forceNextDraws(const uint32_t* values, int count);
