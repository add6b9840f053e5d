// The side panels' tiles show their items whole and large: each item, drawn alone as its tile
// draws it, stays inside the tile's rounded face and reaches across most of it.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "catalog.h"
#include "drawers.h"
#include "face.h"

namespace {

// Where an item icon's item leaves ink, measured in pixels of its frame (picture units).
struct Ink {
    content::IconFrame frame;
    int seen = 0;         // pixels that are seen
    double w = 0, h = 0;  // the width and height of the box round them
    double out = 0;       // how far the farthest of them lies outside the tile's rounded face
    int of_colour = 0;    // opaque pixels of the colour asked for (all but the edges of a tint)
};

Ink ink(const std::string& name, const art::Color* colour = nullptr) {
    Ink k;
    const content::Picture* p = content::find_picture(name);
    EXPECT_NE(p, nullptr) << name;
    if (!p) return k;
    // Room round the frame, so that whatever is drawn beyond it is seen and measured.
    const int pad = 60;
    content::IconFrame f;
    {
        cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(probe);
        EXPECT_TRUE(content::draw_icon_item(cr, *p, f)) << name << " is no item icon";
        cairo_destroy(cr);
        cairo_surface_destroy(probe);
    }
    k.frame = f;
    const int w = int(std::ceil(f.w)) + 2 * pad, h = int(std::ceil(f.h)) + 2 * pad;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, 1, -1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    content::draw_icon_item(cr, *p, f);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            if ((v >> 24) < 48) continue;  // a faint edge of anti-aliasing is not seen
            ++k.seen;
            if (colour && (v >> 24) >= 250) {
                const double r = ((v >> 16) & 255) / 255.0, g = ((v >> 8) & 255) / 255.0, b = (v & 255) / 255.0;
                if (std::abs(r - colour->r) + std::abs(g - colour->g) + std::abs(b - colour->b) < 0.12) ++k.of_colour;
            }
            const double px = x + 0.5 - w / 2.0, py = h / 2.0 - (y + 0.5);
            x0 = std::min(x0, px - 0.5);
            x1 = std::max(x1, px + 0.5);
            y0 = std::min(y0, py - 0.5);
            y1 = std::max(y1, py + 0.5);
            // the distance outside the face's rounded rectangle (0 inside it)
            const double hw = f.w / 2, hh = f.h / 2, r = std::min(f.r, std::min(hw, hh));
            const double dx = std::max(std::abs(px) - (hw - r), 0.0), dy = std::max(std::abs(py) - (hh - r), 0.0);
            const double beyond = std::max(std::hypot(dx, dy) - r, 0.0);
            k.out = std::max(k.out, beyond);
        }
    cairo_surface_destroy(s);
    if (k.seen > 0) {
        k.w = x1 - x0;
        k.h = y1 - y0;
    }
    return k;
}

std::string item(const char* pattern, int n) { return content::expand_pattern(pattern)[size_t(n - 1)]; }

// Every dress-up item stands whole in its tile (nothing of it is seen beyond the tile's rounded
// face) and as large as the tile allows: it reaches across at least 0.86 of the face or down at
// least 0.86 of it. The best tiles before, a dress and the makeup's lens case and blusher compact,
// reached 0.88 to 1.0; the flat shoes reached 0.5 of the face, the small studs 0.64 and the
// bracelets at most 0.6, and some hoops and a pendant were cut.
TEST(PanelTiles, EveryDressUpItemShowsWholeAndLargeInItsTile) {
    const char* const patterns[] = {"Dress %d_Penal.png", "Earing %d_Penal.png", "neckless_panel_%d.png",
                                    "Braclate %d_Penal.png", "Shoe_panel_%d.png"};
    for (const char* pattern : patterns)
        for (int n = 1; n <= 10; ++n) {
            const std::string name = item(pattern, n);
            const Ink k = ink(name);
            ASSERT_GT(k.seen, 0) << name << " shows nothing";
            EXPECT_LE(k.out, 0.5) << name << " is cut: seen " << k.out << " beyond its tile";
            const double across = k.w / k.frame.w, down = k.h / k.frame.h;
            EXPECT_GE(std::max(across, down), 0.86)
                << name << " is small in its tile: " << across << " across, " << down << " down";
        }
}

// Each eye-shadow tile reads as its colour: the shadow's own colour covers at least a third of the
// tile's face, and nothing of the eye or its lid lies beyond the face. Before, a thin tint above
// one eye covered a few hundredths of it, and the lid of a second eye was cut at the left edge.
TEST(PanelTiles, EveryEyeShadowTileIsMostlyItsColour) {
    for (int n = 1; n <= 10; ++n) {
        const std::string name = item("Eye Shadow %d_Penal.png", n);
        const art::Color c = face::shadow_color(n);
        const Ink k = ink(name, &c);
        ASSERT_GT(k.seen, 0) << name << " shows nothing";
        EXPECT_LE(k.out, 0.5) << name << " is cut: seen " << k.out << " beyond its tile";
        const double share = k.of_colour / (k.frame.w * k.frame.h);
        EXPECT_GE(share, 1.0 / 3) << name << ": its colour covers " << share << " of the tile";
    }
}

// The measure sees what lies beyond a tile: the hair tiles show a head cut at the tile's edge (as
// a bust), and are measured so. A picture that is no item icon has no item to draw.
TEST(PanelTiles, TheMeasureSeesBeyondTheTile) {
    EXPECT_GT(ink(item("Hair %d_Penal.png", 4)).out, 5.0);
    const content::Picture* panel = content::find_picture("Side-Penal.png");
    ASSERT_NE(panel, nullptr);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    content::IconFrame f;
    EXPECT_FALSE(content::draw_icon_item(cr, *panel, f));
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

}  // namespace
