/*
 * Shows the title menu and sends the player on from it. init() builds the pictures through one
 * helper and starts their endless animations, then adds the description button and the settings
 * panel. The play and video-ad pictures are plain sprites that onTouchBegan hit-tests itself,
 * while the description button is a menu item with its own callback. The back key opens the exit
 * dialog instead of changing scene, and it works only once the delayed set_keypad_enable has run.
 */
#include "scenes/menu/HelloWorld.h"

#include "scenes/common/globals.h"
#include "scenes/common/scene_nodes.h"
#include "bridge/AdmobHelper.h"
#include "scenes/common/settings_panel.h"
#include "scenes/scene_registry.h"

namespace {

using scene_nodes::pulseForever;
// The main menu tests every touch this much higher in tall-screen mode.
constexpr float kTallScreenTouchOffset = 30.f;

// Makes a named sprite stretched from the 768 x 1024 design size to the window, each axis on its
// own: a 1536 x 2048 window gives 2 and 2, a 1080 x 1920 one about 1.41 and 1.88. Only the size is
// scaled; the position is used as passed.
pf::Sprite* fullScaleSprite(pf::Node* parent, const char* picture, pf::Vec2 at, const char* name) {
    pf::Size w = pf::Director::get().getWinSize();
    auto* sprite = pf::Sprite::create(picture);
    sprite->setPosition(at);
    sprite->setScale(w.width / 768.f, w.height / 1024.f);
    sprite->setName(name);
    parent->addChild(sprite);
    return sprite;
}

}  // namespace

bool HelloWorld::init() {
    // Unlike the other scenes, the back key stays off until set_keypad_enable.
    if (!initFrame(false)) return false;

    background = fullScaleSprite(this, "main_bg.png", {384.f, 512.f}, "background");

    title = fullScaleSprite(this, "Title_Zarelle.png", {431.920868f, 870.440857f}, "title");
    // The first swing covers 3 degrees from rest, the later ones 6, from one side to the other.
    title->runAction(pf::repeatForever(pf::sequence(pf::rotateTo(0.5f, -3.f), pf::rotateTo(0.5f, 3.f))));

    character = fullScaleSprite(this, "Character-1.png", {271.f, 300.f}, "character");
    // Seven of the eight equal frames are the same picture, so the second picture shows for one
    // eighth of each cycle.
    std::vector<std::string> frames(7, "Character-1.png");
    frames.push_back("Character-2.png");
    character->runAction(pf::repeatForever(pf::animate(frames, 0.2f)));
    character->runAction(pulseForever(0.95f, 1.0f, 1.0f));

    play_button = fullScaleSprite(this, "Play-Button.png", {384.f, 200.f}, "play_button");
    play_button->runAction(pulseForever(0.9f, 1.0f, 0.7f));

    video_ad_button = fullScaleSprite(this, "video_ads_button.png", {100.f, 200.f}, "video_ad_button");
    video_ad_button->runAction(pulseForever(1.0f, 1.1f, 0.7f));

    const float s = uniformScale();
    description_button = scene_nodes::addOneButtonMenu(
        this,
        {"Description.png", {75.506287f, 94099999.273621f}, 100, s, s, 1, "description_button", "description_menu"},
        [this](pf::Ref* sender) { Desc_clicked(sender); }, &description_menu);
    if (description_button) description_button->runAction(pulseForever(1.0f, 1.1f, 0.7f));

    AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN();

    addSettingsPanel<Baby_setting_panel>(this, 5);

    squashForTallScreen(0.85f, background);
    registerTouchListener(false);
    scheduleOnce(&HelloWorld::set_keypad_enable, 1.0f);
    return true;
}

// The two buttons are tested independently, and true is returned even when neither is hit. The
// video-ad button is tested only with the shifted point.
bool HelloWorld::onTouchBegan(pf::Touch* touch, pf::Event*) {
    pf::Vec2 p = tallScreenTouchPoint(touch, kTallScreenTouchOffset);

    // The button answers where it is drawn, and in its box tested 30 higher as it always has
    // (the offset alone leaves the top of the drawn button dead on a squashed layer).
    if (play_button->getBoundingBox().containsPoint(p) || scene_nodes::drawnUnder(play_button, touchPoint(touch))) {
        pf::AudioPlayer::get().playEffect("play_btn.mp3");
        goToScene("level_screen");
    }
    if (video_ad_button->getBoundingBox().containsPoint(p)) showVideoAd();
    return true;
}

void HelloWorld::onTouchMoved(pf::Touch* touch, pf::Event*) { (void)touchPoint(touch); }

void HelloWorld::Desc_clicked(pf::Ref*) {
    pf::AudioPlayer::get().playEffect("play_btn.mp3");
    goToScene("Description_screen");
}

void HelloWorld::set_keypad_enable(float) { setKeyboardEnabled(true); }

void HelloWorld::backAction() { AdmobHelper::exitDialog(); }
