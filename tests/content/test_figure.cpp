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
#include "dress.h"
#include "drawn.h"
#include "girl.h"

namespace {

using content_test::Pixels;

namespace dr = placed::dressup;

const placed::PlacedPicture* const kFigureLayers[] = {&dr::kBody,
                                                      &dr::kEyeShadow,
                                                      &dr::kEyeWhites,
                                                      &dr::kEyelashes,
                                                      &dr::kBlusher,
                                                      &dr::kLeftEyeBall,
                                                      &dr::kRightEyeBall,
                                                      &dr::kLips,
                                                      &dr::kShoes,
                                                      &dr::kDresses,
                                                      &dr::kNecklaces,
                                                      &dr::kHair,
                                                      &dr::kEarrings,
                                                      &dr::kBracelets,
                                                      &dr::kChosenLenses,
                                                      &dr::kChosenEyeShadows,
                                                      &dr::kChosenEyelashes,
                                                      &dr::kChosenBlushers,
                                                      &dr::kChosenLips,
                                                      &dr::kChosenBindis,
                                                      &dr::kChosenNoseRings};

// A picture drawn in a frame of its own: w x h pixels around the layer point (cx, cy).
Pixels drawIn(const content::Picture& p, int w, int h, double cx, double cy) {
    content::Picture framed = p;
    framed.w = w;
    framed.h = h;
    framed.cx = cx;
    framed.cy = cy;
    return content_test::draw(framed);
}

// One of the figure's pictures drawn on the whole layer (768 x 1024; row 0 is the layer's top).
Pixels onLayer(const std::string& name) {
    const content::Picture* p = content::find_picture(name);
    EXPECT_NE(p, nullptr) << name;
    return p ? drawIn(*p, 768, 1024, 384, 512) : Pixels{};
}

// Layer units to the rows and columns of a picture drawn on the whole layer.
int row(double y) { return int(std::lround(1024 - y)); }
int col(double x) { return int(std::lround(x)); }

bool opaque(uint32_t p) { return Pixels::alpha(p) >= 128; }
// Her skin's outline (a shade well below her skin and its shadows), where the body is opaque.
bool outline(uint32_t p) {
    const int a = Pixels::alpha(p), r = (p >> 16) & 0xff, g = (p >> 8) & 0xff;
    return a == 255 && r > 160 && g < 182;
}

// The chin: the first outline pixel below her nose, down the middle of her face.
int chinRow(const Pixels& body) {
    const int x = col(girl::kFigureHead.cx);
    for (int y = row(girl::kFigureHead.ey - girl::kSheet.nose_y * girl::kFigureHead.u) + 4; y < body.h; ++y)
        if (outline(body.at(x, y))) return y;
    return -1;
}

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

// A child's proportions: from the crown of her hair to her chin is about a fifth of her height
// from the crown to the floor (a grown-up's head is an eighth, the figure used to be a seventh).
TEST(Figure, HerHeadIsAFifthOfHerHeight) {
    const Pixels body = onLayer("dress_Character.png");
    const Pixels hair = onLayer(content::expand_pattern(dr::kHair.name)[size_t(dr::kHair.opening - 1)]);
    int crown = -1, floor = -1;
    for (int y = 0; y < body.h && crown < 0; ++y)
        for (int x = 0; x < body.w; ++x)
            if (opaque(body.at(x, y)) || opaque(hair.at(x, y))) {
                crown = y;
                break;
            }
    for (int y = body.h - 1; y >= 0 && floor < 0; --y)
        for (int x = 0; x < body.w; ++x)
            if (opaque(body.at(x, y))) {
                floor = y;
                break;
            }
    const int chin = chinRow(body);
    ASSERT_GE(crown, 0);
    ASSERT_GT(chin, crown);
    ASSERT_GT(floor, chin);
    const double ratio = double(chin - crown) / (floor - crown);
    EXPECT_GT(ratio, 1 / 5.5) << "crown row " << crown << ", chin " << chin << ", floor " << floor;
    EXPECT_LT(ratio, 1 / 4.2) << "crown row " << crown << ", chin " << chin << ", floor " << floor;
}

// Her neck and shoulders are one shape: from under her chin to her shoulders her skin's outline
// is only seen at the edge of her figure, never as a seam inside it (the neck used to be a
// rectangle of its own, outlined where it met the body).
TEST(Figure, NeckAndShouldersAreOneShape) {
    const Pixels body = onLayer("dress_Character.png");
    const int chin = chinRow(body);
    ASSERT_GT(chin, 0);
    const int cx = col(girl::kFigureHead.cx);
    int seams = 0, first_x = 0, first_y = 0;
    for (int y = chin + 3; y <= row(760); ++y)
        for (int x = cx - 90; x <= cx + 90; ++x) {
            if (!outline(body.at(x, y))) continue;
            bool edge = false;
            for (int dy = -3; dy <= 3 && !edge; ++dy)
                for (int dx = -3; dx <= 3 && !edge; ++dx) edge = !opaque(body.at(x + dx, y + dy));
            if (!edge && seams++ == 0) first_x = x, first_y = y;
        }
    EXPECT_EQ(seams, 0) << "outline inside her neck or shoulders, first at layer (" << first_x << ", " << 1024 - first_y
                        << ")";
}

// Each hand has fingers: a line across the hand beyond the wrist crosses at least four fingers,
// parted by the lines between them (a mitten is crossed once, twice with its thumb).
TEST(Figure, HerHandsHaveFingers) {
    const Pixels body = onLayer("dress_Character.png");
    for (int side : {-1, 1}) {
        const dress::Hand h = dress::hand(side);
        const double len = std::hypot(h.x - h.wrist_x, h.y - h.wrist_y);
        const double ux = (h.x - h.wrist_x) / len, uy = (h.y - h.wrist_y) / len;
        int most = 0;
        for (double along = 4; along <= 34; along += 1) {  // lines across the hand, from the wrist out
            int runs = 0;
            bool in = false;
            for (double across = -20; across <= 20; across += 0.25) {
                const double x = h.wrist_x + ux * along - uy * across, y = h.wrist_y + uy * along + ux * across;
                const uint32_t p = body.at(col(x), row(y));
                const bool skin = opaque(p) && !outline(p) && ((p >> 8) & 0xff) > 190;
                if (skin && !in) ++runs;
                in = skin;
            }
            most = std::max(most, runs);
        }
        EXPECT_GE(most, 4) << "hand " << side << ": at most " << most << " fingers across it";
    }
}

// Every dress is cut to her body: from her chest up nothing of it stands out beyond her figure
// (the off-shoulder dress's puffs used to stick out at her shoulders, behind her hair).
TEST(Figure, EveryDressIsCutToHerBody) {
    constexpr int kSeam = 6;  // a dress lies a little over her outline
    const Pixels body = onLayer("dress_Character.png");
    for (const std::string& name : content::expand_pattern(dr::kDresses.name)) {
        const Pixels dress = onLayer(name);
        int out = 0, first_x = 0, first_y = 0;
        for (int y = 0; y <= row(700); ++y)
            for (int x = kSeam; x < dress.w - kSeam; ++x) {
                if (!opaque(dress.at(x, y))) continue;
                bool on_her = false;
                for (int dy = -kSeam; dy <= kSeam && !on_her; ++dy)
                    for (int dx = -kSeam; dx <= kSeam && !on_her; ++dx)
                        on_her = y + dy >= 0 && opaque(body.at(x + dx, y + dy));
                if (!on_her && out++ == 0) first_x = x, first_y = y;
            }
        EXPECT_EQ(out, 0) << name << " stands out beyond her at layer (" << first_x << ", " << 1024 - first_y << ")";
    }
}

// Her jewellery and shoes read on the whole figure: every item covers at least this much of the
// layer (pixels, a half covered one counting half). A phone shows the layer's 768 units across
// about 390 points, so a pair of studs of 110 pixels is two dots of some 4 x 4 points; on the
// grown-up figure the smallest items were 57, 46, 516 and 2157 pixels.
TEST(Figure, HerJewelleryAndShoesReadOnTheWholeFigure) {
    struct Smallest {
        const placed::PlacedPicture* worn;
        double at_least;
    };
    for (const Smallest& c : {Smallest{&dr::kNecklaces, 110}, Smallest{&dr::kEarrings, 110},
                              Smallest{&dr::kBracelets, 700}, Smallest{&dr::kShoes, 3000}})
        for (const std::string& name : content::expand_pattern(c.worn->name))
            EXPECT_GE(content_test::seen(content_test::draw(name)), c.at_least) << name;
}

}  // namespace
