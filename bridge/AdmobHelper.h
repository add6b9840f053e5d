// The one way into the app's Java part: each function calls one static method of the app's
// main activity class by name and descriptor, and may write one debug line. Nothing comes back.
#pragma once

// Slash-separated class path of the app's main activity, as JNI expects it.
extern const char* AppActivityClassName;

class AdmobHelper {
public:
    static bool isAdShowing;

    static void hideAd();
    static void showAd();
    static void showAdFullScreen();
    static void Prealod_fullad();
    static void shareApp();
    static void rateUs();
    static void moreGames();
    static void game_desc();
    static void playphone_showLederBoard();
    static void playphone_submitscore();
    static void exitDialog();
    static void SHOW_CHARTBOOST_FULLSCREEN();
    static void SHOW_SHARTBOOST_MOREAPP();
    static void SHOW_SHARTBOOST_VIDEO_ADD();
    static void SHOW_SHARTBOOST_REWARDED_VIDEO();
    static void SHOW_ADCOLONY_REWARDED_VIDEO();
    static void APPNEXT_VIDEO_AD();
    static void AppLovin_FullAd();
    static void LeaderBoard();
    static void showVideo();
    static void viewBoard();
    static void shareTwitter();
    static void ShareFb();
    static bool isSignedIn();
    static void signIn();
    static void signOut();
    static void submitScore(long score);
    static void unlockAchievement(const char* id);
    static void incrementAchievement(const char* id, int steps);
    static void showAchievements();
    static void showLeaderboards();
    static void showLeaderboard(const char* id);
};
