// The game's sounds: synthesised effects, seamless loops, the tune, and spoken exclamations.
#pragma once

#include <string>
#include <vector>

#include "catalog.h"

namespace content {

constexpr double kSampleRate = 44100.0;
using Samples = std::vector<double>;  // mono, -1..1

// The synthesised signal of a sound (not Speech). Loops come back exactly one loop long.
Samples synthesise(SoundKind kind);
bool is_loop(SoundKind kind);
void write_wav(const std::string& path, const Samples& s);

// Writes every sound of the table into dir; `work` holds the intermediate WAV files.
// Needs espeak-ng and lame; throws naming the Debian package when one is missing.
void write_sounds(const std::string& dir, const std::string& work);

}  // namespace content
