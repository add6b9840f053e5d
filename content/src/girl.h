// The girl's character sheet: the one set of values that every picture of her is drawn from, in
// every scene (the main menu, the level cards, the spa and makeup close-ups, the dress-up and
// photo figure, the panel icons and the app icon). Change her here and every picture follows.
//
// Lengths are close-up units (the spa and makeup face, where her eyes are 193 apart), measured
// from the point between her eyes, y up; the dress-up figure draws the same face smaller
// (kFigureHead).
#pragma once

#include "canvas.h"
#include "content/placed_pictures.h"

namespace girl {

constexpr art::Color rgb(unsigned v, double a = 1.0) {
    return art::Color{((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0, a};
}

// A hair cut: how far it falls below the eyes, the fringe (0 middle parting, 1 straight bangs,
// 2 swept to one side) and its texture.
struct HairCut {
    double length;
    int fringe;
    bool wavy, curly;
};

struct Sheet {
    // skin: fill, the shade of its shadows, the outline
    art::Color skin, skin_shade, skin_line;
    // face shape: half its width at the cheekbones (at cheek_y), the top of the forehead and
    // the chin
    double face_half_width, face_top, chin, cheek_y;
    // eyes: half the distance between them (the scenes' eye pictures stand 193 apart), the
    // iris colour
    double eye_half_spacing;
    art::Color iris;
    art::Color lashes;
    art::Color lids;  // the faint natural shade of her eyelids
    // brows: colour and thickness
    art::Color brow;
    double brow_width;
    // nose: where its tip is below the eyes, its width
    double nose_y, nose_half_width;
    // mouth: her own lip colour, the height of the mouth below the eyes, half its width
    art::Color lips;
    double mouth_y, mouth_half_width;
    // her rosy cheeks
    art::Color cheeks;
    // hair
    art::Color hair;
    HairCut cut;
};

inline constexpr Sheet kSheet{
    rgb(0xffe2d0),
    rgb(0xf6c4ab),
    rgb(0xdc9a80),
    205,
    210,
    262,
    30,
    96.5,
    rgb(0x7a4a2a),
    rgb(0x2e1d28),
    rgb(0xe3a996),
    rgb(0x6e4330),
    10,
    90,
    13,
    rgb(0xee7d8e),
    151,
    36,
    rgb(0xff8fa8),
    rgb(0x7b4a2d),
    HairCut{620, 2, true, false},
};

// Where the dress-up and photo figure's head is drawn: the point between her eyes (where the
// scenes place the figure's eye pictures) and the scale of the close-up face there. At 0.34 her
// head, hair included, is a fifth of her height from the crown to the floor, a child's
// proportions. Every picture of the figure's face, her own and the makeup she chose, is drawn at
// this one place.
struct HeadPlace {
    double cx, ey, u;
};
inline constexpr HeadPlace kFigureHead{396.0, 918.5, 0.34};

// Her own items: what the scenes put on her before the player chooses anything. The makeup
// portrait opens with these numbers of its categories, the dress-up figure with hair 8. Every
// other item of a category, item 10 included, is drawn as an item of its own.
// The numbers are the items the scenes open with (content/placed_pictures.h).
constexpr int kOwnHair = placed::makeup::kHair.opening;             // her hair as it is in the spa
constexpr int kPartyHair = placed::dressup::kHair.opening;          // the same hair with a flower clip
constexpr int kOwnEyeShadow = placed::makeup::kEyeShadows.opening;  // a faint natural lid shade
constexpr int kOwnLashes = placed::makeup::kEyelashes.opening;      // her own short lashes
constexpr int kOwnLips = placed::makeup::kLips.opening;             // her own lip colour
constexpr int kOwnBlusher = placed::makeup::kBlushers.opening;      // her own rosy cheeks
constexpr int kOwnBindi = placed::makeup::kBindis.opening;          // a tiny pale dot, barely there
constexpr int kOwnNoseRing = placed::makeup::kNoseRings.opening;    // a tiny stud, barely there
constexpr int kOwnEarrings = placed::makeup::kEarrings.opening;     // small aqua crystal studs
constexpr int kOwnNecklace = placed::makeup::kNecklaces.opening;    // a fine gold chain, a tiny bead

}  // namespace girl
