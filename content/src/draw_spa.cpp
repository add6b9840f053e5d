// The spa: the face's blemishes and masks, and the seventeen tools.
#include <cmath>

#include "canvas.h"
#include "drawers.h"
#include "face.h"

using namespace art;

namespace content {

namespace {

// The eye openings and eye shadows in d_dirt, d_dark_circle and d_face_mask are measured from this
// one rig, so a change to it moves them together. The mouth openings are written as plain numbers
// and have to be moved by hand.
const face::Rig& R = face::kSpa;

// Adds a lumpy closed outline to the path and leaves the filling to the caller. The corners sit at
// equal angles, 40 degrees apart for 9 bumps, and their distance from the centre varies between
// 0.75 and 1.15 of r: for r = 20, between 15 and 23.
void blob(cairo_t* cr, double x, double y, double r, Rng& g, int bumps = 9) {
    cairo_new_sub_path(cr);
    // The loop runs to bumps inclusive, so the last corner lies in the same direction as the first
    // but at its own random distance. Closing the path joins the two with a short radial step. Ten
    // distances are drawn from g for 9 bumps, so another bump count shifts whatever the caller
    // draws from g afterwards.
    for (int k = 0; k <= bumps; ++k) {
        double a = k * 2 * M_PI / bumps;
        double rr = r * g.range(0.75, 1.15);
        double px = x + std::cos(a) * rr, py = y + std::sin(a) * rr;
        if (k == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

// A hand-held stick tool pointing from its handle towards (tx, ty), drawn in picture space.
void pen(cairo_t* cr, double hx, double hy, double tx, double ty, double width, Color body, Color cap) {
    // The two points must differ, since the whole tool is sized by the distance between them. From
    // (50, -90) to (-45, 80) the distance is about 194.7, which gives a body of 140 and a tip that
    // begins at 148.
    double dx = tx - hx, dy = ty - hy, len = std::hypot(dx, dy);
    cairo_save(cr);
    // Moving to the handle's end and turning x towards the target lets the parts be laid out along
    // a straight axis from 0 to len. The move must come before the turn, or the handle would start
    // at a rotated position instead of at (hx, hy).
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, std::atan2(dy, dx));
    rounded_rect(cr, 0, -width / 2, len * 0.72, width, width / 2);
    soft(cr, body, 2.5, 0.45);
    // The collar covers 0.55 to 0.77 of the length, overlapping the body's end at 0.72 and the
    // tip's start at 0.76, so no gap opens between the parts at any length.
    rounded_rect(cr, len * 0.55, -width * 0.42, len * 0.22, width * 0.84, width * 0.3);
    soft(cr, cap, 2.5, 0.4);
    cairo_new_path(cr);
    // The tip narrows from 0.64 of the width to 0.16 and ends exactly at len, which is the target
    // point. Callers rely on that when they put a ball or a dot on the same coordinates.
    cairo_move_to(cr, len * 0.76, -width * 0.32);
    cairo_line_to(cr, len, -width * 0.08);
    cairo_line_to(cr, len, width * 0.08);
    cairo_line_to(cr, len * 0.76, width * 0.32);
    cairo_close_path(cr);
    soft(cr, hex(0xd8dde8), 2, 0.5);
    cairo_restore(cr);
}

}  // namespace

void d_head_towel(cairo_t* cr, const Picture&) {
    // a towel wrapped round the head like a turban; its band ends at y 860, above the forehead's
    // pimple (840) and the brows
    cairo_save(cr);
    // Points pass through these three calls from the last to the first: y is measured from 815,
    // squashed to 0.767 and set down on 860. So the band's lower corners at 815 land on 860 and
    // the crown's 1004 lands on about 1005. The coordinates below are in the unsquashed space.
    cairo_translate(cr, 0, 860);
    cairo_scale(cr, 1, 0.767);
    cairo_translate(cr, 0, -815);
    Color pink = hex(0xffa8cc), light = lighter(pink, 0.2), deep = darker(pink, 0.08);
    cairo_new_path(cr);
    // The back of the towel goes first and the wraps are laid over it. Its lower edge, which sags
    // to 845 in the middle, is covered later by the band, so it needs no finishing.
    cairo_move_to(cr, 135, 830);
    cairo_curve_to(cr, 115, 960, 250, 1008, 370, 1004);
    cairo_curve_to(cr, 490, 1008, 625, 960, 605, 830);
    cairo_curve_to(cr, 500, 850, 240, 850, 135, 830);
    cairo_close_path(cr);
    soft(cr, deep, 3.5, 0.3);
    // wrapped layers rising from the left temple to the crown
    for (int k = 0; k < 3; ++k) {
        // The offset is 0, 46, 92. The left end climbs by the full offset, from 850 to 942, and
        // the right end by 0.9 of it, from 880 to about 963, while both ends also move inwards.
        // Later layers lie over earlier ones, so the order of the loop decides which folds show.
        double o = k * 46;
        cairo_new_path(cr);
        cairo_move_to(cr, 150 + o * 0.3, 850 + o);
        cairo_curve_to(cr, 260, 900 + o, 420, 930 + o * 0.6, 590 - o * 0.5, 880 + o * 0.9);
        cairo_curve_to(cr, 560 - o * 0.5, 920 + o * 0.8, 440, 975 + o * 0.3, 330, 968 + o * 0.2);
        cairo_curve_to(cr, 240, 960, 175, 910 + o * 0.6, 150 + o * 0.3, 850 + o);
        cairo_close_path(cr);
        // The middle layer is the light one, which keeps neighbouring wraps apart by colour.
        soft(cr, k % 2 ? light : pink, 3, 0.35);
    }
    // the tucked-in end, twisted, at the top right
    cairo_new_path(cr);
    cairo_move_to(cr, 430, 960);
    cairo_curve_to(cr, 470, 1010, 560, 1000, 575, 950);
    cairo_curve_to(cr, 585, 915, 545, 905, 525, 925);
    cairo_curve_to(cr, 505, 950, 470, 955, 430, 960);
    cairo_close_path(cr);
    soft(cr, light, 3, 0.35);
    set(cr, alpha(darker(pink, 0.3), 0.5));
    cairo_set_line_width(cr, 3);
    // The creases start at x 470, 500 and 530 but end 26 apart instead of 30, so they draw
    // together towards the tuck.
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, 470 + k * 30, 985 - k * 4);
        cairo_curve_to(cr, 480 + k * 30, 965, 490 + k * 28, 950, 500 + k * 26, 940);
        cairo_stroke(cr);
    }
    // band across the forehead
    cairo_new_path(cr);
    // The band is drawn after the wraps and the tucked end because it has to hide their lower
    // edges. In the middle it reaches from 845 to about 890 in the unsquashed space.
    cairo_move_to(cr, 140, 815);
    cairo_curve_to(cr, 240, 855, 500, 855, 600, 815);
    cairo_line_to(cr, 606, 862);
    cairo_curve_to(cr, 500, 900, 240, 900, 134, 862);
    cairo_close_path(cr);
    soft(cr, pink, 3.5, 0.25);
    cairo_new_path(cr);
    cairo_move_to(cr, 138, 828);
    cairo_curve_to(cr, 240, 866, 500, 866, 602, 828);
    set(cr, hex(0xffffff, 0.75));
    // The squash is still in force when the line is stroked, so where it runs level a width of 6
    // comes out about 4.6 high.
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // terry texture
    Rng g(5);
    // The generator starts from a fixed seed, so the dots keep their places each time the towel is
    // drawn. The squash turns them into ovals, 2.2 by about 1.7.
    for (int k = 0; k < 110; ++k) {
        double x = g.range(160, 590), y = g.range(835, 990);
        circle(cr, x, y, 2.2);
        set(cr, hex(0xffffff, 0.35));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void d_dirt(cairo_t* cr, const Picture&) {
    Rng g(11);
    // The dirt is painted in a group of its own so that the clearing below removes dirt alone.
    // Without the group it would also erase whatever the surface already holds under the eyes and
    // the mouth.
    cairo_push_group(cr);
    // Each row holds a spot's centre and its size. The size scales both the smears and the area
    // over which the grains are scattered.
    const double spots[][3] = {{300, 828, 30}, {440, 830, 28}, {372, 812, 22}, {230, 600, 52},
                               {510, 610, 50}, {372, 610, 26}, {300, 500, 36}, {440, 495, 34},
                               {372, 470, 30}, {215, 700, 30}, {530, 705, 30}, {372, 760, 22}};
    for (auto& s : spots) {
        // Three see-through smears lie nearly on top of one another, which gives a spot a dark
        // middle and a paler, ragged rim. Where they overlap the opacity is between 0.45 (three at
        // 0.18) and 0.66 (three at 0.3).
        for (int k = 0; k < 3; ++k) {
            blob(cr, s[0] + g.range(-12, 12), s[1] + g.range(-10, 10), s[2] * g.range(0.5, 0.9), g);
            set(cr, alpha(hex(0x8a6a4a), g.range(0.18, 0.3)));
            cairo_fill(cr);
        }
        // The grains scatter over a box flattened to 0.7 of its width: for size 50, up to 50 to
        // either side and 35 up or down. They go over the smears so that they stay sharp.
        for (int k = 0; k < 6; ++k) {
            circle(cr, s[0] + g.range(-s[2], s[2]), s[1] + g.range(-s[2], s[2]) * 0.7, g.range(2, 4.5));
            set(cr, alpha(hex(0x6a4a30), 0.45));
            cairo_fill(cr);
        }
    }
    // keep the eyes and the mouth clean
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int d : {-1, 1}) {
        face::eye_path(cr, R, d, 8);
        cairo_fill(cr);
    }
    // The mouth's opening is fixed at 324 to 420 across and 528 to 580 up, and does not follow the
    // rig as the eye openings do.
    ellipse(cr, 372, 554, 48, 26);
    cairo_fill(cr);
    // Popping turns the finished group into the source, and the paint lays it over the picture
    // with its holes left transparent.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void d_brow_hair(cairo_t* cr, const Picture& p) {
    // a single wiry hair sticking out of the brow
    double lean = (p.item % 2 ? 1 : -1) * 4;
    cairo_new_path(cr);
    // Odd items lean by 4 and even ones by -4, which mirrors the hair about cx. An odd hair has
    // its root at cx - 4 and its tip at cx + 6; an even one has them at cx + 4 and cx - 6. The
    // hair is placed by p.cx and p.cy, not drawn round the origin.
    cairo_move_to(cr, p.cx - lean, p.cy - 16);
    cairo_curve_to(cr, p.cx + lean, p.cy - 4, p.cx - lean, p.cy + 6, p.cx + lean * 1.5, p.cy + 17);
    set(cr, hex(0x4a2a1a));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
}

void d_pimple_dot(cairo_t* cr, const Picture&) {
    ellipse(cr, 0, 0, 13, 11);
    // The gradient's radius is 14 but the ellipse ends at 13 by 11, so the colour has not quite
    // faded at the rim: about 0.11 opacity is left at the sides and 0.32 at the top and bottom.
    // That leaves a small spot with a faint edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 14);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.72, 0.3, 0.28, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.8, 0.42, 0.38, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.6, 0.55, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context keeps its own reference to the source, so this gives back just the one taken at
    // creation. Leaving it out would leak a pattern at each drawing.
    cairo_pattern_destroy(g);
}

void d_pimple(cairo_t* cr, const Picture&) {
    // The halo and its gradient share the radius 20, so the opacity is zero at the rim and the
    // redness melts into the skin. If one radius is changed without the other, a hard edge appears
    // or the fade is cut off.
    circle(cr, 0, 0, 20);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 20);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.35, 0.35, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.95, 0.45, 0.45, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.98, 0.7, 0.65, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    circle(cr, 0, 1, 13);
    glossy(cr, hex(0xf04a4a), 1.5);
    // The pale head sits at y 3 over a bump centred at y 1, both above the halo's centre, which
    // makes the pimple look raised and lit from above.
    circle(cr, 0, 3, 6);
    flat(cr, hex(0xfff6e0));
    shine(cr, -3, 6, 2.5, 2, 0.9);
}

void d_dark_circle(cairo_t* cr, const Picture& p) {
    // Item 1 takes side -1 and any other item side 1. The horizontal offsets below are multiplied
    // by d, so one set of numbers draws both shadows as mirror images.
    int d = p.item == 1 ? -1 : 1;
    double ex = R.ex(d), ey = R.ey;
    cairo_new_path(cr);
    cairo_move_to(cr, ex - d * 58, ey - 10);
    // The first curve runs along the lower lid and the second returns further down, meeting it at
    // both corners. In the middle they lie about 32 and 55 below the eye's centre, so the crescent
    // is some 22 thick there and thins to nothing at its ends.
    cairo_curve_to(cr, ex - d * 36, ey - 42, ex + d * 40, ey - 40, ex + d * 62, ey - 2);
    cairo_curve_to(cr, ex + d * 42, ey - 70, ex - d * 40, ey - 72, ex - d * 58, ey - 10);
    cairo_close_path(cr);
    double x1, y1, x2, y2;
    // The box of the real curve is needed here, because the control points reach lower than the
    // curve does. It has to be read before the fill, which uses up the path.
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    // y2 is the upper edge, as y points up: the shadow is strongest under the lid, at 0.7, and has
    // faded out when it reaches the crescent's lowest point.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y2, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.45, 0.32, 0.5, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.42, 0.6, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void d_face_mask(cairo_t* cr, const Picture& p) {
    // Item 1 is the green clay mask and any other item the pink one. The outline, the speckles'
    // area and the swirls are shared; the colours and the seed differ.
    bool clay = p.item == 1;
    Color c = clay ? hex(0xa8e6c0) : hex(0xffc2d6);
    double cx = p.cx, cy = p.cy;
    // As in d_dirt, the group confines the clearing of the eyes and the mouth to the mask, so the
    // face below shows through the openings.
    cairo_push_group(cr);
    cairo_new_path(cr);
    // The outline goes clockwise from the forehead to the chin and back. It is 384 wide at cy + 40
    // and narrower at the chin, where the control points stand 105 from the middle against 120 at
    // the forehead.
    cairo_move_to(cr, cx, cy + 196);
    cairo_curve_to(cr, cx + 120, cy + 199, cx + 192, cy + 150, cx + 192, cy + 40);
    cairo_curve_to(cr, cx + 192, cy - 100, cx + 105, cy - 215, cx, cy - 215);
    cairo_curve_to(cr, cx - 105, cy - 215, cx - 192, cy - 100, cx - 192, cy + 40);
    cairo_curve_to(cr, cx - 192, cy + 150, cx - 120, cy + 199, cx, cy + 196);
    cairo_close_path(cr);
    soft(cr, c, 0, 0.3);
    Rng g(clay ? 3 : 4);
    for (int k = 0; k < 70; ++k) {
        // The square root spreads the dots evenly over the area; the plain number would crowd them
        // at the centre. A draw of 0.25 gives half the radius, and the inner half of the radius
        // holds just a quarter of the area.
        double a = g.range(0, 2 * M_PI), rr = std::sqrt(g.next());
        circle(cr, cx + std::cos(a) * 170 * rr, cy + std::sin(a) * 190 * rr, g.range(3, 8));
        set(cr, alpha(clay ? hex(0xe8fff0) : hex(0xfff0f6), 0.6));
        cairo_fill(cr);
    }
    // swirls of cream
    set(cr, alpha(darker(c, 0.12), 0.6));
    cairo_set_line_width(cr, 5);
    for (int k = 0; k < 5; ++k) {
        cairo_new_path(cr);
        // The swirls stand 65 apart, from cx - 130 to cx + 130, and alternate between cy - 150 and
        // cy + 150. The arc stops at 4.5 radians, about 258 degrees, so each one stays open like a
        // curl.
        double x = cx - 130 + k * 65, y = cy - 150 + (k % 2) * 300;
        cairo_arc(cr, x, y, 18, 0, 4.5);
        cairo_stroke(cr);
    }
    // openings for the eyes and the mouth
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int d : {-1, 1}) {
        face::eye_path(cr, R, d, 10);
        cairo_fill(cr);
    }
    // The mouth's opening uses fixed picture coordinates and the eyes come from the rig, whereas
    // the mask itself follows p.cx and p.cy. Moving the mask's centre alone would put the openings
    // in the wrong place.
    ellipse(cr, 373, 552, 50, 28);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void d_star_marker(cairo_t* cr, const Picture&) {
    star(cr, 0, 0, 29, 13, 5);
    glossy(cr, hex(0xff3b3b), 2);
}

void d_cream_applier(cairo_t* cr, const Picture& p) {
    bool mint = p.item == 1;
    Color cream = mint ? hex(0x8fe0b0) : hex(0xff9ec4);
    // handle down to the lower right, blade/brush tip at the centre
    cairo_save(cr);
    // Both applicators are laid out upright round the origin and then enlarged and tilted
    // together. The handle of 18 by 90 comes out 23.4 by 117.
    cairo_scale(cr, 1.3, 1.3);
    cairo_rotate(cr, -0.5);
    // The handle ends at y -5, inside the blade, which begins at -12, or the brush's metal sleeve,
    // which begins at -14. Those are drawn later and cover the joint.
    rounded_rect(cr, -9, -95, 18, 90, 9);
    soft(cr, mint ? hex(0xb48a6a) : hex(0xffffff), 2.5, 0.4);
    if (mint) {
        rounded_rect(cr, -22, -12, 44, 46, 18);  // spatula blade
        soft(cr, hex(0xe8e0d8), 2.5, 0.5);
        ellipse(cr, 0, 22, 24, 16);
        soft(cr, cream, 2.5, 0.4);
    } else {
        rounded_rect(cr, -12, -14, 24, 18, 4);
        soft(cr, hex(0xd8dde8), 2, 0.5);
        cairo_new_path(cr);
        cairo_move_to(cr, -14, 4);
        cairo_curve_to(cr, -18, 30, -8, 46, 0, 52);
        cairo_curve_to(cr, 8, 46, 18, 30, 14, 4);
        cairo_close_path(cr);
        soft(cr, hex(0xf8e8d0), 2, 0.3);
        // The cream spans y 22 to 50 on bristles that run from 4 to 52, so their pointed end still
        // shows beyond it.
        ellipse(cr, 0, 36, 11, 14);
        soft(cr, cream, 1.5, 0.4);
    }
    cairo_restore(cr);
}

void d_water_drop(cairo_t* cr, const Picture&) {
    teardrop(cr, 0, -6, 11, 24);
    // The gradient runs from the drop's tip at 18, which is -6 + 24, to its base at -17, which is
    // -6 - 11. A change to the drop's size has to be carried over here.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 18, 0, -17);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.75, 0.92, 1.0, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.35, 0.7, 1.0, 0.85);
    cairo_set_source(cr, g);
    // The path is kept so that the outline below follows exactly the shape just filled.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set(cr, hex(0x3a8ad8, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    shine(cr, -4, -3, 3, 5, 0.9);
}

void d_shower(cairo_t* cr, const Picture&) {
    // picture space, centre (0, 0); the scene's anchor (0.9, 0.1) is at (80, -84): the handle end.
    // The head is 65 left of and 110 above that point: at (15, 26).
    Color chrome = hex(0xcfd8e6), blue = hex(0x6ec6ff);
    double ax = 80, ay = -84, hx = ax - 65, hy = ay + 110;
    // hose
    cairo_new_path(cr);
    // The hose leaves from the anchor but ends at the fixed height -105, so moving the anchor
    // changes its length.
    cairo_move_to(cr, ax + 6, ay - 4);
    cairo_curve_to(cr, ax + 20, ay - 14, ax + 20, ay - 20, ax + 18, -105);
    set(cr, hex(0x9aa8bc));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // handle from the head down to the anchor
    cairo_save(cr);
    // The origin moves to the head and x turns towards the anchor, so the handle can be drawn as a
    // level bar of length len, about 127.8 for a step of 65 by 110.
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, std::atan2(ay - hy, ax - hx));
    double len = std::hypot(ax - hx, ay - hy);
    // The bar starts 20 from the head's centre, where the head will cover it, and runs 6 past the
    // anchor. The chrome end piece stops at the same len + 6.
    rounded_rect(cr, 20, -13, len - 14, 26, 13);
    soft(cr, blue, 3, 0.45);
    rounded_rect(cr, len - 20, -15, 26, 30, 10);
    soft(cr, chrome, 2.5, 0.5);
    cairo_restore(cr);
    // the head, face turned down towards the face below
    cairo_save(cr);
    // The head gets a transform of its own because its tilt of -0.35 has nothing to do with the
    // handle's direction. It is drawn last so that it covers the handle's upper end.
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, -0.35);
    ellipse(cr, 0, 0, 62, 38);
    soft(cr, chrome, 3, 0.5);
    ellipse(cr, 0, -8, 50, 24);
    soft(cr, hex(0xeef3fa), 2.5, 0.3);
    for (int row = -1; row <= 1; ++row)
        for (int k = -3; k <= 3; ++k) {
            // In C++ -1 % 2 is -1, so the lower row shifts by -6, the middle row stays and the
            // upper row shifts by 6. That staggers the 21 holes; their heights are -16, -8 and 0,
            // centred on the face plate at -8.
            circle(cr, k * 12 + (row % 2) * 6, -8 + row * 8, 2.4);
            set(cr, hex(0x5a6a80));
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void d_towel_use(cairo_t* cr, const Picture&) {
    Color blue = hex(0x8fd0ff);
    rounded_rect(cr, -80, -58, 160, 116, 30);
    soft(cr, blue, 3.5, 0.35);
    rounded_rect(cr, -80, -20, 160, 28, 8);
    set(cr, hex(0xffffff, 0.7));
    cairo_fill(cr);
    // The pink stripe fills -14 to -8 inside the pale band of -20 to 8, so the band has to come
    // first.
    rounded_rect(cr, -80, -14, 160, 6, 3);
    set(cr, hex(0xff8ac0));
    cairo_fill(cr);
    Rng g(9);
    for (int k = 0; k < 40; ++k) {
        circle(cr, g.range(-70, 70), g.range(-50, 50), 1.8);
        set(cr, hex(0xffffff, 0.4));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -60, 52);
    cairo_curve_to(cr, -20, 40, 20, 60, 60, 48);
    set(cr, alpha(darker(blue, 0.3), 0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void d_towel_icon(cairo_t* cr, const Picture&) {
    Color blue = hex(0x8fd0ff);
    rounded_rect(cr, -72, -50, 120, 84, 20);
    soft(cr, darker(blue, 0.05), 3, 0.3);
    circle(cr, 40, -8, 42);
    soft(cr, blue, 3, 0.35);
    // A fresh path is needed before the arc, since cairo_arc would otherwise draw a line to it
    // from any point still current.
    cairo_new_path(cr);
    cairo_arc(cr, 40, -8, 28, 0, 2 * M_PI);
    set(cr, alpha(darker(blue, 0.3), 0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The second ring uses the colour and width set for the first. With radii 42, 28 and 14 round
    // one centre the rings are evenly spaced and read as the end of a rolled towel.
    cairo_arc(cr, 40, -8, 14, 0, 2 * M_PI);
    cairo_stroke(cr);
    // The stripe goes over the roll, whose left side is at x -2, and stops at 10, just short of
    // the ring that starts at 12.
    rounded_rect(cr, -72, -4, 82, 10, 4);
    set(cr, hex(0xff8ac0));
    cairo_fill(cr);
}

void d_dark_remover(cairo_t* cr, const Picture&) {
    // roller pen, handle lower right, roller tip at (-45, +80)
    pen(cr, 50, -90, -45, 80, 30, hex(0xb89cff), hex(0xffffff));
    // The ball must share the pen's target point, (-45, 80), or it would come off the tip.
    circle(cr, -45, 80, 14);
    glossy(cr, hex(0xe6e0ff), 2);
    shine(cr, -49, 84, 5, 4, 0.9);
}

void d_dot_remover(cairo_t* cr, const Picture&) {
    // The handle lies to the right, so the pen is turned by almost half a circle to point left.
    // The bright dot below repeats its target, (-70, 5).
    pen(cr, 86, 4, -70, 5, 26, hex(0xffb0d0), hex(0xffffff));
    circle(cr, -70, 5, 6);
    flat(cr, hex(0x9fe8ff));
}

void d_pimple_remover(cairo_t* cr, const Picture& p) {
    bool icon = p.item == 2;
    // Item 2 is the icon, drawn smaller about the origin, so its working end moves too: the loop's
    // centre goes from (-110, 15) to (-92.4, 12.6). The full-size form keeps the coordinates given
    // below.
    double s = icon ? 0.84 : 1.0;
    cairo_save(cr);
    cairo_scale(cr, s, s);
    // steel extractor: a long handle with a small loop at the left tip (-110, +15)
    rounded_rect(cr, -70, -14, 190, 24, 12);
    soft(cr, hex(0xffd24a), 3, 0.45);
    // The grip's ridges start at x -40 and the last one ends at 76, inside the handle, which spans
    // -70 to 120.
    for (int k = 0; k < 6; ++k) {
        rounded_rect(cr, -40 + k * 22, -12, 6, 20, 3);
        set(cr, hex(0xffffff, 0.5));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // The neck starts under the handle's rounded end and stops at x -98, about where the loop's
    // near side is, so the two strokes join.
    cairo_move_to(cr, -70, 0);
    cairo_curve_to(cr, -85, 4, -92, 10, -98, 13);
    set(cr, hex(0xa8b4c6));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, -110, 15, 11, 0, 2 * M_PI);
    set(cr, hex(0x8a98ae));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void d_tweezers(cairo_t* cr, const Picture& p) {
    bool icon = p.item == 2;
    // The icon is scaled about the origin, which takes the tips from (-80, 10) to (-72, 9).
    double s = icon ? 0.9 : 1.0;
    cairo_save(cr);
    cairo_scale(cr, s, s);
    Color pink = hex(0xff7ab8);
    // two arms meeting at the tips (-80, +10)
    for (int d : {-1, 1}) {
        // d mirrors the arm about y 10. At the tips the inner edges stand at 12 and 8, so a narrow
        // gap of 4 keeps them apart.
        cairo_new_path(cr);
        cairo_move_to(cr, 90, 10 + d * 3);
        cairo_curve_to(cr, 40, 10 + d * 26, -30, 10 + d * 18, -80, 10 + d * 2);
        cairo_line_to(cr, -80, 10 + d * 6);
        cairo_curve_to(cr, -30, 10 + d * 26, 40, 10 + d * 34, 90, 10 + d * 12);
        cairo_close_path(cr);
        soft(cr, pink, 2.5, 0.45);
    }
    // The end cap is centred on y 10, like the arms, and hides the place where they stop at x 90.
    rounded_rect(cr, 78, -6, 20, 32, 8);
    soft(cr, darker(pink, 0.15), 2.5, 0.4);
    circle(cr, 20, 32, 5);
    set(cr, hex(0xffffff, 0.9));
    cairo_fill(cr);
    cairo_restore(cr);
}

void d_steamer(cairo_t* cr, const Picture&) {
    // the steam leaves the nozzle at the picture's centre
    Color body = hex(0x9fe0f0), white = hex(0xfafcff);
    // The steamer is built from the bottom upwards, with each body part overlapping the one
    // before: the tank starts at -92 under the base's top at -84, and the neck at -20 under the
    // tank's top at -12.
    rounded_rect(cr, -70, -118, 140, 34, 14);  // base
    soft(cr, hex(0x7ab8d0), 3, 0.4);
    rounded_rect(cr, -55, -92, 110, 80, 30);  // water tank
    soft(cr, body, 3, 0.4);
    rounded_rect(cr, -38, -80, 22, 54, 10);
    set(cr, hex(0xffffff, 0.5));
    cairo_fill(cr);
    // neck and nozzle cup opening upwards at (0, 0)
    rounded_rect(cr, -12, -20, 24, 14, 5);
    soft(cr, white, 2.5, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, -16, -8);
    cairo_curve_to(cr, -30, 0, -44, 6, -46, 10);
    cairo_line_to(cr, 46, 10);
    cairo_curve_to(cr, 44, 6, 30, 0, 16, -8);
    cairo_close_path(cr);
    soft(cr, white, 3, 0.2);
    // The dark opening has the same half-width, 46, and the same height, 10, as the cup's rim, so
    // it closes the cup's straight upper edge with an oval.
    ellipse(cr, 0, 10, 46, 9);
    flat(cr, hex(0x6a8aa0));
    // dial and a little heart
    circle(cr, 28, -102, 8);
    glossy(cr, hex(0xff6fa8), 2);
    heart(cr, 0, -52, 26);
    set(cr, hex(0xff8ac0, 0.9));
    cairo_fill(cr);
    // a wisp of steam drawn in, so the icon reads as a steamer
    set(cr, hex(0xffffff, 0.85));
    cairo_set_line_width(cr, 7);
    for (int k = -1; k <= 1; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, k * 22, 22);
        // The control points swing 14 to the left and then 14 to the right, which bends each wisp
        // into an S. The wisps start at 22, just above the opening's top at 19.
        cairo_curve_to(cr, k * 22 - 14, 50, k * 22 + 14, 70, k * 22, 100);
        cairo_stroke(cr);
    }
}

void d_cucumber_eye(cairo_t* cr, const Picture& p) {
    double x = p.cx, y = p.cy;
    // The slice is drawn at p.cx, p.cy, so a caller that has changed the transform has to give a
    // centre in that same space. The rind is the 8 left showing between the radii 60 and 52.
    circle(cr, x, y, 60);
    soft(cr, hex(0x3f9a3a), 3, 0.1);
    circle(cr, x, y, 52);
    soft(cr, hex(0xc8f0a0), 0, 0.4);
    circle(cr, x, y, 36);
    set(cr, hex(0xe4fac8, 0.9));
    cairo_fill(cr);
    for (int k = 0; k < 9; ++k) {
        // Nine seeds stand 40 degrees apart. The item number is added as an angle in radians, so
        // items 1 and 2 are turned by 57.3 degrees against each other, which shifts the seed
        // pattern by 17.3 and keeps the two slices from looking identical.
        double a = k * 2 * M_PI / 9 + p.item;
        ellipse(cr, x + std::cos(a) * 26, y + std::sin(a) * 26, 5, 7);
        set(cr, hex(0x9ad070, 0.9));
        cairo_fill(cr);
    }
    shine(cr, x - 20, y + 24, 14, 7, 0.5);
}

void d_cucumber_icon(cairo_t* cr, const Picture& p) {
    // The drawing works on a copy because the picture passed in is const. The item is kept, and
    // with it the turn of the seeds.
    Picture q = p;
    cairo_save(cr);
    cairo_scale(cr, 0.6, 0.6);
    // The centre has to be zero here: the scaling would otherwise move the slice to 0.6 of its
    // position as well as shrink it. The icon's radius comes out at 36.
    q.cx = 0;
    q.cy = 0;
    d_cucumber_eye(cr, q);
    cairo_restore(cr);
}

void d_plate(cairo_t* cr, const Picture&) {
    // The shadow is 6 lower than the plate and slightly flatter, so a sliver 4 high shows under
    // the front rim: -46 against -42.
    ellipse(cr, 0, -6, 104, 40);
    set(cr, hex(0x6a5a8a, 0.2));
    cairo_fill(cr);
    ellipse(cr, 0, 0, 104, 42);
    soft(cr, hex(0xffffff), 3, 0.2);
    ellipse(cr, 0, 2, 76, 28);
    soft(cr, hex(0xf0eaf8), 2, 0.2);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 1);
    cairo_new_path(cr);
    ellipse(cr, 0, 0, 94, 36);
    set(cr, hex(0xffa8cc));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void d_lotion_applier(cairo_t* cr, const Picture&) {
    // a powder-puff sponge with a ribbon strap, the pad at the centre
    circle(cr, 0, 0, 48);
    soft(cr, hex(0xffe0ec), 3, 0.3);
    circle(cr, 0, 0, 36);
    set(cr, hex(0xffffff, 0.6));
    cairo_fill(cr);
    // The strap lies from 30 to 52 across the top of the pad, which ends at 48, so it must be
    // drawn after the pad.
    rounded_rect(cr, -40, 30, 80, 22, 10);
    soft(cr, hex(0xff7ab8), 2.5, 0.4);
    for (int k = 0; k < 4; ++k) {
        // The stars run from x -22 to 23 in steps of 15 and alternate between y -8 and 6, which
        // makes a zigzag.
        star(cr, -22 + k * 15, -8 + (k % 2) * 14, 6, 2.5, 4);
        set(cr, hex(0xffd24a));
        cairo_fill(cr);
    }
    // drip of lotion
    teardrop(cr, 20, -58, 8, 16);
    soft(cr, hex(0xfff8e0), 2, 0.2);
}

void d_lotion_icon(cairo_t* cr, const Picture&) {
    // pump bottle
    rounded_rect(cr, -38, -78, 76, 112, 22);
    soft(cr, hex(0xffc6e0), 3, 0.35);
    rounded_rect(cr, -30, -40, 60, 44, 10);
    soft(cr, hex(0xffffff), 2, 0.1);
    heart(cr, 0, -18, 24);
    set(cr, hex(0xff5fa8));
    cairo_fill(cr);
    rounded_rect(cr, -16, 34, 32, 16, 4);
    soft(cr, hex(0xffffff), 2.5, 0.2);
    rounded_rect(cr, -6, 48, 12, 24, 4);
    soft(cr, hex(0xb89cff), 2, 0.3);
    rounded_rect(cr, -30, 68, 42, 12, 5);
    soft(cr, hex(0xb89cff), 2, 0.3);
    shine(cr, -22, -10, 5, 22, 0.45);
}

void d_cream_jar(cairo_t* cr, const Picture& p) {
    bool mint = p.item == 1;
    Color jar = mint ? hex(0x7fd6a8) : hex(0xff9ec4), cream = mint ? hex(0xc8f5dc) : hex(0xffe0ec);
    // The jar, its mouth, the label and the shine are all placed from w, so the two jars can
    // differ in width and still keep the same margins.
    double w = mint ? 120 : 110;
    // open jar with its lid leaning behind
    ellipse(cr, 30, 30, w * 0.42, 18);
    soft(cr, darker(jar, 0.1), 2.5, 0.3);
    rounded_rect(cr, -w / 2, -52, w, 72, 18);
    soft(cr, jar, 3, 0.35);
    // The cream's oval is centred on the jar's top edge at 20 and is as wide as the jar, which
    // turns the flat top into an open mouth.
    ellipse(cr, 0, 20, w / 2, 16);
    soft(cr, cream, 2.5, 0.2);
    cairo_new_path(cr);
    cairo_move_to(cr, -12, 24);
    cairo_curve_to(cr, -6, 44, 10, 44, 12, 28);
    soft(cr, cream, 2, 0.3);
    // The label is inset by 14 at each side, 92 wide on the mint jar and 82 on the pink one. Its
    // middle is at y -19, where both the leaves and the heart are put.
    rounded_rect(cr, -w / 2 + 14, -34, w - 28, 30, 10);
    soft(cr, hex(0xffffff), 2, 0.1);
    if (mint) {
        for (int d : {-1, 1}) {
            ellipse(cr, d * 14, -19, 10, 6);
            set(cr, hex(0x46c35a));
            cairo_fill(cr);
        }
    } else {
        heart(cr, 0, -19, 20);
        set(cr, hex(0xff4f9a));
        cairo_fill(cr);
    }
    shine(cr, -w / 2 + 12, -16, 5, 18, 0.4);
}

}  // namespace content
