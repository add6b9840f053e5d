#include "scenes/common/dressed_character.h"

#include "scenes/common/scene_nodes.h"

namespace {

// The six categories and their picture patterns; the worn pictures, where they sit on her and the
// dress-up's default look come from the table of placed pictures.
constexpr WearCategoryInfo kWearCategories[kWearCategoryCount] = {
    {"hair", "Hair %d_Penal.png", placed::dressup::kHair},
    {"dress", "Dress %d_Penal.png", placed::dressup::kDresses},
    {"earring", "Earing %d_Penal.png", placed::dressup::kEarrings},
    {"necklace", "neckless_panel_%d.png", placed::dressup::kNecklaces},
    {"bracelet", "Braclate %d_Penal.png", placed::dressup::kBracelets},
    {"shoes", "Shoe_panel_%d.png", placed::dressup::kShoes},
};

// The figure, in the order it is added (later rows draw on top of earlier ones with the same z).
// Rows with a picture are fixed; the worn rows take their picture from the caller and their place
// from their category's worn pictures.
struct FigureRow {
    const char* name;
    pf::Sprite* DressedCharacter::*field;
    const placed::PlacedPicture* picture;  // null: the worn picture of `wear`
    WearCategory wear;
    int z;

    const placed::PlacedPicture& placement() const { return picture ? *picture : kWearCategories[wear].worn; }
};

constexpr FigureRow kFigure[] = {
    {"character_body", &DressedCharacter::character_body, &placed::dressup::kBody, kHair, 0},
    {"eye_shadow", &DressedCharacter::eye_shadow, &placed::dressup::kEyeShadow, kHair, 0},
    {"eye_white", &DressedCharacter::eye_white, &placed::dressup::kEyeWhites, kHair, 0},
    {"eyelashes", &DressedCharacter::eyelashes, &placed::dressup::kEyelashes, kHair, 0},
    {"blusher", &DressedCharacter::blusher, &placed::dressup::kBlusher, kHair, 0},
    {"left_eyeball", &DressedCharacter::left_eyeball, &placed::dressup::kLeftEyeBall, kHair, 0},
    {"right_eyeball", &DressedCharacter::right_eyeball, &placed::dressup::kRightEyeBall, kHair, 0},
    {"lips", &DressedCharacter::lips, &placed::dressup::kLips, kHair, 0},
    {"worn_shoes", &DressedCharacter::worn_shoes, nullptr, kShoes, 0},
    {"worn_dress", &DressedCharacter::worn_dress, nullptr, kDress, 5},
    {"worn_necklace", &DressedCharacter::worn_necklace, nullptr, kNecklace, 5},
    {"worn_hair", &DressedCharacter::worn_hair, nullptr, kHair, 6},
    {"worn_earring", &DressedCharacter::worn_earring, nullptr, kEarring, 10},
    {"worn_bracelet", &DressedCharacter::worn_bracelet, nullptr, kBracelet, 500},
};

}  // namespace

const WearCategoryInfo& wearCategory(WearCategory c) { return kWearCategories[c]; }

std::string iconPicture(WearCategory c, int n) { return scene_nodes::itemPicture(kWearCategories[c].iconPattern, n); }

std::string wornPicture(WearCategory c, int n) { return scene_nodes::itemPicture(kWearCategories[c].worn.name, n); }

std::string openingWornPicture(WearCategory c) { return wornPicture(c, kWearCategories[c].worn.opening); }

pf::Sprite* DressedCharacter::worn(WearCategory c) const {
    switch (c) {
        case kHair: return worn_hair;
        case kDress: return worn_dress;
        case kEarring: return worn_earring;
        case kNecklace: return worn_necklace;
        case kBracelet: return worn_bracelet;
        case kShoes: return worn_shoes;
        default: return nullptr;
    }
}

void DressedCharacter::addDressedCharacter(pf::Node* layer, const WornPictures& pictures, float scale_x,
                                           float scale_y) {
    for (const FigureRow& row : kFigure) {
        const placed::PlacedPicture& at = row.placement();
        pf::Sprite* sprite = pf::Sprite::create(row.picture ? std::string(at.name) : pictures[row.wear]);
        this->*row.field = sprite;
        if (!sprite) continue;
        sprite->setName(row.name);
        sprite->setPosition(float(at.x) * scale_x, float(at.y) * scale_y);
        sprite->setScale(scale_x, scale_y);
        layer->addChild(sprite, row.z);
    }
}
