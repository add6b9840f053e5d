// Panel icons (each shows its item), tool and category buttons, panels and page arrows.
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "dress.h"
#include "drawers.h"
#include "face.h"
#include "girl.h"

using namespace art;

namespace content {

namespace {

// Where an icon's tile lies: its face (fw x fh, corners r) centred (x, y), its shadow drop below
// it, and the inside of the face that the item is drawn in (inset m, corners ir).
struct TileShape {
    double x = 0, y = 0, h = 0, fw = 0, fh = 0, r = 0, drop = 0, m = 0, ir = 0;
};

// A soft rounded tile where the picture's table row puts it (off the file's centre, so that it
// stands centred in the side panel and inside the part of the file that takes its taps), else a
// square in the middle of the picture.
TileShape tile_shape(const Picture& p) {
    TileShape t;
    double w = std::min(p.w, p.h) - 8;
    t.h = w;
    if (p.tile_w > 0) {
        // The part of the tile that lies outside its file is never seen: the frame is drawn
        // round what is left of it, so that it shows whole.
        const double m = 1.0;
        const double x0 = std::max(p.tile_x - p.tile_w / 2, -p.w / 2.0 + m);
        const double x1 = std::min(p.tile_x + p.tile_w / 2, p.w / 2.0 - m);
        const double y0 = std::max(p.tile_y - p.tile_h / 2, -p.h / 2.0 + m);
        const double y1 = std::min(p.tile_y + p.tile_h / 2, p.h / 2.0 - m);
        t.x = (x0 + x1) / 2;
        t.y = (y0 + y1) / 2;
        w = x1 - x0;
        t.h = y1 - y0;
    }
    t.drop = std::max(2.0, t.h * 0.04);
    t.fw = w;
    t.fh = t.h - t.drop;
    t.r = std::min(t.fw, t.fh) * 0.3;
    t.m = std::max(2.5, std::min(t.fw, t.fh) * 0.06);
    t.ir = std::max(1.0, t.r - t.m);
    return t;
}

// The frame the item is drawn in: the picture with the inside of the tile's face as its size
// (its item space is w - 8 by h - 8).
Picture item_frame(const Picture& p, const TileShape& t) {
    Picture q = p;
    q.w = int(std::lround(t.fw - 2 * t.m)) + 8;
    q.h = int(std::lround(t.fh - 2 * t.m)) + 8;
    return q;
}

// Draws the icon's tile with its drop shadow. The context is left translated to the middle of the
// tile's face and clipped to its inside; the returned picture is the frame the item is drawn in.
Picture tile(cairo_t* cr, const Picture& p) {
    const TileShape t = tile_shape(p);
    const double fw = t.fw, fh = t.fh, m = t.m;
    cairo_translate(cr, t.x, t.y);
    rounded_rect(cr, -fw / 2, -t.h / 2, fw, fh, t.r);
    set(cr, hex(0x6a3a7a, 0.2));
    cairo_fill(cr);
    cairo_translate(cr, 0, t.drop / 2);
    rounded_rect(cr, -fw / 2, -fh / 2, fw, fh, t.r);
    soft(cr, hex(0xffffff), 0, 0);
    rounded_rect(cr, -fw / 2 + m, -fh / 2 + m, fw - 2 * m, fh - 2 * m, t.ir);
    soft(cr, pastel(p.item + 1), std::max(1.5, fh / 60.0), 0.5);
    rounded_rect(cr, -fw / 2 + m, -fh / 2 + m, fw - 2 * m, fh - 2 * m, t.ir);
    cairo_clip(cr);
    return item_frame(p, t);
}

// Maps the box (in the item's own drawing coordinates) into the middle of the item frame.
void fit(cairo_t* cr, const Picture& p, double x0, double y0, double x1, double y1, double fill = 0.78) {
    double s = std::min((p.w - 8) * fill / (x1 - x0), (p.h - 8) * fill / (y1 - y0));
    cairo_scale(cr, s, s);
    cairo_translate(cr, -(x0 + x1) / 2, -(y0 + y1) / 2);
}

// Where a drawing leaves ink, in its own units: drawn once to a recording to find roughly where it
// lies (or looked for inside `around`, for drawings that paint through a clip), then again, 512
// pixels across, to find the edges of what is seen of it.
template <class Draw>
dress::Box ink_box(const Draw& draw, const dress::Box* around = nullptr) {
    double x = 0, y = 0, w = 0, h = 0;
    if (around) {
        x = around->x0;
        y = around->y0;
        w = around->x1 - around->x0;
        h = around->y1 - around->y0;
    } else {
        cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* cr = cairo_create(rec);
        draw(cr);
        cairo_destroy(cr);
        cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
        cairo_surface_destroy(rec);
    }
    if (!(w > 0 && h > 0 && w < 1e5 && h < 1e5)) return dress::Box{-1, -1, 1, 1};
    const double k = 512 / std::max(w, h);
    const int iw = int(std::ceil(w * k)) + 4, ih = int(std::ceil(h * k)) + 4;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_A8, iw, ih);
    cairo_t* cr = cairo_create(img);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -x + 2 / k, -y + 2 / k);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(img);
    const unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    int x0 = iw, y0 = ih, x1 = -1, y1 = -1;
    for (int py = 0; py < ih; ++py)
        for (int px = 0; px < iw; ++px)
            if (data[py * stride + px] >= 8) {
                x0 = std::min(x0, px);
                x1 = std::max(x1, px + 1);
                y0 = std::min(y0, py);
                y1 = std::max(y1, py + 1);
            }
    cairo_surface_destroy(img);
    if (x1 < 0) return dress::Box{-1, -1, 1, 1};
    const double ox = x - 2 / k, oy = y - 2 / k;
    return dress::Box{ox + x0 / k, oy + y0 / k, ox + x1 / k, oy + y1 / k};
}

// Draws an item as large as its frame allows, whole and centred: what is seen of it fills `fill`
// of the item space across or down, whichever comes first.
template <class Draw>
void fill_frame(cairo_t* cr, const Picture& q, const Draw& draw, const dress::Box* around = nullptr,
                double fill = 0.9) {
    const dress::Box b = ink_box(draw, around);
    fit(cr, q, b.x0, b.y0, b.x1, b.y1, fill);
    draw(cr);
}

// One eye of the close-up rig, centred in the frame, as large as fits a box of bw x bh rig units.
face::Rig eye_rig(const Picture& p, double bw, double bh, double dy = 0) {
    double u = std::min((p.w - 8) / bw, (p.h - 8) / bh);
    return face::Rig{-girl::kSheet.eye_half_spacing * u, dy * u, u};
}

// An eye with the given lashes.
void lash_eye(cairo_t* cr, const face::Rig& r, int lash_style, art::Color lash) {
    face::eye_whites(cr, r);
    cairo_save(cr);
    face::eye_path(cr, r, 1);
    cairo_clip(cr);
    face::eye_ball(cr, r, 1, face::lens_color(0));
    cairo_restore(cr);
    face::lashes(cr, r, lash_style, lash);
}

void item_lens(cairo_t* cr, const Picture& q) {
    // a lens case: two cups, each holding a lens
    double R = std::min((q.h - 8) * 0.46, (q.w - 8) * 0.22);
    for (int d : {-1, 1}) {
        circle(cr, d * R * 1.12, 0, R);
        soft(cr, hex(0xffffff), 1.5, 0);
        double u = R * 0.8 / 36;
        face::eye_ball(cr, face::Rig{d * R * 1.12 - girl::kSheet.eye_half_spacing * u, -2 * u, u}, 1,
                       face::lens_color(q.item));
    }
}

void item_lash(cairo_t* cr, const Picture& q) {
    lash_eye(cr, eye_rig(q, 150, 92, -10), q.item, face::lash_color(q.item));
}

void item_shadow(cairo_t* cr, const Picture& q) {
    // One closed eye, whole in the tile, under a wide lid of the shadow's colour: at tile size the
    // colour is what reads, so the lid fills most of the frame.
    const double W = q.w - 8, H = q.h - 8;
    const double a = W * 0.4, top = H * 0.47, line = -H * 0.08;  // the eye's half width, lid top
    const art::Color c = face::shadow_color(q.item);
    const bool own = q.item == girl::kOwnEyeShadow;
    const double wing = (!own && q.item % 3 == 1) ? W * 0.05 : 0;
    const auto lash_line = [&] {  // the closed eye's lash line, curving down
        cairo_move_to(cr, -a, line);
        cairo_curve_to(cr, -a * 0.5, line - H * 0.2, a * 0.5, line - H * 0.2, a + wing, line + wing * 0.4);
    };
    ellipse(cr, 0, 0, W * 0.48, H * 0.5);
    soft(cr, girl::kSheet.skin, 0, 0.1);
    // the lid: from the lash line up to just below the brow, the outer corner winged for some
    cairo_new_path(cr);
    lash_line();
    cairo_curve_to(cr, a * 0.95 + wing * 0.5, top * 0.9, a * 0.4, top, 0, top);
    cairo_curve_to(cr, -a * 0.5, top, -a * 1.05, top * 0.7, -a, line);
    cairo_close_path(cr);
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y1, 0, y2);
    const art::Color c2 = (q.item % 3 == 2) ? lighter(c, 0.3) : c;
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.75, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, c2.r, c2.g, c2.b, own ? 0.8 : 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    if (q.item % 2 == 0) {  // shimmer
        Rng g(q.item * 7 + 3);
        for (int k = 0; k < 7; ++k) {
            const double t = g.next();
            circle(cr, -a * 0.7 + a * 1.4 * t, line + H * 0.06 + (top - line) * 0.6 * g.next(), H * 0.035);
            set(cr, hex(0xffffff, 0.85));
            cairo_fill(cr);
        }
    }
    // the closed eye: a lash line curving down, its lashes hanging from it
    const art::Color lash = face::lash_color(girl::kOwnLashes);
    cairo_new_path(cr);
    lash_line();
    set(cr, lash);
    cairo_set_line_width(cr, std::max(1.5, H * 0.06));
    cairo_stroke(cr);
    cairo_set_line_width(cr, std::max(1.0, H * 0.035));
    for (int k = 1; k <= 5; ++k) {
        const double t = k / 6.0, x = -a + 2 * a * t;
        const double y = line - H * 0.15 * 4 * t * (1 - t);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + (t - 0.3) * H * 0.08, y - H * 0.12);
    }
    cairo_stroke(cr);
}

void item_hair(cairo_t* cr, const Picture& q) {
    double u = std::min(q.w, q.h) / 560.0;
    face::Rig r{0, -30 * u, u};
    face::face_only(cr, r);
    for (int d : {-1, 1}) {  // closed, smiling eyes
        cairo_new_path(cr);
        cairo_arc(cr, r.ex(d), r.ey, 30 * u, 0.3, M_PI - 0.3);
        set(cr, hex(0x3a2530));
        cairo_set_line_width(cr, 5 * u);
        cairo_stroke(cr);
    }
    face::lips(cr, r, 0, face::lip_color(0));
    face::hair(cr, r, q.item);
}

void item_lips(cairo_t* cr, const Picture& q) {
    double u = std::min((q.w - 8) / 100.0, (q.h - 8) / 44.0);
    face::lips(cr, face::Rig{0, (girl::kSheet.mouth_y + 5) * u, u}, q.item, face::lip_color(q.item));
}

void item_blush(cairo_t* cr, const Picture& q) {
    double R = (q.h - 8) * 0.47;
    circle(cr, 0, 0, R);
    soft(cr, hex(0xf2c230), 2, 0.5);
    circle(cr, 0, 0, R * 0.82);
    Color c = face::blush_color(q.item);
    soft(cr, c, 1.5, 0.35);
    // the compact's pressed pattern follows the way the blush is worn
    set(cr, alpha(lighter(c, 0.5), 0.9));
    switch (q.item % 4) {
        case 2:
            heart(cr, 0, 0, R * 0.9);
            cairo_fill(cr);
            break;
        case 3:
            star(cr, 0, 0, R * 0.55, R * 0.22, 4);
            cairo_fill(cr);
            break;
        case 1:
            ellipse(cr, 0, 0, R * 0.55, R * 0.25);
            cairo_fill(cr);
            break;
        default:
            circle(cr, 0, 0, R * 0.4);
            cairo_fill(cr);
            break;
    }
    shine(cr, -R * 0.35, R * 0.35, R * 0.2, R * 0.12, 0.6);
}

void item_earring(cairo_t* cr, const Picture& q) {
    // the pair side by side, a little apart, as large as the tile holds them
    const int n = q.item;
    const dress::Box one = ink_box([n](cairo_t* c) { face::earring(c, 0, 0, 1, n); });
    const double w = one.x1 - one.x0, apart = (w + std::max(0.35 * w, 8.0)) / 2;
    const double mid = (one.x0 + one.x1) / 2;
    fill_frame(cr, q, [n, apart, mid](cairo_t* c) {
        for (int d : {-1, 1}) face::earring(c, d * apart - mid, 0, 1, n);
    });
}

void item_necklace(cairo_t* cr, const Picture& q) {
    // the chain with its pendant, as large as the tile holds it
    const int n = q.item;
    fill_frame(cr, q, [n](cairo_t* c) { face::necklace(c, 0, 38, 62, 26, 1.15, n); });
}

void item_bindi(cairo_t* cr, const Picture& q) {
    // a forehead between two brows, the bindi in the middle
    double u = (q.h - 8) / 90.0;
    ellipse(cr, 0, -6 * u, std::min((q.w - 8) * 0.46, 60 * u), 46 * u);
    soft(cr, girl::kSheet.skin, 1.5, 0.1);
    for (int d : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, d * 14 * u, -14 * u);
        cairo_curve_to(cr, d * 22 * u, -8 * u, d * 34 * u, -8 * u, d * 42 * u, -16 * u);
        set(cr, girl::kSheet.brow);
        cairo_set_line_width(cr, 5 * u);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    face::bindi(cr, 0, 4 * u, 2.2 * u, q.item);
}

void item_nose(cairo_t* cr, const Picture& q) {
    // a nose seen from the front with the ring at its nostril
    double u = (q.h - 8) / 86.0, s = 3.2 * u;  // the ring drawn large, so that each reads
    ellipse(cr, 0, 2 * u, std::min((q.w - 8) * 0.46, 56 * u), 42 * u);
    soft(cr, girl::kSheet.skin, 1.5, 0.1);
    cairo_new_path(cr);
    cairo_move_to(cr, -4 * u, 30 * u);
    cairo_curve_to(cr, -2 * u, 10 * u, -14 * u, -2 * u, -12 * u, -8 * u);
    cairo_curve_to(cr, -6 * u, -16 * u, 6 * u, -16 * u, 12 * u, -8 * u);
    set(cr, girl::kSheet.skin_line);
    cairo_set_line_width(cr, 3 * u);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int d : {-1, 1}) {
        ellipse(cr, d * 8 * u, -10 * u, 4 * u, 2.5 * u);
        set(cr, alpha(girl::kSheet.skin_line, 0.6));
        cairo_fill(cr);
    }
    face::nose_ring(cr, 9 * u, -10 * u, s, q.item);
}

void item_dress(cairo_t* cr, const Picture& q) {
    // looked for round its box: the dress paints its cloth through its outline
    const int n = q.item;
    const dress::Box b = dress::dress_box(n);
    const double mx = (b.x1 - b.x0) * 0.25, my = (b.y1 - b.y0) * 0.25;
    const dress::Box around{b.x0 - mx, b.y0 - my, b.x1 + mx, b.y1 + my};
    fill_frame(
        cr, q, [n](cairo_t* c) { dress::dress(c, n); }, &around);
}

void item_bracelet(cairo_t* cr, const Picture& q) {
    const int n = q.item;
    fill_frame(cr, q, [n](cairo_t* c) { dress::bracelet(c, 0, 0, M_PI / 2 + 0.0001, 1, n); });
}

void item_shoes(cairo_t* cr, const Picture& q) {
    // each pair fitted to its own outline: the flat ones as large as the boots
    const int n = q.item;
    fill_frame(cr, q, [n](cairo_t* c) { dress::shoes(c, n); });
}

// Every item icon: its tile, and its item drawn in the tile's frame.
struct Icon {
    DrawFn icon;
    void (*item)(cairo_t* cr, const Picture& q);
};

}  // namespace

#define CONTENT_ICON(n)                              \
    void d_icon_##n(cairo_t* cr, const Picture& p) { \
        cairo_save(cr);                              \
        item_##n(cr, tile(cr, p));                   \
        cairo_restore(cr);                           \
    }
CONTENT_ICON(lens)
CONTENT_ICON(lash)
CONTENT_ICON(shadow)
CONTENT_ICON(hair)
CONTENT_ICON(lips)
CONTENT_ICON(blush)
CONTENT_ICON(earring)
CONTENT_ICON(necklace)
CONTENT_ICON(bindi)
CONTENT_ICON(nose)
CONTENT_ICON(dress)
CONTENT_ICON(bracelet)
CONTENT_ICON(shoes)
#undef CONTENT_ICON

bool draw_icon_item(cairo_t* cr, const Picture& p, IconFrame& frame) {
    static const Icon kIcons[] = {
        {d_icon_lens, item_lens},       {d_icon_lash, item_lash},         {d_icon_shadow, item_shadow},
        {d_icon_hair, item_hair},       {d_icon_lips, item_lips},         {d_icon_blush, item_blush},
        {d_icon_earring, item_earring}, {d_icon_necklace, item_necklace}, {d_icon_bindi, item_bindi},
        {d_icon_nose, item_nose},       {d_icon_dress, item_dress},       {d_icon_bracelet, item_bracelet},
        {d_icon_shoes, item_shoes}};
    for (const Icon& i : kIcons)
        if (i.icon == p.draw) {
            const TileShape t = tile_shape(p);
            frame = IconFrame{t.fw - 2 * t.m, t.fh - 2 * t.m, t.ir};
            cairo_save(cr);
            i.item(cr, item_frame(p, t));
            cairo_restore(cr);
            return true;
        }
    return false;
}

void d_tool_button(cairo_t* cr, const Picture& p) {
    static const unsigned cols[11] = {0,        0x4fc3f7, 0x9b7aff, 0xffa726, 0xff8a65, 0xff4f9a,
                                      0xff7aa0, 0x26c6da, 0xb07aff, 0xff5c8a, 0x2fbf9f};
    round_button(cr, p.w / 2.0 - 6, hex(cols[p.item]));
    Color w = hex(0xffffff);
    switch (p.item) {
        case 1:  // lens case: two cups
            for (int d : {-1, 1}) {
                circle(cr, d * 22, 0, 20);
                soft(cr, w, 2, 0);
                circle(cr, d * 22, 0, 12);
                glossy(cr, face::lens_color(d < 0 ? 1 : 3), 1.5);
            }
            rounded_rect(cr, -6, -4, 12, 8, 3);
            flat(cr, w);
            break;
        case 2:  // mascara wand
            cairo_save(cr);
            cairo_rotate(cr, -0.7);
            rounded_rect(cr, -8, -42, 16, 44, 6);
            soft(cr, hex(0x3a2a58), 2, 0.4);
            rounded_rect(cr, -2, 0, 4, 24, 2);
            flat(cr, hex(0xd8dde8));
            for (int k = 0; k < 6; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, -9, 24 + k * 4);
                cairo_line_to(cr, 9, 24 + k * 4);
                set(cr, hex(0x24161e));
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
            break;
        case 3:  // eye shadow palette
            rounded_rect(cr, -36, -26, 72, 52, 10);
            soft(cr, w, 2, 0);
            for (int i = 0; i < 6; ++i) {
                circle(cr, -22 + (i % 3) * 22, 10 - (i / 3) * 20, 9);
                glossy(cr, face::shadow_color(i + 1), 1.5);
            }
            break;
        case 4:  // comb
            rounded_rect(cr, -38, 4, 76, 18, 8);
            soft(cr, w, 2, 0);
            for (int k = 0; k < 9; ++k) {
                rounded_rect(cr, -34 + k * 8.2, -24, 5, 30, 2.5);
                flat(cr, w);
            }
            break;
        case 5:  // lipstick
            cairo_save(cr);
            cairo_rotate(cr, -0.3);
            rounded_rect(cr, -13, -40, 26, 34, 5);
            soft(cr, hex(0xffd24a), 2, 0.5);
            rounded_rect(cr, -10, -8, 20, 12, 3);
            soft(cr, hex(0xd8dde8), 2, 0.5);
            cairo_new_path(cr);
            cairo_move_to(cr, -8, 4);
            cairo_line_to(cr, 8, 4);
            cairo_line_to(cr, 8, 26);
            cairo_line_to(cr, -8, 36);
            cairo_close_path(cr);
            soft(cr, hex(0xe0245e), 2, 0.3);
            cairo_restore(cr);
            break;
        case 6:  // blusher brush over a compact
            circle(cr, -14, -14, 20);
            soft(cr, hex(0xffb8c8), 2, 0.3);
            cairo_save(cr);
            cairo_rotate(cr, -0.7);
            rounded_rect(cr, -5, -10, 10, 44, 5);
            soft(cr, hex(0x9a6a4a), 2, 0.3);
            ellipse(cr, 0, 42, 15, 20);
            soft(cr, hex(0xfff0f5), 2, 0.2);
            ellipse(cr, 0, 50, 10, 10);
            set(cr, hex(0xff8fa8, 0.8));
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        case 7:  // a pair of earrings
            for (int d : {-1, 1}) face::earring(cr, d * 18, 26, 0.9, 3);
            break;
        case 9:  // a card of bindi stickers: a big jewel dot, a drop, small dots
            rounded_rect(cr, -34, -30, 68, 60, 10);
            soft(cr, w, 2, 0);
            face::bindi(cr, -12, 8, 1.8, 9);
            face::bindi(cr, 15, 10, 1.5, 2);
            face::bindi(cr, -14, -16, 1.3, 3);
            face::bindi(cr, 14, -14, 1.4, 4);
            break;
        case 10:  // a nose ring: a gold hoop with a gem, over a little nose
            circle(cr, 0, 0, 36);
            soft(cr, girl::kSheet.skin, 2, 0.1);
            cairo_new_path(cr);
            cairo_move_to(cr, -16, 8);
            cairo_curve_to(cr, -8, -6, 8, -6, 16, 8);
            set(cr, girl::kSheet.skin_line);
            cairo_set_line_width(cr, 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            face::nose_ring(cr, 10, 4, 2.2, 5);
            break;
        default:  // jewellery box with a pearl string
            rounded_rect(cr, -36, -32, 72, 40, 8);
            soft(cr, hex(0xff6fae), 2.5, 0.35);
            rounded_rect(cr, -36, 8, 72, 14, 6);
            soft(cr, hex(0xff9ec4), 2.5, 0.35);
            for (int k = 0; k < 7; ++k) {
                circle(cr, -24 + k * 8, 26 + std::sin(k * 0.9) * 6, 5);
                glossy(cr, hex(0xfff6fa), 1);
            }
            circle(cr, 0, -12, 6);
            glossy(cr, hex(0xffd24a), 1.5);
            break;
    }
}

void d_cat_button(cairo_t* cr, const Picture& p) {
    static const unsigned cols[7] = {0, 0xff6fae, 0x26c6da, 0xffa726, 0xb07aff, 0x46c35a, 0xff8a65};
    double r = p.w / 2.0 - 5;
    round_button(cr, r, hex(cols[p.item]));
    cairo_save(cr);
    circle(cr, 0, 0, r * 0.84);
    cairo_clip(cr);
    switch (p.item) {
        case 1: {
            dress::Box b = dress::dress_box(1);
            double s = std::min(r * 1.3 / (b.x1 - b.x0), r * 1.3 / (b.y1 - b.y0));
            cairo_scale(cr, s, s);
            cairo_translate(cr, -(b.x0 + b.x1) / 2, -(b.y0 + b.y1) / 2);
            dress::dress(cr, 1);
            break;
        }
        case 2:
            for (int d : {-1, 1}) face::earring(cr, d * 16, 22, 0.75, 5);
            break;
        case 3: {
            double u = r / 330.0;
            face::Rig rg{0, -6 * u - r * 0.05, u};
            face::face_only(cr, rg);
            face::hair(cr, rg, girl::kOwnHair);
            break;
        }
        case 4: face::necklace(cr, 0, 22, 34, 28, 0.8, 2); break;
        case 5: dress::bracelet(cr, 0, 0, M_PI / 2 + 0.0001, 2.4, 2); break;
        default: {
            const dress::Box& b = dress::kShoesBox;
            double s = r * 1.35 / (b.x1 - b.x0);
            cairo_scale(cr, s, s);
            cairo_translate(cr, -(b.x0 + b.x1) / 2, -(b.y0 + b.y1) / 2);
            dress::shoes(cr, 2);
            break;
        }
    }
    cairo_restore(cr);
}

void d_side_panel(cairo_t* cr, const Picture& p) {
    double w = p.w - 10, h = p.h - 10;
    rounded_rect(cr, -w / 2, -h / 2, w, h, 40);
    soft(cr, hex(0xffffff), 0, 0);
    rounded_rect(cr, -w / 2 + 8, -h / 2 + 8, w - 16, h - 16, 32);
    soft(cr, hex(0xe6d6ff), 3, 0.4);
    Rng g(2);
    for (int k = 0; k < 14; ++k) {
        star(cr, g.range(-w / 2 + 20, w / 2 - 20), g.range(-h / 2 + 30, h / 2 - 30), 7, 3, 4);
        set(cr, hex(0xffffff, 0.8));
        cairo_fill(cr);
    }
}

void d_side_arrow(cairo_t* cr, const Picture& p) {
    // Drawn smaller than its file (which is its hit area), so that it stays clear of the tile of
    // the page's last item above it in the dress-up.
    round_button(cr, p.w / 2.0 - 17, hex(0xff6fae));
    double d = p.item == 1 ? -1 : 1;  // next points down, back points up
    cairo_new_path(cr);
    cairo_move_to(cr, -20, -10 * d);
    cairo_line_to(cr, 0, 12 * d);
    cairo_line_to(cr, 20, -10 * d);
    set(cr, hex(0xffffff));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

void d_panel_arrow(cairo_t* cr, const Picture& p) {
    double d = p.item == 1 ? 1 : -1;
    rounded_rect(cr, -32, -44, 64, 88, 26);
    soft(cr, hex(0xffffff), 0, 0);
    rounded_rect(cr, -27, -39, 54, 78, 22);
    soft(cr, hex(0xff8a3d), 2.5, 0.4);
    cairo_new_path(cr);
    cairo_move_to(cr, -8 * d, -18);
    cairo_line_to(cr, 10 * d, 0);
    cairo_line_to(cr, -8 * d, 18);
    set(cr, hex(0xffffff));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

}  // namespace content
