// Reading content from the assets folder.
#include "pf/files.h"

#include <cstring>
#include <mutex>
#include <set>

#include "pf/backend.h"
#include "pf/log.h"
#include "platform/core/engine_state.h"
#include "platform/core/file_records.h"

namespace pf {

// Reads whole files from the assets folder through the installed backend's file system.
// readAsset() is the full path: it checks the name, joins it to the folder, picks a size limit by
// its ending, reads, and records a refusal so that it is logged once. The folders and the scene
// callbacks live in the engine state, so a setter affects the calls that come after it. The scene
// functions forward to those callbacks and have a fixed answer for when none is set.
const char* const backend::Files::kMissing = "no such file";

namespace {
std::string& assets() { return detail::engine().files.assets; }
std::string& writable() { return detail::engine().files.writable; }
}  // namespace

bool isSafeAssetPath(const std::string& rel) {
    if (rel.empty() || rel.front() == '/') return false;
    if (rel.find('\\') != std::string::npos || rel.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // The bound includes the size itself so that an empty part after a last slash is visited too.
    // Only a part that is exactly two dots is refused: "a/../b" fails, while "a/..b" passes.
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos) end = rel.size();
        if (rel.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string assetPath(const std::string& relative) {
    const std::string& dir = assets();
    // An empty folder leaves the name as it is. Otherwise exactly one slash is added if the folder
    // lacks one: "assets" and "assets/" both give "assets/a.png".
    if (dir.empty()) return relative;
    if (dir.back() == '/') return dir + relative;
    return dir + "/" + relative;
}

std::size_t assetSizeLimit(const std::string& name) {
    struct Kind {
        const char* ending;
        std::size_t limit;
    };
    static const Kind kinds[] = {{".png", kMaxPictureFileBytes},    {".mp3", kMaxSoundFileBytes},
                                 {".wav", kMaxSoundFileBytes},      {".ogg", kMaxSoundFileBytes},
                                 {".plist", kMaxParticleFileBytes}, {".ttf", kMaxFontFileBytes},
                                 {".otf", kMaxFontFileBytes}};
    for (const Kind& k : kinds) {
        std::size_t n = std::strlen(k.ending);
        // The length is tested first because name.size() - n is unsigned and would wrap for a name
        // shorter than the ending.
        if (name.size() >= n && name.compare(name.size() - n, n, k.ending) == 0) return k.limit;
    }
    return kMaxOtherAssetBytes;
}

// Takes the path as given, without the name check that readAsset() makes. The output is emptied
// first, so a call that finds no file system leaves no old bytes behind.
bool readFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    backend::Files* f = backend::current().files;
    if (!f) {
        error = "no file system (no backend installed)";
        return false;
    }
    return f->read(path, maxBytes, out, error);
}

bool readAsset(const std::string& relative, std::vector<uint8_t>& out) {
    out.clear();
    if (!isSafeAssetPath(relative)) return false;
    std::string error;
    if (readFile(assetPath(relative), assetSizeLimit(relative), out, error)) return true;
    // Pictures are also read ahead on worker threads: the record of what was told is shared.
    bool first = false;
    // A file that is merely missing is neither recorded nor logged; the caller just gets false.
    if (error != backend::Files::kMissing) {
        detail::FileRecords& records = detail::engine().records;
        std::lock_guard<std::mutex> hold(records.lock);
        std::string& refused = records.of(relative).refused;
        first = refused.empty();
        // An empty string in the record means never refused, so an empty error is stored as a
        // word; otherwise the same file would be logged again at each read.
        if (first) refused = error.empty() ? "refused" : error;
    }
    if (first) log("asset %s refused: %s", relative.c_str(), error.c_str());
    return false;
}

float sceneAssetsArrived(const std::string& scene) {
    const auto& probe = detail::engine().files.assetsProbe;
    if (!probe) return 1.f;
    const float arrived = probe(scene);
    // Keeps the answer between 0 and 1: a probe giving 1.7 yields 1, -0.2 yields 0, and 0.4 passes
    // unchanged.
    return arrived >= 1.f ? 1.f : arrived > 0.f ? arrived : 0.f;  // NaN counts as nothing yet
}

void setSceneAssetsProbe(std::function<float(const std::string& scene)> probe) {
    detail::engine().files.assetsProbe = std::move(probe);
}

bool sceneAssetsFailed(const std::string& scene) {
    const auto& failed = detail::engine().files.assetsFailed;
    return failed && failed(scene);
}

void retrySceneAssets(const std::string& scene) {
    const auto& retry = detail::engine().files.assetsRetry;
    if (retry) retry(scene);
}

void setSceneAssetsFailure(std::function<bool(const std::string& scene)> failed,
                           std::function<void(const std::string& scene)> retry) {
    detail::engine().files.assetsFailed = std::move(failed);
    detail::engine().files.assetsRetry = std::move(retry);
}

void setAssetsDir(const std::string& dir) { assets() = dir; }
const std::string& assetsDir() { return assets(); }
void setWritableDir(const std::string& dir) { writable() = dir; }
const std::string& writableDir() { return writable(); }

}  // namespace pf
