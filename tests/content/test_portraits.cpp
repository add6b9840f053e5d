// The close-ups of the spa and the makeup: her long hair falls behind her neck (the room never
// shows between them), leaves her neck and chest clear and lies over her shoulders; and every
// layer of the portraits ends inside its picture (no shoulder, necklace or lock cut by a file's
// edge).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog.h"
#include "drawn.h"

namespace {

using content_test::draw;
using content_test::Pixels;

std::string item(const char* pattern, int n) { return content::expand_pattern(pattern)[size_t(n - 1)]; }

// A picture drawn in its scene's layer, read at layer points.
struct Layer {
    const content::Picture* at = nullptr;
    Pixels px;
    explicit Layer(const std::string& name) : at(content::find_picture(name)), px(draw(name)) {}
    // Coverage (0 to 255) at the layer point (x, y); nothing outside the picture.
    int alpha(double x, double y) const {
        if (!at) return 0;
        const int col = int(x - (at->cx - at->w / 2.0)), row = int((at->cy + at->h / 2.0) - y);
        if (col < 0 || row < 0 || col >= px.w || row >= px.h) return 0;
        return Pixels::alpha(px.at(col, row));
    }
};

// The point between her eyes in each close-up (the rig the generator draws her from) and the
// pictures that show her there: the makeup's hair is a picture of its own, over her; the spa's is
// part of her picture.
struct CloseUp {
    const char* scene;
    double cx, ey;
    const char* character;
    const char* hair;  // a pattern of items, or null when the hair is in the character
};
const CloseUp kCloseUps[] = {
    {"makeup", 362.0, 674.5, "makeup_Character.png", "makeupHair %d_Use.png"},
    {"spa", 370.5, 705.5, "spa_character.png", nullptr},
};

// Her long hair: her own (4, and 8 with its clip), 3, 6 and 10.
const int kLongHair[] = {3, 4, 6, 8, 10};

TEST(Portraits, LongHairFallsBehindHerNeckAndLeavesHerNeckAndChestClear) {
    for (const CloseUp& c : kCloseUps) {
        const Layer character(c.character);
        for (int n : kLongHair) {
            if (!c.hair && n != 4) continue;  // the spa girl wears her own hair only
            SCOPED_TRACE(std::string(c.scene) + " hair " + std::to_string(n));
            const Layer hair(c.hair ? item(c.hair, n) : c.character);
            // Seen: the hair over her, or where there is none, her.
            auto seen = [&](double dx, double dy) {
                const int h = hair.alpha(c.cx + dx, c.ey + dy), b = character.alpha(c.cx + dx, c.ey + dy);
                return h + b * (255 - h) / 255;
            };
            // Beside her neck, under the jaw and above the shoulders, the hair behind her neck
            // covers the room.
            int holes = 0;
            for (double dx = 66; dx <= 92; dx += 2)
                for (double dy = -300; dy <= -262; dy += 2)
                    for (int side : {-1, 1}) holes += seen(side * dx, dy) < 250;
            EXPECT_EQ(holes, 0) << "points beside her neck where the room shows";
            if (!c.hair) continue;
            // Her neck and her chest are clear of hair; her shoulders under her locks are not.
            for (double dy : {-290.0, -330.0, -420.0}) EXPECT_EQ(hair.alpha(c.cx, c.ey + dy), 0) << dy;
            for (int side : {-1, 1}) EXPECT_EQ(hair.alpha(c.cx + side * 180, c.ey - 420), 255) << side;
        }
    }
}

// A layer seen in its scene ends inside its file: nothing is drawn on the file's edges that the
// scene shows (the characters' bottom edges lie behind the tool shelves).
TEST(Portraits, EveryLayerEndsInsideItsPicture) {
    struct Edges {
        const char* pattern;
        bool bottom;  // the bottom edge is seen too
    };
    const Edges kLayers[] = {
        {"makeup_Character.png", false}, {"spa_character.png", false},     {"Neckless %d_Use.png", true},
        {"Earing %d_Use.png", true},     {"makeupHair %d_Use.png", false},
    };
    for (const Edges& e : kLayers)
        for (const std::string& name : content::expand_pattern(e.pattern)) {
            const Pixels p = draw(name);
            int on_edge = 0;
            for (int x = 0; x < p.w; ++x)
                on_edge += (Pixels::alpha(p.at(x, 0)) > 8) + (e.bottom && Pixels::alpha(p.at(x, p.h - 1)) > 8);
            for (int y = 0; y < p.h; ++y)
                on_edge += (Pixels::alpha(p.at(0, y)) > 8) + (Pixels::alpha(p.at(p.w - 1, y)) > 8);
            EXPECT_EQ(on_edge, 0) << name << ": pixels drawn on the file's edges";
        }
}

}  // namespace
