// Drawing helpers shared by every picture of the game: colours, soft gradient fills with a light
// outline one shade darker, common shapes, and text in picture space.
#pragma once

#include <cairo.h>

#include <string>

namespace art {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

Color hex(unsigned rgb, double a = 1.0);
Color mix(Color a, Color b, double t);
Color darker(Color c, double f = 0.25);   // towards black
Color lighter(Color c, double f = 0.35);  // towards white
Color alpha(Color c, double a);

void set(cairo_t* cr, Color c);

// The picture's drawing frame. Pictures placed in a scene are drawn in the scene's layer
// coordinates (768 x 1024, y up): the surface's centre is the layer point (cx, cy).
// Pictures that stand alone use cx = cy = 0, so (0, 0) is their centre, y up.
struct Frame {
    int w = 0, h = 0;
    double cx = 0, cy = 0;
};
void apply_frame(cairo_t* cr, const Frame& f);

// Paths (y-up user space).
void ellipse(cairo_t* cr, double x, double y, double rx, double ry);
void circle(cairo_t* cr, double x, double y, double r);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);  // x,y = bottom-left
void star(cairo_t* cr, double x, double y, double r_out, double r_in, int points, double rot_deg = 90);
void heart(cairo_t* cr, double x, double y, double size);              // centre, overall height ~ size
void teardrop(cairo_t* cr, double x, double y, double r, double len);  // round end at (x,y), point up

// Fills the current path with a soft vertical gradient (lighter at the top) and strokes it with
// a thin outline one shade darker. lw <= 0 means no outline. The path is consumed.
void soft(cairo_t* cr, Color c, double lw = 3.0, double light = 0.35);
// Same with a radial glow from the upper left; good for balls, gems and buttons.
void glossy(cairo_t* cr, Color c, double lw = 3.0);
// Flat fill, optional outline.
void flat(cairo_t* cr, Color c, double lw = 0.0, Color outline = Color{});
// A white highlight ellipse (shine) at a point.
void shine(cairo_t* cr, double x, double y, double rx, double ry, double a = 0.7);

// Text in picture space: drawn centred at the layer point (x, y) of the current frame, upright,
// in the game's rounded font, with an outline.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, Color fill, Color outline,
          double outline_w = 0.0, bool bold = true);

// The standard round button: a glossy disc with a white rim, centred at (0,0) of radius r.
void round_button(cairo_t* cr, double r, Color c);
// A glossy rounded-rectangle (pill) button of the given size centred at (0, 0).
void pill_button(cairo_t* cr, double w, double h, Color c);

// Random numbers for decoration that stay identical from run to run.
struct Rng {
    unsigned long long s;
    explicit Rng(unsigned long long seed) : s(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    double next();  // [0, 1)
    double range(double a, double b) { return a + (b - a) * next(); }
};

// The palette of saturated accents used for the items of a category (10 entries).
Color accent(int i);
Color pastel(int i);

}  // namespace art
