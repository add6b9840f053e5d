// The tool shelves: the strip picture with its opening, and what the opening shows, drawn into
// the character picture behind the strips (see shelf.h).
#include "shelf.h"

#include <cmath>

#include "canvas.h"
#include "catalog.h"
#include "drawers.h"

using namespace art;

namespace shelf {

namespace {

Shelf make(const placed::ToolShelf& at, int item, double floor, double top) {
    const content::Picture* p = content::find_picture(at.name);
    return Shelf{at, item, double(p->w), double(p->h), floor, top};
}

bool is_spa(const Shelf& s) { return s.item == 1; }
Color body_color(const Shelf& s) { return is_spa(s) ? hex(0xd8a878) : hex(0xff9ec4); }
Color board_color(const Shelf& s) { return is_spa(s) ? hex(0xf0d2ae) : hex(0xffc2dc); }

// The three bays, as one path, in the strip's own units; grown by g on every side.
void bays_path(cairo_t* cr, const Shelf& s, double g = 0) {
    cairo_new_path(cr);
    for (int k = 0; k < 3; ++k)
        rounded_rect(cr, bay_left(s, k) - g, -s.h / 2 + s.floor - g, bay_width(s) + 2 * g, s.top - s.floor + 2 * g,
                     10 + g);
}

// --- things on the shelf, standing on the line y = f, centred on x ---

void folded_towels(cairo_t* cr, double x, double f, const Color (&c)[3]) {
    for (int k = 0; k < 3; ++k) {
        const double y = f + k * 19, w = 118 - k * 6;
        rounded_rect(cr, x - w / 2, y, w, 19, 8);
        soft(cr, c[k], 2.2, 0.3);
        // the folded edge and a band woven across the end
        cairo_new_path(cr);
        cairo_move_to(cr, x + w / 2 - 22, y + 3);
        cairo_line_to(cr, x + w / 2 - 22, y + 16);
        cairo_move_to(cr, x + w / 2 - 14, y + 3);
        cairo_line_to(cr, x + w / 2 - 14, y + 16);
        set(cr, alpha(darker(c[k], 0.3), 0.55));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void rolled_towel(cairo_t* cr, double x, double f, double r, Color c) {
    circle(cr, x, f + r, r);
    soft(cr, c, 2.2, 0.3);
    cairo_new_path(cr);
    for (double t = 0; t < 4 * M_PI; t += 0.2) {
        const double rr = r * (0.15 + 0.65 * t / (4 * M_PI));
        const double px = x + std::cos(t) * rr, py = f + r + std::sin(t) * rr;
        if (t == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    set(cr, alpha(darker(c, 0.3), 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void pump_bottle(cairo_t* cr, double x, double f, double h, Color c) {
    rounded_rect(cr, x - 16, f, 32, h, 9);
    glossy(cr, c, 2.2);
    rounded_rect(cr, x - 11, f + h * 0.3, 22, h * 0.34, 4);
    soft(cr, hex(0xffffff, 0.85), 0, 0.1);
    rounded_rect(cr, x - 5, f + h - 1, 10, 9, 2);
    soft(cr, hex(0xf4f4f8), 1.8, 0.3);
    rounded_rect(cr, x - 10, f + h + 8, 20, 6, 3);
    soft(cr, hex(0xf4f4f8), 1.8, 0.3);
    rounded_rect(cr, x + 6, f + h + 9, 14, 4, 2);
    soft(cr, hex(0xf4f4f8), 1.5, 0.3);
}

void round_bottle(cairo_t* cr, double x, double f, double r, Color c, Color cap) {
    rounded_rect(cr, x - 6, f + 2 * r - 6, 12, 16, 3);
    soft(cr, lighter(c, 0.2), 1.8, 0.3);
    rounded_rect(cr, x - 8, f + 2 * r + 8, 16, 10, 4);
    soft(cr, cap, 1.8, 0.3);
    circle(cr, x, f + r, r);
    glossy(cr, c, 2.2);
}

void jar(cairo_t* cr, double x, double f, Color lid) {
    rounded_rect(cr, x - 20, f, 40, 26, 7);
    soft(cr, hex(0xfdf8f2), 2, 0.2);
    rounded_rect(cr, x - 22, f + 25, 44, 10, 4);
    soft(cr, lid, 2, 0.35);
}

void perfume(cairo_t* cr, double x, double f, double w, double h, Color c) {
    rounded_rect(cr, x - w / 2, f, w, h, w * 0.3);
    glossy(cr, alpha(c, 0.92), 2.2);
    rounded_rect(cr, x - 4, f + h - 2, 8, 8, 2);
    soft(cr, hex(0xf2c230), 1.6, 0.4);
    circle(cr, x, f + h + 12, 7);
    glossy(cr, hex(0xf2c230), 1.6);
}

void pot(cairo_t* cr, double x, double f, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 20, f);
    cairo_line_to(cr, x + 20, f);
    cairo_line_to(cr, x + 25, f + 24);
    cairo_line_to(cr, x - 25, f + 24);
    cairo_close_path(cr);
    soft(cr, c, 2.2, 0.3);
    rounded_rect(cr, x - 29, f + 22, 58, 10, 4);
    soft(cr, lighter(c, 0.15), 2.2, 0.3);
}

// A fan of long leaves from (x, y), and flowers at their tips when `flower` is given.
void leaves(cairo_t* cr, double x, double y, double len, bool flowers, Color flower) {
    const Color green = hex(0x6cc07a);
    // the outer leaves first, so that the middle ones stand in front
    for (int k : {-3, 3, -2, 2, -1, 1, 0}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -k * 0.28);
        const double l = len * (1 - 0.08 * std::abs(k)), w = 7.5;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, w * 1.3, l * 0.3, w, l * 0.75, 0, l);
        cairo_curve_to(cr, -w, l * 0.75, -w * 1.3, l * 0.3, 0, 0);
        cairo_close_path(cr);
        soft(cr, k % 2 ? darker(green, 0.12) : green, 1.8, 0.35);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 2);
        cairo_line_to(cr, 0, l * 0.8);
        set(cr, alpha(darker(green, 0.35), 0.5));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        if (flowers && k % 2 == 0) {
            for (int j = 0; j < 5; ++j) {
                const double a = j * 2 * M_PI / 5;
                circle(cr, std::cos(a) * 6, l + std::sin(a) * 6, 5.5);
                soft(cr, flower, 1.2, 0.4);
            }
            circle(cr, 0, l, 3.5);
            flat(cr, hex(0xffd24a));
        }
        cairo_restore(cr);
    }
}

void stones(cairo_t* cr, double x, double f) {
    const double rx[3] = {26, 20, 14}, ry[3] = {9, 8, 7};
    double y = f;
    for (int k = 0; k < 3; ++k) {
        ellipse(cr, x + (k == 1 ? 2 : 0), y + ry[k], rx[k], ry[k]);
        soft(cr, k == 1 ? hex(0xb8b2c8) : hex(0xa49cb8), 2, 0.4);
        y += 2 * ry[k] - 2;
    }
}

void brush_cup(cairo_t* cr, double x, double f) {
    const Color tips[3] = {hex(0xff9ec4), hex(0x3a2a38), hex(0xc9a6ff)};
    for (int k = -1; k <= 1; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x + k * 6, f + 16);
        cairo_rotate(cr, -k * 0.25);
        rounded_rect(cr, -3, 0, 6, 34, 3);
        soft(cr, hex(0xf7e9d0), 1.4, 0.3);
        teardrop(cr, 0, 41, 6, 13);
        soft(cr, tips[k + 1], 1.4, 0.3);
        cairo_restore(cr);
    }
    rounded_rect(cr, x - 17, f, 34, 30, 6);
    soft(cr, hex(0xffffff), 2, 0.2);
    heart(cr, x, f + 15, 13);
    flat(cr, hex(0xff9ec4));
}

// What stands on the lower shelf, bay by bay: towels, bottles and a plant. Each bay's things are
// drawn a little larger than their routines' units, about the middle of the bay's floor.
void stock(cairo_t* cr, const Shelf& s, double f) {
    constexpr double kLarger = 1.15;
    for (int k = 0; k < 3; ++k) {
        const double c = bay_left(s, k) + bay_width(s) / 2;
        cairo_save(cr);
        cairo_translate(cr, c, f);
        cairo_scale(cr, kLarger, kLarger);
        cairo_translate(cr, -c, -f);
        const int what = is_spa(s) ? k : 3 + k;
        switch (what) {
            case 0: {  // the spa: towels folded and rolled
                const Color towels[3] = {hex(0xa8e6cf), hex(0xfdf6f0), hex(0xffc2d6)};
                folded_towels(cr, c - 26, f, towels);
                rolled_towel(cr, c + 70, f, 19, hex(0x9ec8ff));
                break;
            }
            case 1:  // lotion, oil and a jar of cream
                pump_bottle(cr, c - 58, f, 50, hex(0xa8e6cf));
                round_bottle(cr, c + 2, f, 21, hex(0xf2b04a), hex(0xb07a4a));
                jar(cr, c + 60, f, hex(0xff9ec4));
                break;
            case 2:  // a plant and a stack of warm stones
                pot(cr, c - 40, f, hex(0xf4f4f8));
                leaves(cr, c - 40, f + 30, 38, false, Color{});
                stones(cr, c + 52, f);
                break;
            case 3:  // the makeup: perfumes and a jar
                perfume(cr, c - 52, f, 40, 38, hex(0xff7aa0));
                perfume(cr, c + 2, f, 26, 46, hex(0xc9a6ff));
                jar(cr, c + 58, f, hex(0xf2c230));
                break;
            case 4:  // a flowering plant and a cup of brushes
                pot(cr, c - 44, f, hex(0xffffff));
                leaves(cr, c - 44, f + 30, 24, true, hex(0xff6fae));
                brush_cup(cr, c + 50, f);
                break;
            default: {  // towels folded and rolled
                const Color towels[3] = {hex(0xffffff), hex(0xffc2dc), hex(0xd9c6ff)};
                folded_towels(cr, c - 22, f, towels);
                rolled_towel(cr, c + 70, f, 19, hex(0xff9ec4));
                break;
            }
        }
        cairo_restore(cr);
    }
}

// The back wall of one strip's bays, and the stock when it is the lower strip.
void bays_behind(cairo_t* cr, const Shelf& s, double x, double y, bool stocked) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    bays_path(cr, s, 3);
    cairo_clip(cr);
    const double bottom = -s.h / 2 + s.floor, top = -s.h / 2 + s.top;
    const Color wall = darker(body_color(s), is_spa(s) ? 0.22 : 0.12);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top + 5, 0, bottom - 5);
    const Color shadow = darker(wall, 0.3), low = lighter(wall, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 0, shadow.r, shadow.g, shadow.b);
    cairo_pattern_add_color_stop_rgb(g, 0.3, wall.r, wall.g, wall.b);
    cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    if (stocked) stock(cr, s, bottom);
    cairo_restore(cr);
}

}  // namespace

const Shelf& spa() {
    static const Shelf s = make(placed::spa::kToolShelf, 1, 24, 116);
    return s;
}
const Shelf& makeup() {
    static const Shelf s = make(placed::makeup::kToolShelf, 2, 24, 112);
    return s;
}

void strip(cairo_t* cr, const Shelf& s) {
    const double w = s.w, h = s.h;
    const Color body = body_color(s), board = board_color(s);
    cairo_push_group(cr);
    rounded_rect(cr, -w / 2, -h / 2, w, h, 18);
    soft(cr, body, 3, 0.25);
    if (is_spa(s)) {  // the grain of the wood
        set(cr, alpha(darker(body, 0.25), 0.4));
        cairo_set_line_width(cr, 3);
        for (int k = 0; k < 6; ++k) {
            const double y = -h / 2 + 8 + k * 24;
            cairo_new_path(cr);
            cairo_move_to(cr, -w / 2 + 10, y);
            cairo_curve_to(cr, -100, y + 6, 100, y - 6, w / 2 - 10, y);
            cairo_stroke(cr);
        }
    } else {  // hearts along the front of the shelf's floor
        for (int k = 0; k < 12; ++k) {
            heart(cr, -w / 2 + 32 + k * 64, -h / 2 + 12, 14);
            set(cr, hex(0xffffff, 0.45));
            cairo_fill(cr);
        }
    }
    // the top board
    rounded_rect(cr, -w / 2, h / 2 - 26, w, 26, 12);
    soft(cr, board, 2, 0.3);
    // the opening, its three bays, with a rim one shade darker
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    bays_path(cr, s);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    bays_path(cr, s);
    set(cr, darker(body, 0.3));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // the front edge of the floor the things stand on
    for (int k = 0; k < 3; ++k) {
        rounded_rect(cr, bay_left(s, k) - 2, -h / 2 + s.floor - 9, bay_width(s) + 4, 9, 4);
        soft(cr, board, 1.5, 0.3);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void behind(cairo_t* cr, const Shelf& s) {
    bays_behind(cr, s, s.at.lower_x, s.at.lower_y, true);
    bays_behind(cr, s, s.at.upper_x, s.at.upper_y, false);
}

}  // namespace shelf

namespace content {

void d_strip(cairo_t* cr, const Picture& p) { shelf::strip(cr, p.item == 1 ? shelf::spa() : shelf::makeup()); }

}  // namespace content
