// The dress-up figure and what she wears, in the dress-up layer's coordinates.
#pragma once

#include <cairo.h>

#include "content/placed_pictures.h"

namespace dress {

void body(cairo_t* cr);
void dress(cairo_t* cr, int n);
void shoes(cairo_t* cr, int n);
void bracelet(cairo_t* cr, double x, double y, double angle, double s, int n);

// Where the items lie (for fitting them into icons): x0, y0, x1, y1
struct Box {
    double x0, y0, x1, y1;
};
Box dress_box(int n);
extern const Box kShoesBox;

// The wrist where the bracelet sits (where the dress-up places the bracelets), and the forearm's
// direction there.
constexpr double kWristX = placed::dressup::kBracelets.x, kWristY = placed::dressup::kBracelets.y;
double forearm_angle();

// Her hands: where each wrist is and the point its fingers reach towards (side -1 the hand that
// hangs at her side, +1 the one she holds out).
struct Hand {
    double wrist_x, wrist_y, x, y;
};
Hand hand(int side);

}  // namespace dress
