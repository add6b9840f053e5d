// Every layer of a character stands where its picture was drawn. Each scene is built as the game
// builds it; every node on the view that shows a layer picture (one the catalogue cuts around a
// place in its scene) is held against where the generator drew it: the centre of the picture
// file's visible pixels as the node shows them, against the same pixels where the generator cut
// the file out of the scene's layer. A layer placed off its cut, shown through another anchor or
// scale than its layer's, or a picture that shows nothing, fails. The scenes and the catalogue
// take names and places from one table, so a place moved there moves both and this still holds.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "catalog.h"
#include "content/placed_pictures.h"
#include "scenes/dressup/Dressup_playarea.h"
#include "scenes/makeup/Makeup_screen_playarea.h"
#include "scenes/photo/photo_view_playarea.h"
#include "scenes/spa/spa_screen_playarea.h"
#include "tests/makeup/makeup_fixture.h"
#include "tests/support/game_fixture.h"

namespace {

// Layer units. The scenes keep places as floats, the catalogue as doubles (they differ by less
// than a thousandth); the centres are sums over the same pixels.
constexpr double kTolerance = 0.5;

struct Point {
    double x = 0, y = 0;
};

// The alpha-weighted centre of a surface's pixels, (0, 0) at the top left, y down; false when
// nothing is drawn.
bool visibleCentre(cairo_surface_t* s, Point& centre) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    if (!data) return false;
    const bool opaque = cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32;  // a PNG without alpha
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const double a = opaque ? 1.0 : (row[x] >> 24) / 255.0;
            sum += a;
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
        }
    }
    if (sum <= 0) return false;
    centre = {sx / sum, sy / sum};
    return true;
}

bool isLayerPicture(const content::Picture* p) { return p && (p->cx != 0 || p->cy != 0); }

// The makeup fixture chooses items as a player does; the other scenes are only built.
class PlacedLayers : public MakeupFixture {
protected:
    // The centre of a generated picture file's visible pixels, in the file's own units (from its
    // bottom left, y up).
    static bool fileCentre(const std::string& picture, Point& centre) {
        cairo_surface_t* s = cairo_image_surface_create_from_png((assetsDir() + "/" + picture).c_str());
        Point c;
        const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && visibleCentre(s, c);
        if (ok) centre = {c.x, cairo_image_surface_get_height(s) - c.y};
        cairo_surface_destroy(s);
        return ok;
    }

    static bool onView(const pf::Node* node) {
        const pf::Rect box = worldBox(node);
        return box.getMaxX() > 0 && box.getMinX() < 768 && box.getMaxY() > 0 && box.getMinY() < 1024;
    }

    static void collectLayers(pf::Node* node, std::vector<pf::Node*>& out) {
        for (pf::Node* child : node->getChildren()) {
            if (isLayerPicture(content::find_picture(child->pictureName())) && onView(child)) out.push_back(child);
            collectLayers(child, out);
        }
    }

    struct Held {
        std::string node, picture;
        double distance;  // layer units between where it is shown and where it was drawn
    };

    // Every layer on the view under `root`, held against its drawing.
    static std::vector<Held> holdLayers(pf::Node* root) {
        std::vector<pf::Node*> nodes;
        collectLayers(root, nodes);
        std::vector<Held> held;
        for (pf::Node* node : nodes) {
            const std::string picture = node->pictureName();
            const content::Picture& p = *content::find_picture(picture);
            Point seen;
            if (!fileCentre(picture, seen)) {
                ADD_FAILURE() << node->getName() << ": " << picture << " shows nothing";
                continue;
            }
            // Where the generator drew it: the file is cut around (cx, cy) of the layer. A layer
            // the scene shows turned is held against its drawing turned the same way about that
            // point (the node turns clockwise, y up).
            const double rad = node->getRotation() * M_PI / 180, cs = std::cos(rad), sn = std::sin(rad);
            const double dx = seen.x - p.w / 2.0, dy = seen.y - p.h / 2.0;
            const Point drawn{p.cx + dx * cs + dy * sn, p.cy - dx * sn + dy * cs};
            // Where the scene shows it, in layer units: the layer's scale is the node's.
            const double sx = std::fabs(node->getScaleX()), sy = std::fabs(node->getScaleY());
            const pf::Vec2 shown =
                node->nodeToParentTransform().apply(pf::Vec2(static_cast<float>(seen.x), static_cast<float>(seen.y)));
            held.push_back({node->getName(), picture, std::hypot(shown.x / sx - drawn.x, shown.y / sy - drawn.y)});
        }
        return held;
    }

    // Holds every layer under `root` and checks that each of `expected` (a file or a pattern of
    // items) was among them.
    static void expectLayersWhereDrawn(pf::Node* root, const std::vector<placed::PlacedPicture>& expected) {
        std::set<std::string> shown;
        for (const Held& h : holdLayers(root)) {
            EXPECT_LT(h.distance, kTolerance)
                << h.node << " shows " << h.picture << " " << h.distance << " layer units from where it was drawn";
            shown.insert(h.picture);
        }
        for (const placed::PlacedPicture& p : expected) {
            bool found = false;
            for (const std::string& name : content::expand_pattern(p.name)) found = found || shown.count(name) > 0;
            EXPECT_TRUE(found) << p.name << ": no node on the view shows it";
        }
    }
};

namespace spa = placed::spa;
namespace mk = placed::makeup;
namespace dr = placed::dressup;

TEST_F(PlacedLayers, TheSpaFace) {
    ASSERT_NE(start<spa_screen_playarea>(), nullptr);
    std::vector<placed::PlacedPicture> expected = {
        spa::kCharacter, spa::kEyeWhites,    spa::kLeftEyeBall,    spa::kRightEyeBall,    spa::kHeadTowel,
        spa::kLips,      spa::kDirt,         spa::kLeftDarkCircle, spa::kRightDarkCircle, spa::kClayMask,
        spa::kCreamMask, spa::kLeftCucumber, spa::kRightCucumber};
    expected.insert(expected.end(), std::begin(spa::kBrowHairs), std::end(spa::kBrowHairs));
    expectLayersWhereDrawn(runningLayer(), expected);
}

TEST_F(PlacedLayers, TheMakeupPortrait) {
    startMakeup();
    expectLayersWhereDrawn(
        runningLayer(), {mk::kCharacter, mk::kEyeWhites, mk::kEyeBalls, mk::kEyeShadows, mk::kEyelashes, mk::kNecklaces,
                         mk::kEarrings, mk::kHair, mk::kBindis, mk::kNoseRings, mk::kLips, mk::kBlushers});
}

// Every worn picture of a category is cut in one frame: a chosen item stands where the opening one
// did, and where its own drawing is.
TEST_F(PlacedLayers, TheMakeupPortraitWearingItemsOfEveryCategory) {
    startMakeup();
    for (int n : {3, 10}) {
        SCOPED_TRACE("item " + std::to_string(n));
        for (int c = 0; c < kMakeupCategoryCount; ++c) {
            open(MakeupCategory(c));
            if (n > 5) panelNext();
            choose(MakeupCategory(c), n);
        }
        expectLayersWhereDrawn(runningLayer(),
                               {mk::kLenses, mk::kEyeShadows, mk::kEyelashes, mk::kNecklaces, mk::kEarrings, mk::kHair,
                                mk::kBindis, mk::kNoseRings, mk::kLips, mk::kBlushers});
        for (const char* worn : {"eye_ball", "worn_hair", "worn_bindi"})
            EXPECT_NE(find(worn)->pictureName().find(" " + std::to_string(n) + "_Use.png"), std::string::npos) << worn;
    }
}

const std::vector<placed::PlacedPicture> kFigure = {
    dr::kBody, dr::kEyeShadow, dr::kEyeWhites, dr::kEyelashes, dr::kBlusher, dr::kLeftEyeBall, dr::kRightEyeBall,
    dr::kLips, dr::kShoes,     dr::kDresses,   dr::kNecklaces, dr::kHair,    dr::kEarrings,    dr::kBracelets};

TEST_F(PlacedLayers, TheDressUpFigure) {
    ASSERT_NE(start<Dressup_playarea>(), nullptr);
    expectLayersWhereDrawn(runningLayer(), kFigure);
}

// The photo view builds the same figure at its own scale, wearing item 10 of what was not chosen.
TEST_F(PlacedLayers, ThePhotoViewFigure) {
    ASSERT_NE(start<photo_view_playarea>(), nullptr);
    expectLayersWhereDrawn(runningLayer(), kFigure);
}

// The makeup she chose, on the figure of both scenes: every face layer the makeup changes or adds
// stands where it was drawn, for a middle item and the last.
TEST_F(PlacedLayers, TheFigureWearingTheChosenMakeup) {
    int* const counts[] = {&gameState().pass_lens_count,      &gameState().pass_eyelash_count,
                           &gameState().pass_eyeshadow_count, &gameState().pass_lips_count,
                           &gameState().pass_blusher_count,   &gameState().pass_bindi_count,
                           &gameState().pass_nose_ring_count};
    // Her natural eye shadow, lashes, blusher and lips give way to the chosen ones.
    std::vector<placed::PlacedPicture> expected = {dr::kBody,     dr::kEyeWhites, dr::kLeftEyeBall, dr::kRightEyeBall,
                                                   dr::kShoes,    dr::kDresses,   dr::kNecklaces,   dr::kHair,
                                                   dr::kEarrings, dr::kBracelets};
    expected.insert(expected.end(), {dr::kChosenLenses, dr::kChosenEyeShadows, dr::kChosenEyelashes,
                                     dr::kChosenBlushers, dr::kChosenLips, dr::kChosenBindis, dr::kChosenNoseRings});
    for (int n : {3, 10}) {
        SCOPED_TRACE("item " + std::to_string(n));
        for (int* count : counts) *count = n;
        ASSERT_NE(start<Dressup_playarea>(), nullptr);
        expectLayersWhereDrawn(runningLayer(), expected);
        runFrames(1);
        ASSERT_NE(start<photo_view_playarea>(), nullptr);
        expectLayersWhereDrawn(runningLayer(), expected);
        runFrames(1);
    }
}

// The hold itself: the bindi (40 x 50) moved a quarter of a unit stays within the tolerance, moved
// 3 units it is caught, and only it.
TEST_F(PlacedLayers, ALayerOffItsPlaceIsCaught) {
    startMakeup();
    const pf::Vec2 home = scene->worn_bindi->getPosition();
    for (float moved : {0.25f, 3.f}) {
        scene->worn_bindi->setPosition(home.x + moved * scene->worn_bindi->getScaleX(), home.y);
        std::vector<std::string> off;
        for (const Held& h : holdLayers(runningLayer()))
            if (h.distance >= kTolerance) off.push_back(h.node);
        EXPECT_EQ(off, moved < kTolerance ? std::vector<std::string>{} : std::vector<std::string>{"worn_bindi"})
            << "moved " << moved;
    }
}

}  // namespace
