// The fuzzed entry points: each takes arbitrary bytes the way the game meets a file of its kind.
// libFuzzer drives them in the fuzz build (`make fuzz`); test_fuzz replays every saved input.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// A particle definition file: the property list, its values and limits, and its embedded
// picture inflated and decoded.
int particles(const uint8_t* data, std::size_t size);
// A script file.
int script(const uint8_t* data, std::size_t size);
// A picture file: the header check and the decode.
int picture(const uint8_t* data, std::size_t size);

}  // namespace fuzz
