// The tool shelves of the spa and the makeup. Each scene shows one strip picture twice, the upper
// strip over the lower one's top, and puts its tools on the upper one. The strip is a shelf with an
// opening of three bays under its top board; what the bays show is drawn in the character picture
// that stands behind the strips, in the part of her the shelves hide: the bays' back wall behind
// both strips, and the things standing on the lower shelf (folded towels, bottles, a plant). So
// the lower shelf is stocked while the upper one, the same picture, shows only its back wall
// behind the tools.
#pragma once

#include <cairo.h>

#include "content/placed_pictures.h"

namespace shelf {

struct Shelf {
    const placed::ToolShelf& at;
    int item;           // the strip's variant: 1 the spa's wooden shelf, 2 the makeup's pink one
    double w, h;        // the strip picture's size
    double floor, top;  // the opening's bottom and top, up from the strip's bottom edge
};

const Shelf& spa();
const Shelf& makeup();

// The sides of the opening's three bays, across the strip from its centre: bay k runs from
// bay_left(s, k) to bay_left(s, k) + bay_width(s).
constexpr double kSide = 28, kDivider = 14;
inline double bay_width(const Shelf& s) { return (s.w - 2 * kSide - 2 * kDivider) / 3; }
inline double bay_left(const Shelf& s, int k) { return -s.w / 2 + kSide + k * (bay_width(s) + kDivider); }

// The top of the upper strip's opening, in layer units: what is drawn behind the strips above the
// character (her hair) must stay above it.
inline double upper_opening_top(const Shelf& s) { return s.at.upper_y - s.h / 2 + s.top; }

// The strip picture itself (centred at (0, 0), y up), with its opening cut out.
void strip(cairo_t* cr, const Shelf& s);
// What the openings of both strips show, in the scene's layer units: drawn into the character.
void behind(cairo_t* cr, const Shelf& s);

}  // namespace shelf
