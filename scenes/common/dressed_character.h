// The dressed girl of the dress-up and the photo view: the body, the fixed face make-up and the
// six worn pictures, always at the same places and z-orders. Both scenes build her with
// addDressedCharacter; only the six worn pictures differ (the dress-up's defaults, or the photo
// view's pictures from the pass counts).
#pragma once

#include <array>
#include <string>

#include "content/placed_pictures.h"
#include "pf/pf.h"

// The six categories of worn items, in the order the dress-up's touch handler tests them.
enum WearCategory { kHair, kDress, kEarring, kNecklace, kBracelet, kShoes, kWearCategoryCount };

// One row of the category table: what a category's pictures are called.
struct WearCategoryInfo {
    const char* name;         // "hair", used in node names ("hair_icons[3]")
    const char* iconPattern;  // panel icon of item n ("Hair %d_Penal.png")
    // The picture worn by the girl for item n ("Hair-%d_Use.png"), where it is placed on her,
    // and the item the dress-up starts with.
    const placed::PlacedPicture& worn;
};
const WearCategoryInfo& wearCategory(WearCategory c);

// A category's pattern filled in with item number n (decimal, no leading zeros).
std::string iconPicture(WearCategory c, int n);
std::string wornPicture(WearCategory c, int n);
// What the dress-up starts with.
std::string openingWornPicture(WearCategory c);

using WornPictures = std::array<std::string, kWearCategoryCount>;  // indexed by WearCategory

class DressedCharacter {
public:
    pf::Sprite* character_body = nullptr;
    pf::Sprite* eye_shadow = nullptr;
    pf::Sprite* eye_white = nullptr;
    pf::Sprite* eyelashes = nullptr;
    pf::Sprite* blusher = nullptr;
    pf::Sprite* left_eyeball = nullptr;
    pf::Sprite* right_eyeball = nullptr;
    pf::Sprite* lips = nullptr;

    pf::Sprite* worn_hair = nullptr;
    pf::Sprite* worn_dress = nullptr;
    pf::Sprite* worn_earring = nullptr;
    pf::Sprite* worn_necklace = nullptr;
    pf::Sprite* worn_bracelet = nullptr;
    pf::Sprite* worn_shoes = nullptr;

    pf::Sprite* worn(WearCategory c) const;

protected:
    // Adds the body, the seven face parts and the six worn pictures (shoes, dress, necklace, hair,
    // earrings, bracelet) to `layer`, each scaled (scale_x, scale_y) and named after its field.
    void addDressedCharacter(pf::Node* layer, const WornPictures& pictures, float scale_x, float scale_y);
};
