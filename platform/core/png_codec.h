// PNG encode and decode of 8-bit RGBA pictures (libpng), for the saved photo and screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// Decodes a PNG of any colour type into RGBA rows, top row first, a band of rows at a time, so a
// large picture can be decoded in several short turns (an interlaced one goes in one). The
// data must stay until it is done. The same checks and refusals as decode, which is this decoder
// run in one band.
class RowDecoder {
public:
    RowDecoder(const uint8_t* data, std::size_t size, std::size_t maxPixels = kMaxPixels);
    ~RowDecoder();
    RowDecoder(const RowDecoder&) = delete;
    RowDecoder& operator=(const RowDecoder&) = delete;

    // Decodes up to `count` more rows (at least one); false once the file has been refused, with
    // the reason in error(). The size is known (width, height) before the first band.
    bool decodeRows(int count);
    bool done() const;
    bool failed() const;
    int width() const;
    int height() const;
    int rowsDecoded() const;
    const std::string& error() const;
    // A decoded row (y < rowsDecoded()).
    const uint8_t* row(int y) const;
    // Once done: the rows, handed over.
    std::vector<uint8_t> takePixels();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Decodes a PNG of any colour type into RGBA rows, top row first. False with the reason when the
// data is not a whole, sane PNG of at most `maxPixels` pixels. It reads each byte at most once:
// a damaged file ends in a refusal, never in a loop.
bool decode(const uint8_t* data, std::size_t size, std::vector<uint8_t>& rgba, int& width, int& height,
            std::string& error, std::size_t maxPixels = kMaxPixels);

}  // namespace pf::png
