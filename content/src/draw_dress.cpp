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
// the right arm rests its hand on the hip: shoulder, elbow, wrist (the bracelet), hand
const double kShoulderR[2] = {446, 795}, kElbowR[2] = {562, 728}, kHandR[2] = {480, 676};
const double kShoulderL[2] = {346, 795}, kElbowL[2] = {322, 660}, kHandL[2] = {314, 520};

void limb(cairo_t* cr, const double* a, const double* b, double wa, double wb) {
    double dx = b[0] - a[0], dy = b[1] - a[1], len = std::hypot(dx, dy);
    double nx = -dy / len, ny = dx / len;
    cairo_new_path(cr);
    cairo_move_to(cr, a[0] + nx * wa / 2, a[1] + ny * wa / 2);
    cairo_line_to(cr, b[0] + nx * wb / 2, b[1] + ny * wb / 2);
    cairo_arc_negative(cr, b[0], b[1], wb / 2, std::atan2(ny, nx), std::atan2(-ny, -nx));
    cairo_line_to(cr, a[0] - nx * wa / 2, a[1] - ny * wa / 2);
    cairo_arc_negative(cr, a[0], a[1], wa / 2, std::atan2(-ny, -nx), std::atan2(ny, nx));
    cairo_close_path(cr);
    soft(cr, face::kSkin, 2, 0.1);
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

double forearm_angle() { return std::atan2(kHandR[1] - kElbowR[1], kHandR[0] - kElbowR[0]); }

const Box kShoesBox{335, 100, 470, 190};

// Item 10 of each category is drawn as the dress-up's default of that category: the photo view
// shows item 10 wherever the player chose nothing, so the look stays the same from one scene to
// the next.
static int own(int n, int dressup_default) { return n == 10 ? dressup_default : n; }

Box dress_box(int n) {
    n = own(n, girl::kDressUpDefaultDress);
    const Cut& c = kCuts[std::clamp(n, 1, 10)];
    return Box{kCx - c.hem_w - 10, c.hem_y - 20, kCx + c.hem_w + 10, 812};
}

void body(cairo_t* cr) {
    // legs and feet
    const double legL[2][2] = {{378, 560}, {370, 160}}, legR[2][2] = {{416, 560}, {424, 160}};
    limb(cr, legL[0], legL[1], 44, 22);
    limb(cr, legR[0], legR[1], 44, 22);
    for (int d : {-1, 1}) {
        ellipse(cr, d < 0 ? 364 : 430, 142, 20, 11);
        soft(cr, face::kSkin, 2, 0.1);
    }
    // arms behind the body's outline
    limb(cr, kShoulderL, kElbowL, 27, 21);
    limb(cr, kElbowL, kHandL, 21, 16);
    ellipse(cr, kHandL[0], kHandL[1] - 8, 9, 13);
    soft(cr, face::kSkin, 2, 0.1);
    limb(cr, kShoulderR, kElbowR, 27, 21);
    limb(cr, kElbowR, kHandR, 21, 16);
    ellipse(cr, kHandR[0], kHandR[1], 12, 9);
    soft(cr, face::kSkin, 2, 0.1);
    // neck
    rounded_rect(cr, kCx - 13, 800, 26, 62, 10);
    soft(cr, face::kSkin, 2, 0.05);
    // a plain white slip with shorts
    cairo_new_path(cr);
    cairo_move_to(cr, 350, 800);
    cairo_curve_to(cr, 370, 812, 422, 812, 442, 800);
    cairo_curve_to(cr, 446, 760, 440, 700, 432, 660);
    cairo_curve_to(cr, 446, 620, 452, 580, 448, 500);
    cairo_line_to(cr, 404, 500);
    cairo_line_to(cr, 397, 540);
    cairo_line_to(cr, 390, 500);
    cairo_line_to(cr, 344, 500);
    cairo_curve_to(cr, 340, 580, 346, 620, 360, 660);
    cairo_curve_to(cr, 352, 700, 346, 760, 350, 800);
    cairo_close_path(cr);
    soft(cr, hex(0xfaf6ff), 2, 0.1);
    // shoulders
    for (const double* s : {kShoulderL, kShoulderR}) {
        circle(cr, s[0], s[1], 14);
        soft(cr, face::kSkin, 0, 0.1);
    }
    // the head (its eyes, lashes, lips and blusher are pictures of their own)
    face::face_only(cr, face::kDress);
}

void dress(cairo_t* cr, int n) {
    n = own(n, girl::kDressUpDefaultDress);
    const Cut& c = kCuts[std::clamp(n, 1, 10)];
    Color col = hex(c.color), trim = hex(c.trim);
    const double waist = 660, top = 790;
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
    // bodice
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 38, waist);
    cairo_curve_to(cr, kCx - 52, 700, kCx - 50, 740, kCx - 48, top - 10);
    switch (c.neck) {
        case 1:  // sweetheart
            cairo_curve_to(cr, kCx - 36, top + 4, kCx - 10, top + 2, kCx, top - 14);
            cairo_curve_to(cr, kCx + 10, top + 2, kCx + 36, top + 4, kCx + 48, top - 10);
            break;
        case 2:  // halter up to the neck
            cairo_line_to(cr, kCx - 12, top + 22);
            cairo_line_to(cr, kCx + 12, top + 22);
            cairo_line_to(cr, kCx + 48, top - 10);
            break;
        case 3:  // off the shoulders
            cairo_line_to(cr, kCx - 58, top - 4);
            cairo_curve_to(cr, kCx - 20, top - 16, kCx + 20, top - 16, kCx + 58, top - 4);
            cairo_line_to(cr, kCx + 48, top - 10);
            break;
        default:  // straight with straps
            cairo_curve_to(cr, kCx - 20, top - 6, kCx + 20, top - 6, kCx + 48, top - 10);
            break;
    }
    cairo_curve_to(cr, kCx + 50, 740, kCx + 52, 700, kCx + 38, waist);
    cairo_close_path(cr);
    soft(cr, darker(col, 0.04), 3, 0.3);
    if (c.neck == 0) {
        for (int d : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, kCx + d * 40, top - 8);
            cairo_line_to(cr, kCx + d * 48, top + 12);
            set(cr, col);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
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
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void shoes(cairo_t* cr, int n) {
    n = own(n, girl::kDressUpDefaultShoes);
    n = n == 3 ? 1 : n == 1 ? 3 : n;  // the default pair (3) is the pink ballet flats
    static const unsigned cols[11] = {0, 0xff9ec4, 0xe53950, 0xffffff, 0x9a6a4a, 0xffd24a,
                                      0x3a2a38, 0xd8dde8, 0xff9a2e, 0xb07aff, 0xbfe8ff};
    Color c = hex(cols[std::clamp(n, 1, 10)]);
    for (int d : {-1, 1}) {
        double x = d < 0 ? 362 : 432, y = 142;
        double toe = d < 0 ? -1 : 1;  // toes point outwards
        bool heel = n == 2 || n == 7 || n == 9 || n == 10 || n == 5;
        bool boot = n == 4;
        if (heel) {
            rounded_rect(cr, x - toe * 16 - 3, y - 26, 6, 22, 2);
            soft(cr, darker(c, 0.25), 1.5, 0.3);
        }
        if (boot) {
            rounded_rect(cr, x - 14, y - 2, 28, 52, 8);
            soft(cr, c, 2.5, 0.3);
        }
        if (n == 8) {  // wedge
            cairo_new_path(cr);
            cairo_move_to(cr, x - toe * 22, y - 4);
            cairo_line_to(cr, x - toe * 20, y - 22);
            cairo_line_to(cr, x + toe * 18, y - 12);
            cairo_line_to(cr, x + toe * 20, y - 4);
            cairo_close_path(cr);
            soft(cr, hex(0xe8c890), 2, 0.3);
        }
        ellipse(cr, x + toe * 4, y, 25, 13);
        soft(cr, c, 2.5, 0.35);
        if (n == 3) {  // sneaker sole and laces
            rounded_rect(cr, x - 24 + toe * 4, y - 12, 48, 8, 4);
            soft(cr, hex(0x3d8bff), 1.5, 0.3);
            for (int k = -1; k <= 1; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, x + k * 6 - 4, y + 6);
                cairo_line_to(cr, x + k * 6 + 4, y + 10);
                set(cr, hex(0x3d8bff));
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        }
        if (n == 5) {  // sandal straps
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, x - 14 + k * 12, y - 8);
                cairo_line_to(cr, x - 8 + k * 12, y + 12);
                set(cr, darker(c, 0.2));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
        }
        if (n == 6) {  // strap with button
            cairo_new_path(cr);
            cairo_move_to(cr, x - 12, y + 10);
            cairo_line_to(cr, x + 12, y + 10);
            set(cr, c);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            circle(cr, x + toe * 8, y + 10, 3);
            flat(cr, hex(0xffd24a));
        }
        if (n == 1 || n == 9) {  // bow
            for (int s : {-1, 1}) {
                ellipse(cr, x + toe * 10 + s * 6, y + 6, 6, 4);
                soft(cr, n == 1 ? hex(0xff4f9a) : hex(0xffffff), 1.5, 0.3);
            }
        }
        if (n == 7 || n == 10) {
            Rng g(n + d);
            for (int k = 0; k < 8; ++k) {
                star(cr, x + g.range(-18, 18), y + g.range(-8, 8), 3.5, 1.2, 4);
                set(cr, hex(0xffffff, 0.95));
                cairo_fill(cr);
            }
        }
        shine(cr, x + toe * 12, y + 5, 6, 3, 0.6);
    }
}

void bracelet(cairo_t* cr, double x, double y, double angle, double s, int n) {
    n = own(n, girl::kDressUpDefaultBracelet);
    Color c = accent(n + 2);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, s, s);
    double lw = 1.5;
    switch (n % 5) {
        case 1:  // bangle
            ellipse(cr, 0, 0, 6, 13);
            set(cr, n == 1 ? hex(0xf2c230) : c);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            break;
        case 2:  // beads
            for (int k = 0; k < 7; ++k) {
                double a = k * 2 * M_PI / 7;
                circle(cr, std::cos(a) * 5, std::sin(a) * 12, 3.5);
                glossy(cr, accent(k + n), 1);
            }
            break;
        case 3:  // charm with a heart
            ellipse(cr, 0, 0, 5, 12);
            set(cr, hex(0xd8dde8));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            heart(cr, 0, -16, 12);
            glossy(cr, c, lw);
            break;
        case 4:  // pearls
            for (int k = 0; k < 8; ++k) {
                double a = k * 2 * M_PI / 8;
                circle(cr, std::cos(a) * 5, std::sin(a) * 12, 3.2);
                glossy(cr, hex(0xfff6fa), 1);
            }
            break;
        default:  // gem cuff
            rounded_rect(cr, -6, -13, 12, 26, 4);
            soft(cr, hex(0xf2c230), lw, 0.4);
            circle(cr, 0, 0, 4.5);
            glossy(cr, c, 1);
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
    dress::bracelet(cr, dress::kWristX, dress::kWristY, dress::forearm_angle(), 1.0, p.item);
}

}  // namespace content
