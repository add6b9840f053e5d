// PNG through libpng: the one encoder (the saved photo and screenshots) and the decoder.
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

bool encode(const uint8_t* rgba, int width, int height, bool bottomUp, std::vector<uint8_t>& out,
            std::string& error) {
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
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool decode(const uint8_t* data, std::size_t size, std::vector<uint8_t>& rgba, int& width, int& height,
            std::string& error, std::size_t maxPixels) {
    rgba.clear();
    width = height = 0;
    if (!data || size < 8) {
        error = "not a PNG";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = image.message[0] ? image.message : "not a PNG";
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 ||
        static_cast<std::size_t>(image.width) > maxPixels / static_cast<std::size_t>(image.height)) {
        error = "picture too large";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = image.message[0] ? image.message : "broken PNG";
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgba.swap(pixels);
    return true;
}

}  // namespace pf::png
