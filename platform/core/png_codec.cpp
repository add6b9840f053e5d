// PNG: the one encoder (the saved photo and screenshots: rows deflated in bands side by side
// through zlib) and the one decoder (libpng), with every limit set, so a damaged or hostile file
// is refused, never looped on or over-allocated.
#include "platform/core/png_codec.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

namespace pf::png {

namespace {
// The picture is cut into bands of rows, each filtered and deflated on its own (side by side on
// worker threads where there are some) and the pieces joined into one zlib stream: every piece
// but the last ends on a byte boundary without closing the stream, so they follow each other
// as one. The bands are fixed by the picture alone, so the file's bytes never depend on how many
// threads there were.
constexpr int kBandRows = 64;
constexpr unsigned kMaxEncodeThreads = 4;

void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, std::size_t size) {
    put32(out, static_cast<uint32_t>(size));
    std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    put32(out, static_cast<uint32_t>(crc32(0, &out[at], static_cast<uInt>(size + 4))));
}

struct Band {
    int first = 0, rows = 0;
    std::vector<uint8_t> filtered, deflated;
    bool ok = false;
};

// Each row as its filter byte (1: each byte less the one four before it) and the filtered bytes,
// deflated at level 1 (quick, and about as small as adaptive filtering for smooth portraits).
void deflateBand(Band& band, const uint8_t* rgba, int width, int height, bool bottomUp, bool last) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t>& filtered = band.filtered;
    filtered.resize((stride + 1) * static_cast<std::size_t>(band.rows));
    for (int r = 0; r < band.rows; ++r) {
        int y = band.first + r;
        const uint8_t* row = rgba + static_cast<std::size_t>(bottomUp ? height - 1 - y : y) * stride;
        uint8_t* out = &filtered[static_cast<std::size_t>(r) * (stride + 1)];
        out[0] = 1;
        for (std::size_t i = 0; i < stride; ++i) out[1 + i] = static_cast<uint8_t>(row[i] - (i >= 4 ? row[i - 4] : 0));
    }
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    band.deflated.resize(deflateBound(&z, static_cast<uLong>(filtered.size())) + 16);
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = band.deflated.data();
    z.avail_out = static_cast<uInt>(band.deflated.size());
    int status = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = last ? status == Z_STREAM_END : (status == Z_OK && z.avail_in == 0 && z.avail_out > 0);
    band.deflated.resize(band.deflated.size() - z.avail_out);
    deflateEnd(&z);
}
}  // namespace

bool encode(const uint8_t* rgba, int width, int height, bool bottomUp, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0) {
        error = "empty picture";
        return false;
    }
    if (width > kMaxSide || height > kMaxSide) {
        error = "cannot encode PNG: too large";
        return false;
    }
    std::vector<Band> bands(static_cast<std::size_t>((height + kBandRows - 1) / kBandRows));
    for (std::size_t b = 0; b < bands.size(); ++b) {
        bands[b].first = static_cast<int>(b) * kBandRows;
        bands[b].rows = std::min(kBandRows, height - bands[b].first);
    }
    auto work = [&](std::size_t from, std::size_t step) {
        for (std::size_t b = from; b < bands.size(); b += step)
            deflateBand(bands[b], rgba, width, height, bottomUp, b + 1 == bands.size());
    };
    unsigned threads = 1;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxEncodeThreads);
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, bands.size()));
#endif
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work, t, threads);
        } catch (const std::system_error&) {  // no thread to be had: this one does that share too
            for (std::size_t b = t; b < bands.size(); b += threads)
                deflateBand(bands[b], rgba, width, height, bottomUp, b + 1 == bands.size());
        }
    }
    work(0, threads);
    for (std::thread& h : helpers) h.join();

    // The stream's checksum runs over every band's bytes in turn (quick beside deflating).
    std::size_t deflated = 0;
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& b : bands) {
        if (!b.ok) {
            error = "cannot encode PNG: out of memory";
            return false;
        }
        deflated += b.deflated.size();
        adler = adler32(adler, b.filtered.data(), static_cast<uInt>(b.filtered.size()));
    }
    std::vector<uint8_t> data;
    data.reserve(deflated + 6);
    data.push_back(0x78);  // zlib: deflate, 32 KiB window, the fastest level
    data.push_back(0x01);
    for (const Band& b : bands) data.insert(data.end(), b.deflated.begin(), b.deflated.end());
    put32(data, static_cast<uint32_t>(adler));

    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.reserve(data.size() + 64);
    out.assign(kPngSignature, kPngSignature + 8);
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, the usual filters, no interlace
    chunk(out, "IHDR", header.data(), header.size());
    chunk(out, "IDAT", data.data(), data.size());
    chunk(out, "IEND", nullptr, 0);
    return true;
}

namespace {

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kMaxDeflateRatio = 1032;

// libpng reports a fault by calling this, which must not return: back to the setjmp in decode.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* why = static_cast<std::string*>(png_get_error_ptr(png));
    if (why && why->empty()) *why = message ? message : "broken PNG";
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}  // a damaged extra chunk is dropped quietly

// The bytes libpng asks for, from memory; asking past the end is a fault, never a short read
// that could be asked again.
struct Source {
    const uint8_t* data;
    std::size_t size;
    std::size_t at;
};
void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<Source*>(png_get_io_ptr(png));
    if (n > src->size - src->at) png_error(png, "truncated");
    std::memcpy(out, src->data + src->at, n);
    src->at += n;
}

}  // namespace

bool readHeader(const uint8_t* data, std::size_t size, int& width, int& height, std::string& error,
                std::size_t maxPixels) {
    width = height = 0;
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) {
        error = "not a PNG";
        return false;
    }
    if (size < 8 + 8 + 13 + 4 || be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        error = "no PNG header";
        return false;
    }
    uint32_t w = be32(data + 16), h = be32(data + 20);
    if (w == 0 || h == 0) {
        error = "empty picture";
        return false;
    }
    if (w > static_cast<uint32_t>(kMaxSide) || h > static_cast<uint32_t>(kMaxSide) ||
        static_cast<std::size_t>(w) > maxPixels / static_cast<std::size_t>(h)) {
        error = "picture too large (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

namespace {

// The reading's setup, under libpng's error jump: the transforms to 8-bit RGBA. Everything that
// outlives a jump is owned by the decoder, so no object of this frame is skipped or left
// half-changed by it.
bool beginReading(png_structp png, png_infop info, int w, int h) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h));
    png_set_chunk_cache_max(png, kMaxExtraChunks);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);

    int bitDepth = png_get_bit_depth(png, info);
    int colour = png_get_color_type(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // no effect on pictures that have alpha
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(w) * 4) png_error(png, "unexpected pixel layout");
    return true;
}

// Rows from `y` to `end` into `pixels` (and the file's end once the last is read), under the
// error jump as above.
bool readRows(png_structp png, png_infop info, int w, int h, int y, int end, std::vector<uint8_t>* pixels,
              std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        // Interlaced: every pass goes over the whole picture, so it is read in one go (its size
        // was checked against the data's before).
        pixels->resize(stride * static_cast<std::size_t>(h));
        rows->resize(static_cast<std::size_t>(h));
        for (std::size_t r = 0; r < rows->size(); ++r) (*rows)[r] = pixels->data() + stride * r;
        png_read_image(png, rows->data());
        png_read_end(png, nullptr);
        return true;
    }
    // Row by row into a buffer that grows with what was decoded: a file that ends early fails
    // before the whole picture's memory is taken.
    std::vector<uint8_t>& row = *pixels;
    if (y == 0) row.reserve(std::min<std::size_t>(stride * static_cast<std::size_t>(h), 1u << 20));
    for (int r = y; r < end; ++r) {
        row.resize(stride * static_cast<std::size_t>(r + 1));
        png_read_row(png, row.data() + stride * static_cast<std::size_t>(r), nullptr);
    }
    if (end == h) png_read_end(png, nullptr);
    return true;
}

}  // namespace

struct RowDecoder::Impl {
    Source src{nullptr, 0, 0};
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string why;  // libpng's reason, when it stopped
    std::string error;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    int w = 0, h = 0, y = 0;
    bool begun = false, failed = false;

    void fail(std::string reason) {
        failed = true;
        error = std::move(reason);
        pixels = {};
        rows = {};
        png_destroy_read_struct(&png, &info, nullptr);
    }
};

RowDecoder::RowDecoder(const uint8_t* data, std::size_t size, std::size_t maxPixels) : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    int w = 0, h = 0;
    if (!readHeader(data, size, w, h, d.error, maxPixels)) {
        d.failed = true;
        return;
    }
    // Deflate packs at most about 1032 bytes into one: a file far smaller than its picture's rows
    // cannot hold them, and is refused before anything is allocated.
    const int depth = data[24], colour = data[25];
    const int channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    const std::size_t rowBytes = (static_cast<std::size_t>(w) * static_cast<std::size_t>(channels * depth) + 7) / 8 + 1;
    if (size < rowBytes * static_cast<std::size_t>(h) / kMaxDeflateRatio) {
        d.failed = true;
        d.error = "too short for its " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
        return;
    }
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d.why, onError, onWarning);
    d.info = d.png ? png_create_info_struct(d.png) : nullptr;
    if (!d.info) {
        d.fail("cannot start the PNG reader");
        return;
    }
    d.src = Source{data, size, 0};
    png_set_read_fn(d.png, &d.src, readFromMemory);
    d.w = w;
    d.h = h;
}

RowDecoder::~RowDecoder() {
    if (impl_->png) png_destroy_read_struct(&impl_->png, &impl_->info, nullptr);
}

bool RowDecoder::decodeRows(int count) {
    Impl& d = *impl_;
    if (d.failed) return false;
    if (d.y == d.h) return true;
    if (!d.begun) {
        d.begun = true;
        if (!beginReading(d.png, d.info, d.w, d.h)) {
            d.fail(d.why.empty() ? "broken PNG" : d.why);
            return false;
        }
    }
    const int end = std::min(d.h, d.y + std::max(1, count));
    if (!readRows(d.png, d.info, d.w, d.h, d.y, end, &d.pixels, &d.rows)) {
        d.fail(d.why.empty() ? "broken PNG" : d.why);
        return false;
    }
    d.y = png_get_interlace_type(d.png, d.info) != PNG_INTERLACE_NONE ? d.h : end;
    if (d.y == d.h) png_destroy_read_struct(&d.png, &d.info, nullptr);
    return true;
}

bool RowDecoder::done() const { return !impl_->failed && impl_->h > 0 && impl_->y == impl_->h; }
bool RowDecoder::failed() const { return impl_->failed; }
int RowDecoder::width() const { return impl_->w; }
int RowDecoder::height() const { return impl_->h; }
int RowDecoder::rowsDecoded() const { return impl_->y; }
const std::string& RowDecoder::error() const { return impl_->error; }
const uint8_t* RowDecoder::row(int y) const {
    return impl_->pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(impl_->w) * 4;
}
std::vector<uint8_t> RowDecoder::takePixels() {
    std::vector<uint8_t> out;
    if (done()) out.swap(impl_->pixels);
    return out;
}

bool decode(const uint8_t* data, std::size_t size, std::vector<uint8_t>& rgba, int& width, int& height,
            std::string& error, std::size_t maxPixels) {
    rgba.clear();
    width = height = 0;
    RowDecoder decoder(data, size, maxPixels);
    if (!decoder.decodeRows(decoder.height())) {
        error = decoder.error();
        return false;
    }
    width = decoder.width();
    height = decoder.height();
    rgba = decoder.takePixels();
    return true;
}

}  // namespace pf::png
