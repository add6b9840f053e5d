// Generated pictures drawn in-process, for the content tests that look at their pixels.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog.h"
#include "render.h"

namespace content_test {

// A generated picture's pixels (ARGB, premultiplied), drawn in-process.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    static int alpha(uint32_t p) { return int(p >> 24); }
};

// A picture's pixels as the generator draws it (its frame may be changed to see beyond its file).
inline Pixels draw(const content::Picture& p) {
    Pixels out;
    cairo_surface_t* s = content::draw_picture(p);
    cairo_surface_flush(s);
    out.w = cairo_image_surface_get_width(s);
    out.h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    out.px.resize(size_t(out.w) * out.h);
    for (int y = 0; y < out.h; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(data + y * stride), out.w, out.px.begin() + size_t(y) * out.w);
    cairo_surface_destroy(s);
    return out;
}

inline Pixels draw(const std::string& name) {
    const content::Picture* p = content::find_picture(name);
    EXPECT_NE(p, nullptr) << name;
    return p ? draw(*p) : Pixels{};
}

// How much of a picture is seen: its opaque area, in pixels (a half transparent pixel counts half).
inline double seen(const Pixels& p) {
    double sum = 0;
    for (uint32_t v : p.px) sum += Pixels::alpha(v) / 255.0;
    return sum;
}

}  // namespace content_test
