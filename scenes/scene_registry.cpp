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

// The scene's child of this name and kind, made (and added at z) the first time it is asked for.
template <class T>
T* childOn(pf::Node* scene, const char* name, int z) {
    if (pf::Node* child = scene->getChildByName(name)) return static_cast<T*>(child);
    auto* made = new T();
    made->autorelease();
    made->setName(name);
    scene->addChild(made, z);
    made->make();
    return made;
}

// A pink box with a white edge, centred on the parent's origin (drawn, so it needs no picture
// that may not have arrived, and readable on any background).
void addEdgedBox(pf::Node* parent, float width, float height, float edge) {
    auto* white = pf::LayerColor::create({255, 255, 255, 255}, width + 2 * edge, height + 2 * edge);
    white->setPosition(-width / 2 - edge, -height / 2 - edge);
    parent->addChild(white);
    auto* fill = pf::LayerColor::create({236, 72, 153, 255}, width, height);
    fill->setPosition(-width / 2, -height / 2);
    parent->addChild(fill);
}

// What the running scene shows when the next scene's assets would not download: a pink note in
// the middle of the view, in the game's font, for a few seconds. The running scene goes on; the
// player goes back to it and can ask again.
class FailedNote : public pf::Node {
public:
    static constexpr float kSeconds = 4.f;

    static FailedNote* on(pf::Node* scene) { return childOn<FailedNote>(scene, kName, kZ); }
    static void hideOn(pf::Node* scene) {
        if (pf::Node* note = scene->getChildByName(kName)) note->setVisible(false);
    }
    void show() {
        setVisible(true);
        scheduleOnceKeyed("hide", kSeconds, [this](float) { setVisible(false); });
    }

    void make() {
        setPosition(384.f, 512.f);
        addEdgedBox(this, kWidth, kHeight, 4.f);
        const char* const lines[] = {"This part did not download.", "Check the connection and try again!"};
        for (int i = 0; i < 2; ++i) {
            pf::Label* label = pf::Label::createWithTTF(lines[i], "fonts/Marker Felt.ttf", 34);
            if (!label) continue;
            label->setTextColor({255, 255, 255, 255});
            label->setPosition(0.f, i == 0 ? 24.f : -24.f);
            addChild(label);
        }
    }

private:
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
    static SceneWait* on(pf::Node* scene) { return childOn<SceneWait>(scene, kWaitName, kWaitZ); }

    void waitFor(const std::string& name, SceneFactory factory, pf::Vec2 at) {
        setPosition(at);
        setVisible(true);
        if (getParent()) FailedNote::hideOn(getParent());
        if (name != target_) pf::trace("scene waiting %s", name.c_str());
        target_ = name;
        factory_ = factory;
        check(0.f);
    }

    // Each dot: a small pink diamond with a white edge (drawn, so it needs no picture that may
    // not have arrived), readable on any background.
    void make() {
        for (int i = 0; i < kDots; ++i) {
            auto* dot = pf::Node::create();
            const float turn = 6.2831853f * static_cast<float>(i) / kDots;
            dot->setPosition(kRingRadius * std::sin(turn), kRingRadius * std::cos(turn));
            dot->setRotation(45.f);
            addEdgedBox(dot, kDotSize, kDotSize, 2.f);
            addChild(dot, 0, i);
        }
        runAction(pf::repeatForever(pf::rotateBy(2.f, 360.f)));
    }

private:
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
