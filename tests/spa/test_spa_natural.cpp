// The spa played as a child plays it: rubbing without pauses (a move every frame), resting the
// finger on the last mark, lifting the finger the instant a finished tool flies back to the
// panel, and touching again during a gate.
#include <cmath>
#include <vector>

#include "tests/spa/spa_fixture.h"

namespace {

class SpaNatural : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        startSpa();
    }
    // A small circle of rubbing around `at`, frame `i` of it.
    static pf::Vec2 rubAround(pf::Vec2 at, int i, float radius = 6.f) {
        const float a = static_cast<float>(i) * 0.7f;
        return at + pf::Vec2(radius * std::cos(a), radius * std::sin(a));
    }
    // The finger moves from where it is to where tool n treats `at`, one move a frame.
    void approach(int n, pf::Vec2 from, pf::Vec2 at, int frames = 10) {
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            moveTool(n, from + (at - from) * t);
        }
    }
    int releases() const { return countLogged("TOOL USING =500") + countLogged("TOOL USING =15"); }
};

// Rubbing the steamer over the face without a pause: the drops fill one after another and the
// move right after the last one is full completes the tool, 3.6 s after the first move.
TEST_F(SpaNatural, SteamerRubbedWithoutPauseFinishesWhenTheLastDropIsFull) {
    prepare(16);
    pickUp(16);
    const pf::Vec2 face{384, 650};
    int frames = 0;
    int filled = -1;  // the frame after which every drop was full
    while (spa->tool_in_use == 16 && frames < 6 * 60) {
        moveTool(16, rubAround(face, frames, 40.f));
        ++frames;
        if (filled < 0 && spa->tool_in_use == 16) {
            bool all = true;
            for (int d = 1; d <= 10; ++d) all = all && spa->water_drops[d]->getScale() == 1.f;
            if (all) filled = frames;
        }
        if (frames == 210) {
            // 3.5 s: drop 10 is still growing and the steamer still in the hand.
            EXPECT_LT(spa->water_drops[10]->getScale(), 1.f);
            EXPECT_EQ(spa->tool_in_use, 16);
        }
    }
    ASSERT_EQ(spa->tool_in_use, 500) << "still steaming after " << frames << " frames";
    EXPECT_EQ(spa->tool_needto_use, 17);
    EXPECT_GE(frames, 216);
    EXPECT_LE(frames, 246) << "within 4.1 s of the first move";
    EXPECT_LE(frames - filled, 30) << "within 0.5 s of the last drop being full";
    EXPECT_TRUE(traced(effect("ohwow.mp3")));
    EXPECT_TRUE(pulsing(17));
}

// Steaming that stops moving before the face is full still finishes by the release, and a
// later pick-up lets the runs under way go on instead of starting them over.
TEST_F(SpaNatural, SteamerRubbedThenPutDownAdvancesByItsRelease) {
    prepare(16);
    pickUp(16);
    for (int i = 0; i < 120; ++i) moveTool(16, rubAround({384, 650}, i, 40.f));
    lift();
    pickUp(16);
    for (int i = 0; i < 60; ++i) moveTool(16, rubAround({384, 650}, i, 40.f));
    lift();  // 3.05 s after the first move: drop 10 is not full yet
    EXPECT_EQ(spa->tool_needto_use, 16);
    EXPECT_LT(spa->water_drops[10]->getScale(), 1.f);
    runSeconds(0.6);
    EXPECT_EQ(spa->water_drops[10]->getScale(), 1.f);
    clearCaptured();
    tapFace();
    EXPECT_EQ(spa->tool_needto_use, 17);
    EXPECT_TRUE(traced(effect("cool.mp3")));
}

// A finger that rests and rubs on the last mark lets its removal end: the first touch starts
// it, later moves keep it going, and the move after it is gone finishes the tool.
TEST_F(SpaNatural, RubbingOnTheLastMarkFinishesTheTool) {
    struct Case {
        int tool;
        float removal;  // seconds from the first touch to the scale 0
    };
    for (const Case c : {Case{11, 1.0f}, Case{12, 1.0f}, Case{14, 0.8f}, Case{3, 0.5f}, Case{17, 0.5f}}) {
        restart();
        prepare(c.tool);
        // Everything but the last mark is already done.
        pf::Sprite* last = nullptr;
        if (c.tool == 11 || c.tool == 12) {
            pf::Sprite** marks = c.tool == 11 ? spa->pimples : spa->pimple_dots;
            for (int b = 1; b <= 5; ++b) marks[b]->setScale(0.f);
            last = marks[6];
        } else if (c.tool == 14) {
            spa->dark_circle_left->setScale(0.f);
            last = spa->dark_circle_right;
        } else {
            for (int d = 1; d <= 9; ++d) spa->water_drops[d]->setScale(0.f);
            last = spa->water_drops[10];
        }
        const pf::Vec2 at = last->getPosition();
        pickUp(c.tool);
        approach(c.tool, iconCentre(c.tool), at + pf::Vec2(0, -60));
        // Rub on it, and count the frames from the first move that meets it.
        int frames = 0;
        int touched = -1;
        while (spa->tool_in_use == c.tool && frames < 6 * 60) {
            moveTool(c.tool, rubAround(at, frames, c.tool == 3 || c.tool == 17 ? 25.f : 4.f));
            ++frames;
            if (touched < 0 && last->getNumberOfRunningActions() > 0) touched = frames;
            if (touched >= 0 && frames - touched == static_cast<int>(std::lround(c.removal * 60)) - 3) {
                EXPECT_EQ(spa->tool_in_use, c.tool) << c.tool << ": done before the last mark was gone";
            }
        }
        ASSERT_GE(touched, 0) << c.tool;
        EXPECT_EQ(spa->tool_in_use, 500) << c.tool << " still rubbing after " << frames << " frames";
        EXPECT_EQ(last->getScale(), 0.f) << c.tool;
        EXPECT_LE(frames - touched, 90) << c.tool << ": within 1.5 s of the last mark's first touch";
    }
}

// The tool finishes in the hand; the finger lifts the instant it flies back, inside the gate.
// When input comes back, that lost release counts once, and the next tool's icon is picked up
// by the very first touch on it.
TEST_F(SpaNatural, ALiftInsideTheFinishGateCountsWhenInputComesBack) {
    struct Case {
        int tool;
        float gate;  // input off for this long from the finish
    };
    for (const Case c : {Case{1, 1.0f}, Case{3, 1.0f}, Case{11, 1.0f}, Case{13, 1.0f}, Case{14, 1.0f}}) {
        restart();
        prepare(c.tool);
        if (c.tool == 13)
            for (int h = 1; h <= 6; ++h) spa->eyebrow_hairs[h]->setScale(h == 6 ? 1.f : 0.f);
        if (c.tool == 14) spa->dark_circle_left->setScale(0.f);
        if (c.tool == 11)
            for (int b = 1; b <= 5; ++b) spa->pimples[b]->setScale(0.f);
        if (c.tool == 3)
            for (int d = 1; d <= 9; ++d) spa->water_drops[d]->setScale(0.f);
        const pf::Vec2 at = c.tool == 1    ? spa->cream_mask->getPosition()
                            : c.tool == 3  ? spa->water_drops[10]->getPosition()
                            : c.tool == 11 ? spa->pimples[6]->getPosition()
                            : c.tool == 13 ? spa->eyebrow_hairs[6]->getPosition()
                                           : spa->dark_circle_right->getPosition();
        pickUp(c.tool);
        int frames = 0;
        while (spa->tool_in_use == c.tool && frames < 600) moveTool(c.tool, rubAround(at, frames++, 4.f));
        ASSERT_EQ(spa->tool_in_use, 500) << c.tool;
        ASSERT_FALSE(inputOn()) << c.tool;
        clearCaptured();
        lift();
        // Inside the gate nothing is released yet.
        runSeconds(c.gate - 0.1);
        EXPECT_FALSE(inputOn()) << c.tool;
        EXPECT_EQ(releases(), 0) << c.tool;
        EXPECT_EQ(spa->tool_needto_use, c.tool) << c.tool;
        runSeconds(0.15);
        EXPECT_TRUE(inputOn()) << c.tool;
        EXPECT_EQ(releases(), 1) << c.tool;
        EXPECT_EQ(spa->tool_needto_use, c.tool + 1) << c.tool;
        EXPECT_TRUE(traced(effect("nice1.mp3")) || traced(effect("ohwow.mp3"))) << c.tool;
        // The next tool comes with the first touch on its icon, wherever the panel is drawn.
        if (c.tool == 3 || c.tool == 13) runSeconds(0.6);  // the page slide brings it into view
        pickUp(c.tool + 1);
        lift();
        EXPECT_EQ(releases(), 2) << c.tool;
    }
}

// The lotion ends by its timer while it is rubbed; the finger lifts inside the 1.0 s gate that
// follows, and the steamer is picked up by the first touch once the panel has slid on.
TEST_F(SpaNatural, LotionHeldToItsEndThenLiftedInsideTheGate) {
    prepare(15);
    pickUp(15);
    int frames = 0;
    while (spa->tool_needto_use == 15 && frames < 400) moveTool(15, rubAround({384, 650}, frames++, 30.f));
    ASSERT_EQ(spa->tool_needto_use, 16);
    EXPECT_GE(frames, 299);
    EXPECT_LE(frames, 302);
    lift();
    runSeconds(0.9);
    EXPECT_EQ(spa->tool_in_use, 15);
    runSeconds(0.15);
    EXPECT_EQ(spa->tool_in_use, 500);
    runSeconds(0.5);
    pickUp(16);
}

// A finger still down when input comes back keeps its own release: nothing runs early, and the
// lift runs the release once.
TEST_F(SpaNatural, AFingerStillDownAfterTheGateReleasesByItsOwnLift) {
    prepare(11);
    for (int b = 1; b <= 5; ++b) spa->pimples[b]->setScale(0.f);
    const pf::Vec2 at = spa->pimples[6]->getPosition();
    pickUp(11);
    int frames = 0;
    while (spa->tool_in_use == 11 && frames < 600) moveTool(11, rubAround(at, frames++, 4.f));
    ASSERT_EQ(spa->tool_in_use, 500);
    clearCaptured();
    for (int i = 0; i < 70; ++i) moveTool(11, rubAround(at, i, 4.f));  // rubbing on through the gate
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(releases(), 0);
    EXPECT_EQ(spa->tool_needto_use, 11);
    lift();
    EXPECT_EQ(releases(), 1);
    EXPECT_EQ(spa->tool_needto_use, 12);
}

// The gate still swallows other touches: a second touch that starts inside it neither releases
// again nor moves anything, during the gate or after it.
TEST_F(SpaNatural, ASecondTouchDuringTheGateIsSwallowed) {
    prepare(14);
    spa->dark_circle_left->setScale(0.f);
    const pf::Vec2 at = spa->dark_circle_right->getPosition();
    pickUp(14);
    int frames = 0;
    while (spa->tool_in_use == 14 && frames < 600) moveTool(14, rubAround(at, frames++, 4.f));
    ASSERT_EQ(spa->tool_in_use, 500);
    clearCaptured();
    lift();
    runSeconds(0.3);
    // A touch on the lotion's icon while input is off, held past the gate.
    const pf::Vec2 lotion = iconCentre(15);
    down(lotion.x, lotion.y);
    EXPECT_EQ(spa->tool_in_use, 500);
    runSeconds(0.7);
    ASSERT_TRUE(inputOn());
    EXPECT_EQ(releases(), 1);
    EXPECT_EQ(spa->tool_needto_use, 15);
    for (int i = 0; i < 10; ++i) move(300.f + float(i) * 5, 600);
    up(350, 600);
    EXPECT_EQ(releases(), 1);
    EXPECT_EQ(spa->tool_in_use, 500);
    EXPECT_EQ(spa->icon(15)->getPosition(), spa->iconHome(15));
    // The next touch is the player's own again.
    pickUp(15);
}

}  // namespace
