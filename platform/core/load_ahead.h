// What to load ahead, and when. The cache tells it every picture asked for and every scene
// started; it learns which pictures each scene asks for up to its start (on the frame that builds
// and starts it: what the scene before asked for while it ran is that scene's, not this one's)
// and which scenes follow which, and the effects each scene plays while it runs. The build records the same from a play
// of the whole game ("scene-pictures.txt" in the assets folder), so first visits are known too.
// When a scene starts, the pictures of the scenes that may follow it are decoded on worker
// threads (PictureLoader) and become textures a slice at a time at the end of each frame, scene
// by scene (those with the least left to load first), so the scene change itself finds them in
// the cache. What the cache holds already is not loaded again: what was made for a scene that did
// not come stays there, within its budget, for when that scene comes. At launch the first
// scene's pictures are decoded side by side. The effects of a scene and of those that may follow
// it are decoded on a worker as it starts (AudioPlayer::loadAhead), so a first play finds them
// ready.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pf {
class TextureCache;
}

namespace pf::detail {

class LoadAhead {
public:
    static LoadAhead& get();

    void asked(const std::string& picture);
    // An effect played while the current scene runs.
    void played(const std::string& effect);
    void started(const std::string& scene, TextureCache& cache);
    // The pictures the recorded first scene asks for (none without the file).
    const std::vector<std::string>& firstScenePictures();
    // End of frame: at most kSlicePictures pictures, kSliceBytes of them, go up as textures (none
    // on the frame a scene started: it built that scene).
    void uploadSlice(TextureCache& cache);
    // What it learned, in the file's form (the build writes it; tests read it).
    std::string record() const;
    // Forgets everything, the recorded file too (read again at the next picture asked for).
    void reset();
    // Forgets everything and learns only from this run, without the recorded file (the build's
    // recording run).
    void learnOnly() {
        reset();
        read_ = true;
    }

    static constexpr int kSlicePictures = 3;
    static constexpr std::size_t kSliceBytes = 2u << 20;
    static constexpr const char* kFile = "scene-pictures.txt";

    // Pictures learned for a scene, and the scenes seen after it (tests).
    const std::vector<std::string>& picturesOf(const std::string& scene) const;
    // Effects learned for a scene: those played while it ran (tests).
    const std::vector<std::string>& effectsOf(const std::string& scene) const;
    const std::vector<std::string>& after(const std::string& scene) const;
    const std::vector<std::string>& uploadQueue() const { return uploads_; }

private:
    void readFile();
    bool parse(const std::string& text);
    // Empties asked_, starting a new round of asking (and, when `sweep`, lets go of the records
    // that held nothing but a mark of being asked for).
    void forgetAsked(bool sweep);

    bool read_ = false;
    std::string start_;
    std::map<std::string, std::vector<std::string>> pictures_;
    std::map<std::string, std::vector<std::string>> effects_;
    std::map<std::string, std::vector<std::string>> after_;
    // Asked for on the frame askedOn_, in order; each is marked in its record for this round of
    // asking (platform/core/file_records.h), so a name is listed once.
    std::vector<std::string> asked_;
    uint64_t askedOn_ = ~uint64_t{0};
    std::string current_;
    std::vector<std::string> uploads_;
    uint64_t startedAt_ = ~uint64_t{0};  // the frame the current scene started on
};

}  // namespace pf::detail
