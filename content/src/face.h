// The girl's head, drawn once for every scene from one rig: the spa and makeup close-ups
// (eyes 193 apart) and the face of the dress-up figure share the same shapes, scaled.
#pragma once

#include <cairo.h>

#include "canvas.h"
#include "girl.h"

namespace face {

struct Rig {
    double cx, ey, u;  // centre between the eyes, eye height, scale (1 = close-up)
    double ex(int side) const { return cx + side * girl::kSheet.eye_half_spacing * u; }  // side -1 left, +1 right
};

extern const Rig kSpa;     // eyes (274, 705) and (467, 706)
extern const Rig kMakeup;  // eyes centred (362, 674)
extern const Rig kDress;   // the figure's head, at girl::kFigureHead

inline const art::Color& kSkin = girl::kSheet.skin;
inline const art::Color& kSkinShade = girl::kSheet.skin_shade;
inline const art::Color& kSkinLine = girl::kSheet.skin_line;

// Paths
void eye_path(cairo_t* cr, const Rig& r, int side, double grow = 0);
void face_path(cairo_t* cr, const Rig& r);
// Her neck and shoulders as one shape, in the close-ups (head() draws them).
void neck_shoulders_path(cairo_t* cr, const Rig& r);

// Whole parts (layer coordinates)
void eye_whites(cairo_t* cr, const Rig& r);
void eye_ball(cairo_t* cr, const Rig& r, int side, art::Color iris);
void head(cairo_t* cr, const Rig& r, bool spa_hair, bool liner_lashes, bool blink = false);
// Ears, face, cheeks, nose and brows only, lit as in the close-ups (the dress-up figure's eyes
// are separate pictures).
void face_only(cairo_t* cr, const Rig& r);
void lips(cairo_t* cr, const Rig& r, int style, art::Color c);
void blush(cairo_t* cr, const Rig& r, int style, art::Color c);
void eye_shadow(cairo_t* cr, const Rig& r, int style, art::Color c);
void lashes(cairo_t* cr, const Rig& r, int style, art::Color c);
// How a hair picture meets the rest of her: over the dress-up figure or an icon (the face and a
// band for the neck kept clear), over a close-up's neck and shoulders as head() draws them (the
// face and exactly those kept clear, the hair behind her neck in its shade), or the same tucked
// under the spa's towel (no fringe).
enum class HairFit { Figure, Portrait, Tucked };
void hair(cairo_t* cr, const Rig& r, int n, HairFit fit = HairFit::Figure);
void earring(cairo_t* cr, double x, double y, double s, int n);  // hangs from (x, y)
void earrings(cairo_t* cr, const Rig& r, int n);
void necklace(cairo_t* cr, double cx, double top, double half_w, double drop, double s, int n);
void bindi(cairo_t* cr, double x, double y, double s, int n);
void nose_ring(cairo_t* cr, double x, double y, double s, int n);
// How far earring n hangs below its ear hole, at scale 1.
double earring_drop(int n);

// Item colours shared by a category's worn pictures and icons
art::Color lens_color(int n);
art::Color lip_color(int n);
art::Color blush_color(int n);
art::Color shadow_color(int n);
art::Color lash_color(int n);
art::Color hair_color(int n);

// A complete portrait (eyes, head, hair, lips, blush) for menus, cards and the icon.
void portrait(cairo_t* cr, const Rig& r, int hair_style, bool blink);

}  // namespace face
