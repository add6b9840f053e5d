#include "scenes/scene_registry.h"

#include <cmath>

#include "pf/pf.h"

#include "scenes/dressup/Dressup_playarea.h"
#include "scenes/makeup/Makeup_screen_playarea.h"
#include "scenes/menu/Description_screen.h"
#include "scenes/menu/HelloWorld.h"
#include "scenes/menu/level_screen.h"
#include "scenes/photo/photo_view_playarea.h"
#include "scenes/spa/spa_screen_playarea.h"

const std::vector<SceneClass>& sceneClasses() {
    static const std::vector<SceneClass> classes = {
        {"HelloWorld", &HelloWorld::createScene},
        {"Description_screen", &Description_screen::createScene},
        {"level_screen", &level_screen::createScene},
        {"spa_screen_playarea", &spa_screen_playarea::createScene},
        {"Makeup_screen_playarea", &Makeup_screen_playarea::createScene},
        {"Dressup_playarea", &Dressup_playarea::createScene},
        {"photo_view_playarea", &photo_view_playarea::createScene},
    };
    return classes;
}

SceneFactory findSceneFactory(const std::string& name) {
    for (const SceneClass& c : sceneClasses())
        if (name == c.name) return c.createScene;
    return nullptr;
}

namespace {

// What the running scene shows when the next scene's assets would not download: a pink note in
// the middle of the view, in the game's font, for a few seconds. The running scene goes on; the
// player goes back to it and can ask again.
class FailedNote : public pf::Node {
public:
    static constexpr float kSeconds = 4.f;

    static FailedNote* on(pf::Node* scene) {
        if (pf::Node* note = scene->getChildByName(kName)) return static_cast<FailedNote*>(note);
        auto* note = new FailedNote();
        note->autorelease();
        note->setName(kName);
        scene->addChild(note, kZ);
        note->make();
        return note;
    }
    static void hideOn(pf::Node* scene) {
        if (pf::Node* note = scene->getChildByName(kName)) note->setVisible(false);
    }
    void show() {
        setVisible(true);
        scheduleOnceKeyed("hide", kSeconds, [this](float) { setVisible(false); });
    }

private:
    void make() {
        setPosition(384.f, 512.f);
        auto* edge = pf::LayerColor::create({255, 255, 255, 255}, kWidth + 8.f, kHeight + 8.f);
        edge->setPosition(-kWidth / 2 - 4.f, -kHeight / 2 - 4.f);
        addChild(edge);
        auto* fill = pf::LayerColor::create({236, 72, 153, 255}, kWidth, kHeight);
        fill->setPosition(-kWidth / 2, -kHeight / 2);
        addChild(fill);
        const char* const lines[] = {"This part did not download.", "Check the connection and try again!"};
        for (int i = 0; i < 2; ++i) {
            pf::Label* label = pf::Label::createWithTTF(lines[i], "fonts/Marker Felt.ttf", 34);
            if (!label) continue;
            label->setTextColor({255, 255, 255, 255});
            label->setPosition(0.f, i == 0 ? 24.f : -24.f);
            addChild(label);
        }
    }

    static constexpr const char* kName = "scene_failed";
    static constexpr int kZ = 100001;
    static constexpr float kWidth = 600.f;
    static constexpr float kHeight = 130.f;
};

// The running scene's wait for the next scene's assets: a ring of dots at the place that asked
// for the change, lit one by one as the assets arrive and turning slowly; the change is made on
// the frame the last of them is there. The next scene is not built before (its pictures would
// be missing). When the platform gives up on them, the ring goes and the note above says so
// (trace "scene failed NAME").
class SceneWait : public pf::Node {
public:
    static SceneWait* on(pf::Node* scene) {
        for (pf::Node* child : scene->getChildren())
            if (child->getName() == kWaitName) return static_cast<SceneWait*>(child);
        auto* wait = new SceneWait();
        wait->autorelease();
        wait->setName(kWaitName);
        scene->addChild(wait, kWaitZ);
        wait->makeRing();
        return wait;
    }

    void waitFor(const std::string& name, SceneFactory factory, pf::Vec2 at) {
        setPosition(at);
        setVisible(true);
        if (getParent()) FailedNote::hideOn(getParent());
        if (name != target_) pf::trace("scene waiting %s", name.c_str());
        target_ = name;
        factory_ = factory;
        check(0.f);
    }

private:
    // Each dot: a small pink diamond with a white edge (drawn, so it needs no picture that may
    // not have arrived), readable on any background.
    void makeRing() {
        for (int i = 0; i < kDots; ++i) {
            auto* dot = pf::Node::create();
            const float turn = 6.2831853f * static_cast<float>(i) / kDots;
            dot->setPosition(kRingRadius * std::sin(turn), kRingRadius * std::cos(turn));
            dot->setRotation(45.f);
            auto* edge = pf::LayerColor::create({255, 255, 255, 255}, kDotSize + 4.f, kDotSize + 4.f);
            edge->setPosition(-kDotSize / 2 - 2.f, -kDotSize / 2 - 2.f);
            dot->addChild(edge);
            auto* fill = pf::LayerColor::create({236, 72, 153, 255}, kDotSize, kDotSize);
            fill->setPosition(-kDotSize / 2, -kDotSize / 2);
            dot->addChild(fill);
            addChild(dot, 0, i);
        }
        runAction(pf::repeatForever(pf::rotateBy(2.f, 360.f)));
    }

    void check(float) {
        if (pf::sceneAssetsFailed(target_)) {
            pf::trace("scene failed %s", target_.c_str());
            target_.clear();
            setVisible(false);
            if (getParent()) FailedNote::on(getParent())->show();
            return;
        }
        const float arrived = pf::sceneAssetsArrived(target_);
        const int lit = static_cast<int>(arrived * kDots);
        for (pf::Node* dot : getChildren())
            for (pf::Node* part : dot->getChildren()) part->setOpacity(dot->getTag() < lit ? 255 : kUnlitOpacity);
        if (arrived >= 1.f) {
            pf::trace("scene ready %s", target_.c_str());
            pf::Director::get().replaceScene(factory_());
            return;
        }
        scheduleOnceKeyed("check", 0.f, [this](float dt) { check(dt); });
    }

    static constexpr const char* kWaitName = "scene_wait";
    static constexpr float kDotSize = 12.f;
    static constexpr int kWaitZ = 100000;
    static constexpr int kDots = 12;
    static constexpr float kRingRadius = 40.f;
    static constexpr int kUnlitOpacity = 80;
    std::string target_;
    SceneFactory factory_ = nullptr;
};

}  // namespace

void goToScene(const std::string& name, pf::Vec2 waitAt) {
    SceneFactory factory = findSceneFactory(name);
    if (!factory) {
        pf::log("no scene class %s", name.c_str());
        return;
    }
    pf::Scene* running = pf::Director::get().getRunningScene();
    if (running && pf::sceneAssetsArrived(name) < 1.f) {
        if (pf::sceneAssetsFailed(name)) pf::retrySceneAssets(name);  // asked again: tried again
        SceneWait::on(running)->waitFor(name, factory, waitAt);
        return;
    }
    pf::Director::get().replaceScene(factory());
}
