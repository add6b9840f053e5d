#include "scenes/dressup/Dressup_playarea.h"

#include <string>
#include <utility>

#include "scenes/common/globals.h"
#include "bridge/AdmobHelper.h"
#include "scenes/common/item_choice.h"
#include "scenes/common/settings_panel.h"
#include "scenes/common/scene_nodes.h"
#include "scenes/common/side_panel.h"
#include "scenes/common/tap_targets.h"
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

// The order the shipped categories' buttons have always been added in (each slides in from
// x = -1500 in 0.5 s); any other row's comes after these, in row order.
constexpr WearCategory kShippedButtonOrder[] = {kDress, kEarring, kHair, kNecklace, kBracelet, kShoes};
// The order the finish button has always handed the shipped categories to the photo view in.
constexpr WearCategory kShippedHandOffOrder[] = {kDress, kHair, kEarring, kNecklace, kBracelet, kShoes};

// Calls f(c) for every row of a table of `count`: the shipped six in `order`, then the others.
template <class F>
void forEachInOrder(const WearCategory (&order)[kWearCategoryCount], int count, F f) {
    for (WearCategory c : order)
        if (c < count) f(static_cast<int>(c));
    for (int c = kWearCategoryCount; c < count; ++c) f(c);
}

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

// When a category opens, every icon of the others leaves to these y values (items 1 to 10).
constexpr float kOthersLeaveY[10] = {810, 710, 610, 510, 410, 310, 810, 710, 610, 510};

}  // namespace

Dressup_playarea::Dressup_playarea() : Dressup_playarea(wearCategories()) {}

Dressup_playarea::Dressup_playarea(WearCategoryRows rows)
    : categories(static_cast<int>(rows.size())), rows_(std::move(rows)) {}

Dressup_playarea::~Dressup_playarea() = default;

pf::Scene* Dressup_playarea::createScene(WearCategoryRows rows) {
    return createSceneOf<Dressup_playarea>(std::move(rows));
}

bool Dressup_playarea::init() {
    if (!initFrame()) return false;
    auto at = [this](float x, float y) { return pf::Vec2(x * scale_x, y * scale_y); };
    const int count = categories.size();

    background = addSprite(this, "Dress_I Pad Size.png", "background", at(384, 512), scale_x, scale_y);

    WornPictures defaults;
    for (const WearCategoryRow& row : rows_) defaults.push_back(row.openingWornPicture());
    addDressedCharacter(this, rows_, defaults, scale_x, scale_y);
    categories.setLayout(kSidePanel, scale_x, scale_y);
    for (int c = 0; c < count; ++c) {
        categories[c].worn = worn(c);
        categories[c].moves = &rows_[c].moves;
    }

    forEachInOrder(kShippedButtonOrder, count, [&](int c) {
        const WearCategoryRow& row = rows_[c];
        const std::string name = std::string(row.name) + "_button";
        pf::Sprite* button =
            addSprite(this, row.buttonPicture, name, at(row.buttonStart.x, row.buttonStart.y), scale_x, scale_y);
        categories[c].button = button;
        moveNode(button, kPanelMove, at(row.buttonTarget.x, row.buttonTarget.y));
    });

    categories.side_panel = addSprite(this, "Side-Penal.png", "side_panel", at(1500, 520), scale_x, 0.9f * scale_y);
    categories.next_button =
        addSprite(this, "dress_up_next_button.png", "panel_next_button", at(1500, 150), scale_x, scale_y);
    categories.back_button =
        addSprite(this, "dress_up_back_button.png", "panel_back_button", at(1500, 905), scale_x, scale_y);

    for (int c = 0; c < count; ++c) {
        const WearCategoryRow& row = rows_[c];
        for (int n = 1; n <= kItemsPerCategory; ++n) {
            const std::string name = scene_nodes::indexedName(std::string(row.name) + "_icons", n);
            categories[c].icons[n] = addSprite(this, row.iconPicture(n), name, at(kOffPanelX, row.parkingY[n - 1]),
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

    for (int c = 0; c < count; ++c) {
        const std::string name = rows_[c].name;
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

    // A button (the finish, a page arrow, a category) shares no tap: the one drawn on top takes
    // it alone, so a page arrow over an item never also chooses it.
    TapTargets tap(touchPoint(touch));
    if (touched(finish_button, p)) tap.button(finish_button, [this] { finish(); });
    if (touched(categories.next_button, p)) tap.button(categories.next_button, [this] { categories.turnPage(true); });
    if (touched(categories.back_button, p)) tap.button(categories.back_button, [this] { categories.turnPage(false); });
    categories.forEachTouchedButton(p,
                                    [&](int c) { tap.button(categories[c].button, [this, c] { openCategory(c); }); });
    categories.forEachTouchedIcon(
        p, [&](int c, int n) { tap.target(categories.icon(c, n), [this, c, n] { chooseItem(c, n); }); });
    tap.run();
    return true;
}

void Dressup_playarea::openCategory(int c) {
    closeTouchGate(kGateAfterOpening);
    pf::AudioPlayer::get().playEffect("tap_sound.mp3");
    const float half = rows_[c].buttonPulseHalf;
    if (pf::Sprite* button = categories[c].button)
        button->runAction(pf::sequence(pf::scaleTo(half, 0.9f), pf::scaleTo(half, 1.0f)));
    categories.open(c);
    categories.sendAway(c, kOffPanelX, kOthersLeaveY);
}

void Dressup_playarea::chooseItem(int c, int n) {
    if (pf::Sprite* wornSprite = worn(c)) {
        particle_x = static_cast<int>(wornSprite->getPositionX());
        particle_y = static_cast<int>(wornSprite->getPositionY());
    }
    categories.choose(c, n, rows_[c].itemPulse, rows_[c].worn->name);
    finel_particle(0.1f);
}

void Dressup_playarea::finel_particle(float) {
    closeTouchGate(kGateAfterChoice);
    reaction_particle = playRewardReaction(
        this, pf::Vec2(static_cast<float>(particle_x), static_cast<float>(particle_y)), scale_x, scale_y, kReactionZ);
    if (reaction_particle) reaction_particle->setName("reaction_particle");
}

void Dressup_playarea::finish() {
    // The photo wears the look the screen shows: what was chosen in this visit, and the opening
    // item of every category left as it was (a count from an earlier visit would dress her in
    // something this visit never showed). Only the choices are logged.
    forEachInOrder(kShippedHandOffOrder, categories.size(), [this](int c) {
        const WearCategoryRow& row = rows_[c];
        if (!row.passCount) return;
        const bool chosen = categories[c].chosen == 1;
        row.passCount() = chosen ? categories[c].count : row.worn->opening;
        if (chosen) pf::log(row.handOffLog, row.passCount());
    });
    pf::AudioPlayer::get().playEffect("well_done.mp3");
    goToScene("photo_view_playarea");
}

void Dressup_playarea::VideoADS_clicked(pf::Ref*) { showVideoAd(); }

void Dressup_playarea::backAction() { goToScene("level_screen"); }
