// The photo view: the girl wearing what the dress-up handed over, on a background that cycles
// through the activities' backgrounds; the camera button photographs her into "Image_Save.png"
// and opens the share popup.
#pragma once

#include "scenes/common/scene_frame.h"
#include "scenes/common/dressed_character.h"

class photo_view_playarea : public SceneFrame, public DressedCharacter {
public:
    SCENE_CLASS(photo_view_playarea)
    bool init() override;

    bool onTouchBegan(pf::Touch* touch, pf::Event* event) override;

    // The scene's own video-ad button (with a touch gate).
    void VideoADS_clicked(pf::Ref* sender);
    // Takes the photo and shows the share popup; armed by the camera button for the next frame.
    void complete_popup(float dt);
    // The share popup's buttons.
    void Cancle_popup(pf::Ref* sender);
    void level(pf::Ref* sender);
    void facebook(pf::Ref* sender);
    void Twitter(pf::Ref* sender);
    void VideoAd(pf::Ref* sender);
    void complete_bg(pf::Ref* sender);

    // The worn picture the pass count `count` of row `c` of the table gives: item `count`.
    static std::string photoWornPicture(int c, int count);

    // The scene's settings panel (a child of the scene).
    class Setting_Playarea* settings_panel = nullptr;
    // The backdrop, the girl and the background's stars: what a photo shows.
    pf::Node* photo_layer = nullptr;
    pf::Sprite* background = nullptr;
    int bg_index = 0;
    pf::Sprite* camera_button = nullptr;
    pf::Sprite* bg_change_button = nullptr;
    pf::ParticleSystem* star_particle = nullptr;
    pf::Layer* popup_layer = nullptr;
    pf::MenuItemImage* video_ad_button = nullptr;
    // The popup's content of the newest photo (null once the popup is closed).
    pf::Sprite* photo_sprite = nullptr;
    pf::Sprite* phone_frame = nullptr;
    pf::MenuItemImage* dim_button = nullptr;
    // The newest photo could not be written: the popup says so and offers no sharing.
    bool photo_not_saved = false;

protected:
    void backAction() override;

private:
    void changeBackground();
    // The popup's dark overlay is placed and sized to cover the whole view.
    void coverView(pf::Node* overlay) const;
    // The popup's photo and phone frame go (once the popup has shrunk away).
    void dropPopupPhoto();
    void pressCamera();
    // Until the newest photo is written: a failed one turns the popup into its "could not save"
    // state.
    void check_photo(float dt);
    void showNotSaved();
    // False (and the popup in that state) when the newest photo could not be saved.
    bool photoToShare();
    // No popup is shown, moving or about to open.
    bool popupAtRest() const;
};
