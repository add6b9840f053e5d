// The picture sizes make the game playable: scenes draw their layer squashed about y = 512
// (0.85, 0.88 in dress-up), some add a fixed offset to the touch, and hit tests use the
// unsquashed boxes. A tap at the drawn centre of every button, card and icon must land inside
// its box, at the smallest scale it can have while it takes taps, and inside no neighbour's box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalog.h"

namespace {

enum class Offset { None, Plus30, Plus44Above512 };

// Where a tap at the drawn centre of a node at layer height y is tested, in layer units.
double tested_y(double y, double k, Offset o) {
    double drawn = 512 + (y - 512) * k;
    if (o == Offset::Plus30) return drawn + 30;
    if (o == Offset::Plus44Above512 && drawn >= 512) return drawn + 44;
    return drawn;
}

double height(const std::string& name) {
    const content::Picture* p = content::find_picture(name);
    EXPECT_NE(p, nullptr) << name;
    return p ? p->h : 0;
}

struct Single {
    const char* what;
    const char* picture;
    double y, k;
    Offset offset;
    double min_scale;  // smallest scale while it takes taps (pulses, settled pulses)
};

const Single kSingles[] = {
    {"main menu play (pulses to 0.9)", "Play-Button.png", 200, 0.85, Offset::Plus30, 0.9},
    {"main menu video badge", "video_ads_button.png", 200, 0.85, Offset::Plus30, 1.0},
    {"level selection video badge", "video_ads_button.png", 958.25, 0.85, Offset::None, 1.0},
    {"spa page next", "down_panal_next_button.png", 380.33, 0.85, Offset::None, 1.0},
    {"spa page back", "down_panal_back_button.png", 380.33, 0.85, Offset::None, 1.0},
    {"makeup tool page next", "down_panal_next_button.png", 310.33, 0.85, Offset::Plus44Above512, 1.0},
    {"makeup lens tool", "Lence-Tool-Penal.png", 190, 0.85, Offset::Plus44Above512, 1.0},
    {"makeup eyelash tool", "Eye-Lash-Tool-Penal.png", 230, 0.85, Offset::Plus44Above512, 1.0},
    {"makeup eye shadow tool", "Eye-Shadow-Tool.png", 200, 0.85, Offset::Plus44Above512, 1.0},
    {"makeup side panel next", "dress_up_next_button.png", 370, 0.85, Offset::Plus44Above512, 1.0},
    {"makeup side panel back", "dress_up_back_button.png", 1000, 0.85, Offset::Plus44Above512, 1.0},
    {"dress-up side panel next", "dress_up_next_button.png", 171.56, 0.88, Offset::Plus44Above512, 1.0},
    {"dress-up side panel back", "dress_up_back_button.png", 839.46, 0.88, Offset::Plus44Above512, 1.0},
    {"dress-up finish", "Next.png", 960, 0.88, Offset::Plus44Above512, 1.0},
    {"photo camera", "Camera-Button.png", 750, 0.85, Offset::None, 1.0},
    {"photo background change (kept at 0.9)", "Bg-Change-Button.png", 600, 0.85, Offset::None, 0.9},
};

TEST(HitAreas, ATapAtTheDrawnCentreOfEachButtonReachesIt) {
    for (const Single& s : kSingles) {
        double half = height(s.picture) * s.min_scale / 2;
        double miss = std::fabs(tested_y(s.y, s.k, s.offset) - s.y);
        EXPECT_LE(miss, half) << s.what << ": tested " << miss << " from its centre, half height " << half;
    }
}

// A column of nodes of one size: item icons in their page slots, or the dress-up category
// buttons. The tap at each slot's drawn centre must hit that slot at min_scale and miss every
// other slot of the column at max_scale.
struct Column {
    const char* what;
    const char* picture;
    double k;
    Offset offset;
    double min_scale, max_scale;
    std::vector<double> ys;
};

const Column kColumns[] = {
    {"makeup lenses", "Lence 1_Penal.png", 0.85, Offset::Plus44Above512, 1.0, 1.0, {925, 810, 695, 580, 465}},
    {"makeup eyelashes", "Eye Lash 1_Penal.png", 0.85, Offset::Plus44Above512, 0.8, 0.8, {915, 810, 695, 580, 465}},
    {"makeup eyelashes, next page", "Eye Lash 1_Penal.png", 0.85, Offset::Plus44Above512, 0.8, 0.8, {920, 810, 695, 580, 465}},
    {"makeup eye shadow", "Eye Shadow 1_Penal.png", 0.85, Offset::Plus44Above512, 0.7, 0.7, {925, 810, 695, 580, 465}},
    {"makeup hair", "Hair 1_Penal.png", 0.85, Offset::Plus44Above512, 0.6, 0.6, {925, 810, 695, 580, 465}},
    {"makeup hair, next page", "Hair 1_Penal.png", 0.85, Offset::Plus44Above512, 0.6, 0.6, {915, 800, 685, 570, 455}},
    {"makeup lips", "Lip 1_Penal.png", 0.85, Offset::Plus44Above512, 1.0, 1.0, {925, 810, 695, 580, 465}},
    {"makeup blusher", "Blusher 1_Penal.png", 0.85, Offset::Plus44Above512, 1.0, 1.0, {925, 810, 695, 580, 465}},
    // earring icons are built at 1.0 and settle at 0.7 after their first choice
    {"makeup earrings", "Earing 1_Penal.png", 0.85, Offset::Plus44Above512, 0.7, 1.0, {925, 810, 695, 580, 465}},
    {"makeup necklace", "neckless_panel_1.png", 0.85, Offset::Plus44Above512, 0.5, 0.5, {925, 810, 695, 580, 465}},
    {"makeup necklace, next page", "neckless_panel_1.png", 0.85, Offset::Plus44Above512, 0.5, 0.5, {915, 810, 695, 580, 450}},
    // bindi and nose-ring icons are built at 1.0 (they settle at 0.5 once chosen, see
    // docs/artwork.md: no height serves both with the back button above them)
    {"makeup bindi", "Makeup_Bindi 1_Penal.png", 0.85, Offset::Plus44Above512, 1.0, 1.0, {925, 810, 695, 580, 465}},
    {"makeup bindi, next page", "Makeup_Bindi 1_Penal.png", 0.85, Offset::Plus44Above512, 1.0, 1.0, {915, 810, 695, 580, 450}},
    {"makeup nose ring", "Makeup_Nose Ring 1_Penal.png", 0.85, Offset::Plus44Above512, 1.0, 1.0, {925, 810, 695, 580, 465}},
    {"makeup nose ring, next page", "Makeup_Nose Ring 1_Penal.png", 0.85, Offset::Plus44Above512, 1.0, 1.0, {915, 810, 695, 580, 450}},
    {"dress-up hair", "Hair 1_Penal.png", 0.88, Offset::Plus44Above512, 0.6, 0.6, {755, 650, 530, 400, 280}},
    {"dress-up hair, next page", "Hair 1_Penal.png", 0.88, Offset::Plus44Above512, 0.6, 0.6, {740, 630, 540, 400, 280}},
    {"dress-up hair, back page", "Hair 1_Penal.png", 0.88, Offset::Plus44Above512, 0.6, 0.6, {750, 650, 530, 400, 280}},
    {"dress-up dresses", "Dress 1_Penal.png", 0.88, Offset::Plus44Above512, 0.6, 0.6, {750, 620, 495, 375, 255}},
    {"dress-up earrings", "Earing 1_Penal.png", 0.88, Offset::Plus44Above512, 0.6, 0.6, {750, 630, 515, 415, 300}},
    {"dress-up necklaces", "neckless_panel_1.png", 0.88, Offset::Plus44Above512, 0.6, 0.6, {730, 630, 530, 420, 300}},
    {"dress-up bracelets", "Braclate 1_Penal.png", 0.88, Offset::Plus44Above512, 0.6, 0.6, {730, 620, 500, 370, 260}},
    {"dress-up shoes", "Shoe_panel_1.png", 0.88, Offset::Plus44Above512, 0.6, 0.6, {745, 610, 485, 365, 250}},
    {"dress-up shoes, next page", "Shoe_panel_1.png", 0.88, Offset::Plus44Above512, 0.6, 0.6, {725, 610, 485, 365, 260}},
    {"dress-up category buttons", "Dress button.png", 0.88, Offset::Plus44Above512, 1.0, 1.0, {820, 690, 560, 430, 300, 170}},
};

// How far above its file's centre an icon's tile is drawn, at a scale (0 for a picture drawn
// round its centre).
double tile_offset(const std::string& name, double scale) {
    const content::Picture* p = content::find_picture(name);
    return p ? p->tile_y * scale : 0;
}

TEST(HitAreas, ATapOnAnIconInItsPageSlotChoosesItAndNoNeighbour) {
    for (const Column& c : kColumns) {
        double h = height(c.picture);
        for (size_t i = 0; i < c.ys.size(); ++i) {
            // the tap lands where the tile is seen
            double t = tested_y(c.ys[i] + tile_offset(c.picture, c.min_scale), c.k, c.offset);
            EXPECT_LE(std::fabs(t - c.ys[i]), h * c.min_scale / 2) << c.what << ": slot " << c.ys[i] << " missed";
            for (size_t j = 0; j < c.ys.size(); ++j) {
                if (j == i) continue;
                EXPECT_GT(std::fabs(t - c.ys[j]), h * c.max_scale / 2)
                    << c.what << ": a tap on slot " << c.ys[i] << " also chooses slot " << c.ys[j];
            }
        }
    }
}

// A side panel page button and the icon next to it while that button is on screen: a tap on
// the button must not also choose the icon.
struct ButtonOverIcon {
    const char* what;
    double button_y, k;
    Offset offset;
    const char* icon;
    double icon_scale, icon_y;
};

const ButtonOverIcon kButtonsOverIcons[] = {
    // makeup: the next page button under item 5, the back button over item 6
    {"makeup next / lens 5", 370, 0.85, Offset::Plus44Above512, "Lence 5_Penal.png", 1.0, 465},
    {"makeup next / eyelash 5", 370, 0.85, Offset::Plus44Above512, "Eye Lash 5_Penal.png", 0.8, 465},
    {"makeup next / eye shadow 5", 370, 0.85, Offset::Plus44Above512, "Eye Shadow 5_Penal.png", 0.7, 465},
    {"makeup next / hair 5", 370, 0.85, Offset::Plus44Above512, "Hair 5_Penal.png", 0.6, 465},
    {"makeup next / lips 5", 370, 0.85, Offset::Plus44Above512, "Lip 5_Penal.png", 1.0, 465},
    {"makeup next / blusher 5", 370, 0.85, Offset::Plus44Above512, "Blusher 5_Penal.png", 1.0, 465},
    {"makeup next / earrings 5", 370, 0.85, Offset::Plus44Above512, "Earing 5_Penal.png", 1.0, 465},
    {"makeup next / necklace 5", 370, 0.85, Offset::Plus44Above512, "neckless_panel_5.png", 0.5, 465},
    {"makeup next / bindi 5", 370, 0.85, Offset::Plus44Above512, "Makeup_Bindi 5_Penal.png", 1.0, 465},
    {"makeup next / nose ring 5", 370, 0.85, Offset::Plus44Above512, "Makeup_Nose Ring 5_Penal.png", 1.0, 465},
    {"makeup back / lens 6", 1000, 0.85, Offset::Plus44Above512, "Lence 6_Penal.png", 1.0, 925},
    {"makeup back / eyelash 6", 1000, 0.85, Offset::Plus44Above512, "Eye Lash 6_Penal.png", 0.8, 920},
    {"makeup back / eye shadow 6", 1000, 0.85, Offset::Plus44Above512, "Eye Shadow 6_Penal.png", 0.7, 925},
    {"makeup back / hair 6", 1000, 0.85, Offset::Plus44Above512, "Hair 6_Penal.png", 0.6, 915},
    {"makeup back / lips 6", 1000, 0.85, Offset::Plus44Above512, "Lip 6_Penal.png", 1.0, 925},
    {"makeup back / blusher 6", 1000, 0.85, Offset::Plus44Above512, "Blusher 6_Penal.png", 1.0, 925},
    {"makeup back / necklace 6", 1000, 0.85, Offset::Plus44Above512, "neckless_panel_6.png", 0.5, 915},
    {"makeup back / bindi 6", 1000, 0.85, Offset::Plus44Above512, "Makeup_Bindi 6_Penal.png", 1.0, 915},
    {"makeup back / nose ring 6", 1000, 0.85, Offset::Plus44Above512, "Makeup_Nose Ring 6_Penal.png", 1.0, 915},
    // dress-up
    {"dress-up next / hair 5", 171.56, 0.88, Offset::Plus44Above512, "Hair 5_Penal.png", 0.6, 280},
    {"dress-up next / dress 5", 171.56, 0.88, Offset::Plus44Above512, "Dress 5_Penal.png", 0.6, 255},
    {"dress-up next / earrings 5", 171.56, 0.88, Offset::Plus44Above512, "Earing 5_Penal.png", 0.6, 300},
    {"dress-up next / necklace 5", 171.56, 0.88, Offset::Plus44Above512, "neckless_panel_5.png", 0.6, 300},
    {"dress-up next / bracelet 5", 171.56, 0.88, Offset::Plus44Above512, "Braclate 5_Penal.png", 0.6, 260},
    {"dress-up next / shoes 5", 171.56, 0.88, Offset::Plus44Above512, "Shoe_panel_5.png", 0.6, 250},
    {"dress-up back / hair 6", 839.46, 0.88, Offset::Plus44Above512, "Hair 6_Penal.png", 0.6, 740},
    {"dress-up back / dress 6", 839.46, 0.88, Offset::Plus44Above512, "Dress 6_Penal.png", 0.6, 750},
    {"dress-up back / earrings 6", 839.46, 0.88, Offset::Plus44Above512, "Earing 6_Penal.png", 0.6, 750},
    {"dress-up back / necklace 6", 839.46, 0.88, Offset::Plus44Above512, "neckless_panel_6.png", 0.6, 730},
    {"dress-up back / bracelet 6", 839.46, 0.88, Offset::Plus44Above512, "Braclate 6_Penal.png", 0.6, 730},
    {"dress-up back / shoes 6", 839.46, 0.88, Offset::Plus44Above512, "Shoe_panel_6.png", 0.6, 725},
};

TEST(HitAreas, ATapOnAPageButtonChoosesNoIcon) {
    for (const ButtonOverIcon& b : kButtonsOverIcons) {
        double t = tested_y(b.button_y, b.k, b.offset);
        EXPECT_GT(std::fabs(t - b.icon_y), height(b.icon) * b.icon_scale / 2) << b.what;
    }
}

TEST(HitAreas, CategoryButtonsShareOneSize) {
    // The category column above is checked with the dress button's size; the others must match.
    for (const char* n : {"Earing Button.png", "Hair Button.png", "Neckless button.png", "Braclate Button.png",
                          "Shoe_Buttoon.png"})
        EXPECT_EQ(height(n), height("Dress button.png")) << n;
}

}  // namespace

namespace {

// The spa's blemish removers treat only the first of the six spots their tip meets, and a removed
// pimple or mark stays a point at its spot. A tip centred on one spot must hold no other spot,
// or a removed neighbour would keep taking the tip's move.
TEST(HitAreas, ASpaTipOverABlemishMeetsItAndNoOtherSpot) {
    const double spots[6][2] = {{253.21, 650.71}, {296.14, 585.83}, {496.81, 650.73},
                                {436.91, 545.90}, {392.98, 685.67}, {407.96, 840.41}};
    struct Tip { const char* what; double scale; const char* target; };
    const Tip tips[] = {{"pimple remover", 0.8, "Pimple.png"}, {"mark remover", 0.9, "Pimple-Dots'.png"}};
    const content::Picture* marker = content::find_picture("1471709227_Star Red.png");
    ASSERT_NE(marker, nullptr);
    for (const Tip& t : tips) {
        ASSERT_NE(content::find_picture(t.target), nullptr) << t.target;
        double hw = marker->w * t.scale / 2, hh = marker->h * t.scale / 2;
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                if (j == i) continue;
                bool inside = std::fabs(spots[j][0] - spots[i][0]) <= hw && std::fabs(spots[j][1] - spots[i][1]) <= hh;
                EXPECT_FALSE(inside) << t.what << " centred on spot " << i + 1 << " also holds spot " << j + 1;
            }
        }
    }
}

}  // namespace
