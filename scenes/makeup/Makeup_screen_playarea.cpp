/*
 * Plays the makeup scene from tables: init turns the fixed sprites and one row per category into
 * nodes and ties them to the categories object. A tap first collects the targets it touches, then
 * TapTargets decides which of them act. A tool arrow repositions the tool buttons, a tool button
 * opens its category's icons on the side panel, and an icon changes the portrait, stores its
 * number if the row has a count, and shows the next arrow. The rows, the categories object and the
 * tool-page table share one category numbering, so they must be kept in step.
 */
#include "scenes/makeup/Makeup_screen_playarea.h"

#include <cstdio>
#include <string>

#include "content/placed_pictures.h"
#include "scenes/common/globals.h"
#include "bridge/AdmobHelper.h"
#include "scenes/common/item_choice.h"
#include "scenes/common/settings_panel.h"
#include "scenes/common/scene_nodes.h"
#include "scenes/common/side_panel.h"
#include "scenes/common/tap_targets.h"
#include "scenes/makeup/makeup_categories.h"
#include "scenes/scene_registry.h"

namespace {

using scene_nodes::touched;

using Scene = Makeup_screen_playarea;

constexpr float kGateAfterOpening = 0.7f;
// Has to stay longer than an icon's pulse, because putting the icons away relies on no pulse still
// running. Raising kPulseStep may mean raising this as well.
constexpr float kGateAfterChoice = 0.7f;
constexpr float kPulseStep = 0.2f;
// The other layers of the portrait have z 0, so this draws the earring over the hair even though
// the hair is added after it.
constexpr int kWornEarringZ = 10;
constexpr int kSettingsPanelZ = 5;
constexpr int kReactionZ = 5;
constexpr int kVideoMenuZ = 100;
constexpr float kTallScreenSquash = 0.85f;
constexpr float kTallScreenTouchFrom = 512.f;
constexpr float kTallScreenTouchOffset = 44.f;
const pf::Vec2 kReactionAt{358.f, 560.f};
const pf::Vec2 kIconsOutOfScreen{1500.f, 512.f};  // screen units, not scaled
const pf::Vec2 kVideoMenuAt{60.43f, 850.25f};
// On the left below the video-ad button: clear of the settings buttons (which fan out to the
// right along the top), the side panel and its page buttons on the right and the tool panel below.
const NextArrow::Values kNextArrow{{70.f, 690.f}, kVideoMenuZ, "Dressup_playarea"};

// A node the tables place: one of the scene's own sprites, a part of the side panel, or a
// category's tool button. An empty reference (all zero) names no node.
struct NodeRef {
    // A reference made by own, panelPart or tool sets just one of these three members, and node()
    // tests them in this order.
    pf::Sprite* Scene::*field;
    pf::Sprite* CategoryPanel::*panelPart;
    // The shift by one leaves 0 free to mean none while the first category can still be named.
    int toolOf;  // 1 + the category whose tool button it is; 0 for none

    // Placement lists depend on this: the entries an initializer leaves out are zero-filled, so
    // the first of them reads as empty and ends the list.
    constexpr bool empty() const { return !field && !panelPart && toolOf == 0; }
};
constexpr NodeRef own(pf::Sprite* Scene::*field) { return {field, nullptr, 0}; }
constexpr NodeRef panelPart(pf::Sprite* CategoryPanel::*part) { return {nullptr, part, 0}; }
constexpr NodeRef tool(MakeupCategory c) { return {nullptr, nullptr, c + 1}; }

// Returns the pointer variable itself, not just the sprite, so init can store a new sprite through
// it and the page turn can read it back. The reference must not be empty: with toolOf 0 the last
// line would ask for category -1.
pf::Sprite*& node(Scene& scene, const NodeRef& ref) {
    if (ref.field) return scene.*ref.field;
    if (ref.panelPart) return scene.categories.*ref.panelPart;
    return scene.categories[ref.toolOf - 1].button;
}

// Everything the build makes before the item icons, in drawing order (later rows on top): the
// scene's own sprites, the side panel's parts, and the places of the shipped categories' tool
// buttons (the buttons and worn layers of other categories are drawn after all of these).
struct FixedSprite {
    // One row of the build table. For a tool button only the reference and the y factor count,
    // since the name, picture, position and z are replaced by those of the category's row.
    NodeRef field;
    const char* name;
    const char* picture;
    float x, y;
    float scaleYFactor;  // on scale_y
    int z;
    // At 0 the picture is used as a plain file name; any other value is put into it as the item
    // number.
    int item = 0;  // a category's worn picture: `picture` is its pattern, item the one she opens with
};
// A category's tool button: its values come from the category's row.
constexpr FixedSprite toolButton(MakeupCategory c) { return {tool(c), nullptr, nullptr, 0, 0, 1, 0}; }

// A layer of the portrait, named and placed by the table of placed pictures.
constexpr FixedSprite layer(pf::Sprite* Scene::*field, const char* name, const placed::PlacedPicture& at, int z = 0) {
    // The opening number of the placed picture becomes the row's item, so a layer with an opening
    // item gets its file name from the pattern and one with 0 uses the name as it is.
    return {own(field), name, at.name, float(at.x), float(at.y), 1, z, at.opening};
}

// Siblings with equal z are drawn in the order they are added, so moving a row changes what covers
// what. The side panel comes after the tool buttons and the item icons are added later still,
// which puts the icons on top of the panel. The panel and its buttons start at x 1500, to the
// right of the 768-unit-wide scene, and slide in when a category opens.
constexpr FixedSprite kFixedSprites[] = {
    {own(&Scene::background), "background", "makeup_I-Pad-Size.png", 384, 512, 1, 0},
    layer(&Scene::eye_white, "eye_white", placed::makeup::kEyeWhites),
    layer(&Scene::eye_ball, "eye_ball", placed::makeup::kEyeBalls),
    layer(&Scene::character, "character", placed::makeup::kCharacter),
    layer(&Scene::worn_eyeshadow, "worn_eyeshadow", placed::makeup::kEyeShadows),
    layer(&Scene::worn_eyelash, "worn_eyelash", placed::makeup::kEyelashes),
    layer(&Scene::worn_necklace, "worn_necklace", placed::makeup::kNecklaces),
    layer(&Scene::worn_earring, "worn_earring", placed::makeup::kEarrings, kWornEarringZ),
    layer(&Scene::worn_hair, "worn_hair", placed::makeup::kHair),
    layer(&Scene::worn_bindi, "worn_bindi", placed::makeup::kBindis),
    layer(&Scene::worn_nose_ring, "worn_nose_ring", placed::makeup::kNoseRings),
    layer(&Scene::worn_lips, "worn_lips", placed::makeup::kLips),
    layer(&Scene::worn_blusher, "worn_blusher", placed::makeup::kBlushers),
    {own(&Scene::tool_panel_lower), "tool_panel_lower", placed::makeup::kToolShelf.name,
     float(placed::makeup::kToolShelf.lower_x), float(placed::makeup::kToolShelf.lower_y), 1, 0},
    {own(&Scene::tool_panel_upper), "tool_panel_upper", placed::makeup::kToolShelf.name,
     float(placed::makeup::kToolShelf.upper_x), float(placed::makeup::kToolShelf.upper_y), 1, 0},
    {own(&Scene::tool_next_button), "tool_next_button", "down_panal_next_button.png", 735.42f, 310.33f, 1, 0},
    {own(&Scene::tool_back_button), "tool_back_button", "down_panal_back_button.png", -30, 310.33f, 1, 0},
    toolButton(kMakeupLens),
    toolButton(kMakeupEyelash),
    toolButton(kMakeupEyeshadow),
    toolButton(kMakeupHair),
    toolButton(kMakeupLips),
    toolButton(kMakeupBlusher),
    toolButton(kMakeupEarring),
    toolButton(kMakeupNecklace),
    toolButton(kMakeupBindi),
    toolButton(kMakeupNoseRing),
    {panelPart(&CategoryPanel::side_panel), "side_panel", "Side-Penal.png", 1500, 520, 0.8f, 0},
    {panelPart(&CategoryPanel::next_button), "panel_next_button", "dress_up_next_button.png", 1500, 140, 1, 0},
    {panelPart(&CategoryPanel::back_button), "panel_back_button", "dress_up_back_button.png", 1500, 905, 1, 0},
};

// The side panel: its page slots at x 715, what the page buttons do, and where opening a category
// puts the panel and its buttons (the next button's y is the category's own).
constexpr SidePanelLayout kSidePanel = {
    715.f,
    {{1500, 170}, {716, 1000}, "click.mp3"},     // next: it leaves, the back button comes in
    {{1500, 970}, {726.44f, 370}, "click.mp3"},  // back: it leaves, the next button comes in
    {700, 680},
    725.44f,
    {1500, 970},
};

// One row per category, in the order the handler tests them (see makeup_categories.h).
std::vector<MakeupCategoryRow> shippedCategories() {
    // The order has to match MakeupCategory, because its values index this table. After the
    // openSound come the side-panel moves, the tool button and then toolPage: 0 means kToolPages
    // moves the button, so toolAt stays empty. Lens, eyelash and eyeshadow start with their
    // buttons in view, at x 150, 370 and 650; the others start at 1500 or beyond. A null last
    // field, as for hair, means a choice changes the portrait but stores no number. The lens row
    // has no layer of its own: it changes the eye_ball sprite, using the lens pattern.
    return {
        {"lens",
         "Lence %d_Penal.png",
         1.0f,
         &Scene::eye_ball,
         {},
         placed::makeup::kLenses.name,
         0.8f,
         1.0f,
         "tap_sound.mp3",
         {370,
          {925, 810, 695, 580, 465},
          {{925, 810, 695, 580, 465}, 1500, {810, 710, 610, 510, 410}},
          {{925, 810, 695, 580, 465}, 7150, {925, 810, 695, 580, 580}}},
         {"lens_tool", "Lence-Tool-Penal.png", 150, 190},
         0,
         {},
         &stateCount<&GameState::pass_lens_count>},
        {"hair",
         "Hair %d_Penal.png",
         0.6f,
         &Scene::worn_hair,
         {},
         placed::makeup::kHair.name,
         0.5f,
         0.6f,
         "tap_sound.mp3",
         {375,
          {925, 810, 695, 580, 465},
          {{915, 800, 685, 570, 455}, 1500, {780, 680, 580, 480, 380}},
          {{925, 810, 695, 580, 465}, 1500, {800, 650, 524, 390, 265}}},
         {"hair_tool", "Comb-Tool-penal.png", 1650, 200},
         0,
         {},
         nullptr},
        {"eyelash",
         "Eye Lash %d_Penal.png",
         0.8f,
         &Scene::worn_eyelash,
         {},
         placed::makeup::kEyelashes.name,
         0.5f,
         0.8f,
         "tap_sound.mp3",
         {375,
          {915, 810, 695, 580, 465},
          {{920, 810, 695, 580, 465}, 1500, {770, 605, 455, 295, 380}},
          {{915, 810, 695, 580, 465}, 1500, {705, 590, 483, 381, 240}}},
         {"eyelash_tool", "Eye-Lash-Tool-Penal.png", 370, 230},
         0,
         {},
         &stateCount<&GameState::pass_eyelash_count>},
        {"eyeshadow",
         "Eye Shadow %d_Penal.png",
         0.7f,
         &Scene::worn_eyeshadow,
         {},
         placed::makeup::kEyeShadows.name,
         0.5f,
         0.7f,
         "tap_sound.mp3",
         {375,
          {925, 810, 695, 580, 465},
          {{925, 810, 695, 580, 465}, 1500, {800, 650, 524, 414, 265}},
          {{925, 810, 695, 580, 465}, 1500, {800, 650, 524, 390, 265}}},
         {"eyeshadow_tool", "Eye-Shadow-Tool.png", 650, 200},
         0,
         {},
         &stateCount<&GameState::pass_eyeshadow_count>},
        {"lips",
         "Lip %d_Penal.png",
         1.0f,
         &Scene::worn_lips,
         {},
         placed::makeup::kLips.name,
         0.5f,
         1.0f,
         "tap_sound.mp3",
         {375,
          {925, 810, 695, 580, 465},
          {{925, 810, 695, 580, 465}, 1500, {780, 680, 580, 480, 380}},
          {{925, 810, 695, 580, 465}, 1500, {780, 780, 680, 580, 465}}},
         {"lips_tool", "Lipstick-Penal.png", 1500, 150},
         0,
         {},
         &stateCount<&GameState::pass_lips_count>},
        {"blusher",
         "Blusher %d_Penal.png",
         1.0f,
         &Scene::worn_blusher,
         {},
         placed::makeup::kBlushers.name,
         0.5f,
         1.0f,
         "tap_sound.mp3",
         {375,
          {925, 810, 695, 580, 465},
          {{925, 810, 695, 580, 465}, 1500, {790, 650, 518, 376, 248}},
          {{925, 810, 695, 580, 465}, 1500, {730, 620, 500, 370, 260}}},
         {"blusher_tool", "Blusher-Tool-Penal.png", 1500, 150},
         0,
         {},
         &stateCount<&GameState::pass_blusher_count>},
        {"earring",
         "Earing %d_Penal.png",
         1.0f,
         &Scene::worn_earring,
         {},
         placed::makeup::kEarrings.name,
         0.5f,
         0.7f,
         "click.mp3",
         {375,
          {925, 810, 695, 580, 465},
          {{925, 810, 695, 580, 465}, 1500, {790, 650, 518, 376, 248}},
          {{925, 810, 695, 580, 465}, 1500, {730, 620, 500, 370, 260}}},
         {"earring_tool", "Earing-Tool-Penal.png", 1500, 150},
         0,
         {},
         nullptr},
        {"necklace",
         "neckless_panel_%d.png",
         0.5f,
         &Scene::worn_necklace,
         {},
         placed::makeup::kNecklaces.name,
         0.3f,
         0.5f,
         "tap_sound.mp3",
         {375,
          {925, 810, 695, 580, 465},
          {{915, 810, 695, 580, 450}, 1500, {790, 650, 518, 376, 248}},
          {{920, 810, 695, 580, 465}, 1500, {730, 620, 500, 370, 260}}},
         {"necklace_tool", "Neckless-Tool-Penal.png", 1500, 150},
         0,
         {},
         nullptr},
        {"bindi",
         "Makeup_Bindi %d_Penal.png",
         1.0f,
         &Scene::worn_bindi,
         {},
         placed::makeup::kBindis.name,
         0.3f,
         0.5f,
         "tap_sound.mp3",
         {375,
          {925, 810, 695, 580, 465},
          {{915, 810, 695, 580, 450}, 1500, {790, 650, 518, 376, 248}},
          {{915, 810, 695, 580, 450}, 1500, {790, 650, 518, 376, 248}}},
         {"bindi_tool", "Bindi-Tool-Penal.png", 1500, 150},
         0,
         {},
         &stateCount<&GameState::pass_bindi_count>},
        {"nose_ring",
         "Makeup_Nose Ring %d_Penal.png",
         1.0f,
         &Scene::worn_nose_ring,
         {},
         placed::makeup::kNoseRings.name,
         0.3f,
         0.5f,
         "tap_sound.mp3",
         {375,
          {925, 810, 695, 580, 465},
          {{915, 810, 695, 580, 450}, 1500, {790, 650, 518, 376, 248}},
          {{915, 810, 695, 580, 450}, 1500, {790, 650, 518, 376, 248}}},
         {"nose_ring_tool", "Nose-Ring-Tool-Penal.png", 1500, 150},
         0,
         {},
         &stateCount<&GameState::pass_nose_ring_count>},
    };
}

// Where the paging buttons put the tool-panel nodes (at once) for the new tool page. A page
// without a row places nothing.
struct Placement {
    // Positions are in design units and are applied at once, without a slide.
    NodeRef node;
    float x, y;
};
// A row is found by direction and arrival page together, because the buttons that must leave
// depend on where the turn came from. Page 2 reached by next sends the lens group away; reached by
// back, it sends the earring and necklace away.
struct ToolPageRow {
    bool byNext;
    int page;
    // A row that fills all seven entries has no empty one at its end, and the loop then stops at
    // the array's bound. An eighth placement needs a larger array.
    Placement placements[7];  // ends at the first empty row
};

// Turning next from page 1 brings the back arrow to x 30, sends lens, eyelash and eyeshadow to
// negative x, and puts hair, lips and blusher at 150, 380 and 650. Page 4 sends the next arrow out
// to x 7350.42, and turning back to page 3 returns it to 735.42. Each row lists only the nodes
// that change, so a new row must also move out whatever the page before it left standing.
constexpr ToolPageRow kToolPages[] = {
    {true,
     2,
     {{own(&Scene::tool_back_button), 30, 310.33f},
      {tool(kMakeupLens), -1500, 200},
      {tool(kMakeupEyelash), -370, 230},
      {tool(kMakeupEyeshadow), -650, 200},
      {tool(kMakeupHair), 150, 200},
      {tool(kMakeupLips), 380, 230},
      {tool(kMakeupBlusher), 650, 200}}},
    {true,
     3,
     {{tool(kMakeupHair), -1500, 200},
      {tool(kMakeupLips), -3800, 230},
      {tool(kMakeupBlusher), -6500, 200},
      {tool(kMakeupEarring), 150, 200},
      {tool(kMakeupNecklace), 620, 200}}},
    {true,
     4,
     {{own(&Scene::tool_next_button), 7350.42f, 310.33f},
      {tool(kMakeupEarring), -150, 200},
      {tool(kMakeupNecklace), -620, 200},
      {tool(kMakeupBindi), 150, 200},
      {tool(kMakeupNoseRing), 620, 200}}},
    {false,
     3,
     {{own(&Scene::tool_next_button), 735.42f, 310.33f},
      {tool(kMakeupBindi), 1500, 200},
      {tool(kMakeupNoseRing), 6200, 200},
      {tool(kMakeupEarring), 150, 200},
      {tool(kMakeupNecklace), 620, 200}}},
    {false,
     2,
     {{own(&Scene::tool_next_button), 735.42f, 310.33f},
      {tool(kMakeupEarring), 1500, 200},
      {tool(kMakeupNecklace), 6500, 200},
      {tool(kMakeupHair), 150, 200},
      {tool(kMakeupLips), 370, 230},
      {tool(kMakeupBlusher), 650, 200}}},
    {false,
     1,
     {{own(&Scene::tool_back_button), -30, 320.33f},
      {tool(kMakeupHair), 1500, 200},
      {tool(kMakeupLips), 3700, 230},
      {tool(kMakeupBlusher), 6500, 200},
      {tool(kMakeupLens), 150, 190},
      {tool(kMakeupEyelash), 370, 230},
      {tool(kMakeupEyeshadow), 650, 200}}},
};

}  // namespace

// Built on the first call and kept until the program ends, so the names and row references it
// gives out stay valid.
const std::vector<MakeupCategoryRow>& makeupCategories() {
    static const std::vector<MakeupCategoryRow> kRows = shippedCategories();
    return kRows;
}

Makeup_screen_playarea::Makeup_screen_playarea() : Makeup_screen_playarea(makeupCategories()) {}

// Members are initialized in the order the class declares them, so categories has to be declared
// before rows_: its size must be read before the rows are moved away.
Makeup_screen_playarea::Makeup_screen_playarea(std::vector<MakeupCategoryRow> rows)
    : categories(static_cast<int>(rows.size())), rows_(std::move(rows)) {}

Makeup_screen_playarea::~Makeup_screen_playarea() = default;

pf::Scene* Makeup_screen_playarea::createScene(std::vector<MakeupCategoryRow> rows) {
    return createSceneOf<Makeup_screen_playarea>(std::move(rows));
}

// Reads the shipped table, not rows_, so the names of a scene created with other rows do not show
// up here.
const char* Makeup_screen_playarea::categoryName(MakeupCategory c) { return makeupCategories()[c].name; }

// Builds one sprite from a row, scaling its position and size from design units. A row without a
// picture gives null, which is how a category can do without a button or worn layer, and a picture
// that cannot be created gives null too. The y factor squeezes the height only: the side panel
// passes 0.8.
pf::Sprite* Makeup_screen_playarea::addSprite(const MakeupSprite& row, float scaleYFactor) {
    if (!row.picture) return nullptr;
    pf::Sprite* sprite = pf::Sprite::create(row.picture);
    if (!sprite) return nullptr;
    sprite->setName(row.name);
    sprite->setPosition(row.x * scale_x, row.y * scale_y);
    sprite->setScale(scale_x, scaleYFactor * scale_y);
    addChild(sprite, row.z);
    return sprite;
}

// Builds in drawing order: the fixed sprites, the buttons and worn layers of additional
// categories, the icons, then the settings panel, the video button and the next arrow. The
// portrait layers must exist before the categories take their worn pointers from them.
bool Makeup_screen_playarea::init() {
    if (!initFrame()) return false;
    // Matches the starting places in the tables, where the lens, eyelash and eyeshadow buttons are
    // in view. The first turn by next then looks for page 2.
    tool_page = 1;
    const int count = categories.size();

    // Remembers which categories got their button from the fixed table, so the loop after it
    // creates only the remaining ones.
    std::vector<bool> buttonMade(count, false);
    for (const FixedSprite& row : kFixedSprites) {
        MakeupSprite values{row.name, row.picture, row.x, row.y, row.z};
        // Declared outside the if because values.picture points into this string, which has to
        // live until addSprite has used it.
        std::string opening;
        if (row.item) {
            opening = scene_nodes::itemPicture(row.picture, row.item);
            values.picture = opening.c_str();
        }
        if (row.field.toolOf) {
            // A scene may be given fewer rows than there are shipped categories. With four rows,
            // the places for categories 5 to 10 are skipped here.
            if (row.field.toolOf > count) continue;
            // Replaces the whole placeholder, z included, so the button takes its values from the
            // scene's own rows and only its place in the drawing order from the fixed table.
            values = rows_[row.field.toolOf - 1].button;
            buttonMade[row.field.toolOf - 1] = true;
        }
        node(*this, row.field) = addSprite(values, row.scaleYFactor);
    }
    for (int c = 0; c < count; ++c) {
        const MakeupCategoryRow& row = rows_[c];
        if (!buttonMade[c]) categories[c].button = addSprite(row.button, 1);
        // A row either names one of the scene's layers, already created above, or describes a worn
        // sprite of its own, which is added here.
        categories[c].worn = row.worn ? this->*row.worn : addSprite(row.ownWorn, 1);
    }

    categories.setLayout(kSidePanel, scale_x, scale_y);
    for (int c = 0; c < count; ++c) {
        const MakeupCategoryRow& row = rows_[c];
        categories[c].moves = &row.moves;
        pf::Sprite** icons = categories[c].icons;
        // The counter is a member that the scene exposes, not a local variable, and each of the
        // two loops leaves it at 11.
        for (item_index = 1; item_index <= kItemsPerCategory; ++item_index) {
            pf::Sprite* sprite = pf::Sprite::create(scene_nodes::itemPicture(row.iconPattern, item_index));
            // Stored even when null, so the slot is defined and the second loop can test it.
            icons[item_index] = sprite;
            if (!sprite) continue;
            sprite->setName(scene_nodes::indexedName(std::string(row.name) + "_icons", item_index));
            sprite->setPosition(2000 * scale_x, 2000 * scale_y);
            sprite->setScale(row.iconScale * scale_x, row.iconScale * scale_y);
            addChild(sprite, 0);
        }
        // Only x changes here: the icons wait at x 1500 and keep y 2000, outside the screen in
        // both directions, until their category opens.
        for (item_index = 1; item_index <= kItemsPerCategory; ++item_index)
            if (icons[item_index]) icons[item_index]->setPositionX(1500 * scale_x);
    }

    addSettingsPanel<class Setting_Playarea>(this, kSettingsPanelZ);

    squashForTallScreen(kTallScreenSquash, background);
    registerTouchListener();

    addVideoAdButton(
        kVideoMenuAt, kVideoMenuZ, [this](pf::Ref* sender) { VideoADS_clicked(sender); }, video_ad_button,
        video_ad_menu);
    next_arrow.build(this, kNextArrow, scale_x, scale_y);

    expose("item_index", &item_index);
    // The exposed name is the row's name plus a suffix, as in "lens_panel_open", so two rows of a
    // table should not share a name.
    for (int c = 0; c < count; ++c) expose((std::string(rows_[c].name) + "_panel_open").c_str(), &categories[c].open);
    expose("panel_page", &categories.panel_page);
    expose("tool_page", &tool_page);
    return true;
}

bool Makeup_screen_playarea::onTouchBegan(pf::Touch* touch, pf::Event*) {
    // The tools, page buttons and icons are tested with this adjusted point. The next arrow gets
    // the plain touch point instead, as does TapTargets for judging what is drawn under the
    // finger.
    const pf::Vec2 p = tallScreenTouchPoint(touch, kTallScreenTouchOffset, kTallScreenTouchFrom);

    // A page arrow or a category button shares no tap: the one drawn on top takes it alone.
    TapTargets tap(touchPoint(touch));
    next_arrow.offer(tap, touchPoint(touch));
    // The two tool arrows exclude each other here, with the next arrow tested first, so one tap
    // can never offer both directions.
    if (touched(tool_next_button, p))
        tap.button(tool_next_button, [this] { turnToolPage(true); });
    else if (touched(tool_back_button, p))
        tap.button(tool_back_button, [this] { turnToolPage(false); });

    if (touched(categories.next_button, p)) tap.button(categories.next_button, [this] { categories.turnPage(true); });
    if (touched(categories.back_button, p)) tap.button(categories.back_button, [this] { categories.turnPage(false); });

    // The callbacks copy c, and n for icons, because they run later in tap.run(), when the loops
    // that supplied the numbers are over.
    categories.forEachTouchedButton(
        p, [&](int c) { tap.button(categories[c].button, [this, c] { openCategory(MakeupCategory(c)); }); });
    categories.forEachTouchedIcon(p, [&](int c, int n) {
        // These are plain targets, not buttons: they act only when no button was touched, and then
        // two overlapping icons are both chosen, in the order they were found.
        tap.target(categories.icon(c, n), [this, c, n] {
            item_index = n;
            chooseItem(MakeupCategory(c), n);
        });
    });
    // Nothing has moved up to this point. Acting only after all the hit tests keeps a page turn
    // from sliding a different button under the same tap.
    tap.run();
    item_index = 11;  // where the run of the hit tests leaves it
    return true;
}

// Steps the tool page and places the buttons for it. The shipped buttons go where the matching
// kToolPages row says, and categories with a toolPage of their own are handled by the second loop.
// The counter has no limit here; on page 4 it is the next arrow's place far off the screen that
// keeps it from being pressed again.
void Makeup_screen_playarea::turnToolPage(bool next) {
    pf::AudioPlayer::get().playEffect("click.mp3");
    tool_page += next ? 1 : -1;
    for (const ToolPageRow& row : kToolPages) {
        if (row.byNext != next || row.page != tool_page) continue;
        for (const Placement& place : row.placements) {
            if (place.node.empty()) break;
            // Passes over a shipped category that this scene's table does not have. The scene's
            // own sprites have toolOf 0 and always get through.
            if (place.node.toolOf > categories.size()) continue;
            if (pf::Sprite* sprite = node(*this, place.node)) sprite->setPosition(place.x * scale_x, place.y * scale_y);
        }
    }
    // This runs only on a page turn, so the row's button must start where it belongs on page 1: at
    // toolAt if toolPage is 1, off the screen otherwise.
    for (int c = 0; c < categories.size(); ++c) {
        const MakeupCategoryRow& row = rows_[c];
        if (row.toolPage == 0 || !categories[c].button) continue;
        // With toolPage 2 and toolAt.x 400, the button stands at 400 while tool_page is 2 and at
        // 1500 on any other page. Only x depends on the page.
        const float x = row.toolPage == tool_page ? row.toolAt.x : 1500;
        categories[c].button->setPosition(x * scale_x, row.toolAt.y * scale_y);
    }
}

// Closes the touch gate before anything moves, then clears the panel and lets the chosen category
// slide in.
void Makeup_screen_playarea::openCategory(MakeupCategory c) {
    closeTouchGate(kGateAfterOpening);
    pf::AudioPlayer::get().playEffect(rows_[c].openSound);
    // Every icon is put away at once first, so the opened category's slides are not stopped.
    sidePanelItems_outOfScreen();
    categories.open(c);
}

void Makeup_screen_playarea::sidePanelItems_outOfScreen() {
    // An icon still sliding from a panel turn is stopped first: otherwise its slide would carry
    // it back onto the panel, over the icons of the category being opened. (No pulse can be
    // running here: a choice keeps the touch gate closed for longer than its pulse lasts.)
    categories.park(kIconsOutOfScreen);
}

// Shows the item on the portrait, stores its number, then plays the reaction and reveals the next
// arrow. n is the item number, 1 to 10, and the same number fills the worn pattern.
void Makeup_screen_playarea::chooseItem(MakeupCategory c, int n) {
    const MakeupCategoryRow& row = rows_[c];
    categories.choose(c, n, {kPulseStep, row.pulseFirst, row.pulseSecond}, row.wornPattern);
    // The count function returns a reference, so this writes straight into the shared state as
    // soon as an item is tapped. The dress-up, in contrast, writes its counts only when its finish
    // button is pressed.
    if (row.passCount) row.passCount() = n;
    // The argument is not used; the reaction starts at once, and the call also closes the touch
    // gate.
    finel_particle(0.1f);
    next_arrow.show();
}

void Makeup_screen_playarea::finel_particle(float) {
    closeTouchGate(kGateAfterChoice);
    // Only the newest reaction goes by the field's name in the dump.
    if (reaction_particle) reaction_particle->setName("");
    // The reaction shows at one fixed place on the portrait, whichever category was chosen. The
    // result can be null, so it is tested before it is named.
    reaction_particle = playRewardReaction(this, kReactionAt, scale_x, scale_y, kReactionZ);
    if (reaction_particle) reaction_particle->setName("reaction_particle");
}

void Makeup_screen_playarea::VideoADS_clicked(pf::Ref*) { showVideoAd(); }

void Makeup_screen_playarea::backAction() { goToScene("level_screen"); }
