// The standing girl of the dress-up and photo scenes, her dresses, shoes and bracelets.
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "dress.h"
#include "drawers.h"
#include "face.h"
#include "girl.h"

using namespace art;

namespace dress {

namespace {

const double kCx = 396;
// The pose: her left arm hangs relaxed beside her, her right arm holds its hand out to show the
// bracelet at the wrist (kWristX, kWristY), where the scene puts the bracelet picture. Shoulder,
// elbow, wrist and hand of each arm.
const double kShoulderL[2] = {353, 789}, kElbowL[2] = {331, 684}, kWristL[2] = {323, 585}, kHandL[2] = {321, 566};
const double kShoulderR[2] = {439, 789}, kElbowR[2] = {447, 686}, kWristR[2] = {kWristX, kWristY},
             kHandR[2] = {539, 708};
// The floor her feet stand on, in every pair of shoes.
const double kFloorY = 122, kFootY = 134;
const double kFootX[2] = {363, 429};
const double kWaistY = 660, kBodiceTop = 792;

// A tapered limb from a to b with round ends (widths wa and wb), as a path.
void limb_path(cairo_t* cr, const double* a, const double* b, double wa, double wb) {
    double dx = b[0] - a[0], dy = b[1] - a[1], len = std::hypot(dx, dy);
    double nx = -dy / len, ny = dx / len;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, a[0] + nx * wa / 2, a[1] + ny * wa / 2);
    cairo_line_to(cr, b[0] + nx * wb / 2, b[1] + ny * wb / 2);
    cairo_arc_negative(cr, b[0], b[1], wb / 2, std::atan2(ny, nx), std::atan2(-ny, -nx));
    cairo_line_to(cr, a[0] - nx * wa / 2, a[1] - ny * wa / 2);
    cairo_arc_negative(cr, a[0], a[1], wa / 2, std::atan2(-ny, -nx), std::atan2(ny, nx));
    cairo_close_path(cr);
}

// Skin shapes drawn as one: the outline of all of them first, then their fill over it, so that
// the joints of a limb show no seams.
void skin(cairo_t* cr) {
    set(cr, face::kSkinLine);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    soft(cr, face::kSkin, 0, 0.1);
}

// A small hand at the end of the forearm (from the wrist towards the hand point), fingers
// together, the thumb on the side `thumb` (+1 left of the direction of the arm, -1 right).
void hand_path(cairo_t* cr, const double* wrist, const double* hand, int thumb) {
    double dx = hand[0] - wrist[0], dy = hand[1] - wrist[1], a = std::atan2(dy, dx);
    cairo_save(cr);
    cairo_translate(cr, hand[0], hand[1]);
    cairo_rotate(cr, a);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_scale(cr, 14, 9.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, -6, thumb * 8);
    cairo_rotate(cr, thumb * 0.7);
    cairo_scale(cr, 7, 4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Both arms as one path (for drawing them, and for keeping them in front of the dress).
void arms_path(cairo_t* cr) {
    limb_path(cr, kShoulderL, kElbowL, 27, 20);
    limb_path(cr, kElbowL, kWristL, 20, 14);
    hand_path(cr, kWristL, kHandL, -1);
    limb_path(cr, kShoulderR, kElbowR, 27, 20);
    limb_path(cr, kElbowR, kWristR, 20, 14);
    hand_path(cr, kWristR, kHandR, 1);
}

// Her torso from the neck to the hips: sloping shoulders, a narrow waist.
void torso_path(cairo_t* cr, double grow = 0) {
    const double g = grow;
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 14, 814 + g);
    cairo_curve_to(cr, kCx - 30, 808 + g, kCx - 46 - g, 804 + g, kCx - 52 - g, 792);
    cairo_curve_to(cr, kCx - 56 - g, 776, kCx - 44 - g, 740, kCx - 40 - g, 720);
    cairo_curve_to(cr, kCx - 34 - g, 690, kCx - 28 - g, 672, kCx - 28 - g, kWaistY - 5);
    cairo_curve_to(cr, kCx - 30 - g, 620, kCx - 46 - g, 590, kCx - 46 - g, 560);
    cairo_line_to(cr, kCx + 46 + g, 560);
    cairo_curve_to(cr, kCx + 46 + g, 590, kCx + 30 + g, 620, kCx + 28 + g, kWaistY - 5);
    cairo_curve_to(cr, kCx + 28 + g, 672, kCx + 34 + g, 690, kCx + 40 + g, 720);
    cairo_curve_to(cr, kCx + 44 + g, 740, kCx + 56 + g, 776, kCx + 52 + g, 792);
    cairo_curve_to(cr, kCx + 46 + g, 804 + g, kCx + 30, 808 + g, kCx + 14, 814 + g);
    cairo_close_path(cr);
}

struct Cut {
    double hem_y, hem_w;  // hem height and half width
    int neck;             // 0 straps, 1 sweetheart, 2 halter, 3 off-shoulder
    int deco;             // 0 none, 1 dots, 2 sparkles, 3 flowers, 4 stripes, 5 stars, 6 ruffles
    unsigned color, trim;
    bool mermaid, tiers;
};

const Cut kCuts[11] = {
    {360, 120, 0, 1, 0xff7ab8, 0xffffff, false, false},  // (unused 0)
    {360, 120, 0, 1, 0xff7ab8, 0xffffff, false, false},  // 1 pink A-line, dots
    {205, 175, 1, 2, 0x5a9bff, 0xdff0ff, false, false},  // 2 blue ball gown, sparkles
    {470, 105, 2, 3, 0xffd24a, 0xff8a3d, false, false},  // 3 yellow sundress, flowers
    {205, 180, 1, 2, 0xb07aff, 0xffd6f5, false, true},   // 4 purple princess gown, tiers
    {205, 140, 3, 0, 0xe53950, 0xffd24a, true, false},   // 5 red mermaid gown
    {270, 135, 0, 6, 0x6fdcb0, 0xffffff, false, true},   // 6 mint tiered midi
    {480, 115, 0, 0, 0xff9a2e, 0x7a3a1a, false, false},  // 7 orange skater, belt
    {215, 150, 2, 5, 0x22b8b0, 0xfff3a0, false, false},  // 8 teal empire gown, stars
    {470, 140, 1, 2, 0xff5fc8, 0xffffff, false, true},   // 9 magenta tutu
    {290, 125, 3, 4, 0x8ed0ff, 0xffffff, false, false},  // 10 sky striped midi
};

}  // namespace

double forearm_angle() { return std::atan2(kWristR[1] - kElbowR[1], kWristR[0] - kElbowR[0]); }

const Box kShoesBox{330, kFloorY - 4, 466, 196};

Box dress_box(int n) {
    const Cut& c = kCuts[std::clamp(n, 1, 10)];
    return Box{kCx - c.hem_w - 10, c.hem_y - 20, kCx + c.hem_w + 10, 812};
}

void body(cairo_t* cr) {
    // legs: thigh, knee, calf and ankle, the feet flat on the floor
    const double hipL[2] = {kCx - 21, 565}, kneeL[2] = {kCx - 24, 355}, calfL[2] = {kCx - 26, 300},
                 ankleL[2] = {kFootX[0] + 4, kFootY + 12};
    const double hipR[2] = {kCx + 21, 565}, kneeR[2] = {kCx + 24, 355}, calfR[2] = {kCx + 26, 300},
                 ankleR[2] = {kFootX[1] - 4, kFootY + 12};
    cairo_new_path(cr);
    for (int i = 0; i < 2; ++i) {
        limb_path(cr, i ? hipR : hipL, i ? kneeR : kneeL, 44, 26);
        limb_path(cr, i ? kneeR : kneeL, i ? calfR : calfL, 26, 27);
        limb_path(cr, i ? calfR : calfL, i ? ankleR : ankleL, 27, 15);
        cairo_new_sub_path(cr);
        ellipse(cr, kFootX[i], kFootY, 19, kFootY - kFloorY - 3);
    }
    skin(cr);
    // neck and torso
    rounded_rect(cr, kCx - 14, 796, 28, 68, 12);
    soft(cr, face::kSkin, 2, 0.05);
    torso_path(cr);
    soft(cr, face::kSkin, 2, 0.12);
    // collarbones, softly
    for (int d : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx + d * 8, 798);
        cairo_curve_to(cr, kCx + d * 20, 794, kCx + d * 30, 796, kCx + d * 38, 800);
        set(cr, alpha(face::kSkinShade, 0.9));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // plain white underwear, which every dress covers
    Color slip = hex(0xfaf6ff);
    cairo_save(cr);
    torso_path(cr, 0.5);
    cairo_clip(cr);
    rounded_rect(cr, kCx - 60, 746, 120, 34, 8);
    soft(cr, slip, 0, 0.1);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 46, 566);
    cairo_line_to(cr, kCx + 46, 566);
    cairo_line_to(cr, kCx + 48, 512);
    cairo_line_to(cr, kCx + 4, 512);
    cairo_line_to(cr, kCx, 530);
    cairo_line_to(cr, kCx - 4, 512);
    cairo_line_to(cr, kCx - 48, 512);
    cairo_close_path(cr);
    soft(cr, slip, 2, 0.1);
    // arms, elbows and hands
    cairo_new_path(cr);
    arms_path(cr);
    skin(cr);
    for (const double* e : {kElbowL, kElbowR}) {  // a hint of the elbow
        circle(cr, e[0], e[1], 3);
        set(cr, alpha(face::kSkinShade, 0.7));
        cairo_fill(cr);
    }
    // the head (its eyes, lashes, lips and blusher are pictures of their own)
    face::face_only(cr, face::kDress);
}

void dress(cairo_t* cr, int n) {
    const Cut& c = kCuts[std::clamp(n, 1, 10)];
    Color col = hex(c.color), trim = hex(c.trim);
    const double waist = kWaistY, top = kBodiceTop;
    cairo_push_group(cr);
    // skirt
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 40, waist);
    if (c.mermaid) {
        cairo_curve_to(cr, kCx - 62, 560, kCx - 50, 330, kCx - 48, 280);
        cairo_curve_to(cr, kCx - 90, 220, kCx - c.hem_w, 170, kCx - c.hem_w, c.hem_y);
        cairo_curve_to(cr, kCx - 40, c.hem_y - 18, kCx + 40, c.hem_y - 18, kCx + c.hem_w, c.hem_y);
        cairo_curve_to(cr, kCx + c.hem_w, 170, kCx + 90, 220, kCx + 48, 280);
        cairo_curve_to(cr, kCx + 50, 330, kCx + 62, 560, kCx + 40, waist);
    } else {
        cairo_curve_to(cr, kCx - 70, waist - 60, kCx - c.hem_w * 0.9, (waist + c.hem_y) / 2, kCx - c.hem_w, c.hem_y);
        // scalloped hem
        int waves = 6;
        for (int k = 0; k < waves; ++k) {
            double x0 = kCx - c.hem_w + 2 * c.hem_w * k / waves, x1 = kCx - c.hem_w + 2 * c.hem_w * (k + 1) / waves;
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.25, c.hem_y - 16, x0 + (x1 - x0) * 0.75, c.hem_y - 16, x1, c.hem_y);
        }
        cairo_curve_to(cr, kCx + c.hem_w * 0.9, (waist + c.hem_y) / 2, kCx + 70, waist - 60, kCx + 40, waist);
    }
    cairo_close_path(cr);
    soft(cr, col, 3, 0.35);
    if (c.tiers) {
        for (int t = 1; t <= 2; ++t) {
            double y = waist - (waist - c.hem_y) * t / 3.0;
            double w = 40 + (c.hem_w - 40) * t / 3.0 + 8;
            cairo_new_path(cr);
            cairo_move_to(cr, kCx - w, y);
            for (int k = 0; k < 6; ++k) {
                double x0 = kCx - w + 2 * w * k / 6, x1 = kCx - w + 2 * w * (k + 1) / 6;
                cairo_curve_to(cr, x0 + (x1 - x0) * 0.25, y - 14, x0 + (x1 - x0) * 0.75, y - 14, x1, y);
            }
            set(cr, alpha(lighter(col, 0.5), 0.9));
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        }
    }
    // bodice: her torso's own shape, a little larger, up to the neckline of the cut
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 90, waist - 6);
    switch (c.neck) {
        case 1:  // sweetheart
            cairo_line_to(cr, kCx - 90, top - 2);
            cairo_curve_to(cr, kCx - 40, top + 8, kCx - 12, top + 8, kCx, top - 8);
            cairo_curve_to(cr, kCx + 12, top + 8, kCx + 40, top + 8, kCx + 90, top - 2);
            break;
        case 2:  // halter up to the neck
            cairo_line_to(cr, kCx - 90, top - 16);
            cairo_line_to(cr, kCx - 13, top + 22);
            cairo_line_to(cr, kCx + 13, top + 22);
            cairo_line_to(cr, kCx + 90, top - 16);
            break;
        case 3:  // off the shoulders: a band across the upper arms
            cairo_line_to(cr, kCx - 90, top - 4);
            cairo_curve_to(cr, kCx - 30, top - 12, kCx + 30, top - 12, kCx + 90, top - 4);
            break;
        default:  // straight, with straps over the shoulders
            cairo_line_to(cr, kCx - 90, top);
            cairo_curve_to(cr, kCx - 30, top - 6, kCx + 30, top - 6, kCx + 90, top);
            break;
    }
    cairo_line_to(cr, kCx + 90, waist - 6);
    cairo_close_path(cr);
    cairo_clip(cr);
    torso_path(cr, 3);
    soft(cr, darker(col, 0.04), 3, 0.3);
    cairo_restore(cr);
    if (c.neck == 0) {
        for (int d : {-1, 1}) {
            cairo_new_path(cr);
            // over the shoulder, towards the neck
            cairo_move_to(cr, kCx + d * 29, top - 4);
            cairo_curve_to(cr, kCx + d * 29, top + 4, kCx + d * 27, top + 10, kCx + d * 23, top + 17);
            set(cr, darker(col, 0.04));
            cairo_set_line_width(cr, 6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        }
    }
    // waist band and bow
    rounded_rect(cr, kCx - 42, waist - 8, 84, 18, 8);
    soft(cr, trim, 2, 0.3);
    if (n != 7) {
        for (int d : {-1, 1}) {
            ellipse(cr, kCx + d * 13, waist + 1, 13, 8);
            soft(cr, trim, 2, 0.3);
        }
        circle(cr, kCx, waist + 1, 5);
        soft(cr, darker(trim, 0.1), 1.5, 0.3);
    } else {
        rounded_rect(cr, kCx - 10, waist - 8, 20, 18, 4);
        soft(cr, hex(0xffd24a), 2, 0.4);
    }
    // decoration, kept inside the dress
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    Rng g(n * 31);
    switch (c.deco) {
        case 1:
            for (int k = 0; k < 60; ++k) {
                circle(cr, g.range(kCx - c.hem_w, kCx + c.hem_w), g.range(c.hem_y, top), 5);
                set(cr, alpha(trim, 0.9));
                cairo_fill(cr);
            }
            break;
        case 2:
            for (int k = 0; k < 50; ++k) {
                double r = g.range(4, 9);
                star(cr, g.range(kCx - c.hem_w, kCx + c.hem_w), g.range(c.hem_y, top), r, r * 0.3, 4);
                set(cr, hex(0xffffff, 0.85));
                cairo_fill(cr);
            }
            break;
        case 3:
            for (int k = 0; k < 22; ++k) {
                double x = g.range(kCx - c.hem_w, kCx + c.hem_w), y = g.range(c.hem_y, top);
                for (int j = 0; j < 5; ++j) {
                    double a = j * 2 * M_PI / 5;
                    circle(cr, x + std::cos(a) * 6, y + std::sin(a) * 6, 5);
                    set(cr, hex(0xffffff, 0.9));
                    cairo_fill(cr);
                }
                circle(cr, x, y, 4);
                set(cr, trim);
                cairo_fill(cr);
            }
            break;
        case 4:
            for (double y = c.hem_y - 20; y < top + 20; y += 34) {
                cairo_rectangle(cr, kCx - 220, y, 440, 14);
                set(cr, alpha(trim, 0.85));
                cairo_fill(cr);
            }
            break;
        case 5:
            for (int k = 0; k < 30; ++k) {
                star(cr, g.range(kCx - c.hem_w, kCx + c.hem_w), g.range(c.hem_y, top), 9, 4, 5);
                set(cr, alpha(trim, 0.95));
                cairo_fill(cr);
            }
            break;
        case 6:
            for (double y = c.hem_y + 10; y < waist; y += 40) {
                cairo_new_path(cr);
                cairo_move_to(cr, kCx - 220, y);
                for (int k = 0; k < 22; ++k) cairo_rel_curve_to(cr, 5, 10, 15, 10, 20, 0);
                set(cr, hex(0xffffff, 0.6));
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
            break;
        default: break;
    }
    // soft fold shading
    for (int k = -2; k <= 2; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx + k * 12, waist - 20);
        cairo_line_to(cr, kCx + k * c.hem_w * 0.33, c.hem_y + 20);
        set(cr, alpha(darker(col, 0.3), 0.25));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // the arms are in front of the dress (an off-shoulder band lies over the upper arms)
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    if (c.neck == 3) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, 768, top - 14);
        cairo_clip(cr);
    }
    arms_path(cr);
    cairo_fill(cr);
    if (c.neck == 3) {
        cairo_restore(cr);
        for (int d : {-1, 1}) {  // little puffs over the upper arms
            ellipse(cr, kCx + d * 52, top - 6, 16, 10);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            soft(cr, col, 2.5, 0.35);
        }
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void shoes(cairo_t* cr, int n) {
    n = n == 3 ? 1 : n == 1 ? 3 : n;  // the default pair (3) is the pink ballet flats
    static const unsigned cols[11] = {0,        0xff9ec4, 0xe53950, 0xffffff, 0x9a6a4a, 0xffd24a,
                                      0x3a2a38, 0xd8dde8, 0xff9a2e, 0xb07aff, 0x2fbf7f};
    Color c = hex(cols[std::clamp(n, 1, 10)]);
    for (int d : {-1, 1}) {
        // every pair stands on the floor: a flat sole rests on it, a heel lifts the foot's back
        const double x = kFootX[d < 0 ? 0 : 1], floor = kFloorY;
        const double toe = d < 0 ? -1 : 1;  // toes point outwards
        const bool heel = n == 2 || n == 7 || n == 9 || n == 10 || n == 5;
        const bool boot = n == 4, wedge = n == 8;
        const double lift = heel ? 5 : wedge ? 9 : 2;  // how far the sole is off the floor
        const double y = floor + lift + 11;            // the middle of the shoe
        if (heel) {
            rounded_rect(cr, x - toe * 16 - 3, floor, 6, lift + 6, 2);
            soft(cr, darker(c, 0.25), 1.5, 0.3);
        }
        if (boot) {
            rounded_rect(cr, x - 14, y - 2, 28, 54, 8);
            soft(cr, c, 2.5, 0.3);
        }
        if (wedge) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - toe * 22, floor);
            cairo_line_to(cr, x + toe * 20, floor);
            cairo_line_to(cr, x + toe * 20, floor + 4);
            cairo_line_to(cr, x - toe * 20, floor + lift + 4);
            cairo_close_path(cr);
            soft(cr, hex(0xe8c890), 2, 0.3);
        }
        ellipse(cr, x + toe * 4, y, 25, 11);
        soft(cr, c, 2.5, 0.35);
        // the sole
        cairo_new_path(cr);
        cairo_move_to(cr, x - 21 + toe * 4, y - 6);
        cairo_curve_to(cr, x - 14 + toe * 4, y - 12, x + 14 + toe * 4, y - 12, x + 21 + toe * 4, y - 6);
        set(cr, darker(c, 0.35));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        if (!heel && !wedge) {
            ellipse(cr, x + toe * 4, floor + 1.5, 22, 1.8);
            set(cr, darker(c, 0.35));
            cairo_fill(cr);
        }
        if (n == 3) {  // sneaker sole and laces
            rounded_rect(cr, x - 24 + toe * 4, floor, 48, 8, 4);
            soft(cr, hex(0x3d8bff), 1.5, 0.3);
            for (int k = -1; k <= 1; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, x + k * 6 - 4, y + 4);
                cairo_line_to(cr, x + k * 6 + 4, y + 8);
                set(cr, hex(0x3d8bff));
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        }
        if (n == 5) {  // sandal straps
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, x - 14 + k * 12, y - 8);
                cairo_line_to(cr, x - 8 + k * 12, y + 10);
                set(cr, darker(c, 0.2));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
        }
        if (n == 6) {  // strap with button
            cairo_new_path(cr);
            cairo_move_to(cr, x - 12, y + 8);
            cairo_line_to(cr, x + 12, y + 8);
            set(cr, c);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            circle(cr, x + toe * 8, y + 8, 3);
            flat(cr, hex(0xffd24a));
        }
        if (n == 1 || n == 9) {  // bow
            for (int s : {-1, 1}) {
                ellipse(cr, x + toe * 10 + s * 6, y + 5, 6, 4);
                soft(cr, n == 1 ? hex(0xff4f9a) : hex(0xffffff), 1.5, 0.3);
            }
        }
        if (n == 10) {  // a gold buckle on a strap
            rounded_rect(cr, x - 14, y + 5, 28, 5, 2);
            flat(cr, darker(c, 0.2));
            rounded_rect(cr, x + toe * 6 - 4, y + 3, 8, 9, 2);
            soft(cr, hex(0xffd24a), 1.2, 0.4);
        }
        if (n == 7) {
            Rng g(n + d);
            for (int k = 0; k < 8; ++k) {
                star(cr, x + g.range(-18, 18), y + g.range(-7, 7), 3.5, 1.2, 4);
                set(cr, hex(0xffffff, 0.95));
                cairo_fill(cr);
            }
        }
        shine(cr, x + toe * 12, y + 4, 6, 3, 0.6);
    }
}

void bracelet(cairo_t* cr, double x, double y, double angle, double s, int n) {
    Color c = accent(n + 2);
    const Color gold = hex(0xf2c230), silver = hex(0xd8dde8);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, s, s);
    double lw = 1.5;
    // A ring round the wrist (seen from the side: an ellipse 5 x 12).
    auto band = [&](double rx, double ry, Color col, double width) {
        ellipse(cr, 0, 0, rx, ry);
        set(cr, darker(col, 0.3));
        cairo_set_line_width(cr, width + 1.5);
        cairo_stroke_preserve(cr);
        set(cr, col);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    // Beads round the wrist, each coloured by `col(k)`.
    auto beads = [&](int count, double r, auto col) {
        for (int k = 0; k < count; ++k) {
            double a = k * 2 * M_PI / count;
            circle(cr, std::cos(a) * 5, std::sin(a) * 12, r);
            glossy(cr, col(k), 1);
        }
    };
    switch (std::clamp(n, 1, 10)) {
        case 1:  // gold bangle
            band(6, 13, gold, 5);
            break;
        case 2:  // rainbow beads
            beads(7, 3.5, [&](int k) { return accent(k + n); });
            break;
        case 3:  // silver chain with a heart charm
            band(5, 12, silver, 3);
            heart(cr, 0, -16, 12);
            glossy(cr, c, lw);
            break;
        case 4:  // pearls
            beads(8, 3.2, [](int) { return hex(0xfff6fa); });
            break;
        case 5:  // gold cuff with a gem
            rounded_rect(cr, -6, -13, 12, 26, 4);
            soft(cr, gold, lw, 0.4);
            circle(cr, 0, 0, 4.5);
            glossy(cr, c, 1);
            break;
        case 6:  // woven friendship band in three colours
            rounded_rect(cr, -5, -13, 10, 26, 4);
            soft(cr, hex(0x3dbdff), lw, 0.2);
            for (int k = 0; k < 4; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, -5, -10 + k * 6.5);
                cairo_line_to(cr, 5, -7 + k * 6.5);
                set(cr, k % 2 ? hex(0xffd24a) : hex(0xff5fa8));
                cairo_set_line_width(cr, 2.4);
                cairo_stroke(cr);
            }
            break;
        case 7:  // a pink watch
            band(5, 12, hex(0xff8fc0), 4);
            circle(cr, 0, 0, 8);
            soft(cr, hex(0xffffff), 1.5, 0.2);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0, 5);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 3.5, 0);
            set(cr, hex(0x6a3a7a));
            cairo_set_line_width(cr, 1.3);
            cairo_stroke(cr);
            break;
        case 8:  // three thin stacked bangles
            for (int k = -1; k <= 1; ++k) {
                cairo_save(cr);
                cairo_translate(cr, k * 4.5, 0);
                band(4, 12, k < 0 ? hex(0x9b5cff) : k == 0 ? hex(0x2fd0a0) : hex(0xff6f61), 2.2);
                cairo_restore(cr);
            }
            break;
        case 9:  // a chain of little flowers
            for (int k = 0; k < 5; ++k) {
                double a = k * 2 * M_PI / 5, fx = std::cos(a) * 5, fy = std::sin(a) * 12;
                for (int j = 0; j < 5; ++j) {
                    double b = j * 2 * M_PI / 5;
                    circle(cr, fx + std::cos(b) * 3, fy + std::sin(b) * 3, 2.4);
                    flat(cr, hex(0xffffff));
                }
                circle(cr, fx, fy, 1.8);
                flat(cr, hex(0xffb020));
            }
            break;
        default:  // 10: a fine gold chain with a star charm
            band(5, 12, gold, 2);
            star(cr, 0, -17, 10, 4.2, 5);
            glossy(cr, hex(0xffd24a), lw);
            break;
    }
    cairo_restore(cr);
}

}  // namespace dress

namespace content {

void d_dr_character(cairo_t* cr, const Picture&) { dress::body(cr); }
void d_dr_dress(cairo_t* cr, const Picture& p) { dress::dress(cr, p.item); }
void d_dr_shoes(cairo_t* cr, const Picture& p) { dress::shoes(cr, p.item); }
void d_dr_bracelet(cairo_t* cr, const Picture& p) {
    dress::bracelet(cr, dress::kWristX, dress::kWristY, dress::forearm_angle(), 1.3, p.item);
}

}  // namespace content
