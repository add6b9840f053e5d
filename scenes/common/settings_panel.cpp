/*
 * Runs a fold-out panel of five buttons for two scenes, which differ only in a table of values and
 * in what tag 2 does. initPanel stacks the buttons on one point, each in its own menu, and sets
 * the volumes from the shared sound setting. Every press then goes through panel_clicked, which
 * locks the menus for a second and branches on the button's tag. Opening and closing are relative
 * moves, so they must alternate for the buttons to return to their starting point.
 */
#include "scenes/common/settings_panel.h"

#include "scenes/common/globals.h"
#include "scenes/common/scene_nodes.h"
#include "bridge/AdmobHelper.h"
#include "scenes/scene_registry.h"

// What sets the two panels apart.
struct SettingsPanelValues {
    const char* tag2Picture;  // rate or menu
    pf::Vec2 closedPosition;  // all five buttons, stacked
    int open_direction;       // 1 down, 2 up, 3 right, 4 left
    bool settingsTurns;       // the settings button turns 180 degrees when toggled
    bool tag2IsRate;          // tag 2 rates the app (else: back to the level selection)
    bool soundPulses;         // the sound button runs the long pulse when pressed
    bool shareTapsTwice;      // the share button plays the tap a second time
};

namespace {

// Opens upwards from y 200, so the outermost button ends at y 680.
constexpr SettingsPanelValues kMainMenuPanel{"Rate-Us.png", {700.f, 200.f}, 2, false, true, true, true};
// Opens to the right from x 60, which puts the buttons at x 60, 180, 300, 420 and 540.
constexpr SettingsPanelValues kPlayareaPanel{"Menu-Button.png", {60.f, 960.f}, 3, true, false, false, false};

// These tags double as the indices into button_menus and as the order of the buttons along the
// open panel, so changing one moves its button.
constexpr int kSettingsTag = 1, kTag2 = 2, kSoundTag = 3, kShareTag = 4, kMoreTag = 5;
constexpr float kStep = 120.f;

const char* const kTap = "tap_sound.mp3";

}  // namespace

// musicFirst only decides which volume is raised first; switching off ignores it and sets the
// effects volume before the music volume.
void setSoundVolumes(bool on, bool musicFirst) {
    auto& audio = pf::AudioPlayer::get();
    if (!on) {
        audio.setEffectsVolume(0.f);
        audio.setBackgroundMusicVolume(0.f);
        return;
    }
    if (musicFirst) audio.setBackgroundMusicVolume(kMusicVolume);
    audio.setEffectsVolume(kEffectsVolume);
    if (!musicFirst) audio.setBackgroundMusicVolume(kMusicVolume);
}

namespace {

// The volumes a new panel takes from the sound setting; with the sound on the music resumes.
void applySoundSetting() {
    // The setting outlives the panel, so a panel built in a later scene takes up the player's last
    // choice.
    setSoundVolumes(gameState().is_music_on, true);
    if (gameState().is_music_on) pf::AudioPlayer::get().resumeBackgroundMusic();
}

// Pulses of a pressed button about its base scale b.
void longPulse(pf::Node* n, float b) {
    // Ends on b itself, so repeated presses don't make the button drift in size. The whole pulse
    // takes 0.8 s, less than the 1 s for which a press locks the menus.
    n->runAction(pf::sequence(pf::scaleTo(0.3f, 0.5f * b), pf::scaleTo(0.3f, 1.2f * b), pf::scaleTo(0.2f, b)));
}
void shortPulse(pf::Node* n, float b) { n->runAction(pf::sequence(pf::scaleTo(0.2f, 0.5f * b), pf::scaleTo(0.2f, b))); }
void menuPulse(pf::Node* n, float b) { n->runAction(pf::sequence(pf::scaleTo(0.2f, 0.9f * b), pf::scaleTo(0.2f, b))); }

// Turns a distance along the opening line into an offset; a negative o gives the way back, and an
// unknown direction gives no movement.
pf::Vec2 directionVector(int direction, float o) {
    switch (direction) {
        case 1: return {0.f, -o};
        case 2: return {0.f, o};
        case 3: return {o, 0.f};
        case 4: return {-o, 0.f};
        default: return {};
    }
}

}  // namespace

bool SettingsPanel::initPanel(const SettingsPanelValues& values) {
    if (!pf::Layer::init()) return false;
    // Only the address is kept and later presses read through it, so the values must live as long
    // as the panel; both tables are constants with static storage.
    values_ = &values;
    item_count = 5;
    open_direction = values.open_direction;
    expose("panel_open", &panel_open);
    expose("item_count", &item_count);
    expose("open_direction", &open_direction);

    const float s = SceneFrame::uniformScale();
    auto action = [this](pf::Ref* sender) { panel_clicked(sender); };
    auto makeButton = [&](const char* picture, int tag, float scale, int menuIndex, const char* name) {
        return scene_nodes::addOneButtonMenu(this,
                                             {picture, values.closedPosition, 100, scale, scale, tag, name,
                                              scene_nodes::indexedName("button_menus", menuIndex)},
                                             action, &button_menus[menuIndex]);
    };

    // Only one of rate_button and menu_button is filled, chosen by the same flag that
    // panel_clicked tests before it uses either.
    pf::MenuItemImage* tag2 =
        makeButton(values.tag2Picture, kTag2, s, 2, values.tag2IsRate ? "rate_button" : "menu_button");
    (values.tag2IsRate ? rate_button : menu_button) = tag2;

    const char* soundPicture = gameState().is_music_on ? "Sound-On.png" : "Sound-Off.png";
    sound_button = makeButton(soundPicture, kSoundTag, s, 3, "sound_button");
    applySoundSetting();

    share_button = makeButton("main_Share-Button.png", kShareTag, s, 4, "share_button");
    more_button = makeButton("More.png", kMoreTag, s, 5, "more_button");
    settings_button = makeButton("Setting-Button.png", kSettingsTag, 1.2f * s, 1, "settings_button");
    return true;
}

void SettingsPanel::panel_desable(float) {
    // Slot 0 is not used. A slot is null when its button's picture could not be loaded, hence the
    // test.
    for (int i = 1; i <= 5; ++i)
        if (button_menus[i]) button_menus[i]->setEnabled(false);
}

void SettingsPanel::panel_enable(float) {
    for (int i = 1; i <= 5; ++i)
        if (button_menus[i]) button_menus[i]->setEnabled(true);
}

void SettingsPanel::panel_clicked(pf::Ref* sender) {
    auto* node = dynamic_cast<pf::Node*>(sender);
    if (!node || !values_) return;
    const int tag = node->getTag();
    // Locks all five menus before anything else happens, so a second press within the second can't
    // start another toggle or schedule the scene change twice.
    panel_desable(0.f);
    scheduleOnce(&SettingsPanel::panel_enable, 1.0f);
    auto& audio = pf::AudioPlayer::get();
    audio.playEffect(kTap);
    // The scale that the buttons of tags 2 to 5 were built with. The settings button is built 1.2
    // times larger and gets no pulse here.
    const float b = SceneFrame::uniformScale();

    switch (tag) {
        case kSettingsTag: toggle(); break;
        case kTag2:
            if (values_->tag2IsRate) {
                longPulse(rate_button, b);
                pf::log("RATE US");
                AdmobHelper::rateUs();
            } else {
                menuPulse(menu_button, b);
                menuPressed();
            }
            break;
        case kSoundTag:
            if (values_->soundPulses) longPulse(sound_button, b);
            pressSound();
            break;
        case kShareTag:
            if (values_->shareTapsTwice) audio.playEffect(kTap);
            shortPulse(share_button, b);
            AdmobHelper::shareApp();
            break;
        case kMoreTag:
            longPulse(more_button, b);
            pf::log("More_games");
            AdmobHelper::moreGames();
            break;
        default: break;
    }
}

// Slides button i by (i - 1) steps over 0.5 + 0.2 * (i - 1) seconds. On opening, the offsets are
// 0, 120, 240, 360 and 480 and the last button takes 1.3 s; closing uses the same distances
// negated.
void SettingsPanel::toggle() {
    float d = 0.5f;
    float o = 0.f;
    float step;
    if (panel_open) {
        panel_open = false;
        step = -kStep;
    } else {
        panel_open = true;
        step = kStep;
    }
    if (values_->settingsTurns) settings_button->runAction(pf::rotateBy(0.5f, panel_open ? 180.f : -180.f));
    for (int i = 1; i <= item_count; ++i) {
        // The first menu holds the settings button and moves by 0, so it stays put as the anchor.
        if (button_menus[i])
            button_menus[i]->runAction(pf::easeBackOut(pf::moveBy(d, directionVector(open_direction, o))));
        // Advances even when a menu is null, so the remaining buttons keep their own places.
        o += step;
        d += 0.2f;
    }
}

void SettingsPanel::pressSound() {
    auto& audio = pf::AudioPlayer::get();
    if (!gameState().is_music_on) {
        gameState().is_music_on = true;
        sound_button->setNormalImage("Sound-On.png");
        sound_button->setSelectedImage("Sound-On.png");
        setSoundVolumes(true, false);
        // The tap played by panel_clicked came while the effects volume was still 0, so it is
        // played again now that it can be heard.
        audio.playEffect(kTap);
    } else {
        gameState().is_music_on = false;
        sound_button->setNormalImage("Sound-Off.png");
        sound_button->setSelectedImage("Sound-Off.png");
        // Only the volumes drop to 0; the music is not paused, so switching on again needs no
        // resume here.
        setSoundVolumes(false, false);
    }
}

bool Baby_setting_panel::init() { return initPanel(kMainMenuPanel); }

bool Setting_Playarea::init() { return initPanel(kPlayareaPanel); }

// The 0.5 s wait lets the 0.4 s menu pulse finish before the scene is replaced.
void Setting_Playarea::menuPressed() { scheduleOnce(&Setting_Playarea::goto_levelScreen, 0.5f); }

void Setting_Playarea::goto_levelScreen(float) { goToScene("level_screen"); }
