// The standing girl of the dress-up and photo scenes, her dresses, shoes and bracelets.
#include <algorithm>
#include <cmath>
#include <iterator>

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
// elbow, wrist and hand of each arm. A child's build: round shoulders a little wider than her
// face, a short neck, no waist to speak of, short sturdy limbs.
const double kShoulderL[2] = {kCx - 56, 770}, kElbowL[2] = {kCx - 76, 662}, kWristL[2] = {kCx - 84, 566},
             kHandL[2] = {kCx - 86, 548};
const double kShoulderR[2] = {kCx + 56, 770}, kElbowR[2] = {kCx + 74, 668}, kWristR[2] = {kWristX, kWristY},
             kHandR[2] = {kWristX + 13, kWristY + 11};
const double kUpperArm[2] = {32, 26}, kForearm[2] = {25, 18};  // widths at either end
// The floor her feet stand on, in every pair of shoes, and the feet's size there: the shoes are
// drawn this much larger than they were on the grown-up figure, about the floor under each foot.
const double kFloorY = 122, kFootY = 134, kFootScale = 1.25;
const double kFootX[2] = {363, 429};
const double kWaistY = 640, kBodiceTop = 752;
const double kNeckHalf = 18, kNeckTop = 846;  // the neck rises behind her chin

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
// the joints show no seams.
void skin(cairo_t* cr) {
    set(cr, face::kSkinLine);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    soft(cr, face::kSkin, 0, 0.1);
}

// A hand at the end of the forearm, in its own frame: x from the wrist along the hand, y across
// it, the thumb on the side `thumb` (+1 left of the arm's direction, -1 right). The palm, each
// finger and the thumb are rounded strokes (from, to, width), the fingers a little spread.
struct Digit {
    double x0, y0, x1, y1, w;
};
constexpr double kHandScale = 1.15;
constexpr Digit kPalm{2, 0, 13, 0, 17};
constexpr Digit kFingers[4] = {
    {13, -5.6, 24, -7.4, 4.4}, {14, -1.9, 27, -2.4, 4.6}, {14, 1.9, 26.5, 2.3, 4.6}, {13, 5.4, 22.5, 6.6, 4.2}};
constexpr Digit kThumb{6, 7, 15, 12.5, 5};

// The hand's frame (no mirroring: the thumb's side is given to the digits, so that every part of
// the hand keeps the path's winding and they fill as one).
void in_hand(cairo_t* cr, const double* wrist, const double* hand) {
    cairo_translate(cr, wrist[0], wrist[1]);
    cairo_rotate(cr, std::atan2(hand[1] - wrist[1], hand[0] - wrist[0]));
    cairo_scale(cr, kHandScale, kHandScale);
}

void digit_path(cairo_t* cr, const Digit& d, int thumb) {
    const double p[2] = {d.x0, thumb * d.y0}, q[2] = {d.x1, thumb * d.y1};
    limb_path(cr, p, q, d.w, d.w * 0.9);
}

void hand_path(cairo_t* cr, const double* wrist, const double* hand, int thumb) {
    cairo_save(cr);
    in_hand(cr, wrist, hand);
    digit_path(cr, kPalm, thumb);
    for (const Digit& d : kFingers) digit_path(cr, d, thumb);
    digit_path(cr, kThumb, thumb);
    cairo_restore(cr);
}

// The lines between her fingers and along the thumb, over the hand's fill.
void finger_lines(cairo_t* cr, const double* wrist, const double* hand, int thumb) {
    cairo_save(cr);
    in_hand(cr, wrist, hand);
    cairo_new_path(cr);
    for (int k = 0; k < 3; ++k) {
        const Digit &a = kFingers[k], &b = kFingers[k + 1];
        cairo_move_to(cr, (a.x0 + b.x0) / 2 + 1, thumb * (a.y0 + b.y0) / 2);
        cairo_line_to(cr, (a.x1 + b.x1) / 2 - 1.5, thumb * (a.y1 + b.y1) / 2);
    }
    cairo_move_to(cr, kThumb.x0 + 1, thumb * (kThumb.y0 - 2.2));
    cairo_line_to(cr, kThumb.x1 - 3, thumb * (kThumb.y1 - 2.6));
    cairo_restore(cr);
    set(cr, alpha(face::kSkinLine, 0.9));
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Both arms as one path (for drawing them, and for keeping them in front of the dress).
void arms_path(cairo_t* cr) {
    limb_path(cr, kShoulderL, kElbowL, kUpperArm[0], kUpperArm[1]);
    limb_path(cr, kElbowL, kWristL, kForearm[0], kForearm[1]);
    hand_path(cr, kWristL, kHandL, 1);
    limb_path(cr, kShoulderR, kElbowR, kUpperArm[0], kUpperArm[1]);
    limb_path(cr, kElbowR, kWristR, kForearm[0], kForearm[1]);
    hand_path(cr, kWristR, kHandR, 1);
}

// Her torso from under her chin to the hips, the neck and the shoulders in one outline: the neck
// widens into round shoulders that fall into the arms; a child's straight body, a soft tummy.
// `grow` makes it that much larger all round (for the dresses' bodices).
void torso_path(cairo_t* cr, double grow = 0) {
    const double g = grow;
    // Her right side from the top of the neck down to the hip, as curves (two control points and
    // the end point, x off the middle); the left side is its mirror, traced back up.
    struct Seg {
        double x1, y1, x2, y2, x, y;
    };
    const double n = kNeckHalf + g;
    const Seg right[] = {
        {n, kNeckTop + g, n, 830, n, 812},                   // the neck
        {n + 2, 796 + g, 44 + g, 790 + g, 60 + g, 784 + g},  // into the shoulder
        {72 + g, 779 + g, 73 + g, 764, 68 + g, 744},         // round over it
        {62 + g, 716, 57 + g, 680, 56 + g, kWaistY},         // her side
        {56 + g, 610, 63 + g, 585, 62 + g, 560},             // the hip
    };
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - n, kNeckTop + g);
    cairo_line_to(cr, kCx + n, kNeckTop + g);
    for (const Seg& k : right) cairo_curve_to(cr, kCx + k.x1, k.y1, kCx + k.x2, k.y2, kCx + k.x, k.y);
    const int count = int(std::size(right));
    for (int k = count - 1; k >= 0; --k) {
        const Seg& c = right[k];
        const double x0 = k > 0 ? right[k - 1].x : n, y0 = k > 0 ? right[k - 1].y : kNeckTop + g;
        if (k == count - 1) cairo_line_to(cr, kCx - c.x, c.y);
        cairo_curve_to(cr, kCx - c.x2, c.y2, kCx - c.x1, c.y1, kCx - x0, y0);
    }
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

Hand hand(int side) {
    const double *w = side < 0 ? kWristL : kWristR, *h = side < 0 ? kHandL : kHandR;
    return Hand{w[0], w[1], h[0], h[1]};
}

double forearm_angle() { return std::atan2(kWristR[1] - kElbowR[1], kWristR[0] - kElbowR[0]); }

const Box kShoesBox{320, kFloorY - 4, 476, 214};

Box dress_box(int n) {
    const Cut& c = kCuts[std::clamp(n, 1, 10)];
    return Box{kCx - c.hem_w - 10, c.hem_y - 20, kCx + c.hem_w + 10, 820};
}

void body(cairo_t* cr) {
    // legs: thigh, knee, calf and ankle, the feet flat on the floor
    const double foot_y = kFloorY + (kFootY - kFloorY) * kFootScale;
    cairo_new_path(cr);
    for (int i = 0; i < 2; ++i) {
        const double d = i ? 1 : -1;
        const double hip[2] = {kCx + d * 28, 570}, knee[2] = {kCx + d * 27, 345}, calf[2] = {kCx + d * 29, 292},
                     ankle[2] = {kFootX[i] - d * 4, foot_y + 14};
        limb_path(cr, hip, knee, 54, 34);
        limb_path(cr, knee, calf, 34, 36);
        limb_path(cr, calf, ankle, 36, 21);
        cairo_new_sub_path(cr);
        ellipse(cr, kFootX[i], foot_y, 19 * kFootScale, (kFootY - kFloorY - 3) * kFootScale);
    }
    skin(cr);
    // neck, shoulders, body and arms: one shape, one outline
    torso_path(cr);
    arms_path(cr);
    skin(cr);
    finger_lines(cr, kWristL, kHandL, 1);
    finger_lines(cr, kWristR, kHandR, 1);
    for (const double* e : {kElbowL, kElbowR}) {  // a hint of the elbow
        circle(cr, e[0], e[1], 3);
        set(cr, alpha(face::kSkinShade, 0.7));
        cairo_fill(cr);
    }
    // the shade her chin casts on her neck, and her collarbones, softly
    cairo_save(cr);
    torso_path(cr);
    cairo_clip(cr);
    ellipse(cr, kCx, kNeckTop - 18, kNeckHalf + 6, 14);
    set(cr, alpha(face::kSkinShade, 0.8));
    cairo_fill(cr);
    cairo_restore(cr);
    for (int d : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx + d * 9, 792);
        cairo_curve_to(cr, kCx + d * 22, 788, kCx + d * 34, 789, kCx + d * 44, 793);
        set(cr, alpha(face::kSkinShade, 0.9));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // plain white underwear, which every dress covers; her arms are in front of it
    Color slip = hex(0xfaf6ff);
    cairo_push_group(cr);
    cairo_save(cr);
    torso_path(cr, 0.5);
    cairo_clip(cr);
    rounded_rect(cr, kCx - 80, 700, 160, 38, 10);
    soft(cr, slip, 0, 0.1);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 62, 572);
    cairo_line_to(cr, kCx + 62, 572);
    cairo_line_to(cr, kCx + 58, 522);
    cairo_line_to(cr, kCx + 6, 522);
    cairo_line_to(cr, kCx, 538);
    cairo_line_to(cr, kCx - 6, 522);
    cairo_line_to(cr, kCx - 58, 522);
    cairo_close_path(cr);
    soft(cr, slip, 2, 0.1);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    arms_path(cr);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // the head: the portrait's face at the figure's place (its eyes, lashes, lips and blusher are
    // pictures of their own)
    face::face_only(cr, face::kDress);
}

void dress(cairo_t* cr, int n) {
    const Cut& c = kCuts[std::clamp(n, 1, 10)];
    Color col = hex(c.color), trim = hex(c.trim);
    const double waist = kWaistY, top = kBodiceTop;
    cairo_push_group(cr);
    // skirt
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 56, waist);
    if (c.mermaid) {
        cairo_curve_to(cr, kCx - 70, 560, kCx - 58, 330, kCx - 52, 280);
        cairo_curve_to(cr, kCx - 90, 220, kCx - c.hem_w, 170, kCx - c.hem_w, c.hem_y);
        cairo_curve_to(cr, kCx - 40, c.hem_y - 18, kCx + 40, c.hem_y - 18, kCx + c.hem_w, c.hem_y);
        cairo_curve_to(cr, kCx + c.hem_w, 170, kCx + 90, 220, kCx + 52, 280);
        cairo_curve_to(cr, kCx + 58, 330, kCx + 70, 560, kCx + 56, waist);
    } else {
        cairo_curve_to(cr, kCx - 84, waist - 50, kCx - c.hem_w * 0.9, (waist + c.hem_y) / 2, kCx - c.hem_w, c.hem_y);
        // scalloped hem
        int waves = 6;
        for (int k = 0; k < waves; ++k) {
            double x0 = kCx - c.hem_w + 2 * c.hem_w * k / waves, x1 = kCx - c.hem_w + 2 * c.hem_w * (k + 1) / waves;
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.25, c.hem_y - 16, x0 + (x1 - x0) * 0.75, c.hem_y - 16, x1, c.hem_y);
        }
        cairo_curve_to(cr, kCx + c.hem_w * 0.9, (waist + c.hem_y) / 2, kCx + 84, waist - 50, kCx + 56, waist);
    }
    cairo_close_path(cr);
    soft(cr, col, 3, 0.35);
    if (c.tiers) {
        for (int t = 1; t <= 2; ++t) {
            double y = waist - (waist - c.hem_y) * t / 3.0;
            double w = 56 + (c.hem_w - 56) * t / 3.0 + 8;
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
    cairo_move_to(cr, kCx - 100, waist - 6);
    switch (c.neck) {
        case 1:  // sweetheart
            cairo_line_to(cr, kCx - 100, top - 4);
            cairo_curve_to(cr, kCx - 44, top + 10, kCx - 12, top + 10, kCx, top - 6);
            cairo_curve_to(cr, kCx + 12, top + 10, kCx + 44, top + 10, kCx + 100, top - 4);
            break;
        case 2:  // halter up to the neck
            cairo_line_to(cr, kCx - 100, top - 16);
            cairo_line_to(cr, kCx - kNeckHalf + 2, 815);
            cairo_line_to(cr, kCx + kNeckHalf - 2, 815);
            cairo_line_to(cr, kCx + 100, top - 16);
            break;
        case 3:  // off the shoulders: a band across the upper arms
            cairo_line_to(cr, kCx - 100, top - 2);
            cairo_curve_to(cr, kCx - 30, top - 10, kCx + 30, top - 10, kCx + 100, top - 2);
            break;
        default:  // straight, with straps over the shoulders
            cairo_line_to(cr, kCx - 100, top);
            cairo_curve_to(cr, kCx - 30, top - 6, kCx + 30, top - 6, kCx + 100, top);
            break;
    }
    cairo_line_to(cr, kCx + 100, waist - 6);
    cairo_close_path(cr);
    cairo_clip(cr);
    torso_path(cr, 2.5);
    soft(cr, darker(col, 0.04), 3, 0.3);
    cairo_restore(cr);
    if (c.neck == 0) {
        for (int d : {-1, 1}) {
            cairo_new_path(cr);
            // from the bodice up over the shoulder, towards the neck
            cairo_move_to(cr, kCx + d * 34, top - 4);
            cairo_curve_to(cr, kCx + d * 36, top + 14, kCx + d * 36, top + 26, kCx + d * 33, 789);
            set(cr, darker(col, 0.04));
            cairo_set_line_width(cr, 7);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        }
    }
    // waist band and bow
    rounded_rect(cr, kCx - 59, waist - 8, 118, 18, 8);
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
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (const double* sh : {kShoulderL, kShoulderR}) {  // little puffed sleeves on her upper arms
            const double* el = sh == kShoulderL ? kElbowL : kElbowR;
            const double a[2] = {sh[0] + (el[0] - sh[0]) * 0.2, sh[1] + (el[1] - sh[1]) * 0.2};
            const double b[2] = {sh[0] + (el[0] - sh[0]) * 0.4, sh[1] + (el[1] - sh[1]) * 0.4};
            limb_path(cr, a, b, kUpperArm[0] + 6, kUpperArm[0] + 4);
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
        cairo_save(cr);  // the pair is drawn at her feet's size, about the floor under each foot
        cairo_translate(cr, x, floor);
        cairo_scale(cr, kFootScale, kFootScale);
        cairo_translate(cr, -x, -floor);
        const double toe = d < 0 ? -1 : 1;  // toes point outwards
        // Each pair has an outline of its own: a stiletto pump (2), a block-heeled loafer (10), a
        // heel with a big bow (9), a glittering heel (7), a gladiator sandal (5), an ankle-strap
        // Mary Jane (6), a high-top sneaker (3), an ankle boot (4), a wedge (8) and the flats (1).
        const bool heel = n == 2 || n == 7 || n == 9 || n == 10;
        const bool boot = n == 4, wedge = n == 8;
        const double lift = n == 2 ? 10 : heel ? 5 : wedge ? 9 : 2;  // how far the sole is off the floor
        const double y = floor + lift + 11;                          // the middle of the shoe
        if (heel) {
            const double w = n == 10 ? 12 : n == 2 ? 4 : 6;  // a block, a stiletto, a plain heel
            rounded_rect(cr, x - toe * 16 - w / 2, floor, w, lift + 6, 2);
            soft(cr, darker(c, 0.25), 1.5, 0.3);
        }
        if (n == 2) {  // the pump's pointed toe
            cairo_new_path(cr);
            cairo_move_to(cr, x + toe * 20, y - 7);
            cairo_line_to(cr, x + toe * 32, y - 3);
            cairo_line_to(cr, x + toe * 20, y + 7);
            cairo_close_path(cr);
            soft(cr, c, 2.5, 0.35);
        }
        if (n == 5 || n == 6) {  // the sandal's straps up her ankle, the Mary Jane's ankle strap
            const int straps = n == 5 ? 2 : 1;
            for (int k = 0; k < straps; ++k) {
                cairo_new_path(cr);
                cairo_save(cr);
                cairo_translate(cr, x - toe * 4, y + 16 + k * 12);
                cairo_scale(cr, 13, 5);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                set(cr, n == 5 ? darker(c, 0.2) : c);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
        }
        if (n == 3) {  // the high-top's collar round her ankle
            rounded_rect(cr, x - toe * 6 - 13, y, 26, 26, 7);
            soft(cr, c, 2.5, 0.3);
        }
        if (n == 10) {  // the loafer's tongue
            rounded_rect(cr, x + toe * 2 - 9, y + 4, 18, 16, 5);
            soft(cr, c, 2, 0.3);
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
        if (n == 1 || n == 9) {  // a bow; the heel's big one stands up from her instep
            const double r = n == 9 ? 1.8 : 1.0;
            for (int s : {-1, 1}) {
                ellipse(cr, x + toe * (n == 9 ? 4 : 10) + s * 6 * r, y + 5 + (r - 1) * 9, 6 * r, 4 * r);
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
        cairo_restore(cr);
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
    dress::bracelet(cr, dress::kWristX, dress::kWristY, dress::forearm_angle(), 1.6, p.item);
}

}  // namespace content
