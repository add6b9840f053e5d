#include "scenes/dressup/Dressup_playarea.h"

#include <string>

#include "scenes/common/globals.h"
#include "bridge/AdmobHelper.h"
#include "scenes/common/item_choice.h"
#include "scenes/common/settings_panel.h"
#include "scenes/common/scene_nodes.h"
#include "scenes/common/side_panel.h"
#include "scenes/scene_registry.h"

namespace {

using scene_nodes::addSprite;
using scene_nodes::moveNode;
using scene_nodes::touched;

constexpr float kOffPanelX = 1500.f;
constexpr float kPanelMove = 0.5f;
constexpr float kGateAfterOpening = 1.0f;
constexpr float kGateAfterChoice = 1.0f;
constexpr int kReactionZ = 25;
constexpr float kTallScreenTouchFrom = 512.f;
constexpr float kTallScreenTouchOffset = 44.f;

// Seconds of each half of a category button's pulse when it opens, in WearCategory order.
constexpr float kButtonPulseHalf[kWearCategoryCount] = {0.5f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f};

// The category buttons, in the order they are added; each slides in from x = -1500 in 0.5 s.
struct CategoryButtonRow {
    WearCategory wear;
    const char* picture;
    pf::Vec2 start;
    pf::Vec2 target;
};

constexpr CategoryButtonRow kCategoryButtons[] = {
    {kDress, "Dress button.png", {-1500.f, 750.f}, {70.f, 820.f}},
    {kEarring, "Earing Button.png", {-1500.f, 600.f}, {70.f, 690.f}},
    {kHair, "Hair Button.png", {-1500.f, 470.f}, {70.f, 560.f}},
    {kNecklace, "Neckless button.png", {-1500.f, 340.f}, {70.f, 430.f}},
    {kBracelet, "Braclate Button.png", {-1500.f, 210.f}, {70.f, 300.f}},
    {kShoes, "Shoe_Buttoon.png", {-1500.f, 80.f}, {70.f, 170.f}},
};

// Where the icons wait at x = 1500 after the build, items 1 to 10.
constexpr float kParkingHairY[10] = {770, 605, 580, 480, 380, 280, 780, 680, 580, 480};
constexpr float kParkingOtherY[10] = {780, 680, 580, 480, 380, 280, 780, 680, 580, 480};

// The side panel: its page slots at x 715, what the page buttons do, and where opening a category
// puts the panel and its buttons (the next button's y is the category's own).
constexpr SidePanelLayout kSidePanel = {
    715.f,
    {{1500, 170}, {716, 839.46f}, "click.mp3"},          // next: it leaves, the back button comes in
    {{1500, 820}, {726.44f, 171.56f}, "tap_sound.mp3"},  // back: it leaves, the next button comes in
    {700, 500},
    726.44f,
    {1500, 820},
};

// The icons' slides, y of the five items in item order, in WearCategory order: where the next
// page button comes in when the category opens, its items 1-5 then, and on each page turn the
// five arriving onto the slots and the five leaving to x 1500 (their y values shape the slide
// path).
constexpr CategoryMoves kPanelIcons[kWearCategoryCount] = {
    {171.56f,
     {755, 650, 530, 400, 280},
     {{740, 630, 540, 400, 280}, kOffPanelX, {770, 605, 455, 295, 380}},
     {{750, 650, 530, 400, 280}, kOffPanelX, {705, 590, 483, 381, 240}}},  // hair
    {170.56f,
     {750, 620, 495, 375, 255},
     {{750, 620, 495, 375, 255}, kOffPanelX, {800, 650, 524, 414, 265}},
     {{750, 620, 495, 375, 255}, kOffPanelX, {800, 650, 524, 390, 265}}},  // dress
    {171.56f,
     {750, 630, 515, 415, 300},
     {{750, 630, 515, 415, 300}, kOffPanelX, {780, 680, 580, 480, 380}},
     {{750, 630, 515, 415, 300}, kOffPanelX, {280, 780, 680, 580, 480}}},  // earrings
    {171.56f,
     {730, 630, 530, 420, 300},
     {{730, 630, 530, 420, 300}, kOffPanelX, {780, 680, 580, 480, 380}},
     {{730, 630, 530, 420, 300}, kOffPanelX, {780, 780, 680, 580, 480}}},  // necklace
    {171.56f,
     {730, 620, 500, 370, 260},
     {{730, 620, 500, 370, 260}, kOffPanelX, {790, 650, 518, 376, 248}},
     {{730, 620, 500, 370, 260}, kOffPanelX, {730, 620, 500, 370, 260}}},  // bracelet
    {171.56f,
     {745, 610, 485, 365, 250},
     {{725, 610, 485, 365, 260}, kOffPanelX, {760, 610, 500, 375, 250}},
     {{740, 610, 485, 365, 250}, kOffPanelX, {760, 610, 500, 375, 250}}},  // shoes
};

// When a category opens, every icon of the other five leaves to these y values (items 1 to 10).
constexpr float kOthersLeaveY[10] = {810, 710, 610, 510, 410, 310, 810, 710, 610, 510};

// What the finish button hands to the photo view, in the order it writes them.
struct HandOffRow {
    WearCategory wear;
    int* global;
    const char* logFormat;
};
const HandOffRow kHandOff[] = {
    {kDress, &pass_dress_count, "dress for photoview=%d"},
    {kHair, &pass_hair_count, "hair for photoview=%d"},
    {kEarring, &pass_earing_count, "earing for photoview=%d"},
    {kNecklace, &pass_neckles_count, "neckless for photoview=%d"},
    {kBracelet, &pass_braclate_count, "braclate for photoview=%d"},
    {kShoes, &pass_shoes_count, "shoes for photoview=%d"},
};

}  // namespace

bool Dressup_playarea::init() {
    if (!initFrame()) return false;
    auto at = [this](float x, float y) { return pf::Vec2(x * scale_x, y * scale_y); };

    background = addSprite(this, "Dress_I Pad Size.png", "background", at(384, 512), scale_x, scale_y);

    WornPictures defaults;
    for (int c = 0; c < kWearCategoryCount; ++c) defaults[c] = openingWornPicture(WearCategory(c));
    addDressedCharacter(this, defaults, scale_x, scale_y);
    categories.setLayout(kSidePanel, scale_x, scale_y);
    for (int c = 0; c < kWearCategoryCount; ++c) {
        categories[c].worn = worn(WearCategory(c));
        categories[c].moves = &kPanelIcons[c];
    }

    for (const CategoryButtonRow& row : kCategoryButtons) {
        std::string name = std::string(wearCategory(row.wear).name) + "_button";
        pf::Sprite* button = addSprite(this, row.picture, name, at(row.start.x, row.start.y), scale_x, scale_y);
        categories[row.wear].button = button;
        moveNode(button, kPanelMove, at(row.target.x, row.target.y));
    }

    categories.side_panel = addSprite(this, "Side-Penal.png", "side_panel", at(1500, 520), scale_x, 0.9f * scale_y);
    categories.next_button =
        addSprite(this, "dress_up_next_button.png", "panel_next_button", at(1500, 150), scale_x, scale_y);
    categories.back_button =
        addSprite(this, "dress_up_back_button.png", "panel_back_button", at(1500, 905), scale_x, scale_y);

    for (int c = 0; c < kWearCategoryCount; ++c) {
        const WearCategory wear = WearCategory(c);
        const float* parkingY = wear == kHair ? kParkingHairY : kParkingOtherY;
        for (int n = 1; n <= kItemsPerCategory; ++n) {
            const std::string name = scene_nodes::indexedName(std::string(wearCategory(wear).name) + "_icons", n);
            categories[c].icons[n] = addSprite(this, iconPicture(wear, n), name, at(kOffPanelX, parkingY[n - 1]),
                                               0.6f * scale_x, 0.6f * scale_y);
        }
    }

    finish_button = addSprite(this, "Next.png", "finish_button", at(710, 960), scale_x, scale_y);

    addSettingsPanel<class Setting_Playarea>(this, 500);

    squashForTallScreen(0.88f, background);
    registerTouchListener();

    pf::Menu* videoMenu = nullptr;
    addVideoAdButton(
        at(200, 820), 100, [this](pf::Ref* sender) { VideoADS_clicked(sender); }, video_ad_button, videoMenu);

    for (int c = 0; c < kWearCategoryCount; ++c) {
        const std::string name = wearCategory(WearCategory(c)).name;
        expose((name + "_panel_open").c_str(), &categories[c].open);
        expose((name + "_count").c_str(), &categories[c].count);
        expose((name + "_chosen").c_str(), &categories[c].chosen);
    }
    expose("panel_page", &categories.panel_page);
    expose("particle_x", &particle_x);
    expose("particle_y", &particle_y);
    return true;
}

bool Dressup_playarea::onTouchBegan(pf::Touch* touch, pf::Event*) {
    const pf::Vec2 p = tallScreenTouchPoint(touch, kTallScreenTouchOffset, kTallScreenTouchFrom);

    if (touched(finish_button, p)) finish();
    if (touched(categories.next_button, p)) categories.turnPage(true);
    if (touched(categories.back_button, p)) categories.turnPage(false);
    categories.forEachTouchedButton(p, [this](int c) { openCategory(WearCategory(c)); });
    categories.forEachTouchedIcon(p, [this](int c, int n) { chooseItem(WearCategory(c), n); });
    return true;
}

void Dressup_playarea::openCategory(WearCategory c) {
    closeTouchGate(kGateAfterOpening);
    pf::AudioPlayer::get().playEffect("tap_sound.mp3");
    const float half = kButtonPulseHalf[c];
    if (pf::Sprite* button = categoryButton(c))
        button->runAction(pf::sequence(pf::scaleTo(half, 0.9f), pf::scaleTo(half, 1.0f)));
    categories.open(c);
    categories.sendAway(c, kOffPanelX, kOthersLeaveY);
}

void Dressup_playarea::chooseItem(WearCategory c, int n) {
    if (pf::Sprite* wornSprite = worn(c)) {
        particle_x = static_cast<int>(wornSprite->getPositionX());
        particle_y = static_cast<int>(wornSprite->getPositionY());
    }
    categories.choose(c, n, {0.2f, 0.5f, 0.6f}, wearCategory(c).worn.name);
    finel_particle(0.1f);
}

void Dressup_playarea::finel_particle(float) {
    closeTouchGate(kGateAfterChoice);
    reaction_particle = playRewardReaction(
        this, pf::Vec2(static_cast<float>(particle_x), static_cast<float>(particle_y)), scale_x, scale_y, kReactionZ);
    if (reaction_particle) reaction_particle->setName("reaction_particle");
}

void Dressup_playarea::finish() {
    for (const HandOffRow& row : kHandOff) {
        if (chosen(row.wear) != 1) continue;
        *row.global = count(row.wear);
        pf::log(row.logFormat, *row.global);
    }
    pf::AudioPlayer::get().playEffect("well_done.mp3");
    goToScene("photo_view_playarea");
}

void Dressup_playarea::VideoADS_clicked(pf::Ref*) { showVideoAd(); }

void Dressup_playarea::backAction() { goToScene("level_screen"); }
