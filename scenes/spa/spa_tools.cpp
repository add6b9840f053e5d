#include "scenes/spa/spa_tools.h"

namespace {

using S = spa_screen_playarea;
using pf::Vec2;

struct Icon {
    pf::Sprite* S::*field;
    const char* name;
    const char* picture;
    int page;
    float x, y;
    bool afterScreenWidth;
    float scale;
};

// The values every tool starts from; the family makers below fill in the rest.
constexpr SpaTool blank(int number, SpaFamily family, const Icon& icon, pf::Sprite* S::*held) {
    SpaTool t{};
    t.number = number;
    t.family = family;
    t.icon = icon.field;
    t.iconName = icon.name;
    t.iconPicture = icon.picture;
    t.page = icon.page;
    t.homeX = icon.x;
    t.homeY = icon.y;
    t.homeAfterScreenWidth = icon.afterScreenWidth;
    t.iconScale = icon.scale;
    t.held = held;
    t.pickUpResets = true;
    t.finishParksMarker = true;
    t.finishStopsFirst = true;
    t.finishBurst = true;
    t.finishGateRestart = true;
    return t;
}

constexpr Vec2 kCreamPark{154.38f, -2000};
constexpr Vec2 kShowerPark{414.95f, -2000};
constexpr Vec2 kTowelPark{665.54f, -2000};
constexpr Vec2 kRemoverPark{665.54f, -2000};
constexpr Vec2 kTweezersPark{660.54f, -2000};
constexpr Vec2 kDarkCirclePark{154.38f, -2000};
constexpr Vec2 kLotionPark{190.95f, -2000};
constexpr Vec2 kSteamerPark{190.95f, -2000};
constexpr Vec2 kSteamPark{170.95f, -2000};
constexpr Vec2 kOffPanel{2000, 2000};

constexpr SpaTool cream(int n, const Icon& icon, pf::Sprite* S::*applier, pf::Sprite* S::*marker, pf::Sprite* S::*mask,
                        int hintNext) {
    SpaTool t = blank(n, SpaFamily::Cream, icon, applier);
    t.marker = marker;
    t.target = mask;
    t.parkHeld = kCreamPark;
    t.parkMarker = kCreamPark;
    t.loopSound = "Cream_playing.mp3";
    t.finishSound = "ohwow.mp3";
    t.hintNext = hintNext;
    return t;
}

constexpr SpaTool shower(int n, const Icon& icon, pf::Sprite* S::*held, pf::ParticleSystem* S::*spray,
                         pf::Sprite* S::*marker, pf::Sprite* S::*mask, Vec2 pickUpSpray, int hintNext) {
    SpaTool t = blank(n, SpaFamily::Shower, icon, held);
    t.marker = marker;
    t.particle = spray;
    t.target = mask;
    t.markerOffset = {-65, 15};
    t.particleOffset = {-65, 110};
    t.pickUpPlacesMarker = true;
    t.pickUpMarkerOffset = {-65, 70};
    t.pickUpPlacesParticle = true;
    t.pickUpParticleOffset = pickUpSpray;
    t.parkHeld = t.parkMarker = t.parkParticle = kShowerPark;
    t.loopSound = "shower.mp3";
    t.loopStopsFirst = true;
    t.finishSound = "cool.mp3";
    t.releaseSound = "cool.mp3";
    t.hintNext = hintNext;
    t.hitsWithTool = mask == nullptr;
    return t;
}

constexpr SpaTool towel(int n, const Icon& icon, pf::Sprite* S::*held, bool endsPage) {
    SpaTool t = blank(n, SpaFamily::Towel, icon, held);
    t.parkHeld = kTowelPark;
    t.loopSound = "towel_playing.mp3";
    t.loopStopsFirst = true;
    t.finishSound = "nice1.mp3";
    t.releaseSound = "nice1.mp3";
    t.releaseStopsAgain = true;
    t.slideAtFinish = endsPage;
    t.releaseGate = endsPage ? 0.8f : 0.f;
    return t;
}

constexpr SpaTool cucumber(int n, const Icon& icon, pf::Sprite* S::*held, pf::Sprite* S::*eyeSlice,
                           void (S::*timer)(float), float delay, int hintNext) {
    SpaTool t = blank(n, SpaFamily::Cucumber, icon, held);
    t.hintNext = hintNext;  // when the timer hands over
    t.target = eyeSlice;
    t.parkHeld = kOffPanel;
    t.parkRaw = true;
    t.releaseKeepsToolInUse = true;
    t.timer = timer;
    t.timerDelay = delay;
    return t;
}

constexpr SpaTool remover(int n, const Icon& icon, pf::Sprite* S::*held, pf::Sprite* S::*tip,
                          pf::Sprite* (S::*targets)[7], Vec2 tipOffset, int hintNext) {
    SpaTool t = blank(n, SpaFamily::Remover, icon, held);
    t.marker = tip;
    t.targets = targets;
    t.markerOffset = tipOffset;
    t.parkHeld = t.parkMarker = kRemoverPark;
    t.finishSound = "ohwow.mp3";
    t.releaseSound = "nice1.mp3";
    t.releaseStopsAgain = true;
    t.hintNext = hintNext;
    return t;
}

constexpr SpaTool tweezers(const Icon& icon) {
    SpaTool t = blank(13, SpaFamily::Tweezers, icon, &S::tweezers);
    t.marker = &S::tweezers_tip;
    t.targets = &S::eyebrow_hairs;
    t.markerOffset = {-80, 10};
    t.parkHeld = t.parkMarker = kTweezersPark;
    t.finishSound = "ohwow.mp3";
    t.releaseSound = "nice1.mp3";
    t.releaseStopsAgain = true;
    t.hintNext = 14;
    t.finishBurst = false;
    t.slideAtFinish = true;
    t.releaseGate = 0.8f;
    return t;
}

constexpr SpaTool darkCircleRemover(const Icon& icon) {
    SpaTool t = blank(14, SpaFamily::DarkCircle, icon, &S::dark_circle_remover);
    t.marker = &S::dark_circle_tip;
    t.markerOffset = {-45, 80};
    t.parkHeld = t.parkMarker = kDarkCirclePark;
    t.finishParksMarker = false;
    t.finishSound = "ohwow.mp3";
    t.finishStopsFirst = false;
    t.releaseSound = "nice1.mp3";
    t.releaseStopsAgain = true;
    t.hintNext = 15;
    return t;
}

constexpr SpaTool lotion(const Icon& icon) {
    SpaTool t = blank(15, SpaFamily::Lotion, icon, &S::lotion_applier);
    t.particle = &S::lotion_sparkle;
    t.parkHeld = t.parkParticle = kLotionPark;
    t.releaseSound = "ohwow.mp3";  // at every release
    t.hintNext = 16;               // when its time is up (the page slides then too)
    t.releaseKeepsToolInUse = true;
    return t;
}

constexpr SpaTool steamerTool(const Icon& icon) {
    SpaTool t = blank(16, SpaFamily::Steamer, icon, &S::steamer);
    t.particle = &S::steam;
    t.parkHeld = kSteamerPark;
    t.parkParticle = kSteamPark;
    t.loopSound = "steam_playing.mp3";
    t.finishSound = "ohwow.mp3";
    t.releaseSound = "cool.mp3";
    t.hintNext = 17;
    t.finishBurst = false;
    return t;
}

// The exceptions of the first cream: its pick-up places the marker and neither stops a hint
// pulse nor resets the sound state, its finish gate has no restart, and its completing release
// plays "ohwow.mp3".
constexpr SpaTool firstCream(SpaTool t) {
    t.pickUpResets = false;
    t.pickUpPlacesMarker = true;
    t.finishGateRestart = false;
    t.releaseSound = "ohwow.mp3";
    t.releaseStopsAgain = true;
    return t;
}

// The second cream's release parks its marker 200 below the applier.
constexpr SpaTool secondCream(SpaTool t) {
    t.releaseMarkerDrop = 200;
    return t;
}

// The last towel's finish opens the settings panel.
constexpr SpaTool lastTowel(SpaTool t) {
    t.opensSettingsPanel = true;
    return t;
}

}  // namespace

const SpaTool kSpaTools[kSpaToolCount] = {
    firstCream(cream(1, {&S::cream_icon, "cream_icon", "Face Mask Cream .png", 0, 140.38f, 220.42f, false, 1},
                     &S::cream_applier, &S::cream_marker, &S::cream_mask, 2)),
    shower(2, {&S::shower_1_icon, "shower_1_icon", "Shower.png", 0, 414.95f, 240.50f, false, 1}, &S::shower_1,
           &S::shower_1_spray, &S::shower_1_marker, &S::cream_mask, {-70, 50}, 3),
    towel(3, {&S::towel_1_icon, "towel_1_icon", "Towle penal.png", 0, 665.54f, 195.52f, false, 1}, &S::towel_1, true),
    secondCream(cream(4, {&S::cream2_icon, "cream2_icon", "Cream 2.png", 1, 154, 187.55f, true, 0.9f},
                      &S::cream2_applier, &S::cream2_marker, &S::cream2_mask, 5)),
    shower(5, {&S::shower_2_icon, "shower_2_icon", "Shower.png", 1, 414, 240.55f, true, 1}, &S::shower_2,
           &S::shower_2_spray, &S::shower_2_marker, &S::cream2_mask, {-60, 60}, 6),
    towel(6, {&S::towel_2_icon, "towel_2_icon", "Towle penal.png", 1, 665, 195.55f, true, 1}, &S::towel_2, true),
    cucumber(7, {&S::cucumber_left_icon, "cucumber_left_icon", "Cuce 1 Plate.png", 2, 1646, 230.42f, false, 1},
             &S::cucumber_left_held, &S::cucumber_left_on_eye, &S::cucumber_method, 1.0f, 8),
    cucumber(8, {&S::cucumber_right_icon, "cucumber_right_icon", "Cuce 2 Plate.png", 2, 1721, 230.42f, false, 1},
             &S::cucumber_right_held, &S::cucumber_right_on_eye, &S::cucumber_method2, 2.0f, 0),
    shower(9, {&S::shower_3_icon, "shower_3_icon", "Shower.png", 2, 1936, 240.55f, false, 1}, &S::shower_3,
           &S::shower_3_spray, &S::shower_3_marker, nullptr, {-60, 60}, 10),
    towel(10, {&S::towel_3_icon, "towel_3_icon", "Towle penal.png", 2, 2191, 185.55f, false, 1}, &S::towel_3, true),
    remover(11,
            {&S::pimple_remover_icon, "pimple_remover_icon", "Pimple Remover Penal.png", 3, 2458, 177.55f, false, 1},
            &S::pimple_remover, &S::pimple_tip, &S::pimples, {-110, 15}, 12),
    remover(12, {&S::dot_remover_icon, "dot_remover_icon", "Pimple Dot remover.png", 3, 2718, 177.55f, false, 1},
            &S::dot_remover, &S::dot_tip, &S::pimple_dots, {-70, 5}, 13),
    tweezers({&S::tweezers_icon, "tweezers_icon", "Twizzer.png", 3, 2969, 177.55f, false, 1}),
    darkCircleRemover(
        {&S::dark_circle_icon, "dark_circle_icon", "Eye Dark Part Remover.png", 4, 3222, 220.42f, false, 0.9f}),
    lotion({&S::lotion_icon, "lotion_icon", "Face Lotion Penal.png", 4, 3642, 250.42f, false, 0.9f}),
    steamerTool({&S::steamer_icon, "steamer_icon", "Stemer.png", 5, 4040, 258.42f, false, 1}),
    lastTowel(towel(17, {&S::towel_4_icon, "towel_4_icon", "Towle penal.png", 5, 4505, 195.52f, false, 1}, &S::towel_4,
                    false)),
};

const pf::Vec2 kBlemishSpots[6] = {
    {253.21f, 650.71f}, {296.14f, 585.83f}, {496.81f, 650.73f},
    {436.91f, 545.90f}, {392.98f, 685.67f}, {407.96f, 840.41f},
};

const pf::Vec2 kDropSpots[10] = {
    {318.11f, 808.51f}, {384.00f, 805.52f}, {454.88f, 814.50f}, {505.80f, 604.85f}, {463.87f, 536.96f},
    {330.09f, 509.00f}, {270.19f, 564.91f}, {299.14f, 632.80f}, {381.00f, 630.80f}, {377.01f, 726.65f},
};

const float kSteamDropDelays[10] = {0.2f, 0.5f, 1.0f, 1.4f, 1.6f, 1.8f, 2.2f, 2.6f, 2.9f, 3.4f};
