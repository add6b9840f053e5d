// What the spa's tools do, one entry of the family table per family: its part of the pick-up,
// its drag step, its work-done test, its finish steps and its release step, written as plain
// steps over the shared pieces (the gate, the hint, the page slide, the burst). Where a family's
// nodes are parked is the one value beside them.
#include <array>

#include "scenes/common/globals.h"
#include "scenes/common/settings_panel.h"
#include "scenes/spa/spa_screen_playarea.h"
#include "scenes/spa/spa_steps.h"
#include "scenes/spa/spa_tools.h"

using namespace spa_steps;
using S = spa_screen_playarea;
using pf::Vec2;

// Where a family's held tool, marker and particles are parked (design values; `raw`: the point
// as it is, not scaled).
struct SpaParking {
    Vec2 held, marker, particle;
    bool raw = false;
};

struct SpaFamilySteps {
    void (S::*pickedUp)(const SpaTool&);
    void (S::*drag)(const SpaTool&, Vec2);
    bool (S::*workDone)(const SpaTool&) const;
    void (S::*finish)(const SpaTool&);  // null: the family ends by a timer
    void (S::*release)(const SpaTool&, bool late);
    SpaParking park;
};

namespace {

constexpr float kTowelGate = 0.8f;
constexpr float kSlideGate = 1.0f;
constexpr float kLotionTime = 5.0f;

SpaParking at(Vec2 p) { return {p, p, p, false}; }

constexpr int kFamilyCount = static_cast<int>(SpaFamily::Steamer) + 1;

}  // namespace

const SpaFamilySteps& spa_screen_playarea::steps(const SpaTool& t) {
    using F = SpaFamily;
    static const std::array<SpaFamilySteps, kFamilyCount> kFamilies = [] {
        std::array<SpaFamilySteps, kFamilyCount> f{};
        auto row = [&f](F family) -> SpaFamilySteps& { return f[static_cast<int>(family)]; };
        row(F::OpeningCream) = {&S::pickedUpOpening, &S::dragCream,      &S::maskCovered,
                                &S::finishCream,     &S::releaseOpening, at({154.38f, -2000})};
        row(F::Cream) = {&S::pickedUpResetting, &S::dragCream,    &S::maskCovered,
                         &S::finishCream,       &S::releaseCream, at({154.38f, -2000})};
        row(F::Shower) = {&S::pickedUpShower, &S::dragShower,    &S::maskWashedOff,
                          &S::finishShower,   &S::releaseShower, at({414.95f, -2000})};
        row(F::Towel) = {&S::pickedUpResetting, &S::dragTowel,    &S::faceDry,
                         &S::finishTowel,       &S::releaseTowel, at({665.54f, -2000})};
        row(F::Cucumber) = {&S::pickedUpResetting, &S::dragCucumber,
                            &S::neverDone,         nullptr,
                            &S::releaseCucumber,   {kOffPanel, kOffPanel, kOffPanel, true}};
        row(F::Remover) = {&S::pickedUpResetting, &S::dragRemover,    &S::blemishesGone,
                           &S::finishRemover,     &S::releaseRemover, at({665.54f, -2000})};
        row(F::Tweezers) = {&S::pickedUpResetting, &S::dragTweezers,    &S::blemishesGone,
                            &S::finishTweezers,    &S::releaseTweezers, at({660.54f, -2000})};
        row(F::DarkCircle) = {&S::pickedUpResetting, &S::dragDarkCircle, &S::darkCirclesGone,
                              &S::finishDarkCircle,  &S::releaseRemover, at({154.38f, -2000})};
        row(F::Lotion) = {&S::pickedUpLotion, &S::dragLotion,      &S::neverDone, nullptr,
                          &S::releaseLotion,  at({190.95f, -2000})};
        row(F::Steamer) = {&S::pickedUpResetting, &S::dragSteamer,
                           &S::faceWet,           &S::finishSteamer,
                           &S::releaseSteamer,    {{190.95f, -2000}, {190.95f, -2000}, {170.95f, -2000}, false}};
        return f;
    }();
    return kFamilies[static_cast<int>(t.family)];
}

bool spa_screen_playarea::workDone(const SpaTool& t) const { return (this->*steps(t).workDone)(t); }

void spa_screen_playarea::drag(const SpaTool& t, Vec2 p) { (this->*steps(t).drag)(t, p); }

void spa_screen_playarea::release(const SpaTool& t, bool late) { (this->*steps(t).release)(t, late); }

bool spa_screen_playarea::slidesAtFinish(const SpaTool& t) const { return steps(t).finish && endsPage(t.number); }

// --- pick-up ---------------------------------------------------------------------------------

void spa_screen_playarea::pickUp(const SpaTool& t) {
    pf::Sprite* i = icon(t.number);
    if (i) i->stopAllActions();
    nodes(t).pulsing = false;
    tool_in_use = t.number;
    play("click.mp3");
    if (pf::Sprite* held = nodes(t).held; held && i) held->setPosition(i->getPosition());
    (this->*steps(t).pickedUp)(t);
    parkIcon(t.number);
}

// The first tool of all places its marker and keeps the sound state as it is.
void spa_screen_playarea::pickedUpOpening(const SpaTool& t) { placeForPickUp(t, true, false); }

void spa_screen_playarea::pickedUpResetting(const SpaTool&) { tool_sound_state = 1; }

void spa_screen_playarea::pickedUpShower(const SpaTool& t) {
    tool_sound_state = 1;
    placeForPickUp(t, true, true);
}

// The lotion's step ends by its timer, five seconds from its pick-up.
void spa_screen_playarea::pickedUpLotion(const SpaTool&) {
    tool_sound_state = 1;
    scheduleOnce(&S::finel_change_var, kLotionTime);
}

void spa_screen_playarea::placeForPickUp(const SpaTool& t, bool marker, bool particle) {
    pf::Sprite* held = nodes(t).held;
    if (!held) return;
    const Vec2 at = held->getPosition();
    if (marker) place(nodes(t).marker, at + t.pickUpMarkerOffset);
    if (particle) place(nodes(t).particle, at + t.pickUpParticleOffset);
}

void spa_screen_playarea::startLoop(const char* sound, bool stopFirst) {
    if (tool_sound_state != 1) return;
    tool_sound_state = 2;
    if (stopFirst) stopEffects();
    play(sound, true);
}

void spa_screen_playarea::dragCream(const SpaTool& t, Vec2 p) {
    pf::Sprite* applier = nodes(t).held;
    pf::Sprite* marker = nodes(t).marker;
    pf::Sprite* mask = this->*t.target;
    applier->setPosition(p);
    place(marker, applier->getPosition());
    if (!meets(marker, mask)) return;
    startLoop("Cream_playing.mp3", false);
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
    startLoop("shower.mp3", true);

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
    startLoop("towel_playing.mp3", true);
    for (int n = 1; n <= 10; ++n)
        if (meets(towel, water_drops[n])) runTowards(water_drops[n], 0.f, pf::scaleTo(0.5f, 0.f));
    if (allDropsAt(0.f)) finish(t);
}

void spa_screen_playarea::dragSteamer(const SpaTool& t, Vec2 p) {
    pf::Sprite* held = nodes(t).held;
    held->setPosition(p);
    place(nodes(t).particle, held->getPosition());
    startLoop("steam_playing.mp3", false);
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

// The held tool at the finger, its tip at its offset from it.
pf::Sprite* spa_screen_playarea::moveWithTip(const SpaTool& t, Vec2 p) {
    pf::Sprite* held = nodes(t).held;
    held->setPosition(p);
    place(nodes(t).marker, held->getPosition() + t.markerOffset);
    return nodes(t).marker;
}

void spa_screen_playarea::dragRemover(const SpaTool& t, Vec2 p) {
    pf::Sprite* tip = moveWithTip(t, p);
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
    pf::Sprite* tip = moveWithTip(t, p);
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
    pf::Sprite* tip = moveWithTip(t, p);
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

// --- work done -------------------------------------------------------------------------------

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

// --- finish ----------------------------------------------------------------------------------

void spa_screen_playarea::finish(const SpaTool& t) {
    if (steps(t).finish) (this->*steps(t).finish)(t);
}

// What every finish starts with: the tool goes back (its marker too, or not), nothing is held.
void spa_screen_playarea::putBack(const SpaTool& t, bool withMarker) {
    nodes(t).finished = true;
    parkTool(t, withMarker);
    putIconHome(t.number);
    tool_in_use = 500;
}

// The cheer of a finish: the next tool's icon pulses and the panel slides on where the tool
// ends its page.
void spa_screen_playarea::cheer(const SpaTool& t, const char* sound, bool hint) {
    play(sound);
    if (hint) hintNextTool(t);
    if (endsPage(t.number)) {
        pageSlide();
        nodes(t).page_slide_started = true;
    }
}

// And what every finish ends with: the last tool's finish opens the settings panel.
void spa_screen_playarea::lastOpensPanel(const SpaTool& t) {
    if (t.number == toolCount() && settings_panel) settings_panel->panel_clicked(settings_panel->settings_button);
}

// The usual finish: every effect stopped, the cheer, the completion burst and a gate of
// touch_delay (restarted, but for the very first tool).
void spa_screen_playarea::finishWithBurst(const SpaTool& t, const char* sound) {
    putBack(t, true);
    stopEffects();
    cheer(t, sound, true);
    complition_particle();
    gate(touch_delay, t.family != SpaFamily::OpeningCream);
    lastOpensPanel(t);
}

void spa_screen_playarea::finishCream(const SpaTool& t) { finishWithBurst(t, "ohwow.mp3"); }

void spa_screen_playarea::finishShower(const SpaTool& t) {
    pf::log("water... drop....");
    finishWithBurst(t, "cool.mp3");
}

// The page slide, not a hint, shows the next tool; a gate of its own comes before the burst.
void spa_screen_playarea::finishTowel(const SpaTool& t) {
    putBack(t, true);
    stopEffects();
    cheer(t, "nice1.mp3", false);
    gate(kTowelGate, false);
    complition_particle();
    gate(touch_delay, true);
    lastOpensPanel(t);
}

void spa_screen_playarea::finishRemover(const SpaTool& t) { finishWithBurst(t, "ohwow.mp3"); }

// No burst: the finish waits for the page slide.
void spa_screen_playarea::finishTweezers(const SpaTool& t) {
    putBack(t, true);
    if (pf::Sprite* held = nodes(t).held) held->stopAllActions();
    stopEffects();
    cheer(t, "ohwow.mp3", true);
    gate(touch_delay, true);
    gate(kSlideGate, false);
    lastOpensPanel(t);
}

// The tip stays where it is, and no sound is cut first.
void spa_screen_playarea::finishDarkCircle(const SpaTool& t) {
    putBack(t, false);
    cheer(t, "ohwow.mp3", true);
    complition_particle();
    gate(touch_delay, true);
    lastOpensPanel(t);
}

// The steamer's finish moves the sequence on itself, with no burst and no gate.
void spa_screen_playarea::finishSteamer(const SpaTool& t) {
    putBack(t, true);
    advanceTo(t.number + 1);
    stopSteamRuns();
    stopEffects();
    cheer(t, "ohwow.mp3", true);
    lastOpensPanel(t);
}

// --- release ---------------------------------------------------------------------------------

// The tool goes back to the panel (the second cream's marker a little below it).
void spa_screen_playarea::putDown(const SpaTool& t) {
    parkTool(t, true);
    if (t.releaseMarkerDrop != 0.f)
        place(nodes(t).marker, (nodes(t).held)->getPosition() - Vec2(0, t.releaseMarkerDrop * scale_y));
    putIconHome(t.number);
}

// A release with the tool's work done moves the sequence on; the last tool of a page finished at
// its release, with no slide started by its drag, slides the panel now so that the next tool's
// icon comes into view. `pageGate`: the gate a completing release at the end of a page closes
// (0: none), unless the finger was lifted behind a gate, with which the release's gates ended.
void spa_screen_playarea::completeAtRelease(const SpaTool& t, bool late, float pageGate) {
    advanceTo(t.number + 1);
    if (!late && pageGate > 0.f && endsPage(t.number)) gate(pageGate, false);
    if (slidesAtFinish(t) && !nodes(t).page_slide_started) {
        pageSlide();
        nodes(t).page_slide_started = true;
    }
}

// The tool put down; with its work done, `sound` plays (all effects stopped first when
// `cutFirst`) and the sequence moves on. Nothing is held after it.
void spa_screen_playarea::putDownAndComplete(const SpaTool& t, bool late, const char* sound, bool cutFirst,
                                             float pageGate) {
    putDown(t);
    if (workDone(t)) {
        if (cutFirst) stopEffects();
        play(sound);
        completeAtRelease(t, late, pageGate);
    }
    tool_in_use = 500;
}

// What a release starts with: every effect stops, and the held tool's loop may start again at
// the next pick-up (`resetLoop`) or not.
void spa_screen_playarea::silence(bool resetLoop) {
    if (resetLoop) tool_sound_state = 1;
    stopEffects();
}

void spa_screen_playarea::releaseOpening(const SpaTool& t, bool late) {
    silence(true);
    putDownAndComplete(t, late, "ohwow.mp3", true, 0.f);
}

// A completing release of the second cream says nothing: its finish has cheered.
void spa_screen_playarea::releaseCream(const SpaTool& t, bool late) {
    silence(true);
    putDownAndComplete(t, late, nullptr, false, 0.f);
}

void spa_screen_playarea::releaseShower(const SpaTool& t, bool late) {
    silence(true);
    putDownAndComplete(t, late, "cool.mp3", false, 0.f);
}

void spa_screen_playarea::releaseTowel(const SpaTool& t, bool late) {
    silence(true);
    putDownAndComplete(t, late, "nice1.mp3", true, kTowelGate);
}

// The slices play nothing and stop no sound; the tool stays in use.
void spa_screen_playarea::releaseCucumber(const SpaTool& t, bool) { putDown(t); }

void spa_screen_playarea::releaseRemover(const SpaTool& t, bool late) {
    silence(false);
    putDownAndComplete(t, late, "nice1.mp3", true, 0.f);
}

void spa_screen_playarea::releaseTweezers(const SpaTool& t, bool late) {
    silence(false);
    putDownAndComplete(t, late, "nice1.mp3", true, kTowelGate);
}

// Every release of the lotion sounds and gates; its timer, not a release, ends its step, and the
// tool stays in use.
void spa_screen_playarea::releaseLotion(const SpaTool& t, bool late) {
    stopEffects();
    play("ohwow.mp3");
    putDown(t);
    if (!late) gate(touch_delay, false);
}

// Once the face is steamed, the drops' runs that later moves added stop with the release too.
void spa_screen_playarea::releaseSteamer(const SpaTool& t, bool late) {
    silence(true);
    if (workDone(t)) stopSteamRuns();
    putDownAndComplete(t, late, "cool.mp3", false, 0.f);
}

// --- parking ---------------------------------------------------------------------------------

void spa_screen_playarea::parkTool(const SpaTool& t, bool withMarker) {
    const SpaParking& park = steps(t).park;
    auto parked = [&](Vec2 p) { return park.raw ? p : design(p); };
    place(nodes(t).held, parked(park.held));
    if (withMarker) place(nodes(t).marker, parked(park.marker));
    place(nodes(t).particle, parked(park.particle));
}
