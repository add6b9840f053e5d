// Every AdmobHelper function with what it must ask the app's Java part for: the static method
// and descriptor it looks up, the argument it hands over, the debug line it writes (whether or
// not the method was found) and what it does to AdmobHelper::isAdShowing.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/AdmobHelper.h"

// What a call does to AdmobHelper::isAdShowing. In the table only hideAd and showAd carry an
// effect; the full-screen and video rows keep `none`, so a banner-style flag change is not
// expected from them.
enum class AdEffect { none, hides, shows };

// One row of the table, filled by position: the order of the fields is part of every row below, so
// a new field goes last and needs a default, as `ad` has. The strings are borrowed pointers, which
// string literals keep valid for the whole run.
struct BridgeCase {
    // Unique to the row, unlike `method`, so it serves as the test's name.
    const char* function;
    // A plain function pointer, so the lambdas in the table cannot capture: arguments are written
    // inside them as constants.
    void (*call)();
    // Often differs from `function`, in spelling or altogether, and two rows may share one:
    // viewBoard and showLeaderboards both expect showLeaderBoard.
    const char* method;
    // JNI notation: "()V" takes nothing and returns void, "(J)V" takes one 64-bit long.
    const char* descriptor;
    // Optional, so that an argument of 0 stays distinct from no argument. For kScore, a cut to 32
    // bits would give -705032827 instead of -5000000123.
    std::optional<int64_t> arg;  // none: called with no argument
    // Test for null before making a std::string of it.
    const char* debugLine;       // null: no line
    AdEffect ad = AdEffect::none;
};

// A score past 32 bits and negative, so narrowing or a lost sign shows.
constexpr long kScore = -5000000123L;

// The rows are built on the first call and shared by every file that includes this header, so the
// table can also be used while other globals are still being initialised. The isSignedIn row
// checks its own result inside `call`, as the struct has no field for a returned value.
inline const std::vector<BridgeCase>& bridgeCases() {
    static const std::vector<BridgeCase> cases = {
        {"hideAd", [] { AdmobHelper::hideAd(); }, "hideAd", "()V", {}, nullptr, AdEffect::hides},
        {"showAd", [] { AdmobHelper::showAd(); }, "showAd", "()V", {}, nullptr, AdEffect::shows},
        {"showAdFullScreen",
         [] { AdmobHelper::showAdFullScreen(); },
         "showFullAd",
         "()V",
         {},
         "Android full screen called"},
        {"Prealod_fullad", [] { AdmobHelper::Prealod_fullad(); }, "Prealod_fullad", "()V", {}, nullptr},
        {"shareApp", [] { AdmobHelper::shareApp(); }, "shareApp", "()V", {}, nullptr},
        {"rateUs", [] { AdmobHelper::rateUs(); }, "rateUs", "()V", {}, nullptr},
        {"moreGames", [] { AdmobHelper::moreGames(); }, "moreGames", "()V", {}, nullptr},
        {"game_desc", [] { AdmobHelper::game_desc(); }, "game_desc", "()V", {}, nullptr},
        {"playphone_showLederBoard",
         [] { AdmobHelper::playphone_showLederBoard(); },
         "playphone_showLederBoard",
         "()V",
         {},
         nullptr},
        {"playphone_submitscore",
         [] { AdmobHelper::playphone_submitscore(); },
         "playphone_submitscore",
         "()V",
         {},
         nullptr},
        {"exitDialog", [] { AdmobHelper::exitDialog(); }, "extiDialog", "()V", {}, nullptr},
        {"SHOW_CHARTBOOST_FULLSCREEN",
         [] { AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN(); },
         "showChartboost_FULLAD",
         "()V",
         {},
         "CHARTBOOST FULLAD CALLED"},
        {"SHOW_SHARTBOOST_MOREAPP",
         [] { AdmobHelper::SHOW_SHARTBOOST_MOREAPP(); },
         "showChartboost_MOREAPP",
         "()V",
         {},
         "CHARTBOOST MOREAPP CALLED"},
        {"SHOW_SHARTBOOST_VIDEO_ADD",
         [] { AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD(); },
         "showChartboost_VIDEOADD",
         "()V",
         {},
         "CHARTBOOST VIDEO_ADD CALLED"},
        {"SHOW_SHARTBOOST_REWARDED_VIDEO",
         [] { AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO(); },
         "showChartboost_VIDEOADD",
         "()V",
         {},
         "CHARTBOOST REWARDED_VIDEO CALLED"},
        {"SHOW_ADCOLONY_REWARDED_VIDEO",
         [] { AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO(); },
         "Adcolony_V4V_Video",
         "()V",
         {},
         "ADCOLONY REWARDED_VIDEO CALLED"},
        {"APPNEXT_VIDEO_AD",
         [] { AdmobHelper::APPNEXT_VIDEO_AD(); },
         "APPNEXT_VIDEO_AD",
         "()V",
         {},
         "APPNEXT_VIDEO_AD CALLED"},
        {"AppLovin_FullAd",
         [] { AdmobHelper::AppLovin_FullAd(); },
         "AppLovin_FullAd",
         "()V",
         {},
         "AppLovin_FullAd CALLED"},
        {"LeaderBoard", [] { AdmobHelper::LeaderBoard(); }, "viewBoard", "()V", {}, "LeaderBoard CALLED"},
        {"showVideo", [] { AdmobHelper::showVideo(); }, "displayVideoAds", "()V", {}, "showVideo"},
        {"viewBoard", [] { AdmobHelper::viewBoard(); }, "showLeaderBoard", "()V", {}, "showLeaderBoard"},
        {"shareTwitter", [] { AdmobHelper::shareTwitter(); }, "shareTwitter", "()V", {}, "shareTwitter"},
        {"ShareFb", [] { AdmobHelper::ShareFb(); }, "shareFb", "()V", {}, "ShareFb"},
        {"isSignedIn", [] { EXPECT_FALSE(AdmobHelper::isSignedIn()); }, "isSignedIn", "()V", {}, "isSignedIn"},
        {"signIn", [] { AdmobHelper::signIn(); }, "gameServicesSignIn", "()V", {}, "signIn leaderboard"},
        {"signOut",
         [] { AdmobHelper::signOut(); },
         "gameServicesSignOut",
         "()V",
         {},
         "gameServicesSignOut leaderboard"},
        {"submitScore", [] { AdmobHelper::submitScore(kScore); }, "Submit_Score", "(J)V", int64_t{kScore},
         "Submit_Score leaderboard"},
        {"unlockAchievement",
         [] { AdmobHelper::unlockAchievement("first_bath"); },
         "unlockAchievement",
         "()V",
         {},
         "unlockAchievement leaderboard"},
        {"incrementAchievement",
         [] { AdmobHelper::incrementAchievement("spa_days", 3); },
         "incrementAchievement",
         "()V",
         {},
         "incrementAchievement leaderboard"},
        {"showAchievements",
         [] { AdmobHelper::showAchievements(); },
         "showAchievements",
         "()V",
         {},
         "showAchievements leaderboard"},
        {"showLeaderboards",
         [] { AdmobHelper::showLeaderboards(); },
         "showLeaderBoard",
         "()V",
         {},
         "showLeaderBoard leaderboard"},
        {"showLeaderboard",
         [] { AdmobHelper::showLeaderboard("weekly"); },
         "showLeaderboard",
         "()V",
         {},
         "showLeaderboard leaderboard"},
    };
    return cases;
}

// Test names and messages show the function, not the bytes of the case.
inline void PrintTo(const BridgeCase& c, std::ostream* os) { *os << c.function; }

// GoogleTest needs these names unique and made of letters, digits and underscores, which C++
// function names satisfy.
inline std::string caseName(const ::testing::TestParamInfo<BridgeCase>& info) { return info.param.function; }

// Case-sensitive, and an empty tail matches any string. "showLeaderBoard leaderboard" does not end
// with "showLeaderBoard", so those two debug lines stay apart.
inline bool endsWith(const std::string& s, const std::string& tail) {
    // The size test must come first: with a longer tail the unsigned subtraction would wrap and
    // compare() would throw std::out_of_range. For "a showVideo" and "showVideo", 11 - 9 starts
    // the comparison at index 2.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
