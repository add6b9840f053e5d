// Input dispatch: the touch gate, front-most-first listeners, menus and the back key.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace {

// A listener on a node that journals what it hears, claiming every began when `claim`.
void listen(pf::Node* n, std::vector<std::string>* journal, bool claim = true, bool swallow = false) {
    pf::TouchListener l;
    std::string name = n->getName();
    l.swallowTouches = swallow;
    l.onBegan = [journal, name, claim](pf::Touch*, pf::Event*) {
        journal->push_back(name + " began");
        return claim;
    };
    l.onMoved = [journal, name](pf::Touch*, pf::Event*) { journal->push_back(name + " moved"); };
    l.onEnded = [journal, name](pf::Touch*, pf::Event*) { journal->push_back(name + " ended"); };
    n->addTouchListener(std::move(l));
}

TEST_F(EngineTest, ListenersAreAskedFrontMostFirst) {
    std::vector<std::string>& heard = record;
    pf::Layer* layer = runLayerScene();
    layer->setName("layer");
    listen(layer, &heard, false);
    pf::Node* back = Probe::make("back", nullptr);
    pf::Node* front = Probe::make("front", nullptr);
    pf::Node* below = Probe::make("below", nullptr);
    pf::Node* frontChild = Probe::make("frontChild", nullptr);
    layer->addChild(front, 3);
    layer->addChild(back, 1);
    layer->addChild(below, -1);
    front->addChild(frontChild);
    for (pf::Node* n : {back, front, below, frontChild}) listen(n, &heard, false);
    touch(0, 1, 1);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"frontChild began", "front began", "back began", "layer began",
                                               "below began"}));
}

TEST_F(EngineTest, TheClaimingListenerGetsMovedAndEndedAndASwallowerHidesTheTouch) {
    std::vector<std::string>& heard = record;
    pf::Layer* layer = runLayerScene();
    layer->setName("layer");
    listen(layer, &heard);
    pf::Node* shy = Probe::make("shy", nullptr);
    pf::Node* swallower = Probe::make("swallower", nullptr);
    layer->addChild(swallower, 1);
    layer->addChild(shy, 2);
    listen(shy, &heard, false);
    listen(swallower, &heard, true, true);
    touch(0, 5, 5);
    touch(1, 6, 6);
    touch(2, 7, 7);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"shy began", "swallower began", "swallower moved", "swallower ended"}));
}

TEST_F(EngineTest, TheTouchGateDropsTouchesAndKeysButHoldsTheEndOfAClaimedTouch) {
    struct Gated : pf::Layer {
        void onKeyReleased(int code, pf::Event*) override { keys.push_back(code); }
        std::vector<int> keys;
    };
    auto* gated = new Gated();
    gated->init();
    gated->autorelease();
    gated->setName("layer");
    gated->setKeyboardEnabled(true);
    pf::Scene* s = pf::Scene::create();
    s->addChild(gated);
    pf::Director::get().runWithScene(s);
    std::vector<std::string>& heard = record;
    listen(gated, &heard);

    auto& d = pf::Director::get();
    touch(0, 1, 1);
    frames(1);
    touch(1, 2, 2);  // queued, then the gate closes before it is dispatched
    d.setInputEnabled(false);
    d.setInputEnabled(false);  // no change: no trace
    touch(2, 3, 3);            // the end of the touch under way: held
    d.queueKeyReleased(pf::KeyCode::Back);
    touch(0, 4, 4, 1);  // a touch that begins behind the gate is nobody's
    touch(2, 4, 4, 1);
    frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"layer began"}));
    EXPECT_TRUE(gated->keys.empty());
    d.setInputEnabled(true);
    touch(1, 5, 5);  // after its end nothing more of that touch reaches the listener
    d.queueKeyReleased(pf::KeyCode::Back);
    d.queueKeyReleased(pf::KeyCode::Other);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"layer began", "layer ended"}));
    EXPECT_EQ(gated->keys, (std::vector<int>{pf::KeyCode::Back, pf::KeyCode::Other}));
    EXPECT_EQ(traceLines, (std::vector<std::string>{"scene Layer", "input off", "input on"}));
}

// A finger lifted while input is off: its end reaches the listener that had the touch once, in
// the frame the gate opens, right after the step that opened it, where it was lifted and marked
// as lifted behind the gate. A finger still down keeps its own end. A move queued behind the gate
// is lost, and so are ends of touches nobody claimed.
TEST_F(EngineTest, AnEndHeldByTheGateIsDeliveredOnceWhenTheGateOpens) {
    pf::Layer* layer = runLayerScene();
    std::vector<std::string> heard;
    pf::TouchListener l;
    l.onBegan = [&heard](pf::Touch* t, pf::Event*) {
        heard.push_back("began " + std::to_string(t->id));
        return t->id != 2;
    };
    l.onMoved = [&heard](pf::Touch* t, pf::Event*) { heard.push_back("moved " + std::to_string(t->id)); };
    l.onEnded = [&heard](pf::Touch* t, pf::Event*) {
        char line[64];
        std::snprintf(line, sizeof line, "ended %d at %g,%g%s", t->id, t->location.x, t->location.y,
                      t->liftedWhileInputOff ? " late" : "");
        heard.push_back(line);
    };
    layer->addTouchListener(std::move(l));
    auto& d = pf::Director::get();
    touch(0, 10, 10, 0);
    touch(0, 11, 11, 1);
    touch(0, 12, 12, 2);  // not claimed
    frames(1);
    heard.clear();
    // A gate of 0.5 s closed by a timer, as the scenes do, while three fingers are down.
    layer->scheduleOnceKeyed("close", 0.f, [&d](float) { d.setInputEnabled(false); });
    frames(1);
    ASSERT_FALSE(d.isInputEnabled());
    layer->scheduleOnceKeyed("open", 0.5f, [&d](float) { d.setInputEnabled(true); });
    touch(1, 20, 20, 0);
    touch(2, 30, 30, 0);  // lifted behind the gate
    touch(2, 31, 31, 2);  // not claimed: forgotten
    frames(29);
    EXPECT_FALSE(d.isInputEnabled());
    EXPECT_TRUE(heard.empty());
    frames(1);
    ASSERT_TRUE(d.isInputEnabled());
    EXPECT_EQ(heard, (std::vector<std::string>{"ended 0 at 30,30 late"}));
    frames(30);
    EXPECT_EQ(heard.size(), 1u) << "delivered once";
    // Touch 1, still down through the gate, ends by its own lift.
    touch(2, 40, 40, 1);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"ended 0 at 30,30 late", "ended 1 at 40,40"}));

    // Opened between frames (outside any step), the held end comes with the next frame's input,
    // before what was queued after it.
    heard.clear();
    touch(0, 50, 50, 3);
    frames(1);
    d.setInputEnabled(false);
    touch(2, 55, 55, 3);
    d.setInputEnabled(true);
    touch(0, 60, 60, 4);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 3"}));
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 3", "ended 3 at 55,55 late", "began 4"}));
}

// Two timers due in one frame: the one that opens the gate, then another. The held end comes
// between them, as if the finger were lifted just as the gate opened.
TEST_F(EngineTest, AHeldEndComesRightAfterTheTimerThatOpenedTheGate) {
    pf::Layer* layer = runLayerScene();
    std::vector<std::string> heard;
    pf::TouchListener l;
    l.onBegan = [](pf::Touch*, pf::Event*) { return true; };
    l.onEnded = [&heard](pf::Touch*, pf::Event*) { heard.push_back("ended"); };
    layer->addTouchListener(std::move(l));
    auto& d = pf::Director::get();
    touch(0, 1, 1);
    frames(1);
    d.setInputEnabled(false);
    touch(2, 2, 2);
    layer->scheduleOnceKeyed("open", 0.5f, [&](float) {
        heard.push_back("open");
        d.setInputEnabled(true);
    });
    layer->scheduleOnceKeyed("later", 0.5f, [&](float) { heard.push_back("later"); });
    frames(29);
    EXPECT_TRUE(heard.empty());
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"open", "ended", "later"}));
}

// An end that was queued before the gate closed, or queued behind the event that closed it in
// the same frame, is held too; and one held when the scene changes is forgotten with the touch.
TEST_F(EngineTest, EndsDroppedFromTheQueueAreHeldAndASceneChangeForgetsThem) {
    pf::Layer* layer = runLayerScene();
    std::vector<std::string> heard;
    auto& d = pf::Director::get();
    pf::TouchListener l;
    l.onBegan = [](pf::Touch*, pf::Event*) { return true; };
    l.onMoved = [&d](pf::Touch*, pf::Event*) { d.setInputEnabled(false); };  // a move closes the gate
    l.onEnded = [&heard](pf::Touch* t, pf::Event*) {
        heard.push_back("ended " + std::to_string(t->id) + (t->liftedWhileInputOff ? " late" : ""));
    };
    layer->addTouchListener(std::move(l));
    touch(0, 1, 1, 0);
    touch(0, 1, 1, 1);
    frames(1);
    touch(1, 2, 2, 0);  // closes the gate as it is dispatched...
    touch(2, 3, 3, 0);  // ...so this end, behind it in the queue, is held
    frames(1);
    touch(2, 4, 4, 1);
    EXPECT_TRUE(heard.empty());
    d.setInputEnabled(true);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"ended 0 late", "ended 1 late"}));

    // Touch 2's end was queued while input was still on; the gate closing before the next frame
    // holds it.
    heard.clear();
    touch(0, 5, 5, 2);
    frames(1);
    touch(2, 6, 6, 2);
    d.setInputEnabled(false);
    frames(2);
    EXPECT_TRUE(heard.empty());
    d.setInputEnabled(true);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"ended 2 late"}));

    // A scene change while an end is held forgets it: neither scene hears it.
    heard.clear();
    touch(0, 7, 7, 3);
    frames(1);
    d.setInputEnabled(false);
    touch(2, 8, 8, 3);
    runLayerScene();
    d.setInputEnabled(true);
    frames(2);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EngineTest, KeysReachOnlyLayersWithKeyHandlingOn) {
    struct Keyed : pf::Layer {
        void onKeyReleased(int code, pf::Event*) override { ++count; }
        int count = 0;
    };
    pf::Scene* s = pf::Scene::create();
    Keyed* on = new Keyed();
    Keyed* off = new Keyed();
    Keyed* nested = new Keyed();
    for (Keyed* k : {on, off, nested}) {
        k->init();
        k->autorelease();
    }
    on->setKeyboardEnabled(true);
    nested->setKeyboardEnabled(true);
    s->addChild(on);
    s->addChild(off);
    off->addChild(nested);
    pf::Director::get().runWithScene(s);
    pf::Director::get().queueKeyReleased(pf::KeyCode::Back);
    frames(1);
    EXPECT_EQ(on->count, 1);
    EXPECT_EQ(off->count, 0);
    EXPECT_EQ(nested->count, 1);
}

TEST_F(EngineTest, AListenerOutsideTheRunningSceneHearsNothing) {
    std::vector<std::string>& heard = record;
    pf::Layer* layer = runLayerScene();
    pf::Node* gone = Probe::make("gone", nullptr);
    layer->addChild(gone);
    gone->retain();
    listen(gone, &heard);
    gone->removeFromParent();
    pf::Node* loose = Probe::make("loose", nullptr);
    listen(loose, &heard);
    tap(1, 1);
    EXPECT_TRUE(heard.empty());
    gone->release();
}

// A claimed touch whose node leaves the scene goes on without it: its moves and its end reach only
// the claimers still in the scene, whether the node left before the first move or between the
// moves and the end.
TEST_F(EngineTest, MovesAndEndsSkipAClaimerThatHasLeftTheScene) {
    struct Case {
        const char* what;
        int phasesBeforeLeaving;  // 1: after the began, 2: after the began and a move
        std::vector<std::string> heard;
    } cases[] = {
        {"left before it moved", 1, {"gone began", "stays began", "stays moved", "stays moved", "stays ended"}},
        {"left before it ended",
         2,
         {"gone began", "stays began", "gone moved", "stays moved", "stays moved", "stays ended"}},
    };
    for (const Case& c : cases) {
        record.clear();
        pf::Layer* layer = runLayerScene();
        pf::Node* stays = Probe::make("stays", nullptr);
        pf::Node* gone = Probe::make("gone", nullptr);
        layer->addChild(stays, 1);
        layer->addChild(gone, 2);
        listen(stays, &record);
        listen(gone, &record);
        gone->retain();  // still alive, no longer in the scene
        const int phases[] = {0, 1, 1, 2};
        for (int i = 0; i < 4; ++i) {
            if (i == c.phasesBeforeLeaving) gone->removeFromParent();
            touch(phases[i], 5.f + static_cast<float>(i), 5.f);
            frames(1);
        }
        EXPECT_EQ(record, c.heard) << c.what;
        gone->release();
    }
}

// ---- menus ----------------------------------------------------------------------------------
struct MenuScene {
    pf::Layer* layer;
    pf::Menu* menu;
    pf::MenuItemImage* item;
    int presses = 0;
};

MenuScene makeMenuScene(EngineTest* t, pf::Layer* layer, std::vector<std::string>* heard) {
    MenuScene m{layer, nullptr, nullptr};
    layer->setName("layer");
    listen(layer, heard);
    m.item =
        pf::MenuItemImage::create("button.png", "button_on.png", [heard](pf::Ref*) { heard->push_back("pressed"); });
    m.item->setPosition(300, 200);  // 100 x 40 about its centre: (250..350, 180..220)
    m.menu = pf::Menu::create(m.item);
    m.menu->setPosition(0, 0);
    layer->addChild(m.menu, 10);
    return m;
}

TEST_F(EngineTest, AMenuSwallowsTheTouchOnItsButton) {
    std::vector<std::string>& heard = record;
    MenuScene m = makeMenuScene(this, runLayerScene(), &heard);
    EXPECT_EQ(m.item->getContentSize(), pf::Size(100, 40));
    tap(300, 200);
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed"}));
    heard.clear();
    tap(100, 100);  // off the button: the layer hears it
    EXPECT_EQ(heard, (std::vector<std::string>{"layer began", "layer ended"}));
}

TEST_F(EngineTest, AButtonActsOnlyWhenTheTouchEndsOnIt) {
    std::vector<std::string>& heard = record;
    MenuScene m = makeMenuScene(this, runLayerScene(), &heard);
    touch(0, 300, 200);
    frames(1);
    EXPECT_TRUE(m.item->isSelected());
    touch(1, 500, 500);
    frames(1);
    EXPECT_FALSE(m.item->isSelected());
    touch(2, 500, 500);
    frames(1);
    EXPECT_TRUE(heard.empty());
}

struct HitCase {
    const char* what;
    std::function<void(MenuScene&)> arrange;
    bool hit;
};

class MenuHit : public EngineTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(MenuHit, ButtonTakesTheTouchOnlyWhenReachable) {
    std::vector<std::string>& heard = record;
    pf::Layer* layer = runLayerScene();
    pf::Node* holder = pf::Node::create();
    holder->setName("holder");
    layer->addChild(holder);
    pf::Layer* inner = pf::Layer::create();
    holder->addChild(inner);
    MenuScene m = makeMenuScene(this, inner, &heard);
    heard.clear();
    GetParam().arrange(m);
    tap(300, 200);
    bool pressed = std::find(heard.begin(), heard.end(), "pressed") != heard.end();
    EXPECT_EQ(pressed, GetParam().hit) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuHit,
    ::testing::Values(HitCase{"plain", [](MenuScene&) {}, true},
                      HitCase{"on the edge of the box", [](MenuScene& m) { m.item->setPosition(350, 220); }, true},
                      HitCase{"ancestor scaled to 0", [](MenuScene& m) { m.layer->getParent()->setScale(0); }, false},
                      HitCase{"ancestor invisible", [](MenuScene& m) { m.layer->getParent()->setVisible(false); },
                              false},
                      HitCase{"button invisible", [](MenuScene& m) { m.item->setVisible(false); }, false},
                      HitCase{"button disabled", [](MenuScene& m) { m.item->setEnabled(false); }, false},
                      HitCase{"menu disabled", [](MenuScene& m) { m.menu->setEnabled(false); }, false},
                      HitCase{"button scaled up reaches further",
                              [](MenuScene& m) {
                                  m.item->setPosition(200, 200);
                                  m.item->setScale(2.2f);
                              },
                              true},
                      HitCase{"moved away", [](MenuScene& m) { m.item->setPosition(600, 600); }, false},
                      HitCase{"layer squashed: the point moves with it",
                              [](MenuScene& m) {
                                  m.layer->setScaleY(0.5f);  // the button is drawn at y 356, not 200
                              },
                              false}),
    caseName<HitCase>);

TEST_F(EngineTest, OfOverlappingButtonsTheFrontMostWins) {
    std::vector<std::string>& heard = record;
    pf::Layer* layer = runLayerScene();
    auto* a = pf::MenuItemImage::create("button.png", "", [&heard](pf::Ref*) { heard.push_back("a"); });
    auto* b = pf::MenuItemImage::create("button.png", "", [&heard](pf::Ref*) { heard.push_back("b"); });
    auto* c = pf::MenuItemImage::create("button.png", "", [&heard](pf::Ref*) { heard.push_back("c"); });
    for (auto* i : {a, b, c}) i->setPosition(300, 200);
    pf::Menu* menu = pf::Menu::createWithItems({a, b, c});
    b->setLocalZOrder(1);
    layer->addChild(menu);
    tap(300, 200);
    a->setLocalZOrder(2);
    tap(300, 200);
    c->setVisible(false);
    a->setEnabled(false);
    tap(300, 200);
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a", "b"}));
}

TEST_F(EngineTest, ChangingAButtonPictureKeepsItsPlace) {
    pf::Layer* layer = runLayerScene();
    auto* item = pf::MenuItemImage::create("button.png", "button_on.png", nullptr);
    item->setPosition(100, 120);
    item->setScale(0.5f);
    item->setTag(7);
    layer->addChild(pf::Menu::create(item));
    item->setNormalImage("big.png");
    EXPECT_EQ(item->getContentSize(), pf::Size(200, 100));
    EXPECT_EQ(item->getPosition(), pf::Vec2(100, 120));
    EXPECT_EQ(item->getScale(), 0.5f);
    EXPECT_EQ(item->getTag(), 7);
    EXPECT_EQ(item->pictureName(), "big.png");
}

TEST_F(EngineTest, AButtonThatRemovesItsMenuIsSafe) {
    pf::Layer* layer = runLayerScene();
    pf::Menu* menu = nullptr;
    auto* item = pf::MenuItemImage::create("button.png", "", [&menu](pf::Ref*) { menu->removeFromParent(); });
    item->setPosition(300, 200);
    menu = pf::Menu::create(item);
    layer->addChild(menu);
    tap(300, 200);
    frames(1);
    EXPECT_TRUE(layer->getChildren().empty());
}

}  // namespace
