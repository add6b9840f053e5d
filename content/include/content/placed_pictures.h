// Where the girl's layers stand: one row per picture that a scene places in its layer and that the
// generator draws in that layer's coordinates. The scenes put each picture's centre here; the
// generator cuts the picture around the same point, so the layers line up. A position moved here
// moves both. Data only: the scenes and the content generator both include it.
//
// Positions are layer units (768 x 1024, y up), before any squash the scene gives its layer.
#pragma once

namespace placed {

struct PlacedPicture {
    // The file, or for a category's worn pictures the pattern of its items 1 to 10 ("Lips
    // %d_Use.png"), all cut in one frame so that a change of item keeps the picture in place.
    const char* name;
    double x, y;
    // A category's worn pictures: the item the girl wears when the scene opens; else 0.
    int opening = 0;
};

// A tool shelf: one strip picture shown twice, the upper strip drawn over the lower one's top. The
// character picture behind them draws what the openings in the strip show (content/src/shelf.h).
struct ToolShelf {
    const char* name;
    double lower_x, lower_y;
    double upper_x, upper_y;
};

// --- the spa: the face close-up (eyes at (274, 705) and (467, 706)) ---
namespace spa {
inline constexpr PlacedPicture kCharacter{"spa_character.png", 373.02, 552.93};
inline constexpr PlacedPicture kEyeWhites{"Eye White part.png", 368.03, 708.68};
inline constexpr PlacedPicture kLeftEyeBall{"Left Eye Balla.png", 274.18, 704.68};
inline constexpr PlacedPicture kRightEyeBall{"Right Eye Ball.png", 466.86, 705.68};
inline constexpr PlacedPicture kHeadTowel{"Towel.png", 368.03, 842.46};
inline constexpr PlacedPicture kLips{"Lips.png", 374.02, 553.93};
inline constexpr PlacedPicture kDirt{"Face-Dirty-Mask.png", 372.02, 667.74};
// The six stray eyebrow hairs, left 1-3 then right 1-3 (left 3 is shown turned 180).
inline constexpr PlacedPicture kBrowHairs[6] = {
    {"Hair-1_Left-Eye-Brow'.png", 248.22, 800.53}, {"Hair-2_Left-Eye-Brow.png", 293.15, 783.55},
    {"hair-3_Left-Eye-Brow.png", 303.13, 785.55},  {"Hair-1_Right-Wyw-Brow.png", 445.90, 783.55},
    {"Hair-2_Right-Eye-Brow.png", 475.85, 793.54}, {"Hair-3_Right-Eye-Brow.png", 517.78, 788.55},
};
inline constexpr PlacedPicture kLeftDarkCircle{"Left Eye Dark part.png", 270.19, 690.72};
inline constexpr PlacedPicture kRightDarkCircle{"Right Eye Dark Part.png", 472.85, 690.72};
inline constexpr PlacedPicture kClayMask{"Face Mask.png", 381, 660};
inline constexpr PlacedPicture kCreamMask{"Cream 2 Face mask.png", 379, 657};
inline constexpr PlacedPicture kLeftCucumber{"LEft Cuce Use.png", 276.18, 705.68};
inline constexpr PlacedPicture kRightCucumber{"Right Cuce Use.png", 471.86, 697.70};
inline constexpr ToolShelf kToolShelf{"Penal.png", 384, 57, 385, 200.48};
}  // namespace spa

// --- the makeup: the portrait (eyes centred (362, 674)) ---
namespace makeup {
inline constexpr PlacedPicture kCharacter{"makeup_Character.png", 365, 523};
inline constexpr PlacedPicture kEyeWhites{"Eye-White-Part.png", 360.04, 674.73};
inline constexpr PlacedPicture kEyeBalls{"Eye-Ball.png", 362.04, 674.73};  // no lens
inline constexpr PlacedPicture kLenses{"Lence %d_Use.png", kEyeBalls.x, kEyeBalls.y};
inline constexpr PlacedPicture kEyeShadows{"Eye Shadow %d_Use.png", 362.04, 692.70, 1};
inline constexpr PlacedPicture kEyelashes{"Eye Lash %d_Use.png", 362, 674, 4};
inline constexpr PlacedPicture kNecklaces{"Neckless %d_Use.png", 384.00, 217.48, 3};
inline constexpr PlacedPicture kEarrings{"Earing %d_Use.png", 371.02, 516.99, 10};
inline constexpr PlacedPicture kHair{"makeupHair %d_Use.png", 372.01, 508.01, 4};
inline constexpr PlacedPicture kBindis{"Makeup_Bindi %d_Use.png", 362.04, 745.60, 1};
inline constexpr PlacedPicture kNoseRings{"Makeup_Nose Ring %d_Use.png", 451.89, 557.92, 1};
inline constexpr PlacedPicture kLips{"Lips %d_Use.png", 367.03, 524.98, 1};
inline constexpr PlacedPicture kBlushers{"Blusher %d_Use.png", 364.02, 543.93, 1};
inline constexpr ToolShelf kToolShelf{"Bottom-Penall.png", 384, 20.58, 384, 159.58};
}  // namespace makeup

// --- the dress-up and photo figure (body centred (384, 520), eyes at y 918) ---
namespace dressup {
inline constexpr PlacedPicture kBody{"dress_Character.png", 384, 520};
inline constexpr PlacedPicture kEyeShadow{"Eye-Shadow-8_Use.png", 395.98, 924.32};
inline constexpr PlacedPicture kEyeWhites{"dress_Eye-White-Part.png", 395.98, 919.33};
inline constexpr PlacedPicture kEyelashes{"Eye-Lash-1_Use.png", 396.98, 919.33};
inline constexpr PlacedPicture kBlusher{"Blusher-1_Use.png", 397.98, 890.38};
inline constexpr PlacedPicture kLeftEyeBall{"Left-Eye-Ball.png", 373.02, 918.33};
inline constexpr PlacedPicture kRightEyeBall{"Right-Eye-Ball.png", 418.94, 918.33};
inline constexpr PlacedPicture kLips{"Lips-1_Use.png", 396.98, 879.40};
inline constexpr PlacedPicture kShoes{"Shoe %d_use.png", 460.87, 146.60, 3};
inline constexpr PlacedPicture kDresses{"Dress %d_Use.png", 397.97, 448.11, 4};
inline constexpr PlacedPicture kNecklaces{"Neckless-%d_Use.png", 399.97, 793.54, 8};
inline constexpr PlacedPicture kHair{"Hair-%d_Use.png", 399.97, 875.40, 8};
inline constexpr PlacedPicture kEarrings{"Earing-%d_Use.png", 396.98, 876.40, 4};
// At her right wrist: the figure's forearm is drawn to end here.
inline constexpr PlacedPicture kBracelets{"Braclate %d_Use.png", 522, 703, 5};
// The makeup she chose, on the figure's small face (the makeup's items drawn at the figure's
// scale): the lenses over both eye balls, and the items that take the place of her natural eye
// shadow, lashes, blusher and lips, in the same frames as those; the bindi between the brows and
// the nose ring at the right nostril, which her natural look does not have.
inline constexpr PlacedPicture kChosenLenses{"dress_Lence %d_Use.png", 396.0, 918.33};
inline constexpr PlacedPicture kChosenEyeShadows{"dress_Eye Shadow %d_Use.png", kEyeShadow.x, kEyeShadow.y};
inline constexpr PlacedPicture kChosenEyelashes{"dress_Eye Lash %d_Use.png", kEyelashes.x, kEyelashes.y};
inline constexpr PlacedPicture kChosenBlushers{"dress_Blusher %d_Use.png", kBlusher.x, kBlusher.y};
inline constexpr PlacedPicture kChosenLips{"dress_Lips %d_Use.png", kLips.x, kLips.y};
inline constexpr PlacedPicture kChosenBindis{"dress_Bindi %d_Use.png", 396.0, 935.56};
inline constexpr PlacedPicture kChosenNoseRings{"dress_Nose Ring %d_Use.png", 400.0, 895.0};
}  // namespace dressup

}  // namespace placed
