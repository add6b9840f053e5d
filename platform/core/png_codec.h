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
bool encode(const uint8_t* rgba, int width, int height, bool bottomUp, std::vector<uint8_t>& out,
            std::string& error);

// Decodes a PNG of any colour type into RGBA rows, top row first. False with the reason when the
// data is not a whole, sane PNG (at most `maxPixels` pixels).
bool decode(const uint8_t* data, std::size_t size, std::vector<uint8_t>& rgba, int& width, int& height,
            std::string& error, std::size_t maxPixels = 16384u * 16384u);

}  // namespace pf::png
