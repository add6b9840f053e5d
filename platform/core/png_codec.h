// PNG encode and decode of 8-bit RGBA pictures (libpng), for the saved photo and screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pf::png {

// Encodes width x height RGBA pixels (rows of width * 4 bytes) as a PNG with alpha. The rows are
// taken top row first, or bottom row first when `bottomUp` (a render target's rows as stored),
// so the file is always upright. False with the reason in `error` when it cannot.
bool encode(const uint8_t* rgba, int width, int height, bool bottomUp, std::vector<uint8_t>& out, std::string& error);

// The largest picture decoded: a side of at most kMaxSide and at most kMaxPixels pixels (the
// largest real picture is 800 x 1560, about 1.25 million).
constexpr int kMaxSide = 8192;
constexpr std::size_t kMaxPixels = 4096u * 4096u;
// Extra (ancillary) chunks: how many are kept and how large one may be.
constexpr int kMaxExtraChunks = 128;
constexpr std::size_t kMaxChunkBytes = 1u << 20;

// The size in the PNG header, checked before anything is allocated: false with the reason when
// the data does not start like a PNG or the picture is empty or larger than allowed.
bool readHeader(const uint8_t* data, std::size_t size, int& width, int& height, std::string& error,
                std::size_t maxPixels = kMaxPixels);

// Decodes a PNG of any colour type into RGBA rows, top row first. False with the reason when the
// data is not a whole, sane PNG of at most `maxPixels` pixels. It reads each byte at most once:
// a damaged file ends in a refusal, never in a loop.
bool decode(const uint8_t* data, std::size_t size, std::vector<uint8_t>& rgba, int& width, int& height,
            std::string& error, std::size_t maxPixels = kMaxPixels);

}  // namespace pf::png
