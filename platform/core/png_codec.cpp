// PNG through libpng: the one encoder (the saved photo and screenshots) and the decoder, with
// every limit set, so a damaged or hostile file is refused, never looped on or over-allocated.
#include "platform/core/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace pf::png {

namespace {
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void noFlush(png_structp) {}
void raiseError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message ? message : "cannot encode PNG";
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}
}  // namespace

bool encode(const uint8_t* rgba, int width, int height, bool bottomUp, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0) {
        error = "empty picture";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, raiseError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "cannot encode PNG: out of memory";
        return false;
    }
    // One pass straight into `out`: the rows are compressed once, quickly (deflate level 1 over
    // the Sub filter, which suits smooth portraits about as well as adaptive filtering).
    std::vector<png_const_bytep> rows(static_cast<std::size_t>(height));
    std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        int stored = bottomUp ? height - 1 - y : y;
        rows[static_cast<std::size_t>(y)] = rgba + static_cast<std::size_t>(stored) * stride;
    }
    out.reserve(stride * static_cast<std::size_t>(height) / 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        if (error.empty()) error = "cannot encode PNG";
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

namespace {

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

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

// The part that runs under libpng's error jump. Everything that outlives a jump is owned by the
// caller, so no object of this frame is skipped or left half-changed by it.
bool readPixels(png_structp png, png_infop info, int w, int h, std::vector<uint8_t>* pixels,
                std::vector<png_bytep>* rows) {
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
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    if (png_get_rowbytes(png, info) != stride) png_error(png, "unexpected pixel layout");

    pixels->resize(stride * static_cast<std::size_t>(h));
    rows->resize(static_cast<std::size_t>(h));
    for (std::size_t y = 0; y < rows->size(); ++y) (*rows)[y] = pixels->data() + stride * y;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool decode(const uint8_t* data, std::size_t size, std::vector<uint8_t>& rgba, int& width, int& height,
            std::string& error, std::size_t maxPixels) {
    rgba.clear();
    width = height = 0;
    int w = 0, h = 0;
    if (!readHeader(data, size, w, h, error, maxPixels)) return false;

    std::string why;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "cannot start the PNG reader";
        return false;
    }
    Source src{data, size, 0};
    png_set_read_fn(png, &src, readFromMemory);
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    bool ok = readPixels(png, info, w, h, &pixels, &rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        error = why.empty() ? "broken PNG" : why;
        return false;
    }
    width = w;
    height = h;
    rgba.swap(pixels);
    return true;
}

}  // namespace pf::png
