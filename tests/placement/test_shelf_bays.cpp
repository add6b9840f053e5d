// The tool shelves of the spa and the makeup. Each scene shows one strip picture twice, and what
// the strip's open bays show comes from the character picture standing behind both strips.
// Through the lower strip's bays things stand on the shelf; through the upper strip's, behind the
// tools, only the bays' back wall; the character covers every bay whole (the room never shows
// through), and nothing else drawn behind the strips (her hair, her jewellery) reaches into them.
// Each scene is built as the game builds it and read where its nodes show the strips.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "catalog.h"
#include "scenes/spa/spa_screen_playarea.h"
#include "tests/makeup/makeup_fixture.h"

namespace {

// A generated picture file's pixels (ARGB, premultiplied, rows from the top).
struct Png {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    explicit Png(const std::string& path) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_flush(s);
            w = cairo_image_surface_get_width(s);
            h = cairo_image_surface_get_height(s);
            const int stride = cairo_image_surface_get_stride(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            const bool opaque = cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32;
            px.resize(size_t(w) * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint32_t v = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride)[x];
                    px[size_t(y) * w + x] = opaque ? (v | 0xff000000u) : v;
                }
        }
        cairo_surface_destroy(s);
    }
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    static int alpha(uint32_t v) { return int(v >> 24); }
};

// A layer picture (cut around its place in the layer), read at layer points.
struct LayerPicture {
    const content::Picture* at;
    Png png;
    LayerPicture(const std::string& dir, const std::string& name)
        : at(content::find_picture(name)), png(dir + "/" + name) {}
    // The pixel at the layer point (x, y); 0 (nothing) outside the picture.
    uint32_t at_point(double x, double y) const {
        if (!at || png.px.empty()) return 0;
        const int col = int(x - (at->cx - at->w / 2.0)), row = int((at->cy + at->h / 2.0) - y);
        return col < 0 || row < 0 || col >= png.w || row >= png.h ? 0 : png.at(col, row);
    }
};

bool sameShade(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 6) return false;
    return true;
}

// What one strip's bays show: read along every row of the strip's openings (its transparent
// pixels away from its rounded outer corners), in runs across each bay.
struct BaysSeen {
    int points = 0;            // opening pixels read
    int uncovered = 0;         // ... where the character is not opaque
    int reached = 0;           // ... where another picture behind the strips draws something
    int runs = 0, varied = 0;  // runs of a row across a bay, and those not of one shade
};

class ShelfBays : public MakeupFixture {
protected:
    // Reads the bays of the strip node `strip` against the character picture and the pictures
    // (files or patterns of items) drawn between it and the strips.
    BaysSeen read(const char* strip, const std::string& character, const std::vector<std::string>& between) {
        BaysSeen seen;
        const pf::Node* node = find(strip);
        if (!node) {
            ADD_FAILURE() << "no " << strip;
            return seen;
        }
        const Png shelf(assetsDir() + "/" + node->pictureName());
        const LayerPicture her(assetsDir(), character);
        std::vector<std::unique_ptr<LayerPicture>> others;
        for (const std::string& pattern : between)
            for (const std::string& name : content::expand_pattern(pattern))
                others.push_back(std::make_unique<LayerPicture>(assetsDir(), name));
        const double sx = node->getScaleX(), sy = node->getScaleY();
        constexpr int kCorner = 20;  // the strip's own rounded corners are no bays
        for (int y = kCorner; y < shelf.h - kCorner; y += 2) {
            std::vector<uint32_t> run;
            auto endRun = [&] {
                if (run.size() >= 8) {
                    ++seen.runs;
                    seen.varied +=
                        std::any_of(run.begin(), run.end(), [&](uint32_t v) { return !sameShade(v, run[0]); });
                }
                run.clear();
            };
            for (int x = kCorner; x < shelf.w - kCorner; ++x) {
                if (Png::alpha(shelf.at(x, y)) != 0) {
                    endRun();
                    continue;
                }
                // Where the node shows this pixel, in layer units.
                const pf::Vec2 shown = node->nodeToParentTransform().apply(
                    pf::Vec2(static_cast<float>(x + 0.5), static_cast<float>(shelf.h - (y + 0.5))));
                const double lx = shown.x / sx, ly = shown.y / sy;
                const uint32_t v = her.at_point(lx, ly);
                ++seen.points;
                seen.uncovered += Png::alpha(v) != 255;
                seen.reached += std::any_of(others.begin(), others.end(),
                                            [&](const auto& o) { return Png::alpha(o->at_point(lx, ly)) != 0; });
                run.push_back(v);
            }
            endRun();
        }
        return seen;
    }

    void expectStockedBelowAndBareAbove(const std::string& character, const std::vector<std::string>& between) {
        const BaysSeen lower = read("tool_panel_lower", character, between);
        const BaysSeen upper = read("tool_panel_upper", character, between);
        for (const BaysSeen* s : {&lower, &upper}) {
            SCOPED_TRACE(s == &lower ? "lower strip" : "upper strip");
            EXPECT_GT(s->points, 20000) << "the strip has no open bays";
            EXPECT_EQ(s->uncovered, 0) << "bay points where the room shows through";
            EXPECT_EQ(s->reached, 0) << "bay points where something behind the strips reaches in";
        }
        // Things stand on the lower shelf: many rows across its bays pass over them. The upper
        // bays show their back wall alone: every row of one shade.
        EXPECT_GT(lower.varied, lower.runs / 3) << lower.varied << " of " << lower.runs << " rows pass over things";
        EXPECT_EQ(upper.varied, 0) << upper.varied << " of " << upper.runs << " rows pass over things";
    }
};

TEST_F(ShelfBays, TheSpaShelves) {
    ASSERT_NE(start<spa_screen_playarea>(), nullptr);
    expectStockedBelowAndBareAbove("spa_character.png", {"Towel.png", "Lips.png"});
}

TEST_F(ShelfBays, TheMakeupShelves) {
    startMakeup();
    expectStockedBelowAndBareAbove(
        "makeup_Character.png", {"makeupHair %d_Use.png", "Neckless %d_Use.png", "Earing %d_Use.png", "Lips %d_Use.png",
                                 "Blusher %d_Use.png", "Makeup_Nose Ring %d_Use.png"});
}

}  // namespace
