// The dress-up's categories, one row each, in the order the touch handler tests them. The worn
// pictures, where they sit on her and the dress-up's default look come from the table of placed
// pictures; the rest is the dress-up's layout.
#include "scenes/common/dressed_character.h"
#include "scenes/common/globals.h"
#include "scenes/common/scene_nodes.h"

namespace {

constexpr float kOff = 1500.f;  // the icons leave to x 1500
// The last value equals the 0.6 scale the dress-up gives its icons, so a pulse ends with the icon
// back at its resting size. Change the two together.
constexpr ItemPulse kItemPulse = {0.2f, 0.5f, 0.6f};

// wearCategory uses the category's value as the row index, so these rows have to stay in the order
// of WearCategory. The name is also the stem of node and exposed names: "hair" gives
// "hair_button", "hair_icons" and "hair_panel_open". In each page turn, the first five numbers are
// the y values of the arriving icons, kOff is the x the leaving ones go to, and the last five are
// their y values. The %d of the last text receives the count handed to the photo view.
WearCategoryRows shippedCategories() {
    return {
        {"hair",
         "Hair %d_Penal.png",
         &placed::dressup::kHair,
         6,
         &DressedCharacter::worn_hair,
         "Hair Button.png",
         {-1500.f, 470.f},
         {70.f, 560.f},
         0.5f,
         {770, 605, 580, 480, 380, 280, 780, 680, 580, 480},
         {171.56f,
          {755, 650, 530, 400, 280},
          {{740, 630, 540, 400, 280}, kOff, {770, 605, 455, 295, 380}},
          {{750, 650, 530, 400, 280}, kOff, {705, 590, 483, 381, 240}}},
         kItemPulse,
         &stateCount<&GameState::pass_hair_count>,
         "hair for photoview=%d"},
        {"dress",
         "Dress %d_Penal.png",
         &placed::dressup::kDresses,
         5,
         &DressedCharacter::worn_dress,
         "Dress button.png",
         {-1500.f, 750.f},
         {70.f, 820.f},
         0.2f,
         {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
         {170.56f,
          {750, 620, 495, 375, 255},
          {{750, 620, 495, 375, 255}, kOff, {800, 650, 524, 414, 265}},
          {{750, 620, 495, 375, 255}, kOff, {800, 650, 524, 390, 265}}},
         kItemPulse,
         &stateCount<&GameState::pass_dress_count>,
         "dress for photoview=%d"},
        {"earring",
         "Earing %d_Penal.png",
         &placed::dressup::kEarrings,
         10,
         &DressedCharacter::worn_earring,
         "Earing Button.png",
         {-1500.f, 600.f},
         {70.f, 690.f},
         0.2f,
         {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
         {171.56f,
          {750, 630, 515, 415, 300},
          {{750, 630, 515, 415, 300}, kOff, {780, 680, 580, 480, 380}},
          {{750, 630, 515, 415, 300}, kOff, {280, 780, 680, 580, 480}}},
         kItemPulse,
         &stateCount<&GameState::pass_earing_count>,
         "earing for photoview=%d"},
        {"necklace",
         "neckless_panel_%d.png",
         &placed::dressup::kNecklaces,
         5,
         &DressedCharacter::worn_necklace,
         "Neckless button.png",
         {-1500.f, 340.f},
         {70.f, 430.f},
         0.2f,
         {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
         {171.56f,
          {730, 630, 530, 420, 300},
          {{730, 630, 530, 420, 300}, kOff, {780, 680, 580, 480, 380}},
          {{730, 630, 530, 420, 300}, kOff, {780, 780, 680, 580, 480}}},
         kItemPulse,
         &stateCount<&GameState::pass_neckles_count>,
         "neckless for photoview=%d"},
        {"bracelet",
         "Braclate %d_Penal.png",
         &placed::dressup::kBracelets,
         500,
         &DressedCharacter::worn_bracelet,
         "Braclate Button.png",
         {-1500.f, 210.f},
         {70.f, 300.f},
         0.2f,
         {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
         {171.56f,
          {730, 620, 500, 370, 260},
          {{730, 620, 500, 370, 260}, kOff, {790, 650, 518, 376, 248}},
          {{730, 620, 500, 370, 260}, kOff, {730, 620, 500, 370, 260}}},
         kItemPulse,
         &stateCount<&GameState::pass_braclate_count>,
         "braclate for photoview=%d"},
        {"shoes",
         "Shoe_panel_%d.png",
         &placed::dressup::kShoes,
         0,
         &DressedCharacter::worn_shoes,
         "Shoe_Buttoon.png",
         {-1500.f, 80.f},
         {70.f, 170.f},
         0.2f,
         {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
         {171.56f,
          {745, 610, 485, 365, 250},
          {{725, 610, 485, 365, 260}, kOff, {760, 610, 500, 375, 250}},
          {{740, 610, 485, 365, 250}, kOff, {760, 610, 500, 375, 250}}},
         kItemPulse,
         &stateCount<&GameState::pass_shoes_count>,
         "shoes for photoview=%d"},
    };
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. A scene made from it takes its own copy.
const WearCategoryRows& wearCategories() {
    static const WearCategoryRows kRows = shippedCategories();
    return kRows;
}

// The value of c is the index itself, so it must be below the number of rows.
const WearCategoryRow& wearCategory(WearCategory c) { return wearCategories()[c]; }

// Puts the item number into the row's pattern: item 3 of "Hair %d_Penal.png" is "Hair
// 3_Penal.png".
std::string WearCategoryRow::iconPicture(int n) const { return scene_nodes::itemPicture(iconPattern, n); }

// The name in the placed-pictures table serves as the pattern here, the same one the dress-up
// passes on when an item is chosen.
std::string WearCategoryRow::wornPicture(int n) const { return scene_nodes::itemPicture(worn->name, n); }

// The dress-up also hands this opening number to the photo view for a category left untouched, so
// the default look and the photo agree.
std::string WearCategoryRow::openingWornPicture() const { return wornPicture(worn->opening); }

// The three functions from here on answer from the shipped table. A scene created with other rows
// has to ask its own rows instead.
std::string iconPicture(WearCategory c, int n) { return wearCategory(c).iconPicture(n); }

std::string wornPicture(WearCategory c, int n) { return wearCategory(c).wornPicture(n); }

std::string openingWornPicture(WearCategory c) { return wearCategory(c).openingWornPicture(); }
