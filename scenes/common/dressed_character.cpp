#include "scenes/common/dressed_character.h"

#include "scenes/common/scene_nodes.h"

namespace {

// The six categories, their picture patterns and the dress-up's default look.
constexpr WearCategoryInfo kWearCategories[kWearCategoryCount] = {
    {"hair", "Hair %d_Penal.png", "Hair-%d_Use.png", "Hair-8_Use.png"},
    {"dress", "Dress %d_Penal.png", "Dress %d_Use.png", "Dress 4_Use.png"},
    {"earring", "Earing %d_Penal.png", "Earing-%d_Use.png", "Earing-4_Use.png"},
    {"necklace", "neckless_panel_%d.png", "Neckless-%d_Use.png", "Neckless-8_Use.png"},
    {"bracelet", "Braclate %d_Penal.png", "Braclate %d_Use.png", "Braclate 5_Use.png"},
    {"shoes", "Shoe_panel_%d.png", "Shoe %d_use.png", "Shoe 3_use.png"},
};

// The figure, in the order it is added (later rows draw on top of earlier ones with the same z).
// Rows with a picture are fixed; the worn rows take their picture from the caller.
struct FigureRow {
    const char* name;
    pf::Sprite* DressedCharacter::*field;
    const char* picture;  // null: the worn picture of `wear`
    WearCategory wear;
    pf::Vec2 position;
    int z;
};

constexpr FigureRow kFigure[] = {
    {"character_body", &DressedCharacter::character_body, "dress_Character.png", kHair, {384.f, 520.f}, 0},
    {"eye_shadow", &DressedCharacter::eye_shadow, "Eye-Shadow-8_Use.png", kHair, {395.98f, 924.32f}, 0},
    {"eye_white", &DressedCharacter::eye_white, "dress_Eye-White-Part.png", kHair, {395.98f, 919.33f}, 0},
    {"eyelashes", &DressedCharacter::eyelashes, "Eye-Lash-1_Use.png", kHair, {396.98f, 919.33f}, 0},
    {"blusher", &DressedCharacter::blusher, "Blusher-1_Use.png", kHair, {397.98f, 890.38f}, 0},
    {"left_eyeball", &DressedCharacter::left_eyeball, "Left-Eye-Ball.png", kHair, {373.02f, 918.33f}, 0},
    {"right_eyeball", &DressedCharacter::right_eyeball, "Right-Eye-Ball.png", kHair, {418.94f, 918.33f}, 0},
    {"lips", &DressedCharacter::lips, "Lips-1_Use.png", kHair, {396.98f, 879.40f}, 0},
    {"worn_shoes", &DressedCharacter::worn_shoes, nullptr, kShoes, {460.87f, 146.60f}, 0},
    {"worn_dress", &DressedCharacter::worn_dress, nullptr, kDress, {397.97f, 448.11f}, 5},
    {"worn_necklace", &DressedCharacter::worn_necklace, nullptr, kNecklace, {399.97f, 793.54f}, 5},
    {"worn_hair", &DressedCharacter::worn_hair, nullptr, kHair, {399.97f, 875.40f}, 6},
    {"worn_earring", &DressedCharacter::worn_earring, nullptr, kEarring, {396.98f, 876.40f}, 10},
    {"worn_bracelet", &DressedCharacter::worn_bracelet, nullptr, kBracelet, {522.f, 703.f}, 500},
};

}  // namespace

const WearCategoryInfo& wearCategory(WearCategory c) { return kWearCategories[c]; }

std::string iconPicture(WearCategory c, int n) { return scene_nodes::itemPicture(kWearCategories[c].iconPattern, n); }

std::string wornPicture(WearCategory c, int n) { return scene_nodes::itemPicture(kWearCategories[c].wornPattern, n); }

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
        pf::Sprite* sprite = pf::Sprite::create(row.picture ? std::string(row.picture) : pictures[row.wear]);
        this->*row.field = sprite;
        if (!sprite) continue;
        sprite->setName(row.name);
        sprite->setPosition(row.position.x * scale_x, row.position.y * scale_y);
        sprite->setScale(scale_x, scale_y);
        layer->addChild(sprite, row.z);
    }
}
