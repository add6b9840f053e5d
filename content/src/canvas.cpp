/*
 * Builds shapes as cairo paths and paints them in a space whose y axis points up. A drawing begins
 * with apply_frame(), which sets the transform; a shape function then adds an outline to the
 * current path, and soft(), glossy() or flat() paints that path and clears it. The cairo context
 * carries all state between these calls, so a shape must be painted before the next one is begun,
 * or the two merge. The buttons stack such shape-and-paint pairs from back to front. Colours are
 * plain values with channels from 0 to 1.
 */
#include "canvas.h"

#include <cmath>

namespace art {

Color hex(unsigned rgb, double a) {
    // 0xff4f9a gives 255/255, 79/255 and 154/255, about (1, 0.31, 0.60); bits above the low 24 are
    // ignored.
    return Color{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// Alpha is blended too, and t is not clamped: 0 gives a, 1 gives b, values outside extrapolate.
Color mix(Color a, Color b, double t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color darker(Color c, double f) { return Color{c.r * (1 - f), c.g * (1 - f), c.b * (1 - f), c.a}; }
Color lighter(Color c, double f) { return Color{c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a}; }
Color alpha(Color c, double a) { return Color{c.r, c.g, c.b, a}; }

void set(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void apply_frame(cairo_t* cr, const Frame& f) {
    // Discards any earlier transform, so the frame does not depend on what was drawn before.
    cairo_identity_matrix(cr);
    // Together with the flip below, (x, y) lands at (w/2 - cx + x, h/2 + cy - y). With h = 980 and
    // cy = 520, y = 520 lands on row 490, the middle.
    cairo_translate(cr, f.w / 2.0 - f.cx, f.h / 2.0 + f.cy);
    cairo_scale(cr, 1, -1);
}

void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    // A zero scale would make the matrix singular and put the context into an error state. Nothing
    // is added to the path in this case.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path survives the restore, while the stretch is undone, so a later stroke has an even
    // width.
    cairo_restore(cr);
}

void circle(cairo_t* cr, double x, double y, double r) { ellipse(cr, x, y, r, r); }

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping; a radius of half the height or more gives round
    // ends.
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    // Runs counter-clockwise from the bottom-right corner; cairo_arc joins each arc to the last
    // with a straight line, which forms the sides.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double x, double y, double ro, double ri, int n, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        // Outer and inner points alternate every 180/n degrees: with n = 5 and rot = 90 the angles
        // are 90, 126, 162 and so on, starting at the top.
        double a = (rot + i * 180.0 / n) * M_PI / 180.0;
        double r = (i % 2 == 0) ? ro : ri;
        double px = x + r * std::cos(a), py = y + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double x, double y, double s) {
    // y up: the point is at the bottom.
    double k = s / 2.0;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y - k);
    cairo_curve_to(cr, x - 1.3 * k, y - 0.1 * k, x - 1.0 * k, y + 1.05 * k, x, y + 0.45 * k);
    cairo_curve_to(cr, x + 1.0 * k, y + 1.05 * k, x + 1.3 * k, y - 0.1 * k, x, y - k);
    cairo_close_path(cr);
}

void teardrop(cairo_t* cr, double x, double y, double r, double len) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + len);
    cairo_curve_to(cr, x + r * 0.4, y + len * 0.6, x + r, y + r * 0.6, x + r, y);
    // The negative direction takes the arc through the bottom; cairo_arc would go over the top
    // instead.
    cairo_arc_negative(cr, x, y, r, 0, -M_PI);
    cairo_curve_to(cr, x - r, y + r * 0.6, x - r * 0.4, y + len * 0.6, x, y + len);
    cairo_close_path(cr);
}

void soft(cairo_t* cr, Color c, double lw, double light) {
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    // With y up, y2 is the top edge, so stop 0, the lighter colour, lies there.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y2, 0, y1);
    Color top = lighter(c, light);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, c.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // Drops only this function's reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(p);
    if (lw > 0) {
        set(cr, darker(c, 0.28));
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void glossy(cairo_t* cr, Color c, double lw) {
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    double w = x2 - x1, h = y2 - y1;
    cairo_pattern_t* p =
        cairo_pattern_create_radial(x1 + w * 0.35, y1 + h * 0.7, 0, x1 + w * 0.5, y1 + h * 0.5, std::fmax(w, h) * 0.65);
    Color hi = lighter(c, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, c.a);
    Color lo = darker(c, 0.12);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (lw > 0) {
        set(cr, darker(c, 0.3));
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void flat(cairo_t* cr, Color c, double lw, Color outline) {
    set(cr, c);
    if (lw > 0) {
        cairo_fill_preserve(cr);
        set(cr, outline);
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void shine(cairo_t* cr, double x, double y, double rx, double ry, double a) {
    ellipse(cr, x, y, rx, ry);
    cairo_set_source_rgba(cr, 1, 1, 1, a);
    cairo_fill(cr);
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, Color fill, Color outline, double ow,
          bool bold) {
    cairo_save(cr);
    // The anchor is converted before the transform is reset, since the y flip would mirror the
    // letters. Size and outline width are therefore in device units.
    double ux = x, uy = y;
    cairo_user_to_device(cr, &ux, &uy);
    cairo_identity_matrix(cr);
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the ink, not the advance width: width 40 with bearing 2 starts the text 22 left of
    // the anchor.
    double px = ux - (e.width / 2 + e.x_bearing);
    double py = uy - (e.height / 2 + e.y_bearing);
    cairo_move_to(cr, px, py);
    cairo_text_path(cr, s.c_str());
    if (ow > 0) {
        set(cr, outline);
        cairo_set_line_width(cr, ow);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroked before the fill, which covers the inner half, so about ow / 2 of the outline
        // shows.
        cairo_stroke_preserve(cr);
    }
    set(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void round_button(cairo_t* cr, double r, Color c) {
    // soft drop shadow
    circle(cr, 0, -r * 0.06, r);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.25, 0.25);
    cairo_fill(cr);
    // For r = 100 the white disc reaches 97 and the coloured one 86, leaving the rim between them.
    circle(cr, 0, 0, r * 0.97);
    flat(cr, hex(0xffffff));
    circle(cr, 0, 0, r * 0.86);
    glossy(cr, c, r * 0.04);
    // top gloss
    cairo_save(cr);
    ellipse(cr, 0, r * 0.42, r * 0.6, r * 0.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

void pill_button(cairo_t* cr, double w, double h, Color c) {
    double r = h / 2;
    rounded_rect(cr, -w / 2, -h / 2 - h * 0.05, w, h, r);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.25, 0.25);
    cairo_fill(cr);
    rounded_rect(cr, -w / 2 + 1, -h / 2 + 1, w - 2, h - 2, r);
    flat(cr, hex(0xffffff));
    double m = h * 0.08;
    rounded_rect(cr, -w / 2 + m, -h / 2 + m, w - 2 * m, h - 2 * m, r - m);
    soft(cr, c, h * 0.025, 0.45);
    // For h = 100, m is 8 and the gloss spans y 5 to 37.4, inside the coloured pill's top at 42.
    rounded_rect(cr, -w / 2 + m * 2.2, h * 0.05, w - m * 4.4, h / 2 - m * 2.2, (h / 2 - m * 2.2) / 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
}

double Rng::next() {
    // Unsigned overflow wraps by definition, so a seed gives the same sequence everywhere.
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    // Keeps the top 53 bits, which a double holds exactly, so the result stays below 1.
    return ((s >> 11) & ((1ULL << 53) - 1)) / double(1ULL << 53);
}

Color accent(int i) {
    static const unsigned pal[10] = {0xff4f9a, 0x9b5cff, 0x22b8b0, 0xff5a5a, 0xff9a2e,
                                     0x3d8bff, 0xf2c230, 0x46c35a, 0xd63cc8, 0x1fc8e0};
    // The second modulo handles negative indices: -1 becomes 9, and 10 becomes 0.
    return hex(pal[((i % 10) + 10) % 10]);
}

Color pastel(int i) {
    static const unsigned pal[10] = {0xffd6e8, 0xe6dbff, 0xd2f5ee, 0xffe0d2, 0xfff0c8,
                                     0xd8e8ff, 0xfff5c0, 0xdcf5d6, 0xf8d8f5, 0xd0f4fa};
    return hex(pal[((i % 10) + 10) % 10]);
}

}  // namespace art
