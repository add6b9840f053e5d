#include "scenes/spa/spa_screen_playarea.h"

#include <array>
#include <string>

#include "content/placed_pictures.h"
#include "scenes/common/globals.h"
#include "bridge/AdmobHelper.h"
#include "scenes/common/settings_panel.h"
#include "scenes/common/scene_nodes.h"
#include "scenes/scene_registry.h"
#include "scenes/spa/spa_steps.h"
#include "scenes/spa/spa_tools.h"

using namespace spa_steps;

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
const Vec2 kCompletionAt{0.5f, 450.f / 768.f};  // fractions of the window

}  // namespace

namespace {

constexpr float kSlideGate = 1.0f;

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

// What the build made for tool `number` (nothing when the number is off).
const spa_screen_playarea::ToolNodes& spa_screen_playarea::nodesOf(int number) const {
    static const ToolNodes kNone;
    return number >= 1 && number <= toolCount() ? tool_nodes_[number] : kNone;
}

pf::Sprite* spa_screen_playarea::icon(int number) const { return nodesOf(number).icon; }
pf::Sprite* spa_screen_playarea::heldTool(int number) const { return nodesOf(number).held; }
pf::Sprite* spa_screen_playarea::marker(int number) const { return nodesOf(number).marker; }
pf::ParticleSystem* spa_screen_playarea::particle(int number) const { return nodesOf(number).particle; }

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

void spa_screen_playarea::hintNextTool(const SpaTool& t) {
    if (t.number < toolCount()) hintPulse(t.number + 1);
}

bool spa_screen_playarea::init() {
    if (!initFrame()) return false;
    touch_delay = 1.0f;
    tool_needto_use = 1;

    buildFace();
    TOOL_PANEL(1.0f);
    hintPulse(tool_needto_use);

    settings_panel = addSettingsPanel<class Setting_Playarea>(this, kSettingsPanelZ);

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

void spa_screen_playarea::onTouchMoved(pf::Touch* touch, pf::Event*) {
    const Vec2 p = touchPoint(touch);
    for (const SpaTool& t : tools_) {
        if (tool_needto_use != t.number || tool_in_use != t.number) continue;
        if (!nodes(t).held) return;
        drag(t, p);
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
    hintNextTool(*first);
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
    hintNextTool(t);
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
    // The press shows the player where the treatment goes on.
    for (const SpaTool& t : tools_) {
        if (!t.pageHintWhileDue || t.icon.page != tool_panel_page || t.number - t.pageHintWhileDue != tool_needto_use)
            continue;
        hintPulse(t.number);
        if (t.pageHintAd) AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN();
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
