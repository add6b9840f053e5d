#include "scenes/common/dressed_character.h"

#include "scenes/common/scene_nodes.h"

namespace {

// The fixed part of the figure, in the order it is added (later rows draw on top of earlier ones
// with the same z); the worn pictures follow.
struct FigureRow {
    const char* name;
    pf::Sprite* DressedCharacter::*field;
    const placed::PlacedPicture& picture;
};

const FigureRow kFigure[] = {
    {"character_body", &DressedCharacter::character_body, placed::dressup::kBody},
    {"eye_shadow", &DressedCharacter::eye_shadow, placed::dressup::kEyeShadow},
    {"eye_white", &DressedCharacter::eye_white, placed::dressup::kEyeWhites},
    {"eyelashes", &DressedCharacter::eyelashes, placed::dressup::kEyelashes},
    {"blusher", &DressedCharacter::blusher, placed::dressup::kBlusher},
    {"left_eyeball", &DressedCharacter::left_eyeball, placed::dressup::kLeftEyeBall},
    {"right_eyeball", &DressedCharacter::right_eyeball, placed::dressup::kRightEyeBall},
    {"lips", &DressedCharacter::lips, placed::dressup::kLips},
};

// The order the shipped categories' worn pictures have always been added in; any other row's
// comes after these, in row order.
constexpr WearCategory kShippedWornOrder[] = {kShoes, kDress, kNecklace, kHair, kEarring, kBracelet};

pf::Sprite* addPart(pf::Node* layer, const std::string& picture, const std::string& name,
                    const placed::PlacedPicture& at, int z, float scale_x, float scale_y) {
    pf::Sprite* sprite = pf::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setName(name);
    sprite->setPosition(float(at.x) * scale_x, float(at.y) * scale_y);
    sprite->setScale(scale_x, scale_y);
    layer->addChild(sprite, z);
    return sprite;
}

}  // namespace

pf::Sprite* DressedCharacter::worn(int c) const {
    return c >= 0 && c < static_cast<int>(worn_.size()) ? worn_[c] : nullptr;
}

void DressedCharacter::addDressedCharacter(pf::Node* layer, const WearCategoryRows& rows, const WornPictures& pictures,
                                           float scale_x, float scale_y) {
    for (const FigureRow& row : kFigure)
        this->*row.field = addPart(layer, row.picture.name, row.name, row.picture, 0, scale_x, scale_y);

    const int count = static_cast<int>(rows.size());
    worn_.assign(rows.size(), nullptr);
    auto addWorn = [&](int c) {
        const WearCategoryRow& row = rows[c];
        worn_[c] = addPart(layer, pictures[c], std::string("worn_") + row.name, *row.worn, row.wornZ, scale_x, scale_y);
        if (row.wornField) this->*row.wornField = worn_[c];
    };
    for (WearCategory c : kShippedWornOrder)
        if (c < count) addWorn(c);
    for (int c = kWearCategoryCount; c < count; ++c) addWorn(c);
}
