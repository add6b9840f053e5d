#include "scenes/photo/photo_view_playarea.h"

#include <string>
#include <vector>

#include "scenes/common/globals.h"
#include "bridge/AdmobHelper.h"
#include "scenes/common/settings_panel.h"
#include "scenes/common/scene_nodes.h"
#include "scenes/scene_registry.h"

namespace {

using scene_nodes::addSprite;
using scene_nodes::touched;

constexpr float kGateAfterBackground = 0.8f;
constexpr const char* kPhotoFile = "Image_Save.png";

// The background after the n-th press of the cycle (n = 1 to 4; after the 4th it starts again).
constexpr const char* kBackgroundCycle[4] = {
    "main_bg.png",
    "spa_I Pad Size.png",
    "makeup_I-Pad-Size.png",
    "Dress_I Pad Size.png",
};
constexpr int kBackgroundCycleLength = 4;

// The share popup's buttons, each in a menu of its own inside the popup layer, in the order they
// are added (the photo and the phone frame come first).
struct PopupButtonRow {
    const char* name;
    const char* picture;
    pf::Vec2 position;
    float scale;  // times scale_x and scale_y
    int z;
    void (photo_view_playarea::*action)(pf::Ref*);
};
constexpr PopupButtonRow kPopupButtons[] = {
    {"dim_button", "black_bg.png", {384.f, 512.f}, 10.f, 0, &photo_view_playarea::complete_bg},
    {"popup_menu_button", "Menu-Button.png", {100.f, 900.f}, 0.8f, 0, &photo_view_playarea::level},
    {"facebook_button", "FaceBook_sharing.png", {260.f, 280.f}, 0.8f, 500, &photo_view_playarea::facebook},
    {"popup_video_button", "video_ads_button.png", {390.f, 280.f}, 0.8f, 500, &photo_view_playarea::VideoAd},
    {"twitter_button", "Twitter_sharing.png", {510.f, 280.f}, 0.8f, 500, &photo_view_playarea::Twitter},
    {"close_button", "Setting_close.png", {610.f, 950.f}, 0.5f, 0, &photo_view_playarea::Cancle_popup},
};
constexpr int kDimOpacity = 150;
// The popup's smallest size while it bounces in is 0.9 of its own: its overlay is this much
// larger than the view, so that it covers the whole view all through the bounce.
constexpr float kBounceMargin = 1.f / 0.9f + 0.01f;

// The popup pops: a delay of 0, then 1.1, 0.9 and `last`, 0.2 s each.
pf::ActionPtr popupBounce(float last) {
    return pf::sequence(pf::delayTime(0.f), pf::scaleTo(0.2f, 1.1f), pf::scaleTo(0.2f, 0.9f), pf::scaleTo(0.2f, last));
}

}  // namespace

std::string photo_view_playarea::photoWornPicture(int c, int count) { return wearCategories()[c].wornPicture(count); }

bool photo_view_playarea::init() {
    if (!initFrame()) return false;
    auto at = [this](float x, float y) { return pf::Vec2(x * scale_x, y * scale_y); };

    // What the photo shows, and nothing else: the backdrop and the girl in a layer of their own,
    // under every control of the scene.
    photo_layer = pf::Node::create();
    if (!photo_layer) return false;
    photo_layer->setName("photo_layer");
    addChild(photo_layer, 0);

    background = addSprite(photo_layer, "Dress_I Pad Size.png", "background", at(384, 512), scale_x, scale_y);

    // She wears what the dress-up handed over: each row's pass count.
    const WearCategoryRows& rows = wearCategories();
    WornPictures pictures;
    for (int c = 0; c < static_cast<int>(rows.size()); ++c)
        pictures.push_back(rows[c].passCount ? photoWornPicture(c, rows[c].passCount()) : rows[c].openingWornPicture());
    addDressedCharacter(photo_layer, rows, pictures, scale_x, scale_y);

    camera_button = addSprite(this, "Camera-Button.png", "camera_button", at(85, 750), scale_x, scale_y);
    bg_change_button = addSprite(this, "Bg-Change-Button.png", "bg_change_button", at(85, 600), scale_x, scale_y);

    settings_panel = addSettingsPanel<class Setting_Playarea>(this, 10);

    popup_layer = pf::Layer::create();
    if (popup_layer) {
        popup_layer->setName("popup_layer");
        addChild(popup_layer, 1000);
        popup_layer->setScale(0.f);
    }

    squashForTallScreen(0.85f, background);
    registerTouchListener();

    pf::Menu* videoMenu = nullptr;
    addVideoAdButton(
        at(700.43f, 968.23f), 100, [this](pf::Ref* sender) { VideoADS_clicked(sender); }, video_ad_button, videoMenu);

    expose("bg_index", &bg_index);
    expose("photo_not_saved", &photo_not_saved);
    return true;
}

bool photo_view_playarea::onTouchBegan(pf::Touch* touch, pf::Event*) {
    const pf::Vec2 p = touchPoint(touch);
    // The camera and the background button wait while the share popup is shown or moving (or
    // about to open): a photo then would hold the popup, and a second one would open a second
    // popup over the first.
    if (!popupAtRest()) return true;
    if (touched(bg_change_button, p)) changeBackground();
    if (touched(camera_button, p)) pressCamera();
    return true;
}

bool photo_view_playarea::popupAtRest() const {
    if (isScheduled(&photo_view_playarea::complete_popup)) return false;
    if (!popup_layer) return true;
    return popup_layer->getScaleX() == 0.f && popup_layer->getScaleY() == 0.f &&
           popup_layer->getNumberOfRunningActions() == 0;
}

void photo_view_playarea::changeBackground() {
    closeTouchGate(kGateAfterBackground);
    pf::AudioPlayer::get().playEffect("texture_change.mp3");
    bg_change_button->setScale(0.9f);
    bg_index += 1;
    if (background && bg_index >= 1 && bg_index <= kBackgroundCycleLength)
        background->setPicture(kBackgroundCycle[bg_index - 1]);
    star_particle = pf::ParticleSystem::create("Complete_Star_Blue_Particle.plist");
    if (star_particle) {
        star_particle->setName("star_particle");
        star_particle->setPosition(384 * scale_x, 512 * scale_y);
        star_particle->setScale(scale_x, scale_y);
        photo_layer->addChild(star_particle, 5);
    }
    if (bg_index > 3) bg_index = 0;
}

void photo_view_playarea::pressCamera() {
    AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN();
    if (settings_panel && settings_panel->panel_open) settings_panel->panel_clicked(settings_panel->settings_button);
    pf::AudioPlayer::get().playEffect("camera_Click.wav");
    scheduleOnce(&photo_view_playarea::complete_popup, 0.f);
}

void photo_view_playarea::complete_popup(float) {
    pf::RenderTarget* target = pf::RenderTarget::create(768, 1024);
    if (target) target->setPosition(384.f, 512.f);

    // The photo is the girl and her backdrop alone, as the screen shows them: the photo layer,
    // drawn with the scene's squash, without a control, a badge or the popup.
    if (target) {
        target->begin();
        photo_layer->visit();
        target->end();
        target->saveToFile(kPhotoFile);
    }

    if (popup_layer) {
        // What the last popup left (its buttons, closed away) goes before the new one is built.
        popup_layer->removeAllChildren();
        photo_sprite = phone_frame = nullptr;
        dim_button = nullptr;
        photo_sprite = target ? pf::Sprite::createWithTexture(target->getTexture()) : nullptr;
        if (photo_sprite) {
            photo_sprite->setName("photo_sprite");
            photo_sprite->setPosition(384.f, 540.f);
            photo_sprite->setScale(0.5f * scale_x, 0.68f * scale_y);
            photo_sprite->setFlippedY(true);
            popup_layer->addChild(photo_sprite, 500);
        }
        phone_frame = addSprite(popup_layer, "IPhone_6S_Rose_Gold.png", "phone_frame", pf::Vec2(384.f, 550.f),
                                0.55f * scale_x, 0.55f * scale_y, 500);
        popup_layer->runAction(popupBounce(1.0f));

        for (const PopupButtonRow& row : kPopupButtons) {
            auto action = row.action;
            const pf::Vec2 at(row.position.x * scale_x, row.position.y * scale_y);
            pf::MenuItemImage* button = scene_nodes::addOneButtonMenu(
                popup_layer, {row.picture, at, row.z, row.scale * scale_x, row.scale * scale_y, -1, row.name},
                [this, action](pf::Ref* sender) { (this->*action)(sender); });
            if (button && row.action == &photo_view_playarea::complete_bg) {
                button->setOpacity(kDimOpacity);
                dim_button = button;
                coverView(button);
            }
        }
    }
    photo_not_saved = false;
    scheduleOnce(&photo_view_playarea::check_photo, 0.f);
}

void photo_view_playarea::check_photo(float) {
    pf::PhotoOutcome photo = pf::photoOutcome(kPhotoFile);
    if (photo.state == pf::PhotoOutcome::Writing)
        scheduleOnce(&photo_view_playarea::check_photo, 0.f);  // known a few frames after it was taken
    else if (photo.state == pf::PhotoOutcome::Failed)
        showNotSaved();
}

void photo_view_playarea::showNotSaved() {
    photo_not_saved = true;
    if (!popup_layer) return;
    // Nothing to share: the share buttons go, and the popup says so where they stood.
    for (const char* name : {"facebook_button", "twitter_button"})
        for (pf::Node* menu :
             std::vector<pf::Node*>(popup_layer->getChildren().begin(), popup_layer->getChildren().end()))
            if (menu->getChildByName(name)) menu->removeFromParent();
    if (!popup_layer->getChildByName("not_saved_label")) {
        pf::Label* label = pf::Label::createWithTTF("Could not save the photo", "fonts/Marker Felt.ttf", 48);
        if (label) {
            label->setName("not_saved_label");
            label->setTextColor(pf::Color4B(255, 214, 232, 255));
            label->setPosition(384.f * scale_x, 70.f * scale_y);  // below the phone frame
            popup_layer->addChild(label, 500);
        }
    }
}

// A share hands over the file on disk: the photo being written is finished first, and one that
// could not be saved is never shared (the file is still the older photo).
bool photo_view_playarea::photoToShare() {
    if (pf::photoOutcome(kPhotoFile).state == pf::PhotoOutcome::Writing) pf::flushPendingSaves();
    if (pf::photoOutcome(kPhotoFile).state != pf::PhotoOutcome::Failed) return true;
    showNotSaved();
    return false;
}

void photo_view_playarea::coverView(pf::Node* overlay) const {
    // Where the overlay's parent puts it on the screen once the popup stands at its full size.
    pf::Node* parent = overlay->getParent();
    const float sx = popup_layer->getScaleX(), sy = popup_layer->getScaleY();
    popup_layer->setScale(1.f);
    const pf::Affine toParent = parent->nodeToWorldTransform().inverted();
    popup_layer->setScale(sx, sy);
    // The whole view as far as it may show (the design area and the bleed round it), and a
    // margin for the popup's bounce down to 0.9 of its size.
    const pf::Size view = pf::Director::get().getWinSize();
    pf::Size bleed;
    if (const pf::View* v = pf::Director::get().getView()) bleed = v->getBleed();
    const pf::Rect covered = pf::transformRect(
        pf::Rect(-bleed.width, -bleed.height, view.width + 2 * bleed.width, view.height + 2 * bleed.height), toParent);
    overlay->setBleeds(true);
    const pf::Size picture = overlay->getContentSize();
    if (picture.width <= 0.f || picture.height <= 0.f) return;
    overlay->setPosition(covered.getMidX(), covered.getMidY());
    overlay->setScale(kBounceMargin * covered.size.width / picture.width,
                      kBounceMargin * covered.size.height / picture.height);
}

void photo_view_playarea::Cancle_popup(pf::Ref*) {
    // The popup shrinks away as one piece, its photo and frame with its buttons, and the photo
    // and the frame are removed once it has shrunk. The close button can be pressed again while
    // it shrinks: they are removed once, and forgotten.
    if (popup_layer) popup_layer->runAction(pf::sequence(popupBounce(0.f), pf::callFunc([this] { dropPopupPhoto(); })));
    if (dim_button) dim_button->setOpacity(0);
}

void photo_view_playarea::dropPopupPhoto() {
    if (phone_frame) {
        phone_frame->removeFromParent();
        phone_frame = nullptr;
    }
    if (photo_sprite) {
        photo_sprite->removeFromParent();
        photo_sprite = nullptr;
    }
}

void photo_view_playarea::level(pf::Ref*) {
    pf::AudioPlayer::get().playEffect("click.mp3");
    goToScene("level_screen");
}

void photo_view_playarea::facebook(pf::Ref*) {
    pf::AudioPlayer::get().playEffect("click.mp3");
    if (photoToShare()) AdmobHelper::ShareFb();
}

void photo_view_playarea::Twitter(pf::Ref*) {
    pf::AudioPlayer::get().playEffect("click.mp3");
    if (photoToShare()) AdmobHelper::shareTwitter();
}

void photo_view_playarea::VideoAd(pf::Ref*) {
    pf::AudioPlayer::get().playEffect("click.mp3");
    AdmobHelper::showVideo();
}

void photo_view_playarea::complete_bg(pf::Ref*) {}

void photo_view_playarea::VideoADS_clicked(pf::Ref*) { showVideoAd(); }

void photo_view_playarea::backAction() { goToScene("level_screen"); }
