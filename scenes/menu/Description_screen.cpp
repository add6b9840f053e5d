/*
 * Builds a static text page and its single way out. init() lays the background, then the text
 * lines from a fixed table, then a pulsing button, and turns touch on last. The button and the
 * back key both lead to the main menu, but only the button plays a click sound.
 */
#include "scenes/menu/Description_screen.h"

#include "bridge/AdmobHelper.h"
#include "scenes/common/scene_nodes.h"
#include "scenes/scene_registry.h"

namespace {

// One row of the text table; y and size are design values that are not multiplied by the screen
// scale. Rows sit 70 apart, from 750 down to 190.
struct DescriptionLine {
    const char* text;
    float y;
    float size;
};

// Top to bottom; the seventh line is one point smaller.
constexpr DescriptionLine kLines[9] = {
    {"Princess Is Waiting For you", 750.f, 45.f},
    {"Dear Girls are you waiting for Velmora", 680.f, 45.f},
    {"Everyone likes to dress,dressup,makeup", 610.f, 45.f},
    {"Every girl like spa makeup and Dressup", 540.f, 45.f},
    {"And Enjoy this Velmora Makeup", 470.f, 45.f},
    {"Like Princess Makeup and Dressupup", 400.f, 45.f},
    {"With Amazing Christmas Accessories And", 330.f, 44.f},
    {"Costumes And Ready to look like a", 260.f, 45.f},
    {"Velmora", 190.f, 45.f},
};
constexpr float kLinesX = 375.014343f;
const char* const kFont = "fonts/Marker Felt.ttf";

}  // namespace

bool Description_screen::init() {
    if (!initFrame()) return false;
    AdmobHelper::showAdFullScreen();

    background = pf::Sprite::create("main_bg.png");
    background->setPosition(384.f, 512.f);
    background->setScale(scale_x, scale_y);
    background->setName("background");
    addChild(background);

    // Names count from 1 while the array counts from 0, so description_lines[0] is named with
    // index 1.
    for (int i = 0; i < 9; ++i) {
        auto* label = pf::Label::createWithTTF(kLines[i].text, kFont, kLines[i].size);
        label->setTextColor({255, 255, 255, 255});
        label->setPosition(kLinesX, kLines[i].y);
        label->setName(scene_nodes::indexedName("description_lines", i + 1));
        addChild(label);
        description_lines[i] = label;
    }

    // One scale for both axes keeps the button's proportions, unlike the background, which is
    // stretched separately in x and y.
    const float s = uniformScale();
    home_button = scene_nodes::addOneButtonMenu(
        this, {"Description.png", {75.506287f, 940.273621f}, 100, s, s, 1, "home_button", "home_menu"},
        [this](pf::Ref* sender) { Home_clicked(sender); }, &home_menu);
    if (home_button) home_button->runAction(scene_nodes::pulseForever(1.0f, 1.1f, 0.7f));

    squashForTallScreen(0.8f, background);
    registerTouchListener();
    return true;
}

void Description_screen::Home_clicked(pf::Ref*) {
    pf::AudioPlayer::get().playEffect("play_btn.mp3");
    goToScene("HelloWorld");
}

void Description_screen::backAction() { goToScene("HelloWorld"); }
