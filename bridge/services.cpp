/*
 * Turns the name of a service kind into the Java bridge the game will own. The desktop and web
 * kinds share one implementation and differ only in how a photo is shared, while the JNI kind
 * first has to locate the compiled Java classes. Which kinds exist depends on the build's macros.
 */
#include "bridge/services.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bridge/desktop_services.h"
#include "pf/director.h"
#include "pf/log.h"

#ifdef QUORVEL_WITH_JNI
#include "jni_bridge.h"
#endif
#ifdef __EMSCRIPTEN__
#include "pf/files.h"
#include "platform/backend/web/web_platform.h"
#endif

namespace {

#ifdef QUORVEL_WITH_JNI
// Gives "/opt/game/bin" for "/opt/game/bin/app", and an empty string when the link cannot be read.
std::string executableDir() {
    std::vector<char> buf(4096);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    // readlink writes no terminator, so the string is built from the returned length.
    std::string path(buf.data(), static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Our compiled Java classes: beside the executable, else where the build or the install put them.
std::string javaClassesDir() {
    std::vector<std::string> candidates;
    std::string exe = executableDir();
    if (!exe.empty()) candidates.push_back(exe + "/java");
    candidates.push_back(QUORVEL_JAVA_CLASSES);
    candidates.push_back(QUORVEL_INSTALLED_JAVA);
    for (const std::string& dir : candidates) {
        struct stat st;
        // A directory counts only if it holds the activity's class file; the first match wins.
        if (stat((dir + "/org/quorvel/app/AppActivity.class").c_str(), &st) == 0) return dir;
    }
    pf::systemLog("jni", "AppActivity.class not found beside the game or in the build");
    // The list is never empty, since two entries are added unconditionally.
    return candidates.front();
}
#endif

}  // namespace

std::unique_ptr<pf::JavaBridge> makeServices(const std::string& kind) {
    if (kind == "desktop") {
        return makeDesktopServices([] { pf::Director::get().requestQuit(); });
    }
    if (kind == "none") return pf::makeNoneJavaBridge();
#ifdef __EMSCRIPTEN__
    // The page: the desktop's answers, but the photo goes to the browser's share sheet (or is
    // downloaded as Image_Save.png).
    if (kind == "web") {
        return makeDesktopServices([] { pf::Director::get().requestQuit(); },
                                   [](const char* name) {
                                       pf::systemLog("web", (std::string(name) + ": sharing Image_Save.png").c_str());
                                       pf::web::shareFile(pf::writableDir() + "/Image_Save.png", "Image_Save.png");
                                   });
    }
#endif
    // Tested in every build, so that one without JNI logs the reason instead of failing silently
    // as an unknown kind.
    if (kind == "jni") {
#ifdef QUORVEL_WITH_JNI
        return pf::jni::makeBridge(javaClassesDir());
#else
        pf::systemLog("jni", "this build has no JNI services (no JDK was found when it was built)");
        return nullptr;
#endif
    }
    // "web" also ends here when not built with Emscripten.
    return nullptr;
}
