#include "scenes/spa/spa_screen_playarea.h"

#include <array>
#include <string>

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
constexpr float kPageWidth = 768.f;
const Vec2 kToolPanelAt{0, 10};
const Vec2 kVideoMenuAt{700.43f, 948.25f};
const Vec2 kOffPanel{2000, 2000};               // raw, not scaled
const Vec2 kCompletionAt{0.5f, 450.f / 768.f};  // fractions of the window

}  // namespace

// What a family does. The drag step moves the held tool and works on the face; the work-done
// test tells a completing drag or release; the other values are the family's own parts of the
// pick-up, finish and release steps that every tool runs.
struct SpaFamilySteps {
    void (S::*drag)(const SpaTool&, Vec2);
    bool (S::*workDone)(const SpaTool&) const;
    // Pick-up: a timer that ends the tool's step this long after (0: none).
    float runsFor;
    // Finish: a log line first (null: none), the held tool's actions stopped, the sequence moved
    // on by the finish itself, a gate before the completion burst (0: none), the gate of
    // touch_delay after it, and a last gate (0: none).
    const char* finishLog;
    bool finishStopsHeld;
    bool finishAdvances;
    float finishGateBeforeBurst;
    bool finishGatesTouchDelay;
    float finishGateLast;
    // Release: the loop sound may start again, all effects stop, the release sound plays at every
    // release (not only a completing one), and the gate of touch_delay closes at every release.
    bool releaseResetsSound;
    bool releaseStopsEffects;
    bool releaseSoundAlways;
    bool releaseGatesAlways;
    // The steamer's drop runs stop once the work is done.
    bool stopsSteamRuns;
};

namespace {

constexpr float kTowelGate = 0.8f;
constexpr float kSlideGate = 1.0f;
constexpr float kLotionTime = 5.0f;

// --- what the build routine makes, in drawing order ----------------------------------------

enum NodeFlags : unsigned {
    kTransparent = 1,  // opacity 0
    kInvisible = 2,
    kShowerAnchor = 4,   // anchor point (0.9, 0.1)
    kTurned = 8,         // rotated 180 degrees
    kSparklePoint = 16,  // (W x x / 1024, H x y / 768): off-screen on any window
};

// Which field a row fills: a sprite, one of a numbered group, or a particle system.
struct Slot {
    pf::Sprite* S::*sprite = nullptr;
    pf::Sprite* (S::*six)[7] = nullptr;
    pf::Sprite* (S::*ten)[11] = nullptr;
    pf::ParticleSystem* S::*particle = nullptr;
};
constexpr Slot one(pf::Sprite* S::*f) {
    Slot s;
    s.sprite = f;
    return s;
}
constexpr Slot ofSix(pf::Sprite* (S::*f)[7]) {
    Slot s;
    s.six = f;
    return s;
}
constexpr Slot ofTen(pf::Sprite* (S::*f)[11]) {
    Slot s;
    s.ten = f;
    return s;
}
constexpr Slot particles(pf::ParticleSystem* S::*f) {
    Slot s;
    s.particle = f;
    return s;
}

struct BuiltNode {
    Slot slot;
    const char* name;
    const char* picture;  // a picture, or a particle definition
    float x, y;
    float factor;
    int z;
    unsigned flags;
    int index;          // in a numbered group: the number of this row
    const Vec2* spots;  // or: one node per spot, numbered from 1
    int spotCount;
};

constexpr int kHeldZ = 500;
constexpr int kHeldCucumberZ = 101;

const BuiltNode kBuiltNodes[] = {
    {one(&S::background), "background", "spa_I Pad Size.png", 384, 512, 1, 0, 0, 0, nullptr, 0},
    {one(&S::eye_white), "eye_white", "Eye White part.png", 368.03f, 708.68f, 1, 0, 0, 0, nullptr, 0},
    {one(&S::left_eye_ball), "left_eye_ball", "Left Eye Balla.png", 274.18f, 704.68f, 1, 0, 0, 0, nullptr, 0},
    {one(&S::right_eye_ball), "right_eye_ball", "Right Eye Ball.png", 466.86f, 705.68f, 1, 0, 0, 0, nullptr, 0},
    {one(&S::character), "character", "spa_character.png", 373.02f, 552.93f, 1, 0, 0, 0, nullptr, 0},
    {one(&S::head_towel), "head_towel", "Towel.png", 368.03f, 842.46f, 1, 0, 0, 0, nullptr, 0},
    {one(&S::lips), "lips", "Lips.png", 374.02f, 553.93f, 1, 0, 0, 0, nullptr, 0},
    {one(&S::tool_panel_lower), "tool_panel_lower", "Penal.png", 384, 57, 1, 0, 0, 0, nullptr, 0},
    {one(&S::tool_panel_upper), "tool_panel_upper", "Penal.png", 385, 200.48f, 1, 0, 0, 0, nullptr, 0},
    {one(&S::dirt_mask), "dirt_mask", "Face-Dirty-Mask.png", 372.02f, 667.74f, 1, 0, 0, 0, nullptr, 0},
    {ofSix(&S::eyebrow_hairs), "eyebrow_hairs", "Hair-1_Left-Eye-Brow'.png", 248.22f, 800.53f, 1, 0, 0, 1, nullptr, 0},
    {ofSix(&S::eyebrow_hairs), "eyebrow_hairs", "Hair-2_Left-Eye-Brow.png", 293.15f, 783.55f, 1, 0, 0, 2, nullptr, 0},
    {ofSix(&S::eyebrow_hairs), "eyebrow_hairs", "hair-3_Left-Eye-Brow.png", 303.13f, 785.55f, 1, 0, kTurned, 3, nullptr,
     0},
    {ofSix(&S::eyebrow_hairs), "eyebrow_hairs", "Hair-1_Right-Wyw-Brow.png", 445.90f, 783.55f, 1, 0, 0, 4, nullptr, 0},
    {ofSix(&S::eyebrow_hairs), "eyebrow_hairs", "Hair-2_Right-Eye-Brow.png", 475.85f, 793.54f, 1, 0, 0, 5, nullptr, 0},
    {ofSix(&S::eyebrow_hairs), "eyebrow_hairs", "Hair-3_Right-Eye-Brow.png", 517.78f, 788.55f, 1, 0, 0, 6, nullptr, 0},
    {ofSix(&S::pimple_dots), "pimple_dots", "Pimple-Dots'.png", 0, 0, 1, 0, 0, 0, kBlemishSpots, 6},
    {ofSix(&S::pimples), "pimples", "Pimple.png", 0, 0, 1, 0, 0, 0, kBlemishSpots, 6},
    {one(&S::dark_circle_left), "dark_circle_left", "Left Eye Dark part.png", 270.19f, 690.72f, 1, 0, 0, 0, nullptr, 0},
    {one(&S::dark_circle_right), "dark_circle_right", "Right Eye Dark Part.png", 472.85f, 690.72f, 1, 0, 0, 0, nullptr,
     0},
    {one(&S::tool_next_button), "tool_next_button", "down_panal_next_button.png", 735000.42f, 380.33f, 1, 0, 0, 0,
     nullptr, 0},
    {one(&S::tool_back_button), "tool_back_button", "down_panal_back_button.png", -50, 360.33f, 1, 0, 0, 0, nullptr, 0},
    {one(&S::cream_mask), "cream_mask", "Face Mask.png", 381, 660, 1, 0, kTransparent, 0, nullptr, 0},
    {one(&S::cream_marker), "cream_marker", "1471709227_Star Red.png", 154.38f, -2000, 0.7f, kHeldZ, kInvisible, 0,
     nullptr, 0},
    {one(&S::cream_applier), "cream_applier", "Cream Applier.png", 154.38f, -2000, 1, kHeldZ, 0, 0, nullptr, 0},
    {ofTen(&S::water_drops), "water_drops", "Water_Drop.png", 0, 0, 0, 0, 0, 0, kDropSpots, 10},
    {one(&S::shower_1_marker), "shower_1_marker", "1471709227_Star Red.png", 414.95f, -2000, 0.6f, 0, kInvisible, 0,
     nullptr, 0},
    {particles(&S::shower_1_spray), "shower_1_spray", "shower_particle.plist", 414.95f, -2000, 1, kHeldZ, 0, 0, nullptr,
     0},
    {one(&S::shower_1), "shower_1", "Shower.png", 514.95f, -5000, 1, kHeldZ, kShowerAnchor, 0, nullptr, 0},
    {one(&S::towel_1), "towel_1", "Towel Use.png", 665.54f, -5000, 1, kHeldZ, 0, 0, nullptr, 0},
    {one(&S::dark_circle_tip), "dark_circle_tip", "1471709227_Star Red.png", 665.54f, -2000, 0.8f, 0, kInvisible, 0,
     nullptr, 0},
    {one(&S::dark_circle_remover), "dark_circle_remover", "Eye Dark Part Remover.png", 665.54f, -2000, 1, kHeldZ, 0, 0,
     nullptr, 0},
    {one(&S::dot_tip), "dot_tip", "1471709227_Star Red.png", 665.54f, -2000, 0.9f, 0, kInvisible, 0, nullptr, 0},
    {one(&S::dot_remover), "dot_remover", "Pimple Dot remover.png", 665.54f, -2000, 1, kHeldZ, 0, 0, nullptr, 0},
    {one(&S::pimple_tip), "pimple_tip", "1471709227_Star Red.png", 665.54f, -2000, 0.8f, 0, kInvisible, 0, nullptr, 0},
    {one(&S::pimple_remover), "pimple_remover", "Pimple Remover_Use.png", 665.54f, -2000, 1, kHeldZ, 0, 0, nullptr, 0},
    {one(&S::tweezers_tip), "tweezers_tip", "1471709227_Star Red.png", 665.54f, -2000, 0.8f, 0, kInvisible, 0, nullptr,
     0},
    {one(&S::tweezers), "tweezers", "Twizzer_use.png", 665.54f, -2000, 1, kHeldZ, 0, 0, nullptr, 0},
    {one(&S::steamer), "steamer", "Stemer.png", 665.54f, -2000, 1, kHeldZ, 0, 0, nullptr, 0},
    // 200 below the steamer.
    {particles(&S::steam), "steam", "steam.plist", 665.54f, -2200, 1, kHeldZ, 0, 0, nullptr, 0},
    {one(&S::towel_4), "towel_4", "Towel Use.png", 665.54f, -2000, 1, kHeldZ, 0, 0, nullptr, 0},
    {one(&S::cucumber_left_on_eye), "cucumber_left_on_eye", "LEft Cuce Use.png", 276.18f, 705.68f, 1, 0, kInvisible, 0,
     nullptr, 0},
    {one(&S::cucumber_right_on_eye), "cucumber_right_on_eye", "Right Cuce Use.png", 471.86f, 697.70f, 1, 0, kInvisible,
     0, nullptr, 0},
    {one(&S::cucumber_left_held), "cucumber_left_held", "LEft Cuce Use.png", 665.54f, -2000, 1, kHeldCucumberZ, 0, 0,
     nullptr, 0},
    {one(&S::cucumber_right_held), "cucumber_right_held", "Right Cuce Use.png", 665.54f, -2000, 1, kHeldCucumberZ, 0, 0,
     nullptr, 0},
    {one(&S::shower_3_marker), "shower_3_marker", "1471709227_Star Red.png", 414.95f, -2000, 0.6f, 0, kInvisible, 0,
     nullptr, 0},
    {one(&S::shower_3), "shower_3", "Shower.png", 414.95f, -5000, 1, kHeldZ, kShowerAnchor, 0, nullptr, 0},
    {particles(&S::shower_3_spray), "shower_3_spray", "shower_particle.plist", 414.95f, -2000, 1, kHeldZ, 0, 0, nullptr,
     0},
    {one(&S::towel_3), "towel_3", "Towel Use.png", 665.54f, -2000, 1, kHeldZ, 0, 0, nullptr, 0},
    {one(&S::cream2_mask), "cream2_mask", "Cream 2 Face mask.png", 379, 657, 1, 0, kTransparent, 0, nullptr, 0},
    {one(&S::cream2_marker), "cream2_marker", "1471709227_Star Red.png", 364.03f, -2000, 0.8f, 0, kInvisible, 0,
     nullptr, 0},
    {one(&S::cream2_applier), "cream2_applier", "Cream 2 Applier.png", 364.03f, -2000, 1, kHeldZ, 0, 0, nullptr, 0},
    {one(&S::shower_2_marker), "shower_2_marker", "1471709227_Star Red.png", 4140.95f, -2000, 0.6f, 0, kInvisible, 0,
     nullptr, 0},
    {one(&S::shower_2), "shower_2", "Shower.png", 414.95f, -5000, 1, kHeldZ, kShowerAnchor, 0, nullptr, 0},
    {one(&S::towel_2), "towel_2", "Towel Use.png", 6650.54f, -2000, 1, kHeldZ, 0, 0, nullptr, 0},
    {particles(&S::shower_2_spray), "shower_2_spray", "shower_particle.plist", 414.95f, -2000, 1, kHeldZ, 0, 0, nullptr,
     0},
    {particles(&S::lotion_sparkle), "lotion_sparkle", "multicolor_shine_star copy.plist", 2000, 2000, 1, 0,
     kSparklePoint, 0, nullptr, 0},
    {one(&S::lotion_applier), "lotion_applier", "Applier.png", 665.54f, -2000, 1, kHeldZ, 0, 0, nullptr, 0},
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

// --- table access --------------------------------------------------------------------------

const SpaTool& spa_screen_playarea::tool(int number) { return kSpaTools[number - 1]; }

pf::Sprite* spa_screen_playarea::icon(int number) const {
    if (number < 1 || number > kSpaToolCount) return nullptr;
    return this->*tool(number).icon;
}

pf::Sprite* spa_screen_playarea::heldTool(int number) const {
    if (number < 1 || number > kSpaToolCount) return nullptr;
    return this->*tool(number).held;
}

pf::Vec2 spa_screen_playarea::iconHome(int number) const {
    const SpaTool& t = tool(number);
    if (t.homeAfterScreenWidth) return Vec2(kPageWidth * scale_x + t.homeX, t.homeY * scale_y);
    return design(t.homeX, t.homeY);
}

// --- build ---------------------------------------------------------------------------------

bool spa_screen_playarea::init() {
    if (!initFrame()) return false;
    touch_delay = 1.0f;
    tool_needto_use = 1;

    for (const BuiltNode& row : kBuiltNodes) {
        const int count = row.spots ? row.spotCount : 1;
        for (int i = 0; i < count; ++i) {
            const int index = row.spots ? i + 1 : row.index;
            Vec2 at = row.spots ? row.spots[i] : Vec2(row.x, row.y);
            pf::Node* node = nullptr;
            if (row.slot.particle) {
                pf::ParticleSystem* system = pf::ParticleSystem::create(row.picture);
                this->*row.slot.particle = system;
                node = system;
            } else {
                pf::Sprite* sprite = pf::Sprite::create(row.picture);
                if (row.slot.sprite) this->*row.slot.sprite = sprite;
                if (row.slot.six) (this->*row.slot.six)[index] = sprite;
                if (row.slot.ten) (this->*row.slot.ten)[index] = sprite;
                node = sprite;
            }
            if (!node) continue;
            node->setName(index ? scene_nodes::indexedName(row.name, index) : std::string(row.name));
            if (row.flags & kSparklePoint)
                node->setPosition(win_size.width * at.x / 1024.f, win_size.height * at.y / 768.f);
            else
                node->setPosition(design(at));
            node->setScale(row.factor * scale_x, row.factor * scale_y);
            if (row.flags & kTransparent) node->setOpacity(0);
            if (row.flags & kInvisible) node->setVisible(false);
            if (row.flags & kShowerAnchor) node->setAnchorPoint(Vec2(0.9f, 0.1f));
            if (row.flags & kTurned) node->setRotation(180);
            addChild(node, row.z);
        }
    }

    TOOL_PANEL(1.0f);

    ::Setting_Playarea = addSettingsPanel<class Setting_Playarea>(this, kSettingsPanelZ);

    squashForTallScreen(kTallScreenSquash, background);
    registerTouchListener();

    addVideoAdButton(
        kVideoMenuAt, kVideoMenuZ, [this](pf::Ref* sender) { VideoADS_clicked(sender); }, video_ad_button,
        video_ad_menu);

    expose("tool_needto_use", &tool_needto_use);
    expose("tool_in_use", &tool_in_use);
    expose("tool_sound_state", &tool_sound_state);
    expose("tool_panel_page", &tool_panel_page);
    for (int n = 1; n <= kSpaToolCount; ++n)
        if (tool(n).slideAtFinish)
            expose(scene_nodes::indexedName("page_slide_started", n).c_str(), &page_slide_started[n]);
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
    for (int n = 1; n <= kSpaToolCount; ++n) {
        const SpaTool& t = tool(n);
        // The plate stands under the two cucumber slices.
        if (n == 7) plate = addIcon("plate", "Plate.png", design(1686, 200.42f), 1);
        this->*t.icon = addIcon(t.iconName, t.iconPicture, iconHome(n), t.iconScale);
    }
}

// --- shared pieces -------------------------------------------------------------------------

// A finger lifted while input was off (the natural thing as a finished tool flies back to the
// panel) lost its release: it runs now, once, so that the sequence moves on and the next tool's
// first touch picks it up. A finger still down ends as usual.
void spa_screen_playarea::settouchenable_true(float) {
    pf::Director& d = pf::Director::get();
    d.setInputEnabled(true);
    const uint64_t lost = touch_behind_gate;
    touch_behind_gate = 0;
    if (!lost || lost != touch_under_way || d.isTouchDown(lost)) return;
    pf::Vec2 at = touch_last_point;
    d.lastTouchLocation(lost, at);
    touch_under_way = 0;
    touch_released_late = lost;
    // Run at the lift, inside the gate, the release's own gates would have left the pending end
    // of that gate as it was: they ended with it.
    releasing_late_ = true;
    releaseAll(at);
    releasing_late_ = false;
}

void spa_screen_playarea::gate(float seconds, bool restart) {
    if (releasing_late_) return;
    pf::Director::get().setInputEnabled(false);
    if (touch_under_way) touch_behind_gate = touch_under_way;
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

void spa_screen_playarea::hintPulse(int number) {
    if (pf::Sprite* i = icon(number)) i->runAction(scene_nodes::pulseForever(0.9f, 1.0f, 0.5f));
}

void spa_screen_playarea::pageSlide() {
    if (tool_panel_layer)
        tool_panel_layer->runAction(
            pf::sequence(pf::delayTime(0.5f), pf::easeBackInOut(pf::moveBy(1.0f, Vec2(-kPageWidth, 0)))));
}

void spa_screen_playarea::putIconHome(int number) { place(icon(number), iconHome(number)); }

void spa_screen_playarea::parkIcon(int number) { place(icon(number), kOffPanel); }

void spa_screen_playarea::parkTool(const SpaTool& t, bool withMarker) {
    auto parked = [&](Vec2 p) { return t.parkRaw ? p : design(p); };
    place(this->*t.held, parked(t.parkHeld));
    if (t.marker && withMarker) place(this->*t.marker, parked(t.parkMarker));
    if (t.particle) place(this->*t.particle, parked(t.parkParticle));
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
    if (t.loopStopsFirst) stopEffects();
    play(t.loopSound, true);
}

namespace {

// A family entry with what most families do: the touch_delay gate at the finish, all effects
// stopped at a release.
SpaFamilySteps family(void (S::*drag)(const SpaTool&, Vec2), bool (S::*workDone)(const SpaTool&) const) {
    SpaFamilySteps f{};
    f.drag = drag;
    f.workDone = workDone;
    f.finishGatesTouchDelay = true;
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
        at(SpaFamily::Cream) = family(&S::dragCream, &S::maskCovered);
        at(SpaFamily::Cream).releaseResetsSound = true;

        // Washes its mask off (or, with none, wets the face).
        at(SpaFamily::Shower) = family(&S::dragShower, &S::maskWashedOff);
        at(SpaFamily::Shower).finishLog = "water... drop....";
        at(SpaFamily::Shower).releaseResetsSound = true;

        // Dries the drops, behind a gate of its own before the burst.
        at(SpaFamily::Towel) = family(&S::dragTowel, &S::faceDry);
        at(SpaFamily::Towel).finishGateBeforeBurst = kTowelGate;
        at(SpaFamily::Towel).releaseResetsSound = true;

        // Rests a slice on an eye; its timer hands over, and its release stops no sound.
        at(SpaFamily::Cucumber) = family(&S::dragCucumber, &S::neverDone);
        at(SpaFamily::Cucumber).releaseStopsEffects = false;

        // Shrinks the first blemish it meets.
        at(SpaFamily::Remover) = family(&S::dragRemover, &S::blemishesGone);

        // Plucks every hair it meets; its finish waits for the page slide.
        at(SpaFamily::Tweezers) = family(&S::dragTweezers, &S::blemishesGone);
        at(SpaFamily::Tweezers).finishStopsHeld = true;
        at(SpaFamily::Tweezers).finishGateLast = kSlideGate;

        // Fades the dark circles.
        at(SpaFamily::DarkCircle) = family(&S::dragDarkCircle, &S::darkCirclesGone);

        // Runs for a fixed time from its pick-up; every release sounds and gates.
        at(SpaFamily::Lotion) = family(&S::dragLotion, &S::neverDone);
        at(SpaFamily::Lotion).runsFor = kLotionTime;
        at(SpaFamily::Lotion).releaseSoundAlways = true;
        at(SpaFamily::Lotion).releaseGatesAlways = true;

        // Wets the face wherever it moves; its finish moves the sequence on itself.
        at(SpaFamily::Steamer) = family(&S::dragSteamer, &S::faceWet);
        at(SpaFamily::Steamer).finishAdvances = true;
        at(SpaFamily::Steamer).finishGatesTouchDelay = false;
        at(SpaFamily::Steamer).releaseResetsSound = true;
        at(SpaFamily::Steamer).stopsSteamRuns = true;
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
    touch_under_way = touch->serial;
    touch_last_point = p;
    if (hit(tool_next_button, p)) nextPage();
    if (hit(tool_back_button, p)) previousPage();

    const int n = tool_needto_use;
    if (tool_panel_layer && n >= 1 && n <= kSpaToolCount) {
        const Vec2 q = tool_panel_layer->convertToNodeSpace(p);
        if (hit(icon(n), q)) pickUp(tool(n));
    }
    return true;
}

void spa_screen_playarea::pickUp(const SpaTool& t) {
    pf::Sprite* i = icon(t.number);
    if (t.pickUpResets && i) i->stopAllActions();
    tool_in_use = t.number;
    if (t.pickUpResets) tool_sound_state = 1;
    play("click.mp3");

    pf::Sprite* held = this->*t.held;
    if (held && i) held->setPosition(i->getPosition());
    if (held) {
        const Vec2 at = held->getPosition();
        if (t.pickUpPlacesMarker && t.marker) place(this->*t.marker, at + t.pickUpMarkerOffset);
        if (t.pickUpPlacesParticle && t.particle) place(this->*t.particle, at + t.pickUpParticleOffset);
    }
    parkIcon(t.number);
    if (steps(t).runsFor > 0.f) scheduleOnce(&S::finel_change_var, steps(t).runsFor);
}

void spa_screen_playarea::onTouchMoved(pf::Touch* touch, pf::Event*) {
    if (touch->serial && touch->serial == touch_released_late) return;
    const Vec2 p = touchPoint(touch);
    touch_last_point = p;
    for (const SpaTool& t : kSpaTools) {
        if (tool_needto_use != t.number || tool_in_use != t.number) continue;
        if (!(this->*t.held)) return;
        (this->*steps(t).drag)(t, p);
        return;
    }
}

void spa_screen_playarea::onTouchEnded(pf::Touch* touch, pf::Event*) {
    if (touch->serial && touch->serial == touch_released_late) return;
    if (touch->serial == touch_under_way) touch_under_way = 0;
    releaseAll(touchPoint(touch));
}

void spa_screen_playarea::releaseAll(Vec2 at) {
    // The release steps run in tool order: one that advances the sequence lets the next one run.
    for (const SpaTool& t : kSpaTools)
        if (tool_needto_use == t.number) release(t);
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
    node->runAction(std::move(run));
}

// --- the families' drag steps --------------------------------------------------------------

void spa_screen_playarea::dragCream(const SpaTool& t, Vec2 p) {
    pf::Sprite* applier = this->*t.held;
    pf::Sprite* marker = this->*t.marker;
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
    pf::Sprite* shower = this->*t.held;
    pf::Sprite* marker = this->*t.marker;
    pf::Sprite* mask = t.target ? this->*t.target : nullptr;
    shower->setPosition(p);
    const Vec2 at = shower->getPosition();
    if (t.particle) place(this->*t.particle, at + t.particleOffset);
    place(marker, at + t.markerOffset);
    startLoop(t);

    const float wet = (scale_x + scale_y) / 2;
    const pf::Node* hitter = t.hitsWithTool ? static_cast<pf::Node*>(shower) : marker;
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
    pf::Sprite* towel = this->*t.held;
    towel->setPosition(p);
    startLoop(t);
    for (int n = 1; n <= 10; ++n)
        if (meets(towel, water_drops[n])) runTowards(water_drops[n], 0.f, pf::scaleTo(0.5f, 0.f));
    if (allDropsAt(0.f)) finish(t);
}

void spa_screen_playarea::dragSteamer(const SpaTool& t, Vec2 p) {
    pf::Sprite* held = this->*t.held;
    held->setPosition(p);
    place(this->*t.particle, held->getPosition());
    startLoop(t);
    // Wherever it is moved, the drops appear one after another from its first move; later moves
    // let the runs under way go on.
    const float wet = (scale_x + scale_y) / 2;
    for (int n = 1; n <= 10; ++n)
        runTowards(water_drops[n], wet, pf::sequence(pf::delayTime(kSteamDropDelays[n - 1]), pf::scaleTo(0.2f, wet)));
    if (allDropsAt(1.0f)) finish(t);
}

void spa_screen_playarea::dragCucumber(const SpaTool& t, Vec2 p) {
    pf::Sprite* slice = this->*t.held;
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
    pf::Sprite* remover = this->*t.held;
    pf::Sprite* tip = this->*t.marker;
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
    pf::Sprite* held = this->*t.held;
    pf::Sprite* tip = this->*t.marker;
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
    pf::Sprite* held = this->*t.held;
    pf::Sprite* tip = this->*t.marker;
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
    pf::Sprite* held = this->*t.held;
    held->setPosition(p);
    place(this->*t.particle, held->getPosition());
}

// --- finish and release --------------------------------------------------------------------

void spa_screen_playarea::finish(const SpaTool& t) {
    const SpaFamilySteps& f = steps(t);
    if (f.finishLog) pf::log("%s", f.finishLog);
    parkTool(t, t.finishParksMarker);
    if (f.finishStopsHeld) (this->*t.held)->stopAllActions();
    putIconHome(t.number);
    tool_in_use = 500;
    if (f.finishAdvances) {
        tool_needto_use = t.number + 1;
        if (f.stopsSteamRuns) stopSteamRuns();
    }
    if (t.finishStopsFirst) stopEffects();
    play(t.finishSound);
    if (t.hintNext) hintPulse(t.hintNext);
    if (t.slideAtFinish) {
        pageSlide();
        page_slide_started[t.number] = true;
    }
    if (f.finishGateBeforeBurst > 0.f) gate(f.finishGateBeforeBurst, false);
    if (t.finishBurst) complition_particle();
    if (f.finishGatesTouchDelay) gate(touch_delay, t.finishGateRestart);
    if (f.finishGateLast > 0.f) gate(f.finishGateLast, false);
    if (t.opensSettingsPanel && ::Setting_Playarea)
        ::Setting_Playarea->panel_clicked(::Setting_Playarea->settings_button);
}

void spa_screen_playarea::release(const SpaTool& t) {
    const SpaFamilySteps& f = steps(t);
    if (f.releaseResetsSound) tool_sound_state = 1;
    if (f.releaseStopsEffects) stopEffects();
    // The lotion's sound comes with every release; its step ends by its timer.
    if (f.releaseSoundAlways) play(t.releaseSound);
    parkTool(t, true);
    if (t.releaseMarkerDrop != 0.f)
        place(this->*t.marker, (this->*t.held)->getPosition() - Vec2(0, t.releaseMarkerDrop * scale_y));
    putIconHome(t.number);

    if (workDone(t)) {
        if (t.releaseStopsAgain) stopEffects();
        play(t.releaseSound);
        tool_needto_use = t.number + 1;
        if (f.stopsSteamRuns) stopSteamRuns();
        if (t.releaseGate > 0.f) gate(t.releaseGate, false);
        // The last tool of a page finished at its release, with no slide started by its drag:
        // slide now, so that the next tool's icon comes into view.
        if (t.slideAtFinish && !page_slide_started[t.number]) {
            pageSlide();
            page_slide_started[t.number] = true;
        }
    }
    if (f.releaseGatesAlways) gate(touch_delay, false);
    if (!t.releaseKeepsToolInUse) tool_in_use = 500;
}

// --- timers --------------------------------------------------------------------------------

void spa_screen_playarea::cucumber_method(float) {
    tool_needto_use = 8;
    parkIcon(7);
    hintPulse(tool(7).hintNext);
}

void spa_screen_playarea::cucumber_method2(float) {
    tool_needto_use = 9;
    play("cool.mp3");
    for (pf::Sprite* slice : {cucumber_right_held, cucumber_right_on_eye, cucumber_left_held, cucumber_left_on_eye})
        if (slice) slice->setVisible(false);
    parkIcon(8);
    complition_particle();
    gate(kCucumberHandOverGate, false);
}

void spa_screen_playarea::finel_change_var(float) {
    const SpaTool& t = tool(15);
    putIconHome(t.number);
    parkTool(t, true);
    hintPulse(t.hintNext);
    complition_particle();
    tool_needto_use = t.number + 1;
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
    if (tool_panel_page == 5) {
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
