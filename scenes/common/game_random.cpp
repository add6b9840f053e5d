/*
 * Serves draws from the forced queue first and, once that is empty, from one seeded engine.
 */
#include "scenes/common/game_random.h"

#include <deque>
#include <random>

namespace {
std::mt19937 engine{std::random_device{}()};
std::deque<uint32_t> forced;
}  // namespace

extern "C" uint32_t arc4random(void) noexcept {
    if (!forced.empty()) {
        uint32_t v = forced.front();
        forced.pop_front();
        return v;
    }
    return static_cast<uint32_t>(engine());
}

void seedGameRandom(uint64_t seed) {
    // Folds the upper half in, so seeds differing only there still seed the engine differently.
    engine.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    forced.clear();
}

void forceNextDraws(const uint32_t* values, int count) {
    for (int i = 0; i < count; ++i) forced.push_back(values[i]);
}
