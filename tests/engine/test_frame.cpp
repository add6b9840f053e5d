// The frame's rules: action timing, timers, scene changes and stopping the frame loop.
#include <functional>

#include "tests/engine/engine_fixture.h"

namespace {

// Frames until the node has no running action (the action is started between frames).
int framesToFinish(pf::ActionPtr a) {
    pf::Node* n = pf::Node::create();
    // A created node belongs to the autorelease pool, which the first frame drains; without this
    // hold the node would be gone while it is still being counted.
    n->retain();
    n->runAction(std::move(a));
    int count = 0;
    // The cap ends the loop for an action that never finishes; the count of 1000 then fails the
    // comparison instead of hanging the run.
    while (n->getNumberOfRunningActions() > 0 && count < 1000) {
        pf::Director::get().frame(1.0 / 60.0, false);
        ++count;
    }
    n->release();
    return count;
}

struct TimingCase {
    const char* what;
    // A function and not a finished action, because the cases are built before any fixture has set
    // up the engine. Each test makes its own action once the assets folder exists.
    std::function<pf::ActionPtr()> make;
    int frames;
};

class ActionTiming : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTiming, FinishesOnTheFrameItsTimeIsReached) {
    EXPECT_EQ(framesToFinish(GetParam().make()), GetParam().frames) << GetParam().what;
}

// The expected count is the duration times 60: 0.2 s and 0.3 s in sequence make 12 + 18 = 30, and
// three pictures of 0.1 s make 18. Actions advance only within a frame, so a zero duration or a
// lone call still takes one. Inside a sequence a call shares the frame of its neighbour and adds
// none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionTiming,
    ::testing::Values(
        TimingCase{"half a second",
                   [] {
                       return pf::moveTo(0.5f, {10, 0});
                   },
                   30},
        TimingCase{"0.2 s scale", [] { return pf::scaleTo(0.2f, 2.f); }, 12},
        TimingCase{"0.7 s (not a whole number of frames)", [] { return pf::delayTime(0.7f); }, 42},
        TimingCase{"0 s finishes on its first step",
                   [] {
                       return pf::moveTo(0, {1, 1});
                   },
                   1},
        TimingCase{"call", [] { return pf::callFunc([] {}); }, 1},
        TimingCase{"sequence lasts its sum",
                   [] {
                       return pf::sequence(pf::delayTime(0.2f), pf::moveBy(0.3f, {1, 0}));
                   },
                   30},
        TimingCase{"sequence of thirds",
                   [] { return pf::sequence(pf::delayTime(1 / 3.f), pf::delayTime(1 / 3.f), pf::delayTime(1 / 3.f)); },
                   60},
        TimingCase{"instant parts cost no frame",
                   [] { return pf::sequence(pf::callFunc([] {}), pf::delayTime(0.5f), pf::callFunc([] {})); }, 30},
        TimingCase{"eased",
                   [] {
                       return pf::easeBackOut(pf::moveBy(0.5f, {100, 0}));
                   },
                   30},
        TimingCase{"animation",
                   [] {
                       return pf::animate({"f1.png", "f2.png", "f3.png"}, 0.1f);
                   },
                   18}),
    caseName<TimingCase>);

TEST_F(EngineTest, TwoMoveBysOnOneNodeAddUp) {
    pf::Node* n = pf::Node::create();
    n->retain();
    n->setPosition(100, 100);
    // Both moves must add their own step to the current position; if each wrote its start plus its
    // progress, one would erase the other. After 15 frames the first is half done (100 + 30) and
    // the second complete (100 - 30).
    n->runAction(pf::moveBy(0.5f, {60, 0}));
    n->runAction(pf::moveBy(0.25f, {0, -30}));
    frames(15);
    EXPECT_NEAR(n->getPositionX(), 130, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 70, 1e-3);
    frames(15);
    EXPECT_NEAR(n->getPositionX(), 160, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 70, 1e-3);
    n->release();
}

TEST_F(EngineTest, AnOvershootingEaseGoesPastTheTargetAndBack) {
    pf::Node* n = pf::Node::create();
    n->retain();
    n->runAction(pf::easeBackOut(pf::moveBy(0.5f, {100, 0})));
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        most = std::max(most, n->getPositionX());
    }
    // The peak has to be clearly beyond the target of 100, yet the last frame lands on it exactly.
    EXPECT_GT(most, 105);
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
    n->release();
}

TEST_F(EngineTest, ToActionsStartFromTheValueAtTheirStart) {
    pf::Node* n = pf::Node::create();
    n->retain();
    n->setScale(2);
    n->setRotation(10);
    // When the sequence is built the node is at 0, but the move-to begins only after the move-by
    // has reached 40. It has to read its start then, or it would jump back to 0 at once.
    n->runAction(pf::sequence(pf::moveBy(0.25f, {40, 0}), pf::moveTo(0.25f, {0, 0})));
    n->runAction(pf::scaleTo(0.5f, 1.f, 3.f));
    n->runAction(pf::rotateBy(0.5f, 90));
    n->runAction(pf::rotateBy(0.5f, -30));
    n->runAction(pf::fadeOut(0.5f));
    frames(15);
    EXPECT_NEAR(n->getPositionX(), 40, 1e-3);
    // Halfway, x has gone from 2 towards 1 and y from 2 towards 3. The two turns add up on the
    // starting 10: 10 + 45 - 15 = 40 here and 10 + 90 - 30 = 70 at the end.
    EXPECT_NEAR(n->getScaleX(), 1.5f, 1e-4);
    EXPECT_NEAR(n->getScaleY(), 2.5f, 1e-4);
    EXPECT_NEAR(n->getRotation(), 40, 1e-3);
    frames(8);  // the move-to heads back from 40
    // Frame 23 is the eighth of the move-to's 15, so 7/15 of the 40 is left, about 18.7.
    EXPECT_NEAR(n->getPositionX(), 40.f * 7 / 15, 1e-3);
    frames(7);
    EXPECT_NEAR(n->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(n->getRotation(), 70, 1e-3);
    EXPECT_EQ(n->getOpacity(), 0);
    n->release();
}

TEST_F(EngineTest, AnActionStartedDuringAFrameWaitsForTheNext) {
    pf::Node* n = pf::Node::create();
    n->retain();
    // The inner move lasts exactly one frame, so if it were stepped in the frame that starts it,
    // the whole 10 would show already after the first.
    n->runAction(pf::callFunc([n] { n->runAction(pf::moveBy(1 / 60.f, {10, 0})); }));
    frames(1);
    EXPECT_EQ(n->getPositionX(), 0);
    frames(1);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
    n->release();
}

TEST_F(EngineTest, RepeatForeverKeepsCyclingAnimationFrames) {
    pf::Sprite* s = pf::Sprite::create("f1.png");
    s->retain();
    s->runAction(pf::repeatForever(pf::animate({"f1.png", "f2.png", "f3.png"}, 0.1f)));
    std::vector<std::string> seen;
    // Each picture stays 6 frames and a round takes 18, so 40 frames give two full rounds and the
    // start of a third. Only changes are recorded, which makes seven entries.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        if (seen.empty() || seen.back() != s->pictureName()) seen.push_back(s->pictureName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"f1.png", "f2.png", "f3.png", "f1.png", "f2.png", "f3.png", "f1.png"}));
    EXPECT_EQ(s->getContentSize(), pf::Size(10, 10));
    s->release();
}

TEST_F(EngineTest, ACallThatStopsOrDestroysItsNodeIsSafe) {
    std::vector<std::string>& journal = record;
    pf::Layer* layer = runLayerScene();
    Probe* p = Probe::make("p", &journal);
    layer->addChild(p);
    // The layer holds the node, so removing it can destroy it while its own actions are being
    // stepped. The rest of the sequence and the second move must then be dropped without touching
    // it; the second frame would bring out anything left over.
    p->runAction(pf::sequence(pf::callFunc([p] { p->removeFromParent(); }), pf::moveBy(1, {5, 5})));
    p->runAction(pf::moveBy(1, {5, 5}));
    frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter p", "exit p", "~p"}));
}

// ---- timers ---------------------------------------------------------------------------------
TEST_F(EngineTest, TimerDelaysCountInWholeFramesFromTheNextOne) {
    struct Row {
        float delay;
        int firesInFrame;
    };
    // A delay ends on the first frame that reaches it: 0.71 s is 42.6 frames, so the 43rd. Zero
    // does not fire at once but waits for the next frame, the same as a delay of one frame.
    for (Row r : {Row{0, 1}, Row{1 / 60.f, 1}, Row{0.5f, 30}, Row{1.0f, 60}, Row{0.71f, 43}}) {
        Probe* p = Probe::make("p", nullptr);
        p->retain();
        p->scheduleOnce(&Probe::tick, r.delay);
        int frame = 0;
        while (p->ticks == 0 && frame < 200) {
            frames(1);
            ++frame;
        }
        EXPECT_EQ(frame, r.firesInFrame) << r.delay;
        // Longer than the longest delay in the rows, so a timer that repeated would fire again
        // here.
        frames(70);
        EXPECT_EQ(p->ticks, 1) << "one-shot";
        p->release();
    }
}

TEST_F(EngineTest, ReArmingAPendingTimerKeepsItsFirstDelay) {
    Probe* p = Probe::make("p", nullptr);
    p->retain();
    p->scheduleOnce(&Probe::tick, 0.5f);
    frames(20);
    p->scheduleOnce(&Probe::tick, 0.5f);  // pending: unchanged
    // Neither call may move the timer: the first would push it from frame 30 to 50, the second
    // would pull it forward to 26. It stays silent through frame 29 and fires on the 30th.
    p->scheduleOnce(&Probe::tick, 0.1f);
    frames(9);
    EXPECT_EQ(p->ticks, 0);
    frames(1);
    EXPECT_EQ(p->ticks, 1);
    // Long enough for a second timer left by the re-arming to show itself.
    frames(60);
    EXPECT_EQ(p->ticks, 1);
    p->release();
}

TEST_F(EngineTest, TimersDueTogetherFireInArmingOrderAndCanBeCancelled) {
    std::vector<std::string>& journal = record;
    Probe* a = Probe::make("a", &journal);
    Probe* b = Probe::make("b", &journal);
    a->retain();
    b->retain();
    // b is armed before a although it was made after it, so the journal tells arming order from
    // creation order. A timer is known by its node and method together, which is why cancelling
    // b's tock leaves a's alone.
    b->scheduleOnce(&Probe::tick, 0.1f);
    a->scheduleOnce(&Probe::tick, 0.1f);
    a->scheduleOnce(&Probe::tock, 0.1f);  // another method: another timer
    b->scheduleOnce(&Probe::tock, 0.1f);
    EXPECT_TRUE(b->isScheduled(&Probe::tock));
    b->unschedule(&Probe::tock);
    EXPECT_FALSE(b->isScheduled(&Probe::tock));
    frames(6);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick b", "tick a", "tock a"}));
    a->release();
    b->release();
}

TEST_F(EngineTest, TimersOfRemovedOrDestroyedNodesNeverFire) {
    pf::Layer* layer = runLayerScene();
    Probe* removed = Probe::make("removed", nullptr);
    Probe* kept = Probe::make("kept", nullptr);
    layer->addChild(removed);
    layer->addChild(kept);
    removed->retain();  // alive but out of the scene
    removed->scheduleOnce(&Probe::tick, 0.1f);
    removed->runAction(pf::moveBy(0.1f, {10, 0}));
    kept->scheduleOnce(&Probe::tick, 0.1f);
    // Nodes that were never in a scene do run their timers and actions in other tests; it is
    // leaving one that cancels them. The extra hold keeps the object alive, so its counters can
    // still be read afterwards.
    removed->removeFromParent();
    std::vector<std::string>& journal = record;
    Probe* destroyed = Probe::make("destroyed", &journal);
    destroyed->scheduleOnce(&Probe::tick, 0);
    destroyed->runAction(pf::callFunc([&journal] { journal.push_back("action"); }));
    pf::drainAutoreleasePool();  // never added anywhere: deleted here
    frames(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"~destroyed"}));
    EXPECT_EQ(removed->ticks, 0);
    EXPECT_EQ(removed->getPositionX(), 0);
    // The sibling armed with the same delay did fire, so the ten frames were enough for the others
    // to have done so.
    EXPECT_EQ(kept->ticks, 1);
    removed->release();
}

// ---- scenes ---------------------------------------------------------------------------------
struct Named : pf::Layer {
    explicit Named(const char* n) : name(n) {}
    // The trace names a scene by its layer's typeName, so this is what appears after "scene" in
    // the trace lines.
    const char* typeName() const override { return name; }
    // Only the pointer is kept, so the text must outlive the layer; string literals do.
    const char* name;
};

pf::Scene* sceneNamed(const char* name, Probe** probe, std::vector<std::string>* journal) {
    pf::Scene* s = pf::Scene::create();
    // Made with new to pass the name, so init and autorelease have to follow by hand. After
    // addChild the scene holds the layer.
    auto* l = new Named(name);
    l->init();
    l->autorelease();
    s->addChild(l);
    *probe = Probe::make(name, journal);
    // The probe sits two levels below the scene, so the tests reach the scene as the probe's
    // parent's parent.
    l->addChild(*probe);
    return s;
}

TEST_F(EngineTest, AReplacedSceneGoesAtTheNextFrameAndItsTimersNeverFire) {
    std::vector<std::string>& journal = record;
    Probe *a, *b;
    pf::Director::get().runWithScene(sceneNamed("first_screen", &a, &journal));
    a->scheduleOnce(&Probe::tick, 0);
    a->runAction(pf::callFunc([&journal] { journal.push_back("action"); }));
    pf::Director::get().replaceScene(sceneNamed("second_screen", &b, &journal));
    EXPECT_EQ(pf::Director::get().getRunningScene(), b->getParent()->getParent());
    // The new scene enters within replaceScene itself, while the old one has not yet left. Its
    // exit and destruction come with the next frame, before its zero-delay timer and its call get
    // their turn.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first_screen", "enter second_screen"}));
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first_screen", "enter second_screen", "exit first_screen",
                                                 "~first_screen"}));
    frames(5);
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(traceLines, (std::vector<std::string>{"scene first_screen", "scene second_screen"}));
}

TEST_F(EngineTest, OfTwoReplacementsInOneFrameTheLastWins) {
    std::vector<std::string>& journal = record;
    Probe *a, *b, *c;
    pf::Director::get().runWithScene(sceneNamed("a", &a, &journal));
    frames(1);
    pf::Director::get().replaceScene(sceneNamed("b", &b, &journal));
    // This scene is replaced before any frame runs, so a timer due in the very next frame must
    // still be lost with it.
    b->scheduleOnce(&Probe::tick, 0);
    pf::Director::get().replaceScene(sceneNamed("c", &c, &journal));
    frames(2);
    EXPECT_EQ(pf::Director::get().getRunningScene(), c->getParent()->getParent());
    // Both outgoing scenes are destroyed exactly once, although the two were replaced without a
    // frame between them.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "~a"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "~b"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tick b"), 0);
}

TEST_F(EngineTest, WhileStoppedNoTimeNoTimerAndNoActionAdvances) {
    pf::Layer* layer = runLayerScene();
    Probe* p = Probe::make("p", nullptr);
    layer->addChild(p);
    p->scheduleOnce(&Probe::tick, 0);
    p->runAction(pf::moveBy(0.5f, {30, 0}));
    pf::Director::get().stopAnimation();
    frames(100);
    EXPECT_EQ(pf::Director::get().getTime(), 0);
    EXPECT_EQ(p->ticks, 0);
    EXPECT_EQ(p->getPositionX(), 0);
    pf::Director::get().startAnimation();
    // The first frame after the stop moves by one step only, 30 units over 30 frames being 1 each;
    // the hundred stopped frames are not caught up.
    frames(1);
    EXPECT_EQ(p->ticks, 1);
    EXPECT_NEAR(p->getPositionX(), 1, 1e-4);
}

TEST_F(EngineTest, TheAutoreleasePoolDropsWhatNobodyTook) {
    std::vector<std::string>& journal = record;
    pf::Layer* layer = runLayerScene();
    Probe* kept = Probe::make("kept", &journal);
    // The pool is this probe's only holder, so the next drain deletes it, while the other one
    // lives on through its layer.
    Probe::make("loose", &journal);
    layer->addChild(kept);
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter kept", "~loose"}));
    // The layer's hold is the last one by now, so the node is destroyed within this call, without
    // waiting for a frame.
    kept->removeFromParent();
    EXPECT_EQ(journal.back(), "~kept");
}

TEST_F(EngineTest, StepsOfJoinedNodesRunUntilTheyLeave) {
    pf::Layer* layer = runLayerScene();
    Probe* p = Probe::make("p", nullptr);
    layer->addChild(p);
    double total = 0;
    pf::Director::get().joinFrameSteps(p, [&total, p](double dt) {
        total += dt;
        // The limit lies between six steps (0.1) and seven (about 0.117), so rounding cannot shift
        // the count. The node leaves from inside its own step, which the director has to allow
        // while it goes through the list.
        if (total > 0.105) pf::Director::get().leaveFrameSteps(p);
    });
    frames(30);
    EXPECT_NEAR(total, 7 * kStep, 1e-9);
    Probe* q = Probe::make("q", nullptr);
    layer->addChild(q);
    int steps = 0;
    pf::Director::get().joinFrameSteps(q, [&steps](double) { ++steps; });
    frames(2);
    q->removeFromParent();  // destroyed: leaves by itself
    frames(2);
    // Two steps before the removal and none in the two frames after it.
    EXPECT_EQ(steps, 2);
}

}  // namespace
