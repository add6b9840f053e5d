/*
 * Answers the game's calls to static Java methods with native functions. A lookup by class path,
 * method name and descriptor scans a constant table and hands back a handle that points at the
 * matching row; a later call through that handle runs the row's function. Most rows only write a
 * log line, while sharing goes to a callback or the clipboard, and the exit dialog goes to the
 * question drawn in the scene. The lookup must come first, because a call acts only on a handle
 * filled by the same services object.
 */
#include "bridge/desktop_services.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "bridge/AdmobHelper.h"
#include "bridge/exit_question.h"
#include "pf/backend.h"
#include "pf/files.h"
#include "pf/log.h"

namespace {

// Declared ahead because the rows' function type names it, while the class itself needs the
// finished table for its lookup.
class DesktopServices;
using Native = void (*)(DesktopServices&, const char* name, int64_t arg);

// One row of the table. The function is given the row's own name, so a single function can serve
// many methods and still log which one was called.
struct NativeMethod {
    const char* name;
    const char* descriptor;
    Native run;
};

pf::backend::Window* window() { return pf::backend::current().window; }

// What the activity does goes to the system log under its own tag, as a Java part's lines do on
// a phone: the game's debug log keeps only the game's own lines, whichever services run.
void note(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void note(const char* fmt, ...) {
    // A longer message is cut to 1023 characters plus the terminator.
    char line[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    pf::systemLog("desktop", line);
}

void nothingHere(DesktopServices&, const char* name, int64_t) { note("%s: nothing to show on the desktop", name); }

// PRId64 picks the right conversion for int64_t, whose underlying type differs between platforms.
void scoreNowhere(DesktopServices&, const char* name, int64_t score) {
    note("%s(%" PRId64 "): no leaderboard on the desktop", name, score);
}

// The remark is added to the log line only; the clipboard receives just the text. Without a window
// the text is logged instead, so the call still leaves a trace.
void copyToClipboard(const char* name, const std::string& text, const char* remark) {
    pf::backend::Window* w = window();
    if (!w) {
        note("%s: no clipboard to put \"%s\" on", name, text.c_str());
        return;
    }
    w->setClipboardText(text);
    note("%s: copied \"%s\" to the clipboard%s", name, text.c_str(), remark);
}

// Only declared here, since the table needs its address but its body calls a member of the class
// defined further down.
void sharePhoto(DesktopServices& self, const char* name, int64_t);

// Puts the photo's path on the clipboard as text, not the image. The stat result changes only the
// remark in the log: the path is copied whether or not the file exists.
void sharePhotoOnClipboard(const char* name) {
    std::string path = pf::writableDir() + "/Image_Save.png";
    struct stat st;
    copyToClipboard(name, path, stat(path.c_str(), &st) == 0 ? "" : " (no photo saved yet)");
}

void shareGame(DesktopServices&, const char* name, int64_t) { copyToClipboard(name, "quorvel", ""); }

void askToQuit(DesktopServices& self, const char* name, int64_t);

// The activity's static methods. A name or descriptor not in here does not exist.
constexpr NativeMethod kMethods[] = {
    {"hideAd", "()V", nothingHere},
    {"showAd", "()V", nothingHere},
    {"showFullAd", "()V", nothingHere},
    {"Prealod_fullad", "()V", nothingHere},
    {"shareApp", "()V", shareGame},
    {"rateUs", "()V", nothingHere},
    {"moreGames", "()V", nothingHere},
    {"game_desc", "()V", nothingHere},
    {"playphone_showLederBoard", "()V", nothingHere},
    {"playphone_submitscore", "()V", nothingHere},
    {"extiDialog", "()V", askToQuit},
    {"showChartboost_FULLAD", "()V", nothingHere},
    {"showChartboost_MOREAPP", "()V", nothingHere},
    {"showChartboost_VIDEOADD", "()V", nothingHere},
    {"Adcolony_V4V_Video", "()V", nothingHere},
    {"APPNEXT_VIDEO_AD", "()V", nothingHere},
    {"AppLovin_FullAd", "()V", nothingHere},
    {"viewBoard", "()V", nothingHere},
    {"displayVideoAds", "()V", nothingHere},
    {"showLeaderBoard", "()V", nothingHere},
    {"shareTwitter", "()V", sharePhoto},
    {"shareFb", "()V", sharePhoto},
    {"isSignedIn", "()V", nothingHere},
    {"gameServicesSignIn", "()V", nothingHere},
    {"gameServicesSignOut", "()V", nothingHere},
    {"Submit_Score", "(J)V", scoreNowhere},
    {"unlockAchievement", "()V", nothingHere},
    {"incrementAchievement", "()V", nothingHere},
    {"showAchievements", "()V", nothingHere},
    {"showLeaderboard", "()V", nothingHere},
};

// Stands in for the local class reference a lookup hands out.
char gActivityClass;

// Each handle it fills carries this object's address, so a handle must not be used after these
// services are destroyed.
class DesktopServices : public pf::JavaBridge {
public:
    // Either callback may be empty; both are tested before they are called.
    DesktopServices(std::function<void()> quit, std::function<void(const char*)> share)
        : quit_(std::move(quit)), share_(std::move(share)) {}

    bool getStaticMethodInfo(pf::JavaMethod& out, const char* classPath, const char* method,
                             const char* descriptor) override {
        // Reset first, so that a failed lookup leaves nothing of an earlier one in the handle.
        out = pf::JavaMethod{};
        // The null tests must precede strcmp, which may not be given a null pointer.
        if (!classPath || !method || !descriptor || std::strcmp(classPath, AppActivityClassName) != 0) { return false; }
        for (const NativeMethod& m : kMethods) {
            // Both strings must match: "Submit_Score" is found with "(J)V" but not with "()V".
            if (std::strcmp(m.name, method) == 0 && std::strcmp(m.descriptor, descriptor) == 0) {
                out.env = this;
                out.classRef = &gActivityClass;
                // The table has static storage, so the pointer stays good after the lookup. The
                // const is cast away only to store it; run() reads the row as const again.
                out.methodId = const_cast<NativeMethod*>(&m);
                return true;
            }
        }
        return false;
    }

    // A method without an argument goes through the same path with 0, which its function ignores.
    void callStaticVoidMethod(const pf::JavaMethod& m) override { run(m, 0); }
    void callStaticVoidMethod(const pf::JavaMethod& m, int64_t arg) override { run(m, arg); }
    // The class reference is the address of a static variable, so there is nothing to free.
    void deleteLocalRef(const pf::JavaMethod&) override {}

    // What the yes of the exit dialog runs (a copy: the question may outlive these services).
    std::function<void()> quitter() const { return quit_; }
    void share(const char* name) {
        if (share_)
            share_(name);
        else
            sharePhotoOnClipboard(name);
    }

private:
    void run(const pf::JavaMethod& m, int64_t arg) {
        // A handle that was never filled, or that another bridge filled, is ignored without a log
        // line.
        if (m.env != this || !m.methodId) return;
        const auto* method = static_cast<const NativeMethod*>(m.methodId);
        method->run(*this, method->name, arg);
    }
    std::function<void()> quit_;
    std::function<void(const char*)> share_;
};

void sharePhoto(DesktopServices& self, const char* name, int64_t) { self.share(name); }

// The question is the game's own, drawn in the running scene: it looks the same in a window
// and in full screen, and the game goes on behind it until the player answers.
void askToQuit(DesktopServices& self, const char* name, int64_t) {
    // Asking again while the question is up changes nothing and logs nothing.
    if (exit_question::shown()) return;
    // The lambda runs long after this call returns, so it captures its own string rather than the
    // caller's pointer.
    const std::string method = name;
    std::function<void()> quit = self.quitter();
    // ask() returns false when no scene is running; the yes callback is then dropped and the game
    // carries on.
    if (!exit_question::ask("Quit Velmora?", [quit, method] {
            note("%s: quitting", method.c_str());
            if (quit) quit();
        })) {
        note("%s: no scene to ask in, staying", name);
        return;
    }
    note("%s: asking", name);
}

}  // namespace

std::unique_ptr<pf::JavaBridge> makeDesktopServices(std::function<void()> quit,
                                                    std::function<void(const char*)> sharePhoto) {
    return std::make_unique<DesktopServices>(std::move(quit), std::move(sharePhoto));
}
