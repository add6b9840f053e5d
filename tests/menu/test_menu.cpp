// The main menu, the settings panels, the description screen and the level selection, driven
// through touches and keys as a player would.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "scenes/common/globals.h"
#include "scenes/menu/Description_screen.h"
#include "scenes/menu/HelloWorld.h"
#include "scenes/menu/level_screen.h"
#include "scenes/common/settings_panel.h"
#include "tests/support/game_fixture.h"

namespace {

// Tests start a scene, move time on by hand and send touches or keys, then judge by the running
// scene's class name, the captured trace and log lines, and the scene's own fields. Two kinds of
// box matter: getBoundingBox() is in the parent's space, while worldBox() and drawnCentre() tell
// where a node is drawn, and several tests exist to compare the two. Captured lines pile up until
// clearCaptured(), so a test that counts or orders them clears first. A scene change takes the old
// layer away, so pointers into a scene are fetched again after each start.
class MainMenu : public GameFixture {};
class Panel : public GameFixture {};
class Description : public GameFixture {};
class LevelSelection : public GameFixture {};

// Trace lines are compared whole, so the file name and the loop flag both have to match.
const char* const kTap = "effect play tap_sound.mp3 loop=0";

TEST_F(MainMenu, PlayButtonIsTestedThirtyHigher) {
    auto* menu = start<HelloWorld>();
    ASSERT_NE(menu, nullptr);
    runFrames(1);
    pf::Rect box = menu->play_button->getBoundingBox();
    ASSERT_GT(box.size.height, 0.f) << "Play-Button.png missing";
    // A design point 29 below the box is tested 30 higher: inside.
    tap(box.getMidX(), box.getMinY() - 29.f);
    EXPECT_STREQ(runningClass(), "level_screen");
    EXPECT_TRUE(traced("effect play play_btn.mp3 loop=0"));
}

TEST_F(MainMenu, TouchBelowTheOffsetMissesThePlayButton) {
    auto* menu = start<HelloWorld>();
    runFrames(1);
    pf::Rect box = menu->play_button->getBoundingBox();
    // 31 below is tested at 30 higher, 1 under the lower edge. With the hit at 29 below, this pins
    // the offset to between 29 and 31.
    tap(box.getMidX(), box.getMinY() - 31.f);
    EXPECT_STREQ(runningClass(), "HelloWorld");
}

// Every part of the drawn button starts the game, up to its drawn top edge and not past it; the
// box tested 30 higher still answers below it, up to 30 below.
TEST_F(MainMenu, ThePlayButtonAnswersAllOverWhereItIsDrawn) {
    struct Case {
        const char* where;
        bool fromDrawn;  // y from the drawn box's top, else from the tested box's bottom
        // Added to the chosen edge, so negative is down: -1 from the drawn top is inside the
        // picture, +1 is above it.
        float dy;
        bool starts;
    };
    const Case cases[] = {
        {"just inside the drawn top", true, -1.f, true},  {"10 below the drawn top", true, -10.f, true},
        {"just above the drawn top", true, 1.f, false},   {"29 below the tested box", false, -29.f, true},
        {"31 below the tested box", false, -31.f, false},
    };
    for (const Case& c : cases) {
        // A case that hits leaves the menu, so each case starts a new one.
        auto* menu = start<HelloWorld>();
        ASSERT_NE(menu, nullptr);
        runFrames(1);
        menu->play_button->stopAllActions();  // the pulse would move the edges between cases
        // Stopping the pulse leaves the scale wherever it had got to; it is set back before the
        // two boxes are read.
        menu->play_button->setScale(1.f);
        const pf::Rect drawn = worldBox(menu->play_button);
        const pf::Rect tested = menu->play_button->getBoundingBox();
        const float y = (c.fromDrawn ? drawn.getMaxY() : tested.getMinY()) + c.dy;
        tap(drawn.getMidX(), y);
        EXPECT_STREQ(runningClass(), c.starts ? "level_screen" : "HelloWorld") << c.where << " (y " << y << ")";
        runFrames(1);
    }
}

TEST_F(MainMenu, PointInBothPlayAndVideoBoxesDoesBoth) {
    auto* menu = start<HelloWorld>();
    // The video button is laid over the play button so that one point lies in both boxes.
    menu->video_ad_button->setPosition(menu->play_button->getPosition());
    runFrames(1);
    pf::Vec2 c = menu->play_button->getPosition();
    // Tested 30 higher, this is the centre the two buttons share. The finger stays down during the
    // checks, so both reactions belong to the press and not to the lift.
    down(c.x, c.y - 30.f);
    EXPECT_STREQ(runningClass(), "level_screen");
    EXPECT_TRUE(logged("showVideo"));
    EXPECT_TRUE(traced("effect play click.mp3 loop=0"));
    EXPECT_TRUE(traced("effect play play_btn.mp3 loop=0"));
    // The gate of a scene already replaced would never open again: the level selection stays live.
    up(c.x, c.y - 30.f);
    EXPECT_TRUE(pf::Director::get().isInputEnabled());
}

TEST_F(MainMenu, VideoGateDropsSecondTouchAndBackKeyWithinPointEight) {
    auto* menu = start<HelloWorld>();
    runSeconds(1.1);  // back key live
    pf::Vec2 v = menu->video_ad_button->getPosition();
    tap(v.x, v.y - 30.f);
    EXPECT_EQ(countLogged("showVideo"), 1);
    EXPECT_FALSE(pf::Director::get().isInputEnabled());
    runSeconds(0.5);
    // At 0.5 s the gate is still closed: this tap and the back key leave the count at 1 and no log
    // line. The further 0.3 s makes 0.8 and the next tap counts again.
    tap(v.x, v.y - 30.f);
    backKey();
    EXPECT_EQ(countLogged("showVideo"), 1);
    EXPECT_FALSE(logged("You pressed back button"));
    runSeconds(0.3);
    EXPECT_TRUE(pf::Director::get().isInputEnabled());
    tap(v.x, v.y - 30.f);
    EXPECT_EQ(countLogged("showVideo"), 2);
}

TEST_F(MainMenu, BackKeyWorksOnlyAfterOneSecond) {
    start<HelloWorld>();
    runSeconds(0.5);
    backKey();
    EXPECT_FALSE(logged("You pressed back button"));
    EXPECT_FALSE(traced("bridge extiDialog ()V missing"));
    // 0.5 + 1.0 puts the second key press at 1.5 s, past the one-second wait that swallowed the
    // first.
    runSeconds(1.0);
    backKey();
    EXPECT_TRUE(logged("You pressed back button"));
    EXPECT_TRUE(traced("bridge extiDialog ()V missing"));
    EXPECT_STREQ(runningClass(), "HelloWorld");
}

TEST_F(MainMenu, DescriptionButtonIsOutOfReachButItsActionOpensTheDescription) {
    auto* menu = start<HelloWorld>();
    runFrames(1);
    // With its lower edge above a million the button lies beyond any touch on the screen, so its
    // action is called directly.
    EXPECT_GT(GameFixture::worldBox(menu->description_button).getMinY(), 1e6f);
    menu->Desc_clicked(nullptr);
    EXPECT_STREQ(runningClass(), "Description_screen");
}

// The panel's buttons by menu index 1 (settings) .. 5 (more), open and closed.
struct FanOut {
    const char* scene;
    // Entry i - 1 belongs to menu i. The settings button does not move, so open[0] is also where
    // the closed buttons gather.
    pf::Vec2 open[5];
};

// Looks through the direct children only and returns the first panel, or null when the layer has
// none.
SettingsPanel* panelOf(pf::Node* layer) {
    for (pf::Node* c : layer->getChildren())
        if (auto* p = dynamic_cast<SettingsPanel*>(c)) return p;
    return nullptr;
}

// Taking the array by reference fixes its length at five, so a shorter table does not compile.
// Index 0 of button_menus is not looked at.
void expectAt(const SettingsPanel* panel, const pf::Vec2 (&where)[5]) {
    for (int i = 1; i <= 5; ++i) {
        pf::Vec2 p = panel->button_menus[i]->getPosition();
        EXPECT_NEAR(p.x, where[i - 1].x, 0.01f) << "menu " << i;
        EXPECT_NEAR(p.y, where[i - 1].y, 0.01f) << "menu " << i;
    }
}

TEST_F(Panel, FansOutAndBackOnBothPanels) {
    const FanOut cases[] = {
        {"HelloWorld", {{700, 200}, {700, 320}, {700, 440}, {700, 560}, {700, 680}}},
        {"level_screen", {{60, 960}, {180, 960}, {300, 960}, {420, 960}, {540, 960}}},
    };
    for (const FanOut& c : cases) {
        SCOPED_TRACE(c.scene);
        // The two starts return unrelated pointer types; the casts give the conditional one common
        // type.
        pf::Node* layer = std::string(c.scene) == "HelloWorld" ? static_cast<pf::Node*>(start<HelloWorld>())
                                                               : static_cast<pf::Node*>(start<level_screen>());
        SettingsPanel* panel = panelOf(layer);
        ASSERT_NE(panel, nullptr);
        const pf::Vec2 closed[5] = {c.open[0], c.open[0], c.open[0], c.open[0], c.open[0]};
        panel->panel_clicked(panel->settings_button);
        EXPECT_TRUE(panel->panel_open);
        // Long enough for the last button to arrive: about 1.03 s after a press, share and more
        // are still on their way.
        runSeconds(1.4);
        expectAt(panel, c.open);
        panel->panel_clicked(panel->settings_button);
        EXPECT_FALSE(panel->panel_open);
        runSeconds(1.4);
        expectAt(panel, closed);
    }
}

TEST_F(Panel, SecondToggleWhileButtonsStillMoveEndsAtTheNewState) {
    auto* menu = start<HelloWorld>();
    SettingsPanel* panel = panelOf(menu);
    pf::Vec2 settings = drawnCentre(panel->settings_button);
    tap(settings.x, settings.y);
    runSeconds(0.5);
    // Disabled for 1.0 s after a press.
    tap(settings.x, settings.y);
    // Still open, so the tap at half a second was dropped and did not toggle the panel.
    EXPECT_TRUE(panel->panel_open);
    runSeconds(0.5);  // 1.03 s after the first press; share and more still moving
    tap(settings.x, settings.y);
    EXPECT_FALSE(panel->panel_open);
    // Closing has to overrule the opening moves still running; otherwise the late buttons would
    // finish at their open places and miss the closed ones below.
    runSeconds(2.0);
    const pf::Vec2 closed[5] = {{700, 200}, {700, 200}, {700, 200}, {700, 200}, {700, 200}};
    expectAt(panel, closed);
}

TEST_F(Panel, MainMenuShareTapsTwice) {
    auto* menu = start<HelloWorld>();
    SettingsPanel* panel = panelOf(menu);
    panel->panel_clicked(panel->share_button);
    EXPECT_EQ(countTraced(kTap), 2);
    EXPECT_TRUE(traced("bridge shareApp ()V missing"));
    // Drops the two taps of the first panel, so the count below is that of the level selection
    // alone.
    clearCaptured();
    auto* levels = start<level_screen>();
    SettingsPanel* other = panelOf(levels);
    other->panel_clicked(other->share_button);
    EXPECT_EQ(countTraced(kTap), 1);
}

TEST_F(Panel, SoundOffThenOn) {
    auto* menu = start<HelloWorld>();
    SettingsPanel* panel = panelOf(menu);
    // Starting the scene leaves trace lines of its own; clearing them makes the first match found
    // below belong to the press.
    clearCaptured();
    panel->panel_clicked(panel->sound_button);
    EXPECT_FALSE(gameState().is_music_on);
    EXPECT_EQ(panel->sound_button->pictureName(), "Sound-Off.png");
    std::vector<std::string> off(traceLines.begin(), traceLines.end());
    // Gives the index of the first match, or the length of the list when the line is absent, which
    // comes after any real index.
    auto at = [&](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) - v.begin();
    };
    // The tap plays before the volumes drop.
    EXPECT_LT(at(off, kTap), at(off, "effect volume 0.00"));
    EXPECT_LT(at(off, kTap), at(off, "music volume 0.00"));
    EXPECT_FLOAT_EQ(pf::AudioPlayer::get().getEffectsVolume(), 0.f);

    // Lets the one-second lock on a pressed button run out before the sound is switched back on.
    runSeconds(1.1);
    clearCaptured();
    panel->panel_clicked(panel->sound_button);
    EXPECT_TRUE(gameState().is_music_on);
    EXPECT_EQ(panel->sound_button->pictureName(), "Sound-On.png");
    EXPECT_EQ(countTraced(kTap), 2);
    // Once at the old, silent volume, once more after the volumes are back.
    auto lastTap = traceLines.size() - 1 -
                   (std::find(traceLines.rbegin(), traceLines.rend(), std::string(kTap)) - traceLines.rbegin());
    EXPECT_LT(at(traceLines, kTap), at(traceLines, "effect volume 1.00"));
    // lastTap is counted from the back: with six lines and the last tap in the fifth, the reverse
    // distance is 1 and 6 - 1 - 1 = 4. The cast keeps both sides of the comparison signed.
    EXPECT_GT(static_cast<long>(lastTap), at(traceLines, "effect volume 1.00"));
    EXPECT_FLOAT_EQ(pf::AudioPlayer::get().getEffectsVolume(), 1.0f);
    // Music comes back at 0.1 while effects come back at full volume.
    EXPECT_FLOAT_EQ(pf::AudioPlayer::get().getBackgroundMusicVolume(), 0.1f);
}

TEST_F(Panel, NewPanelTakesTheSoundSetting) {
    // Set before the start, because the panel takes its picture and volumes from this flag as the
    // scene is built.
    gameState().is_music_on = false;
    auto* menu = start<HelloWorld>();
    EXPECT_EQ(panelOf(menu)->sound_button->pictureName(), "Sound-Off.png");
    EXPECT_FLOAT_EQ(pf::AudioPlayer::get().getBackgroundMusicVolume(), 0.f);
    // The flag is changed directly, with no button pressed, so the resume traced below comes from
    // starting the new scene.
    gameState().is_music_on = true;
    clearCaptured();
    start<level_screen>();
    EXPECT_TRUE(traced("music resume"));
    EXPECT_FLOAT_EQ(pf::AudioPlayer::get().getBackgroundMusicVolume(), 0.1f);
}

TEST_F(Panel, MenuButtonReloadsTheLevelSelectionAfterHalfASecond) {
    auto* levels = start<level_screen>();
    SettingsPanel* panel = panelOf(levels);
    panel->panel_clicked(panel->menu_button);
    runSeconds(0.45);
    EXPECT_EQ(layerOf<level_screen>(), levels);
    runSeconds(0.1);
    // The class name is the same before and after the reload, so the change has to show in the
    // layer pointer.
    EXPECT_NE(layerOf<level_screen>(), levels);
    EXPECT_STREQ(runningClass(), "level_screen");
}

TEST_F(Description, LinesAreDrawnTowardsTheCentre) {
    auto* d = start<Description_screen>();
    ASSERT_NE(d, nullptr);
    // The first and ninth lines lie 448 apart, 56 per line on average.
    EXPECT_NEAR(drawnCentre(d->description_lines[0]).y, 702.4f, 0.05f);
    EXPECT_NEAR(drawnCentre(d->description_lines[8]).y, 254.4f, 0.05f);
    EXPECT_FLOAT_EQ(d->description_lines[6]->getPointSize(), 44.f);
    EXPECT_FLOAT_EQ(d->description_lines[5]->getPointSize(), 45.f);
    EXPECT_EQ(d->description_lines[0]->getString(), "Princess Is Waiting For you");
}

TEST_F(Description, HomeButtonAndBackKeyLeadToTheMainMenu) {
    auto* d = start<Description_screen>();
    runFrames(1);
    pf::Vec2 home = drawnCentre(d->home_button);
    tap(home.x, home.y);
    EXPECT_STREQ(runningClass(), "HelloWorld");
    EXPECT_TRUE(traced("effect play play_btn.mp3 loop=0"));
    // No time is run before the key, unlike on the main menu, where it is dropped during the first
    // second.
    start<Description_screen>();
    backKey();
    EXPECT_STREQ(runningClass(), "HelloWorld");
}

// Each card: its activity one second after the touch, its burst 0.1 s after it.
struct CardCase {
    // Counted from 1, as chosen_level is, so the matching sprite is cards[level - 1].
    int level;
    const char* activity;
    const char* particle;
};

TEST_F(LevelSelection, EachCardOpensItsActivityOneSecondLater) {
    const CardCase cases[] = {
        {1, "spa_screen_playarea", "particle ExplodingRing.plist"},
        {2, "Makeup_screen_playarea", "particle dress.plist"},
        {3, "Dressup_playarea", "particle Complete_Star_Blue_Particle.plist"},
        {4, "photo_view_playarea", "particle Complete_Star_Blue_Particle.plist"},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.activity);
        auto* levels = start<level_screen>();
        runFrames(1);
        pf::Sprite* cards[] = {levels->spa_card, levels->makeup_card, levels->dress_card, levels->photo_card};
        // A start value other than 10, set anew for each card, shows that the photo card changes
        // the count to 10 and the other three leave it alone.
        gameState().pass_dress_count = 3;
        // The last two cards share a particle file and all share the tap sound, so lines left from
        // the card before would satisfy the checks.
        clearCaptured();
        pf::Vec2 at = drawnCentre(cards[c.level - 1]);
        down(at.x, at.y);  // frame 1
        EXPECT_EQ(levels->chosen_level, c.level);
        EXPECT_EQ(gameState().pass_dress_count, c.level == 4 ? 10 : 3);
        EXPECT_TRUE(traced("effect play level_viewtap.mp3 loop=0"));
        EXPECT_FALSE(traced(c.particle));
        runFrames(6);  // 0.1 s after the touch
        EXPECT_TRUE(traced(c.particle));
        up(at.x, at.y);  // frame 8
        runFrames(52);   // frame 60
        EXPECT_STREQ(runningClass(), "level_screen");
        // Touch, 6 frames, lift and 52 frames make 1 + 6 + 1 + 52 = 60, one second with the scene
        // still there; the 61st frame changes it.
        runFrames(1);
        EXPECT_STREQ(runningClass(), c.activity);
    }
}

TEST_F(LevelSelection, SecondCardSchedulesItsOwnChangeAndTheFirstDueWins) {
    auto* levels = start<level_screen>();
    runFrames(1);
    pf::Vec2 makeup = drawnCentre(levels->makeup_card);
    pf::Vec2 spa = drawnCentre(levels->spa_card);
    tap(makeup.x, makeup.y);
    runSeconds(0.3);
    tap(spa.x, spa.y);
    // The second tap neither cancels nor restarts the first change: makeup is due at about 1.0 s,
    // spa 0.3 s later.
    EXPECT_TRUE(levels->isScheduled(&level_screen::makeup_replace));
    EXPECT_TRUE(levels->isScheduled(&level_screen::spa_replace));
    runSeconds(0.7);
    EXPECT_STREQ(runningClass(), "Makeup_screen_playarea");
    // Runs past the time the spa change was due. It was scheduled on the layer that has been
    // replaced, so it must not take effect.
    runSeconds(1.0);
    EXPECT_STREQ(runningClass(), "Makeup_screen_playarea");
}

// The video badge and the makeup card meet at a corner (the badge is brought down onto the card
// here, as other pictures may place it): a tap that meets both hit tests where the card is drawn
// over the badge does only what the card does; the rest of the badge is the badge's own.
TEST_F(LevelSelection, TheVideoBadgeAndTheMakeupCardShareNoTap) {
    // Each tap gets a new scene, so chosen_level starts at 0 and the log holds nothing of the tap
    // before.
    auto prepared = [this] {
        auto* levels = start<level_screen>();
        levels->video_ad_button->setPositionY(900.f);
        runFrames(1);
        clearCaptured();
        return levels;
    };
    auto* levels = prepared();
    // Where the scene tests them: the badge in the layer's space, the card where it is drawn.
    const pf::Rect badge = levels->video_ad_button->getBoundingBox();
    const pf::Rect card = worldBox(levels->makeup_card);
    ASSERT_TRUE(badge.intersectsRect(card));
    // The middle of the overlap: on each axis from the larger minimum to the smaller maximum.
    // Spans of 100 to 200 and 160 to 300 would overlap from 160 to 200, giving 180.
    const pf::Vec2 corner((std::max(badge.getMinX(), card.getMinX()) + std::min(badge.getMaxX(), card.getMaxX())) / 2,
                          (std::max(badge.getMinY(), card.getMinY()) + std::min(badge.getMaxY(), card.getMaxY())) / 2);
    ASSERT_TRUE(worldBox(levels->video_ad_button).containsPoint(corner)) << "the badge is drawn there too";
    tap(corner.x, corner.y);
    EXPECT_EQ(levels->chosen_level, 2);
    EXPECT_FALSE(logged("showVideo"));
    EXPECT_TRUE(pf::Director::get().isInputEnabled()) << "the badge's gate closed";

    levels = prepared();
    const pf::Vec2 own = drawnCentre(levels->video_ad_button);
    // The card's box was measured in the first scene; it is a copied value and holds here because
    // both scenes are laid out alike.
    ASSERT_FALSE(card.containsPoint(own));
    tap(own.x, own.y);
    EXPECT_TRUE(logged("showVideo"));
    EXPECT_EQ(levels->chosen_level, 0);
}

TEST_F(LevelSelection, PreviousOnTheFirstPageSlidesTheCardsOffToTheRight) {
    auto* levels = start<level_screen>();
    runFrames(1);
    // The previous button waits just off the left edge; its action is what a press would run.
    levels->previous_clicked(levels->previous_button);
    EXPECT_EQ(levels->page, -1);
    runSeconds(0.6);
    // The container moves by 768, one screen width, which takes the leftmost card past the right
    // edge.
    EXPECT_NEAR(levels->card_container->getPositionX(), 768.f, 0.01f);
    EXPECT_EQ(levels->next_menu->getPosition(), pf::Vec2(700.f, 220.f));
    EXPECT_GT(worldBox(levels->spa_card).getMinX(), 768.f);
    // From there next brings them back.
    pf::Vec2 next = drawnCentre(levels->next_button);
    tap(next.x, next.y);
    runSeconds(0.6);
    EXPECT_EQ(levels->page, 0);
    EXPECT_NEAR(levels->card_container->getPositionX(), 0.f, 0.01f);
}

// A tap meets a card where the card is drawn, wherever its sliding container has taken it:
// before the cards slide off to the right, half-way and after, each card's first place and its
// place now are tapped, and the card drawn there (or none) is the one chosen.
TEST_F(LevelSelection, ACardIsTappedWhereItIsDrawnBeforeDuringAndAfterItsSlide) {
    // Pointers to members, not sprites: each round starts a new scene, so the table must name the
    // fields and look them up in the current layer.
    pf::Sprite* level_screen::*cards[] = {&level_screen::spa_card, &level_screen::makeup_card,
                                          &level_screen::dress_card, &level_screen::photo_card};
    int chosen = 0, missed = 0;
    // At rest, in mid-slide, and after a slide that has ended by 0.6 s.
    for (double slid : {0.0, 0.25, 0.6}) {
        for (int i = 0; i < 4; ++i) {
            for (bool now : {false, true}) {
                SCOPED_TRACE(testing::Message() << "card " << i + 1 << " slid " << slid << (now ? " now" : " first"));
                auto* levels = start<level_screen>();
                runFrames(1);
                // Read before the slide begins; afterwards the same expression gives the card's
                // place now.
                const pf::Vec2 first = drawnCentre(levels->*cards[i]);
                if (slid > 0) {
                    levels->previous_clicked(levels->previous_button);
                    runSeconds(slid);
                }
                const pf::Vec2 at = now ? drawnCentre(levels->*cards[i]) : first;
                // Points off the screen cannot be touched, and where the badge is drawn a tap may
                // be the badge's, so both are passed over.
                if (at.x < 0 || at.x > 768 || worldBox(levels->video_ad_button).containsPoint(at)) continue;
                int drawnThere = 0;
                // Stops at the first card that holds the point. If none does the result stays 0,
                // the value chosen_level has when no card was chosen.
                for (int k = 0; k < 4 && !drawnThere; ++k)
                    if (worldBox(levels->*cards[k]).containsPoint(at)) drawnThere = k + 1;
                down(at.x, at.y);
                EXPECT_EQ(levels->chosen_level, drawnThere);
                ++(drawnThere ? chosen : missed);
                up(at.x, at.y);
            }
        }
    }
    // Both kinds of tap were made: on a card, and where a card was before it slid away.
    EXPECT_GT(chosen, 0);
    EXPECT_GT(missed, 0);
}

TEST_F(LevelSelection, VideoAdGateDropsTheBackKey) {
    auto* levels = start<level_screen>();
    runFrames(1);
    pf::Vec2 v = drawnCentre(levels->video_ad_button);
    tap(v.x, v.y);
    EXPECT_TRUE(logged("showVideo"));
    backKey();
    EXPECT_STREQ(runningClass(), "level_screen");
    // The badge's gate lasts 0.8 s, as on the main menu. The same key is then sent again, so the
    // two results differ only through the gate.
    runSeconds(0.8);
    backKey();
    EXPECT_STREQ(runningClass(), "HelloWorld");
}

TEST_F(LevelSelection, HomeButtonLeadsToTheMainMenu) {
    auto* levels = start<level_screen>();
    runFrames(1);
    pf::Vec2 home = drawnCentre(levels->home_button);
    tap(home.x, home.y);
    EXPECT_STREQ(runningClass(), "HelloWorld");
    EXPECT_TRUE(traced("effect play click.mp3 loop=0"));
}

// A player taps the drawn centre of every button and card of the menus and gets its reaction.
struct PanelPress {
    // A pointer to a member lets a test list its presses without naming a panel; openAndPress()
    // applies it to the one it is given.
    pf::MenuItemImage* SettingsPanel::*button;
    const char* reaction;
};

class PanelReach : public GameFixture {
protected:
    // Opens the panel by touch, waits for the buttons to settle and presses each in turn. An
    // assertion that fails here ends this helper, not the test that called it.
    void openAndPress(SettingsPanel* panel, std::initializer_list<PanelPress> presses) {
        pf::Vec2 settings = drawnCentre(panel->settings_button);
        tap(settings.x, settings.y);
        ASSERT_TRUE(panel->panel_open);
        runSeconds(1.5);
        for (const PanelPress& press : presses) {
            SCOPED_TRACE(press.reaction);
            // The sound button can be listed twice, so the reaction has to come from this press
            // and not from one before.
            clearCaptured();
            pf::Vec2 c = drawnCentre(panel->*press.button);
            tap(c.x, c.y);
            EXPECT_TRUE(traced(press.reaction));
            // Outlasts the one-second lock after a press; without it a second press of the same
            // button would be dropped.
            runSeconds(1.1);
        }
    }
};

TEST_F(PanelReach, MainMenuDrawnCentresReachEveryButton) {
    auto* menu = start<HelloWorld>();
    runFrames(1);
    pf::Vec2 video = drawnCentre(menu->video_ad_button);
    tap(video.x, video.y);
    EXPECT_TRUE(logged("showVideo"));
    // The video tap closed the gate for 0.8 s; the tap that opens the panel would be lost behind
    // it.
    runSeconds(0.9);
    openAndPress(panelOf(menu), {{&SettingsPanel::rate_button, "bridge rateUs ()V missing"},
                                 {&SettingsPanel::sound_button, "effect volume 0.00"},
                                 {&SettingsPanel::share_button, "bridge shareApp ()V missing"},
                                 {&SettingsPanel::more_button, "bridge moreGames ()V missing"}});
    // The play button last: it leaves the scene.
    pf::Vec2 play = drawnCentre(menu->play_button);
    tap(play.x, play.y);
    EXPECT_STREQ(runningClass(), "level_screen");
}

TEST_F(PanelReach, LevelSelectionDrawnCentresReachEveryCardAndButton) {
    pf::Sprite* level_screen::*cards[] = {&level_screen::spa_card, &level_screen::makeup_card,
                                          &level_screen::dress_card, &level_screen::photo_card};
    // A new scene for each card, so a choice or a scheduled change from the card before cannot
    // carry over.
    for (int i = 0; i < 4; ++i) {
        auto* levels = start<level_screen>();
        runFrames(1);
        pf::Vec2 c = drawnCentre(levels->*cards[i]);
        tap(c.x, c.y);
        EXPECT_EQ(levels->chosen_level, i + 1);
    }
    auto* levels = start<level_screen>();
    runFrames(1);
    SettingsPanel* panel = panelOf(levels);
    // Sound is pressed twice, off and then on, so the volume goes to 0.00 and back to 1.00 and
    // stays on for the presses that follow.
    openAndPress(panel, {{&SettingsPanel::sound_button, "effect volume 0.00"},
                         {&SettingsPanel::sound_button, "effect volume 1.00"},
                         {&SettingsPanel::share_button, "bridge shareApp ()V missing"},
                         {&SettingsPanel::more_button, "bridge moreGames ()V missing"}});
    // Pressed last, because it replaces the level selection this panel belongs to; 0.6 s is past
    // the half second the reload takes.
    pf::Vec2 menuButton = drawnCentre(panel->menu_button);
    tap(menuButton.x, menuButton.y);
    runSeconds(0.6);
    EXPECT_NE(layerOf<level_screen>(), levels);
    EXPECT_STREQ(runningClass(), "level_screen");
}

}  // namespace
