#include "scenes/common/dressed_character.h"

#include "scenes/common/globals.h"
#include "scenes/common/scene_nodes.h"

namespace {

// The fixed part of the figure, in the order it is added (later rows draw on top of earlier ones
// with the same z); the worn pictures follow. A face part the makeup changes shows item n of its
// `chosen` pattern once item n was chosen there (its count is n), else `natural` (none: the part
// is only added once chosen).
struct FigureRow {
    const char* name;
    pf::Sprite* DressedCharacter::*field;
    const placed::PlacedPicture* natural;
    const placed::PlacedPicture* chosen = nullptr;
    StateCount count = nullptr;
};

namespace dr = placed::dressup;

const FigureRow kFigure[] = {
    {"character_body", &DressedCharacter::character_body, &dr::kBody},
    {"eye_shadow", &DressedCharacter::eye_shadow, &dr::kEyeShadow, &dr::kChosenEyeShadows,
     &stateCount<&GameState::pass_eyeshadow_count>},
    {"eye_white", &DressedCharacter::eye_white, &dr::kEyeWhites},
    {"eyelashes", &DressedCharacter::eyelashes, &dr::kEyelashes, &dr::kChosenEyelashes,
     &stateCount<&GameState::pass_eyelash_count>},
    {"blusher", &DressedCharacter::blusher, &dr::kBlusher, &dr::kChosenBlushers,
     &stateCount<&GameState::pass_blusher_count>},
    {"left_eyeball", &DressedCharacter::left_eyeball, &dr::kLeftEyeBall},
    {"right_eyeball", &DressedCharacter::right_eyeball, &dr::kRightEyeBall},
    {"lenses", &DressedCharacter::lenses, nullptr, &dr::kChosenLenses, &stateCount<&GameState::pass_lens_count>},
    {"lips", &DressedCharacter::lips, &dr::kLips, &dr::kChosenLips, &stateCount<&GameState::pass_lips_count>},
    {"bindi", &DressedCharacter::bindi, nullptr, &dr::kChosenBindis, &stateCount<&GameState::pass_bindi_count>},
    {"nose_ring", &DressedCharacter::nose_ring, nullptr, &dr::kChosenNoseRings,
     &stateCount<&GameState::pass_nose_ring_count>},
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
    for (const FigureRow& row : kFigure) {
        const int item = row.count ? row.count() : 0;
        const bool chosen = row.chosen && item >= 1 && item <= kItemsPerCategory;
        const placed::PlacedPicture* at = chosen ? row.chosen : row.natural;
        this->*row.field = at ? addPart(layer, chosen ? scene_nodes::itemPicture(at->name, item) : at->name, row.name,
                                        *at, 0, scale_x, scale_y)
                              : nullptr;
    }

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
