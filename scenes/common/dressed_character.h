// The dressed girl of the dress-up and the photo view: the body, the face make-up and one
// worn picture per category of the table, always at the same places and z-orders. Both scenes
// build her with addDressedCharacter from the same rows; only the worn pictures differ (the
// dress-up's defaults, or the photo view's pictures from the pass counts).
#pragma once

#include <string>
#include <vector>

#include "content/placed_pictures.h"
#include "pf/pf.h"
#include "scenes/common/category_panel.h"
#include "scenes/common/globals.h"

// The six shipped categories, in the order of the table (the order the dress-up's touch handler
// tests them in). A row appended to a copy of the table has no name here; the code and tests
// that speak of one of the shipped six use these.
enum WearCategory { kHair, kDress, kEarring, kNecklace, kBracelet, kShoes, kWearCategoryCount };

struct WearCategoryRow;
using WearCategoryRows = std::vector<WearCategoryRow>;

// What the girl wears, one picture per row of the table, in row order.
using WornPictures = std::vector<std::string>;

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
    // The makeup she chose that her natural look has nothing in place of (null while not chosen).
    pf::Sprite* lenses = nullptr;
    pf::Sprite* bindi = nullptr;
    pf::Sprite* nose_ring = nullptr;

    pf::Sprite* worn_hair = nullptr;
    pf::Sprite* worn_dress = nullptr;
    pf::Sprite* worn_earring = nullptr;
    pf::Sprite* worn_necklace = nullptr;
    pf::Sprite* worn_bracelet = nullptr;
    pf::Sprite* worn_shoes = nullptr;

    // The worn picture of row c of the table she was built from (null if it has none).
    pf::Sprite* worn(int c) const;

protected:
    // Adds the body, the seven face parts and the worn picture of every row (the shipped six as
    // shoes, dress, necklace, hair, earrings, bracelet, then the others in row order) to `layer`,
    // each scaled (scale_x, scale_y) and named after its field ("worn_" and the row's name). Her
    // face wears the makeup chosen in the makeup activity (the makeup counts of globals): the eye
    // shadow, lashes, blusher and lips show the chosen items in place of her natural ones, and
    // lenses, a bindi and a nose ring are added where they were chosen.
    void addDressedCharacter(pf::Node* layer, const WearCategoryRows& rows, const WornPictures& pictures, float scale_x,
                             float scale_y);

private:
    std::vector<pf::Sprite*> worn_;
};

// One dress-up category: everything about it, in one row.
struct WearCategoryRow {
    // Its name (the dump's NAME_panel_open, NAME_count and NAME_chosen, the icons' NAME_icons[n],
    // the button's NAME_button, the girl's worn_NAME) and the pattern of item n's panel icon.
    const char* name;
    const char* iconPattern;
    // The picture she wears for item n (its pattern), where it is placed on her, and the item
    // the dress-up starts with; its z on her, and the field that names it for the shipped six
    // (null for any other).
    const placed::PlacedPicture* worn;
    int wornZ;
    pf::Sprite* DressedCharacter::*wornField;
    // Its button: its picture, where it is built and where it slides to in 0.5 s, and the half
    // of its pulse when it opens the category.
    const char* buttonPicture;
    pf::Vec2 buttonStart;
    pf::Vec2 buttonTarget;
    float buttonPulseHalf;
    // Where its icons wait at x 1500 after the build (items 1 to 10), the slides of its icons on
    // the side panel, and the pulse of a chosen icon.
    float parkingY[kItemsPerCategory];
    CategoryMoves moves;
    ItemPulse itemPulse;
    // What the finish button hands to the photo view: the count of the game's state the photo
    // view dresses her by and the line it logs (null: the photo view does not wear this
    // category).
    StateCount passCount;
    const char* handOffLog;

    // Its patterns filled in with item number n (decimal, no leading zeros).
    std::string iconPicture(int n) const;
    std::string wornPicture(int n) const;
    // What the dress-up starts with.
    std::string openingWornPicture() const;
};

// The shipped table, kHair first.
const WearCategoryRows& wearCategories();
const WearCategoryRow& wearCategory(WearCategory c);

// A shipped category's patterns filled in with item number n.
std::string iconPicture(WearCategory c, int n);
std::string wornPicture(WearCategory c, int n);
std::string openingWornPicture(WearCategory c);
