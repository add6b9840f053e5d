/*
 * Offers four activity cards and changes to the scene of the one tapped. The card table drives the
 * building, the hit tests, the particle burst and the delayed scene change, so these steps need no
 * code per card. The cards are children of one wide container that the paging buttons slide, which
 * is why touches are converted into its space before testing. A tap stores chosen_level and
 * schedules the burst and the change; the burst later reads chosen_level and touch_point, which
 * other touches may have altered by then.
 */
#include "scenes/menu/level_screen.h"

#include "scenes/common/globals.h"
#include "bridge/AdmobHelper.h"
#include "scenes/common/scene_nodes.h"
#include "scenes/common/tap_targets.h"
#include "scenes/common/settings_panel.h"
#include "scenes/scene_registry.h"

namespace {

// The four cards, in the order they are tested: number, picture, top-centre position, the
// burst made 0.1 s after its touch and the change 1.0 s after it.
struct LevelCard {
    // Must match the number the change method passes to cardCentre(): row 3 holds dress_replace,
    // which asks for cardCentre(3).
    int level;
    const char* name;
    const char* picture;
    pf::Vec2 position;
    const char* particle;
    void (level_screen::*change)(float);
    // The scene member that holds this card's sprite. init() fills it through this pointer, and
    // the hit test and cardCentre() read it back, so it must be set before the first touch.
    pf::Sprite* level_screen::*field;
};

const LevelCard kCards[4] = {
    {1,
     "spa_card",
     "Level-1.png",
     {194.f, 930.f},
     "ExplodingRing.plist",
     &level_screen::spa_replace,
     &level_screen::spa_card},
    {2,
     "makeup_card",
     "Level-2.png",
     {574.f, 930.f},
     "dress.plist",
     &level_screen::makeup_replace,
     &level_screen::makeup_card},
    {3,
     "dress_card",
     "Level-3.png",
     {194.f, 520.f},
     "Complete_Star_Blue_Particle.plist",
     &level_screen::dress_replace,
     &level_screen::dress_card},
    {4,
     "photo_card",
     "Level-4.png",
     {574.f, 520.f},
     "Complete_Star_Blue_Particle.plist",
     &level_screen::photoview_replace,
     &level_screen::photo_card},
};

constexpr float kPageWidth = 768.f;

}  // namespace

bool level_screen::init() {
    if (!initFrame()) return false;
    expose("chosen_level", &chosen_level);
    expose("page", &page);

    AdmobHelper::showAdFullScreen();
    win_size = pf::Director::get().getWinSize();
    // Set before any sprite is made, because the background, cards, badge and later the burst all
    // scale by these two values.
    scale_x = win_size.width / 768.f;
    scale_y = win_size.height / 1024.f;
    AdmobHelper::showAdFullScreen();

    background = pf::Sprite::create("level_Background.png");
    background->setPosition(384.f, 512.f);
    background->setScale(scale_x, scale_y);
    background->setName("background");
    addChild(background);

    // Fully transparent and four pages wide, 4 x 768 = 3072. Sliding it moves its cards together
    // while the background and buttons stay put.
    card_container = pf::LayerColor::create({0, 0, 0, 0}, 4 * kPageWidth, 1024.f);
    card_container->setPosition(0.f, 0.f);
    card_container->setName("card_container");
    addChild(card_container, 50);

    for (const LevelCard& card : kCards) {
        auto* sprite = pf::Sprite::create(card.picture);
        sprite->setScale(0.9f * scale_x, 0.9f * scale_y);
        // The anchor is the middle of the top edge, so a card at y 930 hangs down from 930. Code
        // that needs the middle must take it from the bounding box, as cardCentre() does.
        sprite->setAnchorPoint({0.5f, 1.0f});
        sprite->setPosition(card.position);
        sprite->setName(card.name);
        card_container->addChild(sprite);
        this->*card.field = sprite;
    }

    video_ad_button = pf::Sprite::create("video_ads_button.png");
    video_ad_button->setPosition(700.430603f, 958.25061f);
    video_ad_button->setScale(scale_x, scale_y);
    video_ad_button->setName("video_ad_button");
    addChild(video_ad_button);

    const float s = uniformScale();
    // Fills the scene's menu field through menuOut and returns the button, so the paging methods
    // can later move the whole menu.
    auto makeMenu = [&](const char* picture, pf::MenuItemImage::Callback action, int tag, pf::Vec2 at,
                        const char* buttonName, const char* menuName, pf::Menu*& menuOut) {
        return scene_nodes::addOneButtonMenu(this, {picture, at, 100, s, s, tag, buttonName, menuName},
                                             std::move(action), &menuOut);
    };

    home_button = makeMenu(
        "Home-Button.png", [this](pf::Ref* s_) { Home_clicked(s_); }, 1, {60.f, 840.f}, "home_button", "home_menu",
        home_menu);
    if (home_button) home_button->runAction(scene_nodes::pulseForever(0.9f, 1.0f, 0.8f));
    next_button = makeMenu(
        "Level-Next.png", [this](pf::Ref* s_) { next_clicked(s_); }, 1, {7009999.0f, 220.f}, "next_button", "next_menu",
        next_menu);
    previous_button = makeMenu(
        "Level-Previous.png", [this](pf::Ref* s_) { previous_clicked(s_); }, 2, {-70.f, 220.f}, "previous_button",
        "previous_menu", previous_menu);

    addSettingsPanel<class Setting_Playarea>(this, 5);

    squashForTallScreen(0.85f, background);
    registerTouchListener();
    return true;
}

bool level_screen::onTouchBegan(pf::Touch* touch, pf::Event*) {
    touch_point = touchPoint(touch);
    // The video badge shares no tap with a card: the one drawn on top takes it alone.
    TapTargets tap(touch_point);
    if (video_ad_button->getBoundingBox().containsPoint(touch_point))
        tap.button(video_ad_button, [this] { showVideoAd(); });

    // Card boxes are in the container's coordinates. With the container slid 768 to the left, a
    // touch at x 100 becomes 868 here. The video badge is a child of the scene itself, so it has
    // to be tested before this conversion.
    touch_point = card_container->convertToNodeSpace(touch_point);
    for (const LevelCard& card : kCards) {
        if (!(this->*card.field)->getBoundingBox().containsPoint(touch_point)) continue;
        // Capturing the card by reference is sound because kCards has static storage and outlives
        // the callback.
        tap.target(this->*card.field, [this, &card] {
            chosen_level = card.level;
            // Only card 4 resets the pass counts, and it does so at the tap, before the scene
            // change a second later.
            if (card.level == 4) gameState().resetPassCounts();
            pf::AudioPlayer::get().playEffect("level_viewtap.mp3");
            scheduleOnce(&level_screen::particle, 0.1f);
            // Each card arms its own change; whichever falls due first replaces the scene.
            scheduleOnce(card.change, 1.0f);
        });
    }
    tap.run();
    return true;
}

void level_screen::onTouchMoved(pf::Touch* touch, pf::Event*) { touch_point = touchPoint(touch); }

// The base handler is still called, since this override would otherwise replace its handling of
// the end of a touch.
void level_screen::onTouchEnded(pf::Touch* touch, pf::Event* event) {
    touch_point = touchPoint(touch);
    SceneFrame::onTouchEnded(touch, event);
}

// Picks the burst by chosen_level, falling back to the first card's file when no row matches. It
// appears at the latest touch_point, so a finger that moved or lifted during the 0.1 s delay
// shifts it. If the particle file cannot be loaded, the burst is skipped and the scene change
// still goes ahead.
void level_screen::particle(float) {
    const char* file = kCards[0].particle;
    for (const LevelCard& card : kCards)
        if (card.level == chosen_level) file = card.particle;
    level_particle = pf::ParticleSystem::create(file);
    if (!level_particle) return;
    level_particle->setPosition(touch_point);
    level_particle->setScale(scale_x, scale_y);
    addChild(level_particle, 5000);
}

// Where a card is drawn: a change that waits for its scene's assets shows its ring there.
pf::Vec2 level_screen::cardCentre(int level) const {
    // The box is converted through the container, so the result follows any paging. A number not
    // in the table gives the middle of the design area.
    for (const LevelCard& card : kCards) {
        if (card.level != level) continue;
        const pf::Rect box = (this->*card.field)->getBoundingBox();
        return card_container->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }
    return {384.f, 512.f};
}

void level_screen::spa_replace(float) { goToScene("spa_screen_playarea", cardCentre(1)); }
void level_screen::makeup_replace(float) { goToScene("Makeup_screen_playarea", cardCentre(2)); }
void level_screen::dress_replace(float) { goToScene("Dressup_playarea", cardCentre(3)); }
void level_screen::photoview_replace(float) { goToScene("photo_view_playarea", cardCentre(4)); }

void level_screen::next_clicked(pf::Ref*) {
    pf::AudioPlayer::get().playEffect("click.mp3");
    page += 1;
    // The move is relative, one page width per click. Page 3 is the last of the four, so there the
    // next menu is parked at x 1200, beyond the 768 design width.
    card_container->runAction(pf::easeBackInOut(pf::moveBy(0.5f, {-kPageWidth, 0.f})));
    if (page == 3) next_menu->setPosition(1200.f, 220.f);
    previous_menu->setPosition(709999.0f, 220.f);
}

void level_screen::previous_clicked(pf::Ref*) {
    pf::AudioPlayer::get().playEffect("click.mp3");
    page -= 1;
    card_container->runAction(pf::easeBackInOut(pf::moveBy(0.5f, {kPageWidth, 0.f})));
    // Page 0 has nothing before it, so the previous menu goes off to the left, while the next menu
    // returns to x 700 in case page 3 had parked it.
    if (page == 0) previous_menu->setPosition(-200.f, 220.f);
    next_menu->setPosition(700.f, 220.f);
}

void level_screen::Home_clicked(pf::Ref*) {
    pf::AudioPlayer::get().playEffect("click.mp3");
    goToScene("HelloWorld");
}

void level_screen::backAction() { goToScene("HelloWorld"); }
