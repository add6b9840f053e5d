/*
 * Supplies the spa scene with its data: the table of tools in their order of use, plus fixed spots
 * and delays for marks and drops on the face. A small builder per kind of tool fills in a row, and
 * wrappers then set extras such as the page hint or the drawing place on a copy of it. Masks, eye
 * slices, marks and timers are given as pointers to members of spa_screen_playarea, so a row holds
 * no scene object and the same table can serve one scene after another. The table is built once,
 * on first request, and handed out read-only.
 */
#include "scenes/spa/spa_tools.h"

#include "content/placed_pictures.h"

namespace {

using S = spa_screen_playarea;
using pf::Vec2;

constexpr int kHeldZ = 500;
// Below kHeldZ, so a held cucumber slice ranks under the other held tools and the sprays.
constexpr int kHeldCucumberZ = 101;
constexpr const char* kStar = "1471709227_Star Red.png";

// The braces value-initialise the row, so whatever a builder does not set keeps its default
// instead of being garbage. The builders below rely on this and write only the fields their family
// needs.
SpaTool row(SpaFamily family, const SpaIcon& icon, SpaNode held) {
    SpaTool t{};
    t.family = family;
    t.icon = icon;
    t.held = held;
    return t;
}

// The initialiser is positional: name, picture, x, y, scale factor, z, flags. The rows pass a y of
// -2000 or -5000, so a held tool starts far below the face until it is picked up.
SpaNode heldNode(const char* name, const char* picture, float x, float y, unsigned flags = 0) {
    return {name, picture, x, y, 1, kHeldZ, flags};
}
// All markers share one invisible star picture, so they differ only in place, size and z. The
// factor matters although nothing is seen, because it sets how large the marker is.
SpaNode markerNode(const char* name, float x, float factor, int z = 0) {
    return {name, kStar, x, -2000, factor, z, kInvisible};
}

// The mask is a member pointer, so the two creams share this code and differ in which of the
// scene's masks they name.
SpaTool cream(SpaFamily family, const SpaIcon& icon, SpaNode applier, SpaNode marker, pf::Sprite* S::*mask) {
    SpaTool t = row(family, icon, applier);
    t.marker = marker;
    t.target = mask;
    return t;
}

// The three showers share all offsets except the spray's at pick-up. With the first shower held at
// (400, 600), pick-up puts the marker at (335, 670) and the spray at (330, 650). The mask is null
// for the third shower, which has no cream to wash off.
SpaTool shower(const SpaIcon& icon, SpaNode held, SpaNode marker, SpaNode spray, pf::Sprite* S::*mask,
               Vec2 pickUpSpray) {
    SpaTool t = row(SpaFamily::Shower, icon, held);
    t.marker = marker;
    t.particle = spray;
    t.target = mask;
    t.markerOffset = {-65, 15};
    t.particleOffset = {-65, 110};
    t.pickUpMarkerOffset = {-65, 70};
    t.pickUpParticleOffset = pickUpSpray;
    return t;
}
SpaNode showerNode(const char* name, float x) { return heldNode(name, "Shower.png", x, -5000, kShowerAnchor); }
SpaNode sprayNode(const char* name) { return {name, "shower_particle.plist", 414.95f, -2000, 1, kHeldZ, 0}; }

SpaTool towel(const SpaIcon& icon, SpaNode held) { return row(SpaFamily::Towel, icon, held); }

// Cucumbers have no completion test; the timer method ends them, so each row needs its own method
// and delay: 1.0 for the left slice, 2.0 for the right.
SpaTool cucumber(const SpaIcon& icon, SpaNode held, pf::Sprite* S::*eyeSlice, void (S::*timer)(float), float delay) {
    SpaTool t = row(SpaFamily::Cucumber, icon, held);
    t.target = eyeSlice;
    t.timer = timer;
    t.timerDelay = delay;
    return t;
}

// The targets must be a member array of exactly seven sprites, slot 0 unused, which fits the
// pimples, the dots and the eyebrow hairs. The dark circle tool passes null because its two
// circles are separate members, not an array.
SpaTool withTip(SpaFamily family, const SpaIcon& icon, SpaNode held, SpaNode tip, pf::Sprite* (S::*targets)[7],
                Vec2 tipOffset) {
    SpaTool t = row(family, icon, held);
    t.marker = tip;
    t.targets = targets;
    t.markerOffset = tipOffset;
    return t;
}

SpaTool withParticle(SpaFamily family, const SpaIcon& icon, SpaNode held, SpaNode particle) {
    SpaTool t = row(family, icon, held);
    t.particle = particle;
    return t;
}

// The next-page press that shows the tool's page while the tool `before` rows earlier is due
// points the player at it (with a full-screen ad or not).
SpaTool pageHinted(SpaTool t, int before, bool ad = false) {
    // Counted back in rows, not a tool number. The pimple remover is tool 11 and says 2, so its
    // hint belongs to a press made while tool 9 is due. Adding or removing a row in between means
    // changing this count.
    t.pageHintWhileDue = before;
    t.pageHintAd = ad;
    return t;
}

// Where the tool's nodes (held, marker, particles) stand in the build's drawing order.
SpaTool drawnAt(SpaTool t, int held, int marker = 0, int particle = 0) {
    // A place of 0 goes with a node the tool does not have, as with a towel's marker and
    // particles.
    t.held.drawnAt = held;
    t.marker.drawnAt = marker;
    t.particle.drawnAt = particle;
    return t;
}

// The second cream's release parks its marker 200 below the applier.
SpaTool markerDropped(SpaTool t, float drop) {
    t.releaseMarkerDrop = drop;
    return t;
}

// Row order is the order of use, and a row's position gives its tool number, starting at 1. The
// page in each icon, counted from 0, must not fall from one row to the next: a tool ends its page
// when the following icon is on another one, which here makes tools 3, 6, 10, 13 and 15 the page
// ends.
std::vector<SpaTool> shippedTools() {
    using F = SpaFamily;
    // The drawing places run from 1 to 31 across all rows, each used once, and do not follow the
    // order of use: the dark circle remover is tool 14 yet takes 7 and 8, ahead of the dot
    // remover's 9 and 10. A new node needs a free place, or the later ones renumbered.
    return {
        drawnAt(cream(F::OpeningCream, {"cream_icon", "Face Mask Cream .png", 0, 140.38f, 220.42f, false, 1},
                      heldNode("cream_applier", "Cream Applier.png", 154.38f, -2000),
                      markerNode("cream_marker", 154.38f, 0.7f, kHeldZ), &S::cream_mask),
                2, 1),
        drawnAt(shower({"shower_1_icon", "Shower.png", 0, 414.95f, 240.50f, false, 1}, showerNode("shower_1", 514.95f),
                       markerNode("shower_1_marker", 414.95f, 0.6f), sprayNode("shower_1_spray"), &S::cream_mask,
                       {-70, 50}),
                5, 3, 4),
        drawnAt(towel({"towel_1_icon", "Towle penal.png", 0, 665.54f, 195.52f, false, 1},
                      heldNode("towel_1", "Towel Use.png", 665.54f, -5000)),
                6),
        drawnAt(pageHinted(markerDropped(cream(F::Cream, {"cream2_icon", "Cream 2.png", 1, 154, 187.55f, true, 0.9f},
                                               heldNode("cream2_applier", "Cream 2 Applier.png", 364.03f, -2000),
                                               markerNode("cream2_marker", 364.03f, 0.8f), &S::cream2_mask),
                                         200),
                           1),
                25, 24),
        drawnAt(shower({"shower_2_icon", "Shower.png", 1, 414, 240.55f, true, 1}, showerNode("shower_2", 414.95f),
                       markerNode("shower_2_marker", 4140.95f, 0.6f), sprayNode("shower_2_spray"), &S::cream2_mask,
                       {-60, 60}),
                27, 26, 29),
        drawnAt(towel({"towel_2_icon", "Towle penal.png", 1, 665, 195.55f, true, 1},
                      heldNode("towel_2", "Towel Use.png", 6650.54f, -2000)),
                28),
        drawnAt(pageHinted(cucumber({"cucumber_left_icon", "Cuce 1 Plate.png", 2, 1646, 230.42f, false, 1},
                                    {"cucumber_left_held", placed::spa::kLeftCucumber.name, 665.54f, -2000, 1,
                                     kHeldCucumberZ, 0},
                                    &S::cucumber_left_on_eye, &S::cucumber_method, 1.0f),
                           1, true),
                18),
        drawnAt(pageHinted(cucumber({"cucumber_right_icon", "Cuce 2 Plate.png", 2, 1721, 230.42f, false, 1},
                                    {"cucumber_right_held", placed::spa::kRightCucumber.name, 665.54f, -2000, 1,
                                     kHeldCucumberZ, 0},
                                    &S::cucumber_right_on_eye, &S::cucumber_method2, 2.0f),
                           2),
                19),
        drawnAt(shower({"shower_3_icon", "Shower.png", 2, 1936, 240.55f, false, 1}, showerNode("shower_3", 414.95f),
                       markerNode("shower_3_marker", 414.95f, 0.6f), sprayNode("shower_3_spray"), nullptr, {-60, 60}),
                21, 20, 22),
        drawnAt(towel({"towel_3_icon", "Towle penal.png", 2, 2191, 185.55f, false, 1},
                      heldNode("towel_3", "Towel Use.png", 665.54f, -2000)),
                23),
        drawnAt(pageHinted(
                    withTip(F::Remover, {"pimple_remover_icon", "Pimple Remover Penal.png", 3, 2458, 177.55f, false, 1},
                            heldNode("pimple_remover", "Pimple Remover_Use.png", 665.54f, -2000),
                            markerNode("pimple_tip", 665.54f, 0.8f), &S::pimples, {-110, 15}),
                    2),
                12, 11),
        drawnAt(withTip(F::Remover, {"dot_remover_icon", "Pimple Dot remover.png", 3, 2718, 177.55f, false, 1},
                        heldNode("dot_remover", "Pimple Dot remover.png", 665.54f, -2000),
                        markerNode("dot_tip", 665.54f, 0.9f), &S::pimple_dots, {-70, 5}),
                10, 9),
        drawnAt(withTip(F::Tweezers, {"tweezers_icon", "Twizzer.png", 3, 2969, 177.55f, false, 1},
                        heldNode("tweezers", "Twizzer_use.png", 665.54f, -2000),
                        markerNode("tweezers_tip", 665.54f, 0.8f), &S::eyebrow_hairs, {-80, 10}),
                14, 13),
        drawnAt(pageHinted(withTip(F::DarkCircle,
                                   {"dark_circle_icon", "Eye Dark Part Remover.png", 4, 3222, 220.42f, false, 0.9f},
                                   heldNode("dark_circle_remover", "Eye Dark Part Remover.png", 665.54f, -2000),
                                   markerNode("dark_circle_tip", 665.54f, 0.8f), nullptr, {-45, 80}),
                           2, true),
                8, 7),
        drawnAt(withParticle(F::Lotion, {"lotion_icon", "Face Lotion Penal.png", 4, 3642, 250.42f, false, 0.9f},
                             heldNode("lotion_applier", "Applier.png", 665.54f, -2000),
                             {"lotion_sparkle", "multicolor_shine_star copy.plist", 2000, 2000, 1, 0, kSparklePoint}),
                31, 0, 30),
        // The steam stands 200 below the steamer.
        drawnAt(withParticle(F::Steamer, {"steamer_icon", "Stemer.png", 5, 4040, 258.42f, false, 1},
                             heldNode("steamer", "Stemer.png", 665.54f, -2000),
                             {"steam", "steam.plist", 665.54f, -2200, 1, kHeldZ, 0}),
                15, 0, 16),
        drawnAt(towel({"towel_4_icon", "Towle penal.png", 5, 4505, 195.52f, false, 1},
                      heldNode("towel_4", "Towel Use.png", 665.54f, -2000)),
                17),
    };
}

}  // namespace

const std::vector<SpaTool>& spaTools() {
    // A function-local static is built on the first call, so the table does not depend on the
    // order in which globals of different source files are initialised. The returned reference
    // stays valid until the program exits.
    static const std::vector<SpaTool> kTools = shippedTools();
    return kTools;
}

// Entries count from 0, while the scene's groups of six marks are numbered 1 to 6 with slot 0
// unused, so mind the shift by one when pairing them.
const pf::Vec2 kBlemishSpots[6] = {
    {253.21f, 650.71f}, {296.14f, 585.83f}, {496.81f, 650.73f},
    {436.91f, 545.90f}, {392.98f, 685.67f}, {407.96f, 840.41f},
};

// Ten entries from index 0, against water_drops, which uses slots 1 to 10.
const pf::Vec2 kDropSpots[10] = {
    {318.11f, 808.51f}, {384.00f, 805.52f}, {454.88f, 814.50f}, {505.80f, 604.85f}, {463.87f, 536.96f},
    {330.09f, 509.00f}, {270.19f, 564.91f}, {299.14f, 632.80f}, {381.00f, 630.80f}, {377.01f, 726.65f},
};

// One delay per drop spot, rising from 0.2 to 3.4 in uneven steps, so the drops do not all come at
// once. Keep the length equal to that of kDropSpots.
const float kSteamDropDelays[10] = {0.2f, 0.5f, 1.0f, 1.4f, 1.6f, 1.8f, 2.2f, 2.6f, 2.9f, 3.4f};
