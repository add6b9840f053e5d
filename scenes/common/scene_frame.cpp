#include "scenes/common/scene_frame.h"

#include "scenes/common/globals.h"
#include "scenes/common/scene_nodes.h"
#include "bridge/AdmobHelper.h"

bool SceneFrame::initFrame(bool keyHandling) {
    if (!pf::Layer::init()) return false;
    pf::Director::get().setInputEnabled(true);
    if (keyHandling) setKeyboardEnabled(true);
    win_size = pf::Director::get().getWinSize();
    scale_x = win_size.width / 768.f;
    scale_y = win_size.height / 1024.f;
    return true;
}

void SceneFrame::squashForTallScreen(float k, pf::Node* background) {
    // The full-screen background fills the view past the 768 x 1024 area (the bleed); the rest
    // of the scene is cut to the area.
    if (background) background->setBleeds(true);
    if (!gameState().isiphone5) return;
    setScaleY(k);
    if (background) background->setScaleY(uniformScale() * 1.3f);
}

void SceneFrame::registerTouchListener(bool keyHandling) {
    pf::TouchListener listener;
    listener.swallowTouches = false;
    listener.onBegan = [this](pf::Touch* t, pf::Event* e) { return onTouchBegan(t, e); };
    listener.onMoved = [this](pf::Touch* t, pf::Event* e) { onTouchMoved(t, e); };
    listener.onEnded = [this](pf::Touch* t, pf::Event* e) { onTouchEnded(t, e); };
    addTouchListener(std::move(listener));
    if (keyHandling) setKeyboardEnabled(true);
}

bool SceneFrame::onTouchBegan(pf::Touch*, pf::Event*) { return true; }

void SceneFrame::onTouchMoved(pf::Touch*, pf::Event*) {}

void SceneFrame::onTouchEnded(pf::Touch* touch, pf::Event*) { logTouchEnded(touch); }

void SceneFrame::onKeyReleased(int keyCode, pf::Event*) {
    if (keyCode != pf::KeyCode::Back) return;
    pf::log("You pressed back button");
    backAction();
}

void SceneFrame::set_touch_enable(float) { pf::Director::get().setInputEnabled(true); }

pf::Vec2 SceneFrame::touchPoint(pf::Touch* touch) { return touch->getLocation(); }

void SceneFrame::logTouchEnded(pf::Touch* touch) {
    pf::Vec2 p = touchPoint(touch);
    pf::log("x= %f  y = %f", p.x, p.y);
}

pf::Vec2 SceneFrame::tallScreenTouchPoint(pf::Touch* touch, float offset, float fromY) {
    pf::Vec2 p = touchPoint(touch);
    if (gameState().isiphone5 && p.y >= fromY) p.y += offset;
    return p;
}

float SceneFrame::uniformScale() {
    pf::Size w = pf::Director::get().getWinSize();
    return (w.width / 768.f + w.height / 1024.f) / 2.f;
}

void SceneFrame::closeTouchGate(float seconds) {
    // A touch that already replaced this scene (the main menu's play and video buttons on one
    // point) must not close the gate: its timer goes with the old scene, the new scene's build
    // has already switched input on, and input would stay off for good.
    const pf::Node* root = this;
    while (root->getParent()) root = root->getParent();
    if (root != pf::Director::get().getRunningScene()) return;
    pf::Director::get().setInputEnabled(false);
    scheduleOnce(&SceneFrame::set_touch_enable, seconds);
}

void SceneFrame::showVideoAd() {
    pf::AudioPlayer::get().playEffect("click.mp3");
    AdmobHelper::showVideo();
    closeTouchGate(0.8f);
}

void SceneFrame::addVideoAdButton(pf::Vec2 at, int z, pf::MenuItemImage::Callback action, pf::MenuItemImage*& button,
                                  pf::Menu*& menu) {
    const float s = uniformScale();
    button = scene_nodes::addOneButtonMenu(
        this, {"video_ads_button.png", at, z, s, s, 1, "video_ad_button", "video_ad_menu"}, std::move(action), &menu);
    if (button) button->runAction(scene_nodes::pulseForever(0.9f, 1.0f, 0.8f));
}
