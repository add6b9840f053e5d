#include "scenes/dressup/Dressup_playarea.h"

#include <string>

#include "app/globals.h"
#include "bridge/AdmobHelper.h"
#include "scenes/common/item_choice.h"
#include "scenes/menu/level_screen.h"
#include "scenes/menu/settings_panel.h"
#include "scenes/photo/photo_view_playarea.h"
#include "scenes/common/scene_nodes.h"
#include "scenes/common/side_panel.h"

namespace {

using scene_nodes::addSprite;
using scene_nodes::moveNode;
using scene_nodes::touched;

constexpr float kOffPanelX = 1500.f;
constexpr float kPanelMove = 0.5f;
constexpr float kGateAfterOpening = 1.0f;
constexpr float kGateAfterChoice = 1.0f;
constexpr int kReactionZ = 25;

// Each category's fields and the values its opening uses, in the order the handler tests them.
struct CategoryWiring {
    int Dressup_playarea::*panelOpen;
    int Dressup_playarea::*count;
    int Dressup_playarea::*chosen;
    pf::Sprite* Dressup_playarea::*button;
    pf::Sprite* (Dressup_playarea::*icons)[11];
    float buttonPulseHalf;  // seconds of each half of the button's pulse
    float nextButtonY;      // where the next page button comes in when this category opens
};

constexpr CategoryWiring kWiring[kWearCategoryCount] = {
    {&Dressup_playarea::hair_panel_open, &Dressup_playarea::hair_count, &Dressup_playarea::hair_chosen,
     &Dressup_playarea::hair_button, &Dressup_playarea::hair_icons, 0.5f, 171.56f},
    {&Dressup_playarea::dress_panel_open, &Dressup_playarea::dress_count, &Dressup_playarea::dress_chosen,
     &Dressup_playarea::dress_button, &Dressup_playarea::dress_icons, 0.2f, 170.56f},
    {&Dressup_playarea::earring_panel_open, &Dressup_playarea::earring_count, &Dressup_playarea::earring_chosen,
     &Dressup_playarea::earring_button, &Dressup_playarea::earring_icons, 0.2f, 171.56f},
    {&Dressup_playarea::necklace_panel_open, &Dressup_playarea::necklace_count,
     &Dressup_playarea::necklace_chosen, &Dressup_playarea::necklace_button, &Dressup_playarea::necklace_icons,
     0.2f, 171.56f},
    {&Dressup_playarea::bracelet_panel_open, &Dressup_playarea::bracelet_count,
     &Dressup_playarea::bracelet_chosen, &Dressup_playarea::bracelet_button, &Dressup_playarea::bracelet_icons,
     0.2f, 171.56f},
    {&Dressup_playarea::shoes_panel_open, &Dressup_playarea::shoes_count, &Dressup_playarea::shoes_chosen,
     &Dressup_playarea::shoes_button, &Dressup_playarea::shoes_icons, 0.2f, 171.56f},
};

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
    {{1500, 170}, {716, 839.46f}, "click.mp3"},         // next: it leaves, the back button comes in
    {{1500, 820}, {726.44f, 171.56f}, "tap_sound.mp3"},  // back: it leaves, the next button comes in
    {700, 500}, 726.44f, {1500, 820},
};

// The icons' slides, y of the five items in item order: onto the panel's slots when the category
// opens, and on each page turn the five arriving onto the slots and the five leaving to x 1500
// (their y values shape the slide path).
struct PanelIcons {
    float opened[5];  // items 1-5 when the category opens
    PageIcons next;   // items 6-10 in, 1-5 out after the next page button
    PageIcons back;   // items 1-5 in, 6-10 out after the back page button
};
constexpr PanelIcons kPanelIcons[kWearCategoryCount] = {
    {{755, 650, 530, 400, 280},
     {{740, 630, 540, 400, 280}, kOffPanelX, {770, 605, 455, 295, 380}},
     {{750, 650, 530, 400, 280}, kOffPanelX, {705, 590, 483, 381, 240}}},  // hair
    {{750, 620, 495, 375, 255},
     {{750, 620, 495, 375, 255}, kOffPanelX, {800, 650, 524, 414, 265}},
     {{750, 620, 495, 375, 255}, kOffPanelX, {800, 650, 524, 390, 265}}},  // dress
    {{750, 630, 515, 415, 300},
     {{750, 630, 515, 415, 300}, kOffPanelX, {780, 680, 580, 480, 380}},
     {{750, 630, 515, 415, 300}, kOffPanelX, {280, 780, 680, 580, 480}}},  // earrings
    {{730, 630, 530, 420, 300},
     {{730, 630, 530, 420, 300}, kOffPanelX, {780, 680, 580, 480, 380}},
     {{730, 630, 530, 420, 300}, kOffPanelX, {780, 780, 680, 580, 480}}},  // necklace
    {{730, 620, 500, 370, 260},
     {{730, 620, 500, 370, 260}, kOffPanelX, {790, 650, 518, 376, 248}},
     {{730, 620, 500, 370, 260}, kOffPanelX, {730, 620, 500, 370, 260}}},  // bracelet
    {{745, 610, 485, 365, 250},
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

int& Dressup_playarea::panelOpen(WearCategory c) { return this->*kWiring[c].panelOpen; }
int& Dressup_playarea::count(WearCategory c) { return this->*kWiring[c].count; }
int& Dressup_playarea::chosen(WearCategory c) { return this->*kWiring[c].chosen; }
pf::Sprite* Dressup_playarea::categoryButton(WearCategory c) const { return this->*kWiring[c].button; }
pf::Sprite* Dressup_playarea::icon(WearCategory c, int n) const {
    if (n < 1 || n > 10) return nullptr;
    return (this->*kWiring[c].icons)[n];
}

bool Dressup_playarea::init() {
    if (!initFrame()) return false;
    auto at = [this](float x, float y) { return pf::Vec2(x * scale_x, y * scale_y); };

    background = addSprite(this, "Dress_I Pad Size.png", "background", at(384, 512), scale_x, scale_y);

    WornPictures defaults;
    for (int c = 0; c < kWearCategoryCount; ++c) defaults[c] = wearCategory(WearCategory(c)).defaultWorn;
    addDressedCharacter(this, defaults, scale_x, scale_y);

    for (const CategoryButtonRow& row : kCategoryButtons) {
        std::string name = std::string(wearCategory(row.wear).name) + "_button";
        pf::Sprite* button = addSprite(this, row.picture, name, at(row.start.x, row.start.y), scale_x, scale_y);
        this->*kWiring[row.wear].button = button;
        moveNode(button, kPanelMove, at(row.target.x, row.target.y));
    }

    side_panel = addSprite(this, "Side-Penal.png", "side_panel", at(1500, 520), scale_x, 0.9f * scale_y);
    panel_next_button =
        addSprite(this, "dress_up_next_button.png", "panel_next_button", at(1500, 150), scale_x, scale_y);
    panel_back_button =
        addSprite(this, "dress_up_back_button.png", "panel_back_button", at(1500, 905), scale_x, scale_y);

    for (int c = 0; c < kWearCategoryCount; ++c) {
        const WearCategory wear = WearCategory(c);
        const float* parkingY = wear == kHair ? kParkingHairY : kParkingOtherY;
        for (int n = 1; n <= 10; ++n) {
            std::string name = std::string(wearCategory(wear).name) + "_icons[" + std::to_string(n) + "]";
            (this->*kWiring[c].icons)[n] = addSprite(this, iconPicture(wear, n), name, at(kOffPanelX, parkingY[n - 1]),
                                                     0.6f * scale_x, 0.6f * scale_y);
        }
    }

    finish_button = addSprite(this, "Next.png", "finish_button", at(710, 960), scale_x, scale_y);

    addSettingsPanel<class Setting_Playarea>(this, 500);

    squashForTallScreen(0.88f, background);
    registerTouchListener();

    pf::Menu* videoMenu = nullptr;
    addVideoAdButton(at(200, 820), 100, [this](pf::Ref* sender) { VideoADS_clicked(sender); }, video_ad_button,
                     videoMenu);

    for (int c = 0; c < kWearCategoryCount; ++c) {
        const std::string name = wearCategory(WearCategory(c)).name;
        expose((name + "_panel_open").c_str(), &(this->*kWiring[c].panelOpen));
        expose((name + "_count").c_str(), &(this->*kWiring[c].count));
        expose((name + "_chosen").c_str(), &(this->*kWiring[c].chosen));
    }
    expose("panel_page", &panel_page);
    expose("particle_x", &particle_x);
    expose("particle_y", &particle_y);
    return true;
}

bool Dressup_playarea::onTouchBegan(pf::Touch* touch, pf::Event*) {
    pf::Vec2 p = touchPoint(touch);
    if (isiphone5 && p.y >= 512.f) p.y += 44.f;

    if (touched(finish_button, p)) finish();
    if (touched(panel_next_button, p)) turnPage(true);
    if (touched(panel_back_button, p)) turnPage(false);
    for (int c = 0; c < kWearCategoryCount; ++c) {
        const WearCategory wear = WearCategory(c);
        if (panelOpen(wear) == 0 && touched(categoryButton(wear), p)) openCategory(wear);
    }
    for (int c = 0; c < kWearCategoryCount; ++c)
        for (int n = 1; n <= 10; ++n)
            if (touched(icon(WearCategory(c), n), p)) chooseItem(WearCategory(c), n);
    return true;
}

SidePanel Dressup_playarea::sidePanel() {
    return {kSidePanel, side_panel, panel_next_button, panel_back_button, panel_page, scale_x, scale_y};
}

pf::Sprite* const* Dressup_playarea::icons(WearCategory c) const { return this->*kWiring[c].icons; }

void Dressup_playarea::turnPage(bool next) {
    const SidePanel panel = sidePanel();
    if (!panel.turn(next)) return;
    for (int c = 0; c < kWearCategoryCount; ++c) {
        const WearCategory wear = WearCategory(c);
        if (panelOpen(wear) == 1) panel.showPage(icons(wear), next ? kPanelIcons[c].next : kPanelIcons[c].back);
    }
}

void Dressup_playarea::openCategory(WearCategory c) {
    for (int other = 0; other < kWearCategoryCount; ++other) panelOpen(WearCategory(other)) = other == c ? 1 : 0;
    closeTouchGate(kGateAfterOpening);
    pf::AudioPlayer::get().playEffect("tap_sound.mp3");
    const float half = kWiring[c].buttonPulseHalf;
    if (pf::Sprite* button = categoryButton(c))
        button->runAction(pf::sequence(pf::scaleTo(half, 0.9f), pf::scaleTo(half, 1.0f)));

    const SidePanel panel = sidePanel();
    panel.open(kWiring[c].nextButtonY, icons(c), kPanelIcons[c].opened);
    for (int other = 0; other < kWearCategoryCount; ++other) {
        if (other == c) continue;
        panel.moveIcons(icons(WearCategory(other)), 1, kOffPanelX, kOthersLeaveY);
        panel.moveIcons(icons(WearCategory(other)), 6, kOffPanelX, kOthersLeaveY + 5);
    }
}

void Dressup_playarea::chooseItem(WearCategory c, int n) {
    count(c) = n;
    chosen(c) = 1;
    pf::Sprite* wornSprite = worn(c);
    if (wornSprite) {
        particle_x = static_cast<int>(wornSprite->getPositionX());
        particle_y = static_cast<int>(wornSprite->getPositionY());
    }
    countItemChoice();
    pf::AudioPlayer::get().playEffect("texture_change.mp3");
    const float s = uniformScale();
    if (pf::Sprite* item = icon(c, n)) item->runAction(pf::sequence(pf::scaleTo(0.2f, 0.5f * s), pf::scaleTo(0.2f, 0.6f * s)));
    if (wornSprite) wornSprite->setPicture(wornPicture(c, n));
    finel_particle(0.1f);
}

void Dressup_playarea::finel_particle(float) {
    closeTouchGate(kGateAfterChoice);
    reaction_particle = playRewardReaction(this, pf::Vec2(static_cast<float>(particle_x), static_cast<float>(particle_y)),
                                           scale_x, scale_y, kReactionZ);
    if (reaction_particle) reaction_particle->setName("reaction_particle");
}

void Dressup_playarea::finish() {
    for (const HandOffRow& row : kHandOff) {
        if (chosen(row.wear) != 1) continue;
        *row.global = count(row.wear);
        pf::log(row.logFormat, *row.global);
    }
    pf::AudioPlayer::get().playEffect("well_done.mp3");
    replaceSceneWith(&photo_view_playarea::createScene);
}

void Dressup_playarea::VideoADS_clicked(pf::Ref*) { showVideoAd(); }

void Dressup_playarea::backAction() { replaceSceneWith(&level_screen::createScene); }
