// Backgrounds, the title, buttons, level cards, the phone frame, particle textures, the icon.
#include <cmath>
#include <string>

#include "canvas.h"
#include "content/placed_pictures.h"
#include "drawers.h"
#include "face.h"
#include "girl.h"

using namespace art;

namespace content {

namespace {

// A vertical gradient from `bottom` at y to `top` at y + h over the box (x, y, w, h), or over
// `spread` (x0, y0, x1, y1) with the colours of its ends beyond them.
struct Spread {
    // Two opposite corners, not a corner and a size. x1 and y1 are expected to be the larger ones.
    double x0, y0, x1, y1;
};
void gradient_rect(cairo_t* cr, double x, double y, double w, double h, Color top, Color bottom,
                   const Spread* spread = nullptr) {
    // The spread replaces the filled area but not the gradient's axis, which stays on y to y + h.
    // The game area therefore looks the same with or without a spread.
    if (spread)
        cairo_rectangle(cr, spread->x0, spread->y0, spread->x1 - spread->x0, spread->y1 - spread->y0);
    else
        cairo_rectangle(cr, x, y, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + h, 0, y);
    // Padding holds the end colours beyond the axis. On an axis of 0 to 1024, a spread that
    // reaches y 1344 gets the plain top colour from 1024 up.
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void bokeh(cairo_t* cr, Rng& g, int n, double x0, double y0, double x1, double y1, Color c, double rmin, double rmax) {
    for (int k = 0; k < n; ++k) {
        // The box limits the centres, so a circle can stick out of it by up to rmax. Each circle
        // takes four numbers from g, so another n or another order of calls changes what is later
        // drawn from the same generator.
        double x = g.range(x0, x1), y = g.range(y0, y1), r = g.range(rmin, rmax);
        circle(cr, x, y, r);
        set(cr, alpha(c, g.range(0.08, 0.2)));
        cairo_fill(cr);
    }
}

void sparkles(cairo_t* cr, Rng& g, int n, double x0, double y0, double x1, double y1, Color c) {
    for (int k = 0; k < n; ++k) {
        double x = g.range(x0, x1), y = g.range(y0, y1), r = g.range(6, 16);
        // The inner radius is 0.3 of the outer one, which gives thin four-pointed glints. As in
        // bokeh, each takes four numbers from g.
        star(cr, x, y, r, r * 0.3, 4);
        set(cr, alpha(c, g.range(0.5, 0.9)));
        cairo_fill(cr);
    }
}

// A little meadow flower at (x, y): five petals of colour c round a yellow heart.
void meadow_flower(cairo_t* cr, double x, double y, Color c) {
    for (int j = 0; j < 5; ++j) {
        double a = j * 2 * M_PI / 5;
        // The petals' centres are about 10.6 apart and their radius is 7, so they overlap into a
        // closed ring. The whole flower reaches 16 from (x, y).
        circle(cr, x + std::cos(a) * 9, y + std::sin(a) * 9, 7);
        set(cr, c);
        cairo_fill(cr);
    }
    circle(cr, x, y, 5);
    flat(cr, hex(0xfff3a0));
}

// Symbols drawn in white on a round button of radius r.
void symbol(cairo_t* cr, int which, double r) {
    Color w = hex(0xffffff);
    // The caps, joins, line width and colour set here stay on the context, so the caller has to
    // save and restore round the call.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set(cr, w);
    // The symbols are laid out for a button of radius 40, and s scales their numbers: for r = 30
    // it is 0.75.
    double s = r / 40.0;
    switch (which) {
        case 1: {  // gear
            cairo_new_path(cr);
            for (int k = 0; k < 8; ++k) {
                // The eight teeth stand 45 degrees apart and reach from 14 to 28 out. The disc of
                // radius 19 drawn next covers their inner ends and joins them into one wheel.
                double a = k * M_PI / 4;
                cairo_save(cr);
                cairo_rotate(cr, a);
                rounded_rect(cr, -6 * s, 14 * s, 12 * s, 14 * s, 3 * s);
                cairo_restore(cr);
            }
            cairo_fill(cr);
            circle(cr, 0, 0, 19 * s);
            cairo_fill(cr);
            circle(cr, 0, 0, 8 * s);
            // The hub is erased rather than painted. The operator goes back to normal straight
            // after it, as any shape drawn with it left on would rub out instead of paint.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            break;
        }
        case 2:
            star(cr, 0, 0, 26 * s, 11 * s, 5);
            cairo_fill(cr);
            break;
        case 3:
        // Both sound states share this speaker body; 3 adds the waves and 4 the cross.
        case 4: {  // speaker
            cairo_new_path(cr);
            cairo_move_to(cr, -22 * s, -8 * s);
            cairo_line_to(cr, -12 * s, -8 * s);
            cairo_line_to(cr, 2 * s, -20 * s);
            cairo_line_to(cr, 2 * s, 20 * s);
            cairo_line_to(cr, -12 * s, 8 * s);
            cairo_line_to(cr, -22 * s, 8 * s);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_set_line_width(cr, 4.5 * s);
            if (which == 3) {
                for (int k = 1; k <= 2; ++k) {
                    cairo_new_path(cr);
                    // The two waves have radii 16 and 24 round the speaker's front and open about
                    // 46 degrees up and down.
                    cairo_arc(cr, 2 * s, 0, (8 + k * 8) * s, -0.8, 0.8);
                    cairo_stroke(cr);
                }
            } else {
                cairo_new_path(cr);
                cairo_move_to(cr, 10 * s, -10 * s);
                cairo_line_to(cr, 26 * s, 10 * s);
                cairo_move_to(cr, 10 * s, 10 * s);
                cairo_line_to(cr, 26 * s, -10 * s);
                set(cr, hex(0xffe0e0));
                cairo_stroke(cr);
            }
            break;
        }
        case 5: {  // share: three linked dots
            // The links are stroked first so that the dots cover their ends and the corner at the
            // left.
            cairo_set_line_width(cr, 4.5 * s);
            cairo_new_path(cr);
            cairo_move_to(cr, 14 * s, 16 * s);
            cairo_line_to(cr, -14 * s, 0);
            cairo_line_to(cr, 14 * s, -16 * s);
            cairo_stroke(cr);
            for (auto [x, y] : {std::pair{14.0, 16.0}, std::pair{-14.0, 0.0}, std::pair{14.0, -16.0}}) {
                circle(cr, x * s, y * s, 8 * s);
                cairo_fill(cr);
            }
            break;
        }
        case 6:  // more: four tiles
            for (int i = 0; i < 4; ++i) {
                // i % 2 picks the column and i / 2 the row. The tiles fill -21 to -3 and 3 to 21
                // both ways, so a gap of 6 is left between them.
                rounded_rect(cr, (i % 2 ? 3 : -21) * s, (i / 2 ? 3 : -21) * s, 18 * s, 18 * s, 5 * s);
                cairo_fill(cr);
            }
            break;
        case 7:  // menu: three lines
            cairo_set_line_width(cr, 6 * s);
            for (int k = -1; k <= 1; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, -18 * s, k * 12 * s);
                cairo_line_to(cr, 18 * s, k * 12 * s);
                cairo_stroke(cr);
            }
            break;
        case 8: {  // home
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 24 * s);
            cairo_line_to(cr, 26 * s, 2 * s);
            cairo_line_to(cr, 18 * s, 2 * s);
            cairo_line_to(cr, 18 * s, -20 * s);
            cairo_line_to(cr, 5 * s, -20 * s);
            cairo_line_to(cr, 5 * s, -6 * s);
            cairo_line_to(cr, -5 * s, -6 * s);
            cairo_line_to(cr, -5 * s, -20 * s);
            cairo_line_to(cr, -18 * s, -20 * s);
            cairo_line_to(cr, -18 * s, 2 * s);
            cairo_line_to(cr, -26 * s, 2 * s);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        }
        case 9:  // close cross
            cairo_set_line_width(cr, 8 * s);
            cairo_new_path(cr);
            cairo_move_to(cr, -15 * s, -15 * s);
            cairo_line_to(cr, 15 * s, 15 * s);
            cairo_move_to(cr, -15 * s, 15 * s);
            cairo_line_to(cr, 15 * s, -15 * s);
            cairo_stroke(cr);
            break;
        case 10: {  // camera
            rounded_rect(cr, -26 * s, -18 * s, 52 * s, 34 * s, 8 * s);
            cairo_fill(cr);
            rounded_rect(cr, -10 * s, 12 * s, 20 * s, 10 * s, 3 * s);
            cairo_fill(cr);
            circle(cr, 0, -1 * s, 12 * s);
            set(cr, hex(0x5a7ad8));
            cairo_fill(cr);
            circle(cr, 0, -1 * s, 6 * s);
            set(cr, hex(0xbfe0ff));
            cairo_fill(cr);
            circle(cr, 18 * s, 9 * s, 3 * s);
            set(cr, hex(0xff5a5a));
            cairo_fill(cr);
            break;
        }
        case 11: {  // picture with arrows round it
            // The frame's corners are 20 from the centre, which leaves room for the arcs at radius
            // 27.
            rounded_rect(cr, -16 * s, -12 * s, 32 * s, 24 * s, 4 * s);
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, -12 * s, -8 * s);
            cairo_line_to(cr, -2 * s, 4 * s);
            cairo_line_to(cr, 4 * s, -2 * s);
            cairo_line_to(cr, 12 * s, -8 * s);
            cairo_close_path(cr);
            set(cr, hex(0x46c35a));
            cairo_fill(cr);
            circle(cr, 8 * s, 6 * s, 3 * s);
            set(cr, hex(0xffd24a));
            cairo_fill(cr);
            set(cr, w);
            cairo_set_line_width(cr, 4 * s);
            for (int d : {-1, 1}) {
                cairo_new_path(cr);
                // Each arc covers 2.3 radians, about 132 degrees, and the second is the first
                // turned by half a circle. White has to be set again before them, because the
                // little landscape has changed the colour.
                cairo_arc(cr, 0, 0, 27 * s, d > 0 ? 0.3 : M_PI + 0.3, d > 0 ? 2.6 : M_PI + 2.6);
                cairo_stroke(cr);
                double a = d > 0 ? 2.6 : M_PI + 2.6;
                double x = 27 * s * std::cos(a), y = 27 * s * std::sin(a);
                cairo_new_path(cr);
                cairo_move_to(cr, x - 6 * s * std::sin(a) * -1 + 5 * s * std::cos(a), y + 5 * s * std::sin(a));
                cairo_line_to(cr, x + 8 * s * std::sin(a), y - 8 * s * std::cos(a));
                cairo_line_to(cr, x - 5 * s * std::cos(a), y - 5 * s * std::sin(a));
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            break;
        }
        case 12: {  // f
            cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            text(cr, "f", 2 * s, 0, 52 * s, w, w, 0);
            break;
        }
        case 13: {  // bird
            ellipse(cr, 0, -2 * s, 17 * s, 13 * s);
            cairo_fill(cr);
            circle(cr, 14 * s, 10 * s, 9 * s);
            cairo_fill(cr);
            cairo_new_path(cr);
            // The beak is left open on purpose of brevity in the path: cairo_fill closes an open
            // outline by itself.
            cairo_move_to(cr, 21 * s, 13 * s);
            cairo_line_to(cr, 30 * s, 12 * s);
            cairo_line_to(cr, 22 * s, 6 * s);
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, -14 * s, 0);
            cairo_curve_to(cr, -26 * s, 10 * s, -24 * s, 20 * s, -18 * s, 22 * s);
            cairo_curve_to(cr, -10 * s, 12 * s, 0, 8 * s, 4 * s, 6 * s);
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, -15 * s, -6 * s);
            cairo_line_to(cr, -27 * s, -2 * s);
            cairo_line_to(cr, -18 * s, -12 * s);
            cairo_fill(cr);
            break;
        }
        case 14: {  // finish: arrow
            cairo_new_path(cr);
            cairo_move_to(cr, -20 * s, -8 * s);
            cairo_line_to(cr, 2 * s, -8 * s);
            cairo_line_to(cr, 2 * s, -20 * s);
            cairo_line_to(cr, 24 * s, 0);
            cairo_line_to(cr, 2 * s, 20 * s);
            cairo_line_to(cr, 2 * s, 8 * s);
            cairo_line_to(cr, -20 * s, 8 * s);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        }
        case 15:  // info
            circle(cr, 0, 16 * s, 6 * s);
            cairo_fill(cr);
            rounded_rect(cr, -5 * s, -22 * s, 10 * s, 30 * s, 4 * s);
            cairo_fill(cr);
            break;
        // An unknown number adds no symbol, and button_color falls back to pink, so the result is
        // a plain button.
        default: break;
    }
}

// The numbers are the same as in symbol, and d_ui_button passes one item to both. A new button
// needs a case in each switch.
Color button_color(int which) {
    switch (which) {
        case 1: return hex(0xb07aff);
        case 2: return hex(0xffb52e);
        case 3: return hex(0x39c6a0);
        case 4: return hex(0xa0a8b8);
        case 5: return hex(0x3d9bff);
        case 6: return hex(0xff6f9f);
        case 7: return hex(0xff8a3d);
        case 8: return hex(0x4fc3f7);
        case 9: return hex(0xff5a7a);
        case 10: return hex(0xff6fae);
        case 11: return hex(0x46c35a);
        case 12: return hex(0x3b5fc4);
        case 13: return hex(0x38b6f0);
        case 14: return hex(0x46c35a);
        case 15: return hex(0x9b7aff);
        default: return hex(0xff6fae);
    }
}

}  // namespace

void d_bg(cairo_t* cr, const Picture& p) {
    cairo_save(cr);
    // Design space with y up, origin at the bottom-left of the 768 x 1024 game area, which lies
    // in the middle of the picture: the rest is bleed, more of the same room for a view of
    // another shape (B is that whole box). What lies inside the game area is drawn as before;
    // the bleed only adds around it, with random draws of its own (h).
    cairo_identity_matrix(cr);
    // With the identity matrix the units are pixels, counted from the top left. For a picture of
    // 1152 by 1664 the origin moves to pixel (192, 1344), and the flip then makes y grow upwards
    // from there.
    cairo_translate(cr, (p.w - 768) / 2.0, p.h - (p.h - 1024) / 2.0);
    cairo_scale(cr, 1, -1);
    // For the same 1152 by 1664 picture this is -192 to 960 across and -320 to 1344 up. The
    // picture has to be at least 768 by 1024, or the box would be smaller than the game area.
    const Spread B{-(p.w - 768) / 2.0, -(p.h - 1024) / 2.0, 768 + (p.w - 768) / 2.0, 1024 + (p.h - 1024) / 2.0};
    // Is (x, y) outside the game area by at least `m`?
    auto outside = [](double x, double y, double m) { return x < -m || x > 768 + m || y < -m || y > 1024 + m; };
    // n random spots in the bleed, each at least m from the game area, drawn by `spot`.
    auto in_bleed = [&](Rng& h, int n, double m, auto spot) {
        // Spots are drawn over the whole box and dropped when they fall too near the game area.
        // The limit on tries ends the loop if the bleed is narrow or absent: with no bleed nothing
        // is accepted, and 36 spots give up after 1440 tries.
        for (int k = 0, tries = 0; k < n && tries < 40 * n; ++tries) {
            double x = h.range(B.x0, B.x1), y = h.range(B.y0, B.y1);
            if (!outside(x, y, m)) continue;
            // k grows only when a spot is accepted, so the drawers can use it to alternate shapes
            // and colours without gaps in the count.
            spot(x, y, k++);
        }
    };
    // Two generators keep the layers independent: g serves the game area and h the bleed. Drawing
    // more or fewer bleed spots therefore cannot move anything inside the game area.
    Rng g(p.item * 17), h(p.item * 29 + 5);
    switch (p.item) {
        case 1: {  // main menu: dreamy sky, bokeh, hearts, a stage
            // deep enough that the description screen's white text reads on it
            gradient_rect(cr, 0, 0, 768, 1024, hex(0xf08ac4), hex(0x9d7fe0), &B);
            // The margin of 40 equals the largest radius, so the circles stay off the game area.
            // Above y 300 a heart is added near each of them, which leaves the region round the
            // stage free of hearts.
            in_bleed(h, 36, 40, [&](double x, double y, int) {
                circle(cr, x, y, h.range(14, 40));
                set(cr, hex(0xffffff, h.range(0.08, 0.2)));
                cairo_fill(cr);
                if (y > 300) {
                    heart(cr, x + h.range(-30, 30), y + h.range(-30, 30), h.range(18, 36));
                    set(cr, alpha(hex(0xff7ab8), h.range(0.25, 0.45)));
                    cairo_fill(cr);
                }
            });
            // the stage's floor, under the stage, out to the edges
            cairo_rectangle(cr, B.x0, B.y0, B.x1 - B.x0, 40 - B.y0);
            flat(cr, hex(0xb58ff0));
            bokeh(cr, g, 40, 0, 300, 768, 1024, hex(0xffffff), 14, 60);
            for (int k = 0; k < 14; ++k) {
                heart(cr, g.range(20, 748), g.range(380, 1000), g.range(20, 46));
                set(cr, alpha(hex(0xff7ab8), g.range(0.25, 0.5)));
                cairo_fill(cr);
            }
            sparkles(cr, g, 30, 0, 300, 768, 1024, hex(0xffffff));
            // stage
            ellipse(cr, 384, 40, 520, 200);
            soft(cr, hex(0xc79cff), 4, 0.4);
            ellipse(cr, 384, 70, 460, 150);
            soft(cr, hex(0xffc2e0), 3, 0.4);
            for (int k = 0; k < 12; ++k) {
                // The twelve lamps divide half an oval into eleven steps, from x -46 on the left
                // to 814 on the right. Their heights rise from 70 to nearly 200, so they follow
                // the stage's back edge just inside it.
                circle(cr, 384 + std::cos(k * M_PI / 11) * -430, 70 + std::sin(k * M_PI / 11) * 130, 8);
                flat(cr, hex(0xfff3a0));
            }
            break;
        }
        case 2: {  // level selection: mint to lilac with soft stars and clouds
            gradient_rect(cr, 0, 0, 768, 1024, hex(0xcff5ea), hex(0xe2d4ff), &B);
            in_bleed(h, 30, 30, [&](double x, double y, int k) {
                // Every fifth spot becomes a cloud if it is 110 or more away, since a cloud
                // reaches up to 98 sideways from its spot. A fifth spot that is nearer falls
                // through and becomes a star, which needs 22 at most.
                if (k % 5 == 0 && outside(x, y, 110)) {
                    for (int j = 0; j < 4; ++j) {
                        circle(cr, x + j * 38 - 60, y + (j % 2) * 16, 34 + (j % 2) * 10);
                        set(cr, hex(0xffffff, 0.45));
                        cairo_fill(cr);
                    }
                    return;
                }
                double r = h.range(10, 22);
                star(cr, x, y, r, r * 0.45, 5);
                set(cr, alpha(k % 2 ? hex(0xffd24a) : hex(0xff9ec4), 0.55));
                cairo_fill(cr);
            });
            for (int k = 0; k < 6; ++k) {
                double x = g.range(0, 768), y = g.range(60, 980);
                for (int j = 0; j < 4; ++j) {
                    // The four puffs stand 38 apart, and the odd ones are 16 higher and 10 larger,
                    // which gives the cloud its uneven top.
                    circle(cr, x + j * 38 - 60, y + (j % 2) * 16, 34 + (j % 2) * 10);
                    set(cr, hex(0xffffff, 0.45));
                    cairo_fill(cr);
                }
            }
            for (int k = 0; k < 26; ++k) {
                star(cr, g.range(10, 758), g.range(10, 1014), g.range(10, 24), 0, 5);
                cairo_new_path(cr);
                double r = g.range(10, 22);
                star(cr, g.range(10, 758), g.range(10, 1014), r, r * 0.45, 5);
                set(cr, alpha(k % 2 ? hex(0xffd24a) : hex(0xff9ec4), 0.55));
                cairo_fill(cr);
            }
            sparkles(cr, g, 24, 0, 0, 768, 1024, hex(0xffffff));
            // a meadow of little flowers along the bottom
            // the meadow along the bottom, out to the edges of the bleed
            cairo_new_path(cr);
            // The outline starts 10 outside the box so that its edge and shading lie beyond the
            // picture's border.
            cairo_move_to(cr, B.x0 - 10, B.y0 - 10);
            cairo_line_to(cr, B.x0 - 10, 120);
            // Each pass adds a hump 96 wide that rises from 120 to about 142 and comes down at k *
            // 96. The ends run from -192 to 960, which matches a bleed of 192 at each side; on a
            // wider picture the outer stretches are longer and the humps lose their rhythm.
            for (int k = -2; k <= 10; ++k) cairo_curve_to(cr, k * 96 - 60, 150, k * 96 - 36, 150, k * 96, 120);
            cairo_line_to(cr, B.x1 + 10, 120);
            cairo_line_to(cr, B.x1 + 10, B.y0 - 10);
            cairo_close_path(cr);
            soft(cr, hex(0x9be3a8), 4, 0.3);
            // more of the meadow's flowers beside and below the game area
            for (int k = 0; k < 40; ++k) {
                // The upper limit of 100 keeps the flowers on the green: with a reach of 16 they
                // stop below the meadow's edge at 120.
                double x = h.range(B.x0 + 10, B.x1 - 10), y = h.range(B.y0 + 10, 100);
                if (!outside(x, y, 14)) continue;
                meadow_flower(cr, x, y, accent(k));
            }
            for (int k = 0; k < 16; ++k) {
                // The row is spaced 48 apart, from 24 to 744, and each flower is nudged by up to
                // 10, which is too little for two neighbours to change places.
                double x = 24 + k * 48 + g.range(-10, 10), y = g.range(30, 100);
                meadow_flower(cr, x, y, accent(k));
            }
            break;
        }
        case 3: {  // spa: aqua tiles, plants, candles, pebbles
            gradient_rect(cr, 0, 0, 768, 1024, hex(0xbff0ee), hex(0xe6fbf8), &B);
            set(cr, hex(0xffffff, 0.5));
            cairo_set_line_width(cr, 3);
            // The tile lines are multiples of 96, so they fall on both edges of the game area, 0
            // and 768. They are gathered in one path and stroked once; separate strokes would show
            // brighter dots where the half-transparent lines cross.
            for (int x = -192; x <= 960; x += 96) {
                cairo_move_to(cr, x, B.y0);
                cairo_line_to(cr, x, B.y1);
            }
            for (int y = -288; y <= 1344; y += 96) {
                cairo_move_to(cr, B.x0, y);
                cairo_line_to(cr, B.x1, y);
            }
            cairo_stroke(cr);
            in_bleed(h, 20, 30, [&](double x, double y, int) {
                circle(cr, x, y, h.range(8, 30));
                set(cr, hex(0xffffff, h.range(0.08, 0.2)));
                cairo_fill(cr);
            });
            bokeh(cr, g, 24, 0, 0, 768, 1024, hex(0xffffff), 8, 30);
            // leaves in the corners, growing from bamboo stalks just outside the game area
            for (double x : {-10.0, 778.0}) {
                // The stalks cover -19 to -1 on the left and 769 to 787 on the right. Their foot
                // at y 100 is hidden by the ledge, whose top is at 118.
                rounded_rect(cr, x - 9, 100, 18, B.y1 - 100, 8);
                soft(cr, hex(0x8fd07a), 2.5, 0.3);
                for (double y = 180; y < B.y1; y += 150) {
                    rounded_rect(cr, x - 11, y, 22, 6, 3);
                    flat(cr, hex(0x6fb060));
                }
            }
            for (int side : {0, 1}) {
                double bx = side ? 768 : 0;
                for (int k = 0; k < 6; ++k) {
                    cairo_save(cr);
                    // The leaves hang from the edge at heights 964 down to 714, and each lower one
                    // is turned further, from 0.3 to 1.4 radians.
                    cairo_translate(cr, bx, 1024 - 60 - k * 50);
                    // The right side uses half a turn minus the left side's angle, which mirrors
                    // the leaf. The oval starts 10 behind its pivot, so its stem end is tucked
                    // past the edge.
                    cairo_rotate(cr, (side ? -1 : 1) * (0.3 + k * 0.22) + (side ? M_PI : 0));
                    ellipse(cr, 70, 0, 80, 22);
                    soft(cr, k % 2 ? hex(0x6fcf7a) : hex(0x4fb86a), 3, 0.35);
                    cairo_restore(cr);
                }
            }
            // A stone ledge along the bottom with a row of pebbles lying on it. The spa stretches
            // this picture and squashes it about the middle, so only y >= 49 shows there (and
            // y < 107 below the tool panel): the pebbles sit whole in 60..96 and what the screen
            // edge cuts is the plain ledge.
            rounded_rect(cr, B.x0 - 20, B.y0 - 20, B.x1 - B.x0 + 40, 138 - B.y0, 18);
            soft(cr, hex(0xd6e6ea), 3, 0.45);
            set(cr, hex(0xffffff, 0.55));
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, B.x0, 108);
            cairo_line_to(cr, B.x1, 108);
            cairo_stroke(cr);
            // the ledge's stone blocks below, and its pebbles on both sides
            set(cr, hex(0xbcd0d6, 0.6));
            cairo_set_line_width(cr, 3);
            // The joints start at 20 and go down in steps of 90. With no bleed just the one at 20
            // is drawn.
            for (double y = 20; y > B.y0; y -= 90) {
                cairo_move_to(cr, B.x0, y);
                cairo_line_to(cr, B.x1, y);
            }
            cairo_stroke(cr);
            for (double x : {-150.0, -66.0, 834.0, 918.0}) {
                ellipse(cr, x, 76, 28, 15);
                soft(cr, hex(0xc8c0d4), 2.5, 0.45);
                shine(cr, x - 10, 81, 8, 3.3, 0.5);
            }
            for (int k = 0; k < 9; ++k) {
                // The heights step through 73, 76 and 79, and large and small pebbles alternate.
                // The centres are 85 apart and two neighbouring half-widths add up to 56, so the
                // pebbles do not touch.
                double x = 44 + k * 85, y = 76 + (k % 3 - 1) * 3;
                double rx = k % 2 ? 24 : 32, ry = k % 2 ? 13 : 16;
                ellipse(cr, x, y, rx, ry);
                soft(cr, k % 2 ? hex(0xd8d0e0) : hex(0xb8b0c8), 2.5, 0.45);
                shine(cr, x - rx * 0.35, y + ry * 0.35, rx * 0.3, ry * 0.22, 0.5);
            }
            // The candles stand 60 in from either edge. The halo is drawn last, so its faint
            // yellow also tints the flame and the candle's top.
            for (double x : {60.0, 708.0}) {
                rounded_rect(cr, x - 28, 300, 56, 70, 10);
                soft(cr, hex(0xfff3e0), 3, 0.2);
                teardrop(cr, x, 378, 8, 22);
                flat(cr, hex(0xffb52e));
                circle(cr, x, 384, 30);
                set(cr, hex(0xffe08a, 0.3));
                cairo_fill(cr);
            }
            break;
        }
        case 4: {  // makeup: pink vanity wall with mirror bulbs
            gradient_rect(cr, 0, 0, 768, 1024, hex(0xffc8e0), hex(0xffe6f2), &B);
            // Rows are 64 apart, and every other one starts 32 further right, which staggers the
            // dots. Adding 1024, which is 16 rows, keeps odd and even as they were and makes the
            // row number positive for the rows below zero.
            for (int y = -320; y < 1344 + 64; y += 64)
                for (int x = ((y + 1024) / 64) % 2 ? -160 : -192; x < 960 + 32; x += 64) {
                    circle(cr, x, y, 7);
                    set(cr, hex(0xffffff, 0.45));
                    cairo_fill(cr);
                }
            // The frame is 30 wide all round: it spans 40 to 728 and 260 to 1000, and the glass
            // inside it 70 to 698 and 290 to 970. The bulbs below are placed to sit within that
            // strip.
            rounded_rect(cr, 40, 260, 688, 740, 60);
            soft(cr, hex(0xfff5fa), 8, 0.1);
            rounded_rect(cr, 70, 290, 628, 680, 40);
            gradient_rect(cr, 70, 290, 628, 680, hex(0xe8f6ff), hex(0xf8fbff));
            for (int k = 0; k < 7; ++k) {
                for (double x : {56.0, 712.0}) {
                    // The side bulbs run from y 320 to 950 and the top row from x 120 to 648, at y
                    // 985, the middle of the frame's upper bar. The lower bar has none.
                    circle(cr, x, 320 + k * 105, 16);
                    glossy(cr, hex(0xfff3a0), 2);
                }
                circle(cr, 120 + k * 88, 985, 16);
                glossy(cr, hex(0xfff3a0), 2);
            }
            sparkles(cr, g, 16, 80, 300, 690, 960, hex(0xffffff));
            break;
        }
        default: {  // dress-up: lilac boutique, curtains, a round rug
            // the figure's feet (layer y 140) are drawn at y 226 of this picture in the dress-up
            // and photo scenes, so the floor and the rug sit there
            const Spread wall{B.x0, 300, B.x1, B.y1}, floor{B.x0, B.y0, B.x1, 310};
            // The wall starts at 300 and the floor, painted later, reaches up to 310. The overlap
            // of 10 keeps a gap from showing along the skirting.
            gradient_rect(cr, 0, 300, 768, 724, hex(0xe4d4ff), hex(0xf4ecff), &wall);
            set(cr, hex(0xffffff, 0.35));
            cairo_set_line_width(cr, 14);
            for (int x = -200; x < 960 + 10; x += 80) {
                cairo_move_to(cr, x, 300);
                cairo_line_to(cr, x, B.y1);
            }
            cairo_stroke(cr);
            gradient_rect(cr, 0, 0, 768, 310, hex(0xe8b88a), hex(0xd49a6a), &floor);
            set(cr, hex(0xb07a50, 0.4));
            cairo_set_line_width(cr, 3);
            // The boards' joints are 50 apart. The second loop carries on downwards from -20, one
            // step below 30, so the spacing does not break at the game area's edge.
            for (int y = 30; y < 310; y += 50) {
                cairo_move_to(cr, B.x0, y);
                cairo_line_to(cr, B.x1, y);
            }
            for (int y = -20; y > B.y0; y -= 50) {
                cairo_move_to(cr, B.x0, y);
                cairo_line_to(cr, B.x1, y);
            }
            // One stroke serves both loops, which is why no stroke follows the first.
            cairo_stroke(cr);
            ellipse(cr, 400, 222, 230, 52);
            soft(cr, hex(0xff9ec4), 4, 0.4);
            ellipse(cr, 400, 226, 184, 36);
            set(cr, hex(0xffffff, 0.3));
            cairo_fill(cr);
            for (int side : {-1, 1}) {
                // beyond the game area's edge each curtain falls from the top of the bleed to
                // the floor, with its folds
                double x0 = side < 0 ? 0 : 768, outer = side < 0 ? B.x0 - 10 : B.x1 + 10;
                // This outer part also turns in over the top by 170, down to y 1000, to fill the
                // space above the inner curtain. Multiplying by side mirrors it: for the left one
                // -170 times -1 leads right, into the room.
                cairo_new_path(cr);
                cairo_move_to(cr, outer, B.y1 + 10);
                cairo_line_to(cr, x0 + side * -170, B.y1 + 10);
                cairo_line_to(cr, x0 + side * -170, 1000);
                cairo_line_to(cr, x0, 1000);
                cairo_line_to(cr, x0, 300);
                cairo_curve_to(cr, x0 + side * 40, 290, x0 + side * 90, 240, x0 + side * 110, 150);
                cairo_line_to(cr, outer, 150);
                cairo_close_path(cr);
                soft(cr, hex(0xc2185b), 3, 0.35);
                for (int k = 1; k < 4; ++k) {
                    cairo_new_path(cr);
                    // The folds leave at 45, 90 and 135 from the edge and spread by 10 on their
                    // way down. They stop at 170, short of the hem at 150.
                    cairo_move_to(cr, x0 + side * 45 * k, B.y1);
                    cairo_line_to(cr, x0 + side * (45 * k + 10), 170);
                    set(cr, hex(0x8a1040, 0.35));
                    cairo_set_line_width(cr, 4);
                    cairo_stroke(cr);
                }
            }
            for (int side : {-1, 1}) {
                double x0 = side < 0 ? 0 : 768;
                cairo_new_path(cr);
                // The inner curtain comes after the outer one and covers its upright edge at x0.
                // It narrows from 170 at the top to 90 at the hem, with the tightest pull in
                // between.
                cairo_move_to(cr, x0, 1024);
                cairo_line_to(cr, x0 + side * -170, 1024);
                cairo_curve_to(cr, x0 + side * -120, 700, x0 + side * -60, 500, x0 + side * -90, 250);
                cairo_line_to(cr, x0, 300);
                cairo_close_path(cr);
                soft(cr, hex(0xc2185b), 3, 0.35);
                for (int k = 1; k < 4; ++k) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, x0 + side * -40 * k, 1024);
                    // The folds narrow with the cloth: the offsets 40, 80 and 120 at the top
                    // become 22, 44 and 66 near the hem, which keeps them inside the curtain.
                    cairo_curve_to(cr, x0 + side * -30 * k, 700, x0 + side * -15 * k, 500, x0 + side * -22 * k, 255);
                    set(cr, hex(0x8a1040, 0.35));
                    cairo_set_line_width(cr, 4);
                    cairo_stroke(cr);
                }
            }
            // The rail spans 990 to 1024 over the full width and comes after the curtains, so it
            // hides their join at 1000 and the inner curtain's top edge.
            rounded_rect(cr, B.x0, 990, B.x1 - B.x0, 34, 0);
            soft(cr, hex(0xffd24a), 0, 0.3);
            sparkles(cr, g, 18, 150, 300, 620, 1000, hex(0xffffff));
            break;
        }
    }
    cairo_restore(cr);
}

void d_title(cairo_t* cr, const Picture&) {
    // a ribbon banner with the name
    cairo_new_path(cr);
    cairo_move_to(cr, -270, -40);
    // The upper and lower edges sag by the same amount, 22.5 in the middle, so the ribbon keeps
    // its height of 60 there.
    cairo_curve_to(cr, -150, -10, 150, -10, 270, -40);
    cairo_line_to(cr, 250, -100);
    cairo_curve_to(cr, 150, -70, -150, -70, -250, -100);
    cairo_close_path(cr);
    soft(cr, hex(0xb07aff), 4, 0.35);
    text(cr, "Spa · Makeup · Dress Up", 0, -62, 30, hex(0xffffff), hex(0x7a4ac8), 5);
    // the name the description screen gives the game
    text(cr, "Velmora", 0, 40, 112, hex(0xff5fa8), hex(0xffffff), 18);
    Rng g(8);
    // A fixed seed keeps the six glints in the same places on each drawing.
    for (int k = 0; k < 6; ++k) {
        star(cr, g.range(-260, 260), g.range(60, 108), g.range(8, 14), 4, 4);
        set(cr, hex(0xffd24a));
        cairo_fill(cr);
    }
    heart(cr, 215, 80, 36);
    glossy(cr, hex(0xff4f9a), 3);
}

void d_play(cairo_t* cr, const Picture&) {
    pill_button(cr, 280, 176, hex(0xff5fa8));
    cairo_new_path(cr);
    // The triangle is shifted to the right to look centred: its box is centred on x 10, but its
    // centre of mass is at (-26 - 26 + 46) / 3 = -2.
    cairo_move_to(cr, -26, -44);
    cairo_line_to(cr, 46, 0);
    cairo_line_to(cr, -26, 44);
    cairo_close_path(cr);
    set(cr, hex(0xffffff));
    cairo_set_line_width(cr, 10);
    // The stroke widens the triangle by 5 along its sides. The path is kept so that the inside can
    // be filled afterwards.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void d_video(cairo_t* cr, const Picture&) {
    round_button(cr, 66, hex(0xffa726));
    // film camera with a play sign
    rounded_rect(cr, -34, -18, 46, 38, 8);
    set(cr, hex(0xffffff));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, -4);
    cairo_line_to(cr, 34, -16);
    cairo_line_to(cr, 34, 18);
    cairo_line_to(cr, 14, 6);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The play sign has the button's own orange, so it reads as a hole in the white camera. The
    // two colours have to be changed together.
    cairo_move_to(cr, -18, -8);
    cairo_line_to(cr, -2, 1);
    cairo_line_to(cr, -18, 10);
    cairo_close_path(cr);
    set(cr, hex(0xffa726));
    cairo_fill(cr);
    // FREE ribbon along the bottom
    rounded_rect(cr, -58, -62, 116, 30, 12);
    soft(cr, hex(0xff4f9a), 3, 0.35);
    text(cr, "FREE", 0, -47, 22, hex(0xffffff), hex(0xc2185b), 3);
}

void d_ui_button(cairo_t* cr, const Picture& p) {
    // The smaller side decides, so the button stays round in an oblong picture, with 4 left free
    // at the edge. For 96 by 96 the radius is 44, and the symbol is then drawn for 37.8.
    double r = std::min(p.w, p.h) / 2.0 - 4;
    round_button(cr, r, button_color(p.item));
    // symbol leaves its own colour, caps and line width behind, and restoring here undoes them.
    cairo_save(cr);
    symbol(cr, p.item, r * 0.86);
    cairo_restore(cr);
}

void d_level_card(cairo_t* cr, const Picture& p) {
    // Slot 0 is a filler so that items 1 to 4 index both tables directly. A larger item would read
    // past their ends.
    static const unsigned colors[5] = {0, 0x39c6b8, 0xff6fae, 0xb07aff, 0xffa726};
    static const char* titles[5] = {"", "SPA", "MAKEUP", "DRESS UP", "PHOTO"};
    Color c = hex(colors[p.item]);
    // The card is drawn smaller than its file (its hit area), lower in it and towards the middle
    // of the screen, so that it stays clear of the home button beside the left column and of
    // the video badge above the right one.
    cairo_translate(cr, p.item % 2 ? 25 : -20, -22);
    cairo_scale(cr, 0.84, 0.84);
    rounded_rect(cr, -136, -196, 272, 392, 34);
    set(cr, hex(0x4a2a5a, 0.2));
    cairo_fill(cr);
    rounded_rect(cr, -134, -190, 268, 384, 32);
    soft(cr, hex(0xffffff), 0, 0);
    rounded_rect(cr, -124, -180, 248, 364, 26);
    soft(cr, lighter(c, 0.55), 3, 0.3);
    // picture window
    rounded_rect(cr, -108, -110, 216, 270, 20);
    soft(cr, lighter(c, 0.8), 3, 0.1);
    cairo_save(cr);
    // The window's outline is laid again for the clip, which keeps hair, towel and flash inside
    // the rounded window. The clip lasts until the restore after the switch, so the title ribbon
    // lies outside it.
    rounded_rect(cr, -108, -110, 216, 270, 20);
    cairo_clip(cr);
    switch (p.item) {
        case 1: {
            face::Rig r{0, 40, 0.4};
            face::eye_whites(cr, r);
            face::head(cr, r, true, true);
            face::lips(cr, r, 0, face::lip_color(0));
            // towel and cucumbers
            cairo_save(cr);
            // The towel and the cucumbers are drawn in the spa's own coordinates. This transform
            // takes the point (370.5, 705.5) there to (0, 40) at a scale of 0.4, which are the
            // numbers of the rig above, so they land on the small face.
            cairo_translate(cr, -370.5 * 0.4, 40 - 705.5 * 0.4);
            cairo_scale(cr, 0.4, 0.4);
            // An empty picture is enough for d_head_towel, which ignores it. The same one is then
            // filled in with a centre and an item for each slice, the item giving the seeds their
            // turn.
            Picture t{"", 0, 0, 0, 0, 0, nullptr, ""};
            d_head_towel(cr, t);
            // the slices where the spa lays them on her eyes
            t.cx = placed::spa::kLeftCucumber.x;
            t.cy = placed::spa::kLeftCucumber.y;
            t.item = 1;
            d_cucumber_eye(cr, t);
            t.cx = placed::spa::kRightCucumber.x;
            t.cy = placed::spa::kRightCucumber.y;
            t.item = 2;
            d_cucumber_eye(cr, t);
            cairo_restore(cr);
            break;
        }
        case 2: {
            face::Rig r{0, 40, 0.4};
            face::portrait(cr, r, girl::kOwnHair, false);
            // lipstick
            cairo_save(cr);
            cairo_translate(cr, 74, -70);
            cairo_rotate(cr, -0.3);
            // The case is drawn before the red stick, which starts at its upper edge, y 4, and
            // ends in a slant from 26 to 34.
            rounded_rect(cr, -14, -40, 28, 44, 5);
            soft(cr, hex(0xffd24a), 2, 0.5);
            cairo_new_path(cr);
            cairo_move_to(cr, -10, 4);
            cairo_line_to(cr, 10, 4);
            cairo_line_to(cr, 10, 26);
            cairo_line_to(cr, -10, 34);
            cairo_close_path(cr);
            soft(cr, hex(0xe0245e), 2, 0.3);
            cairo_restore(cr);
            break;
        }
        case 3: {
            // dress on a hanger
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 130);
            cairo_curve_to(cr, 0, 146, 18, 146, 16, 132);
            set(cr, hex(0x8a98ae));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            cairo_new_path(cr);
            // The hanger's arms use the hook's colour and width and come before the dress, which
            // covers their middle; the ends show beside the shoulders, 70 against 34 from the
            // centre.
            cairo_move_to(cr, -70, 96);
            cairo_line_to(cr, 0, 124);
            cairo_line_to(cr, 70, 96);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, -34, 110);
            cairo_curve_to(cr, -40, 70, -30, 40, -24, 20);
            cairo_curve_to(cr, -90, -40, -96, -80, -92, -96);
            cairo_line_to(cr, 92, -96);
            cairo_curve_to(cr, 96, -80, 90, -40, 24, 20);
            cairo_curve_to(cr, 30, 40, 40, 70, 34, 110);
            cairo_curve_to(cr, 14, 96, -14, 96, -34, 110);
            cairo_close_path(cr);
            soft(cr, hex(0xb07aff), 3, 0.35);
            // The belt lies over the waist at y 20, where the dress is 48 wide, and stands out by
            // 4 at each side.
            rounded_rect(cr, -28, 14, 56, 14, 7);
            soft(cr, hex(0xff6fae), 2, 0.4);
            Rng g(3);
            for (int k = 0; k < 12; ++k) {
                // The stars are kept to y 0 and below, which is the skirt; the bodice stays plain.
                star(cr, g.range(-70, 70), g.range(-90, 0), 7, 3, 5);
                set(cr, hex(0xffffff, 0.85));
                cairo_fill(cr);
            }
            break;
        }
        default: {
            // camera with a flash burst
            for (int k = 0; k < 12; ++k) {
                cairo_save(cr);
                // The twelve rays are 30 degrees apart, from 60 to 130 out, and widen outwards.
                // They are drawn before the camera, which hides the inner ends of those beside it.
                cairo_rotate(cr, k * M_PI / 6);
                cairo_new_path(cr);
                cairo_move_to(cr, 0, 60);
                cairo_line_to(cr, 10, 130);
                cairo_line_to(cr, -10, 130);
                cairo_close_path(cr);
                set(cr, hex(0xfff3a0, 0.8));
                cairo_fill(cr);
                cairo_restore(cr);
            }
            rounded_rect(cr, -80, -50, 160, 104, 22);
            soft(cr, hex(0xff6fae), 3, 0.35);
            rounded_rect(cr, -40, 50, 50, 20, 6);
            soft(cr, hex(0xff6fae), 3, 0.35);
            circle(cr, 0, 0, 40);
            soft(cr, hex(0xffffff), 3, 0.1);
            circle(cr, 0, 0, 28);
            glossy(cr, hex(0x5a7ad8), 2);
            shine(cr, -9, 9, 9, 7, 0.8);
            circle(cr, 56, 34, 8);
            glossy(cr, hex(0xffd24a), 2);
            break;
        }
    }
    cairo_restore(cr);
    // title ribbon
    rounded_rect(cr, -112, -170, 224, 50, 24);
    soft(cr, c, 3, 0.35);
    // The longest title gets the smaller size. The words are set on the ribbon's middle, -145,
    // half way between -170 and -120.
    text(cr, titles[p.item], 0, -145, p.item == 3 ? 32 : 36, hex(0xffffff), darker(c, 0.35), 5);
}

void d_level_arrow(cairo_t* cr, const Picture& p) {
    round_button(cr, 44, hex(0xff8a3d));
    // Item 1 points right and any other item left; d mirrors the chevron. Its tip is at 14 and its
    // ends at -10, so it sits slightly towards the way it points.
    double d = p.item == 1 ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, -10 * d, -20);
    cairo_line_to(cr, 14 * d, 0);
    cairo_line_to(cr, -10 * d, 20);
    set(cr, hex(0xffffff));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
}

// The exit question's popup (item 1: its panel) and its two buttons (2: yes, pink; 3: no, lilac),
// in the style of the game's other panels and buttons: soft, rounded, a white rim, a drop shadow.
// The words are the game's font, drawn over them by the question.
void d_popup(cairo_t* cr, const Picture& p) {
    // Anything but item 1 is a button, and of those only item 2 is pink. The button is kept a
    // little smaller than its picture: 8 in width and 10 in height.
    if (p.item != 1) {
        pill_button(cr, p.w - 8, p.h - 10, p.item == 2 ? hex(0xff5fa8) : hex(0x9b7ae0));
        return;
    }
    const double w = p.w - 16, h = p.h - 16, r = 48;
    // The shadow is the panel's shape moved down by 6. The panel leaves 8 free at each side, so
    // the shadow still ends 2 inside the picture.
    rounded_rect(cr, -w / 2, -h / 2 - 6, w, h, r);
    set(cr, hex(0x4a2a5a, 0.25));
    cairo_fill(cr);
    rounded_rect(cr, -w / 2, -h / 2, w, h, r);
    soft(cr, hex(0xffffff), 0, 0);
    // The inner panel is inset by 12, which leaves the white rim. Its radius is smaller by the
    // same 12, so the rim keeps its width round the corners.
    rounded_rect(cr, -w / 2 + 12, -h / 2 + 12, w - 24, h - 24, r - 12);
    soft(cr, hex(0xffe2ee), 3, 0.25);
    // a ribbon of hearts and sparkles along the top
    for (int k = -3; k <= 3; ++k) {
        // The hearts run from -210 to 210. For negative odd k the remainder is -1, which also
        // counts as true, so size and colour alternate evenly on both sides of the middle.
        heart(cr, k * 70, h / 2 - 40, k % 2 ? 20 : 26);
        set(cr, alpha(k % 2 ? hex(0xb07aff) : hex(0xff7ab8), 0.55));
        cairo_fill(cr);
    }
    Rng g(11);
    for (int k = 0; k < 10; ++k) {
        // The upper limit is 70 below the panel's top, under the row of hearts at 40.
        star(cr, g.range(-w / 2 + 40, w / 2 - 40), g.range(-h / 2 + 30, h / 2 - 70), g.range(5, 10), 2, 4);
        set(cr, hex(0xffffff, 0.9));
        cairo_fill(cr);
    }
}

void d_phone(cairo_t* cr, const Picture&) {
    // Its screen opening is 698 x 1266 centred 18 below the middle, so that, scaled 0.55 at
    // (384, 550), it frames the photo drawn 384 x 696 at (384, 540).
    Color rose = hex(0xf3c4b4);
    // The group lets the screen be cut out of the phone without erasing what is already on the
    // surface.
    cairo_push_group(cr);
    rounded_rect(cr, -396, -776, 792, 1552, 110);
    soft(cr, rose, 6, 0.35);
    rounded_rect(cr, -380, -760, 760, 1520, 96);
    soft(cr, hex(0xfbfbfd), 0, 0);
    // speaker and camera
    rounded_rect(cr, -60, 680, 120, 16, 8);
    flat(cr, hex(0xc8c0c8));
    circle(cr, -110, 688, 10);
    flat(cr, hex(0x8a8a9a));
    // home button
    circle(cr, 0, -718, 34);
    soft(cr, hex(0xf6efee), 4, 0.2);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The opening reaches from -651 to 615: its centre is at -18 and its half-height is 633. It is
    // cut after the body and the front, since either of them would fill it again.
    rounded_rect(cr, -349, -18 - 633, 698, 1266, 8);
    cairo_fill(cr);
    // Painting has to be switched back on before the border, which would otherwise erase a wider
    // hole. The line of 6 lies half over the opening, so 3 are lost from it at each side.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    rounded_rect(cr, -349, -18 - 633, 698, 1266, 8);
    set(cr, hex(0x2a2a36));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void d_black(cairo_t* cr, const Picture&) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The paint covers the whole surface within the clip, so the picture's size does not matter.
    cairo_paint(cr);
    cairo_restore(cr);
}

void d_ptex(cairo_t* cr, const Picture& p) {
    // The width alone sets the radius, so a square picture is expected. One pixel is held back so
    // that soft edges are not cut at the border.
    double r = p.w / 2.0 - 1;
    cairo_pattern_t* g = nullptr;
    switch (p.item) {
        case 1:
            star(cr, 0, 0, r, r * 0.45, 5);
            set(cr, hex(0xffffff));
            cairo_fill(cr);
            break;
        case 2:
            heart(cr, 0, 0, r * 1.7);
            set(cr, hex(0xffffff));
            cairo_fill(cr);
            break;
        case 4:
        case 6:
            // Items 4 and 6 are round glows that fade to nothing at r. Item 4 is still at 0.9
            // opacity at 0.3 of the radius and looks solid; item 6 is down to 0.6 at 0.35 and
            // looks hazier.
            g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(g, p.item == 6 ? 0.35 : 0.3, 1, 1, 1, p.item == 6 ? 0.6 : 0.9);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
            cairo_set_source(cr, g);
            circle(cr, 0, 0, r);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            break;
        case 5:
            // The drop is centred by its numbers: it reaches from -0.3 r - 0.5 r = -0.8 r up to
            // -0.3 r + 1.1 r = 0.8 r.
            teardrop(cr, 0, -r * 0.3, r * 0.5, r * 1.1);
            set(cr, hex(0xffffff));
            cairo_fill(cr);
            break;
        default:  // twinkle
            star(cr, 0, 0, r, r * 0.18, 4);
            set(cr, hex(0xffffff));
            cairo_fill(cr);
            // A glow of half the radius goes over the star's middle, because the thin arms, 0.18
            // of r at their narrowest, would leave it with a weak centre.
            g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 0.5);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
            cairo_set_source(cr, g);
            circle(cr, 0, 0, r * 0.5);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            break;
    }
}

void d_turn_me(cairo_t* cr, const Picture&) {
    // A phone lying on its side turns upright along a curved arrow: hold it the other way.
    Color pink = hex(0xff9ec4), plum = hex(0x7a3a78), white = hex(0xfbfbfd);
    circle(cr, 0, 0, 228);
    soft(cr, pink, 5, 0.4);
    // the phone on its side, faint, behind
    rounded_rect(cr, -150, -92, 220, 128, 22);
    flat(cr, alpha(white, 0.45), 5, alpha(plum, 0.45));
    // the phone upright
    rounded_rect(cr, -10, -140, 150, 256, 26);
    soft(cr, white, 6, 0.25);
    rounded_rect(cr, 4, -106, 122, 196, 10);
    flat(cr, lighter(pink, 0.35));
    circle(cr, 65, -124, 9);
    flat(cr, plum);
    // the arrow from the lying phone to the upright one
    cairo_new_path(cr);
    // The arc spans about 112 to 171 degrees, from near the top round to the left. Its low angle
    // is the end near the upright phone.
    cairo_arc(cr, 0, 0, 172, M_PI * 0.62, M_PI * 0.95);
    set(cr, plum);
    cairo_set_line_width(cr, 18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The arrowhead is built on the arc's starting angle, at about (-63, 160). The two uses of
    // 0.62 must stay equal, or the head would leave the line.
    const double a = M_PI * 0.62, x = 172 * std::cos(a), y = 172 * std::sin(a);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 40 * std::cos(a - 0.2), y + 40 * std::sin(a - 0.2) - 30);
    cairo_line_to(cr, x + 46, y + 8);
    cairo_line_to(cr, x - 6, y - 44);
    cairo_close_path(cr);
    flat(cr, plum);
}

void d_app_icon(cairo_t* cr, const Picture&) {
    rounded_rect(cr, -124, -124, 248, 248, 56);
    soft(cr, hex(0xff9ec4), 4, 0.45);
    cairo_save(cr);
    // The tile's outline is used again as a clip, so the hair and shoulders of the portrait cannot
    // spill over the rounded corners. The tile must be painted before it, as the portrait goes on
    // top.
    rounded_rect(cr, -124, -124, 248, 248, 56);
    cairo_clip(cr);
    face::Rig r{0, 10, 0.42};
    face::portrait(cr, r, girl::kOwnHair, false);
    cairo_restore(cr);
}

}  // namespace content
