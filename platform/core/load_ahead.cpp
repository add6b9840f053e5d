// Learning what each scene asks for, and loading it ahead of the scene.
#include "platform/core/load_ahead.h"

#include <algorithm>
#include <sstream>

#include "pf/audio.h"
#include "pf/backend.h"
#include "pf/director.h"
#include "pf/files.h"
#include "pf/log.h"
#include "pf/sprite.h"
#include "platform/core/engine_state.h"
#include "platform/core/file_records.h"
#include "platform/core/picture_loader.h"

namespace pf::detail {
namespace {
constexpr std::size_t kMaxFileBytes = 1u << 20;
constexpr std::size_t kMaxScenes = 64;
constexpr std::size_t kMaxPicturesPerScene = 2048;
constexpr std::size_t kMaxEffectsPerScene = 256;
const std::vector<std::string> kNone;

bool safeName(const std::string& s) {
    return !s.empty() && s.size() <= 255 && isSafeAssetPath(s) && s.find('\t') == std::string::npos &&
           s.find('\n') == std::string::npos && s.find('\r') == std::string::npos;
}

void addOnce(std::vector<std::string>& list, const std::string& name, std::size_t limit) {
    if (list.size() < limit && std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

backend::Drawing* aheadDrawing() {
    backend::Drawing* d = backend::current().drawing;
    return d && d->decodesAhead() ? d : nullptr;
}
}  // namespace

LoadAhead& LoadAhead::get() { return engine().loadAhead; }

const std::vector<std::string>& LoadAhead::picturesOf(const std::string& scene) const {
    auto it = pictures_.find(scene);
    return it == pictures_.end() ? kNone : it->second;
}

const std::vector<std::string>& LoadAhead::effectsOf(const std::string& scene) const {
    auto it = effects_.find(scene);
    return it == effects_.end() ? kNone : it->second;
}

const std::vector<std::string>& LoadAhead::after(const std::string& scene) const {
    auto it = after_.find(scene);
    return it == after_.end() ? kNone : it->second;
}

// Lines of tab-separated fields: "start SCENE", "scene SCENE", "picture NAME" and "effect NAME"
// (of the last scene), "after SCENE NEXT...". Anything else is wrong and refuses the whole file.
bool LoadAhead::parse(const std::string& text) {
    std::map<std::string, std::vector<std::string>> pictures, effects, after;
    std::string start, scene;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::size_t at = 0;
        for (;;) {
            std::size_t tab = line.find('\t', at);
            f.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
            if (tab == std::string::npos) break;
            at = tab + 1;
        }
        for (const std::string& field : std::vector<std::string>(f.begin() + 1, f.end()))
            if (!safeName(field)) return false;
        if (f[0] == "start" && f.size() == 2) {
            start = f[1];
        } else if (f[0] == "scene" && f.size() == 2) {
            if (pictures.size() >= kMaxScenes && !pictures.count(f[1])) return false;
            scene = f[1];
            pictures[scene];
        } else if (f[0] == "picture" && f.size() == 2 && !scene.empty()) {
            addOnce(pictures[scene], f[1], kMaxPicturesPerScene);
        } else if (f[0] == "effect" && f.size() == 2 && !scene.empty()) {
            addOnce(effects[scene], f[1], kMaxEffectsPerScene);
        } else if (f[0] == "after" && f.size() >= 3 && f.size() <= 2 + kMaxScenes) {
            for (std::size_t i = 2; i < f.size(); ++i) addOnce(after[f[1]], f[i], kMaxScenes);
        } else {
            return false;
        }
    }
    start_ = start;
    pictures_ = std::move(pictures);
    effects_ = std::move(effects);
    after_ = std::move(after);
    return true;
}

void LoadAhead::readFile() {
    if (read_) return;
    read_ = true;
    std::vector<uint8_t> bytes;
    if (!readAsset(kFile, bytes)) return;  // none: everything is learned as the game runs
    if (bytes.size() > kMaxFileBytes || !parse(std::string(bytes.begin(), bytes.end()))) {
        log("%s not used: not a list of scenes and their pictures", kFile);
        return;
    }
    if (backend::Drawing* d = aheadDrawing()) PictureLoader::get().want(d, picturesOf(start_));
    AudioPlayer::get().loadAhead(effectsOf(start_));
}

void LoadAhead::played(const std::string& effect) {
    if (current_.empty() || !safeName(effect) || !pictures_.count(current_)) return;
    addOnce(effects_[current_], effect, kMaxEffectsPerScene);
}

void LoadAhead::asked(const std::string& picture) {
    readFile();
    // A scene is built on the frame it starts on: what was asked for on earlier frames was asked
    // for by the scene running then.
    uint64_t frame = Director::get().getFrameCount();
    if (frame != askedOn_) {
        forgetAsked(false);
        askedOn_ = frame;
    }
    bool first = false;
    {
        FileRecords& records = engine().records;
        std::lock_guard<std::mutex> hold(records.lock);
        FileRecord& r = records.of(picture);
        first = r.askedRound != records.round;
        r.askedRound = records.round;
    }
    if (first) asked_.push_back(picture);
}

void LoadAhead::forgetAsked(bool sweep) {
    asked_.clear();
    FileRecords& records = engine().records;
    std::lock_guard<std::mutex> hold(records.lock);
    ++records.round;
    if (sweep) records.forgetEmpty();  // names that were only asked for
}

const std::vector<std::string>& LoadAhead::firstScenePictures() {
    readFile();
    return picturesOf(start_);
}

void LoadAhead::started(const std::string& scene, TextureCache& cache) {
    readFile();
    if (!safeName(scene)) return;
    if (pictures_.size() < kMaxScenes || pictures_.count(scene)) {
        std::vector<std::string>& list = pictures_[scene];
        for (const std::string& p : asked_)
            if (safeName(p)) addOnce(list, p, kMaxPicturesPerScene);
    }
    forgetAsked(true);
    if (!current_.empty()) addOnce(after_[current_], scene, kMaxScenes);
    if (start_.empty()) start_ = scene;
    current_ = scene;
    uploads_.clear();
    startedAt_ = Director::get().getFrameCount();

    const std::vector<std::string>& next = after(scene);
    // This scene's effects first, then those of the scenes that may follow (all small).
    std::vector<std::string> effects = effectsOf(scene);
    for (const std::string& s : next) effects.insert(effects.end(), effectsOf(s).begin(), effectsOf(s).end());
    AudioPlayer::get().loadAhead(effects);

    backend::Drawing* d = aheadDrawing();
    if (!d) return;
    std::vector<std::vector<std::string>> lists;
    for (const std::string& s : next) {
        lists.emplace_back();
        for (const std::string& p : picturesOf(s))
            if (!cache.isCached(p) && !cache.isMissing(p)) lists.back().push_back(p);
    }
    // The scenes with the least left to load first (of those, the one seen coming first), so as
    // many as can be are ready however soon the next one comes.
    std::stable_sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    std::vector<std::string> all;
    for (const auto& list : lists) all.insert(all.end(), list.begin(), list.end());
    // What was decoded for scenes that did not come and is not a texture yet goes; then the
    // scenes that may come now.
    PictureLoader::get().keepOnly(all);
    for (std::size_t i = 0; i < lists.size(); ++i) PictureLoader::get().want(d, lists[i], i == 0);
    // They become textures a slice a frame too, in that order; what is made for a scene that does
    // not come stays in the cache (within its budget) for when it comes.
    for (const std::string& p : all) addOnce(uploads_, p, all.size());
}

void LoadAhead::uploadSlice(TextureCache& cache) {
    // The frame that built and started a scene has done enough: the slices begin with the next.
    if (uploads_.empty() || Director::get().getFrameCount() == startedAt_) return;
    int pictures = 0;
    std::size_t bytes = 0;
    std::vector<std::string> later;
    for (std::size_t i = 0; i < uploads_.size(); ++i) {
        const std::string& name = uploads_[i];
        if (pictures >= kSlicePictures || bytes >= kSliceBytes) {
            later.push_back(name);
            continue;
        }
        std::size_t size = 0;
        switch (cache.uploadAhead(name, size)) {
            case TextureCache::Ahead::Uploaded:
                ++pictures;
                bytes += size;
                break;
            case TextureCache::Ahead::Gone: break;
        }
    }
    uploads_.swap(later);
}

std::string LoadAhead::record() const {
    std::string out =
        "# The pictures each scene asks for up to its start, in order, the effects it plays, and the\n"
        "# scenes seen after it, from a play of the whole game: the engine loads them ahead.\n";
    if (!start_.empty()) out += "start\t" + start_ + "\n";
    for (const auto& [scene, list] : pictures_) {
        out += "scene\t" + scene + "\n";
        for (const std::string& p : list) out += "picture\t" + p + "\n";
        for (const std::string& e : effectsOf(scene)) out += "effect\t" + e + "\n";
    }
    for (const auto& [scene, next] : after_) {
        out += "after\t" + scene;
        for (const std::string& s : next) out += "\t" + s;
        out += "\n";
    }
    return out;
}

void LoadAhead::reset() {
    read_ = false;
    start_.clear();
    pictures_.clear();
    effects_.clear();
    after_.clear();
    forgetAsked(true);
    askedOn_ = ~uint64_t{0};
    current_.clear();
    uploads_.clear();
    startedAt_ = ~uint64_t{0};
}

}  // namespace pf::detail
