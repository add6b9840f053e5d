// One girl from the menu to the photo: what the scenes put on her before the player chooses is
// her own look, no two items of a category look alike, her shoes stand on one floor
// and the main menu's girl stands clear of the play button, ending softly.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog.h"
#include "drawn.h"

namespace {

using content_test::draw;
using content_test::Pixels;
using content_test::seen;

std::string item(const char* pattern, int n) { return content::expand_pattern(pattern)[size_t(n - 1)]; }

// How unlike two pictures of one frame are: the share of the pixels seen in either whose colour
// or coverage differs by more than a faint shade. A copy differs in none; the smallest real
// difference, her hair with and without its flower clip in a panel tile, in 1.2 %.
double unlike(const Pixels& a, const Pixels& b) {
    if (a.w != b.w || a.h != b.h) return 1.0;
    double either = 0, differ = 0;
    for (size_t i = 0; i < a.px.size(); ++i) {
        const uint32_t x = a.px[i], y = b.px[i];
        if (Pixels::alpha(x) < 16 && Pixels::alpha(y) < 16) continue;
        ++either;
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((x >> shift) & 0xff) - int((y >> shift) & 0xff)) > 16) {
                ++differ;
                break;
            }
    }
    return either > 0 ? differ / either : 0.0;
}

// Every category has ten items of its own: no two of its worn pictures, and no two of its panel
// icons, look alike (item 10 used to be drawn as a copy of the dress-up's default, and some
// categories repeated an item on their second page).
TEST(Girl, NoTwoItemsOfACategoryLookAlike) {
    const char* const patterns[] = {
        // the dress-up's worn pictures and icons
        "Hair-%d_Use.png", "Dress %d_Use.png", "Earing-%d_Use.png", "Neckless-%d_Use.png", "Braclate %d_Use.png",
        "Shoe %d_use.png", "Hair %d_Penal.png", "Dress %d_Penal.png", "Earing %d_Penal.png", "neckless_panel_%d.png",
        "Braclate %d_Penal.png", "Shoe_panel_%d.png",
        // the makeup's
        "Lence %d_Use.png", "Eye Lash %d_Use.png", "Eye Shadow %d_Use.png", "makeupHair %d_Use.png", "Lips %d_Use.png",
        "Blusher %d_Use.png", "Earing %d_Use.png", "Neckless %d_Use.png", "Makeup_Bindi %d_Use.png",
        "Makeup_Nose Ring %d_Use.png", "Lence %d_Penal.png", "Eye Lash %d_Penal.png", "Eye Shadow %d_Penal.png",
        "Lip %d_Penal.png", "Blusher %d_Penal.png", "Makeup_Bindi %d_Penal.png", "Makeup_Nose Ring %d_Penal.png"};
    for (const char* pattern : patterns) {
        std::vector<Pixels> items;
        for (int n = 1; n <= 10; ++n) items.push_back(draw(item(pattern, n)));
        for (int a = 0; a < 10; ++a)
            for (int b = a + 1; b < 10; ++b)
                EXPECT_GT(unlike(items[size_t(a)], items[size_t(b)]), 0.006)
                    << pattern << ": items " << a + 1 << " and " << b + 1 << " look alike";
    }
}

// The measure itself: a picture is not unlike itself, and two different items are.
TEST(Girl, UnlikeTellsACopyFromAnotherItem) {
    const Pixels dress4 = draw(item("Dress %d_Use.png", 4));
    EXPECT_EQ(unlike(dress4, draw(item("Dress %d_Use.png", 4))), 0.0);
    EXPECT_GT(unlike(dress4, draw(item("Dress %d_Use.png", 5))), 0.006);
}

// The makeup scene opens on her own look: the bindi 1 and nose ring 1 it wears are barely there,
// earrings 10 (small crystal studs) and necklace 3 small and plain: each shows less than any
// other item of its category.
TEST(Girl, TheJewelleryTheMakeupStartsWithIsTheSmallestOfItsCategory) {
    struct Own {
        const char* pattern;
        int own;         // her item
        double at_most;  // of the smallest other item
    };
    const Own owns[] = {
        {"Makeup_Bindi %d_Use.png", 1, 0.5},
        {"Makeup_Nose Ring %d_Use.png", 1, 0.5},
        {"Earing %d_Use.png", 10, 1.0},
        {"Neckless %d_Use.png", 3, 1.0},
    };
    for (const Own& o : owns) {
        const double mine = seen(draw(item(o.pattern, o.own)));
        EXPECT_GT(mine, 0) << o.pattern << " " << o.own << " shows nothing";
        double smallest_other = 1e9;
        for (int n = 1; n <= 10; ++n)
            if (n != o.own) smallest_other = std::min(smallest_other, seen(draw(item(o.pattern, n))));
        EXPECT_LT(mine, smallest_other * o.at_most)
            << o.pattern << " " << o.own << ": " << mine << " pixels, others from " << smallest_other;
    }
}

// Ten different shoes, not one shoe in ten colours: at her feet only the outline reads, so every
// two pairs differ in where they cover by more than a tenth of what either covers.
TEST(Girl, NoTwoPairsOfShoesShareAnOutline) {
    std::vector<Pixels> pairs;
    for (int n = 1; n <= 10; ++n) pairs.push_back(draw(item("Shoe %d_use.png", n)));
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b) {
            const Pixels &p = pairs[size_t(a)], &q = pairs[size_t(b)];
            double either = 0, one = 0;
            for (size_t i = 0; i < p.px.size(); ++i) {
                const bool in_p = Pixels::alpha(p.px[i]) >= 128, in_q = Pixels::alpha(q.px[i]) >= 128;
                either += in_p || in_q;
                one += in_p != in_q;
            }
            EXPECT_GT(one / either, 0.10) << "shoes " << a + 1 << " and " << b + 1 << " have one outline";
        }
}

// Every pair of shoes stands on the same floor: the lowest row that is seen is the same in all.
TEST(Girl, EveryPairOfShoesStandsOnOneFloor) {
    int floor_row = -1;
    for (int n = 1; n <= 10; ++n) {
        const Pixels p = draw(item("Shoe %d_use.png", n));
        int lowest = -1;
        for (int y = p.h - 1; y >= 0 && lowest < 0; --y)
            for (int x = 0; x < p.w; ++x)
                if (Pixels::alpha(p.at(x, y)) >= 128) {
                    lowest = y;
                    break;
                }
        ASSERT_GE(lowest, 0) << "shoes " << n << " show nothing";
        if (floor_row < 0) floor_row = lowest;
        EXPECT_NEAR(lowest, floor_row, 1)
            << "shoes " << n << " stand at row " << lowest << ", shoes 1 at " << floor_row;
    }
}

// The main menu's girl stands above the play button, which the menu draws 12 units below her
// picture's centre (the button's top at y 288, her centre at 300): nothing of her is seen in
// the rows from there down, her head is seen whole above, and no edge of her picture is seen.
TEST(Girl, TheMenuGirlStandsClearOfThePlayButtonAndEndsSoftly) {
    for (const char* name : {"Character-1.png", "Character-2.png"}) {
        const Pixels p = draw(name);
        ASSERT_GT(p.h, 0) << name;
        auto row_alpha = [&](int y) {
            int m = 0;
            for (int x = 0; x < p.w; ++x) m = std::max(m, Pixels::alpha(p.at(x, y)));
            return m;
        };
        int edge = 0;
        for (int x = 0; x < p.w; ++x)
            edge = std::max({edge, Pixels::alpha(p.at(x, 0)), Pixels::alpha(p.at(x, p.h - 1))});
        for (int y = 0; y < p.h; ++y)
            edge = std::max({edge, Pixels::alpha(p.at(0, y)), Pixels::alpha(p.at(p.w - 1, y))});
        EXPECT_LT(edge, 8) << name << ": an edge of the picture is seen (alpha " << edge << ")";
        const int button_top = p.h / 2 + 12;  // rows from the top, y down
        int below = 0;
        for (int y = button_top; y < p.h; ++y) below = std::max(below, row_alpha(y));
        EXPECT_LT(below, 8) << name << ": she reaches behind the play button";
        EXPECT_EQ(row_alpha(button_top - 160), 255) << name << ": her face is not seen whole";
        // the fade: just above the button she is much fainter than her face
        EXPECT_LT(row_alpha(button_top - 14), 96) << name << ": she does not fade out downwards";
    }
}

}  // namespace
