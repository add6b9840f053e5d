// The makeover carries: the face makeup chosen in the makeup activity is worn by the dressed girl
// of the dress-up and the photo view, for the rest of the run; where nothing was chosen she wears
// her natural look.
#include <ostream>
#include <string>
#include <vector>

#include "scenes/common/globals.h"
#include "scenes/dressup/Dressup_playarea.h"
#include "scenes/photo/photo_view_playarea.h"
#include "tests/makeup/makeup_fixture.h"

namespace {

class Makeover : public MakeupFixture {
protected:
    // The figure of the running dress-up or photo view.
    DressedCharacter* figure() const {
        if (auto* d = layerOf<Dressup_playarea>()) return d;
        return layerOf<photo_view_playarea>();
    }
};

// What the figure's face shows, part by part.
struct Face {
    std::string shadow, lashes, blusher, lips, lenses, bindi, noseRing;
    bool operator==(const Face& o) const {
        return shadow == o.shadow && lashes == o.lashes && blusher == o.blusher && lips == o.lips &&
               lenses == o.lenses && bindi == o.bindi && noseRing == o.noseRing;
    }
};
std::ostream& operator<<(std::ostream& out, const Face& f) {
    return out << "{" << f.shadow << ", " << f.lashes << ", " << f.blusher << ", " << f.lips << ", " << f.lenses << ", "
               << f.bindi << ", " << f.noseRing << "}";
}
Face faceOf(const DressedCharacter& d) {
    auto name = [](const pf::Sprite* s) { return s ? s->pictureName() : std::string("(none)"); };
    return {name(d.eye_shadow), name(d.eyelashes), name(d.blusher),  name(d.lips),
            name(d.lenses),     name(d.bindi),     name(d.nose_ring)};
}

const Face kNatural = {
    "Eye-Shadow-8_Use.png", "Eye-Lash-1_Use.png", "Blusher-1_Use.png", "Lips-1_Use.png", "(none)", "(none)", "(none)"};

// Each category's count alone, at both ends of the items and just past them: items 1 and 10
// are worn, 0 (never chosen) and 11 (no such item) leave her natural part.
TEST_F(Makeover, EachChosenPartIsWornInBothScenesAndOnlyItemsOneToTen) {
    struct Case {
        int* count;
        int item;
        Face face;
    };
    auto with = [](std::string Face::*part, const std::string& picture) {
        Face f = kNatural;
        f.*part = picture;
        return f;
    };
    const Case cases[] = {
        {&gameState().pass_lens_count, 1, with(&Face::lenses, "dress_Lence 1_Use.png")},
        {&gameState().pass_lens_count, 10, with(&Face::lenses, "dress_Lence 10_Use.png")},
        {&gameState().pass_lens_count, 0, kNatural},
        {&gameState().pass_lens_count, 11, kNatural},
        {&gameState().pass_eyeshadow_count, 4, with(&Face::shadow, "dress_Eye Shadow 4_Use.png")},
        {&gameState().pass_eyeshadow_count, 11, kNatural},
        {&gameState().pass_eyelash_count, 7, with(&Face::lashes, "dress_Eye Lash 7_Use.png")},
        {&gameState().pass_blusher_count, 2, with(&Face::blusher, "dress_Blusher 2_Use.png")},
        {&gameState().pass_lips_count, 5, with(&Face::lips, "dress_Lips 5_Use.png")},
        {&gameState().pass_lips_count, 0, kNatural},
        {&gameState().pass_bindi_count, 3, with(&Face::bindi, "dress_Bindi 3_Use.png")},
        {&gameState().pass_nose_ring_count, 9, with(&Face::noseRing, "dress_Nose Ring 9_Use.png")},
        {&gameState().pass_nose_ring_count, 11, kNatural},
    };
    for (const Case& c : cases) {
        gameState() = GameState{};
        *c.count = c.item;
        start<Dressup_playarea>();
        ASSERT_NE(figure(), nullptr);
        EXPECT_EQ(faceOf(*figure()), c.face) << "item " << c.item << " in the dress-up";
        runFrames(1);
        start<photo_view_playarea>();
        ASSERT_NE(figure(), nullptr);
        EXPECT_EQ(faceOf(*figure()), c.face) << "item " << c.item << " in the photo view";
        runFrames(1);
    }
}

// Played by taps: three face choices and a hair in the makeup, on by its next arrow. The dress-up
// and the photo wear the face; the hair there stays the dress-up's own. A second makeup visit
// changes only what it chooses.
TEST_F(Makeover, ChoicesMadeInTheMakeupLastForTheRun) {
    startMakeup();
    open(kMakeupLens);
    choose(kMakeupLens, 2);
    open(kMakeupEyeshadow);
    choose(kMakeupEyeshadow, 4);
    open(kMakeupLips);
    choose(kMakeupLips, 3);
    open(kMakeupHair);
    choose(kMakeupHair, 1);
    tapSeen(scene->next_arrow.sprite);
    runFrames(1);
    ASSERT_STREQ(runningClass(), "Dressup_playarea");
    Face made = kNatural;
    made.lenses = "dress_Lence 2_Use.png";
    made.shadow = "dress_Eye Shadow 4_Use.png";
    made.lips = "dress_Lips 3_Use.png";
    EXPECT_EQ(faceOf(*figure()), made);
    auto* dressup = layerOf<Dressup_playarea>();
    EXPECT_EQ(dressup->worn_hair->pictureName(), openingWornPicture(kHair));
    runSeconds(0.6);
    tapSeen(dressup->finish_button);
    runFrames(1);
    ASSERT_STREQ(runningClass(), "photo_view_playarea");
    EXPECT_EQ(faceOf(*figure()), made);

    startMakeup();
    open(kMakeupLips);
    choose(kMakeupLips, 5);
    start<Dressup_playarea>();
    made.lips = "dress_Lips 5_Use.png";
    EXPECT_EQ(faceOf(*figure()), made);
}

// The categories the dress-up has its own of leave nothing behind: she comes to the dress-up in
// her natural face and the dress-up's opening hair, earrings and necklace.
TEST_F(Makeover, HairEarringsAndNecklaceOfTheMakeupAreNotCarried) {
    startMakeup();
    for (MakeupCategory c : {kMakeupHair, kMakeupEarring, kMakeupNecklace}) {
        open(c);
        choose(c, 2);
    }
    start<Dressup_playarea>();
    auto* dressup = layerOf<Dressup_playarea>();
    ASSERT_NE(dressup, nullptr);
    EXPECT_EQ(faceOf(*dressup), kNatural);
    EXPECT_EQ(dressup->worn_hair->pictureName(), openingWornPicture(kHair));
    EXPECT_EQ(dressup->worn_earring->pictureName(), openingWornPicture(kEarring));
    EXPECT_EQ(dressup->worn_necklace->pictureName(), openingWornPicture(kNecklace));
}

}  // namespace
