// The app's activity as the game's native side sees it: the static methods AdmobHelper calls by
// name and descriptor. On this machine there are no ad networks, stores or game services behind
// them; each method records that it was called (with its argument) and says so on stdout.
// Adcolony_V4V_Video is left out on purpose: this build ships without that ad network, so its
// lookup fails on the native side.
package org.quorvel.app;

import java.util.ArrayList;
import java.util.List;

public final class AppActivity {
    private static final List<String> calls = new ArrayList<>();

    private AppActivity() {}

    private static synchronized void called(String what) {
        calls.add(what);
        System.out.println("AppActivity." + what);
        System.out.flush();
    }

    // The calls since the last take, one per line, oldest first; empties the record.
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static void hideAd() { called("hideAd"); }
    public static void showAd() { called("showAd"); }
    public static void showFullAd() { called("showFullAd"); }
    public static void Prealod_fullad() { called("Prealod_fullad"); }
    public static void shareApp() { called("shareApp"); }
    public static void rateUs() { called("rateUs"); }
    public static void moreGames() { called("moreGames"); }
    public static void game_desc() { called("game_desc"); }
    public static void playphone_showLederBoard() { called("playphone_showLederBoard"); }
    public static void playphone_submitscore() { called("playphone_submitscore"); }
    public static void extiDialog() { called("extiDialog"); }
    public static void showChartboost_FULLAD() { called("showChartboost_FULLAD"); }
    public static void showChartboost_MOREAPP() { called("showChartboost_MOREAPP"); }
    public static void showChartboost_VIDEOADD() { called("showChartboost_VIDEOADD"); }
    public static void APPNEXT_VIDEO_AD() { called("APPNEXT_VIDEO_AD"); }
    public static void AppLovin_FullAd() { called("AppLovin_FullAd"); }
    public static void viewBoard() { called("viewBoard"); }
    public static void displayVideoAds() { called("displayVideoAds"); }
    public static void showLeaderBoard() { called("showLeaderBoard"); }
    public static void shareTwitter() { called("shareTwitter"); }
    public static void shareFb() { called("shareFb"); }
    public static void isSignedIn() { called("isSignedIn"); }
    public static void gameServicesSignIn() { called("gameServicesSignIn"); }
    public static void gameServicesSignOut() { called("gameServicesSignOut"); }
    public static void Submit_Score(long score) { called("Submit_Score(" + score + ")"); }
    public static void unlockAchievement() { called("unlockAchievement"); }
    public static void incrementAchievement() { called("incrementAchievement"); }
    public static void showAchievements() { called("showAchievements"); }
    public static void showLeaderboard() { called("showLeaderboard"); }
}
