// The spa played as a child plays it: rubbing without pauses (a move every frame), resting the
// finger on the last mark, lifting the finger the instant a finished tool flies back to the
// panel, and touching again during a gate.
#include <cmath>
#include <string>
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
    // Everything of tool n's work but its last target is already done (after prepare(n)); the
    // last mark, circle or drop comes back. The steamer wets every drop itself, drop 10 last.
    pf::Sprite* leaveOnlyTheLastTarget(int n) {
        if (n == 11 || n == 12) {
            pf::Sprite** marks = n == 11 ? spa->pimples : spa->pimple_dots;
            for (int b = 1; b <= 5; ++b) marks[b]->setScale(0.f);
            return marks[6];
        }
        if (n == 14) {
            spa->dark_circle_left->setScale(0.f);
            return spa->dark_circle_right;
        }
        // A towel dries, the third shower wets.
        if (n != 16)
            for (int d = 1; d <= 9; ++d) spa->water_drops[d]->setScale(n == 9 ? 1.f : 0.f);
        return spa->water_drops[10];
    }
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
        if (filled < 0) {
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
    EXPECT_EQ(frames, filled) << "in the frame the last drop is full";
    EXPECT_TRUE(traced(effect("ohwow.mp3")));
    EXPECT_TRUE(pulsing(17));
}

// Steaming that stops moving before the face is full finishes by itself once the last drop is
// full, and a later pick-up let the runs under way go on instead of starting them over.
TEST_F(SpaNatural, SteamerRubbedThenPutDownFinishesWhenTheFaceIsFull) {
    prepare(16);
    pickUp(16);
    for (int i = 0; i < 120; ++i) moveTool(16, rubAround({384, 650}, i, 40.f));
    lift();
    pickUp(16);
    for (int i = 0; i < 60; ++i) moveTool(16, rubAround({384, 650}, i, 40.f));
    lift();  // 3.05 s after the first move: drop 10 is not full yet
    EXPECT_EQ(spa->tool_needto_use, 16);
    EXPECT_LT(spa->water_drops[10]->getScale(), 1.f);
    clearCaptured();
    runSeconds(0.5);
    EXPECT_EQ(spa->tool_needto_use, 16);
    runSeconds(0.1);
    EXPECT_EQ(spa->water_drops[10]->getScale(), 1.f);
    EXPECT_EQ(spa->tool_needto_use, 17);
    EXPECT_TRUE(traced(effect("ohwow.mp3")));
    pickUp(17);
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
        pf::Sprite* last = leaveOnlyTheLastTarget(c.tool);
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

// The finger rests on the last mark and lifts 0.05 s, 0.5 s or 0.95 s after the tool met it,
// often before the mark has gone. Either way the tool finishes by itself the moment the last
// mark's run ends (not a frame before), and the next press picks up the next tool.
TEST_F(SpaNatural, ATheLastRunEndingFinishesTheToolWhenEverTheFingerLifted) {
    struct Case {
        int tool;
        float run;          // seconds from the first meeting to the end of the last run
        const char* cheer;  // what the finish says
    };
    const Case cases[] = {
        {11, 1.0f, "ohwow.mp3"}, {12, 1.0f, "ohwow.mp3"}, {14, 0.8f, "ohwow.mp3"}, {3, 0.5f, "nice1.mp3"},
        {10, 0.5f, "nice1.mp3"}, {17, 0.5f, "nice1.mp3"}, {9, 0.2f, "cool.mp3"},   {16, 3.6f, "ohwow.mp3"},
    };
    for (const Case& c : cases) {
        for (const float liftAfter : {0.05f, 0.5f, 0.95f}) {
            restart();
            prepare(c.tool);
            pf::Sprite* last = leaveOnlyTheLastTarget(c.tool);
            const std::string label = std::to_string(c.tool) + " lifted after " + std::to_string(liftAfter);
            pickUp(c.tool);
            // The finger comes to the last target and stops moving as soon as the tool meets it.
            const pf::Vec2 from = iconCentre(c.tool);
            const pf::Vec2 at = last->getPosition();
            for (int i = 1; i <= 20 && last->getNumberOfRunningActions() == 0; ++i)
                moveTool(c.tool, from + (at - from) * (static_cast<float>(i) / 20.f));
            ASSERT_GT(last->getNumberOfRunningActions(), 0u) << label;
            clearCaptured();
            const int liftFrame = static_cast<int>(std::lround(liftAfter * 60));
            const int before = static_cast<int>(std::lround((c.run - 0.05f) * 60));
            const int after = static_cast<int>(std::lround((c.run + 0.05f) * 60));
            for (int f = 1; f <= after; ++f) {
                if (f == liftFrame)
                    lift();
                else
                    runFrames(1);
                if (f == before) {
                    EXPECT_EQ(spa->tool_needto_use, c.tool) << label;
                    EXPECT_FALSE(traced(effect(c.cheer))) << label << ": finished before the last run ended";
                }
            }
            EXPECT_TRUE(traced(effect(c.cheer))) << label << ": not finished 0.05 s after the last run ended";
            EXPECT_EQ(spa->tool_in_use, 500) << label;
            if (liftFrame > after) lift();
            // Past the finish's gate and the page slide it may start, the next tool is due, and
            // the first press on its icon picks it up.
            runSeconds(1.6);
            EXPECT_TRUE(inputOn()) << label;
            EXPECT_EQ(spa->tool_needto_use, c.tool + 1) << label;
            if (c.tool < spa->toolCount()) pickUp(c.tool + 1);
        }
    }
}

// The first tool of every page pulses as soon as it is due, as every other tool does: tool 1 at
// the start, and the tool after each towel that ends a page once the towel is done.
TEST_F(SpaNatural, TheFirstToolOfEveryPagePulsesWhenItIsDue) {
    EXPECT_TRUE(pulsing(1));
    for (const int towel : {3, 6, 10}) {
        restart();
        prepare(towel);
        for (int d = 1; d <= 9; ++d) spa->water_drops[d]->setScale(0.f);
        pickUp(towel);
        EXPECT_FALSE(pulsing(towel + 1)) << towel;
        approach(towel, iconCentre(towel), spa->water_drops[10]->getPosition(), 20);
        runSeconds(0.6);
        lift();
        waitGate();
        EXPECT_EQ(spa->tool_needto_use, towel + 1) << towel;
        EXPECT_TRUE(pulsing(towel + 1)) << towel;
        runSeconds(0.6);
        pickUp(towel + 1);
        EXPECT_FALSE(pulsing(towel + 1)) << towel << ": the pick-up stops the pulse";
    }
    // Picking the first cream up stops its pulse too, and putting it down leaves it still.
    restart();
    pickUp(1);
    lift();
    EXPECT_FALSE(pulsing(1));
    EXPECT_EQ(spa->icon(1)->getScaleX(), 1.f);
}

// A tap on a tool that is not due: its icon shakes for a moment with a soft sound, the due
// tool's icon pulses, and nothing is picked up or counted. A tap on the due tool still picks it
// up at once.
TEST_F(SpaNatural, ATapOnAToolThatIsNotDueShakesItAndHintsTheDueOne) {
    struct Case {
        int due;
        int tapped;
    };
    for (const Case c : {Case{1, 2}, Case{1, 3}, Case{4, 6}, Case{12, 11}, Case{12, 13}}) {
        restart();
        prepare(c.due);
        EXPECT_EQ(pulsing(c.due), c.due == 1);
        const std::string label = std::to_string(c.tapped) + " tapped with " + std::to_string(c.due) + " due";
        const pf::Vec2 home = spa->icon(c.tapped)->getPosition();
        clearCaptured();
        const pf::Vec2 at = iconCentre(c.tapped);
        down(at.x, at.y);
        EXPECT_TRUE(traced(effect("tap_sound.mp3"))) << label;
        EXPECT_FALSE(traced(effect("click.mp3"))) << label;
        EXPECT_EQ(spa->tool_in_use, 500) << label;
        runFrames(3);
        EXPECT_NE(spa->icon(c.tapped)->getRotation(), 0.f) << label << ": shaking";
        up(at.x, at.y);
        EXPECT_EQ(spa->tool_needto_use, c.due) << label;
        EXPECT_EQ(spa->icon(c.tapped)->getPosition(), home) << label;
        EXPECT_TRUE(pulsing(c.due)) << label;
        EXPECT_FALSE(pulsing(c.tapped) && spa->icon(c.tapped)->getScaleX() != 1.f) << label;
        // The shake is short: still turning at 0.2 s, still at 0.3 s.
        runFrames(8);
        EXPECT_NE(spa->icon(c.tapped)->getRotation(), 0.f) << label;
        runFrames(7);
        EXPECT_EQ(spa->icon(c.tapped)->getRotation(), 0.f) << label;
        pickUp(c.due);
    }
    // A tap on the face or the empty panel is no wrong tool.
    restart();
    clearCaptured();
    tapFace();
    tap(700, 60);
    EXPECT_FALSE(traced(effect("tap_sound.mp3")));
}

}  // namespace
