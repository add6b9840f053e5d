// The girl's face and everything worn on the head, for the spa, makeup and dress-up scenes.
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "drawers.h"
#include "face.h"
#include "girl.h"
#include "shelf.h"

using namespace art;
using girl::kSheet;

namespace face {

// A rig places the face: cx and ey are the canvas point midway between the eyes, and u is the size
// of one face unit. Shapes below are given in face units around that point, with y growing upward,
// so the chin has a negative y and the crown a positive one. Both close-ups use a u of 1, while
// the dress-up rig takes its values from the figure's head and so moves with it.
const Rig kSpa{370.5, 705.5, 1.0};
const Rig kMakeup{362.0, 674.5, 1.0};
const Rig kDress{girl::kFigureHead.cx, girl::kFigureHead.ey, girl::kFigureHead.u};

namespace {

// Line widths stay readable on the small face.
double L(const Rig& r, double w) { return std::max(0.7, w * (r.u < 0.5 ? r.u * 1.7 : r.u)); }

// These three helpers turn face units into canvas coordinates, which lets one set of numbers serve
// the close-ups and the small figure. With kMakeup, for example, the point (0, 292) lands at (362,
// 966.5). They scale positions only; line widths have to go through L().
void move(cairo_t* cr, const Rig& r, double x, double y) { cairo_move_to(cr, r.cx + x * r.u, r.ey + y * r.u); }
void line(cairo_t* cr, const Rig& r, double x, double y) { cairo_line_to(cr, r.cx + x * r.u, r.ey + y * r.u); }
void curve(cairo_t* cr, const Rig& r, double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_curve_to(cr, r.cx + x1 * r.u, r.ey + y1 * r.u, r.cx + x2 * r.u, r.ey + y2 * r.u, r.cx + x3 * r.u,
                   r.ey + y3 * r.u);
}

// What she wears on her shoulders: the spa's bathrobe, its collar crossing on her chest, or
// the makeup's lilac top with a scoop neck and cap sleeves. Drawn wider than she is and clipped
// to her shape.
void clothes_path(cairo_t* cr, const Rig& r, bool robe) {
    cairo_new_path(cr);
    // The robe is two mirrored panels in one path, so a single fill or clip takes both. d is -1
    // for the left and 1 for the right and multiplies each x. The panels leave a narrow opening on
    // her chest, 16 units wide at y -440 and 60 at y -900, where skin shows.
    if (robe) {
        for (int d : {-1, 1}) {
            cairo_new_sub_path(cr);
            move(cr, r, d * 30, -900);
            line(cr, r, d * 8, -440);
            curve(cr, r, d * 50, -400, d * 110, -372, d * 190, -366);
            curve(cr, r, d * 290, -372, d * 350, -416, d * 380, -470);
            line(cr, r, d * 400, -900);
            cairo_close_path(cr);
        }
        return;
    }
    // The sides run out to x 400 while her body ends at about 374, so the visible side edge comes
    // from the caller's clip and not from this path. The neckline between -215 and 215 is drawn
    // again as the white trim in head(), and the robe's collar curve as its pink trim; a change to
    // either has to be made in both places.
    move(cr, r, -400, -440);
    curve(cr, r, -330, -390, -260, -345, -215, -340);
    curve(cr, r, -180, -420, -90, -445, 0, -445);
    curve(cr, r, 90, -445, 180, -420, 215, -340);
    curve(cr, r, 260, -345, 330, -390, 400, -440);
    line(cr, r, 400, -900);
    line(cr, r, -400, -900);
    cairo_close_path(cr);
}

// Paints a soft elliptical spot by scaling a unit circle to rx by ry and fading its colour from
// full alpha in the centre to none at the rim. Both radii must be nonzero, because cairo cannot
// invert a zero scale. The path should be empty on entry, since cairo_arc would otherwise join the
// circle to the last point.
void radial_spot(cairo_t* cr, double x, double y, double rx, double ry, Color c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    // The arc is added while the scale is in force, so the circle and the gradient stretch
    // together and the fade reaches zero exactly on the ellipse's edge.
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// The upper lid curve of one eye, as an open path.
void upper_lid(cairo_t* cr, const Rig& r, int d) {
    // The inner corner lies at ex - d * 56 and the outer at ex + d * 60, mirrored by d. The caller
    // must start a new path first, as this only appends. The four points are the upper edge of
    // eye_path() without its margin, and lashes() repeats them to find the lash roots, so the
    // three have to change together.
    double ex = kSheet.eye_half_spacing * d;
    move(cr, r, ex - d * 56, -4);
    curve(cr, r, ex - d * 40, 46, ex + d * 38, 50, ex + d * 60, 6);
}

// Her cheeks, nose and brows, from the character sheet.
void features(cairo_t* cr, const Rig& r, bool nose_shine) {
    // The character sheet gives nose_y as a distance below the eyes, so it is negated here to fit
    // the upward y axis. The mouth and the chin are handled the same way further down.
    const double cheek_x = kSheet.face_half_width * 0.67, cheek_y = -(kSheet.nose_y + 2);
    for (int d : {-1, 1})
        radial_spot(cr, r.cx + d * cheek_x * r.u, r.ey + cheek_y * r.u, 48 * r.u, 32 * r.u, alpha(kSheet.cheeks, 0.45));
    const double nw = kSheet.nose_half_width, ny = -kSheet.nose_y;
    cairo_new_path(cr);
    move(cr, r, -nw, ny + 4);
    // The control points sit 10 units below the ends, so the line dips 7.5 units in the middle,
    // three quarters of that, and reads as the underside of a nose.
    curve(cr, r, -nw * 0.45, ny - 6, nw * 0.45, ny - 6, nw, ny + 4);
    set(cr, kSkinLine);
    cairo_set_line_width(cr, L(r, 4));
    cairo_stroke(cr);
    if (nose_shine) shine(cr, r.cx + 4 * r.u, r.ey + (ny + 20) * r.u, 7 * r.u, 10 * r.u, 0.5);
    for (int d : {-1, 1}) {
        double ex = kSheet.eye_half_spacing * d;
        cairo_new_path(cr);
        move(cr, r, ex - d * 50, 80);
        curve(cr, r, ex - d * 20, 98, ex + d * 25, 100, ex + d * 55, 84);
        set(cr, kSheet.brow);
        cairo_set_line_width(cr, L(r, kSheet.brow_width));
        // The round cap is context state and would carry over to later strokes, so it is put back
        // to butt after each brow.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
}

// Her ears, and her face lit from the upper left: the same in the close-ups and on the figure.
void ears(cairo_t* cr, const Rig& r) {
    // The ears are drawn before the face, which then covers their inner part. Each one spans x 172
    // to 228 and reaches down to y -68; earrings() hangs its hooks at (205, -62), just inside that
    // lower end, so moving the ears means moving the hooks too.
    for (int d : {-1, 1}) {
        ellipse(cr, r.cx + d * 200 * r.u, r.ey - 20 * r.u, 28 * r.u, 48 * r.u);
        soft(cr, kSkin, L(r, 3), 0.1);
        ellipse(cr, r.cx + d * 204 * r.u, r.ey - 18 * r.u, 13 * r.u, 28 * r.u);
        set(cr, alpha(kSkinShade, 0.9));
        cairo_fill(cr);
    }
}

// Fills the face with a radial gradient whose bright inner circle sits up and to the left of the
// middle, then falls off through the skin colour to its shade at the rim. face_path() appends to
// the current path, so anything left there by the caller would be filled as well.
void lit_face(cairo_t* cr, const Rig& r) {
    face_path(cr, r);
    {
        double x1, y1, x2, y2;
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
        cairo_pattern_t* p =
            cairo_pattern_create_radial(r.cx - 40 * r.u, r.ey + 40 * r.u, 20 * r.u, r.cx, r.ey - 20 * r.u, 280 * r.u);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.87);
        cairo_pattern_add_color_stop_rgb(p, 0.7, kSkin.r, kSkin.g, kSkin.b);
        cairo_pattern_add_color_stop_rgb(p, 1, kSkinShade.r, kSkinShade.g, kSkinShade.b);
        cairo_set_source(cr, p);
        // The path is kept after the fill so that the outline below follows exactly the same
        // shape.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        set(cr, kSkinLine);
        cairo_set_line_width(cr, L(r, 3));
        cairo_stroke(cr);
    }
}

}  // namespace

// Her neck and shoulders as one shape: the neck rises from under the jaw, narrows a little and
// flares into sloping shoulders that round off into her arms, all inside her picture.
void neck_shoulders_path(cairo_t* cr, const Rig& r) {
    // The outline goes down her right-hand side of the picture, across the bottom and back up with
    // the same points in reverse order and x negated, so each edit needs its mirror. It starts at
    // y -200, which the face covers. head() fills and clips with this shape, hair() erases by it
    // and the menu picture clips the necklace to it, so a change shows in all of these.
    cairo_new_path(cr);
    move(cr, r, 52, -200);
    curve(cr, r, 50, -240, 50, -275, 56, -298);
    curve(cr, r, 64, -325, 100, -340, 150, -348);
    curve(cr, r, 235, -358, 318, -372, 346, -412);
    curve(cr, r, 366, -440, 372, -490, 372, -560);
    line(cr, r, 374, -900);
    line(cr, r, -374, -900);
    line(cr, r, -372, -560);
    curve(cr, r, -372, -490, -366, -440, -346, -412);
    curve(cr, r, -318, -372, -235, -358, -150, -348);
    curve(cr, r, -100, -340, -64, -325, -56, -298);
    curve(cr, r, -50, -275, -50, -240, -52, -200);
    cairo_close_path(cr);
}

// Appends one almond-shaped eye opening, its edge pushed outward by the margin g. eye_whites()
// passes 5, so the whites reach past the holes that head() cuts and no gap shows along their rims.
// With that margin the corners lie 61 and 65 units from ex, not 56 and 60.
void eye_path(cairo_t* cr, const Rig& r, int d, double g) {
    double ex = kSheet.eye_half_spacing * d;
    // Starting a sub-path keeps the opening from being joined by a line to whatever was drawn
    // before it. The caller fills or clears the path itself.
    cairo_new_sub_path(cr);
    move(cr, r, ex - d * (56 + g), -4);
    curve(cr, r, ex - d * 40, 46 + g, ex + d * 38, 50 + g, ex + d * (60 + g), 6);
    curve(cr, r, ex + d * 40, -36 - g, ex - d * 36, -38 - g, ex - d * (56 + g), -4);
    cairo_close_path(cr);
}

// Builds the face from four curves: top centre to the right cheek, to the chin, to the left cheek
// and back. The widest points are at height cy, and the control points are fractions of the
// sheet's sizes, so new sizes there reshape it smoothly. It appends a sub-path, so start from an
// empty path unless a combined shape is wanted.
void face_path(cairo_t* cr, const Rig& r) {
    const double w = kSheet.face_half_width, top = kSheet.face_top, chin = kSheet.chin, cy = kSheet.cheek_y;
    cairo_new_sub_path(cr);
    move(cr, r, 0, top);
    curve(cr, r, 0.634 * w, top, w, 0.667 * top, w, cy);
    curve(cr, r, w, -0.42 * chin, 0.537 * w, -chin, 0, -chin);
    curve(cr, r, -0.537 * w, -chin, -w, -0.42 * chin, -w, cy);
    curve(cr, r, -w, 0.667 * top, -0.634 * w, top, 0, top);
    cairo_close_path(cr);
}

// Fills both whites as a layer meant to lie under head(), which cuts openings above them. They
// must therefore be painted before the head.
void eye_whites(cairo_t* cr, const Rig& r) {
    for (int d : {-1, 1}) {
        eye_path(cr, r, d, 5);
        double x1, y1, x2, y2;
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
        // y grows upward, so y2 is the top of the eye: the gradient starts there with a bluish
        // grey, like shade cast by the upper lid, and is white a third of the way down.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y2, 0, y1);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.87, 0.95);
        cairo_pattern_add_color_stop_rgb(p, 0.35, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.97, 0.97, 1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// Draws one iris with its pupil and highlights; like the whites, it belongs beneath head(), where
// the eye opening trims it. The colours around the iris are derived from the one passed in, darker
// at the top and lighter at the bottom, so a lens needs a single colour.
void eye_ball(cairo_t* cr, const Rig& r, int d, Color iris) {
    double x = r.ex(d), y = r.ey + 2 * r.u, R = 36 * r.u;
    circle(cr, x, y, R);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + R, 0, y - R);
    Color top = darker(iris, 0.45), bot = lighter(iris, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, iris.r, iris.g, iris.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bot.r, bot.g, bot.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set(cr, darker(iris, 0.55));
    cairo_set_line_width(cr, L(r, 3));
    cairo_stroke(cr);
    // iris rays
    set(cr, alpha(lighter(iris, 0.5), 0.35));
    cairo_set_line_width(cr, L(r, 1.5));
    // Twelve rays, 30 degrees apart, run from 0.5 to 0.85 of the radius. They start just outside
    // the pupil, whose radius is 0.45, and stop short of the rim. They are gathered into one path
    // and stroked once.
    for (int k = 0; k < 12; ++k) {
        double a = k * M_PI / 6;
        cairo_move_to(cr, x + std::cos(a) * R * 0.5, y + std::sin(a) * R * 0.5);
        cairo_line_to(cr, x + std::cos(a) * R * 0.85, y + std::sin(a) * R * 0.85);
    }
    cairo_stroke(cr);
    circle(cr, x, y, R * 0.45);
    set(cr, hex(0x1e1426));
    cairo_fill(cr);
    // The highlights are not mirrored by d: both eyes get the large one at the upper right and the
    // small one at the lower left, as if lit by the same lamp.
    shine(cr, x + R * 0.32, y + R * 0.36, R * 0.28, R * 0.24, 0.95);
    shine(cr, x - R * 0.35, y - R * 0.35, R * 0.12, R * 0.12, 0.8);
}

// Builds the portrait from back to front in its own layer: body, clothes, outline, ears, the spa's
// hair, face and features, and last the closed lids or the open eyes. spa chooses the robe and the
// tucked hair, liner_lashes thickens the upper lid line and adds three outer lashes, and blink
// draws closed lids. Open eyes are holes, so whites and irises must already be on the canvas
// below.
void head(cairo_t* cr, const Rig& r, bool spa, bool liner_lashes, bool blink) {
    // The group is what makes the eye openings possible: clearing inside it leaves transparent
    // holes in this layer alone. Without it the clear would wipe out the whites and irises painted
    // before.
    cairo_push_group(cr);
    // neck and shoulders, one shape, and what she wears on them, cut to it
    neck_shoulders_path(cr, r);
    soft(cr, kSkin, 0, 0.12);
    // The clip made here keeps the jaw shadow, the collarbones and the clothes inside her outline,
    // and it lasts until the matching restore.
    cairo_save(cr);
    neck_shoulders_path(cr, r);
    cairo_clip(cr);
    // the jaw's soft shadow on the neck, and a hint of her collarbones
    cairo_save(cr);
    // The shift applies only while the face path is being built. cairo keeps the path through the
    // restore, so the fill below paints the face shape 22 units lower, as a shadow under the jaw,
    // and later drawing is not moved.
    cairo_translate(cr, 0, -22 * r.u);
    face_path(cr, r);
    cairo_restore(cr);
    set(cr, alpha(kSkinShade, 0.75));
    cairo_fill(cr);
    for (int d : {-1, 1}) {
        cairo_new_path(cr);
        move(cr, r, d * 78, -372);
        curve(cr, r, d * 110, -384, d * 150, -380, d * 185, -372);
        set(cr, alpha(kSkinLine, 0.3));
        cairo_set_line_width(cr, L(r, 3));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
    const Color cloth = spa ? hex(0xfdf3f7) : hex(0xc9a6ff);
    clothes_path(cr, r, spa);
    soft(cr, cloth, 0, spa ? 0.1 : 0.25);
    if (spa) {
        // The trim follows the collar edge of clothes_path(). The stroke is 16 units wide and
        // centred on that edge, so half of it lies on the cloth and half on the skin.
        for (int d : {-1, 1}) {
            cairo_new_path(cr);
            move(cr, r, d * 8, -440);
            curve(cr, r, d * 50, -400, d * 110, -372, d * 190, -366);
            set(cr, hex(0xff9ec4));
            cairo_set_line_width(cr, L(r, 16));
            cairo_stroke(cr);
        }
    } else {
        cairo_new_path(cr);
        move(cr, r, -215, -340);
        curve(cr, r, -180, -420, -90, -445, 0, -445);
        curve(cr, r, 90, -445, 180, -420, 215, -340);
        set(cr, hex(0xffffff, 0.8));
        cairo_set_line_width(cr, L(r, 8));
        cairo_stroke(cr);
        // Nine dots in a zigzag: k 0 is at (-320, -520), k 1 at (-240, -580), and so on to x 320.
        // The body clip trims those that reach past her arms.
        for (int k = 0; k < 9; ++k) {
            double x = -320 + k * 80, y = -520 - (k % 2) * 60;
            circle(cr, r.cx + x * r.u, r.ey + y * r.u, 9 * r.u);
            set(cr, alpha(hex(0xffffff), 0.6));
            cairo_fill(cr);
        }
    }
    // The clip has to end before the outline is stroked, or the outer half of the line would be
    // cut away.
    cairo_restore(cr);
    // her outline, one shade darker than the skin, or than the cloth where it covers her
    neck_shoulders_path(cr, r);
    set(cr, kSkinLine);
    cairo_set_line_width(cr, L(r, 3));
    cairo_stroke(cr);
    // The outline is stroked a second time in a darker cloth colour, clipped to the clothes, so it
    // changes colour exactly where the cloth begins. cairo_clip uses up the path, which is why the
    // body path is built again; the line width set above still holds.
    cairo_save(cr);
    clothes_path(cr, r, spa);
    cairo_clip(cr);
    neck_shoulders_path(cr, r);
    set(cr, darker(cloth, 0.22));
    cairo_stroke(cr);
    cairo_restore(cr);
    ears(cr, r);
    // in the spa her own hair is part of her picture, over her shoulders and ears as it always
    // is, and tucked under the towel at the top
    if (spa) hair(cr, r, girl::kOwnHair, HairFit::Tucked);
    // The face goes on after the spa's hair and ears and covers their inner edges. hair() works in
    // a group of its own, so what it erases for the face and neck does not touch the skin already
    // drawn here.
    lit_face(cr, r);
    features(cr, r, true);
    // Closed eyes are drawn on the skin and no hole is cut, so irises or whites left underneath
    // stay hidden.
    if (blink) {
        for (int d : {-1, 1}) {
            double ex = kSheet.eye_half_spacing * d;
            cairo_new_path(cr);
            move(cr, r, ex - d * 56, 0);
            // The lid sags to about 19 units below the eye line in the middle, which gives the
            // downward arc of a closed eye.
            curve(cr, r, ex - d * 30, -26, ex + d * 30, -26, ex + d * 60, 4);
            set(cr, hex(0x3a2530));
            cairo_set_line_width(cr, L(r, 6));
            cairo_stroke(cr);
            // Four lashes at t 0.3, 0.45, 0.6 and 0.75 along the lid, from 21 units on the inner
            // side of the eye's centre to 31 on the outer. They point down and outward and use the
            // lid's colour, which is still set.
            for (int k = 0; k < 4; ++k) {
                double t = 0.3 + k * 0.15;
                double x = ex + d * (-56 + 116 * t), y = -20 + 8 * std::fabs(t - 0.5);
                cairo_new_path(cr);
                move(cr, r, x, y);
                line(cr, r, x + d * 6, y - 16);
                cairo_set_line_width(cr, L(r, 3.5));
                cairo_stroke(cr);
            }
        }
    } else {
        // the eye openings are holes: the eye whites and balls underneath show through
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        for (int d : {-1, 1}) {
            // With the clear operator the fill removes skin instead of painting it. The operator
            // must go back to over right after this loop, or the lid lines would erase as well.
            eye_path(cr, r, d);
            cairo_fill(cr);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (int d : {-1, 1}) {
            // lower lid
            double ex = kSheet.eye_half_spacing * d;
            cairo_new_path(cr);
            move(cr, r, ex + d * 60, 6);
            // This is the lower edge of eye_path() without its margin, stroked after the hole is
            // cut so that the line lies on its rim.
            curve(cr, r, ex + d * 40, -36, ex - d * 36, -38, ex - d * 56, -4);
            set(cr, alpha(kSkinLine, 0.9));
            cairo_set_line_width(cr, L(r, 3));
            cairo_stroke(cr);
            // upper lid liner
            cairo_new_path(cr);
            upper_lid(cr, r, d);
            set(cr, hex(0x2e1d28));
            // The heavier line suits faces with lashes, such as portrait(); the close-ups pass
            // false and get the thinner one, since their lashes are a picture of their own.
            cairo_set_line_width(cr, L(r, liner_lashes ? 8 : 6));
            cairo_stroke(cr);
            if (liner_lashes) {
                for (int k = 0; k < 3; ++k) {
                    // The roots step outward and down along the outer part of the lid, at offsets
                    // (30, 34), (44, 25) and (58, 16), and each lash flicks 22 units out and 14
                    // up.
                    double bx = ex + d * (30 + k * 14), by = 34 - k * 9;
                    cairo_new_path(cr);
                    move(cr, r, bx, by);
                    curve(cr, r, bx + d * 6, by + 10, bx + d * 14, by + 14, bx + d * 22, by + 14);
                    cairo_set_line_width(cr, L(r, 4));
                    cairo_stroke(cr);
                }
            }
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// Paints the ears, the face, the cheeks, the nose and the brows without the nose highlight. Unlike
// head(), it uses no group and cuts no eye openings, so the eyes have to be painted on top of it
// to be seen.
void face_only(cairo_t* cr, const Rig& r) {
    ears(cr, r);
    lit_face(cr, r);
    features(cr, r, false);
}

// Draws the mouth as an upper lip, a lower lip and a line between them, then gloss and, for two
// styles, glitter. The style number picks the variations by remainder: 1 by three gives fuller
// lips, 2 by three the pout, and odd numbers gloss at small sizes too. c is the lip colour, and
// the darker tones come from it.
void lips(cairo_t* cr, const Rig& r, int style, Color c) {
    const bool own = style == girl::kOwnLips || style == 0;  // her own mouth, as it is
    const double full = (!own && style % 3 == 1) ? 1 : 0;
    // w is half the mouth's width, up the height above its line and lo the depth below. Fuller
    // lips are 4 units wider on each side, with 15 in place of 12 above and 24 in place of 20
    // below.
    double w = kSheet.mouth_half_width + 4 * full, up = 12 + 3 * full, lo = 20 + 4 * full;
    double y0 = -kSheet.mouth_y;
    // upper lip
    cairo_new_path(cr);
    move(cr, r, -w, y0 + 2);
    curve(cr, r, -w * 0.6, y0 + up * 0.9, -w * 0.35, y0 + up * 1.2, -w * 0.15, y0 + up);
    // The control points drop to 0.8 of the height between the two peaks, which makes the dip in
    // the middle of the upper lip.
    curve(cr, r, -w * 0.05, y0 + up * 0.8, w * 0.05, y0 + up * 0.8, w * 0.15, y0 + up);
    curve(cr, r, w * 0.35, y0 + up * 1.2, w * 0.6, y0 + up * 0.9, w, y0 + 2);
    curve(cr, r, w * 0.5, y0 - 2, -w * 0.5, y0 - 2, -w, y0 + 2);
    cairo_close_path(cr);
    soft(cr, darker(c, 0.08), L(r, 2.5), 0.1);
    // lower lip
    cairo_new_path(cr);
    move(cr, r, -w, y0 + 2);
    if (style % 3 == 2) {  // heart-shaped pout
        // The two halves meet at 0.8 of the depth, higher than the lobes beside them. With lo at
        // 20 the notch is 16 units down and the lobes reach about 18.5.
        curve(cr, r, -w * 0.8, y0 - lo, -w * 0.1, y0 - lo * 1.05, 0, y0 - lo * 0.8);
        curve(cr, r, w * 0.1, y0 - lo * 1.05, w * 0.8, y0 - lo, w, y0 + 2);
    } else {
        curve(cr, r, -w * 0.75, y0 - lo, w * 0.75, y0 - lo, w, y0 + 2);
    }
    curve(cr, r, w * 0.5, y0 - 3, -w * 0.5, y0 - 3, -w, y0 + 2);
    cairo_close_path(cr);
    soft(cr, c, L(r, 2.5), 0.25);
    // smile line
    cairo_new_path(cr);
    // The two lips do not quite touch: in the middle the upper one ends at y0 - 1 and the lower
    // one begins at y0 - 1.75. This line passes through y0 - 1 and is 2.5 units wide in the
    // close-ups, so it covers the seam. It also runs 3 units past each corner and ends higher,
    // which gives the smile.
    move(cr, r, -w - 3, y0 + 5);
    curve(cr, r, -w * 0.5, y0 - 3, w * 0.5, y0 - 3, w + 3, y0 + 5);
    set(cr, darker(c, 0.45));
    cairo_set_line_width(cr, L(r, 2.5));
    cairo_stroke(cr);
    // gloss
    if (style % 2 == 1 || r.u >= 0.5)
        shine(cr, r.cx + w * 0.3 * r.u, r.ey + (y0 - lo * 0.5) * r.u, w * 0.22 * r.u, 4 * r.u,
              (style % 2 && !own) ? 0.8 : 0.45);
    if (style == 5 || style == 9) {
        // The generator is created here with the style as its seed, so the dots depend on the
        // style and not on what was drawn earlier. They stay within 0.7 of the half width and
        // between 2 and 0.7 * lo units below the mouth line, which is 14 for these two styles.
        Rng g(style);
        for (int k = 0; k < 14; ++k) {
            circle(cr, r.cx + g.range(-w * 0.7, w * 0.7) * r.u, r.ey + (y0 - g.range(2, lo * 0.7)) * r.u, 1.6 * r.u);
            set(cr, hex(0xffffff, 0.85));
            cairo_fill(cr);
        }
    }
}

// Paints both cheeks around the point 140 units to each side and 95 below the eyes. Her own
// blusher is one plain spot; the others cycle through four looks by style % 4, so styles 1, 5 and
// 9 share a shape and differ by colour.
void blush(cairo_t* cr, const Rig& r, int style, Color c) {
    for (int d : {-1, 1}) {
        double x = r.cx + d * 140 * r.u, y = r.ey - 95 * r.u;
        if (style == girl::kOwnBlusher) {  // her own cheeks, a little warmer
            radial_spot(cr, x, y, 50 * r.u, 33 * r.u, alpha(c, 0.4));
            continue;
        }
        switch (style % 4) {
            case 0: radial_spot(cr, x, y, 52 * r.u, 34 * r.u, alpha(c, 0.6)); break;
            case 1:
                cairo_save(cr);
                cairo_translate(cr, x, y);
                // The angle changes sign with d, so the outer end of the oval rises on both
                // cheeks. The canvas is already moved to the cheek, hence the spot at (0, 0).
                cairo_rotate(cr, d * 0.35);
                radial_spot(cr, 0, 0, 60 * r.u, 26 * r.u, alpha(c, 0.6));
                cairo_restore(cr);
                break;
            case 2:
                radial_spot(cr, x, y, 44 * r.u, 30 * r.u, alpha(c, 0.45));
                heart(cr, x, y, 34 * r.u);
                set(cr, alpha(c, 0.55));
                cairo_fill(cr);
                break;
            default:
                radial_spot(cr, x, y, 50 * r.u, 32 * r.u, alpha(c, 0.5));
                // Two four-pointed sparkles, the larger one up and outward and the smaller one
                // down and inward. The second fill reuses the white set for the first.
                star(cr, x + d * 18 * r.u, y + 14 * r.u, 12 * r.u, 5 * r.u, 4);
                set(cr, hex(0xffffff, 0.9));
                cairo_fill(cr);
                star(cr, x - d * 12 * r.u, y - 10 * r.u, 7 * r.u, 3 * r.u, 4);
                cairo_fill(cr);
                break;
        }
    }
}

// Paints a crescent on each upper lid, strongest along the lashes and fading toward the brow, with
// optional shimmer dots. The style decides the wing, the second colour and the shimmer, and her
// own shade uses much lower alphas.
void eye_shadow(cairo_t* cr, const Rig& r, int style, Color c) {
    for (int d : {-1, 1}) {
        double ex = kSheet.eye_half_spacing * d;
        const bool own = style == girl::kOwnEyeShadow;  // a faint natural shade, no wing, no shimmer
        // A wing moves the outer tip from (72, 10) to (98, 25.6), counted from the eye's centre,
        // because the tip rises by 0.6 of the length it gains.
        double wing = (!own && style % 3 == 1) ? 26 : 0;
        cairo_save(cr);
        // the lid above the eye, not the eye itself
        cairo_new_path(cr);
        move(cr, r, ex - d * 62, -2);
        curve(cr, r, ex - d * 50, 70, ex + d * 46, 78, ex + d * (72 + wing), 10 + wing * 0.6);
        // The way back passes about 40 units above the eye line in the middle, while the lid curve
        // itself peaks near 36, so the colour stays off the eye opening.
        curve(cr, r, ex + d * 40, 54, ex - d * 40, 50, ex - d * 62, -2);
        cairo_close_path(cr);
        double x1, y1, x2, y2;
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
        // y1 is the lower edge of the crescent, so the first stop, with the stronger alpha, lies
        // next to the lashes.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y1, 0, y2);
        // Where style % 3 is 2 the top fades into a different accent colour, a two-tone shadow;
        // otherwise it fades into a paler version of the same colour.
        Color c2 = (style % 3 == 2) ? lighter(accent(style + 3), 0.2) : lighter(c, 0.5);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, own ? 0.45 : 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, c2.r, c2.g, c2.b, own ? 0.1 : 0.45);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        if (style % 2 == 0) {  // shimmer
            // Adding d to the seed gives each eye its own scatter of dots, for example seeds 16
            // and 18 for style 2.
            Rng g(style * 7 + d + 3);
            for (int k = 0; k < 8; ++k) {
                double t = g.next();
                // The sine lifts the dots to y 54 in the middle of their range and lets them sink
                // to 40 at its ends, so they follow the arch of the lid.
                double sx = ex + d * (-40 + 90 * t), sy = 40 + 14 * std::sin(t * M_PI);
                circle(cr, r.cx + sx * r.u, r.ey + sy * r.u, 2.2 * r.u);
                set(cr, hex(0xffffff, 0.8));
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
    }
}

// Draws the lid line, an optional wing, the upper lashes and, for some styles, lower ones. Count,
// length and extras come from separate remainders of the style, so neighbouring items differ in
// several ways at once. A style 6 that is not her own, for instance, has 7 lashes of base length
// 20, lower lashes and a wing.
void lashes(cairo_t* cr, const Rig& r, int style, Color c) {
    const bool own = style == girl::kOwnLashes;  // her own: a few short, fine lashes
    // The count runs from 4 to 8, so the division by count - 1 below cannot meet a zero. A change
    // that allowed a single lash would break it.
    int count = own ? 4 : 5 + style % 4;
    double len = own ? 12 : 16 + (style % 5) * 4;
    bool lower = !own && style % 3 == 0;
    bool wing = !own && style % 4 == 2;
    const double lid_w = own ? 5 : 7, lash_w = own ? 2.6 : 3.5;
    for (int d : {-1, 1}) {
        double ex = kSheet.eye_half_spacing * d;
        cairo_new_path(cr);
        upper_lid(cr, r, d);
        set(cr, c);
        cairo_set_line_width(cr, L(r, lid_w));
        cairo_stroke(cr);
        if (wing) {
            cairo_new_path(cr);
            move(cr, r, ex + d * 48, 22);
            line(cr, r, ex + d * 84, 34);
            line(cr, r, ex + d * 58, 8);
            cairo_close_path(cr);
            set(cr, c);
            cairo_fill(cr);
        }
        for (int k = 0; k < count; ++k) {
            // t starts at 0.35 and ends at 1, so lashes grow from the middle and outer part of the
            // lid and leave the inner corner bare.
            double t = 0.35 + 0.65 * k / double(count - 1);
            // point on the upper lid (same curve as upper_lid)
            double p0x = ex - d * 56, p0y = -4, p1x = ex - d * 40, p1y = 46, p2x = ex + d * 38, p2y = 50,
                   p3x = ex + d * 60, p3y = 6;
            double mt = 1 - t;
            // The cubic Bézier formula gives the exact root on the lid line: at t 1 it returns the
            // outer corner (60, 6). If upper_lid() changes without these points, the lashes come
            // away from the lid.
            double x = mt * mt * mt * p0x + 3 * mt * mt * t * p1x + 3 * mt * t * t * p2x + t * t * t * p3x;
            double y = mt * mt * mt * p0y + 3 * mt * mt * t * p1y + 3 * mt * t * t * p2y + t * t * t * p3y;
            // Lashes lengthen toward the outer corner, from 0.775 of the base length at the first
            // to 1.1 at the last; her own run from 9.3 to 13.2 units.
            double l = len * (0.6 + 0.5 * t);
            cairo_new_path(cr);
            move(cr, r, x, y);
            curve(cr, r, x + d * l * 0.2, y + l * 0.7, x + d * l * 0.6, y + l * 0.95, x + d * l * 0.95, y + l);
            set(cr, c);
            cairo_set_line_width(cr, L(r, lash_w));
            cairo_stroke(cr);
        }
        if (lower) {
            for (int k = 0; k < 4; ++k) {
                // Four short lashes start below the eye's centre and step outward and up, from (0,
                // -34) to (42, -19), following the rising lower lid.
                double x = ex + d * (0 + k * 14), y = -34 + k * 5;
                cairo_new_path(cr);
                move(cr, r, x, y);
                line(cr, r, x + d * 4, y - 9);
                cairo_set_line_width(cr, L(r, 2.2));
                cairo_stroke(cr);
            }
        }
    }
}

// One colour per item (0 = the start look, 1 to 10 the items) of each category.
namespace {
// Numbers outside 0 to 10 take the nearest entry, so 12 gives the colour of item 10. The parameter
// type accepts only tables of exactly 11 colours, so a table of another size fails to compile.
Color pick(const unsigned (&colours)[11], int n) { return hex(colours[std::clamp(n, 0, 10)]); }
constexpr unsigned kLensColours[11] = {0x7a4a2a, 0x3d8bff, 0x2fae5a, 0x9b5cff, 0xa89a2a, 0x8a9aa8,
                                       0xff5fa8, 0xd89a2a, 0x1fc8c8, 0xb54a3a, 0x2a3aa8};
constexpr unsigned kLipColours[11] = {0xf0788f, 0xff5c8a, 0xe0245e, 0xff8a65, 0xb03060, 0xff4fa0,
                                      0xc2185b, 0xf48fb1, 0x9c27b0, 0xe53935, 0xd4887a};
// Pinks, peaches, corals and a bronzer: colours cheeks take (no violet, which reads as a bruise).
constexpr unsigned kBlushColours[11] = {0xff8fa8, 0xff7aa0, 0xffa07a, 0xff6f61, 0xd23c78, 0xf27ac8,
                                        0xff3b5c, 0xffb36b, 0xd88a5a, 0xffc4d4, 0xff4fb8};
// One pink only: blue, green, pink, gold, brown, coral, violet, teal and lime.
constexpr unsigned kShadowColours[11] = {0xc48ad8, 0xb07ae0, 0x5fa8ff, 0x3dbd8a, 0xff8ab8, 0xe0a040,
                                         0x8a5a4a, 0xff8a3d, 0x9a7ae8, 0x40c0d0, 0xa8d83a};
constexpr unsigned kLashColours[11] = {0x24161e, 0x24161e, 0x4a2a1a, 0x24161e, 0x24161e, 0x2a3a8a,
                                       0x24161e, 0x6a2a8a, 0x24161e, 0x5a2a1a, 0x1a5a6a};
constexpr unsigned kHairColours[11] = {0x7b4a2d, 0xff8ac0, 0x3a2a38, 0xf2c45a, 0x7b4a2d, 0xb5492a,
                                       0x8e5bd6, 0xe0503a, 0x7b4a2d, 0xc8b6e8, 0x4aa8e0};
}  // namespace

// Her own items take her own colours from the character sheet.
Color lens_color(int n) { return n == 0 ? kSheet.iris : pick(kLensColours, n); }
Color lip_color(int n) { return n == 0 || n == girl::kOwnLips ? kSheet.lips : pick(kLipColours, n); }
Color blush_color(int n) { return n == 0 || n == girl::kOwnBlusher ? kSheet.cheeks : pick(kBlushColours, n); }
// Item 0 is not her own shade here, unlike in the neighbouring functions: it takes the first entry
// of the table.
Color shadow_color(int n) { return n == girl::kOwnEyeShadow ? kSheet.lids : pick(kShadowColours, n); }
Color lash_color(int n) { return n == 0 || n == girl::kOwnLashes ? kSheet.lashes : pick(kLashColours, n); }
// These are the styles that keep her own hair colour, whatever the colour table holds for them.
bool own_hair(int n) { return n == 0 || n == girl::kOwnHair || n == girl::kPartyHair; }
Color hair_color(int n) { return own_hair(n) ? kSheet.hair : pick(kHairColours, n); }

// Draws a hairstyle in its own group: the parts behind the head, the main mass with its strands,
// then a hole for the face and neck, then the fringe and the ornaments. That order matters,
// because the fringe lies over the forehead and would be erased if it came before the hole. fit
// sets how the neck is cleared and whether the fringe and ornaments are drawn.
void hair(cairo_t* cr, const Rig& r, int n, HairFit fit) {
    struct Style {
        double len;
        int fringe;
        int extra;
        bool wavy;
        bool curly;
    };
    // fringe: 0 middle part, 1 straight bangs, 2 side swept
    // extra: 0 none, 1 bow, 2 pigtails, 3 bun, 4 headband, 5 side ponytail, 6 tiara, 7 flower clip
    // Styles 4 (her own hair) and 8 (the same with a flower clip) are her cut from the sheet.
    const girl::HairCut& own = kSheet.cut;
    // The rows are indexed by style number and hold length, fringe, extra, wavy and curly. The
    // length is how far the hair hangs below the eyes in face units; above 300 the long outline is
    // used, otherwise the short one.
    const Style styles[11] = {{own.length, own.fringe, 0, own.wavy, own.curly},
                              {200, 1, 2, false, false},
                              {250, 1, 0, false, false},
                              {600, 2, 1, true, false},
                              {own.length, own.fringe, 0, own.wavy, own.curly},
                              {220, 2, 3, false, false},
                              {600, 0, 0, false, true},
                              {150, 2, 0, false, false},
                              {own.length, own.fringe, 7, own.wavy, own.curly},
                              {220, 2, 5, false, false},
                              {560, 1, 6, false, false}};
    const Style& s = styles[std::clamp(n, 0, 10)];
    Color c = hair_color(n);
    double lw = L(r, 3);
    // The group limits the later clearing to the hair. Drawn directly, the clear would take the
    // face beneath with it.
    cairo_push_group(cr);
    // extras that sit behind the main hair
    if (s.extra == 2) {
        // The pigtails go in before the main hair, so their upper ends disappear behind it. The
        // ties added near the end cover the joint that still shows.
        for (int d : {-1, 1}) {
            cairo_new_path(cr);
            move(cr, r, d * 230, 60);
            curve(cr, r, d * 330, 40, d * 350, -200, d * 300, -420);
            curve(cr, r, d * 280, -470, d * 240, -440, d * 235, -380);
            curve(cr, r, d * 250, -200, d * 230, -60, d * 200, 0);
            cairo_close_path(cr);
            soft(cr, c, lw, 0.3);
        }
    }
    if (s.extra == 5) {
        cairo_new_path(cr);
        move(cr, r, 180, 150);
        curve(cr, r, 340, 160, 380, -100, 330, -520);
        curve(cr, r, 310, -580, 260, -560, 255, -480);
        curve(cr, r, 280, -200, 240, 0, 170, 60);
        cairo_close_path(cr);
        soft(cr, c, lw, 0.3);
    }
    if (s.extra == 3) {
        // The circle reaches up to y 324 and the crown to 292, so the upper 32 units of the bun
        // show above her head.
        circle(cr, r.cx, r.ey + 262 * r.u, 62 * r.u);
        soft(cr, c, lw, 0.35);
    }
    // crown and side locks
    double len = s.len;
    cairo_new_path(cr);
    // The outline is one closed path, starting at the top of the crown and going down the right
    // side, across behind the neck and up the left. The branches below begin at the right temple,
    // (240, 60), and must bring the path back to the left temple, where the closing curve over the
    // crown takes over.
    move(cr, r, 0, 292);
    curve(cr, r, 170, 292, 245, 190, 240, 60);
    if (len > 300) {
        if (s.wavy || s.curly) {
            double y = 60;
            int k = 0;
            // Each pass adds a wave 120 units tall, and the parity of k swings its control points
            // in and out. At length 600 there are five, ending at y -540, from where the next
            // curve rounds off the tip. With lengths that do not divide evenly the last wave ends
            // lower, by less than 120.
            while (y > -len + 60) {
                double amp = s.curly ? 34 : 20;
                curve(cr, r, 240 + amp * (k % 2 ? -1 : 1) + 20, y - 40, 250 + amp * (k % 2 ? 1 : -1), y - 80, 255,
                      y - 120);
                y -= 120;
                ++k;
            }
            curve(cr, r, 255, -len - 20, 150, -len - 20, 120, -len + 40);
        } else {
            curve(cr, r, 250, -150, 265, -len + 80, 250, -len);
            curve(cr, r, 220, -len - 20, 150, -len - 10, 115, -len + 40);
        }
        // behind her neck the hair falls to her shoulders; over a portrait it goes on down behind
        // them (what lies over her neck and shoulders is cleared below)
        const double back = fit == HairFit::Figure ? -300 : -430;
        // These two points form the bottom edge of the hair behind the neck, between the long
        // locks. The clearing further down relies on the inner edges passing through x 100 and
        // -100.
        line(cr, r, 100, back);
        line(cr, r, -100, back);
        line(cr, r, -115, -len + 40);
        if (s.wavy || s.curly) {
            curve(cr, r, -150, -len - 20, -255, -len - 20, -255, -len + 60);
            double y = -len + 60;
            int k = 0;
            // The left side runs the same waves upward, starting at the tip and stopping once the
            // temple height of 60 is reached.
            while (y < 60) {
                double amp = s.curly ? 34 : 20;
                curve(cr, r, -250 + amp * (k % 2 ? 1 : -1), y + 40, -240 - amp * (k % 2 ? -1 : 1) - 20, y + 80, -240,
                      y + 120);
                y += 120;
                ++k;
            }
        } else {
            curve(cr, r, -150, -len - 10, -220, -len - 20, -250, -len);
            curve(cr, r, -265, -len + 80, -250, -150, -240, 60);
        }
    } else {
        // short: bob or pixie ending near the jaw, flicked out a little
        double end = -len;
        // The ends flick out to x 270, wider than the 240 at the temples, and the bottom edge
        // between them is 40 units higher. At length 200 the tips are at y -200 and the edge at
        // -160.
        curve(cr, r, 250, -60, 260, end + 40, 270, end);
        curve(cr, r, 230, end - 10, 190, end + 10, 170, end + 40);
        line(cr, r, -170, end + 40);
        curve(cr, r, -190, end + 10, -230, end - 10, -270, end);
        curve(cr, r, -260, end + 40, -250, -60, -240, 60);
    }
    curve(cr, r, -245, 190, -170, 292, 0, 292);
    cairo_close_path(cr);
    soft(cr, c, lw, 0.3);
    // strands
    set(cr, alpha(darker(c, 0.25), 0.6));
    cairo_set_line_width(cr, L(r, 2.5));
    // Three strands on each side fan out from the crown; k 0 is skipped, which leaves the middle
    // free. They end 0.6 of the length below the eyes, with the length capped at 300: at -120 for
    // a length of 200 and at -180 for 600.
    for (int k = -3; k <= 3; ++k) {
        if (k == 0) continue;
        cairo_new_path(cr);
        move(cr, r, k * 30, 270 - std::abs(k) * 6);
        curve(cr, r, k * 60, 200, (k > 0 ? 1 : -1) * 220, 80, (k > 0 ? 1 : -1) * (225 + std::abs(k) * 4),
              -std::min(len, 300.0) * 0.6);
        cairo_stroke(cr);
    }
    // the face and neck stay clear of hair
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The clearing comes after the strands, so the parts of them that cross the face go too.
    face_path(cr, r);
    cairo_fill(cr);
    if (fit == HairFit::Figure) {
        // On the small figure a plain column 190 units wide is cleared from under the chin down,
        // which keeps hair off the neck and leaves the locks at its sides.
        cairo_new_path(cr);
        move(cr, r, -95, -150);
        line(cr, r, -95, -1000);
        line(cr, r, 95, -1000);
        line(cr, r, 95, -150);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else {
        // a portrait: exactly her neck and shoulders, between the locks that fall in front of
        // them (their inner edges run from (100, -300) down to (115, -len + 40))
        cairo_save(cr);
        cairo_new_path(cr);
        move(cr, r, -100, 0);
        line(cr, r, 100, 0);
        line(cr, r, 100, -300);
        // The minimum keeps this corner at or below y -300 for short hair: a length of 200 would
        // give -160 and fold the outline back on itself. At length 600 it is -560, the height of
        // the locks' tips.
        line(cr, r, 115, std::min(-300.0, -len + 40));
        line(cr, r, 115, -1000);
        line(cr, r, -115, -1000);
        line(cr, r, -115, std::min(-300.0, -len + 40));
        line(cr, r, -100, -300);
        cairo_close_path(cr);
        cairo_clip(cr);
        // The clip and this shape together limit the clearing to skin lying between the locks, so
        // hair that falls in front of the shoulders stays. The restore afterwards drops the clip
        // but leaves the clear operator set.
        neck_shoulders_path(cr, r);
        cairo_fill(cr);
        cairo_restore(cr);
        // the hair seen behind her neck lies in its shade
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        // With the atop operator the shade colours pixels that already hold hair and leaves the
        // cleared ones transparent, so no shadow spills onto the neck or the background.
        radial_spot(cr, r.cx, r.ey - 330 * r.u, 160 * r.u, 360 * r.u, alpha(darker(c, 0.45), 0.7));
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    if (fit == HairFit::Tucked) {  // no fringe: it is tucked under the towel with the rest
        // This early way out has to pop the group itself, or later drawing would land in a layer
        // that is never painted.
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        return;
    }
    // fringe over the forehead
    cairo_new_path(cr);
    if (s.fringe == 0) {
        // Two mirrored locks meet at the parting (0, 222) and sweep down to the temples, leaving a
        // thin curtain over the forehead.
        for (int d : {-1, 1}) {
            cairo_new_sub_path(cr);
            move(cr, r, 0, 222);
            curve(cr, r, d * 70, 210, d * 170, 175, d * 212, 30);
            curve(cr, r, d * 185, 110, d * 110, 165, d * 6, 168);
            cairo_close_path(cr);
        }
    } else if (s.fringe == 1) {
        move(cr, r, -212, 60);
        for (int k = 0; k < 6; ++k) {
            // Six scallops of 70.7 units cover the forehead from x -212 to about 212. The last one
            // ends at y 60 instead of 120, so that it meets the temple where the upper curve
            // begins.
            double x0 = -212 + k * 70.7, x1 = x0 + 70.7;
            curve(cr, r, x0 + 15, 110, x1 - 25, 135, x1, 120 + (k == 5 ? -60 : 0));
        }
        curve(cr, r, 212, 200, 120, 228, 0, 228);
        curve(cr, r, -120, 228, -212, 200, -212, 60);
        cairo_close_path(cr);
    } else {
        // The parting is at x 70, so a long lock sweeps to the left temple and a shorter one to
        // the right.
        move(cr, r, 70, 226);
        curve(cr, r, -40, 215, -170, 170, -214, 30);
        curve(cr, r, -160, 110, -40, 140, 80, 160);
        curve(cr, r, 150, 150, 200, 100, 214, 40);
        curve(cr, r, 210, 160, 160, 226, 70, 226);
        cairo_close_path(cr);
    }
    soft(cr, c, lw, 0.35);
    // shine band
    cairo_new_path(cr);
    move(cr, r, -150, 240);
    curve(cr, r, -80, 275, 80, 275, 150, 240);
    set(cr, hex(0xffffff, 0.35));
    cairo_set_line_width(cr, L(r, 12));
    cairo_stroke(cr);
    // extras in front
    if (s.extra == 1) {  // bow
        double bx = r.cx - 150 * r.u, by = r.ey + 230 * r.u;
        Color b = hex(0xff4f9a);
        // The loops are mirrored around the knot, which is drawn last and hides where they meet.
        for (int d : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, bx, by);
            cairo_curve_to(cr, bx + d * 30 * r.u, by + 45 * r.u, bx + d * 70 * r.u, by + 30 * r.u, bx + d * 65 * r.u,
                           by);
            cairo_curve_to(cr, bx + d * 70 * r.u, by - 30 * r.u, bx + d * 30 * r.u, by - 45 * r.u, bx, by);
            soft(cr, b, lw, 0.35);
        }
        circle(cr, bx, by, 14 * r.u);
        soft(cr, b, lw, 0.4);
    } else if (s.extra == 2) {
        for (int d : {-1, 1}) {
            // The ties sit at (228, 50), over the place where the pigtails start at (230, 60).
            circle(cr, r.cx + d * 228 * r.u, r.ey + 50 * r.u, 20 * r.u);
            soft(cr, hex(0x3dbdff), lw, 0.4);
        }
    } else if (s.extra == 3) {
        cairo_new_path(cr);
        move(cr, r, -55, 215);
        curve(cr, r, -20, 230, 20, 230, 55, 215);
        set(cr, hex(0xffd24a));
        cairo_set_line_width(cr, L(r, 12));
        cairo_stroke(cr);
    } else if (s.extra == 4) {
        cairo_new_path(cr);
        move(cr, r, -232, 120);
        curve(cr, r, -200, 290, 200, 290, 232, 120);
        set(cr, hex(0x3d8bff));
        cairo_set_line_width(cr, L(r, 22));
        cairo_stroke_preserve(cr);
        set(cr, hex(0x9ec8ff));
        cairo_set_line_width(cr, L(r, 8));
        cairo_stroke(cr);
        for (int k = -2; k <= 2; ++k) {
            circle(cr, r.cx + k * 48 * r.u, r.ey + (262 - k * k * 6) * r.u, 6 * r.u);
            set(cr, hex(0xffffff));
            cairo_fill(cr);
        }
    } else if (s.extra == 5) {
        circle(cr, r.cx + 245 * r.u, r.ey + 110 * r.u, 22 * r.u);
        soft(cr, hex(0xff5fa8), lw, 0.4);
    } else if (s.extra == 7) {  // a pink flower clip above the left temple
        double fx = r.cx - 160 * r.u, fy = r.ey + 196 * r.u;
        for (int k = 0; k < 5; ++k) {
            // The added quarter turn points the first petal straight up, and the rest follow every
            // 72 degrees. The yellow centre comes afterwards and covers their inner ends. The
            // flower earring and the flower pendant are built the same way.
            double a = k * 2 * M_PI / 5 + M_PI / 2;
            circle(cr, fx + std::cos(a) * 30 * r.u, fy + std::sin(a) * 30 * r.u, 25 * r.u);
            soft(cr, hex(0xff6fae), L(r, 2), 0.45);
        }
        circle(cr, fx, fy, 17 * r.u);
        soft(cr, hex(0xffd24a), L(r, 2), 0.5);
    } else if (s.extra == 6) {
        cairo_new_path(cr);
        move(cr, r, -110, 250);
        line(cr, r, -100, 300);
        line(cr, r, -60, 270);
        line(cr, r, -30, 318);
        line(cr, r, 0, 278);
        line(cr, r, 30, 318);
        line(cr, r, 60, 270);
        line(cr, r, 100, 300);
        line(cr, r, 110, 250);
        curve(cr, r, 40, 262, -40, 262, -110, 250);
        cairo_close_path(cr);
        soft(cr, hex(0xffd24a), lw, 0.5);
        for (int k = -1; k <= 1; ++k) {
            // The middle gem sits 12 units higher than its neighbours, under the tallest part of
            // the tiara.
            circle(cr, r.cx + k * 60 * r.u, r.ey + (268 + (k == 0 ? 12 : 0)) * r.u, 9 * r.u);
            soft(cr, k == 0 ? hex(0xff4f9a) : hex(0x3dbdff), L(r, 1.5), 0.5);
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// Tells how far each earring hangs below its hook at scale 1. The numbers follow the shapes in
// earring(): the gem drop of item 3 is centred 56 down with a half height of 26, hence 82, and the
// bead of item 7 ends at 92 + 10 = 102. Changing a shape there means updating its entry here.
double earring_drop(int n) {
    static const double drops[11] = {12, 20, 70, 82, 12, 45, 70, 102, 40, 76, 12};
    return drops[std::clamp(n, 0, 10)];
}

// (x, y) is the point on the lobe, s the scale, and the ornaments hang from there toward smaller
// y. Apart from her own studs, each begins with a small gold bead at the lobe. Shapes repeat after
// ten items, so item 10 falls to the default case.
void earring(cairo_t* cr, double x, double y, double s, int n) {
    Color c = accent(n + 4);
    Color gold = hex(0xf2c230), silver = hex(0xd8dde8);
    double lw = std::max(0.7, 2.0 * s);
    if (n == 4) {  // her own small gold studs
        circle(cr, x, y - 2 * s, 8 * s);
        glossy(cr, gold, lw * 0.8);
        return;
    }
    circle(cr, x, y, 6 * s);
    soft(cr, gold, lw, 0.5);
    switch (n % 10) {
        case 1:  // pearl stud
            circle(cr, x, y - 4 * s, 14 * s);
            glossy(cr, hex(0xfff6fa), lw);
            break;
        case 2:  // gold hoop
            cairo_new_path(cr);
            // The ring's centre is exactly one radius below the lobe, so its top passes through
            // the hook.
            cairo_arc(cr, x, y - 34 * s, 34 * s, 0, 2 * M_PI);
            set(cr, darker(gold, 0.3));
            cairo_set_line_width(cr, 9 * s);
            // The ring is stroked twice on the same path, first wide and dark, then narrower and
            // bright, which leaves a dark edge of 1.5 units on either side. Other hoops and chains
            // here use the same method.
            cairo_stroke_preserve(cr);
            set(cr, gold);
            cairo_set_line_width(cr, 6 * s);
            cairo_stroke(cr);
            break;
        case 3:  // gem drop
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - 30 * s);
            set(cr, gold);
            cairo_set_line_width(cr, 3 * s);
            cairo_stroke(cr);
            teardrop(cr, x, y - 56 * s, 18 * s, 26 * s);
            glossy(cr, c, lw);
            break;
        case 4:  // star dangle
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - 26 * s);
            set(cr, gold);
            cairo_set_line_width(cr, 3 * s);
            cairo_stroke(cr);
            star(cr, x, y - 48 * s, 24 * s, 10 * s, 5);
            glossy(cr, gold, lw);
            break;
        case 5:  // heart
            heart(cr, x, y - 26 * s, 38 * s);
            glossy(cr, c, lw);
            break;
        case 6:  // chandelier
            // The middle strand is 14 units longer than the outer ones, and its bead hangs lower
            // by the same amount.
            for (int k = -1; k <= 1; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + k * 20 * s, y - 40 * s - (k == 0 ? 14 * s : 0));
                set(cr, gold);
                cairo_set_line_width(cr, 2.5 * s);
                cairo_stroke(cr);
                circle(cr, x + k * 20 * s, y - 46 * s - (k == 0 ? 14 * s : 0), 9 * s);
                glossy(cr, c, lw);
            }
            break;
        case 7:  // big silver hoop with a bead
            cairo_new_path(cr);
            cairo_arc(cr, x, y - 46 * s, 46 * s, 0, 2 * M_PI);
            set(cr, darker(silver, 0.35));
            cairo_set_line_width(cr, 7 * s);
            cairo_stroke_preserve(cr);
            set(cr, silver);
            cairo_set_line_width(cr, 4 * s);
            cairo_stroke(cr);
            // The bead sits at 92 units, twice the radius, which is the lowest point of the hoop.
            circle(cr, x, y - 92 * s, 10 * s);
            glossy(cr, c, lw);
            break;
        case 8:  // flower
            for (int k = 0; k < 5; ++k) {
                double a = k * 2 * M_PI / 5 + M_PI / 2;
                circle(cr, x + std::cos(a) * 13 * s, y - 18 * s + std::sin(a) * 13 * s, 10 * s);
                glossy(cr, c, lw);
            }
            circle(cr, x, y - 18 * s, 8 * s);
            glossy(cr, gold, lw);
            break;
        case 9: {  // moon and star
            cairo_new_path(cr);
            cairo_arc(cr, x, y - 40 * s, 22 * s, 0, 2 * M_PI);
            // The new sub-path keeps cairo from joining the two circles with a line. Under the
            // even-odd rule their overlap counts twice and stays empty, which hollows out the
            // moon.
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, x + 10 * s, y - 34 * s, 18 * s, 2 * M_PI, 0);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            glossy(cr, hex(0xffd24a), lw);
            // The fill rule is context state, so it goes back to winding before the next shape is
            // filled.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            star(cr, x + 14 * s, y - 66 * s, 10 * s, 4 * s, 5);
            glossy(cr, hex(0xffd24a), lw);
            break;
        }
        default: {  // 10: small square-cut aqua crystals in silver, a sparkle on each
            cairo_new_path(cr);
            cairo_move_to(cr, x, y + 9 * s);
            cairo_line_to(cr, x + 9 * s, y);
            cairo_line_to(cr, x, y - 9 * s);
            cairo_line_to(cr, x - 9 * s, y);
            cairo_close_path(cr);
            glossy(cr, hex(0x5fe0ff), lw);
            star(cr, x - 3 * s, y + 3 * s, 4 * s, 1.2 * s, 4);
            set(cr, hex(0xffffff, 0.95));
            cairo_fill(cr);
            break;
        }
    }
}

void earrings(cairo_t* cr, const Rig& r, int n) {
    // on the small face of the figure they are drawn larger, so that they read on her whole figure
    for (int d : {-1, 1}) earring(cr, r.cx + d * 205 * r.u, r.ey - 62 * r.u, r.u < 0.5 ? r.u * 1.6 : r.u, n);
}

// cx is the centre, top the height at which the chain meets the neck, hw half its width there,
// drop how far it sags, and s the size of beads and pendants. Strands, the choker and her own
// chain finish early; the other styles share one plain chain with a pendant below it.
void necklace(cairo_t* cr, double cx, double top, double hw, double drop, double s, int n) {
    Color gold = hex(0xf2c230);
    Color c = accent(n + 1);
    double lw = std::max(0.7, 2.0 * s);
    // The chain's cubic curves have control points 1.33 * drop down, and the middle of such a
    // curve reaches three quarters of that, so it sags by almost exactly drop. With the makeup
    // values, 372 and 48, the lowest point is at 324.
    double by = top - drop;  // lowest point of the chain
    if (n == 3 || n == 8) {  // her own: a fine gold chain with a tiny gold bead (3) or pearl (8)
        cairo_new_path(cr);
        cairo_move_to(cr, cx - hw, top);
        cairo_curve_to(cr, cx - hw * 0.33, top - drop * 1.33, cx + hw * 0.33, top - drop * 1.33, cx + hw, top);
        set(cr, darker(gold, 0.15));
        cairo_set_line_width(cr, std::max(0.6, 2.6 * s));
        cairo_stroke_preserve(cr);
        set(cr, lighter(gold, 0.2));
        cairo_set_line_width(cr, std::max(0.4, 1.3 * s));
        cairo_stroke(cr);
        // The bead's centre is 5 units below the lowest point, so the gold one, with a radius of
        // 5, just touches the chain from below.
        circle(cr, cx, by - 5 * s, (n == 3 ? 5 : 7) * s);
        glossy(cr, n == 3 ? gold : hex(0xfff6fa), lw * 0.6);
        return;
    }
    auto chain_point = [&](double t) {  // t in [0, 1], quadratic from left to right
        double x0 = cx - hw, x1 = cx, x2 = cx + hw;
        // A quadratic curve reaches half the depth of its control point in the middle, so twice
        // the drop is needed to sag as far as the other chains.
        double y0 = top, y1 = top - 2 * drop, y2 = top;
        double mt = 1 - t;
        return std::pair<double, double>{mt * mt * x0 + 2 * mt * t * x1 + t * t * x2,
                                         mt * mt * y0 + 2 * mt * t * y1 + t * t * y2};
    };
    if (n == 1 || n == 8) {  // strands of beads
        int beads = 15;
        // Both ends are included, so 16 beads are drawn for 15 steps. That leaves none exactly in
        // the middle, where the pearl strand gets its larger pearl.
        for (int k = 0; k <= beads; ++k) {
            auto [x, y] = chain_point(double(k) / beads);
            circle(cr, x, y, (n == 1 ? 8 : 7) * s);
            glossy(cr, n == 1 ? hex(0xfff6fa) : accent(k), lw * 0.7);
        }
        if (n == 1) {
            circle(cr, cx, by - 16 * s, 12 * s);
            glossy(cr, hex(0xfff6fa), lw);
        }
        return;
    }
    if (n == 6) {  // ribbon choker with a cameo
        cairo_new_path(cr);
        cairo_move_to(cr, cx - hw, top + 6 * s);
        // The shallow control points make the ribbon sit high on the neck: with the makeup values
        // its middle is at about 355, against 324 for a chain.
        cairo_curve_to(cr, cx - hw * 0.5, top - drop * 0.5, cx + hw * 0.5, top - drop * 0.5, cx + hw, top + 6 * s);
        set(cr, hex(0x3a2a58));
        cairo_set_line_width(cr, 12 * s);
        cairo_stroke(cr);
        ellipse(cr, cx, top - drop * 0.4 - 10 * s, 16 * s, 20 * s);
        glossy(cr, hex(0xffd6e8), lw);
        ellipse(cr, cx, top - drop * 0.4 - 10 * s, 8 * s, 11 * s);
        set(cr, hex(0xffffff));
        cairo_fill(cr);
        return;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - hw, top);
    cairo_curve_to(cr, cx - hw * 0.33, top - drop * 1.33, cx + hw * 0.33, top - drop * 1.33, cx + hw, top);
    set(cr, darker(n == 7 ? hex(0xd8dde8) : gold, 0.2));
    cairo_set_line_width(cr, 5 * s);
    cairo_stroke_preserve(cr);
    set(cr, n == 7 ? hex(0xeef0f6) : gold);
    cairo_set_line_width(cr, 3 * s);
    cairo_stroke(cr);
    // Pendants are placed from a point slightly below the chain's lowest point, so changing drop
    // carries them along.
    double py = by - 4 * s;
    switch (n) {
        case 2:
            heart(cr, cx, py - 18 * s, 40 * s);
            glossy(cr, c, lw);
            break;
        case 3:
            star(cr, cx, py - 20 * s, 24 * s, 10 * s, 5);
            glossy(cr, hex(0xffd24a), lw);
            break;
        case 4:
            teardrop(cr, cx, py - 30 * s, 16 * s, 24 * s);
            glossy(cr, c, lw);
            break;
        case 5:
            for (int k = 0; k < 5; ++k) {
                double a = k * 2 * M_PI / 5 + M_PI / 2;
                circle(cr, cx + std::cos(a) * 12 * s, py - 18 * s + std::sin(a) * 12 * s, 9 * s);
                glossy(cr, c, lw);
            }
            circle(cr, cx, py - 18 * s, 7 * s);
            glossy(cr, gold, lw);
            break;
        case 7: {
            cairo_new_path(cr);
            cairo_arc(cr, cx, py - 22 * s, 20 * s, 0, 2 * M_PI);
            // As with the moon earring, a separate sub-path and the even-odd rule leave the
            // overlap of the two circles empty; the rule is reset afterwards.
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, cx + 9 * s, py - 16 * s, 16 * s, 2 * M_PI, 0);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            glossy(cr, hex(0xeef0f6), lw);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        }
        case 9:  // butterfly
            for (int d : {-1, 1}) {
                ellipse(cr, cx + d * 13 * s, py - 14 * s, 13 * s, 11 * s);
                glossy(cr, c, lw);
                ellipse(cr, cx + d * 10 * s, py - 32 * s, 9 * s, 8 * s);
                glossy(cr, lighter(c, 0.3), lw);
            }
            ellipse(cr, cx, py - 22 * s, 3 * s, 14 * s);
            flat(cr, hex(0x3a2a38));
            break;
        default: {  // 10: crown
            cairo_new_path(cr);
            // x0 is 20 units left of the centre and the base 40 wide. The outer points lean 4
            // units past the base on each side, so the crown stays symmetric around cx.
            double x0 = cx - 20 * s, y0 = py - 34 * s;
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x0 + 40 * s, y0);
            cairo_line_to(cr, x0 + 44 * s, y0 + 26 * s);
            cairo_line_to(cr, x0 + 30 * s, y0 + 14 * s);
            cairo_line_to(cr, x0 + 20 * s, y0 + 30 * s);
            cairo_line_to(cr, x0 + 10 * s, y0 + 14 * s);
            cairo_line_to(cr, x0 - 4 * s, y0 + 26 * s);
            cairo_close_path(cr);
            glossy(cr, hex(0xffd24a), lw);
            circle(cr, cx, y0 + 10 * s, 5 * s);
            glossy(cr, hex(0xff4f9a), lw * 0.6);
            break;
        }
    }
}

// Draws the forehead ornament centred near (x, y) at scale s. As with the earrings, the shape
// comes from n % 10, so item 10 takes the default case, while the accent colour uses the full
// number.
void bindi(cairo_t* cr, double x, double y, double s, int n) {
    Color c = accent(n + 3);
    if (n % 10 == 1) c = hex(0xe0245e);
    double lw = std::max(0.6, 1.2 * s);
    switch (n % 10) {
        case 1:  // her own: a tiny pale dot, barely there
            circle(cr, x, y, 2.8 * s);
            set(cr, alpha(hex(0xd9788a), 0.45));
            cairo_fill(cr);
            break;
        case 2:
            teardrop(cr, x, y - 3 * s, 6 * s, 14 * s);
            glossy(cr, c, lw);
            break;
        case 3:
            star(cr, x, y, 11 * s, 4.5 * s, 5);
            glossy(cr, c, lw);
            break;
        case 4:
            heart(cr, x, y, 16 * s);
            glossy(cr, c, lw);
            break;
        case 5:
            cairo_new_path(cr);
            cairo_move_to(cr, x, y + 12 * s);
            cairo_line_to(cr, x + 7 * s, y);
            cairo_line_to(cr, x, y - 12 * s);
            cairo_line_to(cr, x - 7 * s, y);
            cairo_close_path(cr);
            glossy(cr, c, lw);
            break;
        case 6:
            for (int k = 0; k < 6; ++k) {
                double a = k * M_PI / 3;
                circle(cr, x + std::cos(a) * 6 * s, y + std::sin(a) * 6 * s, 4 * s);
                glossy(cr, c, lw * 0.6);
            }
            circle(cr, x, y, 3.5 * s);
            glossy(cr, hex(0xffd24a), lw * 0.6);
            break;
        case 7: {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 9 * s, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            // The smaller circle is shifted up and to the right, so the overlap left empty by the
            // even-odd rule opens the moon in that direction.
            cairo_arc_negative(cr, x + 4 * s, y + 3 * s, 7.5 * s, 2 * M_PI, 0);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            glossy(cr, c, lw);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        }
        case 8:
            for (int k = -1; k <= 1; ++k) {
                circle(cr, x, y + k * 9 * s, (k == 0 ? 5 : 3) * s);
                glossy(cr, c, lw * 0.6);
            }
            break;
        case 9:
            circle(cr, x, y, 10 * s);
            set(cr, alpha(hex(0xffd24a), 0.9));
            cairo_fill(cr);
            circle(cr, x, y, 6.5 * s);
            glossy(cr, c, lw);
            break;
        default:  // 10: ornate drop with dots
            teardrop(cr, x, y - 2 * s, 6 * s, 12 * s);
            glossy(cr, c, lw);
            // The step of 2 skips the middle, giving one dot on each side of the drop.
            for (int k = -1; k <= 1; k += 2) {
                circle(cr, x + k * 9 * s, y + 6 * s, 2.2 * s);
                glossy(cr, hex(0xffd24a), lw * 0.5);
            }
            circle(cr, x, y - 12 * s, 2.5 * s);
            glossy(cr, hex(0xffd24a), lw * 0.5);
            break;
    }
}

// (x, y) is the spot on the nostril. Her own stud is settled first; after that odd numbers are
// hoops and even ones studs, with the hoop's metal cycling through silver, gold and rose by n % 3.
void nose_ring(cairo_t* cr, double x, double y, double s, int n) {
    Color metal = (n % 3 == 0) ? hex(0xd8dde8) : (n % 3 == 1) ? hex(0xf2c230) : hex(0xf0a89a);
    Color gem = accent(n + 5);
    double lw = std::max(0.6, 1.5 * s);
    if (n == girl::kOwnNoseRing) {  // her own: a tiny silver stud, barely there
        circle(cr, x, y, 2.4 * s);
        glossy(cr, hex(0xe4e6ee), lw * 0.4);
        return;
    }
    if (n % 2 == 1) {  // a hoop through the nostril
        // For odd n the remainder by 4 is 1 or 3, so hoops have a radius of 10 or 14. The centre
        // is shifted off the nostril, so the ring appears to pass through it.
        double R = (8 + (n % 4) * 2) * s;
        cairo_new_path(cr);
        cairo_arc(cr, x + R * 0.5, y - R * 0.6, R, 0, 2 * M_PI);
        set(cr, darker(metal, 0.35));
        cairo_set_line_width(cr, 3.5 * s);
        cairo_stroke_preserve(cr);
        set(cr, metal);
        cairo_set_line_width(cr, 2.2 * s);
        cairo_stroke(cr);
        if (n >= 5) {
            // The gem's centre is 1.6 radii down, 0.6 to the hoop's centre and one more to its
            // lowest point.
            circle(cr, x + R * 0.5, y - R * 1.6, 3.5 * s);
            glossy(cr, gem, lw * 0.6);
        }
    } else {  // a stud
        // Even numbers give a radius of 4 or 6. Items 6 and 10 both get 6 and also a ring of five
        // small gems, which the middle stone then partly covers.
        double R = (4 + (n % 4)) * s;
        if (n == 6 || n == 10) {
            for (int k = 0; k < 5; ++k) {
                double a = k * 2 * M_PI / 5;
                circle(cr, x + std::cos(a) * R, y + std::sin(a) * R, R * 0.7);
                glossy(cr, gem, lw * 0.5);
            }
        }
        circle(cr, x, y, R);
        glossy(cr, n == 4 ? hex(0xfff6fa) : gem, lw * 0.6);
        circle(cr, x, y, R * 0.45);
        set(cr, hex(0xffffff, 0.7));
        cairo_fill(cr);
    }
}

// Draws her whole portrait in one call. Whites and irises come first because head() covers them
// except at the eye openings; makeup follows on the skin, and the hair comes last so that its
// fringe lies over the face. When she blinks, eyes and lashes are left out, as head() draws the
// closed lids.
void portrait(cairo_t* cr, const Rig& r, int hair_style, bool blink) {
    // her own look: her eyes, lashes, cheeks and lips
    if (!blink) {
        eye_whites(cr, r);
        for (int d : {-1, 1}) eye_ball(cr, r, d, lens_color(0));
    }
    head(cr, r, false, true, blink);
    if (!blink) lashes(cr, r, girl::kOwnLashes, lash_color(girl::kOwnLashes));
    blush(cr, r, girl::kOwnBlusher, blush_color(girl::kOwnBlusher));
    lips(cr, r, girl::kOwnLips, lip_color(girl::kOwnLips));
    hair(cr, r, hair_style, HairFit::Portrait);
}

}  // namespace face

namespace content {

using face::kDress;
using face::kMakeup;
using face::kSpa;

// Her picture reaches down behind the tool shelves, which show what stands in their bays from it.
void d_spa_character(cairo_t* cr, const Picture&) {
    face::head(cr, kSpa, true, true);
    shelf::behind(cr, shelf::spa());
}
void d_spa_whites(cairo_t* cr, const Picture&) { face::eye_whites(cr, kSpa); }
// Item 1 is the eye on the left of the picture and any other number the one on the right. Each
// ball is a picture of its own, drawn in her own iris colour.
void d_spa_ball(cairo_t* cr, const Picture& p) { face::eye_ball(cr, kSpa, p.item == 1 ? -1 : 1, face::lens_color(0)); }
void d_spa_lips(cairo_t* cr, const Picture&) { face::lips(cr, kSpa, girl::kOwnLips, face::lip_color(girl::kOwnLips)); }

void d_mk_character(cairo_t* cr, const Picture&) {
    face::head(cr, kMakeup, false, false);
    shelf::behind(cr, shelf::makeup());
}
void d_mk_whites(cairo_t* cr, const Picture&) { face::eye_whites(cr, kMakeup); }
void d_mk_balls(cairo_t* cr, const Picture& p) {
    for (int d : {-1, 1}) face::eye_ball(cr, kMakeup, d, face::lens_color(p.item));
}
void d_mk_shadow(cairo_t* cr, const Picture& p) { face::eye_shadow(cr, kMakeup, p.item, face::shadow_color(p.item)); }
void d_mk_lash(cairo_t* cr, const Picture& p) { face::lashes(cr, kMakeup, p.item, face::lash_color(p.item)); }
// These are canvas positions and not face units: 362 repeats kMakeup.cx, and 372 lies 302.5 below
// the eye line. If the makeup rig moves, they have to be moved by hand.
void d_mk_necklace(cairo_t* cr, const Picture& p) { face::necklace(cr, 362, 372, 84, 48, 1.0, p.item); }
void d_mk_earring(cairo_t* cr, const Picture& p) { face::earrings(cr, kMakeup, p.item); }
// Her hair ends behind the upper shelf's top board, above the opening that shows its bays.
void d_mk_hair(cairo_t* cr, const Picture& p) {
    cairo_save(cr);
    const double cut = shelf::upper_opening_top(shelf::makeup()) + 8;
    // y grows upward, so the rectangle keeps what lies above the cut and drops the ends of long
    // hair below it. The other numbers just make it larger than the picture.
    cairo_rectangle(cr, -1000, cut, 3000, 3000);
    cairo_clip(cr);
    face::hair(cr, kMakeup, p.item, face::HairFit::Portrait);
    cairo_restore(cr);
}
void d_mk_bindi(cairo_t* cr, const Picture& p) { face::bindi(cr, p.cx, p.cy, 1.0, p.item); }
// The nose ring's place at the right nostril, close-up units from the point between her eyes.
constexpr double kNoseRingDx = 15, kNoseRingDy = -93;
void d_mk_nose(cairo_t* cr, const Picture& p) {
    face::nose_ring(cr, kMakeup.cx + kNoseRingDx, kMakeup.ey + kNoseRingDy, 1.0, p.item);
}
void d_mk_lips(cairo_t* cr, const Picture& p) { face::lips(cr, kMakeup, p.item, face::lip_color(p.item)); }
void d_mk_blush(cairo_t* cr, const Picture& p) { face::blush(cr, kMakeup, p.item, face::blush_color(p.item)); }

// The dress-up figure's face pictures show her own look, whatever their file names say.
void d_dr_shadow(cairo_t* cr, const Picture&) {
    face::eye_shadow(cr, kDress, girl::kOwnEyeShadow, face::shadow_color(girl::kOwnEyeShadow));
}
void d_dr_whites(cairo_t* cr, const Picture&) { face::eye_whites(cr, kDress); }
void d_dr_lash(cairo_t* cr, const Picture&) {
    face::lashes(cr, kDress, girl::kOwnLashes, face::lash_color(girl::kOwnLashes));
}
void d_dr_blush(cairo_t* cr, const Picture&) {
    face::blush(cr, kDress, girl::kOwnBlusher, face::blush_color(girl::kOwnBlusher));
}
void d_dr_ball(cairo_t* cr, const Picture& p) { face::eye_ball(cr, kDress, p.item == 1 ? -1 : 1, face::lens_color(0)); }
void d_dr_lips(cairo_t* cr, const Picture&) { face::lips(cr, kDress, girl::kOwnLips, face::lip_color(girl::kOwnLips)); }
void d_dr_necklace(cairo_t* cr, const Picture& p) { face::necklace(cr, 396, 805, 24, 22, 0.55, p.item); }
void d_dr_hair(cairo_t* cr, const Picture& p) { face::hair(cr, kDress, p.item); }
void d_dr_earring(cairo_t* cr, const Picture& p) { face::earrings(cr, kDress, p.item); }

// The makeup she chose, on the figure's small face: the makeup's own items, drawn by the same
// drawers at the figure's rig, so they follow her head wherever it is drawn.
void d_dr_lens(cairo_t* cr, const Picture& p) {
    for (int d : {-1, 1}) face::eye_ball(cr, kDress, d, face::lens_color(p.item));
}
void d_dr_chosen_shadow(cairo_t* cr, const Picture& p) {
    face::eye_shadow(cr, kDress, p.item, face::shadow_color(p.item));
}
void d_dr_chosen_lash(cairo_t* cr, const Picture& p) { face::lashes(cr, kDress, p.item, face::lash_color(p.item)); }
void d_dr_chosen_blush(cairo_t* cr, const Picture& p) { face::blush(cr, kDress, p.item, face::blush_color(p.item)); }
void d_dr_chosen_lips(cairo_t* cr, const Picture& p) { face::lips(cr, kDress, p.item, face::lip_color(p.item)); }
// The bindi and the nose ring stand where the makeup portrait has them, relative to her eyes.
void d_dr_bindi(cairo_t* cr, const Picture& p) {
    // The bindi's offset from the makeup portrait's eyes is scaled to the figure's head. It can be
    // taken as face units directly because kMakeup.u is 1; another value there would call for a
    // division first.
    const double x = kDress.cx + (placed::makeup::kBindis.x - kMakeup.cx) * kDress.u;
    const double y = kDress.ey + (placed::makeup::kBindis.y - kMakeup.ey) * kDress.u;
    face::bindi(cr, x, y, kDress.u, p.item);
}
void d_dr_nose(cairo_t* cr, const Picture& p) {
    face::nose_ring(cr, kDress.cx + kNoseRingDx * kDress.u, kDress.ey + kNoseRingDy * kDress.u, kDress.u, p.item);
}

void d_menu_girl(cairo_t* cr, const Picture& p) {
    // The main menu's girl: her portrait, head and shoulders in the lilac top she wears for her
    // makeup, standing above the play button. Her picture's centre is where the menu places it
    // (271, 300), 12 units above the play button's top: all of her is drawn above that centre,
    // and her chest and the ends of her hair fade out just above it, so she ends softly and the
    // button hides nothing of her.
    face::Rig r{0, 262, 0.44};
    // Head, hair and chain are gathered in one layer so that the fade acts on the finished
    // picture. Fading them one by one would let the lower layers show through the upper ones.
    cairo_push_group(cr);
    // Item 2 is the picture with closed eyes; other numbers have them open.
    face::portrait(cr, r, girl::kOwnHair, p.item == 2);
    // her chain on her skin only: it goes behind her hair at the sides of her neck
    cairo_save(cr);
    face::neck_shoulders_path(cr, r);
    cairo_clip(cr);
    // At this scale of 0.44 the chain meets the neck at y 143.2 and sags 18.5 to about 124.7. That
    // is above 95, where the fade begins, so the necklace stays fully visible.
    face::necklace(cr, 0, r.ey - 270 * r.u, 64 * r.u, 42 * r.u, r.u, girl::kOwnNecklace);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    // The mask uses only the alpha of the gradient. It is full at y 95 and above, 0.45 at about
    // 40, and zero from 4 down, because a cairo gradient keeps its end values beyond its ends.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 95, 0, 4);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.6, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

}  // namespace content
