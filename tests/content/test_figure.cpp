// The dressed figure of the dress-up and photo scenes: a child, her head a fifth of her height,
// neck and shoulders one shape, hands with fingers, every dress cut to her body and every picture
// of her whole in its file.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog.h"
#include "content/placed_pictures.h"
#include "drawn.h"
#include "girl.h"

namespace {

using content_test::Pixels;

namespace dr = placed::dressup;

const placed::PlacedPicture* const kFigureLayers[] = {
    &dr::kBody,         &dr::kEyeShadow,     &dr::kEyeWhites,        &dr::kEyelashes,        &dr::kBlusher,
    &dr::kLeftEyeBall,  &dr::kRightEyeBall,  &dr::kLips,             &dr::kShoes,            &dr::kDresses,
    &dr::kNecklaces,    &dr::kHair,          &dr::kEarrings,         &dr::kBracelets,        &dr::kChosenLenses,
    &dr::kChosenEyeShadows, &dr::kChosenEyelashes, &dr::kChosenBlushers, &dr::kChosenLips, &dr::kChosenBindis,
    &dr::kChosenNoseRings};

// A picture drawn in a frame of its own: w x h pixels around the layer point (cx, cy).
Pixels drawIn(const content::Picture& p, int w, int h, double cx, double cy) {
    content::Picture framed = p;
    framed.w = w;
    framed.h = h;
    framed.cx = cx;
    framed.cy = cy;
    cairo_surface_t* s = content::draw_picture(framed);
    Pixels out;
    out.w = w;
    out.h = h;
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    out.px.resize(size_t(out.w) * out.h);
    for (int y = 0; y < out.h; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(data + y * stride), out.w, out.px.begin() + size_t(y) * out.w);
    cairo_surface_destroy(s);
    return out;
}

// One of the figure's pictures drawn on the whole layer (768 x 1024; row 0 is the layer's top).
Pixels onLayer(const std::string& name) {
    const content::Picture* p = content::find_picture(name);
    EXPECT_NE(p, nullptr) << name;
    return p ? drawIn(*p, 768, 1024, 384, 512) : Pixels{};
}

int layerRow(double y) { return int(std::lround(1024 - y)); }

// A layer picture drawn beyond its file shows nothing there: nothing of it is cut.
TEST(Figure, EveryPictureOfHerIsWholeInItsFile) {
    constexpr int kMargin = 120;
    for (const placed::PlacedPicture* layer : kFigureLayers)
        for (const std::string& name : content::expand_pattern(layer->name)) {
            const content::Picture* p = content::find_picture(name);
            ASSERT_NE(p, nullptr) << name;
            const Pixels big = drawIn(*p, p->w + 2 * kMargin, p->h + 2 * kMargin, p->cx, p->cy);
            int x0 = big.w, x1 = -1, y0 = big.h, y1 = -1, cut = 0;
            for (int y = 0; y < big.h; ++y)
                for (int x = 0; x < big.w; ++x) {
                    const int a = Pixels::alpha(big.at(x, y));
                    if (a < 8) continue;
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                    const bool inside = x >= kMargin && x < kMargin + p->w && y >= kMargin && y < kMargin + p->h;
                    if (!inside) cut = std::max(cut, a);
                }
            EXPECT_LT(cut, 8) << name << " (" << p->w << " x " << p->h << ") is cut: it draws layer x "
                              << p->cx - big.w / 2.0 + x0 << ".." << p->cx - big.w / 2.0 + x1 + 1 << ", y "
                              << p->cy + big.h / 2.0 - y1 - 1 << ".." << p->cy + big.h / 2.0 - y0;
        }
}

}  // namespace
