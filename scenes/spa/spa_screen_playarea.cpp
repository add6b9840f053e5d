#include "scenes/spa/spa_screen_playarea.h"

#include <array>
#include <string>

#include "content/placed_pictures.h"
#include "scenes/common/globals.h"
#include "bridge/AdmobHelper.h"
#include "scenes/common/settings_panel.h"
#include "scenes/common/scene_nodes.h"
#include "scenes/scene_registry.h"
#include "scenes/spa/spa_tools.h"

namespace {

using S = spa_screen_playarea;
using pf::Vec2;

constexpr float kTallScreenSquash = 0.85f;
constexpr int kSettingsPanelZ = 5;
constexpr int kToolPanelZ = 100;
constexpr int kVideoMenuZ = 100;
constexpr float kPageButtonGateNext = 0.8f;
constexpr float kPageButtonGateBack = 1.0f;
constexpr float kCucumberHandOverGate = 0.8f;
constexpr const char* kNotDueSound = "tap_sound.mp3";
constexpr float kShakeStep = 0.06f;  // a shake: right, left, back, in four of these
constexpr float kShakeDegrees = 12.f;
constexpr float kPageWidth = 768.f;
const Vec2 kToolPanelAt{0, 10};
const Vec2 kVideoMenuAt{700.43f, 948.25f};
// On the right at the girl's shoulder: clear of the settings buttons (which fan out to the right
// along the top), the video-ad button above it, the page buttons and the tool panel below.
const NextArrow::Values kNextArrow{{680.f, 520.f}, kVideoMenuZ, "Makeup_screen_playarea"};
const Vec2 kOffPanel{2000, 2000};               // raw, not scaled
const Vec2 kCompletionAt{0.5f, 450.f / 768.f};  // fractions of the window

}  // namespace

// What a family does. The drag step moves the held tool and works on the face; the work-done
// test tells a completing drag or release; the other values are the family's own parts of the
// pick-up, finish and release steps that every tool runs, its sounds and where its nodes are
// parked.
struct SpaFamilySteps {
    void (S::*drag)(const SpaTool&, Vec2);
    bool (S::*workDone)(const SpaTool&) const;
    // Sounds: the loop while dragged (stopping all effects first or not), at the finish steps
    // (stopping all effects first or not) and at a release that completes the tool (stopping all
    // effects again first or not).
    const char* loopSound;
    bool loopStopsFirst;
    const char* finishSound;
    bool finishStopsFirst;
    const char* releaseSound;
    bool releaseStopsAgain;
    // Parked places of the held tool, its marker and its particles (design values; `parkRaw`:
    // the raw point, not scaled).
    Vec2 parkHeld, parkMarker, parkParticle;
    bool parkRaw;
    // Pick-up: it stops the icon's hint pulse and resets tool_sound_state, it places the marker
    // and the particles at their pick-up offsets, and a timer ends the tool's step this long
    // after (0: none).
    bool pickUpResets;
    bool pickUpPlacesMarker;
    bool pickUpPlacesParticle;
    float runsFor;
    // Finish: a log line first (null: none), the marker parked too, the held tool's actions
    // stopped, the sequence moved on by the finish itself, the next tool's icon hinted, the page
    // slid on where the tool ends its page, a gate before the completion burst (0: none), the
    // burst, the gate of touch_delay after it (with restart or without), and a last gate (0:
    // none).
    const char* finishLog;
    bool finishParksMarker;
    bool finishStopsHeld;
    bool finishAdvances;
    bool hintsNext;
    bool slidesAtPageEnd;
    float finishGateBeforeBurst;
    bool finishBurst;
    bool finishGatesTouchDelay;
    bool finishGateRestart;
    float finishGateLast;
    // Release: the loop sound may start again, all effects stop, the release sound plays at every
    // release (not only a completing one), a completing release of a tool that ends its page
    // closes the gate for this long (0: no gate), the gate of touch_delay closes at every
    // release, and tool_in_use is kept.
    bool releaseResetsSound;
    bool releaseStopsEffects;
    bool releaseSoundAlways;
    float releaseGateAtPageEnd;
    bool releaseGatesAlways;
    bool releaseKeepsToolInUse;
    // The steamer's drop runs stop once the work is done.
    bool stopsSteamRuns;
};

namespace {

constexpr float kTowelGate = 0.8f;
constexpr float kSlideGate = 1.0f;
constexpr float kLotionTime = 5.0f;

// --- what the build routine makes, in drawing order ----------------------------------------

// Which field a face row fills: a sprite or one of a numbered group.
struct Slot {
    pf::Sprite* S::*sprite = nullptr;
    pf::Sprite* (S::*six)[7] = nullptr;
    pf::Sprite* (S::*ten)[11] = nullptr;
};

// The parts of a tool the build makes from its row.
enum ToolPart { kHeldPart, kMarkerPart, kParticlePart, kToolPartCount };

// A row of the build: a node of the face, or the place in the drawing order of one of a tool's
// own nodes (made from the tool's row). Nodes of tools without a place here are drawn after all
// of them.
struct BuiltNode {
    Slot slot;
    SpaNode node;
    int index = 0;                // in a numbered group: the number of this row
    const Vec2* spots = nullptr;  // or: one node per spot, numbered from 1
    int spotCount = 0;
    int tool = 0;  // a tool's node: the tool's number, and which of its nodes
    ToolPart part = kHeldPart;
};

BuiltNode face(pf::Sprite* S::*field, const char* name, const char* picture, float x, float y, unsigned flags = 0) {
    BuiltNode row;
    row.slot.sprite = field;
    row.node = {name, picture, x, y, 1, 0, flags};
    return row;
}
// A layer of the face, named and placed by the table of placed pictures.
BuiltNode layer(pf::Sprite* S::*field, const char* name, const placed::PlacedPicture& at, unsigned flags = 0) {
    return face(field, name, at.name, float(at.x), float(at.y), flags);
}
// Eyebrow hair `index` (1-6), from the table's six.
BuiltNode hair(int index, unsigned flags = 0) {
    const placed::PlacedPicture& at = placed::spa::kBrowHairs[index - 1];
    BuiltNode row;
    row.slot.six = &S::eyebrow_hairs;
    row.node = {"eyebrow_hairs", at.name, float(at.x), float(at.y), 1, 0, flags};
    row.index = index;
    return row;
}
BuiltNode onBlemishSpots(pf::Sprite* (S::*group)[7], const char* name, const char* picture) {
    BuiltNode row;
    row.slot.six = group;
    row.node = {name, picture, 0, 0, 1, 0, 0};
    row.spots = kBlemishSpots;
    row.spotCount = 6;
    return row;
}
BuiltNode onDropSpots() {
    BuiltNode row;
    row.slot.ten = &S::water_drops;
    row.node = {"water_drops", "Water_Drop.png", 0, 0, 0, 0, 0};
    row.spots = kDropSpots;
    row.spotCount = 10;
    return row;
}
BuiltNode toolNode(int number, ToolPart part) {
    BuiltNode row;
    row.tool = number;
    row.part = part;
    return row;
}
BuiltNode held(int number) { return toolNode(number, kHeldPart); }
BuiltNode marker(int number) { return toolNode(number, kMarkerPart); }
BuiltNode particle(int number) { return toolNode(number, kParticlePart); }

const BuiltNode kBuiltNodes[] = {
    face(&S::background, "background", "spa_I Pad Size.png", 384, 512),
    layer(&S::eye_white, "eye_white", placed::spa::kEyeWhites),
    layer(&S::left_eye_ball, "left_eye_ball", placed::spa::kLeftEyeBall),
    layer(&S::right_eye_ball, "right_eye_ball", placed::spa::kRightEyeBall),
    layer(&S::character, "character", placed::spa::kCharacter),
    layer(&S::head_towel, "head_towel", placed::spa::kHeadTowel),
    layer(&S::lips, "lips", placed::spa::kLips),
    face(&S::tool_panel_lower, "tool_panel_lower", "Penal.png", 384, 57),
    face(&S::tool_panel_upper, "tool_panel_upper", "Penal.png", 385, 200.48f),
    layer(&S::dirt_mask, "dirt_mask", placed::spa::kDirt),
    hair(1),
    hair(2),
    hair(3, kTurned),
    hair(4),
    hair(5),
    hair(6),
    onBlemishSpots(&S::pimple_dots, "pimple_dots", "Pimple-Dots'.png"),
    onBlemishSpots(&S::pimples, "pimples", "Pimple.png"),
    layer(&S::dark_circle_left, "dark_circle_left", placed::spa::kLeftDarkCircle),
    layer(&S::dark_circle_right, "dark_circle_right", placed::spa::kRightDarkCircle),
    face(&S::tool_next_button, "tool_next_button", "down_panal_next_button.png", 735000.42f, 380.33f),
    face(&S::tool_back_button, "tool_back_button", "down_panal_back_button.png", -50, 360.33f),
    layer(&S::cream_mask, "cream_mask", placed::spa::kClayMask, kTransparent),
    marker(1),
    held(1),
    onDropSpots(),
    marker(2),
    particle(2),
    held(2),
    held(3),
    marker(14),
    held(14),
    marker(12),
    held(12),
    marker(11),
    held(11),
    marker(13),
    held(13),
    held(16),
    particle(16),
    held(17),
    layer(&S::cucumber_left_on_eye, "cucumber_left_on_eye", placed::spa::kLeftCucumber, kInvisible),
    layer(&S::cucumber_right_on_eye, "cucumber_right_on_eye", placed::spa::kRightCucumber, kInvisible),
    held(7),
    held(8),
    marker(9),
    held(9),
    particle(9),
    held(10),
    layer(&S::cream2_mask, "cream2_mask", placed::spa::kCreamMask, kTransparent),
    marker(4),
    held(4),
    marker(5),
    held(5),
    held(6),
    particle(5),
    particle(15),
    held(15),
};

// Next-page presses that show the player where the treatment goes on.
struct PageHint {
    int page;
    int expected;
    int pulse[2];  // tool numbers, 0: none
    bool fullScreenAd;
};
constexpr PageHint kPageHints[] = {
    {1, 3, {4, 0}, false},
    {2, 6, {7, 8}, true},
    {3, 9, {11, 0}, false},
    {4, 12, {14, 0}, true},
};

bool meets(const pf::Node* a, const pf::Node* b) {
    return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}
bool hit(const pf::Node* node, Vec2 p) { return node && node->getBoundingBox().containsPoint(p); }
void place(pf::Node* node, Vec2 p) {
    if (node) node->setPosition(p);
}
bool scaledTo(const pf::Node* node, float scale) {
    return node && node->getScaleX() == scale && node->getScaleY() == scale;
}
void stopEffects() { pf::AudioPlayer::get().stopAllEffects(); }
void play(const char* effect, bool loop = false) {
    if (effect) pf::AudioPlayer::get().playEffect(effect, loop);
}

}  // namespace

// --- the tools -----------------------------------------------------------------------------

spa_screen_playarea::spa_screen_playarea() : spa_screen_playarea(spaTools()) {}

spa_screen_playarea::spa_screen_playarea(std::vector<SpaTool> tools)
    : tool_sound_state(1), tools_(std::move(tools)), tool_nodes_(tools_.size() + 1) {
    for (size_t i = 0; i < tools_.size(); ++i) tools_[i].number = static_cast<int>(i) + 1;
}

spa_screen_playarea::~spa_screen_playarea() = default;

pf::Scene* spa_screen_playarea::createScene(std::vector<SpaTool> tools) {
    return createSceneOf<spa_screen_playarea>(std::move(tools));
}

int spa_screen_playarea::toolCount() const { return static_cast<int>(tools_.size()); }

const SpaTool& spa_screen_playarea::tool(int number) const { return tools_[number - 1]; }

spa_screen_playarea::ToolNodes& spa_screen_playarea::nodes(const SpaTool& t) { return tool_nodes_[t.number]; }

const spa_screen_playarea::ToolNodes& spa_screen_playarea::nodes(const SpaTool& t) const {
    return tool_nodes_[t.number];
}

pf::Sprite* spa_screen_playarea::icon(int number) const {
    if (number < 1 || number > toolCount()) return nullptr;
    return tool_nodes_[number].icon;
}

pf::Sprite* spa_screen_playarea::heldTool(int number) const {
    if (number < 1 || number > toolCount()) return nullptr;
    return tool_nodes_[number].held;
}

pf::Sprite* spa_screen_playarea::marker(int number) const {
    if (number < 1 || number > toolCount()) return nullptr;
    return tool_nodes_[number].marker;
}

pf::ParticleSystem* spa_screen_playarea::particle(int number) const {
    if (number < 1 || number > toolCount()) return nullptr;
    return tool_nodes_[number].particle;
}

pf::Vec2 spa_screen_playarea::iconHome(int number) const {
    const SpaTool& t = tool(number);
    if (t.icon.afterScreenWidth) return Vec2(kPageWidth * scale_x + t.icon.x, t.icon.y * scale_y);
    return design(t.icon.x, t.icon.y);
}

bool spa_screen_playarea::endsPage(int number) const {
    return number >= 1 && number < toolCount() && tool(number + 1).icon.page != tool(number).icon.page;
}

bool spa_screen_playarea::pageSlideStarted(int number) const {
    return number >= 1 && number <= toolCount() && tool_nodes_[number].page_slide_started;
}

bool spa_screen_playarea::slidesAtFinish(const SpaTool& t) const {
    return steps(t).slidesAtPageEnd && endsPage(t.number);
}

int spa_screen_playarea::hintNext(const SpaTool& t) const {
    return steps(t).hintsNext && t.number < toolCount() ? t.number + 1 : 0;
}

// --- build ---------------------------------------------------------------------------------

void spa_screen_playarea::setUp(pf::Node* node, const SpaNode& row, int index) {
    if (!node) return;
    node->setName(index ? scene_nodes::indexedName(row.name, index) : std::string(row.name));
    if (row.flags & kSparklePoint)
        node->setPosition(win_size.width * row.x / 1024.f, win_size.height * row.y / 768.f);
    else
        node->setPosition(design(row.x, row.y));
    node->setScale(row.factor * scale_x, row.factor * scale_y);
    if (row.flags & kTransparent) node->setOpacity(0);
    if (row.flags & kInvisible) node->setVisible(false);
    if (row.flags & kShowerAnchor) node->setAnchorPoint(Vec2(0.9f, 0.1f));
    if (row.flags & kTurned) node->setRotation(180);
    addChild(node, row.z);
}

void spa_screen_playarea::buildToolPart(int number, int part) {
    if (number < 1 || number > toolCount()) return;
    ToolNodes& made = tool_nodes_[number];
    const unsigned bit = 1u << part;
    if (made.built & bit) return;
    made.built |= bit;
    const SpaTool& t = tool(number);
    switch (part) {
        case kHeldPart:
            if (!t.held.picture) return;
            made.held = pf::Sprite::create(t.held.picture);
            setUp(made.held, t.held, 0);
            return;
        case kMarkerPart:
            if (!t.marker.picture) return;
            made.marker = pf::Sprite::create(t.marker.picture);
            setUp(made.marker, t.marker, 0);
            return;
        default:
            if (!t.particle.picture) return;
            made.particle = pf::ParticleSystem::create(t.particle.picture);
            setUp(made.particle, t.particle, 0);
            return;
    }
}

bool spa_screen_playarea::init() {
    if (!initFrame()) return false;
    touch_delay = 1.0f;
    tool_needto_use = 1;

    for (const BuiltNode& row : kBuiltNodes) {
        if (row.tool) {
            buildToolPart(row.tool, row.part);
            continue;
        }
        const int count = row.spots ? row.spotCount : 1;
        for (int i = 0; i < count; ++i) {
            const int index = row.spots ? i + 1 : row.index;
            SpaNode at = row.node;
            if (row.spots) {
                at.x = row.spots[i].x;
                at.y = row.spots[i].y;
            }
            pf::Sprite* sprite = pf::Sprite::create(at.picture);
            if (row.slot.sprite) this->*row.slot.sprite = sprite;
            if (row.slot.six) (this->*row.slot.six)[index] = sprite;
            if (row.slot.ten) (this->*row.slot.ten)[index] = sprite;
            setUp(sprite, at, index);
        }
    }
    // The tools the drawing order above does not place, on top, in the order of the treatment.
    for (int n = 1; n <= toolCount(); ++n)
        for (int part = 0; part < kToolPartCount; ++part) buildToolPart(n, part);

    TOOL_PANEL(1.0f);
    hintPulse(tool_needto_use);

    ::Setting_Playarea = addSettingsPanel<class Setting_Playarea>(this, kSettingsPanelZ);

    squashForTallScreen(kTallScreenSquash, background);
    registerTouchListener();

    addVideoAdButton(
        kVideoMenuAt, kVideoMenuZ, [this](pf::Ref* sender) { VideoADS_clicked(sender); }, video_ad_button,
        video_ad_menu);
    next_arrow.build(this, kNextArrow, scale_x, scale_y);

    expose("tool_needto_use", &tool_needto_use);
    expose("tool_in_use", &tool_in_use);
    expose("tool_sound_state", &tool_sound_state);
    expose("tool_panel_page", &tool_panel_page);
    for (const SpaTool& t : tools_)
        if (slidesAtFinish(t))
            expose(scene_nodes::indexedName("page_slide_started", t.number).c_str(), &nodes(t).page_slide_started);
    return true;
}

void spa_screen_playarea::TOOL_PANEL(float) {
    tool_panel_layer = pf::LayerColor::create(pf::Color4B(0, 0, 0, 0), 5 * scale_x, win_size.height / 300.f);
    if (!tool_panel_layer) return;
    tool_panel_layer->setName("tool_panel_layer");
    tool_panel_layer->setPosition(kToolPanelAt);
    addChild(tool_panel_layer, kToolPanelZ);

    auto addIcon = [this](const char* name, const char* picture, Vec2 at, float scale) {
        pf::Sprite* sprite = pf::Sprite::create(picture);
        if (!sprite) return sprite;
        sprite->setName(name);
        sprite->setPosition(at);
        sprite->setScale(scale * scale_x, scale * scale_y);
        tool_panel_layer->addChild(sprite, 0);
        return sprite;
    };
    bool plateMade = false;
    for (const SpaTool& t : tools_) {
        // The plate stands under the cucumber slices.
        if (t.family == SpaFamily::Cucumber && !plateMade) {
            plate = addIcon("plate", "Plate.png", design(1686, 200.42f), 1);
            plateMade = true;
        }
        nodes(t).icon = addIcon(t.icon.name, t.icon.picture, iconHome(t.number), t.icon.scale);
    }
}

// --- shared pieces -------------------------------------------------------------------------

// A finger lifted while input was off (the natural thing as a finished tool flies back to the
// panel) has its end delivered by the engine as input comes back: its release runs then, once.
void spa_screen_playarea::settouchenable_true(float) { pf::Director::get().setInputEnabled(true); }

void spa_screen_playarea::gate(float seconds, bool restart) {
    pf::Director::get().setInputEnabled(false);
    if (restart) unschedule(&S::settouchenable_true);
    scheduleOnce(&S::settouchenable_true, seconds);
}

void spa_screen_playarea::complition_particle() {
    play("Particle_sound.mp3");
    pf::ParticleSystem* burst = pf::ParticleSystem::create("attrection_star.plist");
    if (!burst) return;
    burst->setPosition(win_size.width * kCompletionAt.x, win_size.height * kCompletionAt.y);
    burst->setScale(scale_x, scale_y);
    // Only the newest burst goes by the field's name in the dump.
    if (completion_particle) completion_particle->setName("");
    burst->setName("completion_particle");
    addChild(burst, 0);
    completion_particle = burst;
}

// An icon already pulsing keeps its pulse.
void spa_screen_playarea::hintPulse(int number) {
    pf::Sprite* i = icon(number);
    if (!i || tool_nodes_[number].pulsing) return;
    tool_nodes_[number].pulsing = true;
    i->runAction(scene_nodes::pulseForever(0.9f, 1.0f, 0.5f));
}

// A tap on a tool that is not due: its icon gives a short shake with a soft sound, and the due
// tool's icon pulses. Nothing is picked up. A shake under way is not started again.
void spa_screen_playarea::notDue(int number) {
    play(kNotDueSound);
    pf::Sprite* i = icon(number);
    if (i && i->getRotation() == 0.f)
        i->runAction(pf::sequence(pf::rotateTo(kShakeStep, kShakeDegrees), pf::rotateTo(2 * kShakeStep, -kShakeDegrees),
                                  pf::rotateTo(kShakeStep, 0.f)));
    hintPulse(tool_needto_use);
}

// The sequence moves on to tool `number`: its icon pulses; after the last tool, the way on to
// the makeup appears.
void spa_screen_playarea::advanceTo(int number) {
    tool_needto_use = number;
    if (number <= toolCount())
        hintPulse(number);
    else
        next_arrow.show();
}

// Where a run of the tools' work ends (a mark shrunk away, a drop dried or filled, a circle
// faded): if that was the last of the expected tool's work, the tool finishes now, as it would
// on the next move. A tool already put down moves the sequence on as its release would have, so
// the next press picks up the next tool.
void spa_screen_playarea::runEnded() {
    const int n = tool_needto_use;
    if (n < 1 || n > toolCount()) return;
    const SpaTool& t = tool(n);
    if (nodes(t).finished || !workDone(t)) return;
    const bool held = tool_in_use == n;
    finish(t);
    if (!held && tool_needto_use == n) advanceTo(n + 1);
}

void spa_screen_playarea::pageSlide() {
    if (tool_panel_layer)
        tool_panel_layer->runAction(
            pf::sequence(pf::delayTime(0.5f), pf::easeBackInOut(pf::moveBy(1.0f, Vec2(-kPageWidth, 0)))));
}

void spa_screen_playarea::putIconHome(int number) { place(icon(number), iconHome(number)); }

void spa_screen_playarea::parkIcon(int number) { place(icon(number), kOffPanel); }

void spa_screen_playarea::parkTool(const SpaTool& t, bool withMarker) {
    const SpaFamilySteps& f = steps(t);
    auto parked = [&](Vec2 p) { return f.parkRaw ? p : design(p); };
    place(nodes(t).held, parked(f.parkHeld));
    if (withMarker) place(nodes(t).marker, parked(f.parkMarker));
    place(nodes(t).particle, parked(f.parkParticle));
}

bool spa_screen_playarea::allDropsAt(float scale) const {
    for (int n = 1; n <= 10; ++n)
        if (!scaledTo(water_drops[n], scale)) return false;
    return true;
}

// Once the face is steamed wet, the runs that later moves of the steamer added would only wet
// it again behind the last towel; the drops are all full, so stopping them changes nothing else.
void spa_screen_playarea::stopSteamRuns() {
    for (int n = 1; n <= 10; ++n)
        if (water_drops[n]) water_drops[n]->stopAllActions();
}

void spa_screen_playarea::startLoop(const SpaTool& t) {
    if (tool_sound_state != 1) return;
    tool_sound_state = 2;
    if (steps(t).loopStopsFirst) stopEffects();
    play(steps(t).loopSound, true);
}

namespace {

constexpr Vec2 kCreamPark{154.38f, -2000};
constexpr Vec2 kShowerPark{414.95f, -2000};
constexpr Vec2 kTowelPark{665.54f, -2000};
constexpr Vec2 kRemoverPark{665.54f, -2000};
constexpr Vec2 kTweezersPark{660.54f, -2000};
constexpr Vec2 kDarkCirclePark{154.38f, -2000};
constexpr Vec2 kLotionPark{190.95f, -2000};
constexpr Vec2 kSteamerPark{190.95f, -2000};
constexpr Vec2 kSteamPark{170.95f, -2000};

// A family entry with what most families do: its nodes parked at `park`, the hint pulse stopped
// and the sound state reset at the pick-up; at the finish the marker parked, all effects stopped
// first, the next tool hinted, the page slid on at the end of a page, the completion burst and
// the touch_delay gate with restart; all effects stopped at a release.
SpaFamilySteps family(void (S::*drag)(const SpaTool&, Vec2), bool (S::*workDone)(const SpaTool&) const, Vec2 park) {
    SpaFamilySteps f{};
    f.drag = drag;
    f.workDone = workDone;
    f.parkHeld = f.parkMarker = f.parkParticle = park;
    f.pickUpResets = true;
    f.finishParksMarker = true;
    f.finishStopsFirst = true;
    f.hintsNext = true;
    f.slidesAtPageEnd = true;
    f.finishBurst = true;
    f.finishGatesTouchDelay = true;
    f.finishGateRestart = true;
    f.releaseStopsEffects = true;
    return f;
}

constexpr int kFamilyCount = static_cast<int>(SpaFamily::Steamer) + 1;

}  // namespace

const SpaFamilySteps& spa_screen_playarea::steps(const SpaTool& t) {
    static const std::array<SpaFamilySteps, kFamilyCount> kFamilies = [] {
        std::array<SpaFamilySteps, kFamilyCount> f{};
        auto at = [&f](SpaFamily family) -> SpaFamilySteps& { return f[static_cast<int>(family)]; };

        // Paints its mask on.
        SpaFamilySteps& cream = at(SpaFamily::Cream) = family(&S::dragCream, &S::maskCovered, kCreamPark);
        cream.loopSound = "Cream_playing.mp3";
        cream.finishSound = "ohwow.mp3";
        cream.releaseResetsSound = true;

        // The first tool of all: a cream whose pick-up places the marker and neither stops a hint
        // pulse nor resets the sound state, whose finish gate has no restart, and whose completing
        // release plays "ohwow.mp3".
        SpaFamilySteps& opening = at(SpaFamily::OpeningCream) = cream;
        opening.pickUpResets = false;
        opening.pickUpPlacesMarker = true;
        opening.finishGateRestart = false;
        opening.releaseSound = "ohwow.mp3";
        opening.releaseStopsAgain = true;

        // Washes its mask off (or, with none, wets the face).
        SpaFamilySteps& shower = at(SpaFamily::Shower) = family(&S::dragShower, &S::maskWashedOff, kShowerPark);
        shower.loopSound = "shower.mp3";
        shower.loopStopsFirst = true;
        shower.finishSound = "cool.mp3";
        shower.releaseSound = "cool.mp3";
        shower.pickUpPlacesMarker = true;
        shower.pickUpPlacesParticle = true;
        shower.finishLog = "water... drop....";
        shower.releaseResetsSound = true;

        // Dries the drops, behind a gate of its own before the burst; the page slide, not a
        // hint, shows the next tool.
        SpaFamilySteps& towel = at(SpaFamily::Towel) = family(&S::dragTowel, &S::faceDry, kTowelPark);
        towel.loopSound = "towel_playing.mp3";
        towel.loopStopsFirst = true;
        towel.finishSound = "nice1.mp3";
        towel.releaseSound = "nice1.mp3";
        towel.releaseStopsAgain = true;
        towel.hintsNext = false;
        towel.finishGateBeforeBurst = kTowelGate;
        towel.releaseResetsSound = true;
        towel.releaseGateAtPageEnd = kTowelGate;

        // Rests a slice on an eye; its timer hands over (hinting the next slice), and its release
        // stops no sound and keeps the tool in use.
        SpaFamilySteps& cucumber = at(SpaFamily::Cucumber) = family(&S::dragCucumber, &S::neverDone, kOffPanel);
        cucumber.parkRaw = true;
        cucumber.releaseStopsEffects = false;
        cucumber.releaseKeepsToolInUse = true;

        // Shrinks the first blemish it meets.
        SpaFamilySteps& remover = at(SpaFamily::Remover) = family(&S::dragRemover, &S::blemishesGone, kRemoverPark);
        remover.finishSound = "ohwow.mp3";
        remover.releaseSound = "nice1.mp3";
        remover.releaseStopsAgain = true;

        // Plucks every hair it meets; its finish, without a burst, waits for the page slide.
        SpaFamilySteps& tweezers = at(SpaFamily::Tweezers) = remover;
        tweezers.drag = &S::dragTweezers;
        tweezers.parkHeld = tweezers.parkMarker = tweezers.parkParticle = kTweezersPark;
        tweezers.finishBurst = false;
        tweezers.finishStopsHeld = true;
        tweezers.finishGateLast = kSlideGate;
        tweezers.releaseGateAtPageEnd = kTowelGate;

        // Fades the dark circles; its finish leaves the tip where it is and cuts no sound first.
        SpaFamilySteps& darkCircle = at(SpaFamily::DarkCircle) = remover;
        darkCircle.drag = &S::dragDarkCircle;
        darkCircle.workDone = &S::darkCirclesGone;
        darkCircle.parkHeld = darkCircle.parkMarker = darkCircle.parkParticle = kDarkCirclePark;
        darkCircle.finishParksMarker = false;
        darkCircle.finishStopsFirst = false;

        // Runs for a fixed time from its pick-up; every release sounds and gates, and its timer
        // (not a finish) hints the next tool and slides the page.
        SpaFamilySteps& lotion = at(SpaFamily::Lotion) = family(&S::dragLotion, &S::neverDone, kLotionPark);
        lotion.runsFor = kLotionTime;
        lotion.releaseSound = "ohwow.mp3";
        lotion.releaseSoundAlways = true;
        lotion.releaseGatesAlways = true;
        lotion.releaseKeepsToolInUse = true;
        lotion.slidesAtPageEnd = false;

        // Wets the face wherever it moves; its finish, without a burst, moves the sequence on
        // itself.
        SpaFamilySteps& steamer = at(SpaFamily::Steamer) = family(&S::dragSteamer, &S::faceWet, kSteamerPark);
        steamer.parkParticle = kSteamPark;
        steamer.loopSound = "steam_playing.mp3";
        steamer.finishSound = "ohwow.mp3";
        steamer.releaseSound = "cool.mp3";
        steamer.finishBurst = false;
        steamer.finishAdvances = true;
        steamer.finishGatesTouchDelay = false;
        steamer.releaseResetsSound = true;
        steamer.stopsSteamRuns = true;
        return f;
    }();
    return kFamilies[static_cast<int>(t.family)];
}

bool spa_screen_playarea::workDone(const SpaTool& t) const { return (this->*steps(t).workDone)(t); }

bool spa_screen_playarea::maskCovered(const SpaTool& t) const { return (this->*t.target)->getOpacity() == 255; }

bool spa_screen_playarea::maskWashedOff(const SpaTool& t) const {
    return t.target ? (this->*t.target)->getOpacity() == 0 : allDropsAt(1.0f);
}

bool spa_screen_playarea::faceDry(const SpaTool&) const { return allDropsAt(0.f); }

bool spa_screen_playarea::faceWet(const SpaTool&) const { return allDropsAt(1.0f); }

bool spa_screen_playarea::blemishesGone(const SpaTool& t) const {
    for (int n = 1; n <= 6; ++n)
        if (!scaledTo((this->*t.targets)[n], 0.f)) return false;
    return true;
}

bool spa_screen_playarea::darkCirclesGone(const SpaTool&) const {
    return scaledTo(dark_circle_left, 0.f) && scaledTo(dark_circle_right, 0.f);
}

bool spa_screen_playarea::neverDone(const SpaTool&) const { return false; }

// --- touches -------------------------------------------------------------------------------

bool spa_screen_playarea::onTouchBegan(pf::Touch* touch, pf::Event*) {
    const Vec2 p = touchPoint(touch);
    if (next_arrow.under(p)) next_arrow.go();
    if (hit(tool_next_button, p)) nextPage();
    if (hit(tool_back_button, p)) previousPage();

    const int n = tool_needto_use;
    if (tool_panel_layer && n >= 1 && n <= toolCount()) {
        const Vec2 q = tool_panel_layer->convertToNodeSpace(p);
        if (hit(icon(n), q))
            pickUp(tool(n));
        else if (const int other = iconAt(q))
            notDue(other);
    }
    return true;
}

int spa_screen_playarea::iconAt(Vec2 q) const {
    for (int n = toolCount(); n >= 1; --n)
        if (hit(icon(n), q)) return n;
    return 0;
}

void spa_screen_playarea::pickUp(const SpaTool& t) {
    const SpaFamilySteps& f = steps(t);
    pf::Sprite* i = icon(t.number);
    if (i) i->stopAllActions();
    nodes(t).pulsing = false;
    tool_in_use = t.number;
    if (f.pickUpResets) tool_sound_state = 1;
    play("click.mp3");

    pf::Sprite* held = nodes(t).held;
    if (held && i) held->setPosition(i->getPosition());
    if (held) {
        const Vec2 at = held->getPosition();
        if (f.pickUpPlacesMarker) place(nodes(t).marker, at + t.pickUpMarkerOffset);
        if (f.pickUpPlacesParticle) place(nodes(t).particle, at + t.pickUpParticleOffset);
    }
    parkIcon(t.number);
    if (f.runsFor > 0.f) scheduleOnce(&S::finel_change_var, f.runsFor);
}

void spa_screen_playarea::onTouchMoved(pf::Touch* touch, pf::Event*) {
    const Vec2 p = touchPoint(touch);
    for (const SpaTool& t : tools_) {
        if (tool_needto_use != t.number || tool_in_use != t.number) continue;
        if (!nodes(t).held) return;
        (this->*steps(t).drag)(t, p);
        return;
    }
}

void spa_screen_playarea::onTouchEnded(pf::Touch* touch, pf::Event*) {
    releaseAll(touchPoint(touch), touch->liftedWhileInputOff);
}

void spa_screen_playarea::releaseAll(Vec2 at, bool late) {
    // The release steps run in tool order: one that advances the sequence lets the next one run.
    for (const SpaTool& t : tools_)
        if (tool_needto_use == t.number) release(t, late);
    pf::log("TOOL USING =%d", tool_in_use);
    pf::log("tool_needto_use =%d", tool_needto_use);
    pf::Touch end;
    end.location = at;
    logTouchEnded(&end);
}

void spa_screen_playarea::runTowards(pf::Sprite* node, float end, pf::ActionPtr run) {
    if (!node || scaledTo(node, end)) return;
    auto it = run_ends_.find(node);
    if (it != run_ends_.end() && it->second == end && node->getNumberOfRunningActions() > 0) return;
    run_ends_[node] = end;
    node->runAction(pf::sequence(std::move(run), pf::callFunc([this] { runEnded(); })));
}

// --- the families' drag steps --------------------------------------------------------------

void spa_screen_playarea::dragCream(const SpaTool& t, Vec2 p) {
    pf::Sprite* applier = nodes(t).held;
    pf::Sprite* marker = nodes(t).marker;
    pf::Sprite* mask = this->*t.target;
    applier->setPosition(p);
    place(marker, applier->getPosition());
    if (!meets(marker, mask)) return;
    startLoop(t);
    if (mask->getOpacity() != 255) {
        pf::log("intersects....");
        mask->setOpacity(mask->getOpacity() + 2);
        if (mask->getOpacity() > 239) {
            pf::log("opacity increase....");
            mask->setOpacity(255);
            stopEffects();
        }
    }
    if (mask->getOpacity() == 255) finish(t);
}

void spa_screen_playarea::dragShower(const SpaTool& t, Vec2 p) {
    pf::Sprite* shower = nodes(t).held;
    pf::Sprite* marker = nodes(t).marker;
    pf::Sprite* mask = t.target ? this->*t.target : nullptr;
    shower->setPosition(p);
    const Vec2 at = shower->getPosition();
    place(nodes(t).particle, at + t.particleOffset);
    place(marker, at + t.markerOffset);
    startLoop(t);

    const float wet = (scale_x + scale_y) / 2;
    const pf::Node* hitter = t.hitsWithTool() ? static_cast<pf::Node*>(shower) : marker;
    for (int n = 1; n <= 10; ++n)
        if (meets(hitter, water_drops[n])) runTowards(water_drops[n], wet, pf::scaleTo(0.2f, wet));

    if (mask && meets(marker, mask) && mask->getOpacity() != 0) {
        pf::log("intersects....");
        mask->setOpacity(mask->getOpacity() - 2);
        if (mask->getOpacity() < 50) {
            pf::log("opacity decres....");
            mask->setOpacity(0);
            for (int n = 1; n <= 10; ++n)
                if (water_drops[n]) water_drops[n]->setScale(1.0f);
            if (dirt_mask) dirt_mask->setVisible(false);
            stopEffects();
        }
    }
    if (allDropsAt(1.0f) && (!mask || mask->getOpacity() == 0)) finish(t);
}

void spa_screen_playarea::dragTowel(const SpaTool& t, Vec2 p) {
    pf::Sprite* towel = nodes(t).held;
    towel->setPosition(p);
    startLoop(t);
    for (int n = 1; n <= 10; ++n)
        if (meets(towel, water_drops[n])) runTowards(water_drops[n], 0.f, pf::scaleTo(0.5f, 0.f));
    if (allDropsAt(0.f)) finish(t);
}

void spa_screen_playarea::dragSteamer(const SpaTool& t, Vec2 p) {
    pf::Sprite* held = nodes(t).held;
    held->setPosition(p);
    place(nodes(t).particle, held->getPosition());
    startLoop(t);
    // Wherever it is moved, the drops appear one after another from its first move; later moves
    // let the runs under way go on.
    const float wet = (scale_x + scale_y) / 2;
    for (int n = 1; n <= 10; ++n)
        runTowards(water_drops[n], wet, pf::sequence(pf::delayTime(kSteamDropDelays[n - 1]), pf::scaleTo(0.2f, wet)));
    if (allDropsAt(1.0f)) finish(t);
}

void spa_screen_playarea::dragCucumber(const SpaTool& t, Vec2 p) {
    pf::Sprite* slice = nodes(t).held;
    pf::Sprite* onEye = this->*t.target;
    slice->setPosition(p);
    if (!meets(slice, onEye)) return;
    slice->setPosition(kOffPanel);
    onEye->setVisible(true);
    tool_in_use = 500;
    gate(touch_delay, true);
    scheduleOnce(t.timer, t.timerDelay);
}

void spa_screen_playarea::dragRemover(const SpaTool& t, Vec2 p) {
    pf::Sprite* remover = nodes(t).held;
    pf::Sprite* tip = nodes(t).marker;
    remover->setPosition(p);
    place(tip, remover->getPosition() + t.markerOffset);
    // Only the first blemish the tip meets, removed or not, is treated in a move.
    pf::Sprite*(&targets)[7] = this->*t.targets;
    for (int n = 1; n <= 6; ++n) {
        if (!meets(tip, targets[n])) continue;
        stopEffects();
        runTowards(targets[n], 0.f, pf::scaleTo(1.0f, 0.f));
        break;
    }
    if (workDone(t)) finish(t);
}

void spa_screen_playarea::dragTweezers(const SpaTool& t, Vec2 p) {
    pf::Sprite* held = nodes(t).held;
    pf::Sprite* tip = nodes(t).marker;
    held->setPosition(p);
    place(tip, held->getPosition() + t.markerOffset);
    pf::Sprite*(&hairs)[7] = this->*t.targets;
    for (int n = 1; n <= 6; ++n) {
        if (!meets(tip, hairs[n])) continue;
        stopEffects();
        hairs[n]->setScale(0.f);
        pf::ParticleSystem* puff = pf::ParticleSystem::create("eyebrow.plist");
        if (!puff) continue;
        puff->setPosition(tip->getPosition());
        puff->setScale(scale_x, scale_y);
        if (eyebrow_particle) eyebrow_particle->setName("");
        puff->setName("eyebrow_particle");
        addChild(puff, 0);
        eyebrow_particle = puff;
    }
    if (workDone(t)) finish(t);
}

void spa_screen_playarea::dragDarkCircle(const SpaTool& t, Vec2 p) {
    pf::Sprite* held = nodes(t).held;
    pf::Sprite* tip = nodes(t).marker;
    held->setPosition(p);
    place(tip, held->getPosition() + t.markerOffset);
    // One circle per move: the left one first, removed or not.
    pf::Sprite* circle = meets(tip, dark_circle_left)    ? dark_circle_left
                         : meets(tip, dark_circle_right) ? dark_circle_right
                                                         : nullptr;
    if (circle) runTowards(circle, 0.f, pf::sequence(pf::fadeOut(0.8f), pf::scaleTo(0.f, 0.f)));
    if (workDone(t)) finish(t);
}

void spa_screen_playarea::dragLotion(const SpaTool& t, Vec2 p) {
    pf::Sprite* held = nodes(t).held;
    held->setPosition(p);
    place(nodes(t).particle, held->getPosition());
}

// --- finish and release --------------------------------------------------------------------

void spa_screen_playarea::finish(const SpaTool& t) {
    const SpaFamilySteps& f = steps(t);
    nodes(t).finished = true;
    if (f.finishLog) pf::log("%s", f.finishLog);
    parkTool(t, f.finishParksMarker);
    if (f.finishStopsHeld) (nodes(t).held)->stopAllActions();
    putIconHome(t.number);
    tool_in_use = 500;
    if (f.finishAdvances) {
        advanceTo(t.number + 1);
        if (f.stopsSteamRuns) stopSteamRuns();
    }
    if (f.finishStopsFirst) stopEffects();
    play(f.finishSound);
    if (const int next = hintNext(t)) hintPulse(next);
    if (slidesAtFinish(t)) {
        pageSlide();
        nodes(t).page_slide_started = true;
    }
    if (f.finishGateBeforeBurst > 0.f) gate(f.finishGateBeforeBurst, false);
    if (f.finishBurst) complition_particle();
    if (f.finishGatesTouchDelay) gate(touch_delay, f.finishGateRestart);
    if (f.finishGateLast > 0.f) gate(f.finishGateLast, false);
    // The last tool's finish opens the settings panel.
    if (t.number == toolCount() && ::Setting_Playarea)
        ::Setting_Playarea->panel_clicked(::Setting_Playarea->settings_button);
}

void spa_screen_playarea::release(const SpaTool& t, bool late) {
    const SpaFamilySteps& f = steps(t);
    if (f.releaseResetsSound) tool_sound_state = 1;
    if (f.releaseStopsEffects) stopEffects();
    // The lotion's sound comes with every release; its step ends by its timer.
    if (f.releaseSoundAlways) play(f.releaseSound);
    parkTool(t, true);
    if (t.releaseMarkerDrop != 0.f)
        place(nodes(t).marker, (nodes(t).held)->getPosition() - Vec2(0, t.releaseMarkerDrop * scale_y));
    putIconHome(t.number);

    if (workDone(t)) {
        if (f.releaseStopsAgain) stopEffects();
        play(f.releaseSound);
        advanceTo(t.number + 1);
        if (f.stopsSteamRuns) stopSteamRuns();
        if (!late && f.releaseGateAtPageEnd > 0.f && endsPage(t.number)) gate(f.releaseGateAtPageEnd, false);
        // The last tool of a page finished at its release, with no slide started by its drag:
        // slide now, so that the next tool's icon comes into view.
        if (slidesAtFinish(t) && !nodes(t).page_slide_started) {
            pageSlide();
            nodes(t).page_slide_started = true;
        }
    }
    if (!late && f.releaseGatesAlways) gate(touch_delay, false);
    if (!f.releaseKeepsToolInUse) tool_in_use = 500;
}

// --- timers --------------------------------------------------------------------------------

const SpaTool* spa_screen_playarea::ofFamily(SpaFamily family, int nth) const {
    for (const SpaTool& t : tools_)
        if (t.family == family && nth-- == 0) return &t;
    return nullptr;
}

// The first slice rests on its eye: the second is expected, and hinted.
void spa_screen_playarea::cucumber_method(float) {
    const SpaTool* first = ofFamily(SpaFamily::Cucumber, 0);
    if (!first) return;
    advanceTo(first->number + 1);
    parkIcon(first->number);
    hintPulse(hintNext(*first));
}

// The second slice has rested on its eye: both slices go, and the tool after them is expected.
void spa_screen_playarea::cucumber_method2(float) {
    const SpaTool* first = ofFamily(SpaFamily::Cucumber, 0);
    const SpaTool* second = ofFamily(SpaFamily::Cucumber, 1);
    if (!first || !second) return;
    advanceTo(second->number + 1);
    play("cool.mp3");
    for (const SpaTool* t : {second, first}) {
        if (pf::Sprite* slice = heldTool(t->number)) slice->setVisible(false);
        if (pf::Sprite* onEye = this->*t->target) onEye->setVisible(false);
    }
    parkIcon(second->number);
    complition_particle();
    gate(kCucumberHandOverGate, false);
}

// The lotion's time is up.
void spa_screen_playarea::finel_change_var(float) {
    const SpaTool* lotion = ofFamily(SpaFamily::Lotion, 0);
    if (!lotion) return;
    const SpaTool& t = *lotion;
    putIconHome(t.number);
    parkTool(t, true);
    hintPulse(hintNext(t));
    complition_particle();
    advanceTo(t.number + 1);
    pageSlide();
    gate(kSlideGate, false);
}

// --- page buttons, video ad, back key ------------------------------------------------------

void spa_screen_playarea::nextPage() {
    play("click.mp3");
    tool_panel_page += 1;
    place(tool_back_button, design(30, 380.33f));
    pageSlide();
    gate(kPageButtonGateNext, false);
    // On the page of the last tool the next button goes away.
    if (tool_panel_page == tool(toolCount()).icon.page) {
        place(tool_next_button, design(1500, 360.33f));
        place(tool_back_button, design(30, 380.33f));
    }
    for (const PageHint& h : kPageHints) {
        if (h.page != tool_panel_page || h.expected != tool_needto_use) continue;
        for (int n : h.pulse)
            if (n) hintPulse(n);
        if (h.fullScreenAd) AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN();
    }
}

void spa_screen_playarea::previousPage() {
    play("click.mp3");
    tool_panel_page -= 1;
    place(tool_next_button, design(735.42f, 380.33f));
    if (tool_panel_layer) tool_panel_layer->runAction(pf::easeBackInOut(pf::moveBy(1.0f, Vec2(kPageWidth, 0))));
    gate(kPageButtonGateBack, false);
    if (tool_panel_page == 0) {
        place(tool_back_button, design(-30, 360.33f));
        place(tool_next_button, design(735.42f, 380.33f));
    }
}

void spa_screen_playarea::VideoADS_clicked(pf::Ref*) { showVideoAd(); }

// A tool's looping sound would play on in the level selection, where nothing stops it.
void spa_screen_playarea::backAction() {
    stopEffects();
    goToScene("level_screen");
}
