// Every AdmobHelper function is one row of the table below; runRow does the same steps for all:
// look the method up, call it and release the class, then write the row's debug line.
#include "bridge/AdmobHelper.h"

#include <cstddef>
#include <cstdint>

#include "pf/java_bridge.h"
#include "pf/log.h"

// Forwards the static AdmobHelper calls to static void methods of one Java activity class. A
// public function only names its Fn; runRow uses that value as an index into kRows and takes the
// Java name, descriptor, argument kind and log text from the row. Nothing is returned from Java.
// The one piece of state kept here is isAdShowing, which the hideAd and showAd rows change. Adding
// a function means adding an enumerator, a row at the same position and a forwarding function.
const char* AppActivityClassName = "org/quorvel/app/AppActivity";

// Starts true before any call is made. It records the last hide or show request whose Java method
// was found, not a report from the Java side.
bool AdmobHelper::isAdShowing = true;

namespace {

// The values are indices into kRows, so the order matters. New enumerators go before count, which
// must stay last because it stands for the number of rows.
enum class Fn {
    hideAd,
    showAd,
    showAdFullScreen,
    Prealod_fullad,
    shareApp,
    rateUs,
    moreGames,
    game_desc,
    playphone_showLederBoard,
    playphone_submitscore,
    exitDialog,
    SHOW_CHARTBOOST_FULLSCREEN,
    SHOW_SHARTBOOST_MOREAPP,
    SHOW_SHARTBOOST_VIDEO_ADD,
    SHOW_SHARTBOOST_REWARDED_VIDEO,
    SHOW_ADCOLONY_REWARDED_VIDEO,
    APPNEXT_VIDEO_AD,
    AppLovin_FullAd,
    LeaderBoard,
    showVideo,
    viewBoard,
    shareTwitter,
    ShareFb,
    isSignedIn,
    signIn,
    signOut,
    submitScore,
    unlockAchievement,
    incrementAchievement,
    showAchievements,
    showLeaderboards,
    showLeaderboard,
    count
};

// What the Java method is handed: nothing, or one 64-bit signed integer ("(J)V").
enum class Arg { none, int64 };
// What a found-and-called method does to AdmobHelper::isAdShowing.
enum class Ad { keep, hidden, shown };

// descriptor and arg must agree: "()V" goes with Arg::none and "(J)V" with Arg::int64. The
// compile-time check covers only the order and number of rows, not this pairing.
struct Row {
    // Read only by rowsInOrder; runRow finds the row by position.
    Fn fn;
    // Must match the Java spelling exactly, including case, and may differ from the C++ name:
    // Fn::LeaderBoard calls "viewBoard", while Fn::viewBoard calls "showLeaderBoard".
    const char* javaMethod;
    const char* descriptor;
    Arg arg;
    const char* debugLine;  // null: none
    Ad ad;
};

// constexpr so that rowsInOrder can read the table during compilation.
constexpr Row kRows[] = {
    {Fn::hideAd, "hideAd", "()V", Arg::none, nullptr, Ad::hidden},
    {Fn::showAd, "showAd", "()V", Arg::none, nullptr, Ad::shown},
    {Fn::showAdFullScreen, "showFullAd", "()V", Arg::none, "Android full screen called", Ad::keep},
    {Fn::Prealod_fullad, "Prealod_fullad", "()V", Arg::none, nullptr, Ad::keep},
    {Fn::shareApp, "shareApp", "()V", Arg::none, nullptr, Ad::keep},
    {Fn::rateUs, "rateUs", "()V", Arg::none, nullptr, Ad::keep},
    {Fn::moreGames, "moreGames", "()V", Arg::none, nullptr, Ad::keep},
    {Fn::game_desc, "game_desc", "()V", Arg::none, nullptr, Ad::keep},
    {Fn::playphone_showLederBoard, "playphone_showLederBoard", "()V", Arg::none, nullptr, Ad::keep},
    {Fn::playphone_submitscore, "playphone_submitscore", "()V", Arg::none, nullptr, Ad::keep},
    {Fn::exitDialog, "extiDialog", "()V", Arg::none, nullptr, Ad::keep},
    {Fn::SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD", "()V", Arg::none, "CHARTBOOST FULLAD CALLED", Ad::keep},
    {Fn::SHOW_SHARTBOOST_MOREAPP, "showChartboost_MOREAPP", "()V", Arg::none, "CHARTBOOST MOREAPP CALLED", Ad::keep},
    {Fn::SHOW_SHARTBOOST_VIDEO_ADD, "showChartboost_VIDEOADD", "()V", Arg::none, "CHARTBOOST VIDEO_ADD CALLED",
     Ad::keep},
    {Fn::SHOW_SHARTBOOST_REWARDED_VIDEO, "showChartboost_VIDEOADD", "()V", Arg::none,
     "CHARTBOOST REWARDED_VIDEO CALLED", Ad::keep},
    {Fn::SHOW_ADCOLONY_REWARDED_VIDEO, "Adcolony_V4V_Video", "()V", Arg::none, "ADCOLONY REWARDED_VIDEO CALLED",
     Ad::keep},
    {Fn::APPNEXT_VIDEO_AD, "APPNEXT_VIDEO_AD", "()V", Arg::none, "APPNEXT_VIDEO_AD CALLED", Ad::keep},
    {Fn::AppLovin_FullAd, "AppLovin_FullAd", "()V", Arg::none, "AppLovin_FullAd CALLED", Ad::keep},
    {Fn::LeaderBoard, "viewBoard", "()V", Arg::none, "LeaderBoard CALLED", Ad::keep},
    {Fn::showVideo, "displayVideoAds", "()V", Arg::none, "showVideo", Ad::keep},
    {Fn::viewBoard, "showLeaderBoard", "()V", Arg::none, "showLeaderBoard", Ad::keep},
    {Fn::shareTwitter, "shareTwitter", "()V", Arg::none, "shareTwitter", Ad::keep},
    {Fn::ShareFb, "shareFb", "()V", Arg::none, "ShareFb", Ad::keep},
    {Fn::isSignedIn, "isSignedIn", "()V", Arg::none, "isSignedIn", Ad::keep},
    {Fn::signIn, "gameServicesSignIn", "()V", Arg::none, "signIn leaderboard", Ad::keep},
    {Fn::signOut, "gameServicesSignOut", "()V", Arg::none, "gameServicesSignOut leaderboard", Ad::keep},
    {Fn::submitScore, "Submit_Score", "(J)V", Arg::int64, "Submit_Score leaderboard", Ad::keep},
    {Fn::unlockAchievement, "unlockAchievement", "()V", Arg::none, "unlockAchievement leaderboard", Ad::keep},
    {Fn::incrementAchievement, "incrementAchievement", "()V", Arg::none, "incrementAchievement leaderboard", Ad::keep},
    {Fn::showAchievements, "showAchievements", "()V", Arg::none, "showAchievements leaderboard", Ad::keep},
    {Fn::showLeaderboards, "showLeaderBoard", "()V", Arg::none, "showLeaderBoard leaderboard", Ad::keep},
    {Fn::showLeaderboard, "showLeaderboard", "()V", Arg::none, "showLeaderboard leaderboard", Ad::keep},
};

// The loop catches swapped rows and a gap in the middle, since later rows then sit one index too
// low. A missing last row passes the loop, as the 31 rows left would still be in order; the length
// comparison with count (32) catches that.
constexpr bool rowsInOrder() {
    for (std::size_t i = 0; i < sizeof kRows / sizeof kRows[0]; ++i) {
        if (static_cast<std::size_t>(kRows[i].fn) != i) return false;
    }
    return sizeof kRows / sizeof kRows[0] == static_cast<std::size_t>(Fn::count);
}
static_assert(rowsInOrder(), "one row per function, in the order of Fn");

// fn must be a real function, never Fn::count, which would index one past the table. arg is
// ignored unless the row says Arg::int64.
void runRow(Fn fn, int64_t arg = 0) {
    const Row& row = kRows[static_cast<std::size_t>(fn)];
    pf::JavaBridge& bridge = pf::javaBridge();
    pf::JavaMethod method;
    // When the lookup fails, no call is made and isAdShowing keeps its value.
    if (bridge.getStaticMethodInfo(method, AppActivityClassName, row.javaMethod, row.descriptor)) {
        if (row.arg == Arg::int64) {
            bridge.callStaticVoidMethod(method, arg);
        } else {
            bridge.callStaticVoidMethod(method);
        }
        // Released only after the call, which still needs the method's class, and only on the path
        // where the lookup succeeded.
        bridge.deleteLocalRef(method);
        if (row.ad == Ad::hidden) AdmobHelper::isAdShowing = false;
        if (row.ad == Ad::shown) AdmobHelper::isAdShowing = true;
    }
    // Outside the lookup's branch, so the line shows that the function was requested, not that
    // Java ran it. Passing the text through "%s" keeps any percent sign in it from being read as a
    // format.
    if (row.debugLine) pf::log("%s", row.debugLine);
}

}  // namespace

void AdmobHelper::hideAd() { runRow(Fn::hideAd); }
void AdmobHelper::showAd() { runRow(Fn::showAd); }
void AdmobHelper::showAdFullScreen() { runRow(Fn::showAdFullScreen); }
void AdmobHelper::Prealod_fullad() { runRow(Fn::Prealod_fullad); }
void AdmobHelper::shareApp() { runRow(Fn::shareApp); }
void AdmobHelper::rateUs() { runRow(Fn::rateUs); }
void AdmobHelper::moreGames() { runRow(Fn::moreGames); }
void AdmobHelper::game_desc() { runRow(Fn::game_desc); }
void AdmobHelper::playphone_showLederBoard() { runRow(Fn::playphone_showLederBoard); }
void AdmobHelper::playphone_submitscore() { runRow(Fn::playphone_submitscore); }
void AdmobHelper::exitDialog() { runRow(Fn::exitDialog); }
void AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN() { runRow(Fn::SHOW_CHARTBOOST_FULLSCREEN); }
void AdmobHelper::SHOW_SHARTBOOST_MOREAPP() { runRow(Fn::SHOW_SHARTBOOST_MOREAPP); }
void AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD() { runRow(Fn::SHOW_SHARTBOOST_VIDEO_ADD); }
// Reaches the same Java method as SHOW_SHARTBOOST_VIDEO_ADD; only the debug line tells the two
// apart.
void AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO() { runRow(Fn::SHOW_SHARTBOOST_REWARDED_VIDEO); }
void AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO() { runRow(Fn::SHOW_ADCOLONY_REWARDED_VIDEO); }
void AdmobHelper::APPNEXT_VIDEO_AD() { runRow(Fn::APPNEXT_VIDEO_AD); }
void AdmobHelper::AppLovin_FullAd() { runRow(Fn::AppLovin_FullAd); }
void AdmobHelper::LeaderBoard() { runRow(Fn::LeaderBoard); }
void AdmobHelper::showVideo() { runRow(Fn::showVideo); }
void AdmobHelper::viewBoard() { runRow(Fn::viewBoard); }
void AdmobHelper::shareTwitter() { runRow(Fn::shareTwitter); }
void AdmobHelper::ShareFb() { runRow(Fn::ShareFb); }
// The Java method is called as void, so no answer comes back and the result is false on every
// call.
bool AdmobHelper::isSignedIn() {
    runRow(Fn::isSignedIn);
    return false;
}
void AdmobHelper::signIn() { runRow(Fn::signIn); }
void AdmobHelper::signOut() { runRow(Fn::signOut); }
// long is 32 bits on some platforms, while the "J" in the descriptor is always 64; the cast widens
// the score and keeps its sign.
void AdmobHelper::submitScore(long score) { runRow(Fn::submitScore, static_cast<int64_t>(score)); }
// The Java side takes no id or steps: they stay here.
void AdmobHelper::unlockAchievement(const char*) { runRow(Fn::unlockAchievement); }
void AdmobHelper::incrementAchievement(const char*, int) { runRow(Fn::incrementAchievement); }
void AdmobHelper::showAchievements() { runRow(Fn::showAchievements); }
void AdmobHelper::showLeaderboards() { runRow(Fn::showLeaderboards); }
// The id is not passed on, so every id makes the same call. Its Java name, "showLeaderboard",
// differs from the "showLeaderBoard" used by showLeaderboards only in the case of one letter.
void AdmobHelper::showLeaderboard(const char*) { runRow(Fn::showLeaderboard); }
