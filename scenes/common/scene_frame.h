// The frame every scene class follows: the creation protocol, the scene factory, the touch
// wiring, the touch point, the touch-ended log line, the back key, the touch gate and the
// tall-screen squash. A scene adds only its own values.
//
//   class level_screen : public SceneFrame {
//   public:
//       SCENE_CLASS(level_screen)
//       bool init() override;  // calls initFrame(...), builds, squashForTallScreen(...),
//                              // registerTouchListener(), returns true
//       ...
//   };
#pragma once

#include <cfloat>
#include <new>
#include <utility>

#include "pf/pf.h"

// The creation block of a scene class T: create() (the layer), createScene() (a scene holding
// it) and typeName() ("T", the class name the scene registry and the dump know it by).
#define SCENE_CLASS(T)                                                         \
    static T* create() { return SceneFrame::createLayer<T>(); }                \
    static pf::Scene* createScene() { return SceneFrame::createSceneOf<T>(); } \
    const char* typeName() const override { return #T; }

class SceneFrame : public pf::Layer {
public:
    // Creation protocol: allocate (fields start at 0 / false / null through their initialisers),
    // construct (with `args`), build; on a failed build destroy and return null.
    template <class T, class... Args>
    static T* createLayer(Args&&... args) {
        T* layer = new (std::nothrow) T(std::forward<Args>(args)...);
        if (!layer) return nullptr;
        if (layer->init()) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    // Scene factory: a new scene holding a new layer of T (an empty scene if the build failed).
    template <class T, class... Args>
    static pf::Scene* createSceneOf(Args&&... args) {
        pf::Scene* scene = pf::Scene::create();
        if (T* layer = createLayer<T>(std::forward<Args>(args)...)) scene->addChild(layer);
        return scene;
    }

    // The three touch handlers bound by registerTouchListener. The began handler runs the
    // scene's hit tests and claims the touch; the ended handler writes "x= %f  y = %f".
    virtual bool onTouchBegan(pf::Touch* touch, pf::Event* event);
    virtual void onTouchMoved(pf::Touch* touch, pf::Event* event);
    virtual void onTouchEnded(pf::Touch* touch, pf::Event* event);
    // Back key (code 6): "You pressed back button", then backAction(). Other keys are ignored.
    void onKeyReleased(int keyCode, pf::Event* event) override;

    // Switches input dispatch on (the end of a touch gate).
    void set_touch_enable(float dt);

protected:
    // Steps 1 and 2 of every build: the base layer, input dispatch on, key handling on (unless
    // `keyHandling` is false: the main menu), win_size / scale_x / scale_y read.
    bool initFrame(bool keyHandling = true);
    // The background bleeds (it alone shows past the 768 x 1024 area, see pf::ViewFit). Then
    // tall-screen mode (when isiphone5 is set): the layer squashed vertically by k about
    // (384, 512) and the background given the vertical scale s * 1.3, whatever its picture's
    // size (a picture drawn larger for the bleed keeps its size: it is never fitted to 768 x 1024).
    void squashForTallScreen(float k, pf::Node* background);
    // A single-touch listener (not swallowing) bound to the three handlers, registered with this
    // layer's place in the scene graph; key handling requested again when `keyHandling`.
    void registerTouchListener(bool keyHandling = true);

    // The touch's position in design space (origin bottom-left), without tall-screen offset.
    static pf::Vec2 touchPoint(pf::Touch* touch);
    // The same, raised by `offset` in tall-screen mode where it is at `fromY` or above (the
    // squashed layer is drawn lower than the touch lands).
    static pf::Vec2 tallScreenTouchPoint(pf::Touch* touch, float offset, float fromY = -FLT_MAX);
    static void logTouchEnded(pf::Touch* touch);

public:
    // The uniform button scale s = (W / 768 + H / 1024) / 2 (1 with the launch's design size).
    // Public: the settings panels, which are plain layers, scale their buttons by it too.
    static float uniformScale();

protected:
    // Input dispatch off, and set_touch_enable armed after `seconds`.
    void closeTouchGate(float seconds);

    // What every video-ad button does: the click, the video ad, and a 0.8 s touch gate.
    void showVideoAd();
    // The activities' video-ad button: "video_ads_button.png" at the uniform scale, tag 1,
    // pulsing to 0.9 and back every 0.8 s, alone in a menu named "video_ad_menu" at `at`, added
    // at z. Pressing it runs `action`. The button and its menu (null if not made) come back
    // through the two pointers.
    void addVideoAdButton(pf::Vec2 at, int z, pf::MenuItemImage::Callback action, pf::MenuItemImage*& button,
                          pf::Menu*& menu);

    // What the back key does in this scene.
    virtual void backAction() {}

    pf::Size win_size;
    float scale_x = 0.f;
    float scale_y = 0.f;
};
